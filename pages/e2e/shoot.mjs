// Pictures of pages for a person to look at, written to e2e/out/ (not compared).
import { mkdirSync } from 'node:fs'
import { dirname, join } from 'node:path'
import { fileURLToPath } from 'node:url'

export const out = join(dirname(fileURLToPath(import.meta.url)), 'out')
mkdirSync(out, { recursive: true })

/** A desktop behind a transparent window, so its own corners and shadow show. */
const desktop = 'html.transparent { background: linear-gradient(135deg, #dfe7f1 0%, #b8c6db 100%) !important; }'

/** Waits `ms` for the page to settle, then writes `<name>.png`; `desktop` puts a desktop behind the window. */
export async function shoot(page, name, ms, { transparent = false } = {}) {
  if (transparent) await page.addStyleTag({ content: desktop })
  if (ms > 0) await page.waitForTimeout(ms)
  await page.screenshot({ path: join(out, `${name}.png`) })
}
