import { describe, expect, it } from 'vitest'
import { clock_text, is_done, is_running, pause, remaining, reset, set_timer, start } from './timer'

describe('the countdown clock', () => {
  it('runs down while started and holds while paused', () => {
    let timer = start(set_timer(60_000), 1000)
    expect(remaining(timer, 11_000)).toBe(50_000)
    timer = pause(timer, 11_000)
    expect(remaining(timer, 99_000)).toBe(50_000)
    timer = start(timer, 100_000)
    expect(remaining(timer, 110_000)).toBe(40_000)
    expect(is_running(timer, 110_000)).toBe(true)
  })

  it('stops at zero and is done', () => {
    const timer = start(set_timer(5000), 0)
    expect(remaining(timer, 9000)).toBe(0)
    expect(is_done(timer, 9000)).toBe(true)
    expect(is_running(timer, 9000)).toBe(false)
  })

  it('a reset goes back to the time set, paused', () => {
    const timer = reset(pause(start(set_timer(90_000), 0), 30_000))
    expect(timer).toEqual({ duration: 90_000, left: 90_000, since: null })
  })

  it('starting twice keeps the first start; a finished timer does not start', () => {
    const timer = start(set_timer(10_000), 0)
    expect(start(timer, 5000)).toBe(timer)
    const empty = set_timer(0)
    expect(start(empty, 0)).toBe(empty)
  })

  it.each([
    [-5, 0],
    [1499, 1000],
    [200 * 60_000, (99 * 60 + 59) * 1000],
  ])('sets %d ms as %d ms', (asked, set) => {
    expect(set_timer(asked).duration).toBe(set)
  })

  it.each([
    [300_000, '05:00'],
    [299_001, '05:00'],
    [299_000, '04:59'],
    [1, '00:01'],
    [0, '00:00'],
    [5_999_000, '99:59'],
  ])('%d ms reads %s', (ms, text) => {
    expect(clock_text(ms)).toBe(text)
  })
})
