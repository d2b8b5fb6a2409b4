import { Divider, makeStyles, tokens } from '@fluentui/react-components'
import {
  ArrowUndoRegular,
  DeleteRegular,
  LightbulbFilamentRegular,
  TimerRegular,
  WhiteboardRegular,
  ZoomInRegular,
} from '@fluentui/react-icons'
import { useAtomValue } from 'jotai'
import type { MouseEvent } from 'react'
import { send } from '../../host'
import { post_message, toolbar_atom } from '../../settings'
import { strip_tools, tool_info, type StripGroup } from '../../tools/catalog'
import { StripButton } from '../../ui/StripButton'
import { choose_tool, group_choice_atom, toggle_whiteboard } from './actions'
import { more_window_request } from './rules'

const useStyles = makeStyles({
  row: { display: 'flex', alignItems: 'center', gap: '2px' },
  divider: { flexGrow: 0, height: '20px', margin: `0 ${tokens.spacingHorizontalXS}` },
})

/** Opens the pop-up of a group's tools above the toolbar, centred on the click. */
function open_group(group: StripGroup, event: MouseEvent<HTMLButtonElement>) {
  const page_top = event.screenY - event.clientY
  send('open_toolbar_more_window', more_window_request(group.tools, event.screenX, page_top))
}

/** The tools, the canvas actions and the presenter's other tools. */
export function ToolRow() {
  const styles = useStyles()
  const { tool, background } = useAtomValue(toolbar_atom)
  const shown = useAtomValue(group_choice_atom)

  return (
    <div className={styles.row}>
      {strip_tools.map((entry) => {
        if ('tool' in entry) {
          const info = tool_info[entry.tool]
          return (
            <StripButton
              key={entry.tool}
              testId={`tool-${entry.tool}`}
              label={info.label}
              icon={info.icon}
              active={tool === entry.tool}
              onClick={() => choose_tool(entry.tool)}
            />
          )
        }
        const current = tool !== null && entry.tools.includes(tool) ? tool : (shown[entry.group] ?? entry.tools[0])
        return (
          <StripButton
            key={entry.group}
            testId={`group-${entry.group}`}
            label={entry.label}
            icon={tool_info[current].icon}
            more
            active={tool !== null && entry.tools.includes(tool)}
            onClick={(event) => open_group(entry, event)}
          />
        )
      })}
      <Divider vertical className={styles.divider} />
      <StripButton
        testId="undo"
        label="撤销"
        icon={ArrowUndoRegular}
        onClick={() => post_message('pencil-channel', { name: 'undo' })}
      />
      <StripButton
        testId="clear"
        label="清空"
        icon={DeleteRegular}
        onClick={() => post_message('pencil-channel', { name: 'clear' })}
      />
      <StripButton
        testId="whiteboard"
        label="白板"
        icon={WhiteboardRegular}
        active={background === 'white'}
        onClick={toggle_whiteboard}
      />
      <Divider vertical className={styles.divider} />
      <StripButton
        testId="magnifier"
        label="放大镜"
        icon={ZoomInRegular}
        onClick={() => send('open_magnifier_window')}
      />
      <StripButton
        testId="spotlight"
        label="聚光灯"
        icon={LightbulbFilamentRegular}
        onClick={() => send('open_spotlight_window')}
      />
      <StripButton
        testId="countdown"
        label="倒计时"
        icon={TimerRegular}
        onClick={() => send('open_countdown_window')}
      />
    </div>
  )
}
