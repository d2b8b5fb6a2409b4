import { post_call } from './bridge'

// The host's commands with their arguments, so a misspelt name or key fails the build.
export interface CommandArgs {
  open_settings_window: { path?: string }
  open_toolbar_more_window: { tools: string; width: number; height: number; x: number; y: number }
  open_context_menu: { payload: ContextMenuPayload }
  open_countdown_window: Record<string, never>
  open_magnifier_window: Record<string, never>
  close_magnifier_window: Record<string, never>
  open_spotlight_window: Record<string, never>
  close_windows: Record<string, never>
  set_toolbar_expand: { expand: boolean }
  set_toolbar_visible: { visible: boolean }
  set_toolbar_always_visible: { visible: boolean }
  set_toolbar_protected: { protected: boolean }
  set_canvas_visible: { visible: boolean }
  set_canvas_ignore_cursor_events: { ignore: boolean }
  set_cursor_visible: { visible: boolean }
  set_cursor_always_visible: { visible: boolean }
  set_cursor_size: { size: number }
  set_mouse_skin: { offset: { x: number; y: number } | null; position: string | null; size?: number }
  cursor_toggle: Record<string, never>
  get_mouse_position: Record<string, never>
  hotkey_list: Record<string, never>
  hotkey_get: { name: string }
  hotkey_register: { name: string; value: string }
  hotkey_unregister: { name: string }
  hotkey_reset: { hotkeys?: Hotkey[] }
}

export interface ContextMenuItem {
  id: string
  label: string
}

export interface ContextMenuPayload {
  x: number
  y: number
  items: ContextMenuItem[]
}

export interface Hotkey {
  name: string
  value: string | null
  conflict: boolean
}

export interface MousePosition {
  x: number
  y: number
  visible: boolean
}

export interface CommandAnswers {
  get_mouse_position: MousePosition
  hotkey_list: Hotkey[]
  hotkey_get: Hotkey
  hotkey_reset: Hotkey[]
}

type Answer<N extends keyof CommandArgs> = N extends keyof CommandAnswers ? CommandAnswers[N] : null

type ArgList<N extends keyof CommandArgs> =
  CommandArgs[N] extends Record<string, never>
    ? []
    : Partial<CommandArgs[N]> extends CommandArgs[N]
      ? [args?: CommandArgs[N]]
      : [args: CommandArgs[N]]

/** Calls one of the host's commands. */
export function invoke<N extends keyof CommandArgs>(name: N, ...args: ArgList<N>): Promise<Answer<N>> {
  return post_call<Answer<N>>(name, args[0] ?? {})
}

/** Calls a command whose answer nobody waits for; a refusal is only logged. */
export function send<N extends keyof CommandArgs>(name: N, ...args: ArgList<N>): void {
  invoke(name, ...args).catch((error: unknown) => console.error(name, error))
}
