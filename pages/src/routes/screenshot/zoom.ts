/** Length of the zoom-in and zoom-out animations. */
export const ZOOM_MS = 300
/** The window closes this long after the zoom-out animation ends. */
export const CLOSE_AFTER_MS = 200

export const MIN_SCREEN_ZOOM = 1
export const MAX_SCREEN_ZOOM = 8

/** The zoom after one wheel step; never below the unzoomed screen. */
export function wheel_zoom(zoom: number, delta_y: number): number {
  const next = zoom * Math.pow(1.0015, -delta_y)
  return Math.min(MAX_SCREEN_ZOOM, Math.max(MIN_SCREEN_ZOOM, next))
}
