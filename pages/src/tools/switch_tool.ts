import type { PencilMessage } from '../settings/channels'
import type { DashStyle, PenColor, ToolbarRecord, ToolName } from '../settings/toolbar'

// What a hotkey action name does to the shared toolbar record. The host passes these
// names to `window.switchTool`; the canvas page applies the single-key line and colour
// actions through the same table.

/** Messages to post on `pencil-channel` first, then the record to store. */
export interface SwitchEffect {
  messages: PencilMessage[]
  record: ToolbarRecord
}

const tools: Record<string, ToolName> = {
  hotkey_tool_mouse: 'mouse',
  hotkey_tool_darw: 'draw',
  hotkey_tool_rectangle: 'rectangle',
  hotkey_tool_arrow: 'arrow',
  hotkey_tool_text: 'text',
  hotkey_tool_note: 'note',
  hotkey_tool_ellipse: 'ellipse',
  hotkey_tool_line: 'line',
  hotkey_tool_cloud: 'cloud',
  hotkey_tool_laser: 'laser',
  hotkey_tool_select: 'select',
  hotkey_tool_eraser: 'eraser',
  hotkey_tool_highlight: 'highlight',
}

const dashes: Record<string, DashStyle> = {
  hotkey_line_draw: 'draw',
  hotkey_line_dashed: 'dashed',
}

const colors: Record<string, PenColor> = {
  hotkey_color_red: 'red',
  hotkey_color_yellow: 'yellow',
  hotkey_color_blue: 'blue',
  hotkey_color_green: 'green',
  hotkey_color_black: 'black',
  hotkey_color_grey: 'grey',
}

/** The names whose chord the canvas page applies itself when it is a single key. */
export const canvas_key_actions = [...Object.keys(dashes), ...Object.keys(colors)]

const own = (table: object, name: string) => Object.prototype.hasOwnProperty.call(table, name)

/** The effect of one action name on `record`; null for a name that changes nothing. */
export function switch_tool(name: string, record: ToolbarRecord): SwitchEffect | null {
  const just = (change: Partial<ToolbarRecord>, messages: PencilMessage[] = []): SwitchEffect => ({
    messages,
    record: { ...record, ...change },
  })
  if (own(tools, name)) return just({ tool: tools[name] })
  if (own(dashes, name)) return just({ dashStyle: dashes[name] })
  if (own(colors, name)) return just({ drawColor: colors[name] })
  switch (name) {
    case 'hotkey_tool_whiteboard':
      return just({ tool: 'draw', background: 'white' }, [{ name: 'clear' }])
    case 'hotkey_toolbar_toggle':
      return just({ showFloatAction: !record.showFloatAction })
    case 'hotkey_tool_undo':
      return { messages: [{ name: 'undo' }], record }
    case 'hotkey_tool_clear':
      return { messages: [{ name: 'clear' }], record }
    default:
      return null
  }
}
