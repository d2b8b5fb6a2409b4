// Writes the countdown's end sound: three soft bell tones (E6, C6, G6 with overtones),
// 16-bit mono at 22 050 Hz. Run once; the file is kept in the sources.
import { writeFileSync } from 'node:fs'

const rate = 22050
const notes = [
  [0.0, 1318.5],
  [0.22, 1046.5],
  [0.44, 1568.0],
]
const length = Math.round(rate * 1.6)
const samples = new Float64Array(length)
for (const [start, frequency] of notes) {
  const from = Math.round(start * rate)
  for (let i = from; i < length; i++) {
    const t = (i - from) / rate
    const attack = Math.min(1, t / 0.006)
    const decay = Math.exp(-t * 3.2)
    const tone =
      Math.sin(2 * Math.PI * frequency * t) + 0.35 * Math.sin(2 * Math.PI * frequency * 2.01 * t) * Math.exp(-t * 6)
    samples[i] += 0.28 * attack * decay * tone
  }
}
const data = Buffer.alloc(length * 2)
samples.forEach((value, i) => data.writeInt16LE(Math.round(Math.max(-1, Math.min(1, value)) * 32767), i * 2))
const header = Buffer.alloc(44)
header.write('RIFF', 0)
header.writeUInt32LE(36 + data.length, 4)
header.write('WAVE', 8)
header.write('fmt ', 12)
header.writeUInt32LE(16, 16)
header.writeUInt16LE(1, 20)
header.writeUInt16LE(1, 22)
header.writeUInt32LE(rate, 24)
header.writeUInt32LE(rate * 2, 28)
header.writeUInt16LE(2, 32)
header.writeUInt16LE(16, 34)
header.write('data', 36)
header.writeUInt32LE(data.length, 40)
writeFileSync(new URL('../src/routes/countdown/chime.wav', import.meta.url), Buffer.concat([header, data]))
