import { Body1, Button, makeStyles, tokens } from '@fluentui/react-components'
import { WarningRegular } from '@fluentui/react-icons'
import { useEffect, useState } from 'react'
import { current_window, fire, invoke, send } from '../../host'
import { hotkey_label } from '../../tools/hotkey_names'
import { ChordKeys } from '../../ui/ChordKeys'
import { WindowFrame } from '../../ui/WindowFrame'

const useStyles = makeStyles({
  body: {
    display: 'flex',
    flexDirection: 'column',
    alignItems: 'center',
    gap: tokens.spacingVerticalM,
    padding: '28px 28px 24px',
    height: '100%',
    boxSizing: 'border-box',
  },
  mark: {
    width: '64px',
    height: '64px',
    borderRadius: tokens.borderRadiusCircular,
    display: 'flex',
    alignItems: 'center',
    justifyContent: 'center',
    backgroundColor: tokens.colorPaletteDarkOrangeBackground1,
    color: tokens.colorPaletteDarkOrangeForeground1,
  },
  text: { textAlign: 'center', color: tokens.colorNeutralForeground2, lineHeight: tokens.lineHeightBase400 },
  list: {
    alignSelf: 'stretch',
    flexGrow: 1,
    overflowY: 'auto',
    display: 'flex',
    flexDirection: 'column',
    gap: '6px',
    padding: '10px 12px',
    borderRadius: tokens.borderRadiusLarge,
    backgroundColor: tokens.colorNeutralBackground2,
  },
  row: {
    display: 'flex',
    alignItems: 'center',
    justifyContent: 'space-between',
    gap: '8px',
    fontSize: tokens.fontSizeBase300,
  },
  buttons: { display: 'flex', gap: tokens.spacingHorizontalM, alignSelf: 'stretch' },
  button: { flexGrow: 1 },
})

/** The notice that some hotkeys could not be registered, with a way to the hotkey settings. */
export default function HotkeyConflictPage() {
  const styles = useStyles()
  const [rows, set_rows] = useState<{ name: string; value: string | null }[]>([])

  useEffect(() => {
    invoke('hotkey_list')
      .then((list) => set_rows(list.filter((row) => row.conflict)))
      .catch((error: unknown) => console.error('hotkey_list', error))
  }, [])

  const to_settings = () => {
    send('open_settings_window', { path: 'hotkey' })
    fire(current_window.close)
  }

  return (
    <WindowFrame title="快捷键冲突">
      <div className={styles.body}>
        <div className={styles.mark}>
          <WarningRegular fontSize={34} />
        </div>
        <Body1 className={styles.text}>
          有快捷键已被其他程序占用，暂时无法使用。
          <br />
          可以在设置中换一个按键组合。
        </Body1>
        <div className={styles.list} data-testid="conflicts">
          {rows.map((row) => (
            <div key={row.name} className={styles.row}>
              <span>{hotkey_label(row.name)}</span>
              <ChordKeys chord={row.value} />
            </div>
          ))}
        </div>
        <div className={styles.buttons}>
          <Button className={styles.button} size="large" onClick={() => fire(current_window.close)}>
            我知道了
          </Button>
          <Button className={styles.button} size="large" appearance="primary" onClick={to_settings}>
            去设置快捷键
          </Button>
        </div>
      </div>
    </WindowFrame>
  )
}
