import assert from 'node:assert/strict'
import { describe, test } from 'node:test'
import { browser_suite } from '../harness.mjs'

const env = browser_suite()

// The host holds its scripts for a page until the page says it is ready: by then every
// function those scripts call must be defined, even when the route's code loads late.
describe('a page says it is ready', () => {
  const pages = [
    ['toolbar', '/toolbar', ['switchTool']],
    ['canvas', '/canvas', ['clearCanvas']],
    ['cursor', '/cursor', ['onMousePress', 'onMouseRelease']],
    ['settings', '/settings', []],
  ]
  for (const [label, route, functions] of pages) {
    test(`${route}, once it has defined ${JSON.stringify(functions)}`, async () => {
      const page = await env.open(label, route)
      await page.waitForFunction(() => window.__ready !== undefined)
      assert.deepEqual(await page.evaluate(() => window.__ready), functions)
      await page.close()
    })
  }
})
