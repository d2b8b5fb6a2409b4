import assert from 'node:assert/strict'
import { describe, test } from 'node:test'
import { make_capture } from '../capture.mjs'
import { browser_suite, calls, forget, freeze_clock, record } from '../harness.mjs'

const env = browser_suite()

const at = (x, y) => ({ x, y, visible: true })
const polls = (list) => list.filter((call) => call.name === 'get_mouse_position').length
const available_area = (left, top) =>
  `Object.defineProperty(screen, 'availLeft', { get: () => ${left} }); Object.defineProperty(screen, 'availTop', { get: () => ${top} })`

async function centre(page, id) {
  const box = await page.getByTestId(id).boundingBox()
  return { x: Math.round(box.x + box.width / 2), y: Math.round(box.y + box.height / 2) }
}

/** Answers the page's pending position calls: `answers[i]` for the i-th from the newest back. */
async function answer_newest(page, positions) {
  await page.evaluate((list) => {
    const pending = window.__calls.filter((call) => call.name === 'get_mouse_position')
    list.forEach((position, back) => window.__answer(pending[pending.length - 1 - back].id, true, position))
  }, positions)
}

for (const [label, route, id, globals] of [
  ['spotlight', '/spotlight', 'spotlight', {}],
  ['magnifier', '/magnifier', 'lens', { mousePosition: { x: 10, y: 10 }, screenshot: '/nonexistent.png' }],
]) {
  describe(route, () => {
    test('asks for the pointer every 30 ms and centres on the answer less the available-area origin', async () => {
      const page = await env.open(label, route, {
        width: 1000,
        height: 700,
        globals,
        init: available_area(100, 20),
        answers: { get_mouse_position: at(640, 420) },
      })
      await freeze_clock(page)
      await page.getByTestId(id).waitFor()
      await forget(page)
      await page.clock.runFor(600)
      const count = polls(await calls(page))
      assert.ok(count >= 19 && count <= 21, `${count} calls in 600 ms`)
      assert.deepEqual(await centre(page, id), { x: 540, y: 400 })
      await page.close()
    })

    test('keeps polling while answers are outstanding and never goes back to an older answer', async () => {
      const page = await env.open(label, route, { width: 1000, height: 700, globals, held: ['get_mouse_position'] })
      await freeze_clock(page)
      await page.getByTestId(id).waitFor()
      await page.clock.runFor(150)
      assert.ok(polls(await calls(page)) >= 5, 'unanswered calls do not stop the polling')
      await answer_newest(page, [at(300, 250), at(900, 650)])
      await page.clock.runFor(1)
      assert.deepEqual(await centre(page, id), { x: 300, y: 250 })
      await page.close()
    })
  })
}

describe('a window made ahead', () => {
  // The host makes the window's view ahead with `kept` on, then at its opening sets the
  // globals and raises `window://opened`.
  const open_kept = `window.__TAVREL_IPC__.kept = true`
  const opening = (globals) => {
    Object.assign(window, globals)
    window.__TAVREL_IPC__.kept = false
    window.__TAVREL_IPC__.event('window://opened', null)
  }

  for (const [label, id, globals] of [
    ['spotlight', 'spotlight', {}],
    ['magnifier', 'lens', { mousePosition: { x: 420, y: 330 }, screenshot: '/capture.png' }],
    ['screenshot', 'zoomed', { mousePosition: { x: 420, y: 330 }, screenshot: '/capture.png' }],
  ]) {
    test(`/${label} shows and asks nothing until opened, then reads the globals set at its opening`, async () => {
      const page = await env.open(label, `/${label}`, { width: 1000, height: 700, init: open_kept })
      await freeze_clock(page)
      await page.waitForLoadState('networkidle') // the route's code has loaded
      if (label !== 'screenshot') await page.getByTestId(`${label}-page`).waitFor({ state: 'attached' }) // laid out ahead
      await page.clock.runFor(600)
      assert.equal(polls(await calls(page)), 0, 'no polling while hidden')
      assert.equal(await page.getByTestId(id).isVisible(), false)
      await page.evaluate(opening, globals)
      await page.getByTestId(id).waitFor()
      if (globals.screenshot) {
        const shown = await page.getByTestId(id).evaluate((node) => (node.querySelector('img') ?? node).src)
        assert.ok(shown.includes(encodeURIComponent(globals.screenshot)), shown)
      }
      await page.clock.runFor(600)
      if (label !== 'screenshot') assert.ok(polls(await calls(page)) > 0, 'polls once open')
      await page.close()
    })
  }
})

describe('/magnifier', () => {
  test('starts at the pointer position the host gave, over the capture, and closes on Escape or a right click', async () => {
    const capture = await make_capture(env, 1000, 700)
    const page = await env.open('magnifier', '/magnifier', {
      width: 1000,
      height: 700,
      held: ['get_mouse_position'],
      globals: { mousePosition: { x: 420, y: 330 }, screenshot: capture },
    })
    await page.getByTestId('lens').waitFor()
    assert.deepEqual(await centre(page, 'lens'), { x: 420, y: 330 })
    const picture = await page.getByTestId('lens-picture').evaluate((node) => node.getAttribute('src'))
    assert.equal(picture, `asset://localhost/${encodeURIComponent(capture)}`)
    await forget(page)
    await page.keyboard.press('Escape')
    await page.mouse.click(500, 300, { button: 'right' })
    const closes = (await calls(page)).filter((call) => call.name === 'close_magnifier_window')
    assert.deepEqual(closes, [
      { name: 'close_magnifier_window', args: {} },
      { name: 'close_magnifier_window', args: {} },
    ])
    await page.close()
  })
})

describe('/screenshot', () => {
  async function zoom_page(held = []) {
    const capture = await make_capture(env, 900, 600)
    const page = await env.open('screenshot', '/screenshot', {
      width: 900,
      height: 600,
      held,
      globals: { mousePosition: { x: 300, y: 200 }, screenshot: capture },
    })
    await freeze_clock(page)
    await page.getByTestId('zoomed').waitFor()
    await page.clock.runFor(400)
    return page
  }
  const origin = (page) => page.getByTestId('zoomed').evaluate((node) => node.style.transformOrigin)
  const scale = (page) => page.getByTestId('zoomed').evaluate((node) => node.style.transform)

  test('zooms about the host position, follows the pointer, and the wheel changes the zoom', async () => {
    const page = await zoom_page()
    assert.equal(await origin(page), '300px 200px')
    assert.equal(await scale(page), 'scale(2)')
    await page.mouse.move(500, 400)
    assert.equal(await origin(page), '500px 400px')
    await page.mouse.wheel(0, -200)
    // The wheel event reaches the page in its own time; the zoom then animates.
    const zoomed_in = async () => Number(/scale\(([\d.]+)\)/.exec(await scale(page))[1]) > 2
    let grew = false
    for (let step = 0; step < 40 && !(grew = await zoomed_in()); step++) await page.clock.runFor(50)
    assert.ok(grew, await scale(page))
    await page.close()
  })

  test('the first click stops the following, expands the toolbar without waiting and picks the pen', async () => {
    await env.store('toolbar', { tool: null })
    const page = await zoom_page(['set_toolbar_expand'])
    await page.mouse.move(450, 320)
    await forget(page)
    await page.mouse.click(450, 320)
    assert.deepEqual(await calls(page), [{ name: 'set_toolbar_expand', args: { expand: true } }])
    assert.equal((await record(page, 'toolbar')).tool, 'draw', 'the pen without the answer')
    await page.mouse.move(100, 100)
    assert.equal(await origin(page), '450px 320px')
    await page.mouse.click(100, 100)
    assert.equal((await calls(page)).length, 1, 'only the first click acts')
    await page.close()
  })

  for (const [how, act] of [
    ['Escape', (page) => page.keyboard.press('Escape')],
    ['a right click', (page) => page.mouse.click(300, 300, { button: 'right' })],
  ]) {
    test(`${how} zooms out and closes 200 ms after the animation`, async () => {
      const page = await zoom_page()
      await forget(page)
      await act(page)
      assert.equal(await scale(page), 'scale(1)')
      await page.clock.runFor(490)
      assert.deepEqual(await calls(page), [])
      await page.clock.runFor(20)
      assert.deepEqual(await calls(page), [{ name: 'plugin:window|close', args: {} }])
      await page.close()
    })
  }
})
