#!/usr/bin/env python3
"""Measures how loud the game's sounds are as the game plays them, and keeps them gentle.

Every effect and tune named in a scene's sound players (assets/scenes/*.json) and every
voice clip (assets/voice/index.json) is measured in integrated loudness (EBU R 128: the
K-weighting and the two gates of ITU-R BS.1770), plus the volume of the audio source that
plays it in that scene. The voice speaks at full volume on a source of its own.

The rules it keeps:
- every effect is within 3 LU of the voice (the mean of the voice clips);
- in each game, no "wrong" sound is louder than that game's "right" one;
- music plays under the voice.

    python3 tools/loudness.py            # the table
    python3 tools/loudness.py --check    # the table, and exit 1 naming every broken rule

A clip shorter than one 400 ms gating block is measured as a single block of its own
length (the standard's blocks would only average it with silence). Pure Python standard
library; Ogg Vorbis clips are decoded with oggdec (vorbis-tools).
"""
import glob
import io
import json
import math
import os
import struct
import subprocess
import sys
import wave

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..")
ASSETS = os.path.join(ROOT, "assets")

# How far an effect may stray from the voice, in LU.
EFFECT_RANGE = 3.0
# Each game's "wrong" sound and the "right" one it may not be louder than (asset paths).
NEGATIVE_VS_POSITIVE = {
    "balloon_pop": ("sounds/balloonpop/pop_bad.wav", "sounds/balloonpop/pop_good.wav"),
    "cooking": ("sounds/cooking/wrong.wav", "sounds/cooking/ding.wav"),
    "dancing": ("sounds/dancing/wrong.wav", "sounds/dancing/right.wav"),
    "gardening": ("sounds/common/wrong.wav", "sounds/gardening/cut.wav"),
    "petcare": ("sounds/common/wrong.wav", "sounds/petcare/done.wav"),
    "skipping": ("sounds/skipping/mistake.wav", "sounds/skipping/count.wav"),
}
PLAYERS = ("SoundManager", "OtherSounds", "MusicManager")


# --- BS.1770 -------------------------------------------------------------------------

def k_weighting(rate):
    """The two biquads of the K-weighting (a high shelf, then a high pass) for `rate`,
    each as (b0, b1, b2, a1, a2): the standard's 48 kHz filters re-derived by the bilinear
    transform, as libebur128 does."""
    f0, gain, q = 1681.974450955533, 3.999843853973347, 0.7071752369554196
    k = math.tan(math.pi * f0 / rate)
    vh = 10 ** (gain / 20)
    vb = vh ** 0.4996667741545416
    a0 = 1 + k / q + k * k
    shelf = ((vh + vb * k / q + k * k) / a0, 2 * (k * k - vh) / a0,
             (vh - vb * k / q + k * k) / a0, 2 * (k * k - 1) / a0, (1 - k / q + k * k) / a0)
    f0, q = 38.13547087602444, 0.5003270373238773
    k = math.tan(math.pi * f0 / rate)
    a0 = 1 + k / q + k * k
    high_pass = (1.0, -2.0, 1.0, 2 * (k * k - 1) / a0, (1 - k / q + k * k) / a0)
    return shelf, high_pass


def biquad(x, coefficients):
    b0, b1, b2, a1, a2 = coefficients
    y = [0.0] * len(x)
    x1 = x2 = y1 = y2 = 0.0
    for i, v in enumerate(x):
        out = b0 * v + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2
        x2, x1, y2, y1 = x1, v, y1, out
        y[i] = out
    return y


def loudness(channels, rate):
    """Integrated loudness in LUFS of a clip given as one list of samples (-1..1) per
    channel; -inf for silence."""
    shelf, high_pass = k_weighting(rate)
    squares = None
    for samples in channels:
        weighted = biquad(biquad(samples, shelf), high_pass)
        sq = [v * v for v in weighted]
        squares = sq if squares is None else [a + b for a, b in zip(squares, sq)]
    n = len(squares or [])
    if n == 0:
        return float("-inf")
    block, step = int(0.4 * rate), int(0.1 * rate)
    # Running sums make each block's mean one subtraction.
    sums = [0.0]
    for v in squares:
        sums.append(sums[-1] + v)
    if n < block:
        powers = [sums[n] / n]
    else:
        powers = [(sums[s + block] - sums[s]) / block for s in range(0, n - block + 1, step)]

    def lufs(power):
        return -0.691 + 10 * math.log10(power) if power > 0 else float("-inf")

    gated = [p for p in powers if lufs(p) > -70]
    if not gated:
        return float("-inf")
    relative = lufs(sum(gated) / len(gated)) - 10
    gated = [p for p in gated if lufs(p) > relative]
    return lufs(sum(gated) / len(gated))


# --- reading the clips -----------------------------------------------------------------

def read_wav(data):
    with wave.open(io.BytesIO(data), "rb") as w:
        width, count, rate = w.getsampwidth(), w.getnchannels(), w.getframerate()
        frames = w.readframes(w.getnframes())
    if width != 2:
        raise ValueError(f"{width * 8}-bit samples; only 16-bit ones are read")
    values = struct.unpack(f"<{len(frames) // 2}h", frames)
    return [[v / 32768 for v in values[c::count]] for c in range(count)], rate


def read_clip(path):
    if path.endswith(".ogg"):
        data = subprocess.run(["oggdec", "--quiet", "--output", "-", path], check=True,
                              capture_output=True).stdout
    else:
        with open(path, "rb") as f:
            data = f.read()
    return read_wav(data)


def measure_file(path):
    channels, rate = read_clip(path)
    return loudness(channels, rate)


# --- what the game plays ------------------------------------------------------------------

def players_of(objects):
    """(player type, clip list, volume) of every sound player in a scene's object tree."""
    for o in objects:
        components = o.get("components", [])
        volume = next((c.get("volume", 1.0) for c in components
                       if c.get("type") == "AudioSource"), 1.0)
        for c in components:
            if c.get("type") in PLAYERS:
                yield c["type"], c.get("sounds", []), volume
        yield from players_of(o.get("children", []))


def inventory():
    """Rows of (scene, kind, clip, volume): every clip as a scene plays it, and the voice."""
    rows = []
    for path in sorted(glob.glob(os.path.join(ASSETS, "scenes", "*.json"))):
        scene = os.path.splitext(os.path.basename(path))[0]
        with open(path, encoding="utf-8") as f:
            data = json.load(f)
        if not isinstance(data, dict) or "objects" not in data:
            continue
        for kind, sounds, volume in players_of(data["objects"]):
            for clip in sounds:
                if clip:
                    rows.append((scene, "music" if kind == "MusicManager" else "effect", clip,
                                 volume))
    with open(os.path.join(ASSETS, "voice", "index.json"), encoding="utf-8") as f:
        voice = json.load(f)["clips"]
    for clip in sorted(set(voice.values())):
        rows.append(("voice", "voice", clip if "/" in clip else "voice/" + clip, 1.0))
    return rows


def measured_rows():
    cache = {}
    out = []
    for scene, kind, clip, volume in inventory():
        if clip not in cache:
            cache[clip] = measure_file(os.path.join(ASSETS, clip))
        played = cache[clip] + 20 * math.log10(volume) if volume > 0 else float("-inf")
        out.append((scene, kind, clip, volume, cache[clip], played))
    return out


def broken_rules(rows):
    voices = [r[5] for r in rows if r[1] == "voice"]
    voice = sum(voices) / len(voices)
    problems = []
    played = {(r[0], r[2]): r[5] for r in rows}
    for scene, kind, clip, _volume, _file, level in rows:
        if kind == "effect" and abs(level - voice) > EFFECT_RANGE:
            problems.append(f"{scene}: {clip} plays at {level:.1f} LUFS, "
                            f"{level - voice:+.1f} LU from the voice")
        if kind == "music" and level >= voice:
            problems.append(f"{scene}: {clip} plays at {level:.1f} LUFS, not under the voice")
    for scene, (negative, positive) in NEGATIVE_VS_POSITIVE.items():
        bad, good = played.get((scene, negative)), played.get((scene, positive))
        if bad is None or good is None:
            problems.append(f"{scene}: does not play both {negative} and {positive}")
        elif bad > good:
            problems.append(f"{scene}: {negative} ({bad:.1f}) is louder than {positive} "
                            f"({good:.1f})")
    return voice, problems


def main():
    check = "--check" in sys.argv[1:]
    rows = measured_rows()
    voice, problems = broken_rules(rows)
    print(f"{'scene':<22}{'kind':<8}{'clip':<52}{'volume':>7}{'file':>8}{'played':>8}"
          f"{'vs voice':>9}")
    for scene, kind, clip, volume, level, played in rows:
        print(f"{scene:<22}{kind:<8}{clip:<52}{volume:>7.2f}{level:>8.1f}{played:>8.1f}"
              f"{played - voice:>+9.1f}")
    print(f"\nvoice (mean of its clips): {voice:.1f} LUFS")
    for p in problems:
        print("rule broken: " + p)
    if check and problems:
        sys.exit(1)


if __name__ == "__main__":
    main()
