import { getAssetUrlsByImport } from '@tldraw/assets/imports.vite'
import { useAtomValue } from 'jotai'
import { useEffect, useState, type MutableRefObject } from 'react'
import { Tldraw, TldrawScribble, type Editor, type TLComponents } from 'tldraw'
import 'tldraw/tldraw.css'
import type { Hotkey } from '../../host'
import { toolbar_atom, useChannel } from '../../settings'
import './canvas.css'
import { apply_pen, apply_tool, clear_drawing, discard_drawing } from './drawing'
import { useCanvasKeys } from './use_canvas_keys'
import { useTextEditing } from './use_text_editing'
import { LaserTrail } from './LaserTrail'
import { pen_colors } from '../../tools/catalog'

// Fonts, icons and translations come from our own origin. The formatter is the identity:
// the default one puts "/" before addresses, which breaks under the host's URI scheme.
const asset_urls = getAssetUrlsByImport((url) => url)

// The laser pointer is drawn by `LaserTrail`; the editor's own laser scribble (a thin line
// aged by frames) is left out. Other scribbles (the eraser's, the lasso's) stay.
const components: TLComponents = {
  Scribble: (props) => (props.scribble.color === 'laser' ? null : <TldrawScribble {...props} />),
}

/** The drawing surface: the editor and the laser's trail, following the shared toolbar record. */
export default function CanvasDrawing({ hotkeys }: { hotkeys: MutableRefObject<Hotkey[]> }) {
  const [editor, set_editor] = useState<Editor | null>(null)
  const { tool, background, drawColor, drawSize, dashStyle } = useAtomValue(toolbar_atom)

  useCanvasKeys(editor, hotkeys)
  useTextEditing(editor)

  useEffect(() => {
    if (!editor) return
    apply_tool(editor, tool)
    if (tool === null) discard_drawing(editor)
  }, [editor, tool])
  useEffect(() => {
    if (editor) apply_pen(editor, { drawColor, drawSize, dashStyle })
  }, [editor, drawColor, drawSize, dashStyle])

  useChannel('pencil-channel', (message) => {
    if (!editor) return
    if (message.name === 'undo') editor.undo()
    else if (message.name === 'clear') clear_drawing(editor)
  })

  return (
    <div className={background === 'white' ? 'canvas-page whiteboard' : 'canvas-page'} data-testid="canvas">
      <Tldraw hideUi assetUrls={asset_urls} components={components} onMount={set_editor} />
      {tool === 'laser' && <LaserTrail color={pen_colors.find((pen) => pen.color === drawColor)?.css ?? 'red'} />}
    </div>
  )
}
