import { describe, expect, it } from 'vitest'
import { tools_of_query, tools_query } from './tools_query'

describe('tools query', () => {
  it.each([
    ['?tool=text&tool=note', ['text', 'note']],
    ['tool=line', ['line']],
    ['?tool=b&other=1&tool=a', ['b', 'a']],
    ['', []],
  ])('reads %j', (query, tools) => {
    expect(tools_of_query(query)).toEqual(tools)
  })

  it('reads back the tools it lists, in order', () => {
    const tools = ['rectangle', 'ellipse', 'a&b=c']
    expect(tools_of_query(tools_query(tools))).toEqual(tools)
  })
})
