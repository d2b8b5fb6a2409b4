// The countdown's clock: a span of time that runs down while started. Times are in
// milliseconds of one monotonic clock, so a busy page or a slept timer never drifts.

export interface Timer {
  /** The time set, what a reset goes back to. */
  duration: number
  /** Time left when last paused or set. */
  left: number
  /** Clock reading when last started; null while paused. */
  since: number | null
}

export const MAX_DURATION = (99 * 60 + 59) * 1000

export function set_timer(duration: number): Timer {
  const clamped = Math.min(MAX_DURATION, Math.max(0, Math.round(duration / 1000) * 1000))
  return { duration: clamped, left: clamped, since: null }
}

export function remaining(timer: Timer, now: number): number {
  return timer.since === null ? timer.left : Math.max(0, timer.left - (now - timer.since))
}

export function start(timer: Timer, now: number): Timer {
  if (timer.since !== null || timer.left <= 0) return timer
  return { ...timer, since: now }
}

export function pause(timer: Timer, now: number): Timer {
  return timer.since === null ? timer : { ...timer, left: remaining(timer, now), since: null }
}

export function reset(timer: Timer): Timer {
  return set_timer(timer.duration)
}

export const is_running = (timer: Timer, now: number) => timer.since !== null && remaining(timer, now) > 0
export const is_done = (timer: Timer, now: number) => timer.duration > 0 && remaining(timer, now) === 0
export const is_untouched = (timer: Timer) => timer.since === null && timer.left === timer.duration

/** "mm:ss"; a second shows until it has fully passed, so 00:00 means time is up. */
export function clock_text(ms: number): string {
  const seconds = Math.ceil(ms / 1000)
  const pad = (n: number) => String(n).padStart(2, '0')
  return `${pad(Math.floor(seconds / 60))}:${pad(seconds % 60)}`
}
