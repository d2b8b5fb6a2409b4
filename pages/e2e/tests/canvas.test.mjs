import assert from 'node:assert/strict'
import { describe, test } from 'node:test'
import { browser_suite, calls, forget, record, settle, shape_types, stroke, until, wait_for_shapes } from '../harness.mjs'

const env = browser_suite()

const mirror_defaults = [
  { name: 'set_mouse_skin', args: { offset: null, position: null } },
  { name: 'set_cursor_visible', args: { visible: true } },
  { name: 'set_cursor_always_visible', args: { visible: false } },
  { name: 'set_toolbar_always_visible', args: { visible: true } },
  { name: 'set_cursor_size', args: { size: 197 } },
  { name: 'set_toolbar_visible', args: { visible: true } },
  { name: 'set_toolbar_protected', args: { protected: false } },
]
const window_calls = (ignore, visible) => [
  { name: 'set_canvas_ignore_cursor_events', args: { ignore } },
  { name: 'set_canvas_visible', args: { visible } },
]
const hotkey_list = { name: 'hotkey_list', args: {} }

async function canvas(options) {
  const page = await env.open('canvas', '/canvas', { width: 900, height: 600, ...options })
  await page.locator('.tl-canvas').waitFor()
  return page
}

async function toolbar() {
  const page = await env.open('toolbar', '/toolbar', { width: 80, height: 80 })
  await page.waitForFunction(() => typeof window.switchTool === 'function', null, { polling: 50 })
  return page
}

const switch_tool = (page, name) => page.evaluate((n) => window.switchTool(n), name)
const shape_count = async (page) => (await shape_types(page)).length

/** A canvas with the pen active, and a toolbar to steer it. */
async function drawing_pages() {
  await fresh_storage()
  await env.store('toolbar', { tool: 'draw' })
  return { page: await canvas(), bar: await toolbar() }
}

async function fresh_storage() {
  const page = await env.context.newPage()
  await page.goto(env.blank_url())
  await page.evaluate(() => localStorage.clear())
  await page.close()
}

describe('on load', () => {
  test('mirrors the settings with their defaults, sets up the window and checks for updates', async () => {
    await fresh_storage()
    const page = await canvas()
    const list = await settle(page)
    assert.deepEqual(list, [...mirror_defaults, { name: 'plugin:updater|check', args: {} }, ...window_calls(false, false)])
    assert.equal(await page.getByText('Could not load assets').count(), 0)
    await page.close()
  })

  test('sends a chosen skin with its hot spot, size and position', async () => {
    await fresh_storage()
    await env.store('mouse', { skin: 'halo', position: 'top-right', size: 50, cursorVisible: false })
    const page = await canvas()
    const list = await settle(page)
    assert.deepEqual(list.slice(0, 5), [
      { name: 'set_mouse_skin', args: { offset: { x: 1000, y: 1000 }, size: 2000, position: 'top-right' } },
      { name: 'set_cursor_visible', args: { visible: false } },
      mirror_defaults[2],
      mirror_defaults[3],
      { name: 'set_cursor_size', args: { size: 312 } },
    ])
    await page.close()
  })

  test('an active tool shows the canvas at once', async () => {
    await fresh_storage()
    await env.store('toolbar', { tool: 'mouse' })
    const page = await canvas()
    const list = await settle(page)
    assert.deepEqual(list.slice(8), [...window_calls(true, true), hotkey_list])
    await page.close()
  })
})

describe('settings changed in another window', () => {
  test('send only the command of the changed setting', async () => {
    await fresh_storage()
    const page = await canvas()
    await settle(page)
    for (const [key, value, expected] of [
      ['mouse', { size: 100 }, { name: 'set_cursor_size', args: { size: 600 } }],
      ['mouse', { size: 100, alwaysVisible: true }, { name: 'set_cursor_always_visible', args: { visible: true } }],
      ['mouse', { size: 100, alwaysVisible: true, skin: 'arrow' }, { name: 'set_mouse_skin', args: { offset: { x: 400, y: 350 }, size: 2000, position: 'top-left' } }],
      ['mouse', { size: 100, alwaysVisible: true, skin: null }, { name: 'set_mouse_skin', args: { offset: null, position: null } }],
      ['toolbar', { protected: true }, { name: 'set_toolbar_protected', args: { protected: true } }],
      ['toolbar', { protected: true, alwaysVisible: false }, { name: 'set_toolbar_always_visible', args: { visible: false } }],
    ]) {
      await forget(page)
      await env.store(key, value)
      assert.deepEqual(await until(page, (l) => l.length > 0).then(() => settle(page)), [expected], JSON.stringify(value))
    }
    await page.close()
  })

  test('hiding the floating toolbar from its toggle reaches the host', async () => {
    await fresh_storage()
    const page = await canvas()
    const bar = await toolbar()
    await settle(page)
    await forget(page)
    await switch_tool(bar, 'hotkey_toolbar_toggle')
    assert.deepEqual(await until(page, (l) => l.length > 0), [{ name: 'set_toolbar_visible', args: { visible: false } }])
    await Promise.all([page.close(), bar.close()])
  })
})

describe('the active tool', () => {
  test('each change shows or hides the canvas, without waiting for the answers', async () => {
    await fresh_storage()
    const page = await canvas({ held: ['set_canvas_ignore_cursor_events', 'set_canvas_visible'] })
    const bar = await toolbar()
    await settle(page)
    for (const [action, expected] of [
      ['hotkey_tool_darw', [...window_calls(false, true), hotkey_list]],
      ['hotkey_tool_mouse', [...window_calls(true, true), hotkey_list]],
      ['hotkey_tool_rectangle', [...window_calls(false, true), hotkey_list]],
      ['hotkey_color_red', []],
    ]) {
      await forget(page)
      await switch_tool(bar, action)
      assert.deepEqual(await settle(page, 250), expected, action)
    }
    await forget(page)
    await page.evaluate(() => window.clearCanvas())
    assert.deepEqual(await settle(page), window_calls(false, false))
    const saved = await record(page, 'toolbar')
    assert.deepEqual([saved.tool, saved.background], [null, ''])
    await forget(page)
    await page.evaluate(() => window.clearCanvas())
    assert.deepEqual(await settle(page), [], 'no tool: nothing for the host')
    await Promise.all([page.close(), bar.close()])
  })

  test('Escape ends drawing; a right click does when that feature is on', async () => {
    for (const [feature, key, ends] of [
      [false, 'Escape', true],
      [false, 'right', false],
      [true, 'right', true],
    ]) {
      await fresh_storage()
      await env.store('features', { rightClickClear: feature })
      await env.store('toolbar', { tool: 'draw' })
      const page = await canvas()
      await settle(page)
      await forget(page)
      if (key === 'Escape') await page.keyboard.press('Escape')
      else await page.mouse.click(300, 300, { button: 'right' })
      assert.deepEqual(await settle(page), ends ? window_calls(false, false) : [], `${key} ${feature}`)
      await page.close()
    }
  })

  test('single-key line and colour hotkeys apply while a tool is active', async () => {
    await fresh_storage()
    const rows = [
      { name: 'hotkey_color_green', value: 'q', conflict: false },
      { name: 'hotkey_color_blue', value: 'Ctrl+b', conflict: false },
      { name: 'hotkey_line_dashed', value: 'x', conflict: false },
      { name: 'hotkey_tool_darw', value: 'd', conflict: false },
    ]
    await env.store('toolbar', { tool: 'draw', drawColor: 'black', dashStyle: 'draw' })
    const page = await canvas({ answers: { hotkey_list: rows } })
    await until(page, (l) => l.some((c) => c.name === 'hotkey_list'))
    await settle(page)
    const pen = async () => {
      const saved = await record(page, 'toolbar')
      return [saved.drawColor, saved.dashStyle, saved.tool]
    }
    await page.mouse.click(450, 300)
    for (const [key, expected] of [
      ['g', ['black', 'draw', 'draw']],
      ['b', ['black', 'draw', 'draw']],
      ['d', ['black', 'draw', 'draw']],
      ['q', ['green', 'draw', 'draw']],
      ['x', ['green', 'dashed', 'draw']],
    ]) {
      await page.keyboard.press(key)
      assert.deepEqual(await pen(), expected, key)
    }
    await page.close()
  })
})

describe('drawing', () => {
  test('draws strokes; pencil-channel undoes and clears; ending discards the drawing', async () => {
    const { page, bar } = await drawing_pages()
    await stroke(page, 200)
    await stroke(page, 350)
    assert.equal(await shape_count(page), 2)
    await switch_tool(bar, 'hotkey_tool_undo')
    await wait_for_shapes(page, 1)
    await switch_tool(bar, 'hotkey_tool_clear')
    await wait_for_shapes(page, 0)
    await stroke(page, 300)
    assert.equal(await shape_count(page), 1)
    await page.evaluate(() => window.clearCanvas())
    await wait_for_shapes(page, 0)
    await Promise.all([page.close(), bar.close()])
  })

  test('every tool of the toolbar works in the editor', async () => {
    const { page, bar } = await drawing_pages()
    const drawn = ['draw', 'highlight', 'rectangle', 'ellipse', 'cloud', 'arrow', 'line']
    for (const [index, tool] of drawn.entries()) {
      await bar.evaluate((name) => window.switchTool(name), `hotkey_tool_${tool === 'draw' ? 'darw' : tool}`)
      await page.waitForTimeout(60)
      await stroke(page, 60 + index * 70, { x: 100, to: 300, step: 30 })
      const types = await shape_types(page)
      assert.equal(types.length, index + 1, `${tool}: ${types}`)
    }
    for (const tool of ['laser', 'select', 'eraser', 'text', 'note', 'mouse']) {
      await bar.evaluate((name) => window.switchTool(name), `hotkey_tool_${tool}`)
      await page.waitForTimeout(60)
    }
    await Promise.all([page.close(), bar.close()])
  })

  test('the whiteboard clears the screen drawing and shows a white sheet', async () => {
    const { page, bar } = await drawing_pages()
    await stroke(page, 250)
    await switch_tool(bar, 'hotkey_tool_whiteboard')
    await wait_for_shapes(page, 0)
    await page.locator('.canvas-page.whiteboard').waitFor()
    const color = await page.locator('.tl-background').evaluate((node) => getComputedStyle(node).backgroundColor)
    assert.equal(color, 'rgb(255, 255, 255)')
    await Promise.all([page.close(), bar.close()])
  })
})

test('loads fonts, icons and translations from its own origin only', async () => {
  await fresh_storage()
  const began = Date.now()
  const page = await canvas()
  const mounted = Date.now() - began
  await settle(page, 500)
  const own = env.requests().filter((url) => url.includes('/assets/'))
  assert.ok(own.some((url) => url.endsWith('.woff2')), 'fonts come from the pages')
  assert.deepEqual(env.foreign_requests(), [])
  console.log(`canvas page: editor mounted ${mounted} ms after navigation`)
  await page.close()
})
