import {
  Body1,
  Button,
  Caption1,
  makeStyles,
  MessageBar,
  MessageBarBody,
  ProgressBar,
  tokens,
} from '@fluentui/react-components'
import { ArrowCircleUpRegular } from '@fluentui/react-icons'
import { useEffect, useState, type MouseEvent } from 'react'
import {
  app_version,
  current_window,
  fire,
  listen,
  open_url,
  restart,
  send,
  updater,
  type UpdateInfo,
} from '../../host'
import { WindowFrame } from '../../ui/WindowFrame'
import { failure_message } from './failure'
import { below_minimum, fetch_minimum } from './minimum'
import { render_notes } from './notes'

const useStyles = makeStyles({
  body: {
    height: '100%',
    display: 'flex',
    flexDirection: 'column',
    gap: '14px',
    padding: '22px 24px 20px',
    boxSizing: 'border-box',
  },
  head: { display: 'flex', alignItems: 'center', gap: '14px' },
  mark: {
    width: '52px',
    height: '52px',
    borderRadius: tokens.borderRadiusCircular,
    display: 'flex',
    alignItems: 'center',
    justifyContent: 'center',
    flexShrink: 0,
    backgroundColor: tokens.colorBrandBackground2,
    color: tokens.colorBrandForeground1,
  },
  version: {
    fontSize: tokens.fontSizeBase500,
    fontWeight: tokens.fontWeightSemibold,
    color: tokens.colorNeutralForeground1,
  },
  muted: { color: tokens.colorNeutralForeground3 },
  notes: {
    flexGrow: 1,
    minHeight: 0,
    overflowY: 'auto',
    padding: '4px 14px',
    borderRadius: tokens.borderRadiusLarge,
    backgroundColor: tokens.colorNeutralBackground2,
    fontSize: tokens.fontSizeBase300,
    lineHeight: tokens.lineHeightBase400,
    color: tokens.colorNeutralForeground1,
    userSelect: 'text',
    '& h1, & h2, & h3': { fontSize: tokens.fontSizeBase400, margin: '10px 0 4px' },
    '& ul, & ol': { paddingLeft: '20px', margin: '6px 0' },
    '& a': { color: tokens.colorBrandForegroundLink },
  },
  buttons: { display: 'flex', gap: tokens.spacingHorizontalM },
  button: { flexGrow: 1 },
})

type Stage =
  | { name: 'offer' }
  | { name: 'installing'; downloaded: number; total: number | null }
  | { name: 'restarting' }
  | { name: 'failed'; message: string }

/** Links in the notes open in the browser, never inside the window. */
function follow_link(event: MouseEvent<HTMLDivElement>) {
  const link = (event.target as HTMLElement).closest('a')
  if (!link) return
  event.preventDefault()
  fire(() => open_url(link.href))
}

/** The update offer: the new version and its notes; install, then restart. A required update cannot be put off. */
export default function UpdatePage() {
  const styles = useStyles()
  const [info, set_info] = useState<UpdateInfo | null>(null)
  const [current, set_current] = useState('')
  const [required, set_required] = useState(false)
  const [stage, set_stage] = useState<Stage>({ name: 'offer' })

  useEffect(() => {
    updater
      .check()
      .then(set_info)
      .catch((error: unknown) => console.error('update check', error))
    Promise.all([app_version(), fetch_minimum()])
      .then(([running, minimum]) => {
        set_current(running)
        if (!below_minimum(running, minimum)) return
        set_required(true)
        send('close_windows')
      })
      .catch((error: unknown) => console.error('minimum version', error))
  }, [])

  const install = async () => {
    set_stage({ name: 'installing', downloaded: 0, total: null })
    const stop = listen('updater://progress', (payload) => {
      const { downloaded, total } = payload as { downloaded: number; total: number | null }
      set_stage({ name: 'installing', downloaded, total })
    })
    try {
      await updater.download_and_install()
      set_stage({ name: 'restarting' })
      fire(restart)
    } catch (error) {
      console.error('update install', error)
      set_stage({ name: 'failed', message: failure_message(error) })
    } finally {
      stop()
    }
  }

  const busy = stage.name === 'installing' || stage.name === 'restarting'
  const progress = stage.name === 'installing' && stage.total ? stage.downloaded / stage.total : undefined
  return (
    <WindowFrame title="软件更新" closable={!required && !busy}>
      <div className={styles.body}>
        <div className={styles.head}>
          <span className={styles.mark}>
            <ArrowCircleUpRegular fontSize={30} />
          </span>
          <div>
            <div className={styles.version} data-testid="new-version">
              发现新版本 {info?.version ?? ''}
            </div>
            <Caption1 className={styles.muted}>
              当前版本 {current}
              {info?.date ? ` · 发布于 ${info.date.slice(0, 10)}` : ''}
            </Caption1>
          </div>
        </div>
        {required && (
          <MessageBar intent="warning" data-testid="required">
            <MessageBarBody>当前版本已停止支持，请更新后继续使用。</MessageBarBody>
          </MessageBar>
        )}
        <div
          className={styles.notes}
          data-testid="notes"
          onClick={follow_link}
          dangerouslySetInnerHTML={{ __html: render_notes(info?.notes ?? '') }}
        />
        {stage.name === 'installing' && (
          <div>
            <ProgressBar value={progress} thickness="large" data-testid="progress" />
            <Caption1 className={styles.muted}>
              正在下载更新{progress !== undefined ? ` ${Math.round(progress * 100)}%` : '…'}
            </Caption1>
          </div>
        )}
        {stage.name === 'restarting' && <Body1>更新完成，正在重新启动…</Body1>}
        {stage.name === 'failed' && (
          <MessageBar intent="error" data-testid="failure">
            <MessageBarBody>{stage.message}</MessageBarBody>
          </MessageBar>
        )}
        <div className={styles.buttons}>
          {!required && (
            <Button
              className={styles.button}
              size="large"
              disabled={busy}
              data-testid="later"
              onClick={() => fire(current_window.close)}
            >
              稍后再说
            </Button>
          )}
          <Button
            className={styles.button}
            size="large"
            appearance="primary"
            disabled={busy || !info}
            data-testid="install"
            onClick={() => void install()}
          >
            {stage.name === 'failed' ? '重试' : '立即更新'}
          </Button>
        </div>
      </div>
    </WindowFrame>
  )
}
