import { Button, FluentProvider, makeStyles, mergeClasses, tokens } from '@fluentui/react-components'
import {
  ArrowResetRegular,
  DismissRegular,
  FullScreenMaximizeRegular,
  FullScreenMinimizeRegular,
  PauseFilled,
  PinOffRegular,
  PinRegular,
  PlayFilled,
  SpeakerMuteRegular,
  Speaker2Regular,
  SubtractRegular,
} from '@fluentui/react-icons'
import { useEffect } from 'react'
import { dark_theme } from '../../app/theme'
import { current_window, fire } from '../../host'
import { presenter_atom } from '../../settings'
import { useRecord } from '../../settings/use_record'
import { prepare_chime } from './chime'
import { TimeSetter } from './TimeSetter'
import { useCountdown } from './use_countdown'
import { useWindowState } from './use_window_state'
import { openedOnly } from '../../ui/opened_only'

const useStyles = makeStyles({
  provider: { height: '100%', background: 'transparent' },
  page: {
    height: '100%',
    display: 'flex',
    flexDirection: 'column',
    boxSizing: 'border-box',
    overflow: 'hidden',
    borderRadius: tokens.borderRadiusXLarge,
    border: '1px solid rgba(255, 255, 255, 0.12)',
    backgroundImage: 'radial-gradient(120% 90% at 50% 0%, #2B2864 0%, #17142A 70%)',
    color: '#fff',
  },
  full: { borderRadius: 0, border: 'none' },
  bar: { flexShrink: 0, height: '44px', display: 'flex', alignItems: 'center', gap: '2px', padding: '0 6px 0 16px' },
  title: { flexGrow: 1, fontSize: tokens.fontSizeBase300, color: 'rgba(255, 255, 255, 0.7)', letterSpacing: '0.08em' },
  control: { minWidth: '36px', width: '36px', height: '32px', color: 'rgba(255, 255, 255, 0.8)' },
  close: { ':hover': { backgroundColor: tokens.colorPaletteRedBackground3, color: '#fff' } },
  stage: {
    flexGrow: 1,
    minHeight: 0,
    display: 'flex',
    flexDirection: 'column',
    alignItems: 'center',
    justifyContent: 'center',
    gap: '3vh',
  },
  digits: {
    fontSize: 'min(30vw, 48vh)',
    lineHeight: 1,
    fontWeight: 600,
    fontVariantNumeric: 'tabular-nums',
    letterSpacing: '-0.02em',
    textShadow: '0 0.04em 0.12em rgba(0, 0, 0, 0.45)',
  },
  warn: { color: '#FFD66B' },
  over: {
    color: '#FF6B6B',
    animationName: { '0%': { opacity: 1 }, '50%': { opacity: 0.35 }, '100%': { opacity: 1 } },
    animationDuration: '1s',
    animationIterationCount: 'infinite',
  },
  track: {
    width: 'min(70vw, 900px)',
    height: '6px',
    borderRadius: '3px',
    backgroundColor: 'rgba(255, 255, 255, 0.12)',
    overflow: 'hidden',
  },
  fill: {
    height: '100%',
    borderRadius: '3px',
    backgroundImage: 'linear-gradient(90deg, #8885E5, #BEBCF5)',
    transitionProperty: 'width',
    transitionDuration: '100ms',
  },
  controls: { display: 'flex', alignItems: 'center', gap: '16px', paddingBottom: '4vh' },
  play: { minWidth: '64px', width: '64px', height: '64px', borderRadius: tokens.borderRadiusCircular },
  round: { minWidth: '48px', width: '48px', height: '48px', borderRadius: tokens.borderRadiusCircular },
})

/** The countdown: set a time, start, pause, reset; big digits, a chime at zero, pin and full screen. */
function CountdownPage() {
  const styles = useStyles()
  const [presenter, change] = useRecord(presenter_atom)
  const clock = useCountdown(presenter.countdownSeconds * 1000, presenter.countdownSound)
  const view = useWindowState()

  useEffect(() => {
    const key = (event: KeyboardEvent) => {
      if (event.key === ' ' || event.key === 'Enter') clock.toggle()
      else if (event.key === 'r' || event.key === 'R') clock.reset()
      else if (event.key === 'F11' || event.key === 'f') view.toggle_full()
      else if (event.key === 'Escape' && view.full) view.toggle_full(false)
      else return
      event.preventDefault()
    }
    window.addEventListener('keydown', key)
    return () => window.removeEventListener('keydown', key)
  })

  const choose = (ms: number) => {
    clock.set(ms)
    change({ countdownSeconds: Math.round(ms / 1000) })
  }
  const share = clock.timer.duration > 0 ? clock.left / clock.timer.duration : 0
  const tone = clock.done ? styles.over : clock.running && clock.left <= 10_000 ? styles.warn : undefined
  const drag = (event: React.MouseEvent) => {
    if (event.button === 0 && !(event.target as HTMLElement).closest('button') && !view.full)
      fire(current_window.start_dragging)
  }
  const icon_button = (label: string, icon: JSX.Element, action: () => void, extra?: string) => (
    <Button
      appearance="subtle"
      aria-label={label}
      title={label}
      icon={icon}
      className={mergeClasses(styles.control, extra)}
      onClick={action}
    />
  )

  return (
    <FluentProvider theme={dark_theme} className={styles.provider}>
      <div className={mergeClasses(styles.page, view.full && styles.full)} data-testid="countdown">
        <div className={styles.bar} onMouseDown={drag}>
          <span className={styles.title}>倒计时</span>
          {icon_button(
            presenter.countdownSound ? '关闭提示音' : '开启提示音',
            presenter.countdownSound ? <Speaker2Regular /> : <SpeakerMuteRegular />,
            () => {
              if (!presenter.countdownSound) prepare_chime()
              change({ countdownSound: !presenter.countdownSound })
            },
          )}
          {icon_button(
            view.pinned ? '取消置顶' : '置顶',
            view.pinned ? <PinOffRegular /> : <PinRegular />,
            view.toggle_pin,
          )}
          {icon_button('最小化', <SubtractRegular />, () => fire(current_window.minimize))}
          {icon_button(
            view.full ? '退出全屏' : '全屏',
            view.full ? <FullScreenMinimizeRegular /> : <FullScreenMaximizeRegular />,
            () => view.toggle_full(),
          )}
          {icon_button('关闭', <DismissRegular />, () => fire(current_window.close), styles.close)}
        </div>
        <div className={styles.stage}>
          <div className={mergeClasses(styles.digits, tone)} data-testid="digits" role="timer" aria-live="off">
            {clock.text}
          </div>
          <div className={styles.track}>
            <div className={styles.fill} style={{ width: `${share * 100}%` }} />
          </div>
          {clock.untouched && !clock.running && <TimeSetter ms={clock.timer.duration} onChange={choose} />}
        </div>
        <div className={styles.stage} style={{ flexGrow: 0 }}>
          <div className={styles.controls}>
            <Button
              className={styles.round}
              aria-label="重置"
              title="重置 (R)"
              icon={<ArrowResetRegular />}
              onClick={clock.reset}
              data-testid="reset"
            />
            <Button
              className={styles.play}
              appearance="primary"
              aria-label={clock.running ? '暂停' : '开始'}
              title={clock.running ? '暂停 (空格)' : '开始 (空格)'}
              icon={clock.running ? <PauseFilled fontSize={30} /> : <PlayFilled fontSize={30} />}
              onClick={clock.toggle}
              data-testid="start"
              disabled={clock.timer.duration === 0}
            />
          </div>
        </div>
      </div>
    </FluentProvider>
  )
}

export default openedOnly(CountdownPage)
