// Pictures of the presenter's tools and windows for a person to look at (written to e2e/out/).
import { test } from 'node:test'
import { capture_backdrop, make_capture } from '../capture.mjs'
import { browser_suite } from '../harness.mjs'
import { hotkey_answers } from '../hotkeys.mjs'
import { shoot } from '../shoot.mjs'

const env = browser_suite()
const update = {
  version: '1.1.0',
  date: '2026-12-18T09:00:00Z',
  notes:
    '## 新功能\n- 倒计时支持全屏显示与结束提示音\n- 放大镜可用滚轮调整倍数\n\n## 修复\n- 多显示器下聚光灯位置偏移的问题',
}

test('spotlight over a slide', async () => {
  const capture = await make_capture(env, 1280, 720)
  const page = await env.open('spotlight', '/spotlight', {
    width: 1280,
    height: 720,
    answers: { get_mouse_position: { x: 420, y: 250, visible: true } },
  })
  await page.addStyleTag({ content: capture_backdrop(capture) })
  await shoot(page, 'spotlight', 300)
})

test('magnifier over a slide', async () => {
  const capture = await make_capture(env, 1280, 720)
  const page = await env.open('magnifier', '/magnifier', {
    width: 1280,
    height: 720,
    globals: { screenshot: capture, mousePosition: { x: 560, y: 300 } },
    held: ['get_mouse_position'],
  })
  await page.addStyleTag({ content: capture_backdrop(capture) })
  await shoot(page, 'magnifier', 300)
})

test('countdown set, running, and in full screen', async () => {
  await env.store('presenter', { countdownSeconds: 300 })
  const page = await env.open('countdown', '/countdown', {
    width: 960,
    height: 640,
    answers: { 'plugin:window|is_always_on_top': true },
  })
  await page.getByTestId('digits').waitFor()
  await shoot(page, 'countdown-set', 200, { transparent: true })
  await page.getByTestId('start').click()
  await page.waitForTimeout(2300)
  await shoot(page, 'countdown-running', 0, { transparent: true })
  const full = await env.open('countdown', '/countdown', {
    width: 1600,
    height: 900,
    answers: { 'plugin:window|is_fullscreen': true },
  })
  await full.getByTestId('digits').waitFor()
  await full.getByTestId('start').click()
  await full.waitForTimeout(1300)
  await shoot(full, 'countdown-fullscreen', 0)
})

test('settings pages', async () => {
  await env.store('mouse', { skin: 'halo' })
  for (const name of ['mouseskin', 'features', 'hotkey', 'basic', 'about', 'more']) {
    const page = await env.open('settings', `/settings/${name}`, {
      width: 960,
      height: 640,
      answers: {
        'plugin:app|version': '1.0.7',
        'plugin:autostart|is_enabled': true,
        ...hotkey_answers(['hotkey_tool_spotlight']),
      },
    })
    await page.getByTestId(`page-${name}`).waitFor()
    if (name === 'about') await page.getByTestId('check-update').click()
    await shoot(page, `settings-${name}`, 300, { transparent: true })
  }
})

test('update offer and hotkey conflict notice', async () => {
  const page = await env.open('update', '/update', {
    width: 400,
    height: 500,
    answers: { 'plugin:updater|check': update, 'plugin:app|version': '1.0.7' },
  })
  await page.getByText('倒计时支持全屏显示').waitFor()
  await shoot(page, 'update', 200, { transparent: true })
  const conflicts = [
    { name: 'hotkey_tool_spotlight', value: 'Ctrl+8', conflict: true },
    { name: 'hotkey_screenshot', value: 'Ctrl+1', conflict: true },
  ]
  const notice = await env.open('hotkey_conflict', '/hotkey_conflict', {
    width: 400,
    height: 500,
    answers: { hotkey_list: conflicts },
  })
  await notice.getByText('快捷键冲突').waitFor()
  await shoot(notice, 'hotkey-conflict', 200, { transparent: true })
})
