import { Divider, makeStyles, mergeClasses, tokens } from '@fluentui/react-components'
import { DismissRegular, LineDashesRegular, LineHorizontal1Regular } from '@fluentui/react-icons'
import { useAtomValue } from 'jotai'
import { toolbar_atom } from '../../settings'
import { pen_colors, pen_sizes } from '../../tools/catalog'
import { StripButton } from '../../ui/StripButton'
import { change_pen, close_strip } from './actions'

const useStyles = makeStyles({
  row: { display: 'flex', alignItems: 'center', gap: '2px' },
  divider: { flexGrow: 0, height: '20px', margin: `0 ${tokens.spacingHorizontalXS}` },
  spacer: { flexGrow: 1 },
  swatch: {
    width: '18px',
    height: '18px',
    borderRadius: tokens.borderRadiusCircular,
    boxShadow: 'inset 0 0 0 1px rgba(0, 0, 0, 0.18)',
  },
  chosen: { outline: `2px solid ${tokens.colorBrandStroke1}`, outlineOffset: '2px' },
  dot: { borderRadius: tokens.borderRadiusCircular, backgroundColor: 'currentColor' },
})

/** The pen: colour, size and line style, and the button that puts the strip away. */
export function PenRow() {
  const styles = useStyles()
  const { drawColor, drawSize, dashStyle } = useAtomValue(toolbar_atom)
  return (
    <div className={styles.row}>
      {pen_colors.map(({ color, label, css }) => (
        <StripButton
          key={color}
          testId={`color-${color}`}
          label={label}
          active={drawColor === color}
          onClick={() => change_pen({ drawColor: color })}
        >
          <span
            className={mergeClasses(styles.swatch, drawColor === color && styles.chosen)}
            style={{ backgroundColor: css }}
          />
        </StripButton>
      ))}
      <Divider vertical className={styles.divider} />
      {pen_sizes.map(({ size, label, dot }) => (
        <StripButton
          key={size}
          testId={`size-${size}`}
          label={label}
          active={drawSize === size}
          onClick={() => change_pen({ drawSize: size })}
        >
          <span className={styles.dot} style={{ width: dot, height: dot }} />
        </StripButton>
      ))}
      <Divider vertical className={styles.divider} />
      <StripButton
        testId="dash-draw"
        label="实线"
        icon={LineHorizontal1Regular}
        active={dashStyle === 'draw'}
        onClick={() => change_pen({ dashStyle: 'draw' })}
      />
      <StripButton
        testId="dash-dashed"
        label="虚线"
        icon={LineDashesRegular}
        active={dashStyle === 'dashed'}
        onClick={() => change_pen({ dashStyle: 'dashed' })}
      />
      <span className={styles.spacer} />
      <StripButton testId="close" label="收起" icon={DismissRegular} onClick={close_strip} />
    </div>
  )
}
