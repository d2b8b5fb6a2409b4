/** The origin of the screen's available area, which desktop positions are measured from. */
export function available_origin(): { left: number; top: number } {
  const area = window.screen as Screen & { availLeft?: number; availTop?: number }
  return { left: area.availLeft ?? 0, top: area.availTop ?? 0 }
}

/** A desktop position (host coordinates) as a position in this full-screen page. */
export function to_page(position: { x: number; y: number }): { x: number; y: number } {
  const { left, top } = available_origin()
  return { x: position.x - left, y: position.y - top }
}
