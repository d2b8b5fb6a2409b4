// Builds the pages when a source is newer than the build, then runs the browser tests.
import { spawnSync } from 'node:child_process'
import { existsSync, readdirSync, statSync } from 'node:fs'
import { dirname, join } from 'node:path'
import { fileURLToPath } from 'node:url'

const root = join(dirname(fileURLToPath(import.meta.url)), '..')
const built = join(root, 'dist', 'index.html')

function newest(path) {
  const info = statSync(path)
  if (!info.isDirectory()) return info.mtimeMs
  return Math.max(0, ...readdirSync(path).map((name) => newest(join(path, name))))
}

const sources = ['src', 'index.html', 'vite.config.ts', 'package-lock.json'].map((name) => join(root, name))
if (!existsSync(built) || Math.max(...sources.map(newest)) > statSync(built).mtimeMs) {
  const build = spawnSync('npm', ['run', 'build'], { cwd: root, stdio: 'inherit' })
  if (build.status !== 0) process.exit(build.status ?? 1)
}

const tests_dir = join(root, 'e2e', 'tests')
const files = readdirSync(tests_dir)
  .filter((name) => name.endsWith('.test.mjs'))
  .map((name) => join(tests_dir, name))
const run = spawnSync(process.execPath, ['--test', '--test-concurrency=3', ...files], { cwd: root, stdio: 'inherit' })
process.exit(run.status ?? 1)
