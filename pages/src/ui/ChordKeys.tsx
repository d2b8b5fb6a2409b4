import { makeStyles, tokens } from '@fluentui/react-components'

const useStyles = makeStyles({
  keys: { display: 'inline-flex', alignItems: 'center', gap: '4px', whiteSpace: 'nowrap' },
  key: {
    minWidth: '22px',
    height: '22px',
    padding: '0 6px',
    boxSizing: 'border-box',
    display: 'inline-flex',
    alignItems: 'center',
    justifyContent: 'center',
    borderRadius: tokens.borderRadiusMedium,
    border: `1px solid ${tokens.colorNeutralStroke1}`,
    borderBottomWidth: '2px',
    backgroundColor: tokens.colorNeutralBackground1,
    color: tokens.colorNeutralForeground1,
    fontSize: tokens.fontSizeBase200,
    fontWeight: tokens.fontWeightSemibold,
    fontFamily: tokens.fontFamilyBase,
  },
  plus: { color: tokens.colorNeutralForeground4, fontSize: tokens.fontSizeBase200 },
  none: { color: tokens.colorNeutralForeground4, fontSize: tokens.fontSizeBase200 },
})

const shown: Record<string, string> = { up: '↑', down: '↓', left: '←', right: '→', Meta: 'Win' }

/** A chord as key caps ("Ctrl" "+" "Alt" "+" "Z"); "未设置" for none. */
export function ChordKeys({ chord }: { chord: string | null }) {
  const styles = useStyles()
  if (!chord) return <span className={styles.none}>未设置</span>
  const keys = chord.split('+')
  return (
    <span className={styles.keys} data-chord={chord}>
      {keys.map((key, index) => (
        <span key={index} className={styles.keys}>
          {index > 0 && <span className={styles.plus}>+</span>}
          <kbd className={styles.key}>{shown[key] ?? (key.length === 1 ? key.toUpperCase() : key)}</kbd>
        </span>
      ))}
    </span>
  )
}
