#!/usr/bin/env python3
"""Makes the dancing game's sounds and its music under assets/sounds/dancing/ and
assets/music/: a bright little chime for a right move, a soft low "boop" for a wrong one,
and the dance tune, a gentle loop that swings a little so the cat has something to move to.

The tone makers are the shared ones of tools/make_sounds.py (soft sine and triangle tones
with gentle envelopes). The output is the same on every run.

    python3 tools/make_dancing_sounds.py [ASSETS_DIR]
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import make_sounds as S  # noqa: E402  (shared tone makers)

note, tone, noise, silence, sine, triangle = (S.note, S.tone, S.noise, S.silence, S.sine,
                                              S.triangle)


def right_move():
    """Two quick rising bell notes: "ding-ding"."""
    b = silence(0.45)
    for i, n in enumerate(["G5", "D6"]):
        tone(b, i * 0.09, 0.32, note(n), 0.3, sine, attack=0.004, release=0.15, decay=6)
        tone(b, i * 0.09, 0.2, note(n) * 2, 0.06, sine, attack=0.004, release=0.1, decay=10)
    return b


def wrong_move():
    """A soft falling triangle "boop", low and short: a shrug, not a buzzer."""
    b = silence(0.32)
    tone(b, 0, 0.28, note("A3"), 0.3, triangle, attack=0.01, release=0.12, glide=-0.5)
    return b


def dance_music():
    """Sixteen bars at 112 beats a minute in F major: bass on the beat, a bouncy melody
    and a soft shaker, looping seamlessly (every note ends before the loop point)."""
    beat = 60 / 112
    bars = 16
    b = silence(bars * 4 * beat)
    chords = [("F2", ["F4", "A4", "C5"]), ("D2", ["D4", "F4", "A4"]),
              ("A#1", ["A#3", "D4", "F4"]), ("C2", ["C4", "E4", "G4"])] * 4
    for bar, (bass, chord) in enumerate(chords):
        start = bar * 4 * beat
        for i, n in enumerate([bass, bass, bass[:-1] + str(int(bass[-1]) + 1), bass]):
            tone(b, start + i * beat, 0.8 * beat, note(n), 0.26, sine, attack=0.01,
                 release=0.12, decay=2.5)
        for off in (1, 3):  # soft chords on the off beats
            for n in chord:
                tone(b, start + off * beat, 0.45 * beat, note(n), 0.06, triangle,
                     attack=0.01, release=0.1, decay=4)
    phrase = [  # (beat within four bars, length in beats, note)
        (0, 0.5, "C5"), (0.5, 0.5, "F5"), (1, 1, "A5"), (2, 0.5, "G5"), (2.5, 0.5, "F5"),
        (3, 1, "D5"),
        (4, 0.5, "D5"), (4.5, 0.5, "F5"), (5, 1, "A5"), (6, 1, "F5"), (7, 1, "D5"),
        (8, 0.5, "D5"), (8.5, 0.5, "F5"), (9, 1, "A#5"), (10, 0.5, "A5"), (10.5, 0.5, "G5"),
        (11, 1, "F5"),
        (12, 0.5, "E5"), (12.5, 0.5, "G5"), (13, 1, "C6"), (14, 1.5, "G5"),
    ]
    answer = {"A5": "C6", "A#5": "D6", "F5": "A5", "D5": "F5", "G5": "A#5", "C6": "C6",
              "E5": "G5", "C5": "F5"}
    for rep in range(4):
        for at, length, n in phrase:
            # The second and fourth times the tune answers a little higher.
            n = answer[n] if rep % 2 else n
            tone(b, (rep * 16 + at) * beat, length * beat * 0.9, note(n), 0.2, triangle,
                 attack=0.015, release=0.1)
    for i in range(bars * 8):  # a shaker on every half beat, lighter off the beat
        noise(b, i * beat / 2, 0.07, 0.05 if i % 2 else 0.08, smooth=0.6, attack=0.003,
              release=0.05)
    return b


def main():
    root = sys.argv[1] if len(sys.argv) > 1 else os.path.join(
        os.path.dirname(os.path.abspath(__file__)), "..", "assets")
    S.write(os.path.join(root, "sounds", "dancing", "right.wav"), right_move(),
            lufs=S.EFFECT_LUFS)
    S.write(os.path.join(root, "sounds", "dancing", "wrong.wav"), wrong_move(),
            lufs=S.SOFT_LUFS)
    S.write(os.path.join(root, "music", "dance.wav"), dance_music(), peak=0.5)


if __name__ == "__main__":
    main()
