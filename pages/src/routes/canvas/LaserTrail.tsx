import { useEffect, useRef } from 'react'
import { SPOT_PX, TRAIL_PX, fade, visible_points, type TrailPoint } from './laser_trail'

interface Pointer {
  trail: TrailPoint[]
  /** Where the spot is; none before the first move and after the pointer leaves the page. */
  spot: { x: number; y: number } | null
}

function record_move(pointer: Pointer, event: PointerEvent): void {
  // Coalesced events keep every point a fast mouse reported between two frames.
  const events = event.getCoalescedEvents?.() ?? []
  // The page's clock, not the events' stamps: the trail is aged against it when painted.
  const now = performance.now()
  for (const each of events.length > 0 ? events : [event])
    pointer.trail.push({ x: each.clientX, y: each.clientY, at: now })
  pointer.spot = { x: event.clientX, y: event.clientY }
}

function fit(canvas: HTMLCanvasElement): CanvasRenderingContext2D | null {
  const ratio = window.devicePixelRatio
  const width = Math.round(window.innerWidth * ratio)
  const height = Math.round(window.innerHeight * ratio)
  if (canvas.width !== width || canvas.height !== height) Object.assign(canvas, { width, height })
  const context = canvas.getContext('2d')
  context?.setTransform(ratio, 0, 0, ratio, 0, 0)
  return context
}

function paint(context: CanvasRenderingContext2D, pointer: Pointer, color: string, now: number): void {
  context.clearRect(0, 0, window.innerWidth, window.innerHeight)
  pointer.trail = visible_points(pointer.trail, now)
  const { trail } = pointer
  context.strokeStyle = color
  context.fillStyle = color
  context.lineCap = 'butt'
  for (let i = 1; i < trail.length; i += 1) {
    const alpha = fade(trail[i].at, now)
    context.globalAlpha = alpha
    context.lineWidth = Math.max(1, TRAIL_PX * alpha)
    context.beginPath()
    context.moveTo(trail[i - 1].x, trail[i - 1].y)
    context.lineTo(trail[i].x, trail[i].y)
    context.stroke()
  }
  const { spot } = pointer
  if (!spot) return
  context.globalAlpha = 1
  context.shadowColor = color
  context.shadowBlur = SPOT_PX / 2
  context.beginPath()
  context.arc(spot.x, spot.y, SPOT_PX / 2, 0, Math.PI * 2)
  context.fill()
  context.shadowBlur = 0
}

/**
 * The laser pointer, drawn over the canvas while the laser tool is active: a spot under the
 * pointer and a trail that fades with time, whatever rate the pointer reports at.
 */
export function LaserTrail({ color }: { color: string }) {
  const canvas = useRef<HTMLCanvasElement>(null)
  useEffect(() => {
    const pointer: Pointer = { trail: [], spot: null }
    const move = (event: PointerEvent) => record_move(pointer, event)
    const leave = () => (pointer.spot = null)
    let frame = 0
    const draw = () => {
      const context = canvas.current && fit(canvas.current)
      if (context) paint(context, pointer, color, performance.now())
      frame = requestAnimationFrame(draw)
    }
    window.addEventListener('pointermove', move, true)
    document.documentElement.addEventListener('pointerleave', leave)
    frame = requestAnimationFrame(draw)
    return () => {
      cancelAnimationFrame(frame)
      window.removeEventListener('pointermove', move, true)
      document.documentElement.removeEventListener('pointerleave', leave)
    }
  }, [color])
  return <canvas ref={canvas} className="laser-trail" data-testid="laser-trail" />
}
