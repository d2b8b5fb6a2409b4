import { makeStyles } from '@fluentui/react-components'
import { lazy, Suspense, useEffect } from 'react'
import { usePageFunction } from '../../host'
import { useChannel } from '../../settings'
import { usePageWidth } from '../../ui/use_page_width'
import { apply_action, take_popup_tool } from './actions'
import { FloatingBall } from './FloatingBall'
import { expand_on_click } from './rules'

// The strip is its own code: the ball paints first, and the strip's code loads after it.
const load_strip = () => import('./ToolStrip')
const ToolStrip = lazy(load_strip)

const useStyles = makeStyles({
  page: { position: 'relative', width: '100%', height: '100%' },
})

/** The floating toolbar: the ball alone while collapsed, with the tool strip while expanded. */
export default function ToolbarPage() {
  const styles = useStyles()
  const collapsed = expand_on_click(usePageWidth())
  usePageFunction('switchTool', apply_action)
  useChannel('tool-changed', (message) => take_popup_tool(message.tool))
  // After the frame that shows the ball, so that an expanded strip is there at once.
  useEffect(() => {
    const frame = requestAnimationFrame(() => setTimeout(load_strip))
    return () => cancelAnimationFrame(frame)
  }, [])
  return (
    <div className={styles.page}>
      {!collapsed && (
        <Suspense fallback={null}>
          <ToolStrip />
        </Suspense>
      )}
      <FloatingBall />
    </div>
  )
}
