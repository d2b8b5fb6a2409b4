import assert from 'node:assert/strict'
import { describe, test } from 'node:test'
import { browser_suite, calls, forget, settle, until } from '../harness.mjs'
import { hotkey_answers } from '../hotkeys.mjs'
import { out } from '../shoot.mjs'

const env = browser_suite()

async function fresh_storage() {
  const page = await env.context.newPage()
  await page.goto(env.blank_url())
  await page.evaluate(() => localStorage.clear())
  await page.close()
}

async function settings(page_name, answers = {}, held = []) {
  const page = await env.open('settings', `/settings/${page_name}`, {
    width: 960,
    height: 640,
    held,
    answers: { ...hotkey_answers(), ...answers },
  })
  await page.getByTestId(`page-${page_name}`).waitFor()
  return page
}

const named = (list, name) => list.filter((call) => call.name === name)
const grab = (value) => ({ name: 'plugin:window|set_keyboard_grab', args: { value } })
/** The table calls of the editor, without its keyboard grab and its look-up of the other rows. */
const table_calls = (list) => list.filter((call) => call.name !== grab(true).name && call.name !== 'hotkey_list')
const field = (page, name) => page.getByTestId(`hotkey-${name}`).getByRole('button', { name: /快捷键$/ })

describe('the settings window', () => {
  test('"/settings" shows the skins; the navigation shows each page at its address', async () => {
    const page = await env.open('settings', '/settings', { width: 960, height: 640, answers: hotkey_answers() })
    await page.getByTestId('page-mouseskin').waitFor()
    for (const name of ['features', 'hotkey', 'basic', 'about', 'more', 'mouseskin']) {
      await page.getByTestId(`tab-${name}`).click()
      await page.getByTestId(`page-${name}`).waitFor()
      assert.equal(new URL(page.url()).pathname, `/settings/${name}`)
    }
    await page.close()
  })
})

describe('the hotkey editor', () => {
  test('loads the list, then each field reads its own row and shows its conflict', async () => {
    const page = await settings('hotkey', hotkey_answers(['hotkey_tool_spotlight']))
    const list = await until(page, (l) => named(l, 'hotkey_get').length === 31)
    assert.deepEqual(list[0], { name: 'hotkey_list', args: {} })
    assert.deepEqual(new Set(named(list, 'hotkey_get').map((call) => call.args.name)).size, 31)
    assert.equal(await page.getByTestId('hotkey-hotkey_tool_spotlight').getByTestId('conflict').count(), 1)
    assert.equal(await page.getByTestId('conflict').count(), 1)
    assert.equal(
      await page.getByTestId('hotkey-hotkey_cursor_toggle').locator('[data-chord]').getAttribute('data-chord'),
      'Ctrl+Alt+z',
    )
    await page.close()
  })

  const presses = [
    ['Control+Alt+q', 'Ctrl+Alt+q'],
    ['Control+Shift+KeyA', 'Ctrl+Shift+A'],
    ['Meta+Control+Alt+Shift+KeyK', 'Meta+Ctrl+Alt+Shift+K'],
    ['Control+ArrowUp', 'Ctrl+up'],
    ['Alt+ArrowDown', 'Alt+down'],
    ['Shift+Alt+ArrowLeft', 'Alt+Shift+left'],
    ['Meta+ArrowRight', 'Meta+right'],
    ['Alt+Space', 'Alt+Space'],
    ['Alt+Digit5', 'Alt+5'],
    ['F7', 'F7'],
    ['Alt+F10', 'Alt+F10'],
  ]
  test('a chord typed in a field clears the old one, registers the new text and reads the row again', async () => {
    const page = await settings('hotkey')
    await until(page, (l) => named(l, 'hotkey_get').length === 31)
    const name = 'hotkey_tool_darw'
    for (const [keys, chord] of presses) {
      await forget(page)
      await field(page, name).click()
      await page.keyboard.press(keys)
      const list = await until(page, (l) => named(l, 'hotkey_get').length === 1)
      assert.deepEqual(
        table_calls(list),
        [
          { name: 'hotkey_unregister', args: { name } },
          { name: 'hotkey_register', args: { name, value: chord } },
          { name: 'hotkey_get', args: { name } },
        ],
        keys,
      )
    }
    await page.close()
  })

  test('keys that cannot be a hotkey send nothing; Escape keeps the old chord', async () => {
    const page = await settings('hotkey')
    await until(page, (l) => named(l, 'hotkey_get').length === 31)
    await forget(page)
    await field(page, 'hotkey_tool_darw').click()
    for (const keys of ['Control', 'KeyA', 'Enter', 'Control+Comma', 'Escape']) await page.keyboard.press(keys)
    assert.deepEqual(await settle(page), [grab(true), grab(false)])
    await page.close()
  })

  test('a chord another action has is refused, naming it; Escape then keeps the old chord', async () => {
    const page = await settings('hotkey')
    await until(page, (l) => named(l, 'hotkey_get').length === 31)
    await forget(page)
    await field(page, 'hotkey_tool_arrow').click()
    await page.keyboard.press('Control+Digit2')
    await page
      .getByTestId('hotkey-hotkey_tool_arrow')
      .getByTestId('refusal')
      .filter({ hasText: '已被 画笔 使用' })
      .waitFor()
    await page.screenshot({ path: `${out}/settings-hotkey-refusal.png` })
    await page.keyboard.press('Escape')
    assert.deepEqual(await settle(page), [grab(true), { name: 'hotkey_list', args: {} }, grab(false)])
    await page.close()
  })

  test('the window holds the keyboard while a field records, and after a chord until every key is up', async () => {
    const page = await settings('hotkey')
    await until(page, (l) => named(l, 'hotkey_get').length === 31)
    await forget(page)
    await field(page, 'hotkey_tool_laser').click()
    assert.deepEqual(await until(page, (l) => l.length > 0), [grab(true)])
    await page.keyboard.down('Control')
    await page.keyboard.down('F9')
    await until(page, (l) => named(l, 'hotkey_get').length === 1)
    assert.deepEqual(named(await settle(page), grab(true).name), [grab(true)], 'kept while the chord is held')
    await page.keyboard.up('F9')
    assert.deepEqual(named(await settle(page), grab(true).name), [grab(true)], 'kept while Ctrl is held')
    await page.keyboard.up('Control')
    assert.deepEqual(named(await until(page, (l) => named(l, grab(true).name).length === 2), grab(true).name), [
      grab(true),
      grab(false),
    ])
    await page.close()
  })

  test('the line and colour actions take one lower-case letter alone', async () => {
    const page = await settings('hotkey')
    await until(page, (l) => named(l, 'hotkey_get').length === 31)
    for (const [name, keys, chord] of [
      ['hotkey_color_red', ['Control+KeyQ', 'Digit4', 'KeyQ'], 'q'],
      ['hotkey_line_dashed', ['Shift+KeyD', 'F2', 'KeyD'], 'd'],
    ]) {
      await forget(page)
      await field(page, name).click()
      for (const key of keys) await page.keyboard.press(key)
      const list = await until(page, (l) => named(l, 'hotkey_get').length === 1)
      assert.deepEqual(
        table_calls(list),
        [
          { name: 'hotkey_unregister', args: { name } },
          { name: 'hotkey_register', args: { name, value: chord } },
          { name: 'hotkey_get', args: { name } },
        ],
        name,
      )
    }
    await page.close()
  })

  test('clearing unregisters; restoring the defaults resets and reads every field again', async () => {
    const page = await settings('hotkey')
    await until(page, (l) => named(l, 'hotkey_get').length === 31)
    await forget(page)
    await page.getByTestId('hotkey-hotkey_tool_undo').getByRole('button', { name: '清除' }).click()
    assert.deepEqual(await until(page, (l) => l.length === 2), [
      { name: 'hotkey_unregister', args: { name: 'hotkey_tool_undo' } },
      { name: 'hotkey_get', args: { name: 'hotkey_tool_undo' } },
    ])
    await forget(page)
    await page.getByTestId('hotkey-reset').click()
    const list = await until(page, (l) => named(l, 'hotkey_get').length === 31)
    assert.deepEqual(list[0], { name: 'hotkey_reset', args: {} })
    await page.close()
  })

  test("a feature tab's hotkey field works the same way", async () => {
    const page = await settings('features')
    await until(page, (l) => named(l, 'hotkey_get').length > 0)
    await forget(page)
    await field(page, 'hotkey_tool_spotlight').click()
    await page.keyboard.press('Control+Alt+KeyL')
    assert.deepEqual(table_calls(await until(page, (l) => named(l, 'hotkey_register').length === 1)).slice(0, 2), [
      { name: 'hotkey_unregister', args: { name: 'hotkey_tool_spotlight' } },
      { name: 'hotkey_register', args: { name: 'hotkey_tool_spotlight', value: 'Ctrl+Alt+l' } },
    ])
    await page.close()
  })
})

/** Where each hotkey label's text breaks into a new line: the text before each break. */
const label_breaks = (page) =>
  page.locator('[data-testid^="hotkey-"] > span:first-child').evaluateAll((labels) =>
    labels.map((label) => {
      const text = label.firstChild
      const top = (i) => {
        const range = document.createRange()
        range.setStart(text, i)
        range.setEnd(text, i + 1)
        return range.getBoundingClientRect().top
      }
      const breaks = []
      for (let i = 1; i < text.length; i += 1) if (top(i) > top(i - 1) + 2) breaks.push(text.data.slice(0, i))
      return { label: text.data, breaks }
    }),
  )

describe('small texts', () => {
  // 960, 768 and 640 px wide: the settings window at text scales 1, 1.25 and 1.5.
  for (const width of [960, 768, 640]) {
    test(`${width} px wide: hotkey labels wrap between words only, and the reset button keeps one line`, async () => {
      const page = await env.open('settings', '/settings/hotkey', { width, height: 640, answers: hotkey_answers() })
      await page.getByTestId('hotkey-hotkey_cursor_toggle').waitFor()
      for (const { label, breaks } of await label_breaks(page)) {
        for (const before of breaks) assert.match(before, /[/ ]$/, `${label} breaks after "${before}"`)
      }
      const reset = await page.getByTestId('hotkey-reset').evaluate((node) => node.getBoundingClientRect().height)
      assert.ok(reset < 40, `the reset button is ${reset} px tall`)
      await page.close()
    })
  }

  test('on Linux the switch against screen recording says what it does there', async () => {
    const page = await settings('features')
    await page
      .getByText('本程序的截图和放大镜中不显示工具栏和鼠标皮肤；其他程序的截图和录屏不受影响')
      .waitFor({ timeout: 3000 })
    await page.close()
  })
})

describe('the basic and about pages', () => {
  test('start at login reads the plugin, then enables and disables it', async () => {
    const page = await settings('basic', {}, ['plugin:autostart|is_enabled'])
    const answer_check = async (value) => {
      await until(page, (l) => l.filter((call) => call.name === 'plugin:autostart|is_enabled').length > answered)
      answered += 1
      await page.evaluate(
        (v) =>
          window.__answer(window.__calls.filter((c) => c.name === 'plugin:autostart|is_enabled').at(-1).id, true, v),
        value,
      )
    }
    let answered = 0
    await answer_check(false)
    await page.getByTestId('autostart').click()
    await answer_check(true)
    await page.waitForFunction(() => document.querySelector('[data-testid="autostart"]').checked)
    await page.getByTestId('autostart').click()
    await answer_check(false)
    assert.deepEqual(
      (await calls(page)).map((call) => call.name),
      [
        'plugin:autostart|is_enabled',
        'plugin:autostart|enable',
        'plugin:autostart|is_enabled',
        'plugin:autostart|disable',
        'plugin:autostart|is_enabled',
      ],
    )
    await page.close()
  })

  test('about shows the version and checks for updates when asked', async () => {
    const page = await settings('about', { 'plugin:app|version': '1.0.7' })
    await page.getByText('版本 1.0.7').waitFor()
    assert.deepEqual(named(await calls(page), 'plugin:updater|check'), [])
    await page.getByTestId('check-update').click()
    await page.getByText('已是最新版本').waitFor()
    assert.equal(named(await calls(page), 'plugin:updater|check').length, 1)
    await page.close()
  })

  test('a check the presenter starts asks the host to offer the newer version again', async () => {
    const offer = { version: '1.0.8', notes: 'fixes', date: '2026-05-01T08:30:00Z' }
    const page = await settings('about', { 'plugin:app|version': '1.0.7', 'plugin:updater|check': offer })
    await page.getByTestId('check-update').click()
    await page.getByText('发现新版本 1.0.8，更新窗口已打开').waitFor()
    assert.deepEqual(named(await calls(page), 'plugin:updater|check'), [
      { name: 'plugin:updater|check', args: { asked: true } },
    ])
    await page.close()
  })
})

describe('settings reach the canvas page in another window', () => {
  test('a change in the settings window makes the canvas send its command', async () => {
    await fresh_storage()
    const canvas = await env.open('canvas', '/canvas', { width: 900, height: 600 })
    await canvas.locator('.tl-canvas').waitFor()
    await settle(canvas)
    const page = await settings('features')
    const steps = [
      [() => page.getByTestId('cursor-visible').click(), { name: 'set_cursor_visible', args: { visible: false } }],
      [() => page.getByTestId('skin-always').click(), { name: 'set_cursor_always_visible', args: { visible: true } }],
      [() => page.getByTestId('toolbar-visible').click(), { name: 'set_toolbar_visible', args: { visible: false } }],
      [
        () => page.getByTestId('toolbar-always').click(),
        { name: 'set_toolbar_always_visible', args: { visible: false } },
      ],
      [
        () => page.getByTestId('toolbar-protected').click(),
        { name: 'set_toolbar_protected', args: { protected: true } },
      ],
      [
        () =>
          page
            .getByTestId('tab-mouseskin')
            .click()
            .then(() => page.getByTestId('skin-halo').click()),
        { name: 'set_mouse_skin', args: { offset: { x: 1000, y: 1000 }, size: 2000, position: 'top-left' } },
      ],
      [
        () => page.getByLabel('右下').check(),
        { name: 'set_mouse_skin', args: { offset: { x: 1000, y: 1000 }, size: 2000, position: 'bottom-right' } },
      ],
      [
        () =>
          page
            .getByTestId('skin-size')
            .focus()
            .then(() => page.keyboard.press('End')),
        { name: 'set_cursor_size', args: { size: 600 } },
      ],
      [() => page.getByTestId('skin-none').click(), { name: 'set_mouse_skin', args: { offset: null, position: null } }],
    ]
    for (const [act, expected] of steps) {
      await forget(canvas)
      await act()
      assert.deepEqual(await until(canvas, (l) => l.length > 0), [expected], expected.name)
      assert.deepEqual(await settle(canvas), [expected], `${expected.name} once`)
    }
    await canvas.close()
    await page.close()
  })
})
