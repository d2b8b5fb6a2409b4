import { FluentProvider } from '@fluentui/react-components'
import { BrowserRouter } from 'react-router'
import { AppRoutes } from './AppRoutes'
import { theme } from './theme'

export function App() {
  // Every window is built transparent: only what its page draws is visible.
  return (
    <FluentProvider theme={theme} style={{ height: '100%', background: 'transparent' }}>
      <BrowserRouter>
        <AppRoutes />
      </BrowserRouter>
    </FluentProvider>
  )
}
