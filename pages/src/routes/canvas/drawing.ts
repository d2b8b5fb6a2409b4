import {
  DefaultColorStyle,
  DefaultDashStyle,
  DefaultSizeStyle,
  GeoShapeGeoStyle,
  type Editor,
  type StyleProp,
} from 'tldraw'
import { settings_store, toolbar_atom, type ToolbarRecord } from '../../settings'
import { editor_tool } from './tool_map'

// The canvas page's side of drawing: the editor follows the shared toolbar record.

export function apply_tool(editor: Editor, tool: ToolbarRecord['tool']): void {
  const { id, geo } = editor_tool(tool)
  if (geo) editor.setStyleForNextShapes(GeoShapeGeoStyle, geo)
  editor.setCurrentTool(id)
}

function set_style<T>(editor: Editor, style: StyleProp<T>, value: T): void {
  editor.setStyleForNextShapes(style, value)
  if (editor.getSelectedShapeIds().length > 0) editor.setStyleForSelectedShapes(style, value)
}

/** The pen applies to the next shapes and to any shapes selected now. */
export function apply_pen(editor: Editor, pen: Pick<ToolbarRecord, 'drawColor' | 'drawSize' | 'dashStyle'>): void {
  set_style(editor, DefaultColorStyle, pen.drawColor)
  set_style(editor, DefaultSizeStyle, pen.drawSize)
  set_style(editor, DefaultDashStyle, pen.dashStyle)
}

/** A clear deletes every shape as one step that an undo brings back. */
export function clear_drawing(editor: Editor): void {
  const ids = [...editor.getCurrentPageShapeIds()]
  if (ids.length === 0) return
  editor.mark('clear')
  editor.deleteShapes(ids)
}

/** The drawing surface closes: every shape and the undo history go. */
export function discard_drawing(editor: Editor): void {
  clear_drawing(editor)
  editor.history.clear()
}

/** Ends drawing: no tool, no whiteboard. Nothing changes while no tool is active. */
export function end_drawing(): void {
  const record = settings_store.get(toolbar_atom)
  if (record.tool === null && record.background === '') return
  settings_store.set(toolbar_atom, { ...record, tool: null, background: '' })
}

/** Stores the effect of a canvas key action (line or colour) in the shared record. */
export function store_record(record: ToolbarRecord): void {
  settings_store.set(toolbar_atom, record)
}
