import assert from 'node:assert/strict'
import { describe, test } from 'node:test'
import { fresh_storage, open_canvas, open_toolbar, switch_tool } from '../canvas_windows.mjs'
import { browser_suite, calls_after, forget, record, settle, until } from '../harness.mjs'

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

const canvas = (options) => open_canvas(env, options)
const toolbar = () => open_toolbar(env)
const fresh = () => fresh_storage(env)

describe('on load', () => {
  test('mirrors the settings with their defaults, sets up the window and checks for updates', async () => {
    await fresh()
    const page = await canvas()
    const expected = [...mirror_defaults, { name: 'plugin:updater|check', args: {} }, ...window_calls(false, false)]
    assert.deepEqual(await calls_after(page, expected.length), expected)
    assert.equal(await page.getByText('Could not load assets').count(), 0)
    await page.close()
  })

  test('sends a chosen skin with its hot spot, size and position', async () => {
    await fresh()
    await env.store('mouse', { skin: 'halo', position: 'top-right', size: 50, cursorVisible: false })
    const page = await canvas()
    const list = await calls_after(page, 10)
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
    await fresh()
    await env.store('toolbar', { tool: 'mouse' })
    const page = await canvas()
    const list = await calls_after(page, 11)
    assert.deepEqual(list.slice(8), [...window_calls(true, true), hotkey_list])
    await page.close()
  })
})

describe('settings changed in another window', () => {
  test('send only the command of the changed setting', async () => {
    await fresh()
    const page = await canvas()
    await settle(page)
    for (const [key, value, expected] of [
      ['mouse', { size: 100 }, { name: 'set_cursor_size', args: { size: 600 } }],
      ['mouse', { size: 100, alwaysVisible: true }, { name: 'set_cursor_always_visible', args: { visible: true } }],
      [
        'mouse',
        { size: 100, alwaysVisible: true, skin: 'arrow' },
        { name: 'set_mouse_skin', args: { offset: { x: 400, y: 350 }, size: 2000, position: 'top-left' } },
      ],
      [
        'mouse',
        { size: 100, alwaysVisible: true, skin: null },
        { name: 'set_mouse_skin', args: { offset: null, position: null } },
      ],
      ['toolbar', { protected: true }, { name: 'set_toolbar_protected', args: { protected: true } }],
      [
        'toolbar',
        { protected: true, alwaysVisible: false },
        { name: 'set_toolbar_always_visible', args: { visible: false } },
      ],
    ]) {
      await forget(page)
      await env.store(key, value)
      assert.deepEqual(
        await until(page, (l) => l.length > 0).then(() => settle(page)),
        [expected],
        JSON.stringify(value),
      )
    }
    await page.close()
  })

  test('hiding the floating toolbar from its toggle reaches the host', async () => {
    await fresh()
    const page = await canvas()
    const bar = await toolbar()
    await settle(page)
    await forget(page)
    await switch_tool(bar, 'hotkey_toolbar_toggle')
    assert.deepEqual(await until(page, (l) => l.length > 0), [
      { name: 'set_toolbar_visible', args: { visible: false } },
    ])
    await Promise.all([page.close(), bar.close()])
  })
})

describe('the active tool', () => {
  test('each change shows or hides the canvas, without waiting for the answers', async () => {
    await fresh()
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
      assert.deepEqual(await calls_after(page, expected.length, 250), expected, action)
    }
    await forget(page)
    await page.evaluate(() => window.clearCanvas())
    assert.deepEqual(await calls_after(page, 2), window_calls(false, false))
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
      await fresh()
      await env.store('features', { rightClickClear: feature })
      await env.store('toolbar', { tool: 'draw' })
      const page = await canvas()
      await settle(page)
      await forget(page)
      if (key === 'Escape') await page.keyboard.press('Escape')
      else await page.mouse.click(300, 300, { button: 'right' })
      const expected = ends ? window_calls(false, false) : []
      assert.deepEqual(await calls_after(page, expected.length, 150), expected, `${key} ${feature}`)
      await page.close()
    }
  })

  test('single-key line and colour hotkeys apply while a tool is active', async () => {
    await fresh()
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

test('loads fonts, icons and translations from its own origin only', async () => {
  await fresh()
  const began = Date.now()
  const page = await canvas()
  const mounted = Date.now() - began
  await settle(page, 500)
  const own = env.requests().filter((url) => url.includes('/assets/'))
  assert.ok(
    own.some((url) => url.endsWith('.woff2')),
    'fonts come from the pages',
  )
  assert.deepEqual(env.foreign_requests(), [])
  console.log(`canvas page: editor mounted ${mounted} ms after navigation`)
  await page.close()
})
