import assert from 'node:assert/strict'
import { describe, test } from 'node:test'
import { browser_suite, calls, record, settle, until } from '../harness.mjs'

const env = browser_suite(/context_menu_items is not set/)

const items = [
  { id: 'settings', label: '打开设置' },
  { id: 'toolbar_expand', label: '展开画笔' },
  { id: 'toolbar_invisible', label: '隐藏悬浮' },
]
const close = { name: 'plugin:window|close', args: {} }
async function menu(entries = items) {
  const page = await env.open('context_menu', '/context_menu', {
    width: 104,
    height: 140,
    globals: entries ? { context_menu_items: entries } : {},
  })
  if (entries) await page.getByRole('menuitem').first().waitFor()
  return page
}

describe('the context menu', () => {
  test('shows one entry per item, in order, with its label', async () => {
    const page = await menu()
    assert.deepEqual(await page.getByRole('menuitem').allTextContents(), ['打开设置', '展开画笔', '隐藏悬浮'])
    assert.deepEqual(await calls(page), [])
    await page.close()
  })

  test('closes, then acts on the chosen id', async () => {
    for (const [id, action] of [
      ['settings', [{ name: 'open_settings_window', args: {} }]],
      ['toolbar_expand', [{ name: 'set_toolbar_expand', args: { expand: true } }]],
      ['toolbar_unexpand', [{ name: 'set_toolbar_expand', args: { expand: false } }]],
      ['toolbar_invisible', []],
      ['something_else', []],
    ]) {
      const page = await menu([{ id, label: id }])
      await page.getByRole('menuitem').click()
      assert.deepEqual(await until(page, (l) => l.length > 0).then(() => settle(page, 50)), [close, ...action], id)
      await page.close()
    }
  })

  test('hiding the floating toolbar reaches the host through the canvas page', async () => {
    await env.store('toolbar', { showFloatAction: true })
    const canvas = await env.open('canvas', '/canvas', { width: 400, height: 300 })
    await canvas.locator('.tl-canvas').waitFor()
    await settle(canvas)
    await canvas.evaluate(() => window.__calls.splice(0))
    const page = await menu()
    await page.getByRole('menuitem', { name: '隐藏悬浮' }).click()
    assert.equal((await record(page, 'toolbar')).showFloatAction, false)
    assert.deepEqual(await until(canvas, (l) => l.length > 0), [
      { name: 'set_toolbar_visible', args: { visible: false } },
    ])
    await Promise.all([page.close(), canvas.close()])
  })

  test('Escape closes it', async () => {
    const page = await menu()
    await page.keyboard.press('Escape')
    assert.deepEqual(await until(page, (l) => l.length > 0), [close])
    await page.close()
  })

  test('without its items it shows nothing', async () => {
    const page = await menu(null)
    await page.waitForTimeout(500)
    assert.equal(await page.getByRole('menuitem').count(), 0)
    await page.close()
  })
})
