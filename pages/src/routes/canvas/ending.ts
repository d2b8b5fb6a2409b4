import { settings_store, toolbar_atom, type ToolbarRecord } from '../../settings'

// What the canvas page changes in the shared toolbar record itself, with or without its editor.

/** Ends drawing: no tool, no whiteboard. Nothing changes while no tool is active. */
export function end_drawing(): void {
  const record = settings_store.get(toolbar_atom)
  if (record.tool === null && record.background === '') return
  settings_store.set(toolbar_atom, { ...record, tool: null, background: '' })
}

/** Stores the effect of a canvas key action (line or colour) in the shared record. */
export function store_record(record: ToolbarRecord): void {
  settings_store.set(toolbar_atom, record)
}
