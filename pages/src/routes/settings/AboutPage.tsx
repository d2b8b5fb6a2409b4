import { Body1, Button, Caption1, makeStyles, Spinner, tokens } from '@fluentui/react-components'
import {
  ArrowSyncRegular,
  CheckmarkCircleRegular,
  ArrowCircleUpRegular,
  ErrorCircleRegular,
} from '@fluentui/react-icons'
import { useEffect, useState } from 'react'
import { app_version, updater } from '../../host'
import { BallMark } from '../../ui/BallMark'
import { Section } from './rows'

const useStyles = makeStyles({
  stack: { display: 'flex', flexDirection: 'column', gap: '20px' },
  hero: { display: 'flex', alignItems: 'center', gap: '18px', padding: '18px 0' },
  mark: {
    width: '72px',
    height: '72px',
    borderRadius: tokens.borderRadiusCircular,
    display: 'flex',
    alignItems: 'center',
    justifyContent: 'center',
    color: tokens.colorNeutralForegroundOnBrand,
    border: '2px solid rgba(255, 255, 255, 0.85)',
    backgroundImage: `linear-gradient(145deg, ${tokens.colorBrandBackground} 0%, ${tokens.colorBrandBackgroundPressed} 100%)`,
    boxShadow: '0 6px 16px rgba(20, 18, 60, 0.3)',
    '& svg': { width: '40px', height: '40px' },
  },
  name: {
    fontSize: tokens.fontSizeBase600,
    fontWeight: tokens.fontWeightSemibold,
    color: tokens.colorNeutralForeground1,
  },
  info: { display: 'flex', flexDirection: 'column', gap: '4px', flexGrow: 1 },
  muted: { color: tokens.colorNeutralForeground3 },
  status: {
    display: 'flex',
    alignItems: 'center',
    gap: '8px',
    minHeight: '44px',
    color: tokens.colorNeutralForeground2,
  },
  ok: { color: tokens.colorPaletteGreenForeground1 },
  bad: { color: tokens.colorPaletteRedForeground1 },
  news: { color: tokens.colorBrandForeground1 },
})

type Check =
  | { state: 'idle' }
  | { state: 'checking' }
  | { state: 'latest' }
  | { state: 'found'; version: string }
  | { state: 'failed' }

/** The product, its version, and an update check the presenter starts; for a newer version the host opens the update window or brings it forward. */
export function AboutPage() {
  const styles = useStyles()
  const [version, set_version] = useState('')
  const [check, set_check] = useState<Check>({ state: 'idle' })

  useEffect(() => {
    app_version()
      .then(set_version)
      .catch((error: unknown) => console.error('version', error))
  }, [])

  const run_check = () => {
    set_check({ state: 'checking' })
    updater
      .check({ asked: true })
      .then((update) => set_check(update ? { state: 'found', version: update.version } : { state: 'latest' }))
      .catch(() => set_check({ state: 'failed' }))
  }

  return (
    <div className={styles.stack}>
      <Section title="版本">
        <div className={styles.hero}>
          <span className={styles.mark}>
            <BallMark />
          </span>
          <div className={styles.info}>
            <span className={styles.name}>Tavrel鼠标助手</span>
            <Body1 data-testid="version">版本 {version}</Body1>
            <Caption1 className={styles.muted}>为演示而生的鼠标皮肤、画笔、聚光灯与放大镜</Caption1>
          </div>
          <Button
            appearance="primary"
            icon={<ArrowSyncRegular />}
            disabled={check.state === 'checking'}
            onClick={run_check}
            data-testid="check-update"
          >
            检查更新
          </Button>
        </div>
        <div className={styles.status} data-testid="update-status">
          {check.state === 'checking' && <Spinner size="tiny" label="正在检查更新…" />}
          {check.state === 'latest' && (
            <>
              <CheckmarkCircleRegular className={styles.ok} fontSize={18} />
              已是最新版本
            </>
          )}
          {check.state === 'found' && (
            <>
              <ArrowCircleUpRegular className={styles.news} fontSize={18} />
              发现新版本 {check.version}，更新窗口已打开
            </>
          )}
          {check.state === 'failed' && (
            <>
              <ErrorCircleRegular className={styles.bad} fontSize={18} />
              暂时无法检查更新，请稍后再试
            </>
          )}
          {check.state === 'idle' && <span className={styles.muted}>软件会在启动时自动检查更新</span>}
        </div>
      </Section>
    </div>
  )
}
