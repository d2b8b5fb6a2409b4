import { describe, expect, it } from 'vitest'
import { below_minimum } from './minimum'

describe('below_minimum', () => {
  it.each<[string, unknown, boolean]>([
    ['1.0.7', { version: '1.0.8' }, true],
    ['1.0.7', { version: '1.0.7' }, false],
    ['1.0.7', { version: '1.0.6' }, false],
    ['1.0.7', { version: '1.1.0' }, true],
    ['1.0.10', { version: '1.0.9' }, false],
    ['1.0.7', { version: 'v2' }, true],
    ['1.0.7', { version: 'none' }, false],
    ['1.0.7', {}, false],
    ['1.0.7', null, false],
    ['1.0.7', 'text', false],
  ])('%s against %j: %s', (running, document, below) => {
    expect(below_minimum(running, document)).toBe(below)
  })
})
