import { Button, makeStyles, mergeClasses, tokens } from '@fluentui/react-components'
import { AddRegular, SubtractRegular } from '@fluentui/react-icons'

const presets = [1, 3, 5, 10, 15, 30]

const useStyles = makeStyles({
  root: { display: 'flex', flexDirection: 'column', alignItems: 'center', gap: '14px' },
  steps: { display: 'flex', alignItems: 'center', gap: '8px' },
  unit: { minWidth: '38px', textAlign: 'center', color: 'rgba(255, 255, 255, 0.7)', fontSize: tokens.fontSizeBase300 },
  step: { minWidth: '36px', width: '36px', height: '36px', borderRadius: tokens.borderRadiusCircular },
  gap: { width: '24px' },
  presets: { display: 'flex', gap: '8px', flexWrap: 'wrap', justifyContent: 'center' },
  chip: { borderRadius: tokens.borderRadiusCircular, minWidth: '72px' },
  chosen: {
    backgroundColor: tokens.colorBrandBackground,
    color: '#fff',
    ':hover': { backgroundColor: tokens.colorBrandBackgroundHover, color: '#fff' },
  },
})

/** Setting the time: minute and second steps, and common lengths. */
export function TimeSetter({ ms, onChange }: { ms: number; onChange: (ms: number) => void }) {
  const styles = useStyles()
  const step = (label: string, by: number, icon: JSX.Element) => (
    <Button
      className={styles.step}
      aria-label={label}
      title={label}
      icon={icon}
      onClick={() => onChange(Math.max(0, ms + by))}
    />
  )
  return (
    <div className={styles.root} data-testid="setter">
      <div className={styles.steps}>
        {step('减一分钟', -60_000, <SubtractRegular />)}
        <span className={styles.unit}>分</span>
        {step('加一分钟', 60_000, <AddRegular />)}
        <span className={styles.gap} />
        {step('减十秒', -10_000, <SubtractRegular />)}
        <span className={styles.unit}>秒</span>
        {step('加十秒', 10_000, <AddRegular />)}
      </div>
      <div className={styles.presets}>
        {presets.map((minutes) => (
          <Button
            key={minutes}
            appearance="subtle"
            className={mergeClasses(styles.chip, ms === minutes * 60_000 && styles.chosen)}
            onClick={() => onChange(minutes * 60_000)}
            data-testid={`preset-${minutes}`}
          >
            {minutes} 分钟
          </Button>
        ))}
      </div>
    </div>
  )
}
