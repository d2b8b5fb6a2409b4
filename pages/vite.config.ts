import react from '@vitejs/plugin-react'
import { defineConfig } from 'vitest/config'

// The maker's minimum-version document; a build for another update host sets its own.
const minimum_version_url = process.env.TAVREL_MINIMUM_VERSION_URL ?? 'https://update.tavrelapp.com/minimum.json'

export default defineConfig({
  base: '/',
  define: { __MINIMUM_VERSION_URL__: JSON.stringify(minimum_version_url) },
  plugins: [react()],
  optimizeDeps: { exclude: ['@tldraw/assets'] },
  build: {
    target: 'es2020',
    outDir: 'dist',
    emptyOutDir: true,
    chunkSizeWarningLimit: 2500,
    // Every font, icon, translation and image is a real file of our own origin (no data:
    // addresses for the content security policy to admit, nothing from another host).
    assetsInlineLimit: 0,
  },
  test: {
    include: ['src/**/*.test.ts'],
    environment: 'node',
  },
})
