import react from '@vitejs/plugin-react'
import { defineConfig } from 'vitest/config'


export default defineConfig({
  base: '/',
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
