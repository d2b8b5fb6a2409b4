import type { Skin, SkinImage } from '../../settings/skins'

/** The image a skin shows while `button` ("Left", "Middle", "Right") is held. */
export function pressed_image(skin: Skin, button: string): string {
  const key = button.toLowerCase() as SkinImage
  return Object.prototype.hasOwnProperty.call(skin.images, key)
    ? (skin.images[key] ?? skin.images.normal)
    : skin.images.normal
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
