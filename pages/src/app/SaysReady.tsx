import { useEffect, type ReactNode } from 'react'
import { fire, say_ready } from '../host'

/**
 * Tells the host that the page is ready for its scripts once the route's page has mounted.
 * Effects run children first, so by then every function the page defines for the host's
 * scripts (`usePageFunction`) is defined; until then the host holds its scripts. A route
 * still loading its code leaves this unmounted too (the whole Suspense boundary waits).
 */
export function SaysReady({ children }: { children: ReactNode }) {
  useEffect(() => fire(say_ready), [])
  return children
}
