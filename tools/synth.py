"""Deterministic sound synthesis: the 24 WAV cues (16-bit mono PCM, 22050 Hz)."""
import io
import wave

import numpy as np

SR = 22050


def t_axis(dur):
    return np.arange(int(dur * SR)) / SR


def phase_of(freq):
    """freq: array of instantaneous frequencies -> phase in cycles."""
    return np.cumsum(freq) / SR


def square(freq, duty=0.5):
    ph = phase_of(freq) % 1.0
    return np.where(ph < duty, 1.0, -1.0)


def tri(freq):
    ph = phase_of(freq) % 1.0
    return 4 * np.abs(ph - 0.5) - 1


def saw(freq):
    ph = phase_of(freq) % 1.0
    return 2 * ph - 1


def sine(freq):
    return np.sin(2 * np.pi * phase_of(freq))


def noise(n, seed, smooth=1):
    r = np.random.default_rng(seed)
    x = r.uniform(-1, 1, n)
    if smooth > 1:
        k = np.ones(smooth) / smooth
        x = np.convolve(x, k, mode="same")
        x /= max(1e-9, np.abs(x).max())
    return x


def lowpass(x, a):
    """one-pole low pass, a in 0..1 (smaller = darker)"""
    y = np.zeros_like(x)
    acc = 0.0
    for i in range(len(x)):
        acc += a * (x[i] - acc)
        y[i] = acc
    return y


def env(n, attack=0.005, release=None, curve=1.0):
    t = np.arange(n) / SR
    dur = n / SR
    e = np.ones(n)
    if attack > 0:
        e = np.minimum(e, t / attack)
    if release is None:
        release = dur - attack
    start = dur - release
    tail = np.clip((t - start) / max(release, 1e-6), 0, 1)
    e *= (1 - tail) ** curve
    return e


def expdecay(n, tau):
    return np.exp(-np.arange(n) / SR / tau)


def glide(f0, f1, dur, kind="exp"):
    n = int(dur * SR)
    if kind == "exp":
        return f0 * (f1 / f0) ** (np.arange(n) / max(1, n - 1))
    return np.linspace(f0, f1, n)


def notes(seq, tempo_note, voice="square", duty=0.5, gap=0.15):
    """seq: list of (midi or None, length in units); returns a signal."""
    out = []
    for m, ln in seq:
        n = int(ln * tempo_note * SR)
        if m is None:
            out.append(np.zeros(n))
            continue
        f = np.full(n, 440.0 * 2 ** ((m - 69) / 12.0))
        if voice == "square":
            s = square(f, duty)
        elif voice == "tri":
            s = tri(f)
        else:
            s = sine(f)
        e = env(n, 0.004, release=ln * tempo_note * (1 - gap), curve=1.5)
        out.append(s * e)
    return np.concatenate(out)


def wav_bytes(x, peak=0.8):
    x = np.asarray(x, dtype=np.float64)
    m = np.abs(x).max()
    if m > 0:
        x = x / m * peak
    # fade the last 3 ms to avoid clicks
    k = min(len(x), int(0.003 * SR))
    if k:
        x[-k:] *= np.linspace(1, 0, k)
    pcm = np.round(x * 32767).astype("<i2").tobytes()
    buf = io.BytesIO()
    w = wave.open(buf, "wb")
    w.setnchannels(1)
    w.setsampwidth(2)
    w.setframerate(SR)
    w.writeframes(pcm)
    w.close()
    return buf.getvalue()


def mtof(m):
    return 440.0 * 2 ** ((m - 69) / 12.0)


# ---- the cues --------------------------------------------------------------------------------
def s_jump():          # salto: quick rising square chirp
    f = glide(260, 780, 0.16)
    return square(f, 0.25) * env(len(f), 0.003, 0.1)


def s_step():          # passo: soft thump of a footstep
    n = int(0.07 * SR)
    return (noise(n, 1, 6) * 0.7 + sine(glide(140, 70, 0.07)) * 0.6) * expdecay(n, 0.02)


def s_bigstep():       # passi2: heavier armoured step
    n = int(0.12 * SR)
    clank = square(glide(420, 300, 0.12), 0.3) * expdecay(n, 0.015) * 0.25
    return (noise(n, 2, 4) * 0.6 + sine(glide(110, 50, 0.12))) * expdecay(n, 0.035) + clank


def s_water():         # acqua: splashing water loop, ~1.5 s
    n = int(1.5 * SR)
    x = np.zeros(n)
    r = np.random.default_rng(3)
    for k in range(9):
        p = int(r.integers(0, n - int(0.25 * SR)))
        m = int(0.25 * SR)
        burst = noise(m, 10 + k, 3) * expdecay(m, 0.06)
        bub = sine(glide(500 + 300 * r.random(), 1400 + 500 * r.random(), 0.25)) * expdecay(m, 0.04) * 0.4
        x[p:p + m] += burst + bub
    x += noise(n, 4, 9) * 0.15
    return x * env(n, 0.05, 0.15)


def s_spider_jump():   # jumpspider: tiny high boing
    f = glide(900, 1900, 0.09)
    a = square(f, 0.125) * env(len(f), 0.002, 0.06)
    return np.concatenate([a, np.zeros(int(0.02 * SR)), a[: len(a) // 2] * 0.5])


def s_umh():           # umh: a questioning "hmm?" hum
    n = int(0.5 * SR)
    f = np.concatenate([np.full(n // 2, 180.0), glide(180, 260, (n - n // 2) / SR)])
    x = (saw(f) * 0.5 + sine(f * 2) * 0.3)
    return lowpass(x, 0.12) * env(n, 0.05, 0.2)


def s_death():         # morte: falling sad slide
    f = glide(600, 90, 0.8)
    return (square(f, 0.5) * 0.6 + tri(f * 1.01) * 0.4) * env(len(f), 0.005, 0.3)


def s_walker_death():  # mortef: ghostly cold swoop and thud
    n = int(0.9 * SR)
    f = glide(900, 120, 0.9) * (1 + 0.03 * np.sin(2 * np.pi * 7 * t_axis(0.9)))
    return sine(f) * env(n, 0.01, 0.5) + noise(n, 5, 5) * expdecay(n, 0.05) * 0.5


def s_shoes():         # scarpa: fast rising arpeggio (swoosh)
    return notes([(72, 1), (76, 1), (79, 1), (84, 1), (88, 2)], 0.045, "square", 0.25)


def s_bonus():         # bonus: bright major fanfare blip
    return notes([(79, 1), (83, 1), (86, 1), (91, 3)], 0.06, "square", 0.5)


def s_pickup():        # banane: cheerful two-note pickup
    a = notes([(84, 1), (91, 2)], 0.05, "square", 0.25)
    b = np.concatenate([np.zeros(int(0.02 * SR)), notes([(96, 2)], 0.04, "tri")])
    b = np.pad(b, (0, max(0, len(a) - len(b))))[: len(a)]
    return a + b * 0.3


def s_checkpoint():    # ankh: a shimmering chord
    n = int(0.9 * SR)
    t = t_axis(0.9)
    x = sum(np.sin(2 * np.pi * mtof(m) * t) * (0.6 ** i) for i, m in enumerate((72, 76, 79, 84)))
    x *= 1 + 0.3 * np.sin(2 * np.pi * 6 * t)
    return x * env(n, 0.02, 0.7)


def s_teleport():      # tele: warble up
    n = int(0.7 * SR)
    t = t_axis(0.7)
    f = glide(200, 1600, 0.7) * (1 + 0.15 * np.sign(np.sin(2 * np.pi * 18 * t)))
    return square(f, 0.5) * env(n, 0.01, 0.2)


def s_spell():         # spell: magic sparkles and a sweep
    n = int(1.1 * SR)
    t = t_axis(1.1)
    x = sine(glide(300, 1200, 1.1)) * 0.5
    r = np.random.default_rng(8)
    for k in range(14):
        p = int(r.integers(0, n - 2000))
        m = 1800
        f = np.full(m, mtof(int(r.choice([84, 88, 91, 96, 100]))))
        x[p:p + m] += sine(f) * expdecay(m, 0.02) * 0.6
    return x * env(n, 0.02, 0.4)


def s_powerup():       # powewr: classic stepped rising power-up
    seq = []
    for base in (60, 64, 67, 72):
        seq += [(base, 1), (base + 7, 1), (base + 12, 1)]
    return notes(seq, 0.035, "square", 0.5, gap=0.05)


def s_form_two():      # fenno: heroic brass-like phrase for the top power form
    a = notes([(67, 1), (72, 1), (76, 1), (79, 2), (76, 1), (79, 4)], 0.08, "square", 0.5)
    b = notes([(55, 1), (60, 1), (64, 1), (67, 2), (64, 1), (67, 4)], 0.08, "tri")
    return a + b * 0.6


def s_engine():        # motore: engine rumble, ~1.2 s
    n = int(1.2 * SR)
    t = t_axis(1.2)
    f = 55 + 8 * np.sin(2 * np.pi * 3 * t)
    x = square(f, 0.3) * 0.5 + saw(f * 2) * 0.3 + noise(n, 9, 4) * 0.3
    return lowpass(x, 0.2) * env(n, 0.1, 0.3)


def s_landing():       # atterraggio: descending hum and a thump
    n = int(0.8 * SR)
    x = square(glide(500, 120, 0.8), 0.4) * env(n, 0.01, 0.6) * 0.5
    m = int(0.25 * SR)
    thump = (sine(glide(120, 40, 0.25)) + noise(m, 11, 3) * 0.5) * expdecay(m, 0.06)
    x[-m:] += thump
    return x


def s_discharge():     # scarica: electric crackle and buzz
    n = int(0.9 * SR)
    t = t_axis(0.9)
    buzz = square(np.full(n, 120.0), 0.5) * 0.3 + saw(np.full(n, 241.0)) * 0.2
    r = np.random.default_rng(12)
    crack = noise(n, 13, 1) * (r.random(n) < 0.08) * 1.0
    gate = (np.sin(2 * np.pi * 23 * t) > -0.2)
    return (buzz * gate + crack) * env(n, 0.005, 0.3)


def s_arrow():         # ferccia: whoosh of a flying dart
    n = int(0.3 * SR)
    x = noise(n, 14, 1)
    x = lowpass(x, 0.35) - lowpass(x, 0.05)
    return x * np.sin(np.linspace(0, np.pi, n)) ** 2 + sine(glide(1800, 900, 0.3)) * 0.15 * expdecay(n, 0.1)


def s_ghost():         # ghost: wobbling ooo-eee
    n = int(1.2 * SR)
    t = t_axis(1.2)
    f = (300 + 180 * np.sin(2 * np.pi * 0.9 * t)) * (1 + 0.02 * np.sin(2 * np.pi * 6 * t))
    return (sine(f) + 0.3 * tri(f * 2)) * env(n, 0.2, 0.5)


def s_oneup():         # 1up: the extra-life jingle
    return notes([(76, 1), (79, 1), (88, 1), (84, 1), (86, 1), (91, 3)], 0.07, "square", 0.5)


def s_bump():          # urto: dull bump into a wall
    n = int(0.12 * SR)
    return (square(glide(160, 80, 0.12), 0.5) * 0.5 + noise(n, 15, 8) * 0.5) * expdecay(n, 0.03)


def s_intro():         # intro: short start jingle
    mel = [(72, 1), (76, 1), (79, 1), (84, 2), (83, 1), (79, 1), (81, 2), (84, 4)]
    bas = [(48, 3), (55, 3), (53, 2), (48, 5)]
    a = notes(mel, 0.1, "square", 0.25)
    b = notes(bas, 0.1, "tri", gap=0.05)
    n = max(len(a), len(b))
    a = np.pad(a, (0, n - len(a)))
    b = np.pad(b, (0, n - len(b)))
    return a + b * 0.8


CUES = {
    "spell.wav": s_spell, "ghost.wav": s_ghost, "ferccia.wav": s_arrow, "intro.wav": s_intro,
    "morte.wav": s_death, "passo.wav": s_step, "passi2.wav": s_bigstep, "acqua.wav": s_water,
    "jumpspider.wav": s_spider_jump, "umh.wav": s_umh, "mortef.wav": s_walker_death,
    "salto.wav": s_jump, "scarpa.wav": s_shoes, "bonus.wav": s_bonus, "banane.wav": s_pickup,
    "ankh.wav": s_checkpoint, "tele.wav": s_teleport, "powewr.wav": s_powerup,
    "fenno.wav": s_form_two, "motore.wav": s_engine, "atterraggio.wav": s_landing,
    "scarica.wav": s_discharge, "1up.wav": s_oneup, "urto.wav": s_bump,
}


def make(name):
    return wav_bytes(CUES[name]())
