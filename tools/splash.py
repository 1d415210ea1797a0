"""The splash picture startup_c64.jpg (1366 x 768): sky, hills, chicory and the title."""
import math

import numpy as np
from PIL import Image

import art_sprites as S
import art_tiles
from gfx import *  # noqa: F401,F403


def make():
    W, H = 1366, 768
    # sky gradient
    y = np.linspace(0, 1, H)[:, None, None]
    top = np.array(mix(SKY_D, NIGHT, 0.35), np.float32)
    bot = np.array(mix(SKY, GOLD_L, 0.35), np.float32)
    sky = (top * (1 - y) + bot * y) * np.ones((1, W, 1), np.float32)
    base = Image.fromarray(sky.astype(np.uint8), "RGB").convert("RGBA")

    a = Art(W, H, ss=2)
    a.im = base.resize((W * 2, H * 2), Image.NEAREST)
    import PIL.ImageDraw
    a.d = PIL.ImageDraw.Draw(a.im)
    # sun
    sun = art_tiles.paint(40).resize((220, 220), Image.BICUBIC)
    a.im.alpha_composite(sun.resize((440, 440), Image.BICUBIC), (2 * 1030, 2 * 70))
    # clouds
    for (tid, x, yy, sc) in ((35, 90, 60, 1.3), (36, 640, 120, 1.0), (37, 1120, 300, 0.9), (36, 300, 330, 0.7)):
        c = art_tiles.paint(tid)
        c = c.resize((int(c.width * sc * 2), int(c.height * sc * 2)), Image.BICUBIC)
        a.im.alpha_composite(c, (2 * x, 2 * yy))
    a.d = PIL.ImageDraw.Draw(a.im)
    # hills, back to front
    for k, (col, amp, off, yb) in enumerate(((mix(LEAF_D, SKY, 0.5), 60, 0.3, 470),
                                             (mix(LEAF, SKY, 0.25), 50, 1.7, 540),
                                             (GRASS, 40, 3.1, 610))):
        pts = [(0, H)]
        for i in range(0, W + 20, 20):
            pts.append((i, yb - amp * math.sin(i / 210.0 + off) - amp * 0.4 * math.sin(i / 77.0 + off * 2)))
        pts.append((W, H))
        a.poly(pts, col)
    a.rect(0, 690, W, H, GRASS_D)
    # chicory meadow in front
    r = rng(1366)
    head = art_tiles.paint(21)
    for i in range(26):
        x = int(r.integers(0, W - 40))
        yy = int(r.integers(600, 700))
        sc = 1.0 + float(r.random()) * 0.8
        h = head.resize((int(32 * sc), int(64 * sc)), Image.BICUBIC)
        a.im.alpha_composite(h.resize((h.width * 2, h.height * 2), Image.BICUBIC), (2 * x, 2 * yy))
    # the hero
    hero = S.hero(1, 1)
    hero = hero.resize((84 * 2, 152 * 2), Image.BICUBIC)
    a.im.alpha_composite(hero.resize((hero.width * 2, hero.height * 2), Image.BICUBIC), (2 * 180, 2 * 370))
    a.d = PIL.ImageDraw.Draw(a.im)
    # title
    title1, title2 = "Treska Pilvo", "morvel 373"
    for txt, yy, sc, col in ((title1, 150, 10, WHITE), (title2, 300, 8, GOLD_L)):
        w = (len(txt) * 14 - 3) * sc / 2.0
        x0 = (W - w) / 2
        a.begin_layer()
        a.text(txt, x0, yy, col, scale=sc)
        a.end_layer(OUT, 6)
        a.begin_layer()
        a.text(txt, x0 + sc * 0.6, yy + sc * 0.6, CHIC_D, scale=sc, a=0)
        a.end_layer()
    a.text("CARICAMENTO...", (W - (14 * 14) * 1.0) / 2, 724, GOLD_L, scale=2, shadow=OUT)
    img = a.result().convert("RGB")
    return img
