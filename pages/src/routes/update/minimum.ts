import semver from 'semver'

/** The maker's minimum-version document: `{"version": "1.0.5"}`; a running version below it must update. */
export function below_minimum(running: string, document: unknown): boolean {
  if (!document || typeof document !== 'object') return false
  const minimum = semver.coerce(String((document as { version?: unknown }).version ?? ''))
  const current = semver.coerce(running)
  return minimum !== null && current !== null && semver.lt(current, minimum)
}

/** Fetches the document from its build-time address; a failure counts as no minimum. */
export async function fetch_minimum(): Promise<unknown> {
  try {
    const response = await fetch(__MINIMUM_VERSION_URL__, { cache: 'no-store' })
    return response.ok ? await response.json() : null
  } catch {
    return null
  }
}
