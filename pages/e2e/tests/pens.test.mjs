import assert from 'node:assert/strict'
import { describe, test } from 'node:test'
import { capture_backdrop, make_capture } from '../capture.mjs'
import { fresh_storage } from '../canvas_windows.mjs'
import { browser_suite, freeze_clock, stroke, wait_for_shapes } from '../harness.mjs'
import { contrast, decode_png, region, rgb } from '../pixels.mjs'
import { out } from '../shoot.mjs'

const env = browser_suite()
const size = { width: 900, height: 600 }

// Another program's window behind the canvas: dark text on white.
const document_behind = `
<body style="margin:0;background:#fff;font-family:'WenQuanYi Micro Hei',sans-serif">
  <p style="position:absolute;left:80px;top:240px;margin:0;font-size:44px;line-height:60px;color:#111">重点内容 Key results 2026</p>
</body>`

async function canvas_with(toolbar, backdrop) {
  await fresh_storage(env)
  await env.store('toolbar', toolbar)
  const page = await env.open('canvas', '/canvas', size)
  await page.locator('.tl-canvas').waitFor()
  if (backdrop) await page.addStyleTag({ content: capture_backdrop(backdrop) })
  return page
}

const screen = async (page, name) => decode_png(env, await page.screenshot({ path: `${out}/${name}.png` }))

/** How strongly a pixel leans to one colour channel over the other two. */
const lean = (pixel, channel) => pixel[channel] - Math.max(...pixel.filter((_, i) => i !== channel))

/** The spot's size: the tallest column of pixels leaning to `channel` within 20 px left of x on row y. */
function spot_height(image, x, y, channel) {
  const leans = (col, row) => lean(rgb(image, col, row), channel) > 60
  let tallest = 0
  for (let col = x - 20; col <= x; col += 1) {
    if (!leans(col, y)) continue
    let top = y
    let bottom = y
    while (leans(col, top - 1)) top -= 1
    while (leans(col, bottom + 1)) bottom += 1
    tallest = Math.max(tallest, bottom - top + 1)
  }
  return tallest
}

describe('the highlighter', () => {
  test('leaves the text it marks readable: at least 3:1 under a yellow band', async () => {
    const backdrop = await make_capture(env, size.width, size.height, 'dark-text', document_behind)
    const page = await canvas_with({ tool: 'highlight', drawColor: 'yellow' }, backdrop)
    const band = { x: 100, y: 262, width: 500, height: 16 }
    assert.ok(contrast(region(await screen(page, 'highlight-before'), band)) > 15)
    await stroke(page, 270, { x: 60, to: 700, step: 20, wave: 0 })
    await wait_for_shapes(page, 1)
    const marked = region(await screen(page, 'canvas-highlighter'), band)
    assert.ok(contrast(marked) >= 3, `contrast ${contrast(marked).toFixed(2)}:1`)
    assert.ok(
      marked.some((pixel) => pixel[2] < pixel[0] - 60),
      'the band shows yellow',
    )
    await page.close()
  })
})

describe('the laser pointer', () => {
  for (const [hz, color, channel] of [
    [30, 'red', 0],
    [125, 'blue', 2],
  ]) {
    test(`at ${hz} Hz: a spot of 10 px or more and a trail in the ${color} pen that fades within about a second`, async () => {
      const page = await canvas_with({ tool: 'laser', drawColor: color })
      await freeze_clock(page)
      await page.locator('.tl-canvas').waitFor()
      const gap = Math.round(1000 / hz)
      const y = 300
      const xs = Array.from({ length: Math.round(hz * 0.6) }, (_, i) => 150 + (i * 600) / (hz * 0.6))
      for (const x of xs) {
        await page.mouse.move(x, y)
        await page.clock.runFor(gap)
      }
      const last = xs.at(-1)
      const moving = await screen(page, `canvas-laser-${hz}hz`)
      assert.ok(spot_height(moving, last, y, channel) >= 10, `spot ${spot_height(moving, last, y, channel)} px`)
      const behind = [xs[1], xs[Math.floor(xs.length / 2)]]
      for (const x of behind) assert.ok(lean(rgb(moving, x, y), channel) > 30, `trail at x=${x}: ${rgb(moving, x, y)}`)
      await page.clock.runFor(1100)
      const resting = await screen(page, `laser-rest-${hz}hz`)
      for (const x of behind)
        assert.ok(lean(rgb(resting, x, y), channel) < 10, `trail gone at x=${x}: ${rgb(resting, x, y)}`)
      assert.ok(spot_height(resting, last, y, channel) >= 10, 'the spot stays under the pointer')
      await page.close()
    })
  }
})
