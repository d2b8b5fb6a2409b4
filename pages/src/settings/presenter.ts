import { record_atom } from './record_atom'

/** The record `presenter`: how the spotlight, magnifier, screen zoom and countdown look and behave. */
export interface PresenterRecord {
  /** Radius of the spotlight's clear circle, CSS pixels. */
  spotlightRadius: number
  /** How dark the rest of the screen is under the spotlight, percent. */
  spotlightDim: number
  /** Enlargement of the magnifier's lens. */
  magnifierZoom: number
  /** Diameter of the magnifier's lens, CSS pixels. */
  magnifierSize: number
  /** Enlargement the screen zoom starts with. */
  screenZoom: number
  /** The countdown's starting time, seconds. */
  countdownSeconds: number
  /** A short chime sounds when the countdown reaches zero. */
  countdownSound: boolean
}

export const presenter_defaults: PresenterRecord = {
  spotlightRadius: 160,
  spotlightDim: 72,
  magnifierZoom: 2,
  magnifierSize: 320,
  screenZoom: 2,
  countdownSeconds: 300,
  countdownSound: true,
}

export const presenter_atom = record_atom<PresenterRecord>('presenter', presenter_defaults)
