import {
  DefaultColorStyle,
  DefaultDashStyle,
  DefaultSizeStyle,
  GeoShapeGeoStyle,
  type Editor,
  type StyleProp,
} from 'tldraw'
import type { ToolbarRecord } from '../../settings'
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
