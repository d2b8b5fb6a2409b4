import { send } from '../../host'
import { post_message, settings_store, toolbar_atom, type ToolbarRecord, type ToolName } from '../../settings'
import { switch_tool } from '../../tools/switch_tool'

// What the toolbar's buttons and `window.switchTool` do to the shared settings.

const record = () => settings_store.get(toolbar_atom)
const update = (change: Partial<ToolbarRecord>) => settings_store.set(toolbar_atom, { ...record(), ...change })

/** Applies one hotkey action name; an unknown name changes nothing. */
export function apply_action(name: string): void {
  const effect = switch_tool(name, record())
  if (!effect) return
  effect.messages.forEach((message) => post_message('pencil-channel', message))
  if (effect.record !== record()) settings_store.set(toolbar_atom, effect.record)
}

export function choose_tool(tool: ToolName): void {
  update({ tool })
}

export function change_pen(change: Pick<Partial<ToolbarRecord>, 'drawColor' | 'drawSize' | 'dashStyle'>): void {
  update(change)
}

/** The whiteboard button starts the whiteboard, or goes back to drawing over the screen. */
export function toggle_whiteboard(): void {
  if (record().background === 'white') update({ background: '' })
  else apply_action('hotkey_tool_whiteboard')
}

/** The close button: collapses the toolbar and ends drawing. */
export function close_strip(): void {
  send('set_toolbar_expand', { expand: false })
  update({ tool: null, background: '' })
}
