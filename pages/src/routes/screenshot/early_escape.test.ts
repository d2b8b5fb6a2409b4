import { describe, expect, it } from 'vitest'
import { keep_escape } from './early_escape'

const press = (target: EventTarget, key: string) => target.dispatchEvent(Object.assign(new Event('keydown'), { key }))

describe('keep_escape', () => {
  it('hands an Escape pressed before anyone listened to the first listener, once', () => {
    const target = new EventTarget()
    const on_escape = keep_escape(target)
    press(target, 'a')
    press(target, 'Escape')
    let heard = 0
    on_escape(() => heard++)
    expect(heard).toBe(1)
    press(target, 'Escape')
    expect(heard).toBe(2)
  })

  it('an Escape pressed after its listener has gone waits for the next one', () => {
    const target = new EventTarget()
    const on_escape = keep_escape(target)
    let first = 0
    let second = 0
    on_escape(() => first++)()
    press(target, 'Enter')
    expect(first).toBe(0)
    press(target, 'Escape')
    on_escape(() => second++)
    expect([first, second]).toEqual([0, 1])
  })
})
