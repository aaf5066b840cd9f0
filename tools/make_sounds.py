#!/usr/bin/env python3
"""Makes the game's sound effects and the menu music: soft sine and triangle tones with
gentle envelopes, nothing sharp enough to startle a small child.

Writes 22050 Hz mono 16-bit WAV files under assets/sounds/ and assets/music/. Pure
Python standard library; the output is the same on every run (fixed seed).

    python3 tools/make_sounds.py [ASSETS_DIR]
"""
import math
import os
import random
import struct
import sys
import wave

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import loudness  # noqa: E402  (the same meter tools/loudness.py checks the game with)

RATE = 22050
rng = random.Random(7)

# Integrated loudness (LUFS) the effects are made at. The players play effects at 0.8 of
# full volume (about 2 dB down) and the voice at full volume, near -16.5 LUFS: an effect
# then sits about a decibel under the voice, and a "wrong" sound a little further down, so
# a mistake is never the loudest thing a child hears.
EFFECT_LUFS = -15.5
SOFT_LUFS = -17.0
# A sound made louder to reach its loudness stops short of full scale.
CEILING = 0.98


def note(name):
    """Frequency of a note such as 'C5' or 'F#4'."""
    names = {"C": 0, "C#": 1, "D": 2, "D#": 3, "E": 4, "F": 5, "F#": 6, "G": 7, "G#": 8,
             "A": 9, "A#": 10, "B": 11}
    pitch, octave = name[:-1], int(name[-1])
    midi = 12 * (octave + 1) + names[pitch]
    return 440.0 * 2 ** ((midi - 69) / 12)


def sine(phase):
    return math.sin(2 * math.pi * phase)


def triangle(phase):
    p = phase % 1.0
    return 4 * p - 1 if p < 0.5 else 3 - 4 * p


def envelope(t, length, attack=0.01, release=0.08):
    """A soft attack and release so that no tone clicks at either end."""
    if t < 0 or t > length:
        return 0.0
    a = min(1.0, t / attack) if attack > 0 else 1.0
    r = min(1.0, (length - t) / release) if release > 0 else 1.0
    return a * r


def tone(buf, start, length, freq, volume, wave_fn=sine, attack=0.01, release=0.08,
         glide=0.0, decay=0.0):
    """Adds one tone to `buf` (a list of floats): `glide` bends the pitch by that many
    octaves over the tone, `decay` fades it exponentially (per second)."""
    first = int(start * RATE)
    count = int(length * RATE)
    phase = 0.0
    for i in range(count):
        t = i / RATE
        f = freq * 2 ** (glide * t / length) if glide else freq
        phase += f / RATE
        amp = volume * envelope(t, length, attack, release)
        if decay:
            amp *= math.exp(-decay * t)
        j = first + i
        if j < len(buf):
            buf[j] += amp * wave_fn(phase)


def noise(buf, start, length, volume, smooth=0.15, attack=0.02, release=0.2):
    """Soft filtered noise (a one-pole low-pass): the hiss of a spray."""
    first = int(start * RATE)
    low = 0.0
    for i in range(int(length * RATE)):
        t = i / RATE
        low += smooth * (rng.uniform(-1, 1) - low)
        j = first + i
        if j < len(buf):
            buf[j] += volume * envelope(t, length, attack, release) * low


def silence(seconds):
    return [0.0] * int(seconds * RATE)


def write(path, buf, peak=0.7, lufs=None):
    """Writes the WAV, normalised to the integrated loudness `lufs` when given (its peaks
    kept under CEILING), otherwise to `peak` of full scale (the music)."""
    top = max(1e-9, max(abs(v) for v in buf))
    scale = peak / top
    if lufs is not None:
        scale = min(10 ** ((lufs - loudness.loudness([buf], RATE)) / 20), CEILING / top)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with wave.open(path, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(b"".join(struct.pack("<h", int(max(-1, min(1, v * scale)) * 32767))
                               for v in buf))
    print(f"{os.path.relpath(path)}: {len(buf) / RATE:.2f} s")


# --- effects -------------------------------------------------------------------------

def pick():
    b = silence(0.18)
    tone(b, 0.0, 0.08, note("E5"), 0.6, triangle, release=0.04)
    tone(b, 0.07, 0.1, note("A5"), 0.6, triangle, release=0.06)
    return b


def wrong():
    b = silence(0.45)
    tone(b, 0.0, 0.18, note("D4"), 0.7, sine, release=0.08, glide=-0.15)
    tone(b, 0.2, 0.24, note("A3"), 0.7, sine, release=0.12, glide=-0.2)
    return b


def success():
    b = silence(1.1)
    for i, n in enumerate(["C5", "E5", "G5", "C6"]):
        tone(b, i * 0.11, 0.6 - i * 0.05, note(n), 0.45, triangle, release=0.3, decay=2.5)
    tone(b, 0.44, 0.6, note("E6"), 0.2, sine, release=0.3, decay=4)
    tone(b, 0.5, 0.5, note("G6"), 0.15, sine, release=0.3, decay=5)
    return b


def pop():
    b = silence(0.16)
    tone(b, 0.0, 0.12, 520, 0.8, sine, attack=0.002, release=0.06, glide=-1.2)
    noise(b, 0.0, 0.03, 0.25, smooth=0.5, attack=0.002, release=0.02)
    return b


def jump():
    b = silence(0.32)
    tone(b, 0.0, 0.3, 260, 0.7, triangle, release=0.12, glide=1.3)
    return b


def click():
    b = silence(0.1)
    tone(b, 0.0, 0.07, note("G5"), 0.6, sine, attack=0.003, release=0.05, decay=20)
    return b


def spray():
    b = silence(0.65)
    noise(b, 0.0, 0.6, 0.8, smooth=0.35, attack=0.03, release=0.25)
    return b


def scrub():
    """A rubber squeak: a fast wobble around a high note."""
    b = silence(0.28)
    first = 0
    phase = 0.0
    length = 0.26
    for i in range(int(length * RATE)):
        t = i / RATE
        f = 1150 + 180 * math.sin(2 * math.pi * 28 * t) + 400 * t
        phase += f / RATE
        b[first + i] += 0.5 * envelope(t, length, 0.02, 0.1) * triangle(phase)
    return b


def sparkle():
    b = silence(0.8)
    for i, n in enumerate(["E6", "B6", "G#6", "E7"]):
        tone(b, i * 0.07, 0.45, note(n), 0.3, sine, attack=0.003, release=0.2, decay=7)
    return b


def cheer():
    """A milestone: a quick bright fanfare up to a held chord, sprinkled with twinkles and
    a soft patter like small hands clapping."""
    b = silence(1.5)
    for i, n in enumerate(["G4", "C5", "E5", "G5"]):
        tone(b, i * 0.08, 0.16, note(n), 0.35, triangle, release=0.06, decay=3)
    for n in ["C5", "E5", "G5", "C6"]:
        tone(b, 0.32, 0.9, note(n), 0.22, triangle, release=0.5, decay=1.5)
    for i, n in enumerate(["E7", "C7", "G7", "E7", "C8", "G7"]):
        tone(b, 0.4 + i * 0.12, 0.25, note(n), 0.08, sine, attack=0.003, release=0.15, decay=9)
    for i in range(10):
        noise(b, 0.35 + i * 0.09 + rng.random() * 0.03, 0.05, 0.12, smooth=0.5, attack=0.003,
              release=0.04)
    return b


# --- music ---------------------------------------------------------------------------

def menu_music():
    """Sixteen seconds of a gentle C major pentatonic tune, 120 beats a minute: eight bars
    that loop seamlessly (every note ends before the loop point)."""
    beat = 0.5
    bars = 8
    b = silence(bars * 4 * beat)
    melody = [  # (beat within the piece, length in beats, note)
        (0, 1, "E5"), (1, 1, "G5"), (2, 2, "A5"),
        (4, 1, "G5"), (5, 1, "E5"), (6, 2, "D5"),
        (8, 1, "C5"), (9, 1, "D5"), (10, 1, "E5"), (11, 1, "G5"),
        (12, 3, "E5"),
        (16, 1, "A5"), (17, 1, "C6"), (18, 2, "A5"),
        (20, 1, "G5"), (21, 1, "E5"), (22, 2, "G5"),
        (24, 1, "D5"), (25, 1, "E5"), (26, 1, "D5"), (27, 1, "C5"),
        (28, 3, "C5"),
    ]
    for at, length, n in melody:
        tone(b, at * beat, length * beat * 0.95, note(n), 0.32, triangle, attack=0.02,
             release=0.15)
    chords = [["C3", "G3"], ["A2", "E3"], ["F2", "C3"], ["G2", "D3"]] * 2
    for bar, chord in enumerate(chords):
        for n in chord:
            for half in range(2):
                tone(b, (bar * 4 + half * 2) * beat, 1.8 * beat, note(n), 0.18, sine,
                     attack=0.03, release=0.3, decay=0.8)
    for i in range(bars * 4):  # a soft tick on every beat, lighter off the bar line
        tone(b, i * beat, 0.06, note("C7"), 0.04 if i % 4 else 0.07, sine, attack=0.002,
             release=0.05, decay=30)
    return b


def main():
    root = sys.argv[1] if len(sys.argv) > 1 else os.path.join(
        os.path.dirname(os.path.abspath(__file__)), "..", "assets")
    snd = os.path.join(root, "sounds")
    # The order keeps the shared random numbers each sound draws.
    for name, fn in [("pick", pick), ("wrong", wrong), ("success", success), ("pop", pop),
                     ("jump", jump), ("click", click)]:
        write(os.path.join(snd, "common", name + ".wav"), fn(),
              lufs=SOFT_LUFS if name == "wrong" else EFFECT_LUFS)
    for name, fn in [("spray", spray), ("scrub", scrub), ("sparkle", sparkle)]:
        write(os.path.join(snd, "cleaning", name + ".wav"), fn(), lufs=EFFECT_LUFS)
    write(os.path.join(root, "music", "menu.wav"), menu_music(), peak=0.55)
    write(os.path.join(snd, "common", "cheer.wav"), cheer(), lufs=EFFECT_LUFS)


if __name__ == "__main__":
    main()
