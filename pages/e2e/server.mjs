// A tiny static server for the built pages on 127.0.0.1. Like the host's page scheme, it
// answers every path without a file extension with index.html, under the same policy.
import { createReadStream, existsSync, statSync } from 'node:fs'
import { createServer } from 'node:http'
import { extname, join, normalize } from 'node:path'

const types = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.css': 'text/css; charset=utf-8',
  '.json': 'application/json',
  '.svg': 'image/svg+xml',
  '.png': 'image/png',
  '.woff2': 'font/woff2',
  '.woff': 'font/woff',
  '.mp3': 'audio/mpeg',
  '.wav': 'audio/wav',
}

// The host's content security policy, with its outside hosts left out but the update host,
// whose minimum-version document the harness answers itself.
const policy =
  "default-src 'self' 'unsafe-inline'; img-src 'self' blob: data: asset:; script-src 'self'; connect-src 'self' https://update.tavrelapp.com"

export function serve(root) {
  const server = createServer((request, response) => {
    const path = decodeURIComponent(new URL(request.url, 'http://127.0.0.1').pathname)
    if (path === '/e2e-blank.html') {
      response.writeHead(200, { 'content-type': types['.html'] }).end('<!doctype html><title>blank</title>')
      return
    }
    const file = extname(path) === '' ? join(root, 'index.html') : join(root, normalize(path))
    if (!file.startsWith(root) || !existsSync(file) || !statSync(file).isFile()) {
      response.writeHead(404).end()
      return
    }
    const type = types[extname(file)] ?? 'application/octet-stream'
    response.writeHead(200, { 'content-type': type, 'content-security-policy': policy })
    createReadStream(file).pipe(response)
  })
  return new Promise((resolve) => {
    server.listen(0, '127.0.0.1', () => {
      const { port } = server.address()
      resolve({ origin: `http://127.0.0.1:${port}`, close: () => new Promise((done) => server.close(done)) })
    })
  })
}
