import { makeStyles } from '@fluentui/react-components'
import { on_linux } from '../../host'
import { features_atom, mouse_atom, presenter_atom, toolbar_atom } from '../../settings'
import { HotkeyField } from './HotkeyField'
import { useRecord } from '../../settings/use_record'
import { Section, SliderRow, SwitchRow } from './rows'

// X11 cannot hide a window from other programs' captures: on Linux the switch says what it does.
const protected_hint = on_linux
  ? '本程序的截图和放大镜中不显示工具栏和鼠标皮肤；其他程序的截图和录屏不受影响'
  : '工具栏不出现在截图和录屏中'

const useStyles = makeStyles({ stack: { display: 'flex', flexDirection: 'column', gap: '20px' } })

/** The settings of each feature, with the hotkey that starts it. */
export function FeaturesPage() {
  const styles = useStyles()
  const [mouse, set_mouse] = useRecord(mouse_atom)
  const [toolbar, set_toolbar] = useRecord(toolbar_atom)
  const [features, set_features] = useRecord(features_atom)
  const [presenter, set_presenter] = useRecord(presenter_atom)
  return (
    <div className={styles.stack}>
      <Section title="鼠标皮肤">
        <SwitchRow
          label="三击切换皮肤"
          hint="快速单击左键三次，显示或隐藏皮肤"
          checked={mouse.threeTap}
          testId="three-tap"
          onChange={(threeTap) => set_mouse({ threeTap })}
        />
        <SwitchRow
          label="显示系统指针"
          hint="关闭后只显示皮肤"
          checked={mouse.cursorVisible}
          testId="cursor-visible"
          onChange={(cursorVisible) => set_mouse({ cursorVisible })}
        />
        <SwitchRow
          label="始终显示皮肤"
          hint="其他程序隐藏指针时（如播放视频）皮肤仍然显示"
          checked={mouse.alwaysVisible}
          testId="skin-always"
          onChange={(alwaysVisible) => set_mouse({ alwaysVisible })}
        />
        <HotkeyField name="hotkey_cursor_toggle" reload={0} />
      </Section>
      <Section title="悬浮工具栏">
        <SwitchRow
          label="显示悬浮工具栏"
          checked={toolbar.showFloatAction}
          testId="toolbar-visible"
          onChange={(showFloatAction) => set_toolbar({ showFloatAction })}
        />
        <SwitchRow
          label="全屏时仍显示"
          hint="放映幻灯片或全屏播放时工具栏也保持在最上层"
          checked={toolbar.alwaysVisible}
          testId="toolbar-always"
          onChange={(alwaysVisible) => set_toolbar({ alwaysVisible })}
        />
        <SwitchRow
          label="防止被录屏"
          hint={protected_hint}
          checked={toolbar.protected}
          testId="toolbar-protected"
          onChange={(value) => set_toolbar({ protected: value })}
        />
        <HotkeyField name="hotkey_toolbar_toggle" reload={0} />
      </Section>
      <Section title="画笔">
        <SwitchRow
          label="右键结束画图"
          hint="画图时单击右键，清空画布并退出，与 Esc 相同"
          checked={features.rightClickClear}
          testId="right-click-clear"
          onChange={(rightClickClear) => set_features({ rightClickClear })}
        />
        <HotkeyField name="hotkey_tool_darw" reload={0} />
      </Section>
      <Section title="聚光灯">
        <SliderRow
          label="光圈半径"
          value={presenter.spotlightRadius}
          min={60}
          max={400}
          step={10}
          unit="px"
          onChange={(spotlightRadius) => set_presenter({ spotlightRadius })}
        />
        <SliderRow
          label="背景暗度"
          value={presenter.spotlightDim}
          min={30}
          max={95}
          unit="%"
          onChange={(spotlightDim) => set_presenter({ spotlightDim })}
        />
        <HotkeyField name="hotkey_tool_spotlight" reload={0} />
      </Section>
      <Section title="放大镜">
        <SliderRow
          label="放大倍数"
          hint="使用时滚动滚轮也可调整"
          value={presenter.magnifierZoom}
          min={1.5}
          max={6}
          step={0.5}
          unit="×"
          onChange={(magnifierZoom) => set_presenter({ magnifierZoom })}
        />
        <SliderRow
          label="镜片大小"
          value={presenter.magnifierSize}
          min={160}
          max={600}
          step={20}
          unit="px"
          onChange={(magnifierSize) => set_presenter({ magnifierSize })}
        />
        <HotkeyField name="hotkey_tool_magnifier" reload={0} />
      </Section>
      <Section title="屏幕缩放">
        <SliderRow
          label="初始倍数"
          hint="单击后可直接在放大的画面上标注"
          value={presenter.screenZoom}
          min={1.5}
          max={5}
          step={0.5}
          unit="×"
          onChange={(screenZoom) => set_presenter({ screenZoom })}
        />
        <HotkeyField name="hotkey_screenshot" reload={0} />
      </Section>
      <Section title="倒计时">
        <SwitchRow
          label="结束提示音"
          checked={presenter.countdownSound}
          onChange={(countdownSound) => set_presenter({ countdownSound })}
        />
        <HotkeyField name="hotkey_tool_countdown" reload={0} />
      </Section>
    </div>
  )
}
