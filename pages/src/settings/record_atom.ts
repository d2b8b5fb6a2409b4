import { getDefaultStore } from 'jotai'
import { atomWithStorage } from 'jotai/utils'
import type { SyncStorage } from 'jotai/vanilla/utils/atomWithStorage'

// A settings record kept in local storage under one key. Every window's web view shares
// that storage, and the `storage` event brings a change made in another window here at
// once. Stored records missing newer fields take those fields from the defaults.

function record_storage<T extends object>(defaults: T): SyncStorage<T> {
  let last_text: string | null | undefined
  let last_value: T = defaults
  const read = (text: string | null): T => {
    if (text === last_text) return last_value
    last_text = text
    try {
      const parsed: unknown = text === null ? null : JSON.parse(text)
      last_value =
        parsed && typeof parsed === 'object' && !Array.isArray(parsed) ? { ...defaults, ...parsed } : defaults
    } catch {
      last_value = defaults
    }
    return last_value
  }
  return {
    getItem: (key) => read(globalThis.localStorage?.getItem(key) ?? null),
    setItem: (key, value) => localStorage.setItem(key, JSON.stringify(value)),
    removeItem: (key) => localStorage.removeItem(key),
    subscribe: (key, callback) => {
      const on_storage = (event: StorageEvent) => {
        if (event.storageArea === localStorage && event.key === key) callback(read(event.newValue))
      }
      window.addEventListener('storage', on_storage)
      return () => window.removeEventListener('storage', on_storage)
    },
  }
}

export function record_atom<T extends object>(key: string, defaults: T) {
  return atomWithStorage<T>(key, defaults, record_storage(defaults), { getOnInit: true })
}

/** The one store of the page, also used outside React (page functions, channels). */
export const settings_store = getDefaultStore()
