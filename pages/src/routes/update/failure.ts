/** What the presenter reads when an install fails: the updater's refusal names the stage that failed. */
export function failure_message(error: unknown): string {
  const text = error instanceof Error ? error.message : String(error)
  if (text.startsWith('download: ')) return '下载更新失败，请检查网络后重试。'
  if (text.startsWith('verification: ')) return '更新包校验失败，未安装更新，当前版本保持不变。'
  if (text.startsWith('install: ')) return '安装更新失败：无法替换程序文件，当前版本保持不变。'
  return '更新失败，请稍后重试。'
}
