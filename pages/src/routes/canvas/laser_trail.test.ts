import { describe, expect, it } from 'vitest'
import { TRAIL_MS, fade, visible_points } from './laser_trail'

const at = (...times: number[]) => times.map((time, index) => ({ x: index, y: 0, at: time }))

describe('visible_points', () => {
  it.each([
    [at(0, 100, 200), 500, at(0, 100, 200)],
    [at(0, 100, 200), TRAIL_MS + 50, at(0, 100, 200).slice(1)],
    [at(0, 100, 200), TRAIL_MS + 200, []],
    [[], 0, []],
  ])('%j at %d keeps %j', (points, now, kept) => {
    expect(visible_points(points, now)).toEqual(kept)
  })
})

describe('fade', () => {
  it.each([
    [0, 0, 1],
    [0, TRAIL_MS / 2, 0.5],
    [0, TRAIL_MS, 0],
    [0, TRAIL_MS * 3, 0],
    [10, 0, 1],
  ])('a point from %d at %d is %d opaque', (from, now, alpha) => {
    expect(fade(from, now)).toBeCloseTo(alpha)
  })
})
