import { Button, makeStyles, mergeClasses, tokens } from '@fluentui/react-components'
import { DismissRegular, WarningFilled } from '@fluentui/react-icons'
import { useCallback, useEffect, useState, type KeyboardEvent } from 'react'
import { invoke, type Hotkey } from '../../host'
import { chord_of, chord_owner, held_modifiers, is_modifier_only, single_letter_of } from '../../tools/chord'
import { hotkey_label, is_single_letter_action } from '../../tools/hotkey_names'
import { ChordKeys } from '../../ui/ChordKeys'
import { useKeyboardGrab } from './use_keyboard_grab'

const useStyles = makeStyles({
  row: { display: 'flex', alignItems: 'center', gap: '10px', minHeight: '40px' },
  // A label wraps only between words (at a space or after "/"), never inside one.
  label: {
    flexGrow: 1,
    fontSize: tokens.fontSizeBase300,
    color: tokens.colorNeutralForeground1,
    wordBreak: 'keep-all',
  },
  field: {
    minWidth: '168px',
    height: '32px',
    padding: '0 10px',
    display: 'flex',
    alignItems: 'center',
    justifyContent: 'flex-end',
    boxSizing: 'border-box',
    borderRadius: tokens.borderRadiusMedium,
    border: `1px solid ${tokens.colorNeutralStroke1}`,
    backgroundColor: tokens.colorNeutralBackground1,
    cursor: 'pointer',
    outline: 'none',
    ':hover': { border: `1px solid ${tokens.colorNeutralStroke1Hover}` },
    ':focus-visible': { border: `1px solid ${tokens.colorBrandStroke1}` },
  },
  recording: {
    border: `1px solid ${tokens.colorBrandStroke1}`,
    boxShadow: `0 0 0 2px ${tokens.colorBrandStroke2}`,
    color: tokens.colorBrandForeground1,
    fontSize: tokens.fontSizeBase200,
  },
  conflict: {
    border: `1px solid ${tokens.colorPaletteRedBorder2}`,
    backgroundColor: tokens.colorPaletteRedBackground1,
  },
  flag: {
    display: 'inline-flex',
    alignItems: 'center',
    gap: '2px',
    color: tokens.colorPaletteRedForeground1,
    fontSize: tokens.fontSizeBase200,
  },
  refusal: { color: tokens.colorPaletteRedForeground1 },
  clear: { minWidth: '28px', width: '28px', height: '28px', color: tokens.colorNeutralForeground3 },
})

/**
 * One hotkey: its chord read from the host, a click to record a new one (Escape keeps the
 * old), a button to clear it. A new chord first clears the old registration; a chord that
 * another of our actions has is refused, naming that action.
 */
export function HotkeyField({ name, reload }: { name: string; reload: number }) {
  const styles = useStyles()
  const [row, set_row] = useState<Hotkey | null>(null)
  const [recording, set_recording] = useState(false)
  const [held, set_held] = useState('')
  const [refusal, set_refusal] = useState('')
  const keyboard = useKeyboardGrab()
  const single = is_single_letter_action(name)

  const read = useCallback(() => {
    invoke('hotkey_get', { name })
      .then(set_row)
      .catch((error: unknown) => console.error('hotkey_get', error))
  }, [name])
  useEffect(read, [read, reload])

  const start = () => {
    set_held('')
    set_refusal('')
    set_recording(true)
    keyboard.take()
  }
  const stop = () => {
    set_recording(false)
    keyboard.give_back()
  }
  const save = async (value: string) => {
    const owner = chord_owner(await invoke('hotkey_list'), name, value)
    if (owner) return set_refusal(`已被 ${hotkey_label(owner)} 使用`)
    set_recording(false)
    keyboard.give_back_when_released()
    await invoke('hotkey_unregister', { name })
    await invoke('hotkey_register', { name, value })
    read()
  }
  const clear = async () => {
    await invoke('hotkey_unregister', { name })
    read()
  }

  const keydown = (event: KeyboardEvent<HTMLDivElement>) => {
    keyboard.key_down(event.code)
    if (!recording) {
      if (event.key === 'Enter' || event.key === ' ') start()
      return
    }
    event.preventDefault()
    event.stopPropagation()
    if (event.repeat) return
    if (event.key === 'Escape') return stop()
    if (is_modifier_only(event)) return set_held(held_modifiers(event).join('+'))
    const chord = single ? single_letter_of(event) : chord_of(event)
    if (chord) save(chord).catch((error: unknown) => console.error('hotkey_register', error))
  }

  const hint = refusal || (single ? '按下一个字母键' : held ? `${held} + …` : '请按下组合键')
  return (
    <div className={styles.row} data-testid={`hotkey-${name}`}>
      <span className={styles.label}>{hotkey_label(name)}</span>
      {row?.conflict && !recording && (
        <span className={styles.flag} data-testid="conflict">
          <WarningFilled fontSize={14} />
          冲突
        </span>
      )}
      <div
        role="button"
        tabIndex={0}
        aria-label={`${hotkey_label(name)}快捷键`}
        className={mergeClasses(
          styles.field,
          recording && styles.recording,
          row?.conflict && !recording && styles.conflict,
        )}
        onClick={start}
        onBlur={stop}
        onKeyDown={keydown}
        onKeyUp={(event) => {
          keyboard.key_up(event.code)
          if (recording && is_modifier_only(event)) set_held(held_modifiers(event).join('+'))
        }}
      >
        {recording ? (
          <span className={refusal ? styles.refusal : undefined} data-testid={refusal ? 'refusal' : undefined}>
            {hint}
          </span>
        ) : (
          <ChordKeys chord={row?.value ?? null} />
        )}
      </div>
      <Button
        appearance="subtle"
        className={styles.clear}
        aria-label="清除"
        title="清除"
        icon={<DismissRegular />}
        disabled={!row?.value}
        onClick={() => void clear()}
      />
    </div>
  )
}
