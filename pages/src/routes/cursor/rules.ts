import type { SkinPosition } from '../../settings/mouse'
import type { Skin, SkinImage } from '../../settings/skins'

/** Side of the pointer overlay in pixels for the size setting p (percent). */
export function cursor_size(percent: number): number {
  return Math.round(24 + (percent * 576) / 100)
}

/** The image a skin shows while `button` ("Left", "Middle", "Right") is held. */
export function pressed_image(skin: Skin, button: string): string {
  const key = button.toLowerCase() as SkinImage
  return Object.prototype.hasOwnProperty.call(skin.images, key)
    ? (skin.images[key] ?? skin.images.normal)
    : skin.images.normal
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

export const TAP_WINDOW_MS = 300

/**
 * Counts left-button releases; the third one, each within 300 ms of the one before,
 * completes a toggle and starts the count again. Any other button breaks the run.
 */
export class TapCounter {
  private count = 0
  private last = 0

  release(button: string, now_ms: number): boolean {
    if (button !== 'Left') {
      this.count = 0
      return false
    }
    this.count = this.count > 0 && now_ms - this.last <= TAP_WINDOW_MS ? this.count + 1 : 1
    this.last = now_ms
    if (this.count < 3) return false
    this.count = 0
    return true
  }
}
