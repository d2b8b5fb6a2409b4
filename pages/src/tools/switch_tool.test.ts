import { describe, expect, it } from 'vitest'
import { toolbar_defaults, type ToolbarRecord } from '../settings/toolbar'
import { canvas_key_actions, switch_tool } from './switch_tool'

const start: ToolbarRecord = { ...toolbar_defaults, tool: 'select', drawColor: 'black', dashStyle: 'dashed' }

describe('switch_tool', () => {
  it.each([
    ['hotkey_tool_mouse', { tool: 'mouse' }],
    ['hotkey_tool_darw', { tool: 'draw' }],
    ['hotkey_tool_rectangle', { tool: 'rectangle' }],
    ['hotkey_tool_arrow', { tool: 'arrow' }],
    ['hotkey_tool_text', { tool: 'text' }],
    ['hotkey_tool_note', { tool: 'note' }],
    ['hotkey_tool_ellipse', { tool: 'ellipse' }],
    ['hotkey_tool_line', { tool: 'line' }],
    ['hotkey_tool_cloud', { tool: 'cloud' }],
    ['hotkey_tool_laser', { tool: 'laser' }],
    ['hotkey_tool_select', { tool: 'select' }],
    ['hotkey_tool_eraser', { tool: 'eraser' }],
    ['hotkey_tool_highlight', { tool: 'highlight' }],
    ['hotkey_line_draw', { dashStyle: 'draw' }],
    ['hotkey_line_dashed', { dashStyle: 'dashed' }],
    ['hotkey_color_red', { drawColor: 'red' }],
    ['hotkey_color_yellow', { drawColor: 'yellow' }],
    ['hotkey_color_blue', { drawColor: 'blue' }],
    ['hotkey_color_green', { drawColor: 'green' }],
    ['hotkey_color_black', { drawColor: 'black' }],
    ['hotkey_color_grey', { drawColor: 'grey' }],
    ['hotkey_toolbar_toggle', { showFloatAction: false }],
  ])('%s changes only %j', (name, change) => {
    expect(switch_tool(name, start)).toEqual({ messages: [], record: { ...start, ...change } })
  })

  it('whiteboard clears the canvas first, then draws on white', () => {
    expect(switch_tool('hotkey_tool_whiteboard', start)).toEqual({
      messages: [{ name: 'clear' }],
      record: { ...start, tool: 'draw', background: 'white' },
    })
  })

  it.each([
    ['hotkey_tool_undo', 'undo'],
    ['hotkey_tool_clear', 'clear'],
  ])('%s only posts %s', (name, message) => {
    expect(switch_tool(name, start)).toEqual({ messages: [{ name: message }], record: start })
  })

  it('toolbar toggle flips back', () => {
    const hidden = switch_tool('hotkey_toolbar_toggle', start)!.record
    expect(switch_tool('hotkey_toolbar_toggle', hidden)!.record.showFloatAction).toBe(true)
  })

  it.each(['hotkey_screenshot', 'hotkey_tool_magnifier', 'hotkey_cursor_toggle', 'HOTKEY_TOOL_DARW', 'toString', ''])(
    '%j changes nothing',
    (name) => {
      expect(switch_tool(name, start)).toBeNull()
    },
  )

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
