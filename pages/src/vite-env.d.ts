/// <reference types="vite/client" />

/** Address of the maker's published minimum-version document, fixed when the pages are built. */
declare const __MINIMUM_VERSION_URL__: string
