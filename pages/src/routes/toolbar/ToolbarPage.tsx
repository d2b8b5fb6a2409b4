import { makeStyles, mergeClasses, tokens } from '@fluentui/react-components'
import { usePageFunction } from '../../host'
import { useChannel } from '../../settings'
import { useSurfaceStyles } from '../../ui/surface'
import { usePageWidth } from '../../ui/use_page_width'
import { apply_action, take_popup_tool } from './actions'
import { FloatingBall } from './FloatingBall'
import { PenRow } from './PenRow'
import { ToolRow } from './ToolRow'
import { expand_on_click } from './rules'

const useStyles = makeStyles({
  page: { position: 'relative', width: '100%', height: '100%' },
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

/** The floating toolbar: the ball alone while collapsed, with the tool strip while expanded. */
export default function ToolbarPage() {
  const styles = useStyles()
  const surface = useSurfaceStyles()
  const collapsed = expand_on_click(usePageWidth())
  usePageFunction('switchTool', apply_action)
  useChannel('tool-changed', (message) => take_popup_tool(message.tool))
  return (
    <div className={styles.page}>
      {!collapsed && (
        <div className={mergeClasses(surface.surface, styles.strip)} data-testid="strip">
          <ToolRow />
          <PenRow />
        </div>
      )}
      <FloatingBall />
    </div>
  )
}
