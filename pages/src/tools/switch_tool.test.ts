import { describe, expect, it } from 'vitest'
import type { PencilMessage } from '../settings/channels'
import type { ToolbarRecord } from '../settings/toolbar'
import table from './switch_tool_cases.json'
import { canvas_key_actions, switch_tool } from './switch_tool'

// The table is shared with the browser tests, which run it through `window.switchTool`.
interface Case {
  name: string
  change: Partial<ToolbarRecord>
  /** Names of the messages posted on `pencil-channel`, in order. */
  messages: PencilMessage['name'][]
}
const { start, cases, ignored } = table as { start: ToolbarRecord; cases: Case[]; ignored: string[] }

describe('switch_tool', () => {
  it.each(cases)('$name changes $change and posts $messages', ({ name, change, messages }) => {
    expect(switch_tool(name, start)).toEqual({
      messages: messages.map((m) => ({ name: m })),
      record: { ...start, ...change },
    })
  })

  it.each(ignored)('%j changes nothing', (name) => {
    expect(switch_tool(name, start)).toBeNull()
  })

  it('toolbar toggle flips back', () => {
    const hidden = switch_tool('hotkey_toolbar_toggle', start)!.record
    expect(switch_tool('hotkey_toolbar_toggle', hidden)!.record.showFloatAction).toBe(true)
  })

  it('the canvas applies the line and colour actions itself', () => {
    expect(canvas_key_actions).toEqual([
      'hotkey_line_draw',
      'hotkey_line_dashed',
      'hotkey_color_red',
      'hotkey_color_yellow',
      'hotkey_color_blue',
      'hotkey_color_green',
      'hotkey_color_black',
      'hotkey_color_grey',
    ])
  })
})
