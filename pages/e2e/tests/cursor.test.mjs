import assert from 'node:assert/strict'
import { describe, test } from 'node:test'
import { browser_suite, calls, forget, freeze_clock } from '../harness.mjs'

const env = browser_suite()

async function cursor(mouse) {
  const page = await env.context.newPage()
  await page.goto(env.blank_url())
  await page.evaluate((value) => {
    localStorage.clear()
    if (value) localStorage.setItem('mouse', JSON.stringify(value))
  }, mouse)
  await page.close()
  const overlay = await env.open('cursor', '/cursor', { width: 197, height: 197 })
  await freeze_clock(overlay)
  await overlay.waitForFunction(() => typeof window.onMouseRelease === 'function', null, { polling: 50 })
  return overlay
}

const image = (page) => page.getByTestId('skin').getAttribute('src')

describe('the skin', () => {
  test('shows nothing without a chosen skin', async () => {
    const page = await cursor(null)
    assert.equal(await page.getByTestId('skin').count(), 0)
    await page.evaluate(() => window.onMousePress('Left'))
    assert.equal(await page.getByTestId('skin').count(), 0)
    await page.close()
  })

  test('shows the image of the held button, the normal one otherwise', async () => {
    const page = await cursor({ skin: 'arrow' })
    const normal = await image(page)
    assert.match(normal, /\/assets\/arrow-[^/]*\.svg$/)
    for (const [button, pattern] of [
      ['Left', /arrow-left-/],
      ['Right', /arrow-right-/],
      ['Middle', /\/arrow-[^lr]/],
    ]) {
      await page.evaluate((b) => window.onMousePress(b), button)
      assert.match(await image(page), pattern, button)
      await page.evaluate((b) => window.onMouseRelease(b), button)
      assert.equal(await image(page), normal, button)
    }
    await page.close()
  })

  test('takes the opacity and mirrors by position', async () => {
    for (const [position, transform] of [
      ['top-left', 'none'],
      ['top-right', 'matrix(-1, 0, 0, 1, 0, 0)'],
      ['bottom-left', 'matrix(1, 0, 0, -1, 0, 0)'],
      ['bottom-right', 'matrix(-1, 0, 0, -1, 0, 0)'],
    ]) {
      const page = await cursor({ skin: 'halo', opacity: 60, position })
      const style = await page
        .getByTestId('skin')
        .evaluate((node) => [getComputedStyle(node).opacity, getComputedStyle(node).transform])
      assert.deepEqual(style, ['0.6', transform], position)
      await page.close()
    }
  })

  test('follows a skin chosen in another window at once', async () => {
    const page = await cursor(null)
    await env.store('mouse', { skin: 'buttons' })
    await page.getByTestId('skin').waitFor()
    assert.match(await image(page), /buttons-/)
    await page.close()
  })
})

describe('three taps', () => {
  const release = (page, button) => page.evaluate((b) => window.onMouseRelease(b), button)

  test('three left releases, each within 300 ms of the one before, toggle the skin once', async () => {
    const page = await cursor({ skin: 'arrow', threeTap: true })
    for (const gap of [0, 300, 300]) {
      await page.clock.runFor(gap)
      await release(page, 'Left')
    }
    assert.deepEqual(await calls(page), [{ name: 'cursor_toggle', args: {} }])
    await forget(page)
    for (const gap of [100, 100]) {
      await page.clock.runFor(gap)
      await release(page, 'Left')
    }
    assert.deepEqual(await calls(page), [], 'counting started again')
    await page.clock.runFor(100)
    await release(page, 'Left')
    assert.deepEqual(await calls(page), [{ name: 'cursor_toggle', args: {} }])
    await page.close()
  })

  test('a slow tap, another button or the setting off send nothing', async () => {
    for (const [three_tap, sequence] of [
      [
        true,
        [
          [0, 'Left'],
          [301, 'Left'],
          [301, 'Left'],
        ],
      ],
      [
        true,
        [
          [0, 'Left'],
          [50, 'Right'],
          [50, 'Left'],
          [50, 'Left'],
        ],
      ],
      [
        true,
        [
          [0, 'Middle'],
          [50, 'Middle'],
          [50, 'Middle'],
        ],
      ],
      [
        false,
        [
          [0, 'Left'],
          [50, 'Left'],
          [50, 'Left'],
        ],
      ],
    ]) {
      const page = await cursor({ skin: 'arrow', threeTap: three_tap })
      for (const [gap, button] of sequence) {
        await page.clock.runFor(gap)
        await release(page, button)
      }
      assert.deepEqual(await calls(page), [], JSON.stringify(sequence))
      await page.close()
    }
  })
})
