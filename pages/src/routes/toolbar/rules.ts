import type { ContextMenuItem } from '../../host/commands'
import type { ToolName } from '../../settings/toolbar'
import { tools_query } from '../../tools/tools_query'

// The toolbar window is 80 px wide collapsed and 618 px expanded; these rules read the
// page width to tell which it is.

/** A click on the ball expands a collapsed toolbar and collapses an expanded one. */
export function expand_on_click(page_width: number): boolean {
  return page_width <= 100
}

/** The ball's right-click menu: its middle entry depends on the page width. */
export function context_menu_entries(page_width: number): ContextMenuItem[] {
  const toggle =
    page_width <= 200 ? { id: 'toolbar_expand', label: '展开画笔' } : { id: 'toolbar_unexpand', label: '收起画笔' }
  return [{ id: 'settings', label: '打开设置' }, toggle, { id: 'toolbar_invisible', label: '隐藏悬浮' }]
}

export const MORE_WINDOW_HEIGHT = 90
/** How far above the toolbar page's top the pop-up window starts. */
export const MORE_WINDOW_RISE = 71

/** Width of the pop-up for n tools: margins, padding and 24 px buttons 12 px apart. */
export function more_window_width(n: number): number {
  return 16 + 32 + 24 * n + 12 * (n - 1)
}

/** The arguments of `open_toolbar_more_window` for a group button clicked at `click_screen_x`. */
export function more_window_request(tools: ToolName[], click_screen_x: number, page_screen_top: number) {
  const width = more_window_width(tools.length)
  return {
    tools: tools_query(tools),
    width,
    height: MORE_WINDOW_HEIGHT,
    x: click_screen_x - width / 2,
    y: page_screen_top - MORE_WINDOW_RISE,
  }
}
