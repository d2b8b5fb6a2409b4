import { useEffect, useState } from 'react'
import { current_window, fire } from '../../host'

/** The window's pin and full-screen states, read once from the framework, then as set here. */
export function useWindowState() {
  const [pinned, set_pinned] = useState(true)
  const [full, set_full] = useState(false)

  useEffect(() => {
    current_window
      .is_always_on_top()
      .then(set_pinned)
      .catch((error: unknown) => console.error(error))
    current_window
      .is_fullscreen()
      .then(set_full)
      .catch((error: unknown) => console.error(error))
    const resize = () => fire(() => current_window.is_fullscreen().then(set_full))
    window.addEventListener('resize', resize)
    return () => window.removeEventListener('resize', resize)
  }, [])

  return {
    pinned,
    full,
    toggle_pin: () => {
      set_pinned(!pinned)
      fire(() => current_window.set_always_on_top(!pinned))
    },
    toggle_full: (value = !full) => {
      set_full(value)
      fire(() => current_window.set_fullscreen(value))
    },
  }
}
