// The zoom's window can show, and take keys, a moment before its page has mounted: an
// Escape pressed then must still close it, so presses are heard from the time the page's
// code loads and kept until the page listens.

/** Listens for Escape on `target` from now on; the returned `on_escape` hears every press,
 *  also one made before it was called (at once then). It returns its own unsubscriber. */
export function keep_escape(target: EventTarget): (handler: () => void) => () => void {
  let current: (() => void) | null = null
  let pressed_early = false
  target.addEventListener('keydown', (event) => {
    if ((event as KeyboardEvent).key !== 'Escape') return
    if (current) current()
    else pressed_early = true
  })
  return (handler) => {
    current = handler
    if (pressed_early) {
      pressed_early = false
      handler()
    }
    return () => {
      if (current === handler) current = null
    }
  }
}
