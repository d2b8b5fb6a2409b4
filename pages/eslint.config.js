// Lint rules for the pages: the recommended JavaScript and TypeScript rules and the two
// classic React hooks rules; layout is Prettier's (eslint-config-prettier turns off the
// rules that it owns). Run through scripts/format.
import js from '@eslint/js'
import prettier from 'eslint-config-prettier'
import reactHooks from 'eslint-plugin-react-hooks'
import globals from 'globals'
import tseslint from 'typescript-eslint'

export default tseslint.config(
  { ignores: ['dist/', 'e2e/out/'] },
  js.configs.recommended,
  tseslint.configs.recommended,
  {
    plugins: { 'react-hooks': reactHooks },
    rules: {
      'react-hooks/rules-of-hooks': 'error',
      'react-hooks/exhaustive-deps': 'warn',
      // `interface Window extends Partial<PageFunctions> {}` adds the page functions to Window.
      '@typescript-eslint/no-empty-object-type': ['error', { allowInterfaces: 'with-single-extends' }],
    },
    languageOptions: { globals: { ...globals.browser } },
  },
  {
    files: ['e2e/**', 'scripts/**', 'vite.config.ts'],
    languageOptions: { globals: { ...globals.node } },
  },
  {
    // The bridge is one function expression that the browser harness evaluates as a script.
    files: ['e2e/bridge.js'],
    rules: { '@typescript-eslint/no-unused-expressions': 'off' },
  },
  prettier,
)
