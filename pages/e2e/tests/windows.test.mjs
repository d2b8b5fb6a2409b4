import assert from 'node:assert/strict'
import { describe, test } from 'node:test'
import { browser_suite, calls, until } from '../harness.mjs'

const env = browser_suite()

describe('/hotkey_conflict', () => {
  const conflicts = [
    { name: 'hotkey_screenshot', value: 'Ctrl+1', conflict: true },
    { name: 'hotkey_tool_darw', value: 'Ctrl+2', conflict: false },
  ]
  const open = async () => {
    const page = await env.open('hotkey_conflict', '/hotkey_conflict', {
      width: 400,
      height: 500,
      answers: { hotkey_list: conflicts },
    })
    await page.getByText('快捷键冲突').waitFor()
    await page.getByTestId('conflicts').getByText('屏幕缩放').waitFor()
    return page
  }

  test('is titled "快捷键冲突" and lists the hotkeys that could not be registered', async () => {
    const page = await open()
    assert.equal(await page.getByTestId('conflicts').getByText('画笔').count(), 0)
    await page.close()
  })

  test('one button only closes the window', async () => {
    const page = await open()
    await page.getByRole('button', { name: '我知道了' }).click()
    assert.deepEqual(await until(page, (l) => l.length === 2), [
      { name: 'hotkey_list', args: {} },
      { name: 'plugin:window|close', args: {} },
    ])
    await page.close()
  })

  test('the other opens the hotkey settings, then closes the window', async () => {
    const page = await open()
    await page.getByRole('button', { name: '去设置快捷键' }).click()
    assert.deepEqual(await until(page, (l) => l.length === 3), [
      { name: 'hotkey_list', args: {} },
      { name: 'open_settings_window', args: { path: 'hotkey' } },
      { name: 'plugin:window|close', args: {} },
    ])
    await page.close()
  })
})

describe('/update', () => {
  const offer = {
    version: '1.1.0',
    date: '2026-12-18T09:00:00Z',
    notes: '## 新功能\n- 倒计时全屏\n\n<img src=x onerror="window.__bad = 1"> [帮助](javascript:window.__bad=2)',
  }
  const open = async (minimum, held = []) => {
    env.set_minimum_version(minimum)
    const page = await env.open('update', '/update', {
      width: 400,
      height: 500,
      held,
      answers: { 'plugin:updater|check': offer, 'plugin:app|version': '1.0.7' },
    })
    await page.getByText('倒计时全屏').waitFor()
    return page
  }

  test('shows the new version and its notes as formatted, harmless text', async () => {
    const page = await open({ version: '1.0.0' })
    assert.match(await page.getByTestId('new-version').textContent(), /1\.1\.0/)
    assert.equal(await page.getByTestId('notes').locator('h2').textContent(), '新功能')
    assert.equal(await page.getByTestId('notes').locator('li').textContent(), '倒计时全屏')
    assert.equal(await page.getByTestId('notes').locator('img').count(), 0, 'raw HTML shows as text')
    assert.doesNotMatch((await page.getByTestId('notes').locator('a').getAttribute('href')) ?? '', /javascript/)
    await page.getByTestId('notes').locator('a').click()
    assert.equal(await page.evaluate(() => window.__bad), undefined)
    await page.close()
  })

  for (const minimum of ['1.0.0', '1.0.7']) {
    test(`at or above the minimum version (${minimum}) it can be put off and closes nothing else`, async () => {
      const page = await open({ version: minimum })
      await page.waitForTimeout(200)
      assert.deepEqual(
        (await calls(page)).filter((call) => call.name === 'close_windows'),
        [],
      )
      await page.getByTestId('later').click()
      await until(page, (l) => l.some((call) => call.name === 'plugin:window|close'))
      await page.close()
    })
  }

  for (const minimum of ['1.0.8', '2.0.0']) {
    test(`below the minimum version (${minimum}) it closes the other windows and cannot be put off`, async () => {
      const page = await open({ version: minimum })
      await page.getByTestId('required').waitFor()
      const list = await until(page, (l) => l.some((call) => call.name === 'close_windows'))
      assert.equal(list.filter((call) => call.name === 'close_windows').length, 1)
      assert.equal(await page.getByTestId('later').count(), 0)
      assert.equal(await page.getByRole('button', { name: '关闭' }).count(), 0)
      await page.close()
    })
  }

  const refusals = [
    [
      'download: fetching https://example.invalid/p failed: Could not resolve hostname',
      '下载更新失败，请检查网络后重试。',
    ],
    ['verification: the signature does not match the package', '更新包校验失败，未安装更新，当前版本保持不变。'],
    [
      'install: cannot install the update: /opt/tavrel may not be replaced by this user',
      '安装更新失败：无法替换程序文件，当前版本保持不变。',
    ],
    ['there is no newer version to install', '更新失败，请稍后重试。'],
  ]
  for (const [refusal, message] of refusals) {
    test(`a refused install says what failed (${refusal.split(':')[0]})`, async () => {
      const page = await open({ version: '1.0.0' }, ['plugin:updater|download_and_install'])
      await page.getByTestId('install').click()
      await until(page, (l) => l.some((call) => call.name === 'plugin:updater|download_and_install'))
      await page.evaluate(
        (text) =>
          window.__answer(
            window.__calls.find((call) => call.name === 'plugin:updater|download_and_install').id,
            false,
            text,
          ),
        refusal,
      )
      assert.equal(await page.getByTestId('failure').textContent(), message)
      assert.equal(await page.getByTestId('install').textContent(), '重试')
      await page.close()
    })
  }

  test('installs with progress, then restarts', async () => {
    const page = await open({ version: '1.0.0' }, ['plugin:updater|download_and_install'])
    await page.getByTestId('install').click()
    const [install] = await until(page, (l) =>
      l.some((call) => call.name === 'plugin:updater|download_and_install'),
    ).then(() =>
      page.evaluate(() => window.__calls.filter((call) => call.name === 'plugin:updater|download_and_install')),
    )
    await page.evaluate(() => window.__TAVREL_IPC__.event('updater://progress', { downloaded: 512, total: 1024 }))
    await page.getByText('正在下载更新 50%').waitFor()
    assert.equal(await page.getByTestId('later').isDisabled(), true)
    await page.evaluate((id) => window.__answer(id, true, null), install.id)
    await page.getByText('正在重新启动').waitFor()
    const list = await until(page, (l) => l.some((call) => call.name === 'plugin:process|restart'))
    assert.deepEqual(list.slice(-1), [{ name: 'plugin:process|restart', args: {} }])
    await page.close()
  })
})
