import { canvas_key_actions } from './switch_tool'

// The presenter's names for the hotkey actions, grouped as the settings show them.

export interface HotkeyGroup {
  title: string
  note?: string
  names: string[]
}

const labels: Record<string, string> = {
  hotkey_cursor_toggle: '显示/隐藏鼠标皮肤',
  hotkey_screenshot: '屏幕缩放',
  hotkey_screenshot_save: '保存截图',
  hotkey_tool_magnifier: '放大镜',
  hotkey_tool_spotlight: '聚光灯',
  hotkey_tool_countdown: '倒计时',
  hotkey_toolbar_toggle: '显示/隐藏悬浮工具栏',
  hotkey_tool_mouse: '鼠标穿透',
  hotkey_tool_darw: '画笔',
  hotkey_tool_highlight: '荧光笔',
  hotkey_tool_rectangle: '矩形',
  hotkey_tool_ellipse: '椭圆',
  hotkey_tool_cloud: '云朵',
  hotkey_tool_arrow: '箭头',
  hotkey_tool_line: '直线',
  hotkey_tool_text: '文字',
  hotkey_tool_note: '便签',
  hotkey_tool_laser: '激光笔',
  hotkey_tool_select: '选择',
  hotkey_tool_eraser: '橡皮擦',
  hotkey_tool_whiteboard: '白板',
  hotkey_tool_undo: '撤销',
  hotkey_tool_clear: '清空画布',
  hotkey_line_draw: '实线',
  hotkey_line_dashed: '虚线',
  hotkey_color_red: '红色',
  hotkey_color_yellow: '黄色',
  hotkey_color_blue: '蓝色',
  hotkey_color_green: '绿色',
  hotkey_color_black: '黑色',
  hotkey_color_grey: '灰色',
}

export const hotkey_groups: HotkeyGroup[] = [
  {
    title: '演示工具',
    names: [
      'hotkey_cursor_toggle',
      'hotkey_screenshot',
      'hotkey_screenshot_save',
      'hotkey_tool_magnifier',
      'hotkey_tool_spotlight',
      'hotkey_tool_countdown',
      'hotkey_toolbar_toggle',
    ],
  },
  {
    title: '画笔工具',
    names: [
      'hotkey_tool_mouse',
      'hotkey_tool_darw',
      'hotkey_tool_highlight',
      'hotkey_tool_rectangle',
      'hotkey_tool_ellipse',
      'hotkey_tool_cloud',
      'hotkey_tool_arrow',
      'hotkey_tool_line',
      'hotkey_tool_text',
      'hotkey_tool_note',
      'hotkey_tool_laser',
      'hotkey_tool_select',
      'hotkey_tool_eraser',
    ],
  },
  { title: '画布', names: ['hotkey_tool_whiteboard', 'hotkey_tool_undo', 'hotkey_tool_clear'] },
  { title: '线条与颜色', note: '单个字母键，画图时在画布上按下即可切换', names: canvas_key_actions },
]

export function hotkey_label(name: string): string {
  return labels[name] ?? name
}

/** Actions whose chord is one lower-case letter, applied by the canvas page itself. */
export function is_single_letter_action(name: string): boolean {
  return canvas_key_actions.includes(name)
}
