import assert from 'node:assert/strict'
import { describe, test } from 'node:test'
import { browser_suite, calls, freeze_clock, until } from '../harness.mjs'

const env = browser_suite()

const close = { name: 'plugin:window|close', args: {} }
const popup = (query) => env.open('toolbar_more', `/toolbar/more?${query}`, { width: 216, height: 90 })

/** A pop-up on a frozen clock that has just lost the focus. */
async function blurred_popup() {
  const page = await popup('tool=text&tool=note')
  await freeze_clock(page)
  await page.getByTestId('tool-text').waitFor()
  await page.evaluate(() => window.dispatchEvent(new Event('blur')))
  return page
}

describe('the tool pop-up', () => {
  test('made ahead, shows the tools of the route it is given at its opening', async () => {
    const page = await env.open('toolbar_more', '/toolbar/more', {
      width: 216,
      height: 90,
      init: 'window.__TAVREL_IPC__.kept = true',
    })
    await page.waitForLoadState('networkidle') // the route's code has loaded
    assert.equal(await page.getByRole('button').count(), 0)
    // As the host opens a window made ahead.
    await page.evaluate(() => {
      history.replaceState(null, '', '/toolbar/more?tool=arrow&tool=line')
      window.dispatchEvent(new PopStateEvent('popstate'))
      window.__TAVREL_IPC__.kept = false
      window.__TAVREL_IPC__.event('window://opened', null)
    })
    await page.getByRole('button').first().waitFor()
    const ids = await page.getByRole('button').evaluateAll((nodes) => nodes.map((node) => node.dataset.testid))
    assert.deepEqual(ids, ['tool-arrow', 'tool-line'])
    await page.close()
  })

  test('shows one button per tool of its query, in order', async () => {
    const page = await popup('tool=line&tool=rectangle&tool=cloud')
    await page.getByRole('button').first().waitFor()
    const ids = await page.getByRole('button').evaluateAll((nodes) => nodes.map((node) => node.dataset.testid))
    assert.deepEqual(ids, ['tool-line', 'tool-rectangle', 'tool-cloud'])
    await page.close()
  })

  test('hands the chosen tool to the toolbar and closes, sending no command', async () => {
    const listener = await env.context.newPage()
    await listener.goto(env.blank_url())
    await listener.evaluate(() => {
      window.__heard = []
      new BroadcastChannel('tool-changed').onmessage = (event) => window.__heard.push(event.data)
    })
    const page = await popup('tool=rectangle&tool=ellipse')
    await page.getByTestId('tool-ellipse').click()
    await listener.waitForFunction(() => window.__heard.length > 0, null, { polling: 50 })
    assert.deepEqual(await listener.evaluate(() => window.__heard), [{ tool: 'ellipse' }])
    assert.deepEqual(await until(page, (l) => l.length > 0), [close])
    await Promise.all([page.close(), listener.close()])
  })

  test('Escape closes it at once, choosing no tool', async () => {
    const listener = await env.context.newPage()
    await listener.goto(env.blank_url())
    await listener.evaluate(() => {
      window.__heard = []
      new BroadcastChannel('tool-changed').onmessage = (event) => window.__heard.push(event.data)
    })
    for (const query of ['tool=rectangle&tool=ellipse&tool=cloud&tool=arrow&tool=line', 'tool=text&tool=note']) {
      const page = await popup(query)
      await page.getByRole('button').first().waitFor()
      await page.keyboard.press('Escape')
      assert.deepEqual(await until(page, (l) => l.length > 0), [close])
      await page.close()
    }
    assert.deepEqual(await listener.evaluate(() => window.__heard), [])
    await listener.close()
  })

  test('closes 200 ms after losing the focus', async () => {
    const page = await blurred_popup()
    await page.clock.runFor(199)
    assert.deepEqual(await calls(page), [])
    await page.clock.runFor(1)
    assert.deepEqual(await calls(page), [close])
    await page.close()
  })

  test('stays open when the focus comes back in time', async () => {
    const page = await blurred_popup()
    await page.clock.runFor(100)
    await page.evaluate(() => window.dispatchEvent(new Event('focus')))
    await page.clock.runFor(500)
    assert.deepEqual(await calls(page), [])
    await page.close()
  })
})
