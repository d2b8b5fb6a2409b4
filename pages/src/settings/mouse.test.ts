import { describe, expect, it } from 'vitest'
import { cursor_size, mirror_transform } from './mouse'

describe('cursor_size', () => {
  it.each([
    [0, 24],
    [30, 197],
    [50, 312],
    [100, 600],
    [1, 30],
    [33, 214],
  ])('%d %% gives %d px', (percent, size) => {
    expect(cursor_size(percent)).toBe(size)
  })
})

describe('mirror_transform', () => {
  it.each([
    ['top-left', 'none'],
    ['top-right', 'scaleX(-1)'],
    ['bottom-left', 'scaleY(-1)'],
    ['bottom-right', 'scale(-1, -1)'],
    ['Top-Right', 'none'],
  ])('%s mirrors as %s', (position, transform) => {
    expect(mirror_transform(position)).toBe(transform)
  })
})
