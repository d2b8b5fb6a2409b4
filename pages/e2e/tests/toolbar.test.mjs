import assert from 'node:assert/strict'
import { readFileSync } from 'node:fs'
import { describe, test } from 'node:test'
import { browser_suite, calls, calls_after, forget, record, until } from '../harness.mjs'

const env = browser_suite()

const collapsed = { width: 80, height: 80 }
const expanded = { width: 618, height: 110 }
/** A toolbar page whose page function and channel listeners are in place. */
async function toolbar(size) {
  const page = await env.open('toolbar', '/toolbar', size)
  await page.waitForFunction(() => typeof window.switchTool === 'function', null, { polling: 50 })
  return page
}
// Where the page's viewport lies on the screen, as the page's own mouse events tell it.
const watch_screen = (page) =>
  page.evaluate(() =>
    window.addEventListener(
      'pointerdown',
      (e) => (window.__screen = [e.screenX - e.clientX, e.screenY - e.clientY]),
      true,
    ),
  )
const screen_origin = (page) => page.evaluate(() => window.__screen)

describe('the floating ball', () => {
  test('a click expands a collapsed toolbar and collapses an expanded one', async () => {
    for (const [size, expand] of [
      [collapsed, true],
      [expanded, false],
    ]) {
      const page = await toolbar(size)
      await page.getByTestId('ball').click()
      assert.deepEqual(await until(page, (list) => list.length > 0), [{ name: 'set_toolbar_expand', args: { expand } }])
      await page.close()
    }
  })

  test('the middle button clicks too; a drag moves the window instead', async () => {
    const page = await toolbar(collapsed)
    await page.getByTestId('ball').click({ button: 'middle' })
    await until(page, (list) => list.length === 1)
    await forget(page)
    await page.mouse.move(40, 40)
    await page.mouse.down()
    await page.mouse.move(60, 55, { steps: 4 })
    await page.mouse.up()
    assert.deepEqual(await calls_after(page, 1), [{ name: 'plugin:window|start_dragging', args: {} }])
    await page.close()
  })

  test('a quick drag whose first move already leaves the ball still moves the window', async () => {
    const page = await toolbar(collapsed)
    for (const [x, y] of [
      [5, 5],
      [78, 40],
      [40, 2],
    ]) {
      await forget(page)
      await page.mouse.move(40, 40)
      await page.mouse.down()
      await page.mouse.move(x, y)
      await page.mouse.up()
      assert.deepEqual(
        await calls_after(page, 1),
        [{ name: 'plugin:window|start_dragging', args: {} }],
        `to ${x}, ${y}`,
      )
    }
    await page.close()
  })

  test('a right click opens the menu at the click with entries by page width', async () => {
    for (const [size, toggle] of [
      [collapsed, { id: 'toolbar_expand', label: '展开画笔' }],
      [expanded, { id: 'toolbar_unexpand', label: '收起画笔' }],
    ]) {
      const page = await toolbar(size)
      await watch_screen(page)
      const ball = await page.getByTestId('ball').boundingBox()
      const [x, y] = [Math.round(ball.x + 20), Math.round(ball.y + 25)]
      await page.mouse.click(x, y, { button: 'right' })
      const [sx, sy] = await screen_origin(page)
      const items = [{ id: 'settings', label: '打开设置' }, toggle, { id: 'toolbar_invisible', label: '隐藏悬浮' }]
      const list = await until(page, (l) => l.length > 0)
      assert.deepEqual(list, [{ name: 'open_context_menu', args: { payload: { x: sx + x, y: sy + y, items } } }])
      await page.close()
    }
  })
})

describe('the tool strip', () => {
  test('shows only while expanded', async () => {
    const small = await toolbar(collapsed)
    assert.equal(await small.getByTestId('strip').count(), 0)
    await small.setViewportSize(expanded)
    await small.getByTestId('strip').waitFor()
    await small.close()
  })

  test('magnifier, spotlight and countdown open their windows', async () => {
    const page = await toolbar(expanded)
    for (const id of ['magnifier', 'spotlight', 'countdown']) await page.getByTestId(id).click()
    assert.deepEqual(await until(page, (l) => l.length === 3), [
      { name: 'open_magnifier_window', args: {} },
      { name: 'open_spotlight_window', args: {} },
      { name: 'open_countdown_window', args: {} },
    ])
    await page.close()
  })

  test('tools and pen settings go to the shared record', async () => {
    const page = await toolbar(expanded)
    await page.getByTestId('tool-highlight').click()
    await page.getByTestId('color-blue').click()
    await page.getByTestId('size-xl').click()
    await page.getByTestId('dash-dashed').click()
    const saved = await record(page, 'toolbar')
    assert.deepEqual(
      [saved.tool, saved.drawColor, saved.drawSize, saved.dashStyle],
      ['highlight', 'blue', 'xl', 'dashed'],
    )
    await page.locator('[data-testid="tool-highlight"][aria-pressed="true"]').waitFor()
    assert.deepEqual(await calls(page), [])
    await page.close()
  })

  test('the close button collapses the toolbar and ends the tool', async () => {
    const page = await toolbar(expanded)
    await page.getByTestId('tool-draw').click()
    await page.getByTestId('close').click()
    assert.deepEqual(await until(page, (l) => l.length > 0), [{ name: 'set_toolbar_expand', args: { expand: false } }])
    assert.equal((await record(page, 'toolbar')).tool, null)
    await page.close()
  })

  test('a group button opens its pop-up above the toolbar, centred on the click', async () => {
    const page = await toolbar(expanded)
    await watch_screen(page)
    for (const [group, tools, width] of [
      ['shapes', 'tool=rectangle&tool=ellipse&tool=cloud&tool=arrow&tool=line', 216],
      ['notes', 'tool=text&tool=note', 108],
    ]) {
      await forget(page)
      const box = await page.getByTestId(`group-${group}`).boundingBox()
      const [x, y] = [Math.round(box.x + 10), Math.round(box.y + 12)]
      await page.mouse.click(x, y)
      const list = await until(page, (l) => l.length > 0)
      const [sx, sy] = await screen_origin(page)
      assert.deepEqual(list, [
        { name: 'open_toolbar_more_window', args: { tools, width, height: 90, x: sx + x - width / 2, y: sy - 71 } },
      ])
    }
    await page.close()
  })

  test('a tool chosen in the pop-up becomes the active tool and shows on its group', async () => {
    const faces = []
    for (const [size, tool] of [
      [collapsed, 'text'],
      [expanded, 'note'],
    ]) {
      const page = await toolbar(size)
      const popup = await env.open('toolbar_more', '/toolbar/more?tool=text&tool=note', { width: 108, height: 90 })
      await popup.getByTestId(`tool-${tool}`).click()
      await page.waitForFunction((t) => JSON.parse(localStorage.getItem('toolbar')).tool === t, tool, { polling: 50 })
      await page.setViewportSize(expanded)
      await page.locator('[data-testid="group-notes"][aria-pressed="true"]').waitFor()
      await page.getByTestId('tool-draw').click()
      await page.locator('[data-testid="group-notes"][aria-pressed="false"]').waitFor()
      faces.push(await page.getByTestId('group-notes').innerHTML())
      await Promise.all([page.close(), popup.close()])
    }
    assert.notEqual(faces[0], faces[1], 'the group keeps showing the tool last chosen from it')
  })
})

describe('window.switchTool', () => {
  const table_file = new URL('../../src/tools/switch_tool_cases.json', import.meta.url)
  const { start: start_record, cases, ignored } = JSON.parse(readFileSync(table_file, 'utf8'))
  const all_cases = [...cases, ...ignored.map((name) => ({ name, change: {}, messages: [] }))]

  test('changes the shared record as its table says, and posts on pencil-channel', async () => {
    const page = await toolbar(collapsed)
    const listener = await env.context.newPage()
    await listener.goto(env.blank_url())
    await listener.evaluate(() => {
      window.__heard = []
      new BroadcastChannel('pencil-channel').onmessage = (event) => window.__heard.push(event.data.name)
    })
    for (const { name, change, messages } of all_cases) {
      await page.evaluate((value) => localStorage.setItem('toolbar', JSON.stringify(value)), start_record)
      await page.reload()
      await page.waitForFunction(() => typeof window.switchTool === 'function', null, { polling: 50 })
      await listener.evaluate(() => window.__heard.splice(0))
      // The marker posted after the call arrives after every message the call posted.
      await page.evaluate((action) => {
        window.switchTool(action)
        new BroadcastChannel('pencil-channel').postMessage({ name: 'end-of-case' })
      }, name)
      assert.deepEqual(await record(page, 'toolbar'), { ...start_record, ...change }, name)
      await listener.waitForFunction(() => window.__heard.includes('end-of-case'), null, { polling: 10 })
      assert.deepEqual(await listener.evaluate(() => window.__heard), [...messages, 'end-of-case'], name)
    }
    assert.deepEqual(await calls(page), [])
    await Promise.all([page.close(), listener.close()])
  })
})
