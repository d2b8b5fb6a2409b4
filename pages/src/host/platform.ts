/** The host runs on Linux (X11), as the web view's user agent tells; texts that promise what only Windows gives read it. */
export const on_linux = navigator.userAgent.includes('Linux')
