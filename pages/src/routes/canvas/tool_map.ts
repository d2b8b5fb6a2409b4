import type { ToolName } from '../../settings/toolbar'

export type GeoKind = 'rectangle' | 'ellipse' | 'cloud'

/** The editor's tool for a toolbar tool; rectangle, ellipse and cloud are kinds of its geo tool. */
export function editor_tool(tool: ToolName | null): { id: string; geo?: GeoKind } {
  switch (tool) {
    case null:
    case 'mouse':
      // The pointer passes through the window; the drawings stay as they are.
      return { id: 'select' }
    case 'rectangle':
    case 'ellipse':
    case 'cloud':
      return { id: 'geo', geo: tool }
    default:
      return { id: tool }
  }
}

/** The chord of a canvas key action that the page applies itself: one key, no modifiers. */
export function is_single_key(chord: string | null): chord is string {
  return chord !== null && chord.length > 0 && !chord.includes('+')
}
