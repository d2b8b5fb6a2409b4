import { describe, expect, it } from 'vitest'
import { context_menu_entries, expand_on_click, more_window_request, more_window_width } from './rules'

describe('ball click', () => {
  it.each([
    [80, true],
    [100, true],
    [101, false],
    [618, false],
  ])('width %d expands: %s', (width, expand) => {
    expect(expand_on_click(width)).toBe(expand)
  })
})

describe('context menu entries', () => {
  it.each([
    [80, 'toolbar_expand', '展开画笔'],
    [200, 'toolbar_expand', '展开画笔'],
    [201, 'toolbar_unexpand', '收起画笔'],
    [618, 'toolbar_unexpand', '收起画笔'],
  ])('width %d gives %s', (width, id, label) => {
    expect(context_menu_entries(width)).toEqual([
      { id: 'settings', label: '打开设置' },
      { id, label },
      { id: 'toolbar_invisible', label: '隐藏悬浮' },
    ])
  })
})

describe('tool pop-up', () => {
  it.each([
    [1, 72],
    [2, 108],
    [3, 144],
    [5, 216],
  ])('%d tools make it %d px wide', (n, width) => {
    expect(more_window_width(n)).toBe(width)
  })

  it('centres on the click and rises above the page', () => {
    expect(more_window_request(['rectangle', 'ellipse', 'cloud'], 500, 700)).toEqual({
      tools: 'tool=rectangle&tool=ellipse&tool=cloud',
      width: 144,
      height: 90,
      x: 428,
      y: 629,
    })
  })

  it('keeps fractional positions', () => {
    expect(more_window_request(['text', 'note'], 300.5, 40).x).toBe(246.5)
  })
})
