import { useEffect, useMemo, useState } from 'react'
import { listen } from './bridge'

// A window the host made ahead loads its page hidden, before anyone asked for it; when it is
// opened, the host runs its initialization script and raises `window://opened`
// (docs/bridge.md). Any other window is open from the start.
const kept = () => window.__TAVREL_IPC__?.kept === true

/** False while the page waits in a window made ahead; true from its opening on. */
export function useWindowOpened(): boolean {
  const [opened, set_opened] = useState(() => !kept())
  useEffect(() => {
    if (opened) return
    const stop = listen('window://opened', () => set_opened(true))
    if (!kept()) set_opened(true) // opened between the first render and now
    return stop
  }, [opened])
  return opened
}

/**
 * What `read` gives once the window is open (the host's globals are set by then), read when
 * it opens; undefined while the page waits in a window made ahead.
 */
export function useAtOpening<T>(read: () => T): T | undefined {
  const opened = useWindowOpened()
  // eslint-disable-next-line react-hooks/exhaustive-deps -- read once, at the opening
  return useMemo(() => (opened ? read() : undefined), [opened])
}
