import { lazy, Suspense } from 'react'
import { Route, Routes } from 'react-router'
import { Placeholder } from '../ui/Placeholder'

// One route per window label; each route's code loads only in its own window.
const Toolbar = lazy(() => import('../routes/toolbar/ToolbarPage'))
const ToolbarMore = lazy(() => import('../routes/toolbar_more/ToolbarMorePage'))
const Canvas = lazy(() => import('../routes/canvas/CanvasPage'))
const Cursor = lazy(() => import('../routes/cursor/CursorPage'))
const ContextMenu = lazy(() => import('../routes/context_menu/ContextMenuPage'))

/** Routes whose pages come later; they show a plain notice until then. */
const coming = [
  ['/spotlight', '聚光灯'],
  ['/magnifier', '放大镜'],
  ['/screenshot', '屏幕缩放'],
  ['/countdown', '倒计时'],
  ['/settings', '设置'],
  ['/settings/:page', '设置'],
  ['/update', '更新'],
  ['/hotkey_conflict', '快捷键冲突'],
] as const

export function AppRoutes() {
  return (
    <Suspense fallback={null}>
      <Routes>
        <Route path="/toolbar" element={<Toolbar />} />
        <Route path="/toolbar/more" element={<ToolbarMore />} />
        <Route path="/canvas" element={<Canvas />} />
        <Route path="/cursor" element={<Cursor />} />
        <Route path="/context_menu" element={<ContextMenu />} />
        {coming.map(([path, title]) => (
          <Route key={path} path={path} element={<Placeholder title={title} />} />
        ))}
        <Route path="*" element={null} />
      </Routes>
    </Suspense>
  )
}
