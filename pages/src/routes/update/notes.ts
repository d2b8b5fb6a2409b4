import DOMPurify from 'dompurify'
import { Marked } from 'marked'

const escape_html = (text: string) =>
  text.replace(/&/g, '&amp;').replace(/</g, '&lt;').replace(/>/g, '&gt;').replace(/"/g, '&quot;')

// Raw HTML in the notes shows as text: the notes are Markdown, and nothing in them may run.
const notes_markdown = new Marked({
  gfm: true,
  breaks: true,
  async: false,
  renderer: { html: ({ text }) => escape_html(text) },
})

/** Release notes (Markdown from the update feed) as HTML fit to show; links keep only safe addresses. */
export function render_notes(notes: string): string {
  return DOMPurify.sanitize(notes_markdown.parse(notes) as string, { USE_PROFILES: { html: true } })
}
