// A screen capture for the magnifier and the screen zoom: a slide, drawn by the browser
// and saved as the host saves its capture, so the pages show a real picture.
import { mkdirSync } from 'node:fs'
import { dirname, join } from 'node:path'
import { fileURLToPath } from 'node:url'

const out = join(dirname(fileURLToPath(import.meta.url)), 'out')

const slide = `
<body style="margin:0;font-family:'WenQuanYi Micro Hei',sans-serif;background:linear-gradient(135deg,#f7f9fc,#e4eaf3)">
  <div style="position:absolute;left:0;top:0;right:0;height:14px;background:#4A46B5"></div>
  <h1 style="margin:70px 90px 10px;font-size:54px;color:#221F4A">2026 年第四季度产品回顾</h1>
  <p style="margin:0 90px 40px;font-size:24px;color:#5a5f73">增长、留存与下一步计划</p>
  <div style="display:flex;gap:40px;margin:0 90px">
    <div style="flex:1;padding:26px;border-radius:16px;background:#fff;box-shadow:0 4px 18px rgba(0,0,0,.08)">
      <div style="font-size:20px;color:#5a5f73">月活跃用户</div>
      <div style="font-size:64px;font-weight:700;color:#4A46B5">128 万</div>
      <div style="font-size:18px;color:#099268">▲ 23% 同比</div>
    </div>
    <div style="flex:1;padding:26px;border-radius:16px;background:#fff;box-shadow:0 4px 18px rgba(0,0,0,.08)">
      <div style="font-size:20px;color:#5a5f73">次月留存</div>
      <div style="font-size:64px;font-weight:700;color:#e03131">61.4%</div>
      <div style="font-size:18px;color:#099268">▲ 4.2 个百分点</div>
    </div>
    <div style="flex:1.3;padding:26px;border-radius:16px;background:#fff;box-shadow:0 4px 18px rgba(0,0,0,.08)">
      <div style="font-size:20px;color:#5a5f73;margin-bottom:14px">各渠道新增（万）</div>
      ${[
        ['应用商店', 82],
        ['官网下载', 56],
        ['企业部署', 38],
        ['合作伙伴', 21],
      ]
        .map(
          ([name, value]) =>
            `<div style="display:flex;align-items:center;gap:10px;margin:8px 0;font-size:17px;color:#333"><span style="width:80px">${name}</span><span style="height:16px;width:${value * 2.4}px;border-radius:8px;background:#8885E5"></span>${value}</div>`,
        )
        .join('')}
    </div>
  </div>
</body>`

/** Draws the slide (or `html`) at the given size and returns the absolute path of the PNG. */
export async function make_capture(env, width, height, name = 'capture', html = slide) {
  mkdirSync(out, { recursive: true })
  const path = join(out, `${name}-${width}x${height}.png`)
  const page = await env.context.newPage()
  await page.setViewportSize({ width, height })
  await page.goto(env.blank_url())
  await page.evaluate((text) => (document.documentElement.innerHTML = text), html)
  await page.screenshot({ path })
  await page.close()
  return path
}

/** CSS that shows the capture behind a transparent window, as the screen would be. */
export const capture_backdrop = (path) =>
  `html.transparent { background: url("asset://localhost/${encodeURIComponent(path)}") 0 0 / 100% 100% no-repeat !important; }`
