import { current_window, fire, send } from '../../host'
import { settings_store, toolbar_atom } from '../../settings'

/** Closes the menu window, then carries out the entry's id; an unknown id only closes. */
export function choose_entry(id: string): void {
  fire(current_window.close)
  switch (id) {
    case 'settings':
      send('open_settings_window')
      break
    case 'toolbar_expand':
      send('set_toolbar_expand', { expand: true })
      break
    case 'toolbar_unexpand':
      send('set_toolbar_expand', { expand: false })
      break
    case 'toolbar_invisible':
      settings_store.set(toolbar_atom, { ...settings_store.get(toolbar_atom), showFloatAction: false })
      break
  }
}

export function close_menu(): void {
  fire(current_window.close)
}
