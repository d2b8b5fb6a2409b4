// Reading the pixels of a screenshot, for rules about what a person sees on screen.

/** Decodes a PNG in a blank page of the browser: { width, height, data } with RGBA bytes. */
export async function decode_png(env, png) {
  const page = await env.context.newPage()
  await page.goto(env.blank_url())
  const image = await page.evaluate(async (base64) => {
    const bytes = Uint8Array.from(atob(base64), (c) => c.charCodeAt(0))
    const bitmap = await createImageBitmap(new Blob([bytes], { type: 'image/png' }))
    const canvas = new OffscreenCanvas(bitmap.width, bitmap.height)
    const context = canvas.getContext('2d')
    context.drawImage(bitmap, 0, 0)
    const { data } = context.getImageData(0, 0, bitmap.width, bitmap.height)
    return { width: bitmap.width, height: bitmap.height, data }
  }, png.toString('base64'))
  await page.close()
  return image
}

/** The pixel at (x, y) as [r, g, b]. */
export function rgb(image, x, y) {
  const at = (Math.round(y) * image.width + Math.round(x)) * 4
  return image.data.slice(at, at + 3)
}

/** Relative luminance of an sRGB colour (WCAG 2). */
export function luminance([r, g, b]) {
  const linear = (c) => {
    const v = c / 255
    return v <= 0.03928 ? v / 12.92 : ((v + 0.055) / 1.055) ** 2.4
  }
  return 0.2126 * linear(r) + 0.7152 * linear(g) + 0.0722 * linear(b)
}

/** The WCAG contrast ratio between the darkest and the lightest of `colors`. */
export function contrast(colors) {
  const values = colors.map(luminance)
  return (Math.max(...values) + 0.05) / (Math.min(...values) + 0.05)
}

/** The pixels of a rectangle, row by row. */
export function region(image, { x, y, width, height }) {
  const list = []
  for (let row = y; row < y + height; row += 1)
    for (let col = x; col < x + width; col += 1) list.push(rgb(image, col, row))
  return list
}
