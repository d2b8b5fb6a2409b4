import { Button, Caption1, makeStyles, tokens } from '@fluentui/react-components'
import { ArrowResetRegular } from '@fluentui/react-icons'
import { useEffect, useState } from 'react'
import { invoke } from '../../host'
import { hotkey_groups } from '../../tools/hotkey_names'
import { HotkeyField } from './HotkeyField'
import { Section } from './rows'

const useStyles = makeStyles({
  stack: { display: 'flex', flexDirection: 'column', gap: '20px' },
  top: { display: 'flex', alignItems: 'center', gap: '12px' },
  hint: { flexGrow: 1, color: tokens.colorNeutralForeground3 },
  reset: { flexShrink: 0, whiteSpace: 'nowrap' },
  // Two columns when a field and its label fit twice, one when the text is scaled up.
  fields: {
    display: 'grid',
    gridTemplateColumns: 'repeat(auto-fit, minmax(320px, 1fr))',
    columnGap: '28px',
    padding: '6px 0',
  },
})

/** The hotkey editor: every action's chord; a reset brings back the built-in ones. */
export function HotkeyPage() {
  const styles = useStyles()
  const [names, set_names] = useState<Set<string> | null>(null)
  const [reload, set_reload] = useState(0)

  useEffect(() => {
    invoke('hotkey_list')
      .then((rows) => set_names(new Set(rows.map((row) => row.name))))
      .catch((error: unknown) => console.error('hotkey_list', error))
  }, [])

  const reset = () => {
    invoke('hotkey_reset')
      .then((rows) => {
        set_names(new Set(rows.map((row) => row.name)))
        set_reload((count) => count + 1)
      })
      .catch((error: unknown) => console.error('hotkey_reset', error))
  }

  return (
    <div className={styles.stack}>
      <div className={styles.top}>
        <Caption1 className={styles.hint}>
          单击一项后按下新的按键组合；Esc 取消。标红的快捷键被其他程序占用，请换一个。
        </Caption1>
        <Button className={styles.reset} icon={<ArrowResetRegular />} onClick={reset} data-testid="hotkey-reset">
          恢复默认
        </Button>
      </div>
      {names &&
        hotkey_groups
          .map((group) => ({ ...group, names: group.names.filter((name) => names.has(name)) }))
          .filter((group) => group.names.length > 0)
          .map((group) => (
            <Section key={group.title} title={group.title} note={group.note}>
              <div className={styles.fields}>
                {group.names.map((name) => (
                  <HotkeyField key={name} name={name} reload={reload} />
                ))}
              </div>
            </Section>
          ))}
    </div>
  )
}
