import { useLayoutEffect } from 'react'

/** Routes of windows built with a transparent background and no frame of their own. */
const transparent_routes = [
  '/toolbar', '/canvas', '/cursor', '/context_menu', '/spotlight', '/magnifier', '/screenshot',
  '/countdown', '/settings', '/update', '/hotkey_conflict',
]

export function is_transparent_route(pathname: string): boolean {
  return transparent_routes.some((route) => pathname === route || pathname.startsWith(`${route}/`))
}

/** Marks the document transparent for such routes; the route never changes within a window. */
export function useTransparentWindow(): boolean {
  const transparent = is_transparent_route(window.location.pathname)
  useLayoutEffect(() => {
    document.documentElement.classList.toggle('transparent', transparent)
  }, [transparent])
  return transparent
}
