import { describe, expect, it } from 'vitest'
import { builtin_skins } from '../../skins/builtin'
import { TapCounter, pressed_image } from './rules'

describe('three taps', () => {
  const run = (events: [string, number][]) => {
    const counter = new TapCounter()
    return events.map(([button, at]) => counter.release(button, at))
  }

  it.each<[string, [string, number][], boolean[]]>([
    [
      'three quick taps',
      [
        ['Left', 0],
        ['Left', 200],
        ['Left', 400],
      ],
      [false, false, true],
    ],
    [
      'exactly 300 ms apart',
      [
        ['Left', 0],
        ['Left', 300],
        ['Left', 600],
      ],
      [false, false, true],
    ],
    [
      'a gap of 301 ms starts again',
      [
        ['Left', 0],
        ['Left', 301],
        ['Left', 500],
      ],
      [false, false, false],
    ],
    [
      'counting restarts after a toggle',
      [
        ['Left', 0],
        ['Left', 10],
        ['Left', 20],
        ['Left', 30],
        ['Left', 40],
      ],
      [false, false, true, false, false],
    ],
    [
      'six taps toggle twice',
      [
        ['Left', 0],
        ['Left', 1],
        ['Left', 2],
        ['Left', 3],
        ['Left', 4],
        ['Left', 5],
      ],
      [false, false, true, false, false, true],
    ],
    [
      'another button breaks the run',
      [
        ['Left', 0],
        ['Right', 50],
        ['Left', 100],
        ['Left', 200],
      ],
      [false, false, false, false],
    ],
    [
      'slow first tap, then three quick',
      [
        ['Left', 0],
        ['Left', 1000],
        ['Left', 1100],
        ['Left', 1200],
      ],
      [false, false, false, true],
    ],
  ])('%s', (_, events, toggles) => {
    expect(run(events)).toEqual(toggles)
  })
})

describe('skin images', () => {
  const skin = builtin_skins[0]

  it.each([
    ['Left', skin.images.left],
    ['Right', skin.images.right],
    ['Middle', skin.images.normal],
    ['Other', skin.images.normal],
  ])('%s shows its image', (button, image) => {
    expect(pressed_image(skin, button)).toBe(image)
  })

  it('every built-in skin is 2000 px square with left and right images and a hot spot inside', () => {
    expect(builtin_skins.length).toBeGreaterThanOrEqual(3)
    for (const s of builtin_skins) {
      expect(s.size).toBe(2000)
      expect(s.images.left && s.images.right && s.images.normal).toBeTruthy()
      expect(s.hotspot.x).toBeGreaterThanOrEqual(0)
      expect(s.hotspot.y).toBeLessThanOrEqual(2000)
    }
  })
})
