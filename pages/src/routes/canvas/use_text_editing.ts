import { useEffect } from 'react'
import { useValue, type Editor } from 'tldraw'
import { settings_store, toolbar_atom } from '../../settings'
import { apply_tool } from './drawing'

/** Puts the caret after the text when the editor selects all of what was typed into a new shape. */
function keep_typed_text(input: EventTarget | null): void {
  if (!(input instanceof HTMLTextAreaElement) || input.value.length === 0) return
  if (input.selectionStart === 0 && input.selectionEnd === input.value.length)
    input.setSelectionRange(input.value.length, input.value.length)
}

/**
 * The editor edits a new note or text in its select tool: when the editing ends, the
 * toolbar's tool comes back, so the canvas and the toolbar agree.
 *
 * The editor selects a shape's whole text one frame after its input gets the focus; in a
 * window just shown, frames start late and the first letters typed into a new shape would
 * be selected and replaced by the next one. For a shape that starts empty, that first
 * selection is undone: when its event comes, and in the first two frames (a key press can
 * be handled before the event).
 */
export function useTextEditing(editor: Editor | null): void {
  const editing = useValue('editing shape', () => editor?.getEditingShapeId() ?? null, [editor])
  useEffect(() => {
    if (!editor) return
    if (editing === null) {
      apply_tool(editor, settings_store.get(toolbar_atom).tool)
      return
    }
    const props = editor.getShape(editing)?.props as { text?: string } | undefined
    if (props?.text) return
    const once = (event: Event) => {
      document.removeEventListener('select', once, true)
      keep_typed_text(event.target)
    }
    let frames = 2
    const each_frame = () => {
      keep_typed_text(document.activeElement)
      frames -= 1
      if (frames > 0) frame = requestAnimationFrame(each_frame)
    }
    let frame = requestAnimationFrame(each_frame)
    document.addEventListener('select', once, true)
    return () => {
      cancelAnimationFrame(frame)
      document.removeEventListener('select', once, true)
    }
  }, [editor, editing])
}
