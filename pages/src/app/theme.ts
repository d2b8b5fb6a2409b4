import { createDarkTheme, createLightTheme, type BrandVariants, type Theme } from '@fluentui/react-components'

// One brand ramp for every window: a deep indigo that reads well over any slide.
const brand: BrandVariants = {
  10: '#030206',
  20: '#17142A',
  30: '#221F4A',
  40: '#2B2864',
  50: '#35317F',
  60: '#3F3B9B',
  70: '#4A46B5',
  80: '#5652CB',
  90: '#6663D6',
  100: '#7774DE',
  110: '#8885E5',
  120: '#9A97EB',
  130: '#ACA9F0',
  140: '#BEBCF5',
  150: '#D0CFF9',
  160: '#E3E2FC',
}

const font =
  "'Segoe UI Variable', 'Segoe UI', 'PingFang SC', 'Microsoft YaHei', 'WenQuanYi Micro Hei', system-ui, sans-serif"

export const theme: Theme = {
  ...createLightTheme(brand),
  fontFamilyBase: font,
}

/** The same brand on dark surfaces (the countdown, readable across a room). */
export const dark_theme: Theme = {
  ...createDarkTheme(brand),
  fontFamilyBase: font,
}
