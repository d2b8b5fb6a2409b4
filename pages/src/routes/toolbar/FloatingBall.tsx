import { makeStyles, mergeClasses, tokens } from '@fluentui/react-components'
import { useAtomValue } from 'jotai'
import { useRef, type MouseEvent, type PointerEvent } from 'react'
import { current_window, fire, send } from '../../host'
import { toolbar_atom } from '../../settings'
import { tool_info } from '../../tools/catalog'
import { BallMark } from '../../ui/BallMark'
import { context_menu_entries, expand_on_click } from './rules'

/** Pointer travel, in pixels, after which a held ball moves the window instead of clicking. */
const DRAG_DISTANCE = 3

const useStyles = makeStyles({
  slot: {
    position: 'absolute',
    top: 0,
    right: 0,
    width: '80px',
    height: '80px',
    display: 'flex',
    alignItems: 'center',
    justifyContent: 'center',
  },
  ball: {
    width: '56px',
    height: '56px',
    borderRadius: tokens.borderRadiusCircular,
    border: `2px solid rgba(255, 255, 255, 0.85)`,
    backgroundImage: `linear-gradient(145deg, ${tokens.colorBrandBackground} 0%, ${tokens.colorBrandBackgroundPressed} 100%)`,
    boxShadow: '0 6px 16px rgba(20, 18, 60, 0.38), 0 1px 3px rgba(20, 18, 60, 0.3)',
    color: tokens.colorNeutralForegroundOnBrand,
    display: 'flex',
    alignItems: 'center',
    justifyContent: 'center',
    cursor: 'pointer',
    touchAction: 'none',
    transitionProperty: 'transform, box-shadow',
    transitionDuration: tokens.durationFast,
    ':hover': { transform: 'scale(1.06)' },
    ':active': { transform: 'scale(0.96)' },
  },
  drawing: {
    backgroundImage: `linear-gradient(145deg, ${tokens.colorPaletteRedBackground3} 0%, ${tokens.colorPaletteDarkOrangeBackground3} 100%)`,
  },
})

interface Press {
  button: number
  x: number
  y: number
  dragging: boolean
}

/** The floating ball: a click expands or collapses the toolbar, a drag moves it, a right click opens its menu. */
export function FloatingBall() {
  const styles = useStyles()
  const tool = useAtomValue(toolbar_atom).tool
  const press = useRef<Press | null>(null)
  const ToolIcon = tool ? tool_info[tool].icon : undefined

  const down = (event: PointerEvent<HTMLDivElement>) => {
    if (event.button === 2) return
    // The ball keeps the pointer while it is held: a quick drag leaves the ball (and the
    // window) before its first move is seen.
    event.currentTarget.setPointerCapture(event.pointerId)
    press.current = { button: event.button, x: event.screenX, y: event.screenY, dragging: false }
  }
  const move = (event: PointerEvent<HTMLDivElement>) => {
    const held = press.current
    if (!held || held.dragging || held.button !== 0 || (event.buttons & 1) === 0) return
    if (Math.hypot(event.screenX - held.x, event.screenY - held.y) < DRAG_DISTANCE) return
    held.dragging = true
    fire(current_window.start_dragging)
  }
  const up = (event: PointerEvent<HTMLDivElement>) => {
    const held = press.current
    press.current = null
    if (!held || held.dragging || event.button !== held.button) return
    if (Math.hypot(event.screenX - held.x, event.screenY - held.y) >= DRAG_DISTANCE) return
    send('set_toolbar_expand', { expand: expand_on_click(window.innerWidth) })
  }
  const menu = (event: MouseEvent<HTMLDivElement>) => {
    event.preventDefault()
    const payload = { x: event.screenX, y: event.screenY, items: context_menu_entries(window.innerWidth) }
    send('open_context_menu', { payload })
  }

  return (
    <div className={styles.slot}>
      <div
        role="button"
        aria-label="Tavrel鼠标助手"
        data-testid="ball"
        className={mergeClasses(styles.ball, tool !== null && styles.drawing)}
        onPointerDown={down}
        onPointerMove={move}
        onPointerUp={up}
        onPointerCancel={() => (press.current = null)}
        onContextMenu={menu}
      >
        {ToolIcon ? <ToolIcon fontSize={28} /> : <BallMark />}
      </div>
    </div>
  )
}
