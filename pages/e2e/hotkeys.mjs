// The host's built-in hotkey table, as `hotkey_list` answers after a first start.
export const builtin_hotkeys = [
  ['hotkey_cursor_toggle', 'Ctrl+Alt+z'],
  ['hotkey_screenshot', 'Ctrl+1'],
  ['hotkey_tool_darw', 'Ctrl+2'],
  ['hotkey_tool_rectangle', 'Ctrl+3'],
  ['hotkey_tool_arrow', 'Ctrl+4'],
  ['hotkey_tool_text', 'Ctrl+5'],
  ['hotkey_tool_note', 'Ctrl+6'],
  ['hotkey_tool_ellipse', null],
  ['hotkey_tool_line', null],
  ['hotkey_tool_cloud', null],
  ['hotkey_tool_highlight', null],
  ['hotkey_tool_laser', null],
  ['hotkey_tool_mouse', 'Ctrl+Space'],
  ['hotkey_tool_select', null],
  ['hotkey_tool_eraser', null],
  ['hotkey_tool_magnifier', 'Ctrl+7'],
  ['hotkey_tool_spotlight', 'Ctrl+8'],
  ['hotkey_tool_whiteboard', 'Ctrl+9'],
  ['hotkey_tool_countdown', 'Ctrl+0'],
  ['hotkey_tool_undo', 'Ctrl+z'],
  ['hotkey_tool_clear', 'Alt+r'],
  ['hotkey_toolbar_toggle', 'Alt+z'],
  ['hotkey_screenshot_save', 'Ctrl+s'],
  ['hotkey_line_draw', 's'],
  ['hotkey_line_dashed', 'x'],
  ['hotkey_color_red', 'r'],
  ['hotkey_color_yellow', 'y'],
  ['hotkey_color_blue', 'b'],
  ['hotkey_color_green', 'g'],
  ['hotkey_color_black', 'h'],
  ['hotkey_color_grey', 'w'],
].map(([name, value]) => ({ name, value, conflict: false }))

/** Bridge answers for the settings pages: the list, and each row by name (`conflicts` flagged). */
export function hotkey_answers(conflicts = []) {
  const rows = builtin_hotkeys.map((row) => ({ ...row, conflict: conflicts.includes(row.name) }))
  return {
    hotkey_list: rows,
    hotkey_reset: rows,
    hotkey_get: { by: 'name', table: Object.fromEntries(rows.map((row) => [row.name, row])) },
  }
}
