import { makeStyles, mergeClasses, tokens } from '@fluentui/react-components'
import { useSurfaceStyles } from '../../ui/surface'
import { PenRow } from './PenRow'
import { ToolRow } from './ToolRow'

const useStyles = makeStyles({
  strip: {
    position: 'absolute',
    top: '8px',
    left: '6px',
    width: '524px',
    boxSizing: 'border-box',
    padding: `${tokens.spacingVerticalXS} ${tokens.spacingHorizontalS}`,
    display: 'flex',
    flexDirection: 'column',
    gap: '2px',
  },
})

/** The tool strip beside the ball: the tools and the pen. */
export default function ToolStrip() {
  const styles = useStyles()
  const surface = useSurfaceStyles()
  return (
    <div className={mergeClasses(surface.surface, styles.strip)} data-testid="strip">
      <ToolRow />
      <PenRow />
    </div>
  )
}
