import type { CSSProperties } from 'react'

export const MIN_ZOOM = 1.25
export const MAX_ZOOM = 8

/** The zoom after one wheel step: up when the wheel turns away from the presenter. */
export function next_zoom(zoom: number, delta_y: number): number {
  const next = zoom * (delta_y < 0 ? 1.15 : 1 / 1.15)
  return Math.min(MAX_ZOOM, Math.max(MIN_ZOOM, Math.round(next * 100) / 100))
}

/**
 * Where the capture goes inside a lens `size` pixels across: stretched over the page and
 * enlarged `zoom` times, placed so that the page point `centre` lies in the middle of the
 * lens. The border is inside the lens box, so the middle of the box is the middle of the
 * picture.
 */
export function lens_picture(
  centre: { x: number; y: number },
  page: { width: number; height: number },
  zoom: number,
  size: number,
): CSSProperties {
  const inner = size / 2 - 4
  return {
    width: page.width * zoom,
    height: page.height * zoom,
    left: inner - centre.x * zoom,
    top: inner - centre.y * zoom,
  }
}
