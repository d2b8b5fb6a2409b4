import { useEffect, useRef } from 'react'

// Functions the host calls by script in a page (`window.switchTool('hotkey_tool_darw')`).
// The host ignores their result and errors, so each one catches and logs its own.
export interface PageFunctions {
  switchTool: (name: string) => void
  clearCanvas: () => void
  onMousePress: (button: string) => void
  onMouseRelease: (button: string) => void
}

declare global {
  interface Window extends Partial<PageFunctions> {}
}

/** Defines `window[name]` while the calling component is mounted; always calls the latest `fn`. */
export function usePageFunction<K extends keyof PageFunctions>(name: K, fn: PageFunctions[K]): void {
  const latest = useRef(fn)
  latest.current = fn
  useEffect(() => {
    const wrapper = ((...args: unknown[]) => {
      try {
        ;(latest.current as (...a: unknown[]) => void)(...args)
      } catch (error) {
        console.error(name, error)
      }
    }) as PageFunctions[K]
    const page = window as Partial<PageFunctions>
    page[name] = wrapper
    return () => {
      if (page[name] === wrapper) delete page[name]
    }
  }, [name])
}
