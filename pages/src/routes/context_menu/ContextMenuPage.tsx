import { makeStyles, mergeClasses, tokens } from '@fluentui/react-components'
import {
  ChevronDownRegular,
  ChevronUpRegular,
  EyeOffRegular,
  SettingsRegular,
  type FluentIcon,
} from '@fluentui/react-icons'
import { useEffect } from 'react'
import { context_menu_items } from '../../host'
import { useSurfaceStyles } from '../../ui/surface'
import { choose_entry, close_menu } from './actions'

const icons: Record<string, FluentIcon> = {
  settings: SettingsRegular,
  toolbar_expand: ChevronDownRegular,
  toolbar_unexpand: ChevronUpRegular,
  toolbar_invisible: EyeOffRegular,
}

const useStyles = makeStyles({
  page: { height: '100%', padding: '4px', boxSizing: 'border-box' },
  card: {
    display: 'flex',
    flexDirection: 'column',
    gap: '2px',
    padding: '3px',
  },
  entry: {
    display: 'flex',
    alignItems: 'center',
    gap: '6px',
    height: '34px',
    padding: '0 6px',
    border: 'none',
    borderRadius: tokens.borderRadiusMedium,
    backgroundColor: 'transparent',
    color: tokens.colorNeutralForeground1,
    fontFamily: tokens.fontFamilyBase,
    fontSize: '13px',
    whiteSpace: 'nowrap',
    cursor: 'pointer',
    textAlign: 'left',
    ':hover': { backgroundColor: tokens.colorNeutralBackground1Hover },
    ':active': { backgroundColor: tokens.colorNeutralBackground1Pressed },
    ':focus-visible': { outline: `2px solid ${tokens.colorStrokeFocus2}` },
  },
  icon: { color: tokens.colorBrandForeground1, flexShrink: 0 },
  quiet: { color: tokens.colorNeutralForeground3 },
})

/** The ball's right-click menu, one entry per element of `window.context_menu_items`. */
export default function ContextMenuPage() {
  const styles = useStyles()
  const surface = useSurfaceStyles()
  const items = context_menu_items()

  useEffect(() => {
    const key = (event: KeyboardEvent) => event.key === 'Escape' && close_menu()
    window.addEventListener('keydown', key)
    return () => window.removeEventListener('keydown', key)
  }, [])

  if (!Array.isArray(items)) throw new Error('window.context_menu_items is not set')
  return (
    <div className={styles.page}>
      <div className={mergeClasses(surface.surface, styles.card)} role="menu">
        {items.map((item, index) => {
          const Icon = icons[item.id]
          return (
            <button key={index} role="menuitem" className={styles.entry} onClick={() => choose_entry(item.id)}>
              {Icon ? (
                <Icon fontSize={16} className={styles.icon} />
              ) : (
                <span className={mergeClasses(styles.icon, styles.quiet)} />
              )}
              {item.label}
            </button>
          )
        })}
      </div>
    </div>
  )
}
