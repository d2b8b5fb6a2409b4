import { makeStyles } from '@fluentui/react-components'
import { useAtomValue } from 'jotai'
import { useEffect, useMemo, useRef, useState } from 'react'
import { convertFileSrc, send, usePageFunction } from '../../host'
import { all_skins_atom, find_skin, mirror_transform, mouse_atom, type Skin } from '../../settings'
import { TapCounter, pressed_image } from './rules'

const useStyles = makeStyles({
  image: { display: 'block', width: '100%', height: '100%', objectFit: 'contain', pointerEvents: 'none' },
})

/** Built-in images are page assets; imported ones are local files served by the host. */
function image_url(skin: Skin, address: string): string {
  return skin.builtin ? address : convertFileSrc(address)
}

/** The pointer overlay: the chosen skin, swapped while a mouse button is held. */
export default function CursorPage() {
  const styles = useStyles()
  const settings = useAtomValue(mouse_atom)
  const skin = find_skin(useAtomValue(all_skins_atom), settings.skin)
  const [held, set_held] = useState<string | null>(null)
  const taps = useMemo(() => new TapCounter(), [])
  const three_tap = useRef(settings.threeTap)
  three_tap.current = settings.threeTap

  usePageFunction('onMousePress', (button) => set_held(button))
  usePageFunction('onMouseRelease', (button) => {
    set_held(null)
    if (taps.release(button, performance.now()) && three_tap.current) send('cursor_toggle')
  })

  // The pressed-button images are fetched ahead, so a click shows at once.
  useEffect(() => {
    if (skin) Object.values(skin.images).forEach((address) => (new Image().src = image_url(skin, address)))
  }, [skin])

  if (!skin) return null
  const address = held ? pressed_image(skin, held) : skin.images.normal
  return (
    <img
      className={styles.image}
      data-testid="skin"
      alt=""
      draggable={false}
      src={image_url(skin, address)}
      style={{ opacity: settings.opacity / 100, transform: mirror_transform(settings.position) }}
    />
  )
}
