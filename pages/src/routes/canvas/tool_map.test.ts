import { describe, expect, it } from 'vitest'
import { editor_tool, is_single_key } from './tool_map'

describe('editor_tool', () => {
  it.each([
    [null, { id: 'select' }],
    ['mouse', { id: 'select' }],
    ['draw', { id: 'draw' }],
    ['rectangle', { id: 'geo', geo: 'rectangle' }],
    ['ellipse', { id: 'geo', geo: 'ellipse' }],
    ['cloud', { id: 'geo', geo: 'cloud' }],
    ['arrow', { id: 'arrow' }],
    ['text', { id: 'text' }],
    ['note', { id: 'note' }],
    ['line', { id: 'line' }],
    ['laser', { id: 'laser' }],
    ['highlight', { id: 'highlight' }],
    ['select', { id: 'select' }],
    ['eraser', { id: 'eraser' }],
  ] as const)('%s uses %j', (tool, expected) => {
    expect(editor_tool(tool)).toEqual(expected)
  })
})

describe('is_single_key', () => {
  it.each([
    ['r', true],
    ['F2', true],
    ['Ctrl+r', false],
    ['', false],
    [null, false],
  ])('%j: %s', (chord, single) => {
    expect(is_single_key(chord)).toBe(single)
  })
})
