import { record_atom } from './record_atom'

/** The record `features`: switches of single features. */
export interface FeaturesRecord {
  /** A right click on the canvas ends drawing, as Escape does. */
  rightClickClear: boolean
}

export const features_defaults: FeaturesRecord = {
  rightClickClear: false,
}

export const features_atom = record_atom<FeaturesRecord>('features', features_defaults)
