import { describe, expect, it } from 'vitest'
import { chord_of, single_letter_of, type KeyPress } from './chord'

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
