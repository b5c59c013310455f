#!/usr/bin/env python3
"""Makes the game's sounds (assets/sounds/*.ogg) from nothing but arithmetic: eight bell notes on
a pentatonic scale, the effects for entering and completing a picture, the turn sound, two animal
calls and a background loop played from the melodies of assets/sounds/melodies.txt (the numbered
notation the game's melody reader reads). Needs Python 3 and ffmpeg (for the OGG encoding)."""
import math
import os
import random
import struct
import subprocess
import tempfile
import wave

RATE = 44100
HERE = os.path.dirname(os.path.abspath(__file__))
OUT = os.path.join(HERE, "..", "assets", "sounds")
A4 = 440.0
# Numbered notation: tones 1-7 of C major, in semitones above C.
TONE = {1: 0, 2: 2, 3: 4, 4: 5, 5: 7, 6: 9, 7: 11}


def frequency(semitones_from_c4):
    return A4 * 2 ** ((semitones_from_c4 - 9) / 12)


def bell(freq, seconds, gain=0.5):
    """A glockenspiel-like strike: a few inharmonic partials, each dying away."""
    partials = [(1.0, 1.0, 2.2), (2.76, 0.45, 4.0), (5.40, 0.22, 6.5), (8.93, 0.08, 9.0)]
    out = []
    for i in range(int(seconds * RATE)):
        t = i / RATE
        attack = min(1.0, t / 0.004)
        v = sum(a * math.exp(-d * t) * math.sin(2 * math.pi * freq * r * t) for r, a, d in partials)
        out.append(gain * attack * v / 1.75)
    return out


def mix(into, sound, at):
    start = int(at * RATE)
    if len(into) < start + len(sound):
        into.extend([0.0] * (start + len(sound) - len(into)))
    for i, v in enumerate(sound):
        into[start + i] += v


def write_ogg(name, samples):
    peak = max(1e-9, max(abs(s) for s in samples))
    scale = 0.89 / peak if peak > 0.89 else 1.0
    with tempfile.TemporaryDirectory() as folder:
        path = os.path.join(folder, name + ".wav")
        with wave.open(path, "wb") as w:
            w.setnchannels(1)
            w.setsampwidth(2)
            w.setframerate(RATE)
            w.writeframes(b"".join(struct.pack("<h", int(s * scale * 32767)) for s in samples))
        subprocess.run(["ffmpeg", "-loglevel", "error", "-y", "-i", path, "-c:a", "libvorbis",
                        "-q:a", "3", os.path.join(OUT, name + ".ogg")], check=True)


def notes():
    # A major pentatonic from G4 upwards: every pair of them sounds well together.
    for k, semitones in enumerate([7, 9, 12, 14, 16, 19, 21, 24]):
        write_ogg("note%d" % (k + 1), bell(frequency(semitones), 1.2, 0.55))


def arpeggio(semitone_list, step, tail):
    out = []
    for k, s in enumerate(semitone_list):
        mix(out, bell(frequency(s), tail, 0.45), k * step)
    return out


def turn():
    rng = random.Random(7)
    out, low = [], 0.0
    n = int(0.35 * RATE)
    for i in range(n):
        t = i / RATE
        low += 0.08 * (rng.uniform(-1, 1) - low)  # soft noise
        sweep = math.sin(2 * math.pi * (300 + 900 * t / 0.35) * t)
        envelope = math.sin(math.pi * i / n) ** 2
        out.append(0.35 * envelope * (0.6 * low * 4 + 0.25 * sweep))
    return out


def sheep():
    out = []
    n = int(0.9 * RATE)
    phase = 0.0
    for i in range(n):
        t = i / RATE
        f = 310 * (1 + 0.035 * math.sin(2 * math.pi * 7 * t)) * (1 - 0.12 * t)
        phase += 2 * math.pi * f / RATE
        saw = sum(math.sin(k * phase) / k for k in range(1, 9))  # a bleating buzz
        tremolo = 0.75 + 0.25 * math.sin(2 * math.pi * 11 * t)
        envelope = min(1.0, t / 0.05) * math.exp(-2.2 * t)
        out.append(0.3 * envelope * tremolo * saw)
    return out


def chicken():
    out = []
    for k, (at, f) in enumerate([(0.0, 620), (0.16, 700), (0.30, 900)]):
        n = int((0.11 if k < 2 else 0.22) * RATE)
        cluck, phase = [], 0.0
        for i in range(n):
            t = i / RATE
            phase += 2 * math.pi * f * (1 - 0.35 * t / (n / RATE)) / RATE
            square = 1.0 if math.sin(phase) > 0 else -1.0
            envelope = math.sin(math.pi * i / n) * math.exp(-6 * t)
            cluck.append(0.22 * envelope * (0.6 * square + 0.4 * math.sin(2 * phase)))
        mix(out, cluck, at)
    return out


def read_melodies():
    """The melody texts as (semitones, rest) lists, as the game's melody reader reads them."""
    melodies = []
    with open(os.path.join(OUT, "melodies.txt"), encoding="utf-8") as f:
        for line in f:
            keys = []
            for piece in line.split():
                digits = "".join(c for c in piece if c.isdigit())
                tone = int(digits) if digits else 0
                octave = piece.count("^") + piece.count(">") - piece.count("<")
                sharp = 1 if ("s" in piece or "#" in piece) else 0
                keys.append(None if tone not in TONE else 12 * octave + TONE[tone] + sharp)
            if keys:
                melodies.append(keys)
    return melodies


def music():
    beat = 0.42
    out = []
    at = 0.0
    for melody in read_melodies():
        for key in melody:
            if key is not None:
                mix(out, bell(frequency(key + 12), 1.4, 0.35), at)
                mix(out, bell(frequency(key - 12), 2.0, 0.12), at)  # a soft low double
            at += beat
    loop = int(at * RATE)
    tail, out = out[loop:], out[:loop]
    for i, v in enumerate(tail[:loop]):  # what rings past the end sounds at the start again
        out[i] += v
    return out


def main():
    os.makedirs(OUT, exist_ok=True)
    notes()
    write_ogg("enter", arpeggio([12, 16, 19, 24], 0.07, 0.9))
    write_ogg("complete", arpeggio([12, 16, 19, 24, 28, 31, 36], 0.09, 1.6))
    write_ogg("turn", turn())
    write_ogg("sheep", sheep())
    write_ogg("chicken", chicken())
    write_ogg("music", music())


if __name__ == "__main__":
    main()
