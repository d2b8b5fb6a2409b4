import {
  ArrowUpRightRegular,
  CircleRegular,
  CloudRegular,
  CursorRegular,
  EraserRegular,
  HighlightRegular,
  LineHorizontal1Regular,
  NoteRegular,
  PenRegular,
  SelectObjectRegular,
  SparkleRegular,
  SquareRegular,
  TextTRegular,
  type FluentIcon,
} from '@fluentui/react-icons'
import type { PenColor, PenSize, ToolName } from '../settings/toolbar'

export interface ToolInfo {
  label: string
  icon: FluentIcon
}

export const tool_info: Record<ToolName, ToolInfo> = {
  mouse: { label: '鼠标穿透', icon: CursorRegular },
  draw: { label: '画笔', icon: PenRegular },
  highlight: { label: '荧光笔', icon: HighlightRegular },
  rectangle: { label: '矩形', icon: SquareRegular },
  ellipse: { label: '椭圆', icon: CircleRegular },
  cloud: { label: '云朵', icon: CloudRegular },
  arrow: { label: '箭头', icon: ArrowUpRightRegular },
  line: { label: '直线', icon: LineHorizontal1Regular },
  text: { label: '文字', icon: TextTRegular },
  note: { label: '便签', icon: NoteRegular },
  laser: { label: '激光笔', icon: SparkleRegular },
  select: { label: '选择', icon: SelectObjectRegular },
  eraser: { label: '橡皮擦', icon: EraserRegular },
}

export function is_tool_name(name: unknown): name is ToolName {
  return typeof name === 'string' && Object.prototype.hasOwnProperty.call(tool_info, name)
}

/** The tool strip, in order: single tools and groups that open the pop-up. */
export interface StripGroup {
  group: string
  label: string
  tools: ToolName[]
}
export type StripEntry = { tool: ToolName } | StripGroup

export const strip_tools: StripEntry[] = [
  { tool: 'mouse' },
  { tool: 'draw' },
  { tool: 'highlight' },
  { group: 'shapes', label: '形状', tools: ['rectangle', 'ellipse', 'cloud', 'arrow', 'line'] },
  { group: 'notes', label: '文字与便签', tools: ['text', 'note'] },
  { tool: 'laser' },
  { tool: 'select' },
  { tool: 'eraser' },
]

export const pen_colors: { color: PenColor; label: string; css: string }[] = [
  { color: 'red', label: '红色', css: '#e03131' },
  { color: 'yellow', label: '黄色', css: '#ffc034' },
  { color: 'blue', label: '蓝色', css: '#4465e9' },
  { color: 'green', label: '绿色', css: '#099268' },
  { color: 'black', label: '黑色', css: '#1d1d1d' },
  { color: 'grey', label: '灰色', css: '#adb5bd' },
]

export const pen_sizes: { size: PenSize; label: string; dot: number }[] = [
  { size: 's', label: '细', dot: 4 },
  { size: 'm', label: '中', dot: 7 },
  { size: 'l', label: '粗', dot: 10 },
  { size: 'xl', label: '特粗', dot: 14 },
]
