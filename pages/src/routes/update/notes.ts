import DOMPurify from 'dompurify'
import { marked } from 'marked'

/** Release notes (Markdown from the update feed) as HTML fit to show: nothing in them can run. */
export function render_notes(notes: string): string {
  const html = marked.parse(notes, { async: false, gfm: true, breaks: true })
  return DOMPurify.sanitize(html, { USE_PROFILES: { html: true } })
}
