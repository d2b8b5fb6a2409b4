import { lazy, Suspense } from 'react'
import { Route, Routes } from 'react-router'
import { SaysReady } from './SaysReady'

// One route per window label; each route's code loads only in its own window.
const Toolbar = lazy(() => import('../routes/toolbar/ToolbarPage'))
const ToolbarMore = lazy(() => import('../routes/toolbar_more/ToolbarMorePage'))
const Canvas = lazy(() => import('../routes/canvas/CanvasPage'))
const Cursor = lazy(() => import('../routes/cursor/CursorPage'))
const ContextMenu = lazy(() => import('../routes/context_menu/ContextMenuPage'))
const Spotlight = lazy(() => import('../routes/spotlight/SpotlightPage'))
const Magnifier = lazy(() => import('../routes/magnifier/MagnifierPage'))
const Screenshot = lazy(() => import('../routes/screenshot/ScreenshotPage'))
const Countdown = lazy(() => import('../routes/countdown/CountdownPage'))
const Settings = lazy(() => import('../routes/settings/SettingsPage'))
const Update = lazy(() => import('../routes/update/UpdatePage'))
const HotkeyConflict = lazy(() => import('../routes/hotkey_conflict/HotkeyConflictPage'))

export function AppRoutes() {
  return (
    <Suspense fallback={null}>
      <SaysReady>
        <Routes>
          <Route path="/toolbar" element={<Toolbar />} />
          <Route path="/toolbar/more" element={<ToolbarMore />} />
          <Route path="/canvas" element={<Canvas />} />
          <Route path="/cursor" element={<Cursor />} />
          <Route path="/context_menu" element={<ContextMenu />} />
          <Route path="/spotlight" element={<Spotlight />} />
          <Route path="/magnifier" element={<Magnifier />} />
          <Route path="/screenshot" element={<Screenshot />} />
          <Route path="/countdown" element={<Countdown />} />
          <Route path="/settings" element={<Settings />} />
          <Route path="/settings/:page" element={<Settings />} />
          <Route path="/update" element={<Update />} />
          <Route path="/hotkey_conflict" element={<HotkeyConflict />} />
          <Route path="*" element={null} />
        </Routes>
      </SaysReady>
    </Suspense>
  )
}
