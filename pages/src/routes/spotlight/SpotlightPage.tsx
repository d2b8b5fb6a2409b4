import { makeStyles } from '@fluentui/react-components'
import { useAtomValue } from 'jotai'
import { useWindowOpened } from '../../host'
import { presenter_atom } from '../../settings'
import { usePointerPoll } from '../../ui/use_pointer_poll'

const useStyles = makeStyles({
  page: { position: 'fixed', inset: 0, overflow: 'hidden', pointerEvents: 'none' },
  hole: {
    position: 'absolute',
    borderRadius: '50%',
    // The shadow darkens everything but the circle; the soft ring keeps the edge from looking cut out.
    transitionProperty: 'width, height, margin',
    transitionDuration: '120ms',
  },
})

/** The spotlight: the screen darkened but for a clear circle around the pointer. */
function SpotlightPage() {
  const styles = useStyles()
  const { spotlightRadius: radius, spotlightDim: dim } = useAtomValue(presenter_atom)
  // In a window made ahead the page is laid out but hidden and idle until it opens.
  const opened = useWindowOpened()
  const position = usePointerPoll(opened)
  const shade = `rgba(8, 8, 20, ${dim / 100})`
  const centre = position ?? { x: window.innerWidth / 2, y: window.innerHeight / 2 }
  return (
    <div className={styles.page} style={opened ? undefined : { visibility: 'hidden' }} data-testid="spotlight-page">
      <div
        className={styles.hole}
        data-testid="spotlight"
        style={{
          left: centre.x,
          top: centre.y,
          width: radius * 2,
          height: radius * 2,
          margin: `${-radius}px 0 0 ${-radius}px`,
          boxShadow: `0 0 0 200vmax ${shade}, inset 0 0 24px 8px ${shade}, 0 0 36px 12px ${shade}`,
        }}
      />
    </div>
  )
}

export default SpotlightPage
