import { makeStyles, tokens } from '@fluentui/react-components'
import {
  BookOpenRegular,
  ChatBubblesQuestionRegular,
  GlobeRegular,
  OpenRegular,
  ShieldCheckmarkRegular,
  type FluentIcon,
} from '@fluentui/react-icons'
import { fire, open_url } from '../../host'
import { Section } from './rows'

interface Entry {
  title: string
  text: string
  url: string
  icon: FluentIcon
}

const entries: Entry[] = [
  { title: '使用帮助', text: '每个工具的用法与常见问题', url: 'https://www.tavrelapp.com/help', icon: BookOpenRegular },
  {
    title: '意见反馈',
    text: '告诉我们你的想法或遇到的问题',
    url: 'https://www.tavrelapp.com/feedback',
    icon: ChatBubblesQuestionRegular,
  },
  { title: '官方网站', text: '新版本、更新日志与更多产品', url: 'https://www.tavrelapp.com', icon: GlobeRegular },
  {
    title: '隐私政策',
    text: '我们如何对待你的数据',
    url: 'https://www.tavrelapp.com/privacy',
    icon: ShieldCheckmarkRegular,
  },
]

const useStyles = makeStyles({
  entry: {
    display: 'flex',
    alignItems: 'center',
    gap: '14px',
    minHeight: '60px',
    width: '100%',
    padding: '0 4px',
    border: 'none',
    backgroundColor: 'transparent',
    textAlign: 'left',
    cursor: 'pointer',
    fontFamily: tokens.fontFamilyBase,
    ':not(:last-child)': { borderBottom: `1px solid ${tokens.colorNeutralStroke3}` },
    ':hover': { backgroundColor: tokens.colorNeutralBackground1Hover },
  },
  icon: { color: tokens.colorBrandForeground1, flexShrink: 0 },
  text: { flexGrow: 1, display: 'flex', flexDirection: 'column', gap: '2px' },
  title: { fontSize: tokens.fontSizeBase300, color: tokens.colorNeutralForeground1 },
  hint: { fontSize: tokens.fontSizeBase200, color: tokens.colorNeutralForeground3 },
  open: { color: tokens.colorNeutralForeground3 },
})

/** Help, feedback and the maker's pages, opened in the browser. */
export function MorePage() {
  const styles = useStyles()
  return (
    <Section title="帮助与链接">
      {entries.map(({ title, text, url, icon: Icon }) => (
        <button key={url} type="button" className={styles.entry} onClick={() => fire(() => open_url(url))}>
          <Icon className={styles.icon} fontSize={24} />
          <span className={styles.text}>
            <span className={styles.title}>{title}</span>
            <span className={styles.hint}>{text}</span>
          </span>
          <OpenRegular className={styles.open} fontSize={16} />
        </button>
      ))}
    </Section>
  )
}
