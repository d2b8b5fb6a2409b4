import { useEffect, useRef } from 'react'
import { current_window, fire } from '../../host'

/**
 * The settings window holds the keyboard while a hotkey field records, so that every
 * chord reaches the field and none fires an action (ours or another program's). After a
 * chord is taken the keyboard is given back only once every key is up: a chord still held
 * repeats, and would fire its new hotkey.
 */
export function useKeyboardGrab() {
  const state = useRef({ held: false, releasing: false, down: new Set<string>() })
  const set = (held: boolean) => {
    const s = state.current
    s.releasing = false
    if (s.held === held) return
    s.held = held
    fire(() => current_window.set_keyboard_grab(held))
  }
  useEffect(() => () => set(false), [])
  return {
    take: () => set(true),
    give_back: () => set(false),
    give_back_when_released: () => {
      state.current.releasing = true
      if (state.current.down.size === 0) set(false)
    },
    key_down: (code: string) => state.current.down.add(code),
    key_up: (code: string) => {
      const s = state.current
      s.down.delete(code)
      if (s.releasing && s.down.size === 0) set(false)
    },
  }
}
