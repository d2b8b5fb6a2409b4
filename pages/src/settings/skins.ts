import { atom } from 'jotai'
import { builtin_skins } from '../skins/builtin'
import { record_atom } from './record_atom'

export type SkinImage = 'normal' | 'left' | 'right' | 'middle'

/** A pointer skin: a square image with a hot spot, and images shown while a button is held. */
export interface Skin {
  id: string
  name: string
  /** Image addresses; imported skins hold absolute file paths (see `skin_image_url`). */
  images: Partial<Record<SkinImage, string>> & { normal: string }
  /** The hot spot in image pixels. */
  hotspot: { x: number; y: number }
  /** Side of the image in image pixels. */
  size: number
  builtin: boolean
}

/** Skins the presenter imported (copies in the application's `skins` folder). */
export const custom_skins_atom = record_atom<{ list: Skin[] }>('skins', { list: [] })

export const all_skins_atom = atom((get) => [...builtin_skins, ...get(custom_skins_atom).list])

export function find_skin(skins: Skin[], id: string | null): Skin | undefined {
  return id === null ? undefined : skins.find((skin) => skin.id === id)
}
