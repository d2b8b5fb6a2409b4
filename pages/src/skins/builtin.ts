import type { Skin } from '../settings/skins'
import arrow from './images/arrow.svg'
import arrow_left from './images/arrow-left.svg'
import arrow_right from './images/arrow-right.svg'
import buttons from './images/buttons.svg'
import buttons_left from './images/buttons-left.svg'
import buttons_right from './images/buttons-right.svg'
import halo from './images/halo.svg'
import halo_left from './images/halo-left.svg'
import halo_right from './images/halo-right.svg'

/** Side of every built-in skin image, image pixels. */
export const BUILTIN_SKIN_SIZE = 2000

function builtin(id: string, name: string, images: Skin['images'], hotspot: Skin['hotspot']): Skin {
  return { id, name, images, hotspot, size: BUILTIN_SKIN_SIZE, builtin: true }
}

export const builtin_skins: Skin[] = [
  builtin('arrow', '醒目箭头', { normal: arrow, left: arrow_left, right: arrow_right }, { x: 400, y: 350 }),
  builtin('halo', '聚焦光圈', { normal: halo, left: halo_left, right: halo_right }, { x: 1000, y: 1000 }),
  builtin('buttons', '按键演示', { normal: buttons, left: buttons_left, right: buttons_right }, { x: 250, y: 200 }),
]
