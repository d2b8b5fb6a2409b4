import { Button, makeStyles, mergeClasses, tokens } from '@fluentui/react-components'
import type { FluentIcon } from '@fluentui/react-icons'
import type { MouseEvent, ReactNode } from 'react'

const useStyles = makeStyles({
  button: {
    minWidth: '32px',
    width: '32px',
    height: '32px',
    padding: 0,
    borderRadius: tokens.borderRadiusLarge,
    color: tokens.colorNeutralForeground2,
  },
  active: {
    backgroundColor: tokens.colorBrandBackground2,
    color: tokens.colorBrandForeground1,
    ':hover': { backgroundColor: tokens.colorBrandBackground2Hover, color: tokens.colorBrandForeground1 },
    ':hover:active': { backgroundColor: tokens.colorBrandBackground2Pressed },
  },
  badge: { position: 'relative', display: 'inline-flex' },
  corner: {
    position: 'absolute',
    right: '-5px',
    bottom: '-3px',
    width: 0,
    height: 0,
    borderLeft: '5px solid transparent',
    borderBottom: '5px solid currentColor',
    opacity: 0.75,
  },
})

interface Props {
  label: string
  icon?: FluentIcon
  children?: ReactNode
  active?: boolean
  /** Marks a button that opens a choice of further tools. */
  more?: boolean
  testId?: string
  onClick: (event: MouseEvent<HTMLButtonElement>) => void
}

/** One square button of the tool strip, with the label as tooltip and accessible name. */
export function StripButton({ label, icon: Icon, children, active, more, testId, onClick }: Props) {
  const styles = useStyles()
  return (
    <Button
      appearance="subtle"
      aria-label={label}
      aria-pressed={active}
      title={label}
      data-testid={testId}
      className={mergeClasses(styles.button, active && styles.active)}
      onClick={onClick}
      icon={
        <span className={styles.badge}>
          {Icon ? <Icon fontSize={20} /> : children}
          {more && <span className={styles.corner} />}
        </span>
      }
    />
  )
}
