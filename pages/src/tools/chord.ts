// The chord text of a key press, as the hotkey table stores it: the modifiers present in
// the order Meta, Ctrl, Alt, Shift, then the key, joined by "+".

export interface KeyPress {
  key: string
  code: string
  metaKey: boolean
  ctrlKey: boolean
  altKey: boolean
  shiftKey: boolean
}

const arrows: Record<string, string> = { ArrowUp: 'up', ArrowDown: 'down', ArrowLeft: 'left', ArrowRight: 'right' }
const modifier_keys = ['Meta', 'Control', 'Alt', 'Shift', 'OS', 'AltGraph']

/** True while only modifiers are held: the chord is not finished yet. */
export function is_modifier_only(press: KeyPress): boolean {
  return modifier_keys.includes(press.key)
}

function function_key(key: string): string | null {
  return /^F([1-9]|1[0-9]|2[0-4])$/.test(key) ? key : null
}

/** A letter or digit as typed; with Shift or Alt the layout's own character is taken from the key's place. */
function letter_or_digit(press: KeyPress): string | null {
  if (/^[a-zA-Z0-9]$/.test(press.key)) return press.key
  const place = /^(?:Key([A-Z])|Digit([0-9]))$/.exec(press.code)
  if (!place) return null
  return place[1] ? (press.shiftKey ? place[1] : place[1].toLowerCase()) : place[2]
}

/** The key of a chord, or null for a key that cannot end one (Enter, Tab, punctuation). */
function main_key(press: KeyPress): string | null {
  if (press.key in arrows) return arrows[press.key]
  if (press.key === ' ' || press.code === 'Space') return 'Space'
  return function_key(press.key) ?? letter_or_digit(press)
}

/** The modifiers held, in chord order. */
export function held_modifiers(press: KeyPress): string[] {
  const held: [boolean, string][] = [
    [press.metaKey, 'Meta'],
    [press.ctrlKey, 'Ctrl'],
    [press.altKey, 'Alt'],
    [press.shiftKey, 'Shift'],
  ]
  return held.filter(([down]) => down).map(([, name]) => name)
}

/**
 * The chord for a press, or null when the press cannot be a hotkey. A system-wide hotkey
 * needs a modifier unless it is a function key, so that plain typing is never taken.
 */
export function chord_of(press: KeyPress): string | null {
  if (is_modifier_only(press)) return null
  const key = main_key(press)
  if (key === null) return null
  const modifiers = held_modifiers(press)
  if (modifiers.length === 0 && function_key(key) === null) return null
  return [...modifiers, key].join('+')
}

/** The chord of a line or colour action: one lower-case letter, nothing held. */
export function single_letter_of(press: KeyPress): string | null {
  if (press.metaKey || press.ctrlKey || press.altKey || press.shiftKey) return null
  return /^[a-zA-Z]$/.test(press.key) ? press.key.toLowerCase() : null
}

/** The same chord written either way: modifiers in any order, letters in either case. */
export function same_chord(a: string, b: string): boolean {
  const parts = (chord: string) => chord.toLowerCase().split('+').sort().join('+')
  return parts(a) === parts(b)
}

/** The other action that already has `chord`, if any. */
export function chord_owner(
  rows: { name: string; value: string | null }[],
  name: string,
  chord: string,
): string | null {
  return (
    rows.find((row) => row.name !== name && row.value !== null && row.value !== '' && same_chord(row.value, chord))
      ?.name ?? null
  )
}
