import { Caption1, makeStyles, Slider, Switch, tokens } from '@fluentui/react-components'
import type { ReactNode } from 'react'

const useStyles = makeStyles({
  section: {
    display: 'flex',
    flexDirection: 'column',
    padding: '6px 18px',
    borderRadius: tokens.borderRadiusXLarge,
    border: `1px solid ${tokens.colorNeutralStroke3}`,
    backgroundColor: tokens.colorNeutralBackground1,
    boxShadow: tokens.shadow2,
  },
  heading: { display: 'flex', alignItems: 'baseline', gap: '8px', margin: '4px 2px 8px' },
  title: {
    fontSize: tokens.fontSizeBase400,
    fontWeight: tokens.fontWeightSemibold,
    color: tokens.colorNeutralForeground1,
  },
  row: {
    display: 'flex',
    alignItems: 'center',
    gap: '16px',
    minHeight: '52px',
    ':not(:last-child)': { borderBottom: `1px solid ${tokens.colorNeutralStroke3}` },
  },
  text: { flexGrow: 1, display: 'flex', flexDirection: 'column', gap: '2px' },
  label: { fontSize: tokens.fontSizeBase300, color: tokens.colorNeutralForeground1 },
  hint: { color: tokens.colorNeutralForeground3 },
  slider: { width: '220px' },
  value: {
    width: '52px',
    textAlign: 'right',
    fontVariantNumeric: 'tabular-nums',
    color: tokens.colorNeutralForeground2,
  },
})

/** A titled group of settings. */
export function Section({ title, note, children }: { title: string; note?: string; children: ReactNode }) {
  const styles = useStyles()
  return (
    <div>
      <div className={styles.heading}>
        <span className={styles.title}>{title}</span>
        {note && <Caption1 className={styles.hint}>{note}</Caption1>}
      </div>
      <div className={styles.section}>{children}</div>
    </div>
  )
}

/** One setting: its label and hint on the left, its control on the right. */
export function Row({ label, hint, children }: { label: string; hint?: string; children: ReactNode }) {
  const styles = useStyles()
  return (
    <div className={styles.row}>
      <div className={styles.text}>
        <span className={styles.label}>{label}</span>
        {hint && <Caption1 className={styles.hint}>{hint}</Caption1>}
      </div>
      {children}
    </div>
  )
}

interface SwitchProps {
  label: string
  hint?: string
  checked: boolean
  testId?: string
  onChange: (checked: boolean) => void
}

export function SwitchRow({ label, hint, checked, testId, onChange }: SwitchProps) {
  return (
    <Row label={label} hint={hint}>
      <Switch
        checked={checked}
        aria-label={label}
        data-testid={testId}
        onChange={(_, data) => onChange(data.checked)}
      />
    </Row>
  )
}

interface SliderProps {
  label: string
  hint?: string
  value: number
  min: number
  max: number
  step?: number
  unit?: string
  testId?: string
  onChange: (value: number) => void
}

export function SliderRow({ label, hint, value, min, max, step = 1, unit = '', testId, onChange }: SliderProps) {
  const styles = useStyles()
  return (
    <Row label={label} hint={hint}>
      <Slider
        className={styles.slider}
        aria-label={label}
        data-testid={testId}
        min={min}
        max={max}
        step={step}
        value={value}
        onChange={(_, data) => onChange(data.value)}
      />
      <span className={styles.value}>
        {value}
        {unit}
      </span>
    </Row>
  )
}
