import { record_atom } from './record_atom'

export type SkinPosition = 'top-left' | 'top-right' | 'bottom-left' | 'bottom-right'

/** The record `mouse`: the pointer skin and the system pointer. */
export interface MouseRecord {
  /** The chosen skin's id, or null for none. */
  skin: string | null
  /** Opacity of the skin image, percent. */
  opacity: number
  /** Size of the overlay, percent (0: 24 px, 100: 600 px). */
  size: number
  /** How the image is mirrored; the hot spot follows. */
  position: SkinPosition
  /** Three quick left clicks toggle the skin. */
  threeTap: boolean
  /** The system pointer stays visible. */
  cursorVisible: boolean
  /** The skin stays shown while another program hides the pointer. */
  alwaysVisible: boolean
}

export const mouse_defaults: MouseRecord = {
  skin: null,
  opacity: 100,
  size: 30,
  position: 'top-left',
  threeTap: false,
  cursorVisible: true,
  alwaysVisible: false,
}

export const mouse_atom = record_atom<MouseRecord>('mouse', mouse_defaults)

/** Side of the pointer overlay in pixels for the size setting p (percent). */
export function cursor_size(percent: number): number {
  return Math.round(24 + (percent * 576) / 100)
}

/** CSS transform that mirrors the image for its position. */
export function mirror_transform(position: string): string {
  const mirrors: Record<SkinPosition, string> = {
    'top-left': 'none',
    'top-right': 'scaleX(-1)',
    'bottom-left': 'scaleY(-1)',
    'bottom-right': 'scale(-1, -1)',
  }
  return mirrors[position as SkinPosition] ?? 'none'
}
