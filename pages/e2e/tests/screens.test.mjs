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
