"""Synthesised sounds: soft envelopes, normalised to a -3 dBFS peak, 16-bit PCM, 44.1 kHz mono.

Music is written as note lists (beat, MIDI note, length in beats) so it can be read and changed.
The menu loop is mixed into a circular buffer: tails that run past the end wrap to the start,
so the loop has no seam.
"""

import io
import math
import struct
import wave

SR = 44100
PEAK_DBFS = -3.0


class Noise:
    """Deterministic white noise (a fixed LCG), so every run writes the same bytes."""

    def __init__(self, seed=12345):
        self.s = seed

    def next(self):
        self.s = (self.s * 1103515245 + 12345) & 0x7FFFFFFF
        return self.s / 0x3FFFFFFF - 1.0


def midi_hz(n):
    return 440.0 * 2 ** ((n - 69) / 12.0)


def env(t, dur, attack=0.004, tau=0.3, release=0.02):
    """Soft attack, exponential decay, short fade to silence at the end of the note."""
    a = min(1.0, t / attack) if attack > 0 else 1.0
    d = math.exp(-t / tau) if tau else 1.0
    r = min(1.0, (dur - t) / release) if release > 0 else 1.0
    return a * d * max(0.0, r)


def voice(kind, f, dur, noise=None):
    """One note as a list of samples."""
    n = int(dur * SR)
    out = [0.0] * n
    tw = 2 * math.pi
    if kind == "marimba":
        for i in range(n):
            t = i / SR
            out[i] = env(t, dur, 0.003, 0.28) * (math.sin(tw * f * t) + 0.3 * math.sin(tw * 4 * f * t) * math.exp(-t / 0.03))
    elif kind == "bell":
        for i in range(n):
            t = i / SR
            out[i] = env(t, dur, 0.003, 0.7, 0.05) * (math.sin(tw * f * t) + 0.35 * math.sin(tw * 2.76 * f * t) * math.exp(-t / 0.25)
                                                      + 0.15 * math.sin(tw * 5.4 * f * t) * math.exp(-t / 0.1))
    elif kind == "pluck":
        for i in range(n):
            t = i / SR
            ph = tw * f * t
            out[i] = env(t, dur, 0.004, 0.16) * (math.sin(ph) + 0.25 * math.sin(2 * ph) + 0.1 * math.sin(3 * ph))
    elif kind == "bass":
        for i in range(n):
            t = i / SR
            ph = tw * f * t
            out[i] = env(t, dur, 0.006, 0.6, 0.04) * (math.sin(ph) + 0.25 * math.sin(2 * ph))
    elif kind == "kick":
        ph = 0.0
        for i in range(n):
            t = i / SR
            fr = 45 + 110 * math.exp(-t / 0.04)
            ph += tw * fr / SR
            out[i] = env(t, dur, 0.002, 0.13) * math.sin(ph)
    elif kind == "hat":
        prev = 0.0
        for i in range(n):
            t = i / SR
            x = noise.next()
            out[i] = env(t, dur, 0.001, 0.025) * (x - prev) * 0.5
            prev = x
    elif kind == "clap":
        lp = 0.0
        for i in range(n):
            t = i / SR
            x = noise.next()
            lp += 0.35 * (x - lp)
            out[i] = env(t, dur, 0.002, 0.07) * (lp * 0.8 + 0.3 * math.sin(tw * 190 * t) * math.exp(-t / 0.03))
    elif kind == "pad":
        for i in range(n):
            t = i / SR
            ph = tw * f * t
            out[i] = env(t, dur, 0.08, 0.0, 0.15) * (math.sin(ph) + 0.2 * math.sin(2 * ph + 0.5 * math.sin(tw * 5 * t)))
    elif kind == "soft_sine":
        for i in range(n):
            t = i / SR
            out[i] = env(t, dur, 0.02, 0.0, 0.08) * math.sin(tw * f * t)
    else:
        raise ValueError(kind)
    return out


def mix_into(buf, samples, start, gain, wrap=False):
    n = len(buf)
    for i, v in enumerate(samples):
        j = start + i
        if j >= n:
            if not wrap:
                break
            j %= n
        buf[j] += v * gain


def normalise(buf, peak_dbfs=PEAK_DBFS):
    m = max(abs(v) for v in buf) or 1.0
    g = 10 ** (peak_dbfs / 20.0) / m
    return [v * g for v in buf]


def wav_bytes(buf):
    """16-bit PCM mono WAV; samples already within [-1, 1]."""
    frames = bytearray()
    for v in buf:
        q = int(round(v * 32767))
        frames += struct.pack("<h", max(-32767, min(32767, q)))
    bio = io.BytesIO()
    with wave.open(bio, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(SR)
        w.writeframes(bytes(frames))
    return bio.getvalue()


def render_notes(total_s, tracks, beat_s, wrap=False, seed=1):
    """tracks: list of (instrument, gain, [(beat, midi or None, beats, velocity)])."""
    buf = [0.0] * int(total_s * SR)
    noise = Noise(seed)
    cache = {}
    for inst, gain, notes in tracks:
        for beat, note, beats, vel in notes:
            dur = beats * beat_s
            if inst in ("kick", "hat", "clap"):
                dur = {"kick": 0.3, "hat": 0.08, "clap": 0.2}[inst]
                key = None  # noise voices differ note to note
            else:
                key = (inst, note, round(dur, 4))
            if key and key in cache:
                s = cache[key]
            else:
                s = voice(inst, midi_hz(note) if note else 0.0, dur, noise)
                if key:
                    cache[key] = s
            mix_into(buf, s, int(round(beat * beat_s * SR)), gain * vel, wrap)
    return buf


# ---- effects ---------------------------------------------------------------

def sfx_tap():
    dur = 0.09
    n = int(dur * SR)
    ph, out = 0.0, []
    for i in range(n):
        t = i / SR
        f = 520 + 480 * math.exp(-t / 0.015)
        ph += 2 * math.pi * f / SR
        out.append(env(t, dur, 0.002, 0.03, 0.01) * math.sin(ph))
    return out


def sfx_mover():
    """A light wooden tick."""
    dur = 0.06
    noise = Noise(77)
    out = []
    for i in range(int(dur * SR)):
        t = i / SR
        out.append(env(t, dur, 0.001, 0.012, 0.01) * (math.sin(2 * math.pi * 1250 * t) * 0.8 + 0.25 * noise.next() * math.exp(-t / 0.004)))
    return out


def sfx_notes(notes, inst, beat_s, tail=0.6, extra=()):
    total = max(b + l for b, _, l, _ in notes) * beat_s + tail
    tracks = [(inst, 1.0, notes)] + list(extra)
    return render_notes(total, tracks, beat_s)


def sfx_right(k):
    if k == 1:  # bright three-note hop up
        return sfx_notes([(0, 72, 1, 1.0), (1, 76, 1, 1.0), (2, 79, 2, 1.0)], "marimba", 0.08,
                         extra=[("bell", 0.5, [(2, 84, 4, 1.0)])])
    if k == 2:  # ding-ding bell
        return sfx_notes([(0, 79, 2, 1.0), (2, 84, 6, 1.0)], "bell", 0.09)
    # sparkle run and a chord
    run = [(i * 0.5, n, 1, 0.7) for i, n in enumerate((72, 74, 76, 79, 81, 84))]
    return sfx_notes(run, "marimba", 0.06, tail=0.7,
                     extra=[("bell", 0.6, [(3.2, 84, 8, 1.0), (3.2, 88, 8, 0.7), (3.2, 91, 8, 0.5)])])


def sfx_wrong():
    """Two soft falling notes: a gentle 'uh-oh', never a buzzer."""
    return sfx_notes([(0, 67, 1.2, 1.0), (1.4, 62, 2.2, 1.0)], "soft_sine", 0.12, tail=0.15,
                     extra=[("marimba", 0.35, [(0, 67, 1, 1.0), (1.4, 62, 2, 1.0)])])


def sfx_stamp():
    dur = 0.35
    noise = Noise(9)
    out, ph, lp = [], 0.0, 0.0
    for i in range(int(dur * SR)):
        t = i / SR
        f = 55 + 90 * math.exp(-t / 0.03)
        ph += 2 * math.pi * f / SR
        x = noise.next()
        lp += 0.2 * (x - lp)
        out.append(env(t, dur, 0.0015, 0.09, 0.05) * math.sin(ph) + 0.6 * lp * math.exp(-t / 0.02) * min(1, t / 0.001))
    return out


# ---- music -------------------------------------------------------------------

BPM = 120
BEAT = 60.0 / BPM
# Bars of four beats. Chords as MIDI triads, bass roots.
PROGRESSION = [(48, (60, 64, 67)), (45, (57, 60, 64)), (41, (57, 60, 65)), (43, (55, 59, 62))] * 2
MELODY = [  # (beat, note, beats)
    (0, 76, 1), (1, 79, 1), (2, 81, .5), (2.5, 79, .5), (3, 76, 1),
    (4, 72, 1), (5, 76, 1), (6, 74, 1), (7, 72, 1),
    (8, 77, 1), (9, 81, 1), (10, 84, .5), (10.5, 81, .5), (11, 77, 1),
    (12, 79, 1.5), (13.5, 77, .5), (14, 76, 1), (15, 74, 1),
    (16, 76, .5), (16.5, 77, .5), (17, 79, 1), (18, 84, 1), (19, 79, 1),
    (20, 81, 1), (21, 79, .5), (21.5, 76, .5), (22, 72, 1), (23, 76, 1),
    (24, 77, 1), (25, 76, .5), (25.5, 77, .5), (26, 81, 1), (27, 79, 1),
    (28, 74, 1), (29, 76, .5), (29.5, 77, .5), (30, 79, 1), (31, 71, 1),
]


def theme_tracks(offset=0.0, drums=True):
    bass, chords, mel, kick, hat, clap, pad = [], [], [], [], [], [], []
    for bar, (root, triad) in enumerate(PROGRESSION):
        b0 = offset + bar * 4
        bass += [(b0, root, 2.0, 1.0), (b0 + 2, root, 1.0, 0.9), (b0 + 3, root + 12, 1.0, 0.7)]
        pad += [(b0, n, 4.0, 1.0) for n in triad]
        for k in range(4):
            for n in triad:
                chords.append((b0 + k + 0.5, n, 0.45, 0.8))
        if drums:
            kick += [(b0, None, 1, 1.0), (b0 + 2, None, 1, 0.9)]
            clap += [(b0 + 1, None, 1, 0.6), (b0 + 3, None, 1, 0.6)]
            hat += [(b0 + k * 0.5, None, 1, 0.5 if k % 2 else 0.3) for k in range(8)]
    mel = [(offset + b, n, l + 0.5, 1.0) for b, n, l in MELODY]
    return [("pad", 0.07, pad), ("bass", 0.5, bass), ("pluck", 0.16, chords), ("marimba", 0.5, mel), ("bell", 0.1, mel),
            ("kick", 0.5, kick), ("hat", 0.3, hat), ("clap", 0.25, clap)]


def music_loop():
    """16 seconds, 8 bars at 120 BPM, seamless."""
    return render_notes(len(PROGRESSION) * 4 * BEAT, theme_tracks(), BEAT, wrap=True, seed=3)


def jingle_tracks(offset=0.0):
    fan = [(offset + 0, 72, 0.5, 0.9), (offset + 0.5, 76, 0.5, 0.9), (offset + 1, 79, 0.5, 0.9), (offset + 1.5, 84, 3, 1.0)]
    chord = [(offset + 1.5, n, 5, v) for n, v in ((60, 0.8), (64, 0.7), (67, 0.7), (72, 0.6))]
    sparkle = [(offset + 2 + i * 0.25, n, 1, 0.5) for i, n in enumerate((88, 91, 96, 91, 96, 100))]
    return [("marimba", 0.7, fan), ("bell", 0.35, fan), ("pluck", 0.35, chord), ("bass", 0.5, [(offset + 1.5, 48, 4, 1.0)]),
            ("bell", 0.25, sparkle), ("kick", 0.5, [(offset + 1.5, None, 1, 1.0)])]


def intro_jingle(total_s):
    """Fanfare for the intro clips."""
    return normalise(render_notes(total_s, jingle_tracks(0.5), BEAT, seed=5), -4.0)


def siren_friendly(seconds):
    """A soft two-tone 'nee-naa', like a toy police car in the distance."""
    out, ph = [], 0.0
    for i in range(int(seconds * SR)):
        t = i / SR
        f = 740 if int(t / 0.5) % 2 == 0 else 587
        ph += 2 * math.pi * f / SR
        fade = min(1.0, t / 0.3) * min(1.0, (seconds - t) / 0.4)
        out.append(0.25 * fade * (math.sin(ph) + 0.2 * math.sin(2 * ph)))
    return out


def opening_soundtrack(total_s):
    """Toy siren, the theme twice, then the fanfare; about total_s seconds."""
    tracks = theme_tracks(offset=4.0) + theme_tracks(offset=36.0, drums=True) + jingle_tracks(68.0)
    buf = render_notes(total_s, tracks, BEAT, seed=11)
    sir = siren_friendly(2.0)
    mix_into(buf, sir, 0, 1.0)
    return normalise(buf, -4.0)


def files():
    """(resource path without extension, WAV bytes)."""
    yield "Sound/Common/tap", wav_bytes(normalise(sfx_tap()))
    yield "Sound/Common/mover", wav_bytes(normalise(sfx_mover()))
    for k in (1, 2, 3):
        yield "Sound/Game/right_%02d" % k, wav_bytes(normalise(sfx_right(k)))
    yield "Sound/Game/wrong", wav_bytes(normalise(sfx_wrong(), -8.0))
    yield "Sound/Game/stamp", wav_bytes(normalise(sfx_stamp()))
    yield "Sound/Music/menu_loop", wav_bytes(normalise(music_loop(), -3.0))


def write_wav(path, buf):
    with open(path, "wb") as f:
        f.write(wav_bytes(buf))
