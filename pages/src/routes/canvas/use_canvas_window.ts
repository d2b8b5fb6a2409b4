import { useAtomValue } from 'jotai'
import { useEffect, useRef, type MutableRefObject } from 'react'
import { fire, invoke, send, updater, type Hotkey } from '../../host'
import { toolbar_atom } from '../../settings'

let update_checked = false

/** Starts the framework's update check once per page load; the host handles its result. */
export function useUpdateCheck(): void {
  useEffect(() => {
    if (update_checked) return
    update_checked = true
    fire(updater.check)
  }, [])
}

/**
 * Shows the canvas while a tool is active and lets the pointer through for the pointer
 * tool; both calls go out together, neither waits. Each newly active tool reloads the
 * hotkey rows, whose single-key chords the page applies itself.
 */
export function useCanvasWindow(): MutableRefObject<Hotkey[]> {
  const tool = useAtomValue(toolbar_atom).tool
  const hotkeys = useRef<Hotkey[]>([])
  useEffect(() => {
    send('set_canvas_ignore_cursor_events', { ignore: tool === 'mouse' })
    send('set_canvas_visible', { visible: tool !== null })
    if (tool === null) return
    invoke('hotkey_list')
      .then((rows) => (hotkeys.current = rows))
      .catch((error: unknown) => console.error('hotkey_list', error))
  }, [tool])
  return hotkeys
}
