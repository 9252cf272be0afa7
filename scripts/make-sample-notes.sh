#!/usr/bin/env bash
# Makes the five piano notes of the Sounds sample (samples/Sounds/<Note>.mp3): a short tone with
# a soft start and a fading end, synthesised as raw PCM and encoded by lame at a small bit rate.
# Run it once when the notes change; its output is committed.
set -euo pipefail
cd "$(dirname "$0")/../samples/Sounds"
for note in C:261.63 D:293.66 E:329.63 G:392.00 A:440.00; do
  name=${note%%:*}
  frequency=${note#*:}
  python3 - "$frequency" <<'PY' | lame --quiet -r -s 22.05 --bitwidth 16 --signed --little-endian -m m -b 32 - "$name.mp3"
import math, struct, sys
frequency = float(sys.argv[1])
rate, seconds = 22050, 0.6
samples = []
for i in range(int(rate * seconds)):
    t = i / rate
    envelope = min(1.0, t / 0.01) * math.exp(-4.0 * t)
    value = envelope * (0.7 * math.sin(2 * math.pi * frequency * t) + 0.3 * math.sin(4 * math.pi * frequency * t))
    samples.append(int(value * 20000))
sys.stdout.buffer.write(struct.pack(f"<{len(samples)}h", *samples))
PY
done
