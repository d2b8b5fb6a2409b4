// Pictures of the pages for a person to look at (written to e2e/out/, not checked).
import { mkdirSync } from 'node:fs'
import { dirname, join } from 'node:path'
import { fileURLToPath } from 'node:url'
import { test } from 'node:test'
import { browser_suite, stroke } from '../harness.mjs'

const out = join(dirname(fileURLToPath(import.meta.url)), '..', 'out')
mkdirSync(out, { recursive: true })

// A slide-like backdrop behind the transparent windows, as a presenter's screen would be.
const backdrop = 'html.transparent { background: linear-gradient(135deg, #dfe7f1 0%, #b8c6db 100%) !important; }'

const env = browser_suite()

async function shoot(page, name, ready = 'body') {
  await page.locator(ready).first().waitFor()
  await page.addStyleTag({ content: backdrop })
  await page.waitForTimeout(150)
  await page.screenshot({ path: join(out, `${name}.png`) })
}

test('toolbar collapsed and expanded', async () => {
  await env.store('toolbar', { tool: 'draw', drawColor: 'red' })
  const small = await env.open('toolbar', '/toolbar', { width: 80, height: 80 })
  await shoot(small, 'toolbar-collapsed', '[data-testid=ball]')
  const wide = await env.open('toolbar', '/toolbar', { width: 618, height: 110 })
  await shoot(wide, 'toolbar-expanded', '[data-testid=strip]')
  await env.store('toolbar', { tool: null })
  const idle = await env.open('toolbar', '/toolbar', { width: 80, height: 80 })
  await shoot(idle, 'toolbar-idle', '[data-testid=ball]')
})

test('tool pop-up', async () => {
  const page = await env.open(
    'toolbar_more',
    '/toolbar/more?tool=rectangle&tool=ellipse&tool=cloud&tool=arrow&tool=line',
    { width: 216, height: 90 },
  )
  await shoot(page, 'toolbar-more', 'button')
})

test('context menu', async () => {
  const items = [
    { id: 'settings', label: '打开设置' },
    { id: 'toolbar_unexpand', label: '收起画笔' },
    { id: 'toolbar_invisible', label: '隐藏悬浮' },
  ]
  const page = await env.open('context_menu', '/context_menu', {
    width: 104,
    height: 140,
    globals: { context_menu_items: items },
  })
  await page.getByRole('menuitem').first().hover()
  await shoot(page, 'context-menu')
})

async function draw_each_colour(page, bar) {
  const colours = ['red', 'yellow', 'blue', 'green', 'black', 'grey']
  for (const [index, colour] of colours.entries()) {
    await bar.evaluate((name) => window.switchTool(name), `hotkey_color_${colour}`)
    await page.waitForTimeout(100)
    await stroke(page, 90 + index * 70, { x: 120, to: 680, step: 15, wave: 22 })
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

test('the built-in pointer skins, normal and with each button held', async () => {
  const rows = []
  for (const skin of ['arrow', 'halo', 'buttons']) {
    await env.store('mouse', { skin })
    const page = await env.open('cursor', '/cursor', { width: 160, height: 160 })
    await page.getByTestId('skin').waitFor()
    const row = []
    for (const button of [null, 'Left', 'Right']) {
      if (button) await page.evaluate((b) => window.onMousePress(b), button)
      row.push(await page.getByTestId('skin').getAttribute('src'))
      if (button) await page.evaluate((b) => window.onMouseRelease(b), button)
    }
    rows.push(row)
    await page.close()
  }
  const sheet = await env.context.newPage()
  await sheet.setViewportSize({ width: 520, height: 520 })
  await sheet.goto(env.blank_url())
  await sheet.evaluate((images) => {
    document.documentElement.className = 'transparent'
    document.body.style.cssText = 'margin:0;display:grid;grid-template-columns:repeat(3,160px);gap:10px;padding:10px'
    for (const src of images.flat()) {
      const img = document.createElement('img')
      img.src = src
      img.style.cssText = 'width:160px;height:160px;background:rgba(255,255,255,.35);border-radius:8px'
      document.body.append(img)
    }
  }, rows)
  await sheet.waitForFunction(() => [...document.images].every((img) => img.complete), null, { polling: 50 })
  await shoot(sheet, 'skins')
})
