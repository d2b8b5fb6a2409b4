import chime_url from './chime.wav'

// The countdown's end sound, through Web Audio. A web view lets a page start sound only
// in answer to a person's click or key press, and a media element cannot play audio
// served from the host's own scheme: the output is opened, and the chime loaded, on the
// press that starts the countdown, and played from memory when it reaches zero.

let output: AudioContext | null = null
let sound: Promise<AudioBuffer> | null = null

/** Call in a click or key press: opens the sound output and loads the chime once. */
export function prepare_chime(): void {
  output ??= new AudioContext()
  const context = output
  context.resume().catch((error: unknown) => console.error('chime', error))
  sound ??= fetch(chime_url)
    .then((response) => response.arrayBuffer())
    .then((data) => context.decodeAudioData(data))
}

/** Plays the chime, if it was prepared. */
export async function play_chime(): Promise<void> {
  if (!output || !sound) return
  const source = output.createBufferSource()
  source.buffer = await sound
  source.connect(output.destination)
  source.start()
}
