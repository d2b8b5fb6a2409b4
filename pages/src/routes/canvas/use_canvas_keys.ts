import type { Editor } from 'tldraw'
import { useEffect, type MutableRefObject } from 'react'
import type { Hotkey } from '../../host'
import { features_atom, settings_store, toolbar_atom } from '../../settings'
import { canvas_key_actions, switch_tool } from '../../tools/switch_tool'
import { end_drawing, store_record } from './ending'
import { is_single_key } from './tool_map'

/** The line or colour action whose stored chord is this key, if any. */
function key_action(rows: Hotkey[], key: string): string | undefined {
  return rows.find((row) => canvas_key_actions.includes(row.name) && is_single_key(row.value) && row.value === key)
    ?.name
}

function is_editable(target: EventTarget | null): boolean {
  return (
    target instanceof HTMLElement &&
    (target.isContentEditable || target instanceof HTMLTextAreaElement || target instanceof HTMLInputElement)
  )
}

/**
 * Escape ends drawing (unless a text is being edited: then it only ends the editing); a
 * right click does so when that feature is on; single keys apply the line and colour
 * hotkeys while a tool is active. Listeners run in the capture phase, before the editor's.
 */
export function useCanvasKeys(editor: Editor | null, hotkeys: MutableRefObject<Hotkey[]>): void {
  useEffect(() => {
    // Keys typed into a note or a text are the text's, also in the moment before the editor knows.
    const editing = (event: KeyboardEvent) => editor?.getEditingShapeId() != null || is_editable(event.target)
    const keydown = (event: KeyboardEvent) => {
      if (event.key === 'Escape') {
        if (!editing(event)) {
          // Handled here, so the web view does not hand the press back to the window: the
          // canvas is hidden by then, and the next key the view got (the first one of the
          // next drawing) would go to the window instead of the page.
          event.preventDefault()
          end_drawing()
        }
        return
      }
      const record = settings_store.get(toolbar_atom)
      if (record.tool === null || editing(event) || event.repeat) return
      if (event.ctrlKey || event.altKey || event.metaKey) return
      const action = key_action(hotkeys.current, event.key)
      const effect = action ? switch_tool(action, record) : null
      if (!effect) return
      event.preventDefault()
      store_record(effect.record)
    }
    const contextmenu = () => {
      if (settings_store.get(features_atom).rightClickClear) end_drawing()
    }
    window.addEventListener('keydown', keydown, true)
    window.addEventListener('contextmenu', contextmenu, true)
    return () => {
      window.removeEventListener('keydown', keydown, true)
      window.removeEventListener('contextmenu', contextmenu, true)
    }
  }, [editor, hotkeys])
}
