import { Button, makeStyles, mergeClasses, tokens } from '@fluentui/react-components'
import { DismissRegular, SubtractRegular } from '@fluentui/react-icons'
import type { MouseEvent, ReactNode } from 'react'
import { current_window, fire } from '../host'
import { BallMark } from './BallMark'

const useStyles = makeStyles({
  frame: {
    height: '100%',
    display: 'flex',
    flexDirection: 'column',
    boxSizing: 'border-box',
    overflow: 'hidden',
    backgroundColor: tokens.colorNeutralBackground1,
    border: `1px solid ${tokens.colorNeutralStroke2}`,
    borderRadius: tokens.borderRadiusXLarge,
  },
  bar: {
    flexShrink: 0,
    height: '40px',
    display: 'flex',
    alignItems: 'center',
    gap: '8px',
    paddingLeft: '12px',
    paddingRight: '4px',
    borderBottom: `1px solid ${tokens.colorNeutralStroke3}`,
    cursor: 'default',
  },
  mark: {
    width: '22px',
    height: '22px',
    borderRadius: tokens.borderRadiusCircular,
    display: 'flex',
    alignItems: 'center',
    justifyContent: 'center',
    color: tokens.colorNeutralForegroundOnBrand,
    backgroundImage: `linear-gradient(145deg, ${tokens.colorBrandBackground} 0%, ${tokens.colorBrandBackgroundPressed} 100%)`,
    '& svg': { width: '16px', height: '16px' },
  },
  title: {
    flexGrow: 1,
    fontSize: tokens.fontSizeBase300,
    fontWeight: tokens.fontWeightSemibold,
    color: tokens.colorNeutralForeground1,
  },
  control: { minWidth: '36px', width: '36px', height: '30px', color: tokens.colorNeutralForeground2 },
  close: {
    ':hover': { backgroundColor: tokens.colorPaletteRedBackground3, color: tokens.colorNeutralForegroundOnBrand },
  },
  body: { flexGrow: 1, minHeight: 0, position: 'relative' },
})

interface Props {
  title: string
  children: ReactNode
  /** Shows the minimise button. */
  minimizable?: boolean
  /** Shows the close button (a window that must not be put off shows none). */
  closable?: boolean
}

/** Moves the window while the title bar is held, unless a button of the bar was pressed. */
function drag(event: MouseEvent<HTMLDivElement>) {
  if (event.button !== 0 || (event.target as HTMLElement).closest('button')) return
  fire(current_window.start_dragging)
}

/** The frame of a window without the system's decorations: title bar, drag, window buttons. */
export function WindowFrame({ title, children, minimizable, closable = true }: Props) {
  const styles = useStyles()
  return (
    <div className={styles.frame}>
      <div className={styles.bar} onMouseDown={drag} data-testid="title-bar">
        <span className={styles.mark}>
          <BallMark />
        </span>
        <span className={styles.title}>{title}</span>
        {minimizable && (
          <Button
            appearance="subtle"
            aria-label="最小化"
            title="最小化"
            className={styles.control}
            icon={<SubtractRegular />}
            onClick={() => fire(current_window.minimize)}
          />
        )}
        {closable && (
          <Button
            appearance="subtle"
            aria-label="关闭"
            title="关闭"
            className={mergeClasses(styles.control, styles.close)}
            icon={<DismissRegular />}
            onClick={() => fire(current_window.close)}
          />
        )}
      </div>
      <div className={styles.body}>{children}</div>
    </div>
  )
}
