// The toolbar opens its group pop-up with the group's tools in the page's query text.

/** The query text that lists `tools` in order. */
export function tools_query(tools: readonly string[]): string {
  return tools.map((tool) => `tool=${encodeURIComponent(tool)}`).join('&')
}

/** The tools a pop-up was opened with, in order, from its query text. */
export function tools_of_query(search: string): string[] {
  return new URLSearchParams(search).getAll('tool')
}
