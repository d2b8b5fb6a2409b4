import { post_call } from './bridge'

// The framework's own calls ("plugin:" names), answered without reaching the host's
// command handler.

export interface UpdateInfo {
  version: string
  notes: string
  date: string
}

export const autostart = {
  is_enabled: () => post_call<boolean>('plugin:autostart|is_enabled'),
  enable: () => post_call<null>('plugin:autostart|enable'),
  disable: () => post_call<null>('plugin:autostart|disable'),
}

export const current_window = {
  set_always_on_top: (value: boolean) => post_call<null>('plugin:window|set_always_on_top', { value }),
  is_always_on_top: () => post_call<boolean>('plugin:window|is_always_on_top'),
  minimize: () => post_call<null>('plugin:window|minimize'),
  set_fullscreen: (value: boolean) => post_call<null>('plugin:window|set_fullscreen', { value }),
  is_fullscreen: () => post_call<boolean>('plugin:window|is_fullscreen'),
  close: () => post_call<null>('plugin:window|close'),
  start_dragging: () => post_call<null>('plugin:window|start_dragging'),
  /** While true, every key press (global hotkey chords included) comes to this window. */
  set_keyboard_grab: (value: boolean) => post_call<null>('plugin:window|set_keyboard_grab', { value }),
}

export const updater = {
  /** `asked`: the user asked for this check, so the host offers a newer version again even when it has this run. */
  check: (options: { asked?: true } = {}) => post_call<UpdateInfo | null>('plugin:updater|check', options),
  download_and_install: () => post_call<null>('plugin:updater|download_and_install'),
}

/** Tells the framework the page has defined what the host's scripts call: they run from now on. */
export const say_ready = () => post_call<null>('plugin:page|ready')
export const open_url = (url: string) => post_call<null>('plugin:opener|open_url', { url })
export const restart = () => post_call<never>('plugin:process|restart')
export const app_version = () => post_call<string>('plugin:app|version')

/** Runs a framework call whose answer is not needed (the window may be gone by then). */
export function fire(call: () => Promise<unknown>): void {
  call().catch((error: unknown) => console.error(error))
}
