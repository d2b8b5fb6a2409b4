import { beforeEach, describe, expect, it } from 'vitest'

// A stand-in for the framework's transport, recording what the page posts.
const posted: string[] = []
const ipc = {
  label: 'toolbar',
  post: (message: string) => posted.push(message),
  receive: (() => {}) as (id: number, ok: boolean, value: unknown) => void,
  event: (() => {}) as (name: string, payload: unknown) => void,
}
Object.assign(globalThis, { window: { __TAVREL_IPC__: ipc } })

const { invoke } = await import('./commands')
const { listen, window_label } = await import('./bridge')
const { convertFileSrc } = await import('./files')
const { current_window } = await import('./plugins')

const last = () => JSON.parse(posted[posted.length - 1]) as { id: number; name: string; args: unknown }

describe('the host bridge', () => {
  beforeEach(() => posted.splice(0))

  it('posts one JSON call with a fresh positive id and an args object', () => {
    void invoke('open_countdown_window')
    const first = last()
    void invoke('set_toolbar_expand', { expand: true })
    const second = last()
    expect(first).toEqual({ id: first.id, name: 'open_countdown_window', args: {} })
    expect(second).toEqual({ id: second.id, name: 'set_toolbar_expand', args: { expand: true } })
    expect(first.id).toBeGreaterThan(0)
    expect(second.id).not.toBe(first.id)
  })

  it('resolves with the answer, once', async () => {
    const answer = invoke('get_mouse_position')
    const { id } = last()
    ipc.receive(id, true, { x: 3, y: 4, visible: true })
    ipc.receive(id, false, 'late')
    await expect(answer).resolves.toEqual({ x: 3, y: 4, visible: true })
  })

  it('rejects with the refusal text', async () => {
    const answer = invoke('hotkey_get', { name: 'hotkey_tool_darw' })
    ipc.receive(last().id, false, 'command hotkey_get not found')
    await expect(answer).rejects.toThrow('command hotkey_get not found')
  })

  it('ignores answers to calls it never made', () => {
    expect(() => ipc.receive(987654, true, null)).not.toThrow()
  })

  it('names plugin calls with their prefix', () => {
    void current_window.start_dragging()
    expect(last()).toMatchObject({ name: 'plugin:window|start_dragging', args: {} })
  })

  it('hands framework events to their listeners until they stop listening', () => {
    const heard: unknown[] = []
    const stop = listen('updater://progress', (payload) => heard.push(payload))
    ipc.event('updater://progress', { downloaded: 5, total: 10 })
    ipc.event('other', 1)
    stop()
    ipc.event('updater://progress', { downloaded: 10, total: 10 })
    expect(heard).toEqual([{ downloaded: 5, total: 10 }])
  })

  it('knows its window and builds local file addresses', () => {
    expect(window_label()).toBe('toolbar')
    expect(convertFileSrc('/home/a b/skins/x.png')).toBe('asset://localhost/%2Fhome%2Fa%20b%2Fskins%2Fx.png')
  })
})
