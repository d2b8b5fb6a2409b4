import { createElement, lazy, Suspense, type ComponentType } from 'react'
import { matchRoutes, useRoutes, type RouteObject } from 'react-router'
import { SaysReady } from './SaysReady'

type PageCode = () => Promise<{ default: ComponentType }>

const settings: PageCode = () => import('../routes/settings/SettingsPage')

// One route per window label; each route's code loads only in its own window.
const pages: { path: string; code: PageCode }[] = [
  { path: '/toolbar', code: () => import('../routes/toolbar/ToolbarPage') },
  { path: '/toolbar/more', code: () => import('../routes/toolbar_more/ToolbarMorePage') },
  { path: '/canvas', code: () => import('../routes/canvas/CanvasPage') },
  { path: '/cursor', code: () => import('../routes/cursor/CursorPage') },
  { path: '/context_menu', code: () => import('../routes/context_menu/ContextMenuPage') },
  { path: '/spotlight', code: () => import('../routes/spotlight/SpotlightPage') },
  { path: '/magnifier', code: () => import('../routes/magnifier/MagnifierPage') },
  { path: '/screenshot', code: () => import('../routes/screenshot/ScreenshotPage') },
  { path: '/countdown', code: () => import('../routes/countdown/CountdownPage') },
  { path: '/settings', code: settings },
  { path: '/settings/:page', code: settings },
  { path: '/update', code: () => import('../routes/update/UpdatePage') },
  { path: '/hotkey_conflict', code: () => import('../routes/hotkey_conflict/HotkeyConflictPage') },
]

// One component per page's code, so that the settings' two routes show the same one.
const components = new Map<PageCode, ComponentType>()
const component = (code: PageCode) => {
  if (!components.has(code)) components.set(code, lazy(code))
  return components.get(code)!
}
const routes: RouteObject[] = [
  ...pages.map(({ path, code }) => ({ path, handle: code, element: createElement(component(code)) })),
  { path: '*', element: null },
]

// The window's own page begins to load with the page's first script, before the first
// render asks for it.
if (typeof window !== 'undefined') (matchRoutes(routes, window.location)?.[0].route.handle as PageCode | undefined)?.()

export function AppRoutes() {
  return (
    <Suspense fallback={null}>
      <SaysReady>{useRoutes(routes)}</SaysReady>
    </Suspense>
  )
}
