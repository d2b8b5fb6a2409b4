import { useEffect, useState } from 'react'
import { invoke, to_page } from '../host'

/** How often the full-screen overlays ask the host where the pointer is. */
export const POLL_MS = 30

/**
 * While `active`, asks `get_mouse_position` every 30 ms and gives the newest answer as a
 * page position; null until the first answer. A call goes out on every tick even while
 * earlier ones are unanswered (a failed command is never answered); an answer older than
 * one already shown is dropped.
 */
export function usePointerPoll(active: boolean): { x: number; y: number } | null {
  const [position, set_position] = useState<{ x: number; y: number } | null>(null)
  useEffect(() => {
    if (!active) return
    let sent = 0
    let shown = 0
    const tick = () => {
      const seq = ++sent
      invoke('get_mouse_position')
        .then((answer) => {
          if (seq <= shown) return
          shown = seq
          set_position(to_page(answer))
        })
        .catch((error: unknown) => console.error('get_mouse_position', error))
    }
    const timer = window.setInterval(tick, POLL_MS)
    return () => window.clearInterval(timer)
  }, [active])
  return position
}
