/** The address under which the host serves a local file (the capture, imported skins). */
export function convertFileSrc(path: string): string {
  return `asset://localhost/${encodeURIComponent(path)}`
}
