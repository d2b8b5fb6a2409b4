// Starts the built pages and Debian's chromium; opens host windows as pages of one
// browser context, so they share local storage and broadcast channels as the real
// windows do. Every request is recorded: none may leave the pages' origin.
import assert from 'node:assert/strict'
import { readFile } from 'node:fs/promises'
import { readFileSync } from 'node:fs'
import { dirname, join } from 'node:path'
import { fileURLToPath } from 'node:url'
import { after, before } from 'node:test'
import { chromium } from 'playwright-core'
import { serve } from './server.mjs'
import { builtin_hotkeys } from './hotkeys.mjs'

const here = dirname(fileURLToPath(import.meta.url))
const bridge_source = readFileSync(join(here, 'bridge.js'), 'utf8').trim()

// Every host window is on screen at once: no page may be throttled as a background tab.
const chromium_args = [
  '--disable-gpu',
  '--disable-background-networking',
  '--disable-component-update',
  '--no-first-run',
  '--disable-renderer-backgrounding',
  '--disable-background-timer-throttling',
  '--disable-backgrounding-occluded-windows',
]
if (process.getuid?.() === 0) chromium_args.push('--no-sandbox')

export /** The host's protocol for local files: `asset://localhost/<encoded absolute path>`. */
const local_files = /^asset:\/\/localhost\//

/** The maker's minimum-version document, which the update page fetches; answered here, never fetched. */
export const minimum_version_url = 'https://update.tavrelapp.com/minimum.json'

async function start() {
  const server = await serve(join(here, '..', 'dist'))
  const browser = await chromium.launch({ executablePath: '/usr/bin/chromium', args: chromium_args })
  const context = await browser.newContext({ deviceScaleFactor: 1 })
  const requests = []
  const errors = []
  const answered_here = new Set()
  context.on('request', (request) => requests.push(request.url()))
  // Local files are served from disk, as the host serves them.
  await context.route(local_files, async (route) => {
    const path = decodeURIComponent(new URL(route.request().url()).pathname.slice(1))
    answered_here.add(route.request().url())
    const body = await readFile(path).catch(() => null)
    await (body
      ? route.fulfill({ status: 200, body, contentType: path.endsWith('.png') ? 'image/png' : undefined })
      : route.fulfill({ status: 404 }))
  })
  const remote = { minimum: { version: '0.0.0' } }
  await context.route(minimum_version_url, async (route) => {
    answered_here.add(route.request().url())
    await route.fulfill({ status: 200, contentType: 'application/json', body: JSON.stringify(remote.minimum) })
  })

  /**
   * Opens one window: its label, route, size, page globals, how the bridge answers, and
   * any script of its own to run before the page (`init`).
   */
  async function open(
    label,
    route,
    { width = 800, height = 600, globals = {}, answers = {}, held = [], init = '' } = {},
  ) {
    const page = await context.newPage()
    await page.setViewportSize({ width, height })
    const all_answers = { hotkey_list: builtin_hotkeys, ...answers }
    await page.addInitScript(`(${bridge_source})(${JSON.stringify({ label, answers: all_answers, held, globals })})`)
    if (init) await page.addInitScript(init)
    page.on('pageerror', (error) => errors.push(`[${label}] ${error.message}`))
    page.on('console', (message) => {
      if (message.type() === 'error' && /Content Security Policy/i.test(message.text()))
        errors.push(`[${label}] ${message.text()}`)
    })
    await page.goto(server.origin + route)
    return page
  }

  /** A page of the origin that runs none of ours, for listening on channels or storage. */
  const blank_url = () => `${server.origin}/e2e-blank.html`

  /** Writes a settings record in every window's shared storage, from a page of our own. */
  async function store(key, value) {
    const page = await context.newPage()
    await page.goto(blank_url())
    await page.evaluate(([k, v]) => localStorage.setItem(k, JSON.stringify(v)), [key, value])
    await page.close()
  }

  return {
    origin: server.origin,
    blank_url,
    context,
    open,
    store,
    /** Sets the minimum-version document the maker publishes. */
    set_minimum_version: (document) => (remote.minimum = document),
    foreign_requests: () => requests.filter((url) => new URL(url).origin !== server.origin && !answered_here.has(url)),
    requests: () => [...requests],
    /** Uncaught errors of the pages; `expected` filters out the ones a test provokes. */
    page_errors: (expected = /$^/) => errors.filter((text) => !expected.test(text)),
    async stop() {
      await browser.close()
      await server.close()
    },
  }
}

/**
 * The browser of one test file, started before its tests. After them, no request may have
 * left the origin and no page may have failed, but for errors matching `expected_errors`.
 */
export function browser_suite(expected_errors) {
  const env = {}
  before(async () => Object.assign(env, await start()))
  after(async () => {
    assert.deepEqual(env.foreign_requests(), [])
    assert.deepEqual(env.page_errors(expected_errors), [])
    await env.stop()
  })
  return env
}

/** The calls a page has posted so far, without their ids. */
export async function calls(page) {
  const list = await page.evaluate(() => window.__calls)
  return list.map(({ name, args }) => ({ name, args }))
}

/** Forgets the calls recorded so far. */
export async function forget(page) {
  await page.evaluate(() => window.__calls.splice(0))
}

/** Waits until `predicate(calls)` holds, or fails after `ms`. */
export async function until(page, predicate, ms = 3000) {
  const end = Date.now() + ms
  for (;;) {
    const list = await calls(page)
    if (predicate(list)) return list
    if (Date.now() > end) throw new Error(`condition not met; calls: ${JSON.stringify(list)}`)
    await new Promise((resolve) => setTimeout(resolve, 25))
  }
}

/** Waits for at least `count` calls, then for a quiet moment, and returns all of them. */
export async function calls_after(page, count, quiet_ms = 100) {
  if (count > 0) await until(page, (list) => list.length >= count)
  return settle(page, quiet_ms)
}

/** Lets pending effects and storage events settle, then returns the calls. */
export async function settle(page, ms = 150) {
  await page.waitForTimeout(ms)
  return calls(page)
}

export async function record(page, key) {
  return page.evaluate((k) => JSON.parse(localStorage.getItem(k) ?? 'null'), key)
}

/** Reloads the page on a fake clock that moves only when the test says so. */
export async function freeze_clock(page) {
  await page.clock.install({ time: 0 })
  await page.reload()
  await page.clock.pauseAt(10_000)
}

const drawn_shapes = '.tl-shape:not(.tl-shape-background)'

/** The shapes on a canvas page, by type (a highlighter's underlay is not a shape of its own). */
export const shape_types = (page) =>
  page.locator(drawn_shapes).evaluateAll((nodes) => nodes.map((node) => node.dataset.shapeType))

export const wait_for_shapes = (page, count) =>
  page.waitForFunction((n) => document.querySelectorAll('.tl-shape:not(.tl-shape-background)').length === n, count, {
    polling: 50,
  })

/** Drags the mouse from (x, y) rightwards along a wave, as a hand would. */
export async function stroke(page, y, { x = 200, to = 600, step = 20, wave = 30 } = {}) {
  await page.bringToFront()
  await page.mouse.move(x, y)
  await page.mouse.down()
  for (let at = x + step; at <= to; at += step) await page.mouse.move(at, y + Math.sin(at / 40) * wave)
  await page.mouse.up()
}
