import { Button, makeStyles } from '@fluentui/react-components'
import { useEffect, useState } from 'react'
import { autostart } from '../../host'
import {
  features_atom,
  features_defaults,
  mouse_atom,
  mouse_defaults,
  presenter_atom,
  presenter_defaults,
  settings_store,
} from '../../settings'
import { Row, Section, SwitchRow } from './rows'

const useStyles = makeStyles({ stack: { display: 'flex', flexDirection: 'column', gap: '20px' } })

/** Puts the skin, feature and tool settings back as they came; the hotkeys and the pen stay. */
function restore_defaults() {
  settings_store.set(mouse_atom, mouse_defaults)
  settings_store.set(features_atom, features_defaults)
  settings_store.set(presenter_atom, presenter_defaults)
}

/** Start at login, and going back to the default settings. */
export function BasicPage() {
  const styles = useStyles()
  const [enabled, set_enabled] = useState<boolean | null>(null)

  useEffect(() => {
    autostart
      .is_enabled()
      .then(set_enabled)
      .catch((error: unknown) => console.error('autostart', error))
  }, [])

  const toggle = (on: boolean) => {
    set_enabled(on)
    ;(on ? autostart.enable() : autostart.disable())
      .then(() => autostart.is_enabled())
      .then(set_enabled)
      .catch((error: unknown) => console.error('autostart', error))
  }

  return (
    <div className={styles.stack}>
      <Section title="启动">
        <SwitchRow
          label="开机自动启动"
          hint="登录系统后自动在后台运行，托盘中可随时打开"
          checked={enabled === true}
          testId="autostart"
          onChange={toggle}
        />
      </Section>
      <Section title="恢复">
        <Row label="恢复默认设置" hint="皮肤、功能与演示工具的设置回到初始状态（快捷键请在快捷键页恢复）">
          <Button onClick={restore_defaults}>恢复</Button>
        </Row>
      </Section>
    </div>
  )
}
