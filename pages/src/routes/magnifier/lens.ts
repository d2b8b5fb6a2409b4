import type { CSSProperties } from 'react'

export const MIN_ZOOM = 1.25
export const MAX_ZOOM = 8

/** The zoom after one wheel step: up when the wheel turns away from the presenter. */
export function next_zoom(zoom: number, delta_y: number): number {
  const next = zoom * (delta_y < 0 ? 1.15 : 1 / 1.15)
  return Math.min(MAX_ZOOM, Math.max(MIN_ZOOM, Math.round(next * 100) / 100))
}

/**
 * The capture, stretched over the page and enlarged `zoom` times, placed so that the page
 * point `centre` lies in the middle of a lens `size` pixels across. The border is inside the
 * lens box, so the middle of the box is the middle of the picture.
 */
export function lens_background(
  url: string,
  centre: { x: number; y: number },
  page: { width: number; height: number },
  zoom: number,
  size: number,
): CSSProperties {
  const inner = size / 2 - 4
  return {
    backgroundImage: `url("${url}")`,
    backgroundSize: `${page.width * zoom}px ${page.height * zoom}px`,
    backgroundPosition: `${inner - centre.x * zoom}px ${inner - centre.y * zoom}px`,
  }
}
