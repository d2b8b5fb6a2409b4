// The recording host bridge, run in every page before its own scripts (as the host's
// framework defines `window.__TAVREL_IPC__`). It records each call; it answers calls
// itself from `answers` (a name's value, null by default, or a table keyed by one argument) unless the name is listed in
// `held`, in which case the test answers with `window.__answer(id, ok, value)`. The page's
// word that it is ready (`plugin:page|ready`) is kept apart from the calls, in `__ready`:
// the page functions that were defined when it was said.
(({ label, answers, held, globals }) => {
  const calls = []
  const page_functions = ['switchTool', 'clearCanvas', 'onMousePress', 'onMouseRelease']
  const ipc = {
    label,
    post(message) {
      const call = JSON.parse(message)
      if (call.name === 'plugin:page|ready') window.__ready = page_functions.filter((name) => typeof window[name] === 'function')
      else calls.push(call)
      if (held.includes(call.name)) return
      let value = Object.prototype.hasOwnProperty.call(answers, call.name) ? answers[call.name] : null
      // { by: 'name', table: {...} } answers by the value of one argument (a row per hotkey name).
      if (value && typeof value === 'object' && 'by' in value && 'table' in value) value = value.table[call.args[value.by]] ?? null
      setTimeout(() => ipc.receive && ipc.receive(call.id, true, value), 0)
    },
    receive: null,
    event: null,
  }
  Object.assign(window, globals)
  window.__TAVREL_IPC__ = ipc
  window.__calls = calls
  window.__answer = (id, ok, value) => ipc.receive(id, ok, value)
})
