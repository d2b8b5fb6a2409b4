import { useEffect, useRef, useState } from 'react'
import { play_chime, prepare_chime } from './chime'
import {
  clock_text,
  is_done,
  is_running,
  is_untouched,
  pause,
  remaining,
  reset,
  set_timer,
  start,
  type Timer,
} from './timer'

/** The page's timer, ticking while it runs; the chime sounds once when it reaches zero. */
export function useCountdown(initial_ms: number, sound: boolean) {
  const [timer, set_state] = useState<Timer>(() => set_timer(initial_ms))
  const [now, set_now] = useState(() => performance.now())
  const chimed = useRef(false)
  const running = is_running(timer, now)

  useEffect(() => {
    if (timer.since === null) return
    const tick = window.setInterval(() => set_now(performance.now()), 100)
    return () => window.clearInterval(tick)
  }, [timer.since])

  const done = is_done(timer, now)
  useEffect(() => {
    if (!done) {
      chimed.current = false
      return
    }
    if (chimed.current) return
    chimed.current = true
    if (sound) play_chime().catch((error: unknown) => console.error('chime', error))
  }, [done, sound])

  const at = () => {
    const moment = performance.now()
    set_now(moment)
    return moment
  }
  return {
    timer,
    left: remaining(timer, now),
    text: clock_text(remaining(timer, now)),
    running,
    done,
    untouched: is_untouched(timer),
    /** Starts or pauses; called in the click or key press, which lets the chime be prepared. */
    toggle: () => {
      if (sound) prepare_chime()
      const moment = at()
      set_state((old) =>
        is_running(old, moment) ? pause(old, moment) : start(is_done(old, moment) ? reset(old) : old, moment),
      )
    },
    reset: () => set_state((old) => reset(old)),
    set: (ms: number) => set_state(set_timer(ms)),
  }
}
