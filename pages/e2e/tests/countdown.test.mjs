import assert from 'node:assert/strict'
import { describe, test } from 'node:test'
import { browser_suite, freeze_clock } from '../harness.mjs'

const env = browser_suite()

// Counts the sounds the page starts through Web Audio.
const count_sounds = `
  window.__sounds = 0
  const start = AudioBufferSourceNode.prototype.start
  AudioBufferSourceNode.prototype.start = function (...args) { window.__sounds += 1; return start.apply(this, args) }`

async function countdown(presenter) {
  await env.store('presenter', presenter)
  const page = await env.open('countdown', '/countdown', { width: 960, height: 640, init: count_sounds })
  await freeze_clock(page)
  await page.getByTestId('start').waitFor()
  return page
}

const sounds = (page) => page.evaluate(() => window.__sounds)

describe('the countdown', () => {
  test('with 提示音 on, the chime prepared by the click on start sounds once at zero', async () => {
    const page = await countdown({ countdownSeconds: 2, countdownSound: true })
    await page.getByTestId('start').click()
    await page.clock.runFor(1800)
    assert.equal(await sounds(page), 0)
    await page.clock.runFor(400)
    await page.waitForFunction(() => window.__sounds > 0, null, { polling: 50, timeout: 5000 })
    await page.clock.runFor(2000)
    assert.equal(await sounds(page), 1)
    await page.close()
  })

  test('with 提示音 off it stays silent', async () => {
    const page = await countdown({ countdownSeconds: 1, countdownSound: false })
    await page.getByTestId('start').click()
    await page.clock.runFor(1500)
    await page.getByTestId('digits').filter({ hasText: '00:00' }).waitFor()
    assert.equal(await sounds(page), 0)
    await page.close()
  })
})
