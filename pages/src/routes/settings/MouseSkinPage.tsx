import { makeStyles, mergeClasses, Radio, RadioGroup, tokens } from '@fluentui/react-components'
import { CheckmarkCircleFilled, CursorRegular } from '@fluentui/react-icons'
import { useAtomValue } from 'jotai'
import { convertFileSrc } from '../../host'
import { all_skins_atom, mirror_transform, mouse_atom, type Skin, type SkinPosition } from '../../settings'
import { useRecord } from '../../settings/use_record'
import { Row, Section, SliderRow } from './rows'

const useStyles = makeStyles({
  stack: { display: 'flex', flexDirection: 'column', gap: '20px' },
  grid: { display: 'grid', gridTemplateColumns: 'repeat(4, 1fr)', gap: '12px', padding: '12px 0' },
  card: {
    position: 'relative',
    display: 'flex',
    flexDirection: 'column',
    alignItems: 'center',
    gap: '8px',
    padding: '12px 8px 10px',
    borderRadius: tokens.borderRadiusXLarge,
    border: `2px solid ${tokens.colorNeutralStroke3}`,
    backgroundColor: tokens.colorNeutralBackground1,
    cursor: 'pointer',
    fontFamily: tokens.fontFamilyBase,
    fontSize: tokens.fontSizeBase300,
    color: tokens.colorNeutralForeground1,
    ':hover': { border: `2px solid ${tokens.colorBrandStroke2}` },
  },
  chosen: {
    border: `2px solid ${tokens.colorBrandStroke1}`,
    backgroundColor: tokens.colorBrandBackground2,
    ':hover': { border: `2px solid ${tokens.colorBrandStroke1}` },
  },
  preview: {
    width: '96px',
    height: '96px',
    borderRadius: tokens.borderRadiusLarge,
    display: 'flex',
    alignItems: 'center',
    justifyContent: 'center',
    color: tokens.colorNeutralForeground3,
    backgroundImage: 'linear-gradient(135deg, #eef1f7 0%, #dfe5ef 100%)',
  },
  image: { width: '88px', height: '88px', objectFit: 'contain' },
  tick: { position: 'absolute', top: '6px', right: '6px', color: tokens.colorBrandForeground1 },
  positions: { display: 'flex' },
})

const positions: { value: SkinPosition; label: string }[] = [
  { value: 'top-left', label: '左上' },
  { value: 'top-right', label: '右上' },
  { value: 'bottom-left', label: '左下' },
  { value: 'bottom-right', label: '右下' },
]

function skin_src(skin: Skin): string {
  return skin.builtin ? skin.images.normal : convertFileSrc(skin.images.normal)
}

/** Choosing the pointer skin, its opacity, size and mirroring. */
export function MouseSkinPage() {
  const styles = useStyles()
  const skins = useAtomValue(all_skins_atom)
  const [mouse, change] = useRecord(mouse_atom)
  const card = (id: string | null, name: string, picture: JSX.Element) => (
    <button
      key={id ?? 'none'}
      type="button"
      data-testid={`skin-${id ?? 'none'}`}
      aria-pressed={mouse.skin === id}
      className={mergeClasses(styles.card, mouse.skin === id && styles.chosen)}
      onClick={() => change({ skin: id })}
    >
      <span className={styles.preview}>{picture}</span>
      {name}
      {mouse.skin === id && <CheckmarkCircleFilled className={styles.tick} fontSize={20} />}
    </button>
  )
  return (
    <div className={styles.stack}>
      <Section title="选择皮肤" note="皮肤会跟随鼠标显示在屏幕上">
        <div className={styles.grid}>
          {card(null, '不使用皮肤', <CursorRegular fontSize={40} />)}
          {skins.map((skin) =>
            card(
              skin.id,
              skin.name,
              <img
                className={styles.image}
                alt=""
                src={skin_src(skin)}
                style={{ transform: mirror_transform(mouse.position) }}
              />,
            ),
          )}
        </div>
      </Section>
      <Section title="外观">
        <SliderRow
          label="不透明度"
          value={mouse.opacity}
          min={10}
          max={100}
          unit="%"
          testId="skin-opacity"
          onChange={(opacity) => change({ opacity })}
        />
        <SliderRow
          label="大小"
          hint="皮肤在屏幕上的边长"
          value={mouse.size}
          min={0}
          max={100}
          unit="%"
          testId="skin-size"
          onChange={(size) => change({ size })}
        />
        <Row label="方向" hint="皮肤朝向，指针位置随之翻转">
          <RadioGroup
            layout="horizontal"
            className={styles.positions}
            value={mouse.position}
            onChange={(_, data) => change({ position: data.value as SkinPosition })}
          >
            {positions.map(({ value, label }) => (
              <Radio key={value} value={value} label={label} />
            ))}
          </RadioGroup>
        </Row>
      </Section>
    </div>
  )
}
