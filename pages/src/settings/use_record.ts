import { useAtom } from 'jotai'
import type { record_atom } from './record_atom'

type RecordAtom<T extends object> = ReturnType<typeof record_atom<T>>

/** A settings record and a setter that changes some of its fields; every window sees the change. */
export function useRecord<T extends object>(record: RecordAtom<T>): [T, (change: Partial<T>) => void] {
  const [value, set_value] = useAtom(record)
  return [value, (change) => set_value((old) => ({ ...old, ...change }))]
}
