#!/usr/bin/python3
"""Checks the committed assets against the manifest and the size table.

Usage: /usr/bin/python3 tools/check_assets.py      (exit status 0 when everything is right)
"""
import os
import struct
import sys
import wave

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import asset_table as T  # noqa: E402


def check_png(name, want, errors):
    from PIL import Image
    p = T.path(name)
    with open(p, "rb") as f:
        head = f.read(8)
    if head != b"\x89PNG\r\n\x1a\n":
        errors.append("%s: not a PNG" % name)
        return
    im = Image.open(p)
    im.load()
    if im.size != want:
        errors.append("%s: size %s, want %s" % (name, im.size, want))
    if im.mode not in ("RGB", "RGBA"):
        errors.append("%s: mode %s" % (name, im.mode))
    if im.mode == "RGB" and name in T.rgb_names():
        px = im.getdata()
        if any(c == (0, 0, 0) for c in px):
            errors.append("%s: RGB picture holds pure black (transparent)" % name)
    if im.mode == "RGBA":
        a = im.getchannel("A")
        lo, hi = a.getextrema()
        if hi == 0:
            errors.append("%s: fully transparent" % name)


def check_wav(name, errors):
    try:
        w = wave.open(T.path(name), "rb")
    except Exception as e:  # noqa: BLE001
        errors.append("%s: %s" % (name, e))
        return
    if w.getnchannels() != 1 or w.getsampwidth() != 2 or w.getframerate() not in (22050, 24000, 44100, 48000):
        errors.append("%s: format %d ch %d bytes %d Hz" % (name, w.getnchannels(), w.getsampwidth(), w.getframerate()))
    n = w.getnframes()
    if n < 500:
        errors.append("%s: only %d frames" % (name, n))
    with open(T.path(name), "rb") as f:
        data = f.read(36)
    if data[20:22] != b"\x01\x00":
        errors.append("%s: not PCM" % name)


def check_ogg(name, errors):
    with open(T.path(name), "rb") as f:
        data = f.read()
    if data[:4] != b"OggS" or b"\x01vorbis" not in data[:200]:
        errors.append("%s: not Ogg Vorbis" % name)
        return
    # duration from the last page's granule position and the sample rate of the id header
    i = data.index(b"\x01vorbis")
    channels = data[i + 11]
    rate = struct.unpack("<I", data[i + 12:i + 16])[0]
    last = data.rfind(b"OggS")
    gran = struct.unpack("<q", data[last + 6:last + 14])[0]
    secs = gran / float(rate)
    if rate not in (22050, 44100) or channels not in (1, 2):
        errors.append("%s: %d ch %d Hz" % (name, channels, rate))
    if not (20.0 <= secs <= 45.0):
        errors.append("%s: %.1f s long" % (name, secs))


def check_level(name, errors):
    with open(T.path(name), "rb") as f:
        data = f.read()
    if not data.endswith(b"\r\n"):
        errors.append("%s: last line not ended by CR LF" % name)
    lines = data.split(b"\r\n")[:-1]
    if len(lines) != T.LEVEL_COLUMNS:
        errors.append("%s: %d lines, want %d" % (name, len(lines), T.LEVEL_COLUMNS))
    for i, ln in enumerate(lines):
        if b"\n" in ln or b"\r" in ln:
            errors.append("%s: line %d holds a stray line break" % (name, i + 1))
            break
        parts = ln.split(b",")
        if len(parts) != 16:
            errors.append("%s: line %d has %d values" % (name, i + 1, len(parts)))
            break
        try:
            vals = [int(p) for p in parts]
        except ValueError:
            errors.append("%s: line %d not integers" % (name, i + 1))
            break
        if any(v < -1 or v > 101 for v in vals):
            errors.append("%s: line %d holds a value outside -1..101" % (name, i + 1))
            break
    # playability: ground under the start (columns 21, 22 stand on row 11) and no gap wider
    # than 3 columns (a jump goes 150 px forward)
    cols = [[int(v) for v in ln.split(b",")] for ln in lines]
    standing = {6, 7, 28, 59, 60, 15, 16, 27, 57, 81, 95, 1, 2, 4, 79, 83, 89, 8}
    for c in (21, 22):
        if c < len(cols) and cols[c][11] not in standing:
            errors.append("%s: no ground under start column %d (row 11 holds %d)" % (name, c, cols[c][11]))
    run = 0
    for c, col in enumerate(cols):
        has = any(v in standing for v in col[:15])
        run = 0 if has else run + 1
        if run > 3:
            errors.append("%s: gap wider than 3 columns ending at column %d" % (name, c))
            break


def check_font(name, errors):
    from fontTools.ttLib import TTFont
    f = TTFont(T.path(name))
    for tag in ("cmap", "hmtx", "name", "OS/2", "post", "glyf", "head", "hhea", "maxp", "loca"):
        if tag not in f:
            errors.append("%s: table %s missing" % (name, tag))
    cmap = f.getBestCmap()
    miss = [k for k in range(32, 127) if k not in cmap]
    if miss:
        errors.append("%s: characters missing from cmap: %s" % (name, miss))


def check_jpeg(name, errors):
    from PIL import Image
    im = Image.open(T.path(name))
    if im.format != "JPEG" or im.size != (1366, 768):
        errors.append("%s: %s %s" % (name, im.format, im.size))
    if im.info.get("progressive") or im.info.get("progression"):
        errors.append("%s: progressive JPEG" % name)


def main():
    errors = []
    names = T.read_manifest()
    if len(names) != 183 or len(set(names)) != 183:
        errors.append("manifest: %d names (%d distinct)" % (len(names), len(set(names))))
    if sum(1 for n in names if n.startswith("res/")) != 131:
        errors.append("manifest: names under res/ are not 131")
    sizes = T.png_sizes()
    total = 0
    kinds = {"png": 0, "wav": 0, "ogg": 0}
    for n in names:
        p = T.path(n)
        if not os.path.isfile(p):
            errors.append("%s: missing" % n)
            continue
        total += os.path.getsize(p)
        ext = n.rsplit(".", 1)[-1]
        if ext == "png":
            kinds["png"] += 1
            if n not in sizes:
                errors.append("%s: no size in the table" % n)
            else:
                check_png(n, sizes[n], errors)
        elif ext == "wav":
            kinds["wav"] += 1
            check_wav(n, errors)
        elif ext == "ogg":
            kinds["ogg"] += 1
            check_ogg(n, errors)
        elif n == T.LEVEL:
            check_level(n, errors)
        elif n == T.FONT:
            check_font(n, errors)
        elif n == T.SPLASH:
            check_jpeg(n, errors)
        else:
            errors.append("%s: unknown kind" % n)
    if kinds != {"png": 150, "wav": 24, "ogg": 6}:
        errors.append("kinds: %s" % kinds)
    for e in errors:
        print("ERROR", e)
    print("%d files, %d bytes, %d errors" % (len(names), total, len(errors)))
    return 1 if errors else 0


if __name__ == "__main__":
    sys.exit(main())
