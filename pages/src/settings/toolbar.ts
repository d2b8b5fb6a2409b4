import { record_atom } from './record_atom'

export type ToolName =
  | 'mouse'
  | 'draw'
  | 'rectangle'
  | 'arrow'
  | 'text'
  | 'note'
  | 'ellipse'
  | 'line'
  | 'cloud'
  | 'laser'
  | 'select'
  | 'eraser'
  | 'highlight'

export type PenColor = 'red' | 'yellow' | 'blue' | 'green' | 'black' | 'grey'
export type PenSize = 's' | 'm' | 'l' | 'xl'
export type DashStyle = 'draw' | 'dashed'

/** The record `toolbar`: the active tool and the pen, shared by every window. */
export interface ToolbarRecord {
  /** null while no tool is active (the canvas is hidden). */
  tool: ToolName | null
  /** "white" for the whiteboard, "" for none (drawing over the screen). */
  background: '' | 'white'
  drawColor: PenColor
  drawSize: PenSize
  dashStyle: DashStyle
  /** The floating toolbar is shown. */
  showFloatAction: boolean
  /** The toolbar's windows stay out of screen captures. */
  protected: boolean
  /** The toolbar stays over full-screen programs. */
  alwaysVisible: boolean
}

export const toolbar_defaults: ToolbarRecord = {
  tool: null,
  background: '',
  drawColor: 'red',
  drawSize: 'm',
  dashStyle: 'draw',
  showFloatAction: true,
  protected: false,
  alwaysVisible: true,
}

export const toolbar_atom = record_atom<ToolbarRecord>('toolbar', toolbar_defaults)
