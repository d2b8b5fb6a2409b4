// Opening the canvas window, and the toolbar that steers it, for the canvas tests.

export async function open_canvas(env, options) {
  const page = await env.open('canvas', '/canvas', { width: 900, height: 600, ...options })
  await page.locator('.tl-canvas').waitFor()
  return page
}

export async function open_toolbar(env) {
  const page = await env.open('toolbar', '/toolbar', { width: 80, height: 80 })
  await page.waitForFunction(() => typeof window.switchTool === 'function', null, { polling: 50 })
  return page
}

/** Runs `window.switchTool` in a toolbar page, as the host does. */
export const switch_tool = (page, name) => page.evaluate((n) => window.switchTool(n), name)

/** Every window starts from the default settings. */
export async function fresh_storage(env) {
  const page = await env.context.newPage()
  await page.goto(env.blank_url())
  await page.evaluate(() => localStorage.clear())
  await page.close()
}

/** A canvas with the pen active, and a toolbar to steer it. */
export async function drawing_pages(env) {
  await fresh_storage(env)
  await env.store('toolbar', { tool: 'draw' })
  return { page: await open_canvas(env), bar: await open_toolbar(env) }
}
