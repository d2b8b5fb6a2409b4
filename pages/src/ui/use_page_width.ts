import { useSyncExternalStore } from 'react'

const subscribe = (callback: () => void) => {
  window.addEventListener('resize', callback)
  return () => window.removeEventListener('resize', callback)
}

/** The page's width in CSS pixels; the host resizes some windows (the toolbar) at will. */
export function usePageWidth(): number {
  return useSyncExternalStore(subscribe, () => window.innerWidth)
}
