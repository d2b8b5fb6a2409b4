// The laser pointer's trail: points stamped with the time they were reported, faded by
// their age, so the trail looks the same whether the pointer reports at 30 or 1000 Hz.

export interface TrailPoint {
  x: number
  y: number
  at: number
}

/** How long a point of the trail stays visible, in milliseconds. */
export const TRAIL_MS = 1000
/** The spot under the pointer, in CSS pixels across. */
export const SPOT_PX = 14
/** The trail's width where it is newest, in CSS pixels. */
export const TRAIL_PX = 6

/** The points still visible at `now`, oldest first. */
export function visible_points(points: TrailPoint[], now: number): TrailPoint[] {
  const first = points.findIndex((point) => now - point.at < TRAIL_MS)
  return first < 0 ? [] : points.slice(first)
}

/** How opaque a point reported at `at` is at `now`: 1 when new, 0 once `TRAIL_MS` old. */
export function fade(at: number, now: number): number {
  return Math.min(1, Math.max(0, 1 - (now - at) / TRAIL_MS))
}
