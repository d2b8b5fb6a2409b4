import { useEffect, useRef } from 'react'
import type { ToolName } from './toolbar'

// Short messages between windows; the host never sees them. A message may arrive before
// the receiver's local storage shows the sender's last write, so messages carry their data.

export type PencilMessage = { name: 'clear' } | { name: 'undo' }
export interface ToolChangedMessage {
  tool: ToolName
}

interface Channels {
  'pencil-channel': PencilMessage
  'tool-changed': ToolChangedMessage
}

const open_channels = new Map<string, BroadcastChannel>()

function channel(name: keyof Channels): BroadcastChannel {
  let found = open_channels.get(name)
  if (!found) {
    found = new BroadcastChannel(name)
    open_channels.set(name, found)
  }
  return found
}

export function post_message<K extends keyof Channels>(name: K, message: Channels[K]): void {
  channel(name).postMessage(message)
}

/** Receives the messages of one channel while the calling component is mounted. */
export function useChannel<K extends keyof Channels>(name: K, handler: (message: Channels[K]) => void): void {
  const latest = useRef(handler)
  latest.current = handler
  useEffect(() => {
    const receiver = new BroadcastChannel(name)
    receiver.onmessage = (event: MessageEvent<Channels[K]>) => latest.current(event.data)
    return () => receiver.close()
  }, [name])
}
