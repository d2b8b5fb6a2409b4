import { makeStyles } from '@fluentui/react-components'
import { useAtomValue } from 'jotai'
import { useEffect, useState, type WheelEvent } from 'react'
import { convertFileSrc, initial_mouse_position, screenshot_path, send, to_page, useAtOpening } from '../../host'
import { presenter_atom } from '../../settings'
import { usePointerPoll } from '../../ui/use_pointer_poll'
import { lens_picture, next_zoom } from './lens'

const useStyles = makeStyles({
  page: { position: 'fixed', inset: 0, overflow: 'hidden', cursor: 'none' },
  lens: {
    position: 'absolute',
    borderRadius: '50%',
    overflow: 'hidden',
    backgroundColor: '#fff',
    border: '4px solid rgba(255, 255, 255, 0.95)',
    boxShadow: '0 0 0 1px rgba(20, 18, 60, 0.35), 0 12px 36px rgba(20, 18, 60, 0.45)',
    boxSizing: 'border-box',
    pointerEvents: 'none',
  },
  // An element of its own rather than a background: its picture starts loading as soon as
  // the page has it, not at the next style pass.
  picture: { position: 'absolute', maxWidth: 'none', pointerEvents: 'none' },
  // The inner shade, over the picture.
  rim: {
    position: 'absolute',
    inset: 0,
    borderRadius: '50%',
    boxShadow: 'inset 0 0 18px rgba(20, 18, 60, 0.25)',
    pointerEvents: 'none',
  },
  cross: {
    position: 'absolute',
    left: '50%',
    top: '50%',
    width: '14px',
    height: '14px',
    margin: '-7px 0 0 -7px',
    background:
      'linear-gradient(rgba(74,70,181,.85), rgba(74,70,181,.85)) center / 2px 100% no-repeat, linear-gradient(rgba(74,70,181,.85), rgba(74,70,181,.85)) center / 100% 2px no-repeat',
  },
})

/** The magnifier: a round lens over the capture, following the pointer; Escape or a right click ends it. */
function MagnifierPage() {
  const styles = useStyles()
  const settings = useAtomValue(presenter_atom)
  const [zoom, set_zoom] = useState(settings.magnifierZoom)
  // The host's globals, read once, when the window opens. Until then (a window made ahead)
  // the page is laid out but hidden and idle, so that its opening only hands it these.
  const opening = useAtOpening(() => ({ start: initial_mouse_position(), image: screenshot_path() }))
  const start = opening?.start && to_page(opening.start)
  const image = opening?.image
  const position = usePointerPoll(opening !== undefined) ?? start
  const size = settings.magnifierSize

  useEffect(() => {
    const key = (event: KeyboardEvent) => event.key === 'Escape' && send('close_magnifier_window')
    window.addEventListener('keydown', key)
    return () => window.removeEventListener('keydown', key)
  }, [])

  const wheel = (event: WheelEvent) => set_zoom((old) => next_zoom(old, event.deltaY))
  const centre = position ?? { x: window.innerWidth / 2, y: window.innerHeight / 2 }
  const page = { width: window.innerWidth, height: window.innerHeight }
  return (
    <div
      className={styles.page}
      style={opening ? undefined : { visibility: 'hidden' }}
      data-testid="magnifier-page"
      onWheel={wheel}
      onContextMenu={() => send('close_magnifier_window')}
    >
      <div
        className={styles.lens}
        data-testid="lens"
        style={{
          left: centre.x - size / 2,
          top: centre.y - size / 2,
          width: size,
          height: size,
        }}
      >
        {image && (
          <img
            className={styles.picture}
            data-testid="lens-picture"
            alt=""
            draggable={false}
            src={convertFileSrc(image)}
            style={lens_picture(centre, page, zoom, size)}
          />
        )}
        <span className={styles.rim} />
        <span className={styles.cross} />
      </div>
    </div>
  )
}

export default MagnifierPage
