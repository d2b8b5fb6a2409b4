import { useAtomValue } from 'jotai'
import { useEffect } from 'react'
import { send } from '../../host'
import { all_skins_atom, cursor_size, find_skin, mouse_atom, toolbar_atom } from '../../settings'

/** Runs `effect` once now and again whenever `value` changes (compared as JSON). */
function useOnChange<T>(value: T, effect: (value: T) => void): void {
  const key = JSON.stringify(value)
  // Keyed on the value alone: callers pass a new arrow each render, which must not resend.
  // eslint-disable-next-line react-hooks/exhaustive-deps
  useEffect(() => effect(JSON.parse(key) as T), [key])
}

function skin_arguments(skin: ReturnType<typeof find_skin>, position: string) {
  return skin ? { offset: skin.hotspot, size: skin.size, position } : { offset: null, position: null }
}

/** Mirrors the settings the host needs into it: once on load, then on every change, in this order. */
export function useHostMirror(): void {
  const mouse = useAtomValue(mouse_atom)
  const toolbar = useAtomValue(toolbar_atom)
  const skin = find_skin(useAtomValue(all_skins_atom), mouse.skin)

  useOnChange(skin_arguments(skin, mouse.position), (args) => send('set_mouse_skin', args))
  useOnChange(mouse.cursorVisible, (visible) => send('set_cursor_visible', { visible }))
  useOnChange(mouse.alwaysVisible, (visible) => send('set_cursor_always_visible', { visible }))
  useOnChange(toolbar.alwaysVisible, (visible) => send('set_toolbar_always_visible', { visible }))
  useOnChange(cursor_size(mouse.size), (size) => send('set_cursor_size', { size }))
  useOnChange(toolbar.showFloatAction, (visible) => send('set_toolbar_visible', { visible }))
  useOnChange(toolbar.protected, (value) => send('set_toolbar_protected', { protected: value }))
}
