"""Chiptune tracks (square lead, square arpeggio, triangle bass, noise drums) -> Ogg Vorbis.

Each track is composed from a chord progression and seeded melodic motifs, rendered at
22050 Hz mono and encoded with oggenc at quality 3 with a fixed serial number.
"""
import os
import subprocess
import tempfile

import numpy as np

import synth
from synth import SR

CHORD = {"M": (0, 4, 7), "m": (0, 3, 7), "7": (0, 4, 7, 10), "m7": (0, 3, 7, 10), "sus": (0, 5, 7)}


def _tone(m, n, voice, duty=0.5, vol=1.0, decay=None):
    f = np.full(n, synth.mtof(m))
    if voice == "square":
        s = synth.square(f, duty)
    elif voice == "tri":
        s = synth.tri(f)
    else:
        s = synth.sine(f)
    e = synth.env(n, 0.003, release=n / SR * 0.35, curve=1.2)
    if decay:
        e *= synth.expdecay(n, decay)
    return s * e * vol


def _kick(n):
    m = min(n, int(0.16 * SR))
    x = np.zeros(n)
    x[:m] = synth.sine(synth.glide(150, 45, m / SR)) * synth.expdecay(m, 0.05)
    return x


def _snare(n, seed):
    m = min(n, int(0.14 * SR))
    x = np.zeros(n)
    x[:m] = synth.noise(m, seed, 2) * synth.expdecay(m, 0.04) * 0.7 + \
        synth.tri(np.full(m, 190.0)) * synth.expdecay(m, 0.03) * 0.4
    return x


def _hat(n, seed):
    m = min(n, int(0.04 * SR))
    x = np.zeros(n)
    nz = synth.noise(m, seed, 1)
    x[:m] = (nz - np.concatenate([[0], nz[:-1]])) * synth.expdecay(m, 0.01) * 0.35
    return x


class Track:
    def __init__(self, bpm, key, prog, seed, lead_duty=0.5, swing=0.0):
        self.bpm, self.key, self.prog, self.seed = bpm, key, prog, seed
        self.step = 60.0 / bpm / 4            # sixteenth notes
        self.lead_duty = lead_duty
        self.rng = np.random.default_rng(seed)

    def motif(self, chord_tones, length=16, density=0.55):
        """A one-bar melody as a list of (step, midi offset from the chord root, steps)."""
        r = self.rng
        out = []
        s = 0
        scale = [0, 2, 4, 5, 7, 9, 11, 12, 14, 16]
        while s < length:
            ln = int(r.choice([2, 2, 4, 1, 3])) if r.random() < 0.8 else 4
            if r.random() < density:
                if r.random() < 0.7:
                    deg = int(r.choice(chord_tones)) + (12 if r.random() < 0.3 else 0)
                else:
                    deg = int(r.choice(scale))
                out.append((s, deg, min(ln, length - s)))
            s += ln
        return out

    def render(self, sections, bass_style="root8", drum_style="rock", arp=True, lead_oct=72):
        bar_n = int(round(16 * self.step * SR))
        step_n = bar_n // 16
        bars = []
        motifs = {}
        for sec in sections:
            for bi, (root, q) in enumerate(self.prog):
                key = (sec, bi % 2)
                tones = list(CHORD[q])
                if key not in motifs:
                    motifs[key] = self.motif(tones, density=0.35 if sec == "intro" else 0.6)
                bars.append((sec, root, q, motifs[key]))
        total = bar_n * len(bars)
        lead = np.zeros(total)
        bass = np.zeros(total)
        arpv = np.zeros(total)
        drum = np.zeros(total)
        for b, (sec, root, q, mot) in enumerate(bars):
            base = b * bar_n
            k = self.key + root
            tones = CHORD[q]
            # lead
            if sec != "intro":
                for (s, deg, ln) in mot:
                    m = lead_oct + k - self.key + deg + (self.key - 60)
                    n = ln * step_n
                    lead[base + s * step_n: base + s * step_n + n] += _tone(m, n, "square", self.lead_duty, 0.32)
            # bass
            for s in range(0, 16, 2):
                if bass_style == "root8":
                    m = 36 + k - 60 + 12 + (7 if s in (6, 14) else 0)
                elif bass_style == "walk":
                    m = 36 + k - 60 + 12 + [0, 4, 7, 9, 12, 9, 7, 4][s // 2]
                else:
                    m = 36 + k - 60 + 12 + (12 if s % 4 == 2 else 0)
                n = 2 * step_n
                bass[base + s * step_n: base + s * step_n + n] += _tone(m, n, "tri", vol=0.55)
            # arpeggio
            if arp:
                for s in range(16):
                    m = 60 + k - 60 + 12 + tones[s % len(tones)]
                    n = step_n
                    arpv[base + s * step_n: base + s * step_n + n] += _tone(m, n, "square", 0.125, 0.09, decay=0.05)
            # drums
            if sec == "intro" and b % 2 == 0:
                continue
            for s in range(16):
                p = base + s * step_n
                if drum_style == "rock":
                    if s in (0, 8, 10):
                        drum[p:p + step_n * 2] += _kick(step_n * 2)
                    if s in (4, 12):
                        drum[p:p + step_n * 2] += _snare(step_n * 2, 1000 + b * 16 + s)
                    if s % 2 == 0:
                        drum[p:p + step_n] += _hat(step_n, 5000 + s)
                elif drum_style == "march":
                    if s in (0, 4, 8, 12):
                        drum[p:p + step_n * 2] += _kick(step_n * 2) * 0.8
                    if s in (2, 3, 6, 10, 11, 14):
                        drum[p:p + step_n] += _snare(step_n, 2000 + s) * 0.6
                elif drum_style == "soft":
                    if s in (0, 10):
                        drum[p:p + step_n * 2] += _kick(step_n * 2) * 0.6
                    if s % 4 == 2:
                        drum[p:p + step_n] += _hat(step_n, 6000 + s)
                elif drum_style == "robot":
                    if s % 4 == 0:
                        drum[p:p + step_n * 2] += _kick(step_n * 2)
                    if s % 8 == 4:
                        drum[p:p + step_n * 2] += _snare(step_n * 2, 3000 + s)
                    drum[p:p + step_n] += _hat(step_n, 7000 + s) * (1.0 if s % 2 else 0.5)
        mix = lead + bass + arpv + drum * 0.6
        # gentle fade in / out
        fi = int(0.05 * SR)
        fo = int(1.5 * SR)
        mix[:fi] *= np.linspace(0, 1, fi)
        mix[-fo:] *= np.linspace(1, 0, fo)
        return mix


def robot_track():
    """robot.ogg: mechanical loop of bleeps over a steady beat, minor key."""
    t = Track(126, 57, [(0, "m"), (0, "m"), (5, "M"), (7, "M")], seed=606, lead_duty=0.125)
    x = t.render(["intro", "A", "B", "A"], bass_style="octave", drum_style="robot", lead_oct=69)
    n = len(x)
    tt = np.arange(n) / SR
    # robotic bleeps: sample-and-hold square tones
    r = np.random.default_rng(607)
    step = int(SR * 60 / 126 / 2)
    for p in range(0, n - step, step):
        if r.random() < 0.4:
            m = int(r.choice([81, 84, 88, 93, 76]))
            seg = _tone(m, step // 2, "square", 0.5, 0.12)
            x[p:p + step // 2] += seg
    x *= 1.0 + 0.0 * tt
    return x


TRACKS = {
    # flight music: bright and fast
    "musica.ogg": lambda: Track(150, 62, [(0, "M"), (5, "M"), (7, "M"), (0, "M"), (9, "m"), (5, "M"), (2, "m"), (7, "7")],
                                seed=101, lead_duty=0.5).render(["intro", "A", "B"], "root8", "rock"),
    # zone tracks
    "musica1.ogg": lambda: Track(112, 60, [(0, "M"), (9, "m"), (5, "M"), (7, "M")], seed=202,
                                 lead_duty=0.25).render(["intro", "A", "B", "A"], "walk", "soft"),
    "musica2.ogg": lambda: Track(132, 57, [(0, "m"), (8, "M"), (3, "M"), (10, "M")], seed=303,
                                 lead_duty=0.5).render(["intro", "A", "B", "A", "B"], "octave", "rock"),
    "musica3.ogg": lambda: Track(96, 65, [(0, "M"), (4, "m"), (5, "M"), (7, "sus"), (0, "M"), (2, "m"), (5, "M"), (7, "7")],
                                 seed=404, lead_duty=0.125).render(["A", "B"], "root8", "soft"),
    "musica4.ogg": lambda: Track(120, 55, [(0, "M"), (0, "M"), (5, "M"), (7, "M")], seed=505,
                                 lead_duty=0.25).render(["intro", "A", "B", "A", "B"], "walk", "march"),
    "robot.ogg": robot_track,
}

SERIALS = {"musica.ogg": 37301, "musica1.ogg": 37302, "musica2.ogg": 37303, "musica3.ogg": 37304,
           "musica4.ogg": 37305, "robot.ogg": 37306}


def make(name):
    x = TRACKS[name]()
    wav = synth.wav_bytes(x, peak=0.85)
    with tempfile.TemporaryDirectory() as d:
        wp = os.path.join(d, "in.wav")
        op = os.path.join(d, "out.ogg")
        with open(wp, "wb") as f:
            f.write(wav)
        subprocess.run(["oggenc", "-Q", "-q", "3", "--serial", str(SERIALS[name]), "-o", op, wp],
                       check=True)
        with open(op, "rb") as f:
            return f.read()


def duration(name):
    return len(TRACKS[name]()) / SR
