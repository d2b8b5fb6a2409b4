import { atom } from 'jotai'
import { send } from '../../host'
import { post_message, settings_store, toolbar_atom, type ToolbarRecord, type ToolName } from '../../settings'
import { is_tool_name, strip_tools, type StripGroup } from '../../tools/catalog'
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

/** The tool each group button shows: the one last chosen from its pop-up. */
export const group_choice_atom = atom<Record<string, ToolName>>({})

/** A tool handed over by the pop-up becomes the active tool and its group's face. */
export function take_popup_tool(tool: unknown): void {
  if (!is_tool_name(tool)) return
  const group = strip_tools.find((entry): entry is StripGroup => 'group' in entry && entry.tools.includes(tool))
  if (group) settings_store.set(group_choice_atom, (old) => ({ ...old, [group.group]: tool }))
  choose_tool(tool)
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
