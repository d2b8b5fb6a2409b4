import type { ComponentType } from 'react'
import { useWindowOpened } from '../host'

/**
 * `Page` mounted from its window's opening on: in a window made ahead, the page waits hidden
 * with nothing mounted (no polling, no globals read) until the host opens it.
 */
export function openedOnly(Page: ComponentType): ComponentType {
  return function OpenedPage() {
    return useWindowOpened() ? <Page /> : null
  }
}
