import { lazy, Suspense } from 'react'
import { usePageFunction } from '../../host'
import { end_drawing } from './ending'
import { useCanvasWindow, useUpdateCheck } from './use_canvas_window'
import { useHostMirror } from './use_host_mirror'

// The editor is code of its own: the host hears the page's settings and the page is ready
// for the host's scripts before the editor's code has loaded.
const CanvasDrawing = lazy(() => import('./CanvasDrawing'))

/** The drawing surface, kept loaded while its window is hidden. */
export default function CanvasPage() {
  useHostMirror()
  useUpdateCheck()
  const hotkeys = useCanvasWindow()
  usePageFunction('clearCanvas', end_drawing)
  return (
    <Suspense fallback={null}>
      <CanvasDrawing hotkeys={hotkeys} />
    </Suspense>
  )
}
