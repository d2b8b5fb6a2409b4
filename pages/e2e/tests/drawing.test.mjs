import assert from 'node:assert/strict'
import { describe, test } from 'node:test'
import { drawing_pages, fresh_storage, open_canvas, switch_tool } from '../canvas_windows.mjs'
import { browser_suite, freeze_clock, record, shape_types, stroke, wait_for_shapes } from '../harness.mjs'

const env = browser_suite()
const shape_count = async (page) => (await shape_types(page)).length

describe('drawing', () => {
  test('draws strokes; pencil-channel undoes and clears, and a clear is undone as one step; ending discards the drawing', async () => {
    const { page, bar } = await drawing_pages(env)
    await stroke(page, 200)
    await stroke(page, 350)
    assert.equal(await shape_count(page), 2)
    await switch_tool(bar, 'hotkey_tool_undo')
    await wait_for_shapes(page, 1)
    await switch_tool(bar, 'hotkey_tool_clear')
    await wait_for_shapes(page, 0)
    await switch_tool(bar, 'hotkey_tool_undo')
    await wait_for_shapes(page, 1)
    await switch_tool(bar, 'hotkey_tool_clear')
    await wait_for_shapes(page, 0)
    await stroke(page, 300)
    assert.equal(await shape_count(page), 1)
    await page.evaluate(() => window.clearCanvas())
    await wait_for_shapes(page, 0)
    await Promise.all([page.close(), bar.close()])
  })

  test('every tool of the toolbar works in the editor', async () => {
    const { page, bar } = await drawing_pages(env)
    const drawn = ['draw', 'highlight', 'rectangle', 'ellipse', 'cloud', 'arrow', 'line']
    for (const [index, tool] of drawn.entries()) {
      await switch_tool(bar, `hotkey_tool_${tool === 'draw' ? 'darw' : tool}`)
      await page.waitForTimeout(60)
      await stroke(page, 60 + index * 70, { x: 100, to: 300, step: 30 })
      const types = await shape_types(page)
      assert.equal(types.length, index + 1, `${tool}: ${types}`)
    }
    for (const tool of ['laser', 'select', 'eraser', 'text', 'note', 'mouse']) {
      await switch_tool(bar, `hotkey_tool_${tool}`)
      await page.waitForTimeout(60)
    }
    await Promise.all([page.close(), bar.close()])
  })

  test('the whiteboard clears the screen drawing and shows a white sheet', async () => {
    const { page, bar } = await drawing_pages(env)
    await stroke(page, 250)
    await switch_tool(bar, 'hotkey_tool_whiteboard')
    await wait_for_shapes(page, 0)
    await page.locator('.canvas-page.whiteboard').waitFor()
    const color = await page.locator('.tl-background').evaluate((node) => getComputedStyle(node).backgroundColor)
    assert.equal(color, 'rgb(255, 255, 255)')
    await Promise.all([page.close(), bar.close()])
  })
})

describe('notes', () => {
  const note_text = (page) => page.locator('.tl-shape[data-shape-type="note"] textarea').first().inputValue()

  test('letters typed into a new note before the first frame all stay, and none acts as a pen key', async () => {
    await fresh_storage(env)
    await env.store('toolbar', { tool: 'note' })
    const page = await open_canvas(env)
    // A frozen clock holds the editor's frames back, as in a window that has just been shown.
    await freeze_clock(page)
    await page.locator('.tl-canvas').waitFor()
    await page.mouse.click(300, 250)
    await page.keyboard.type('Pres')
    await page.clock.runFor(100)
    await page.keyboard.type('entation show')
    await page.clock.runFor(100)
    assert.equal(await note_text(page), 'Presentation show')
    const pen = await record(page, 'toolbar')
    assert.deepEqual([pen.drawColor ?? 'red', pen.dashStyle ?? 'draw'], ['red', 'draw'])
    await page.close()
  })

  test('after a note is edited the note tool is still the canvas tool, and Escape keeps the note', async () => {
    await fresh_storage(env)
    await env.store('toolbar', { tool: 'note' })
    const page = await open_canvas(env)
    await page.mouse.click(250, 200)
    await page.locator('.tl-shape[data-shape-type="note"] textarea').waitFor()
    await page.keyboard.type('one')
    await page.keyboard.press('Escape')
    await page.mouse.click(600, 400)
    await page.keyboard.type('two')
    await page.keyboard.press('Escape')
    await wait_for_shapes(page, 2)
    assert.deepEqual(await shape_types(page), ['note', 'note'])
    assert.equal((await record(page, 'toolbar')).tool, 'note')
    await page.close()
  })
})
