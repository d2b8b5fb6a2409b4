// Figures of the built pages: files, bytes, bytes brotli-compressed (quality 11, as the
// host stores them) and the canvas page's time until its editor is mounted in chromium.
import { readdirSync, readFileSync, statSync } from 'node:fs'
import { dirname, join } from 'node:path'
import { fileURLToPath } from 'node:url'
import { brotliCompressSync, constants } from 'node:zlib'
import { start } from './harness.mjs'

const dist = join(dirname(fileURLToPath(import.meta.url)), '..', 'dist')
const files = (dir) =>
  readdirSync(dir).flatMap((name) =>
    statSync(join(dir, name)).isDirectory() ? files(join(dir, name)) : [join(dir, name)],
  )

const all = files(dist)
const bytes = all.reduce((sum, file) => sum + statSync(file).size, 0)
const brotli = all.reduce((sum, file) => {
  const options = { params: { [constants.BROTLI_PARAM_QUALITY]: 11 } }
  return sum + brotliCompressSync(readFileSync(file), options).length
}, 0)
console.log(`files ${all.length}, ${bytes} bytes, ${brotli} bytes brotli -q 11`)

const env = await start()
const times = []
for (let run = 0; run < 5; run++) {
  const page = await env.open('canvas', '/canvas', { width: 1280, height: 720 })
  await page.locator('.tl-canvas').waitFor()
  times.push(Math.round(await page.evaluate(() => performance.now())))
  await page.close()
}
console.log(`canvas editor mounted after ${times.join(', ')} ms (from navigation start)`)
await env.stop()
