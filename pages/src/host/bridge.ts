// The transport to the host: `window.__TAVREL_IPC__`, defined by the framework before any
// script of the page runs (docs/bridge.md). Every call is one JSON text handed to `post`;
// the host settles it by calling `receive` and raises events through `event`.

export type EventHandler = (payload: unknown) => void

interface Transport {
  label: string
  kept?: boolean
  post(message: string): void
  receive: (id: number, ok: boolean, value: unknown) => void
  event: (name: string, payload: unknown) => void
}

declare global {
  interface Window {
    __TAVREL_IPC__?: Transport
  }
}

interface Pending {
  resolve: (value: unknown) => void
  reject: (reason: unknown) => void
}

const pending = new Map<number, Pending>()
const listeners = new Map<string, Set<EventHandler>>()
let next_id = 1

function transport(): Transport {
  const ipc = window.__TAVREL_IPC__
  if (!ipc) throw new Error('host bridge missing')
  return ipc
}

function settle(id: number, ok: boolean, value: unknown) {
  const call = pending.get(id)
  if (!call) return
  pending.delete(id)
  if (ok) call.resolve(value)
  else call.reject(new Error(String(value)))
}

function dispatch(name: string, payload: unknown) {
  listeners.get(name)?.forEach((handler) => handler(payload))
}

function attach(ipc: Transport) {
  if (ipc.receive === settle) return
  ipc.receive = settle
  ipc.event = dispatch
}

/** Takes over the transport's `receive` and `event` as soon as the page's scripts run. */
export function connect(): void {
  const ipc = typeof window === 'undefined' ? undefined : window.__TAVREL_IPC__
  if (ipc) attach(ipc)
}

/** Sends one call; the promise settles with the host's answer or refusal, or never. */
export function post_call<T>(name: string, args: object = {}): Promise<T> {
  const ipc = transport()
  attach(ipc)
  const id = next_id++
  return new Promise<T>((resolve, reject) => {
    pending.set(id, { resolve: resolve as (value: unknown) => void, reject })
    ipc.post(JSON.stringify({ id, name, args }))
  })
}

/** Listens to a framework event such as `updater://progress`; returns the unsubscriber. */
export function listen(name: string, handler: EventHandler): () => void {
  connect()
  const set = listeners.get(name) ?? new Set<EventHandler>()
  set.add(handler)
  listeners.set(name, set)
  return () => set.delete(handler)
}

/** The label of the window showing this page ("toolbar", "canvas", ...). */
export function window_label(): string {
  return window.__TAVREL_IPC__?.label ?? ''
}
