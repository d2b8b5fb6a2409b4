import { makeStyles, mergeClasses, tokens } from '@fluentui/react-components'
import { useEffect } from 'react'
import { useLocation } from 'react-router'
import { current_window, fire } from '../../host'
import { post_message } from '../../settings'
import { is_tool_name, tool_info } from '../../tools/catalog'
import { useSurfaceStyles } from '../../ui/surface'
import { StripButton } from '../../ui/StripButton'
import { tools_of_query } from '../../tools/tools_query'
import { openedOnly } from '../../ui/opened_only'

/** The pop-up closes this long after it loses the focus (a click back into it keeps it). */
const BLUR_CLOSE_MS = 200

const useStyles = makeStyles({
  page: {
    height: '100%',
    display: 'flex',
    flexDirection: 'column',
    alignItems: 'center',
    paddingTop: '10px',
    boxSizing: 'border-box',
  },
  card: {
    position: 'relative',
    display: 'flex',
    gap: '4px',
    padding: '8px 12px',
  },
  tip: {
    position: 'absolute',
    left: '50%',
    bottom: '-7px',
    width: '12px',
    height: '12px',
    marginLeft: '-6px',
    transform: 'rotate(45deg)',
    backgroundColor: tokens.colorNeutralBackground1,
    borderRight: `1px solid ${tokens.colorNeutralStroke2}`,
    borderBottom: `1px solid ${tokens.colorNeutralStroke2}`,
  },
})

function close_soon(): () => void {
  const timer = window.setTimeout(() => fire(current_window.close), BLUR_CLOSE_MS)
  return () => window.clearTimeout(timer)
}

/** The pop-up of one tool group: a button per tool of its query, in order. */
function ToolbarMorePage() {
  const styles = useStyles()
  const surface = useSurfaceStyles()
  const tools = tools_of_query(useLocation().search).filter(is_tool_name)

  useEffect(() => {
    let cancel = () => {}
    const blur = () => (cancel = close_soon())
    const focus = () => cancel()
    // Escape puts the pop-up away as losing the focus does: no tool is chosen.
    const keydown = (event: KeyboardEvent) => event.key === 'Escape' && fire(current_window.close)
    window.addEventListener('blur', blur)
    window.addEventListener('focus', focus)
    window.addEventListener('keydown', keydown)
    return () => {
      cancel()
      window.removeEventListener('blur', blur)
      window.removeEventListener('focus', focus)
      window.removeEventListener('keydown', keydown)
    }
  }, [])

  return (
    <div className={styles.page}>
      <div className={mergeClasses(surface.surface, styles.card)}>
        {tools.map((tool) => (
          <StripButton
            key={tool}
            testId={`tool-${tool}`}
            label={tool_info[tool].label}
            icon={tool_info[tool].icon}
            onClick={() => {
              post_message('tool-changed', { tool })
              fire(current_window.close)
            }}
          />
        ))}
        <span className={styles.tip} />
      </div>
    </div>
  )
}

export default openedOnly(ToolbarMorePage)
