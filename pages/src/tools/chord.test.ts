import { describe, expect, it } from 'vitest'
import { chord_of, chord_owner, same_chord, single_letter_of, type KeyPress } from './chord'

const press = (key: string, code: string, held = ''): KeyPress => ({
  key,
  code,
  metaKey: held.includes('M'),
  ctrlKey: held.includes('C'),
  altKey: held.includes('A'),
  shiftKey: held.includes('S'),
})

describe('chord_of', () => {
  it.each<[string, KeyPress, string | null]>([
    ['Ctrl and a letter', press('z', 'KeyZ', 'C'), 'Ctrl+z'],
    ['Ctrl, Alt and a letter', press('z', 'KeyZ', 'CA'), 'Ctrl+Alt+z'],
    ['all four modifiers in their order', press('K', 'KeyK', 'SACM'), 'Meta+Ctrl+Alt+Shift+K'],
    ['Shift shows the letter as typed', press('A', 'KeyA', 'CS'), 'Ctrl+Shift+A'],
    ['a digit', press('7', 'Digit7', 'C'), 'Ctrl+7'],
    ['Shift and a digit keep the digit', press('!', 'Digit1', 'CS'), 'Ctrl+Shift+1'],
    ['Alt producing another character keeps the letter', press('å', 'KeyA', 'CA'), 'Ctrl+Alt+a'],
    ['the space bar', press(' ', 'Space', 'C'), 'Ctrl+Space'],
    ['arrow up', press('ArrowUp', 'ArrowUp', 'A'), 'Alt+up'],
    ['arrow down', press('ArrowDown', 'ArrowDown', 'C'), 'Ctrl+down'],
    ['arrow left', press('ArrowLeft', 'ArrowLeft', 'CS'), 'Ctrl+Shift+left'],
    ['arrow right', press('ArrowRight', 'ArrowRight', 'M'), 'Meta+right'],
    ['a function key alone', press('F5', 'F5'), 'F5'],
    ['a function key with Ctrl', press('F12', 'F12', 'C'), 'Ctrl+F12'],
    ['only a modifier so far', press('Control', 'ControlLeft', 'C'), null],
    ['Shift alone', press('Shift', 'ShiftLeft', 'S'), null],
    ['a plain letter would take typing', press('a', 'KeyA'), null],
    ['Shift counts as a modifier', press('A', 'KeyA', 'S'), 'Shift+A'],
    ['Enter', press('Enter', 'Enter', 'C'), null],
    ['punctuation', press(',', 'Comma', 'C'), null],
    ['Escape', press('Escape', 'Escape'), null],
  ])('%s', (_, key, chord) => {
    expect(chord_of(key)).toBe(chord)
  })
})

describe('single_letter_of', () => {
  it.each<[KeyPress, string | null]>([
    [press('r', 'KeyR'), 'r'],
    [press('R', 'KeyR'), 'r'],
    [press('r', 'KeyR', 'C'), null],
    [press('R', 'KeyR', 'S'), null],
    [press('5', 'Digit5'), null],
    [press('F2', 'F2'), null],
    [press(' ', 'Space'), null],
  ])('%j gives %j', (key, chord) => {
    expect(single_letter_of(key)).toBe(chord)
  })
})

describe('same_chord', () => {
  it.each([
    ['Ctrl+z', 'Ctrl+Z', true],
    ['Ctrl+Alt+z', 'Alt+Ctrl+Z', true],
    ['Ctrl+z', 'Ctrl+Shift+z', false],
    ['Ctrl+1', 'Ctrl+F1', false],
    ['r', 'R', true],
  ])('%s and %s: %s', (a, b, same) => {
    expect(same_chord(a, b)).toBe(same)
  })
})

describe('chord_owner', () => {
  const rows = [
    { name: 'hotkey_tool_darw', value: 'Ctrl+2' },
    { name: 'hotkey_tool_note', value: null },
    { name: 'hotkey_tool_text', value: '' },
    { name: 'hotkey_color_red', value: 'r' },
  ]
  it.each<[string, string, string | null]>([
    ['hotkey_tool_arrow', 'Ctrl+2', 'hotkey_tool_darw'],
    ['hotkey_tool_darw', 'Ctrl+2', null],
    ['hotkey_tool_arrow', 'Ctrl+9', null],
    ['hotkey_color_blue', 'r', 'hotkey_color_red'],
  ])('%s taking %s: %s', (name, chord, owner) => {
    expect(chord_owner(rows, name, chord)).toBe(owner)
  })
})
