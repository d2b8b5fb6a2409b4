import { FluentProvider } from '@fluentui/react-components'
import { BrowserRouter } from 'react-router'
import { AppRoutes } from './AppRoutes'
import { theme } from './theme'
import { useTransparentWindow } from './transparent'

export function App() {
  const transparent = useTransparentWindow()
  return (
    <FluentProvider theme={theme} style={{ height: '100%', background: transparent ? 'transparent' : undefined }}>
      <BrowserRouter>
        <AppRoutes />
      </BrowserRouter>
    </FluentProvider>
  )
}
