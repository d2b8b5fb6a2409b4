import type { ContextMenuItem } from './commands'

// Globals the host sets in a window's initialization script: before the page loads, or in a
// window made ahead before it is opened (read them once `useWindowOpened` is true).
declare global {
  interface Window {
    context_menu_items?: ContextMenuItem[]
    mousePosition?: { x: number; y: number }
    screenshot?: string
  }
}

export const context_menu_items = (): ContextMenuItem[] | undefined => window.context_menu_items
export const initial_mouse_position = () => window.mousePosition
export const screenshot_path = () => window.screenshot
