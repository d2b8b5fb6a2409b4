import { makeStyles, Tab, TabList, tokens } from '@fluentui/react-components'
import {
  CursorHoverRegular,
  InfoRegular,
  KeyboardRegular,
  AppsListRegular,
  OptionsRegular,
  SettingsRegular,
  type FluentIcon,
} from '@fluentui/react-icons'
import type { ComponentType } from 'react'
import { useNavigate, useParams } from 'react-router'
import { WindowFrame } from '../../ui/WindowFrame'
import { AboutPage } from './AboutPage'
import { BasicPage } from './BasicPage'
import { FeaturesPage } from './FeaturesPage'
import { HotkeyPage } from './HotkeyPage'
import { MorePage } from './MorePage'
import { MouseSkinPage } from './MouseSkinPage'

interface SettingsTab {
  name: string
  label: string
  icon: FluentIcon
  page: ComponentType
}

const tabs: SettingsTab[] = [
  { name: 'mouseskin', label: '鼠标皮肤', icon: CursorHoverRegular, page: MouseSkinPage },
  { name: 'features', label: '功能设置', icon: OptionsRegular, page: FeaturesPage },
  { name: 'hotkey', label: '快捷键', icon: KeyboardRegular, page: HotkeyPage },
  { name: 'basic', label: '基本设置', icon: SettingsRegular, page: BasicPage },
  { name: 'about', label: '关于', icon: InfoRegular, page: AboutPage },
  { name: 'more', label: '更多', icon: AppsListRegular, page: MorePage },
]

const useStyles = makeStyles({
  layout: { height: '100%', display: 'flex' },
  nav: {
    width: '188px',
    flexShrink: 0,
    padding: '14px 10px',
    boxSizing: 'border-box',
    backgroundColor: tokens.colorNeutralBackground2,
    borderRight: `1px solid ${tokens.colorNeutralStroke3}`,
  },
  tab: { width: '100%', justifyContent: 'flex-start', height: '40px' },
  content: {
    flexGrow: 1,
    minWidth: 0,
    overflowY: 'auto',
    padding: '20px 28px 28px',
    backgroundColor: tokens.colorNeutralBackground3,
  },
  heading: {
    margin: '0 0 16px',
    fontSize: tokens.fontSizeBase600,
    fontWeight: tokens.fontWeightSemibold,
    color: tokens.colorNeutralForeground1,
  },
})

/** The settings window: "/settings" shows the skins, "/settings/<page>" the page of that name. */
export default function SettingsPage() {
  const styles = useStyles()
  const navigate = useNavigate()
  const { page = 'mouseskin' } = useParams()
  const current = tabs.find((tab) => tab.name === page) ?? tabs[0]
  const Page = current.page
  return (
    <WindowFrame title="Tavrel鼠标助手 设置" minimizable>
      <div className={styles.layout}>
        <nav className={styles.nav}>
          <TabList
            vertical
            size="large"
            selectedValue={current.name}
            onTabSelect={(_, data) => navigate(`/settings/${String(data.value)}`)}
          >
            {tabs.map(({ name, label, icon: Icon }) => (
              <Tab key={name} value={name} icon={<Icon />} className={styles.tab} data-testid={`tab-${name}`}>
                {label}
              </Tab>
            ))}
          </TabList>
        </nav>
        <main className={styles.content} data-testid={`page-${current.name}`}>
          <h1 className={styles.heading}>{current.label}</h1>
          <Page />
        </main>
      </div>
    </WindowFrame>
  )
}
