import { makeStyles } from '@fluentui/react-components'
import { useAtomValue } from 'jotai'
import { useEffect, useRef, useState, type MouseEvent, type WheelEvent } from 'react'
import {
  convertFileSrc,
  current_window,
  fire,
  initial_mouse_position,
  screenshot_path,
  send,
  to_page,
} from '../../host'
import { presenter_atom, settings_store, toolbar_atom } from '../../settings'
import { keep_escape } from './early_escape'
import { CLOSE_AFTER_MS, ZOOM_MS, wheel_zoom } from './zoom'
import { openedOnly } from '../../ui/opened_only'

const useStyles = makeStyles({
  page: { position: 'fixed', inset: 0, overflow: 'hidden', backgroundColor: '#000' },
  image: {
    position: 'absolute',
    inset: 0,
    width: '100%',
    height: '100%',
    objectFit: 'fill',
    pointerEvents: 'none',
    transitionProperty: 'transform',
    transitionTimingFunction: 'cubic-bezier(0.2, 0, 0, 1)',
  },
})

// The host's globals, read once, when the window opens.
const read_start = () => to_page(initial_mouse_position() ?? { x: window.innerWidth / 2, y: window.innerHeight / 2 })
const on_escape = keep_escape(window)

/** The screen zoom: the capture enlarged about the pointer, following it until the first click. */
function ScreenshotPage() {
  const styles = useStyles()
  const target = useAtomValue(presenter_atom).screenZoom
  const [zoom, set_zoom] = useState(1)
  const [origin, set_origin] = useState(read_start)
  const [image] = useState(screenshot_path)
  const [animated, set_animated] = useState(true)
  const following = useRef(true)
  const leaving = useRef(false)

  // The zoom grows from the unzoomed screen on the first frame.
  useEffect(() => {
    const frame = requestAnimationFrame(() => set_zoom(target))
    return () => cancelAnimationFrame(frame)
  }, [target])

  useEffect(() => {
    const leave = () => {
      if (leaving.current) return
      leaving.current = true
      following.current = false
      set_animated(true)
      set_zoom(1)
      window.setTimeout(() => fire(current_window.close), ZOOM_MS + CLOSE_AFTER_MS)
    }
    const stop_hearing = on_escape(leave)
    window.addEventListener('contextmenu', leave)
    return () => {
      stop_hearing()
      window.removeEventListener('contextmenu', leave)
    }
  }, [])

  const move = (event: MouseEvent) => {
    if (!following.current) return
    set_animated(false)
    set_origin({ x: event.clientX, y: event.clientY })
  }
  const click = (event: MouseEvent) => {
    if (event.button !== 0 || !following.current || leaving.current) return
    following.current = false
    send('set_toolbar_expand', { expand: true })
    settings_store.set(toolbar_atom, { ...settings_store.get(toolbar_atom), tool: 'draw' })
  }
  const wheel = (event: WheelEvent) => {
    if (leaving.current) return
    set_animated(false)
    set_zoom((old) => wheel_zoom(old, event.deltaY))
  }

  return (
    <div className={styles.page} data-testid="screenshot-page" onMouseMove={move} onClick={click} onWheel={wheel}>
      {image && (
        <img
          className={styles.image}
          data-testid="zoomed"
          alt=""
          draggable={false}
          src={convertFileSrc(image)}
          style={{
            transform: `scale(${zoom})`,
            transformOrigin: `${origin.x}px ${origin.y}px`,
            transitionDuration: animated ? `${ZOOM_MS}ms` : '0ms',
          }}
        />
      )}
    </div>
  )
}

export default openedOnly(ScreenshotPage)
