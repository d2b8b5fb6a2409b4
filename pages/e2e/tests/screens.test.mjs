// Pictures of the pages for a person to look at (written to e2e/out/, not checked).
import assert from 'node:assert/strict'
import { mkdirSync } from 'node:fs'
import { dirname, join } from 'node:path'
import { fileURLToPath } from 'node:url'
import { after, before, test } from 'node:test'
import { start } from '../harness.mjs'

const out = join(dirname(fileURLToPath(import.meta.url)), '..', 'out')
mkdirSync(out, { recursive: true })

// A slide-like backdrop behind the transparent windows, as a presenter's screen would be.
const backdrop = 'html.transparent { background: linear-gradient(135deg, #dfe7f1 0%, #b8c6db 100%) !important; }'

let env
before(async () => (env = await start()))
after(async () => {
  assert.deepEqual(env.foreign_requests(), [])
  assert.deepEqual(env.page_errors(), [])
  await env.stop()
})

async function shoot(page, name) {
  await page.addStyleTag({ content: backdrop })
  await page.waitForTimeout(150)
  await page.screenshot({ path: join(out, `${name}.png`) })
}

test('toolbar collapsed and expanded', async () => {
  await env.store('toolbar', { tool: 'draw', drawColor: 'red' })
  const small = await env.open('toolbar', '/toolbar', { width: 80, height: 80 })
  await shoot(small, 'toolbar-collapsed')
  const wide = await env.open('toolbar', '/toolbar', { width: 618, height: 110 })
  await shoot(wide, 'toolbar-expanded')
  await env.store('toolbar', { tool: null })
  const idle = await env.open('toolbar', '/toolbar', { width: 80, height: 80 })
  await shoot(idle, 'toolbar-idle')
})

test('tool pop-up', async () => {
  const page = await env.open('toolbar_more', '/toolbar/more?tool=rectangle&tool=ellipse&tool=cloud&tool=arrow&tool=line', { width: 216, height: 90 })
  await shoot(page, 'toolbar-more')
})

test('context menu', async () => {
  const items = [
    { id: 'settings', label: '打开设置' },
    { id: 'toolbar_unexpand', label: '收起画笔' },
    { id: 'toolbar_invisible', label: '隐藏悬浮' },
  ]
  const page = await env.open('context_menu', '/context_menu', { width: 104, height: 140, globals: { context_menu_items: items } })
  await page.getByRole('menuitem').first().hover()
  await shoot(page, 'context-menu')
})

async function draw_each_colour(page, bar) {
  const colours = ['red', 'yellow', 'blue', 'green', 'black', 'grey']
  for (const [index, colour] of colours.entries()) {
    await bar.evaluate((name) => window.switchTool(name), `hotkey_color_${colour}`)
    await page.waitForTimeout(100)
    await page.bringToFront()
    const y = 90 + index * 70
    await page.mouse.move(120, y)
    await page.mouse.down()
    for (let x = 140; x <= 680; x += 15) await page.mouse.move(x, y + Math.sin(x / 45) * 22)
    await page.mouse.up()
  }
}

test('canvas with a stroke of each colour, over the screen and on the whiteboard', async () => {
  await env.store('toolbar', { tool: 'draw', drawSize: 'l', background: '' })
  const page = await env.open('canvas', '/canvas', { width: 800, height: 520 })
  await page.locator('.tl-canvas').waitFor()
  const bar = await env.open('toolbar', '/toolbar', { width: 80, height: 80 })
  await bar.waitForFunction(() => typeof window.switchTool === 'function', null, { polling: 50 })
  await draw_each_colour(page, bar)
  await shoot(page, 'canvas-colours')
  await bar.evaluate(() => window.switchTool('hotkey_tool_whiteboard'))
  await page.waitForTimeout(200)
  await draw_each_colour(page, bar)
  await shoot(page, 'canvas-whiteboard')
})
