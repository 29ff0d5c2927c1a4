#!/usr/bin/env python3
"""Makes the bundled alarm sounds (data/Alarms/*.wav) and the alarm window's built-in picture
(resources/alarm.png). Standard library only; the output is the same on every run."""

import math
import os
import struct
import wave
import zlib

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
RATE = 22050


def note(freq, start, length, volume=0.3, partials=((1, 1.0), (2, 0.35), (3, 0.12)), decay=3.0):
    """A struck tone: a few harmonics under an exponential decay with a soft attack."""
    return (freq, start, length, volume, partials, decay)


def render(notes, seconds):
    samples = [0.0] * int(RATE * seconds)
    for freq, start, length, volume, partials, decay in notes:
        first = int(start * RATE)
        for i in range(int(length * RATE)):
            if first + i >= len(samples):
                break
            t = i / RATE
            envelope = min(1.0, t / 0.008) * math.exp(-decay * t)
            value = sum(a * math.sin(2 * math.pi * freq * k * t) for k, a in partials)
            samples[first + i] += volume * envelope * value
    # Fade the very end so a replay starts without a click.
    fade = int(0.02 * RATE)
    for i in range(fade):
        samples[-1 - i] *= i / fade
    return samples


def write_wav(name, samples):
    path = os.path.join(ROOT, "data", "Alarms", name)
    with wave.open(path, "wb") as out:
        out.setnchannels(1)
        out.setsampwidth(2)
        out.setframerate(RATE)
        peak = max(1e-9, max(abs(s) for s in samples))
        scale = min(1.0, 0.8 / peak) * 32767
        out.writeframes(b"".join(struct.pack("<h", int(s * scale)) for s in samples))


def sounds():
    c5, e5, g5, c6, a4, d5, g4 = 523.25, 659.25, 783.99, 1046.5, 440.0, 587.33, 392.0
    bell = ((1, 1.0), (2.01, 0.45), (3.0, 0.2), (4.2, 0.08))
    write_wav("Chime.wav", render([note(f, 0.35 * i, 2.2, partials=bell, decay=2.2)
                                   for i, f in enumerate((c5, e5, g5, c6))], 3.0))
    write_wav("Ding-Dong.wav", render([note(g5, 0.0, 1.4, 0.35, bell, 2.0),
                                       note(e5, 0.6, 1.6, 0.35, bell, 1.8)], 2.3))
    marimba = ((1, 1.0), (4.0, 0.25), (9.2, 0.05))
    morning = [note(f, 0.18 * i, 0.9, 0.28, marimba, 5.0)
               for i, f in enumerate((g4, c5, e5, g5, e5, c5, d5, g5))]
    write_wav("Morning.wav", render(morning, 2.4))
    beeps = [note(a4 * 2, 0.25 * i + (0.4 if i >= 3 else 0), 0.16, 0.25, ((1, 1.0), (2, 0.1)), 8.0)
             for i in range(6)]
    write_wav("Soft Beeps.wav", render(beeps, 2.2))


def picture(size=283, samples=3):
    """A golden bell on a dawn-coloured disc."""
    def bell_half_width(v):
        # Body from the crown (v = -0.5) to the lip (v = 0.42), flaring towards the lip.
        s = (v + 0.5) / 0.92
        return 0.2 + 0.22 * s ** 2 + 0.06 * s

    def colour(u, v):
        r = math.hypot(u, v)
        if r > 0.96:
            return None
        # Sky: deep blue at the top to warm orange at the bottom.
        k = (v + 1) / 2
        sky = (40 + 200 * k, 60 + 110 * k * k, 120 - 40 * k)
        if -0.5 <= v <= 0.42 and abs(u) <= bell_half_width(v):
            x = u / bell_half_width(v)
            light = 0.55 + 0.5 * math.cos((x + 0.35) * math.pi / 2.2)
            return (min(255, 235 * light + 20), min(255, 180 * light + 10), min(255, 60 * light))
        if 0.42 < v <= 0.48 and abs(u) <= bell_half_width(0.42) + 0.03:
            return (150, 100, 30)
        if math.hypot(u, v + 0.58) <= 0.09:
            return (205, 150, 45)
        if math.hypot(u, v - 0.56) <= 0.09:
            return (120, 80, 25)
        return sky

    rows = []
    for y in range(size):
        row = bytearray([0])
        for x in range(size):
            acc = [0.0, 0.0, 0.0, 0.0]
            for sy in range(samples):
                for sx in range(samples):
                    u = (x + (sx + 0.5) / samples) / size * 2 - 1
                    v = (y + (sy + 0.5) / samples) / size * 2 - 1
                    c = colour(u, v)
                    if c is not None:
                        acc[0] += c[0]
                        acc[1] += c[1]
                        acc[2] += c[2]
                        acc[3] += 255
            n = samples * samples
            row += bytes(int(a / n) for a in acc)
        rows.append(bytes(row))

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))

    png = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", size, size, 8, 6, 0, 0, 0))
    png += chunk(b"IDAT", zlib.compress(b"".join(rows), 9)) + chunk(b"IEND", b"")
    with open(os.path.join(ROOT, "resources", "alarm.png"), "wb") as out:
        out.write(png)


if __name__ == "__main__":
    sounds()
    picture()
