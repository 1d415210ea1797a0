"""The 102 tile pictures (res/<stem>.png), one painter per tile id.

Pictures that the game shows in play for another id are painted for that role: tile 14 (a
thin floor over water) shows tile 8's water picture, 15 shows 16's, 27 shows 11's, 57 shows
52's, 64 shows 51's, 81 shows 80's and 95 shows 94's.
"""
import math

from gfx import *  # noqa: F401,F403
import gfx
from asset_table import tile_size

PAINTERS = {}


def tile(*ids):
    def deco(fn):
        for i in ids:
            PAINTERS[i] = fn
        return fn
    return deco


# ---- textures --------------------------------------------------------------------------------
def bricks(seed, base, light, dark, mortar, rows=4, w=32, h=32, offset=8):
    p = Pix(w, h, mortar)
    bh = h // rows
    r = rng(seed)
    for row in range(rows):
        y0 = row * bh
        shift = (offset if row % 2 else 0) - 16
        x = shift
        while x < w:
            bw = 16
            c = mix(base, light if r.random() < 0.35 else dark, r.random() * 0.35)
            p.rect(x + 1, y0 + 1, x + bw, y0 + bh, c)
            p.hline(x + 1, x + bw, y0 + 1, shade(c, 0.25))
            p.vline(x + 1, y0 + 1, y0 + bh, shade(c, 0.12))
            p.hline(x + 1, x + bw, y0 + bh - 1, shade(c, -0.25))
            x += bw
    p.noise(seed + 1, 6)
    return p


def stone_block(seed, base, light, dark, w=32, h=32, cracks=True):
    p = Pix(w, h, base)
    p.noise(seed, 7)
    p.rect(0, 0, w, 2, light)
    p.rect(0, 0, 2, h, light)
    p.rect(0, h - 2, w, h, dark)
    p.rect(w - 2, 0, w, h, dark)
    p.set(0, h - 1, dark)
    p.set(w - 1, 0, dark)
    if cracks:
        r = rng(seed + 7)
        for _ in range(3):
            x, y = int(r.integers(5, w - 6)), int(r.integers(5, h - 6))
            for k in range(int(r.integers(3, 7))):
                p.set(x, y, shade(dark, -0.2))
                p.set(x + 1, y, shade(base, 0.15))
                x += int(r.integers(-1, 2))
                y += 1
    return p


def earth(p, seed, x0, y0, x1, y1):
    p.rect(x0, y0, x1, y1, EARTH)
    r = rng(seed)
    for _ in range((x1 - x0) * (y1 - y0) // 18):
        x, y = int(r.integers(x0, x1)), int(r.integers(y0, y1))
        c = [EARTH_D, EARTH_L, EARTH_DD, mix(EARTH, STONE, 0.5)][int(r.integers(0, 4))]
        p.set(x, y, c)
        if r.random() < 0.3:
            p.set(x + 1, y, c)
    p.noise(seed + 3, 5, x0, y0, x1, y1)


def grass_top(p, seed, x0, x1, y=0, depth=7):
    r = rng(seed)
    for x in range(x0, x1):
        d = depth + int(r.integers(-1, 3))
        p.rect(x, y, x + 1, y + d, GRASS)
        p.set(x, y + d, GRASS_D)
        p.set(x, y + d + 1, shade(EARTH_D, -0.1))
        if r.random() < 0.4:
            p.set(x, y, GRASS_L)
        if r.random() < 0.25:
            p.set(x, y + 1, GRASS_L)
    for x in range(x0, x1, 5):
        p.set(x + int(r.integers(0, 3)), y + 2, GRASS_L)


def water_cells(phase, w=32, h=32, surface=True):
    """Water with a rolling surface; phase 0..3 moves the waves."""
    a = Art(w, h)
    top = 6 if surface else -2
    a.rect(0, top, w, h, WATER)
    a.rect(0, top + 10, w, h, shade(WATER, -0.12))
    a.rect(0, top + 20, w, h, WATER_D)
    if surface:
        pts = [(0, h)]
        for i in range(33):
            x = i * w / 32.0
            pts.append((x, top + 1.5 * math.sin((x / w) * 2 * math.pi * 2 + phase * math.pi / 2)))
        pts.append((w, h))
        a.begin_layer()
        a.poly(pts, WATER)
        a.end_layer()
        for i in range(32):
            x = i * w / 32.0
            y = top + 1.5 * math.sin((x / w) * 2 * math.pi * 2 + phase * math.pi / 2)
            a.rect(x, y, x + 1.2, y + 1.6, WATER_LL)
    for k in range(3):
        x = (5 + 11 * k + phase * 4) % w
        y = top + 8 + 7 * k
        a.rect(x, y, x + 6, y + 1, WATER_L, a=200)
    return a.result()


def ladder(w, h, rail, rung):
    a = Art(w, h)
    a.begin_layer()
    a.rect(5, 0, 9, h, rail)
    a.rect(w - 9, 0, w - 5, h, rail)
    for y in range(4, h, 10):
        a.rect(6, y, w - 6, y + 3, rung)
    a.end_layer(OUT, 1)
    a.begin_clip()
    a.rect(5, 0, 6.5, h, shade(rail, 0.35))
    a.rect(w - 9, 0, w - 7.5, h, shade(rail, 0.35))
    a.end_clip()
    return a.result()


# ---- painters ---------------------------------------------------------------------------------
@tile(0, 5)
def p_ramp(tid):
    a = Art(32, 32)
    if tid == 5:
        pts = [(0, 0), (32, 32), (0, 32)]
    else:
        pts = [(32, 0), (32, 32), (0, 32)]
    a.poly(pts, STONE_DD)
    a.begin_clip()
    for i in range(0, 40, 8):
        a.line([(-4, i), (36, i)], shade(STONE_DD, -0.25), 1)
    if tid == 5:
        a.line([(0, 0), (32, 32)], GRASS, 5)
        a.line([(0, -1.5), (32, 30.5)], GRASS_L, 1.5)
    else:
        a.line([(32, 0), (0, 32)], GRASS, 5)
        a.line([(32, -1.5), (0, 30.5)], GRASS_L, 1.5)
    a.end_clip()
    return a.result()


@tile(1)
def p_brick_a(tid):
    return bricks(11, BRICK, BRICK_L, BRICK_D, MORTAR).image()


@tile(2)
def p_brick_b(tid):
    return bricks(12, mix(BRICK, ORANGE, 0.25), BRICK_L, BRICK_D, MORTAR, offset=4).image()


@tile(4)
def p_brick_c(tid):
    p = bricks(13, shade(BRICK, -0.15), BRICK, BRICK_D, shade(MORTAR, -0.2))
    r = rng(14)
    for _ in range(40):   # moss
        x, y = int(r.integers(0, 32)), int(r.integers(0, 12))
        p.set(x, y, GRASS_D if r.random() < 0.6 else GRASS)
    return p.image()


@tile(3)
def p_ladder(tid):
    return ladder(32, 32, GRASS_D, GRASS)


@tile(96)
def p_ladder_tall(tid):
    return ladder(32, 96, WOOD_D, WOOD)


@tile(6)
def p_grey_full(tid):
    return stone_block(21, STONE, STONE_L, STONE_D).image()


@tile(7)
def p_grey_diag(tid):
    p = stone_block(22, shade(STONE, -0.08), STONE_L, STONE_D, cracks=False)
    for i in range(32):
        for t in range(3):
            x = i + t
            if x < 32:
                p.set(x, 31 - i, shade(STONE_D, -0.1) if t == 0 else shade(STONE, 0.12))
    for i in range(0, 32, 16):
        for j in range(32):
            x = i + j - 16
            if 0 <= x < 32:
                p.set(x, 31 - j, shade(STONE, -0.18))
    return p.image()


@tile(8, 9, 10)
def p_water_surface(tid):
    return water_cells({8: 0, 9: 1, 10: 2}[tid])


@tile(83, 84, 85, 86)
def p_water_anim(tid):
    return water_cells(tid - 83)


@tile(89)
def p_water_g(tid):
    return water_cells(3)


@tile(87)
def p_seabed(tid):
    p = Pix(32, 32, WATER_D)
    p.rect(0, 0, 32, 12, shade(WATER, -0.1))
    p.rect(0, 12, 32, 22, WATER_D)
    earth(p, 87, 0, 22, 32, 32)
    r = rng(88)
    for x in range(0, 32):
        if r.random() < 0.5:
            p.set(x, 21, mix(EARTH_L, GOLD, 0.3))
    for k in range(2):      # sea weed
        x = 6 + 17 * k
        for y in range(10, 22):
            p.set(x + (1 if (y // 3) % 2 else 0), y, LEAF)
    return p.image()


@tile(11, 16)
def p_ground_block(tid):
    p = Pix(32, 32)
    earth(p, 100 + tid, 0, 0, 32, 32)
    if tid == 16:
        x, y = 9, 17
        p.rect(x, y, x + 5, y + 3, STONE_D)
        p.rect(x, y, x + 4, y + 1, STONE_L)
        p.rect(x + 1, y + 1, x + 4, y + 2, STONE)
    return p.image()


@tile(12)
def p_back_wall(tid):
    # background masonry, passed through by every probe: a dim, see-through stone pattern
    p = bricks(31, shade(STONE, -0.45), shade(STONE, -0.3), shade(STONE, -0.6), shade(STONE, -0.55))
    img = p.image()
    img.putalpha(190)
    return img


@tile(13)
def p_block_n(tid):
    return stone_block(41, mix(STONE, CHIC, 0.25), mix(STONE_L, CHIC_L, 0.3), mix(STONE_D, CHIC_D, 0.3)).image()


@tile(14)
def p_water_floor(tid):
    # editor view of the walkable water floor: water with a plank marker
    img = water_cells(1)
    a = Art(32, 32)
    a.paste(img, 0, 0)
    a.rect(2, 4, 30, 8, WOOD, r=1)
    a.rect(2, 4, 30, 5, WOOD_L)
    return a.result()


@tile(15)
def p_grass_floor(tid):
    p = Pix(32, 32)
    earth(p, 151, 0, 0, 32, 32)
    grass_top(p, 152, 0, 32)
    return p.image()


@tile(27)
def p_floor_ab(tid):
    p = Pix(32, 32)
    earth(p, 271, 0, 0, 32, 32)
    p.rect(0, 0, 32, 3, EARTH_L)
    return p.image()


@tile(17)
def p_spikes(tid):
    a = Art(32, 32)
    a.begin_layer()
    a.rect(0, 26, 32, 32, STONE_D)
    for i in range(4):
        x = i * 8
        a.poly([(x + 0.5, 27), (x + 4, 8), (x + 7.5, 27)], STONE_L)
    a.end_layer(OUT, 1)
    a.begin_clip()
    for i in range(4):
        x = i * 8
        a.poly([(x + 4, 8), (x + 7.5, 27), (x + 4.5, 27)], STONE)
    a.rect(0, 26, 32, 28, STONE)
    a.end_clip()
    a.begin_clip()
    for i in range(4):
        a.poly([(i * 8 + 3, 12), (i * 8 + 5, 12), (i * 8 + 4, 8)], RED_L)
    a.end_clip()
    return a.result()


@tile(92)
def p_spikes_tall(tid):
    a = Art(32, 75)
    a.begin_layer()
    a.rect(0, 64, 32, 75, STONE_D)
    a.poly([(1, 66), (8, 26), (15, 66)], STONE_L)
    a.poly([(17, 66), (24, 22), (31, 66)], STONE_L)
    a.poly([(9, 66), (16, 40), (23, 66)], STONE)
    a.end_layer(OUT, 1)
    a.begin_clip()
    a.poly([(8, 26), (15, 66), (9, 66)], STONE)
    a.poly([(24, 22), (31, 66), (25, 66)], STONE)
    a.poly([(6.5, 32), (9.5, 32), (8, 26)], RED_L)
    a.poly([(22.5, 28), (25.5, 28), (24, 22)], RED_L)
    a.end_clip()
    return a.result()


@tile(18)
def p_column(tid):
    a = Art(32, 48)
    a.begin_layer()
    a.rect(2, 0, 30, 6, STONE_L, r=1)
    a.rect(5, 6, 27, 42, STONE)
    a.rect(2, 42, 30, 48, STONE_L, r=1)
    a.end_layer(OUT, 1)
    a.begin_clip()
    for x in (9, 15, 21):
        a.rect(x, 6, x + 2, 42, STONE_D)
    a.rect(5, 6, 7, 42, STONE_L)
    a.end_clip()
    return a.result()


@tile(19)
def p_block_t(tid):
    return bricks(191, STONE, STONE_L, STONE_D, STONE_DD, rows=2).image()


@tile(24)
def p_block_y(tid):
    p = Pix(32, 32, WOOD)
    for y in range(0, 32, 8):
        p.rect(0, y, 32, y + 1, WOOD_D)
        p.rect(0, y + 1, 32, y + 2, WOOD_L)
    p.noise(241, 8)
    p.rect(0, 0, 32, 1, WOOD_L)
    p.rect(0, 0, 1, 32, WOOD_L)
    p.rect(31, 0, 32, 32, WOOD_D)
    p.rect(0, 31, 32, 32, WOOD_D)
    for (x, y) in ((3, 3), (27, 3), (3, 27), (27, 27)):
        p.rect(x, y, x + 2, y + 2, STONE_D)
    return p.image()


@tile(26)
def p_block_aa(tid):
    return stone_block(261, mix(STONE, GRASS_D, 0.25), STONE_L, STONE_D).image()


@tile(28)
def p_block_ac(tid):
    p = Pix(32, 32)
    earth(p, 281, 0, 0, 32, 32)
    grass_top(p, 282, 0, 32, depth=5)
    return p.image()


@tile(29)
def p_block_ad(tid):
    return stone_block(291, mix(STONE, EARTH, 0.35), mix(STONE_L, EARTH_L, 0.3), mix(STONE_D, EARTH_D, 0.4)).image()


@tile(30)
def p_block_ae(tid):
    a = Art(32, 32)
    a.begin_layer()
    a.rect(1, 1, 31, 31, mix(STONE, PURPLE, 0.2), r=3)
    a.end_layer(OUT, 1)
    a.begin_clip()
    a.rect(1, 1, 31, 5, STONE_L)
    a.circ(16, 16, 6, mix(STONE_D, PURPLE, 0.3))
    a.circ(16, 16, 3, PURPLE_L)
    a.end_clip()
    return a.result()


@tile(20)
def p_power_up(tid):
    # a glowing golden seed in a star burst: the power-up
    a = Art(32, 32)
    a.star(16, 16, 15, 9, 8, GOLD_L, a=120)
    a.begin_layer()
    a.ell(16, 16, 9, 11, GOLD)
    a.end_layer(OUT, 1)
    a.begin_clip()
    a.ell(18, 19, 8, 9, GOLD_D)
    a.ell(14.5, 14, 6, 7, GOLD)
    a.ell(13, 11, 2.5, 3.5, WHITE)
    a.end_clip()
    a.line([(16, 5), (17, 2)], LEAF_D, 1.5)
    a.ell(20, 3, 3, 1.6, LEAF)
    return a.result()


def chicory_head(a, cx, cy, r):
    """Blue chicory flower head: ragged ray petals with square-toothed tips."""
    n = 16
    for i in range(n):
        t = 2 * math.pi * i / n
        t2 = t + 0.17
        pts = [(cx + 2 * math.cos(t - 0.4), cy + 2 * math.sin(t - 0.4)),
               (cx + r * math.cos(t - 0.12), cy + r * math.sin(t - 0.12)),
               (cx + (r - 1.3) * math.cos(t), cy + (r - 1.3) * math.sin(t)),
               (cx + r * math.cos(t2), cy + r * math.sin(t2)),
               (cx + 2 * math.cos(t2 + 0.4), cy + 2 * math.sin(t2 + 0.4))]
        a.poly(pts, CHIC if i % 2 else CHIC_L)
    for i in range(n):
        t = 2 * math.pi * (i + 0.5) / n
        a.line([(cx + 2.5 * math.cos(t), cy + 2.5 * math.sin(t)),
                (cx + (r - 3) * math.cos(t), cy + (r - 3) * math.sin(t))], CHIC_D, 0.6)
    a.circ(cx, cy, r * 0.28, shade(CHIC_D, -0.2))
    for i in range(7):
        t = 2 * math.pi * i / 7
        a.circ(cx + r * 0.22 * math.cos(t), cy + r * 0.22 * math.sin(t), 0.9, WHITE)


@tile(21)
def p_chicory(tid):
    a = Art(32, 64)
    a.begin_layer()
    a.line([(16, 30), (15, 46), (17, 63)], GRASS_D, 2.4)
    a.poly([(16, 50), (6, 43), (5, 46), (15, 54)], LEAF)
    a.poly([(17, 44), (26, 36), (27, 39), (18, 48)], LEAF)
    chicory_head(a, 16, 18, 13)
    a.end_layer(OUT, 1)
    return a.result()


@tile(22)
def p_shoes(tid):
    a = Art(32, 32)
    a.begin_layer()
    a.poly([(4, 12), (14, 12), (15, 20), (27, 22), (29, 26), (29, 29), (4, 29)], RED)
    a.end_layer(OUT, 1)
    a.begin_clip()
    a.rect(4, 25, 30, 30, WHITE)
    a.rect(4, 12, 14, 15, RED_L)
    a.line([(8, 17), (13, 16)], WHITE, 1)
    a.line([(9, 20), (15, 19)], WHITE, 1)
    a.end_clip()
    # wings
    a.begin_layer()
    a.poly([(5, 14), (0, 6), (3, 6), (2, 2), (7, 5), (8, 1), (10, 8)], WHITE)
    a.end_layer(OUT, 0.8)
    for i, (x, y) in enumerate(((18, 6), (23, 9), (26, 4))):
        a.star(x, y, 2.5, 1, 4, GOLD_L)
    return a.result()


@tile(23, 97)
def p_wall(tid):
    base = STONE if tid == 23 else mix(STONE, EARTH, 0.3)
    p = Pix(32, 32, STONE_DD)
    r = rng(230 + tid)
    rows = [(0, 10), (11, 21), (22, 32)]
    for i, (y0, y1) in enumerate(rows):
        xs = [0, 13, 32] if i % 2 == 0 else [0, 7, 21, 32]
        for j in range(len(xs) - 1):
            c = mix(base, STONE_L if r.random() < 0.5 else STONE_D, r.random() * 0.3)
            p.rect(xs[j] + 1, y0 + 1, xs[j + 1] - 1, y1, c)
            p.hline(xs[j] + 1, xs[j + 1] - 1, y0 + 1, shade(c, 0.25))
            p.hline(xs[j] + 1, xs[j + 1] - 1, y1 - 1, shade(c, -0.25))
    p.noise(232 + tid, 6)
    return p.image()


@tile(25)
def p_arrow_trap(tid):
    a = Art(32, 40)
    a.begin_layer()
    a.rect(3, 2, 29, 38, mix(STONE, EARTH, 0.3), r=3)
    a.end_layer(OUT, 1)
    a.begin_clip()
    a.rect(3, 2, 29, 6, STONE_L)
    a.rect(3, 34, 29, 38, STONE_D)
    # a carved face whose mouth shoots the darts
    a.rect(8, 11, 13, 16, STONE_DD)
    a.rect(19, 11, 24, 16, STONE_DD)
    a.rect(9, 12, 11, 14, RED)
    a.rect(20, 12, 22, 14, RED)
    a.ell(16, 26, 6, 4, STONE_DD)
    a.ell(16, 26, 3, 2, INK)
    a.end_clip()
    return a.result()


@tile(31)
def p_hidden_bonus(tid):
    # the warp spinner: a golden swirl
    a = Art(64, 64)
    a.begin_layer()
    for k in range(3):
        pts = []
        for i in range(40):
            t = i / 39.0
            ang = k * 2 * math.pi / 3 + t * 3.2
            rr = 4 + 24 * t
            pts.append((32 + rr * math.cos(ang), 32 + rr * math.sin(ang)))
        a.line(pts, [GOLD, CHIC_L, PURPLE_L][k], 5)
    a.circ(32, 32, 7, WHITE)
    a.end_layer(OUT, 1)
    a.star(32, 32, 6, 2.5, 4, GOLD_L)
    return a.result()


@tile(32)
def p_checkpoint(tid):
    # an ankh-topped post: the respawn point
    a = Art(32, 64)
    a.begin_layer()
    a.rect(14, 24, 18, 60, WOOD)
    a.rect(7, 58, 25, 64, STONE, r=1)
    a.arc(16, 12, 6, 8, 0, 360, GOLD, 3.5, n=36)
    a.rect(6, 21, 26, 25, GOLD, r=1)
    a.rect(14, 20, 18, 44, GOLD)
    a.end_layer(OUT, 1)
    a.begin_clip()
    a.rect(14, 20, 15.5, 44, GOLD_L)
    a.rect(6, 21, 26, 22, GOLD_L)
    a.end_clip()
    a.circ(11, 9, 1, WHITE)
    return a.result()


@tile(33, 34)
def p_blink_block(tid):
    a = Art(32, 32)
    a.begin_layer()
    a.rect(1, 1, 31, 31, mix(STONE, CHIC_D, 0.3), r=3)
    a.end_layer(OUT, 1)
    a.begin_clip()
    a.rect(1, 1, 31, 4, STONE_L)
    glow = CYAN if tid == 33 else CHIC_D
    a.circ(16, 17, 8, shade(glow, -0.3))
    a.circ(16, 17, 5.5, glow)
    if tid == 33:
        a.circ(14, 15, 2, WHITE)
    a.end_clip()
    return a.result()


def cloud(w, h, puffs, seed):
    a = Art(w, h)
    a.begin_layer()
    for (x, y, r) in puffs:
        a.circ(x, y, r, WHITE)
    a.rect(puffs[0][0], h - 14, puffs[-1][0], h - 4, WHITE, r=5)
    a.end_layer(mix(SKY_D, WHITE, 0.3), 1.5)
    a.begin_clip()
    a.rect(0, h - 18, w, h, mix(WHITE, SKY, 0.35))
    for (x, y, r) in puffs:
        a.circ(x - r * 0.25, y - r * 0.3, r * 0.55, (255, 255, 255))
    a.end_clip()
    return a.result()


@tile(35)
def p_cloud1(tid):
    return cloud(217, 132, [(30, 100, 26), (70, 78, 40), (118, 60, 50), (162, 84, 38), (190, 104, 22)], 35)


@tile(36)
def p_cloud2(tid):
    return cloud(235, 92, [(26, 66, 20), (66, 52, 32), (112, 40, 36), (158, 50, 32), (206, 66, 22)], 36)


@tile(37)
def p_cloud3(tid):
    return cloud(206, 92, [(28, 64, 22), (72, 46, 34), (124, 44, 38), (178, 66, 22)], 37)


def bushy(a, blobs, base, light, dark):
    a.begin_layer()
    for (x, y, r) in blobs:
        a.circ(x, y, r, base)
    a.end_layer(OUT, 1.2)
    a.begin_clip()
    for (x, y, r) in blobs:
        a.circ(x + r * 0.25, y + r * 0.3, r * 0.8, dark)
    for (x, y, r) in blobs:
        a.circ(x - r * 0.15, y - r * 0.2, r * 0.7, base)
    for (x, y, r) in blobs:
        a.circ(x - r * 0.35, y - r * 0.4, r * 0.3, light)
    a.end_clip()


@tile(38)
def p_vegetation(tid):
    a = Art(135, 69)
    bushy(a, [(20, 50, 17), (46, 36, 24), (80, 32, 28), (110, 46, 21), (66, 54, 18)], LEAF, LEAF_L, LEAF_D)
    for (x, y) in ((40, 30), (76, 22), (100, 40), (60, 48)):
        a.circ(x, y, 2.5, CHIC_L)
        a.circ(x, y, 1, WHITE)
    return a.result()


@tile(39)
def p_tree(tid):
    a = Art(184, 260)
    a.begin_layer()
    a.poly([(80, 258), (84, 150), (76, 120), (88, 118), (94, 140), (104, 116), (112, 120),
            (100, 156), (104, 258)], WOOD)
    a.poly([(66, 260), (80, 240), (104, 240), (120, 260)], WOOD)
    a.end_layer(OUT, 1.5)
    a.begin_clip()
    a.rect(96, 110, 130, 260, WOOD_D)
    for y in range(150, 255, 14):
        a.line([(84, y), (90, y + 5)], WOOD_L, 1.2)
    a.end_clip()
    bushy(a, [(50, 110, 40), (92, 70, 56), (140, 104, 40), (92, 126, 34), (40, 74, 28), (146, 66, 30),
              (96, 28, 28)], LEAF, LEAF_L, LEAF_D)
    for (x, y) in ((60, 90), (120, 60), (138, 112), (80, 40), (44, 120)):
        a.circ(x, y, 4, RED)
        a.circ(x - 1.2, y - 1.2, 1.2, RED_L)
    return a.result()


@tile(40)
def p_sun(tid):
    a = Art(128, 128)
    for i in range(16):
        t = 2 * math.pi * i / 16
        a.poly([(64 + 40 * math.cos(t - 0.12), 64 + 40 * math.sin(t - 0.12)),
                (64 + 62 * math.cos(t), 64 + 62 * math.sin(t)),
                (64 + 40 * math.cos(t + 0.12), 64 + 40 * math.sin(t + 0.12))], GOLD if i % 2 else ORANGE, a=220)
    a.begin_layer()
    a.circ(64, 64, 40, GOLD)
    a.end_layer(ORANGE, 1.5)
    a.begin_clip()
    a.circ(72, 72, 36, GOLD_D)
    a.circ(62, 62, 34, GOLD)
    a.circ(52, 50, 14, GOLD_L)
    a.end_clip()
    return a.result()


@tile(41)
def p_moon(tid):
    a = Art(80, 80)
    a.circ(40, 40, 38, (220, 230, 255), a=40)
    a.begin_layer()
    a.circ(40, 40, 30, (236, 236, 214))
    a.end_layer((150, 150, 170), 1)
    a.begin_clip()
    a.circ(48, 46, 28, (200, 200, 186))
    a.circ(38, 38, 27, (236, 236, 214))
    for (x, y, r) in ((30, 30, 6), (50, 28, 4), (44, 52, 7), (26, 50, 3)):
        a.circ(x, y, r, (198, 198, 184))
        a.circ(x - 1, y - 1, r * 0.7, (212, 212, 198))
    a.end_clip()
    return a.result()


def flower(col, light, dark, seed):
    a = Art(32, 64)
    a.begin_layer()
    a.line([(16, 26), (16, 63)], GRASS_D, 2)
    a.poly([(16, 50), (7, 42), (8, 46), (16, 56)], LEAF)
    a.poly([(16, 44), (25, 36), (24, 40), (16, 49)], LEAF)
    for i in range(5):
        t = 2 * math.pi * i / 5 - math.pi / 2
        a.circ(16 + 7 * math.cos(t), 20 + 7 * math.sin(t), 5.5, col)
    a.end_layer(OUT, 1)
    a.begin_clip()
    for i in range(5):
        t = 2 * math.pi * i / 5 - math.pi / 2
        a.circ(15 + 7 * math.cos(t), 19 + 7 * math.sin(t), 3, light)
    a.end_clip()
    a.circ(16, 20, 4, GOLD)
    a.circ(15, 19, 1.5, GOLD_L)
    return a.result()


@tile(42)
def p_flower1(tid):
    return flower(PINK, shade(PINK, 0.4), shade(PINK, -0.3), 42)


@tile(43)
def p_flower2(tid):
    return flower(WHITE, (255, 255, 255), GHOST_D, 43)


@tile(44)
def p_block_am(tid):
    p = stone_block(441, STONE, STONE_L, STONE_D, w=40, h=37)
    return p.image()


@tile(45)
def p_door(tid):
    a = Art(64, 96)
    a.begin_layer()
    a.rect(4, 20, 60, 96, STONE)
    a.ell(32, 24, 28, 22, STONE)
    a.end_layer(OUT, 1)
    a.begin_clip()
    a.rect(12, 30, 52, 96, WOOD)
    a.ell(32, 32, 20, 18, WOOD)
    for x in (22, 32, 42):
        a.rect(x, 14, x + 1.5, 96, WOOD_D)
    a.rect(12, 50, 52, 53, WOOD_D)
    a.rect(12, 76, 52, 79, WOOD_D)
    a.circ(45, 66, 2.5, GOLD)
    a.end_clip()
    return a.result()


@tile(46)
def p_window(tid):
    a = Art(64, 64)
    a.begin_layer()
    a.rect(4, 4, 60, 60, STONE, r=4)
    a.end_layer(OUT, 1)
    a.begin_clip()
    a.rect(10, 10, 54, 54, mix(NIGHT, SKY, 0.4))
    a.rect(10, 10, 54, 30, mix(GOLD, SKY, 0.3))
    a.rect(30, 10, 34, 54, WOOD_D)
    a.rect(10, 30, 54, 34, WOOD_D)
    a.line([(14, 26), (22, 14)], WHITE, 2, a=150)
    a.rect(4, 54, 60, 60, STONE_L)
    a.end_clip()
    return a.result()


@tile(47)
def p_apple(tid):
    a = Art(32, 32)
    a.begin_layer()
    a.ell(11.5, 18, 9, 10, RED)
    a.ell(20.5, 18, 9, 10, RED)
    a.end_layer(OUT, 1)
    a.begin_clip()
    a.ell(18, 22, 10, 8, RED_D)
    a.ell(14, 17, 9, 8, RED)
    a.ell(10, 14, 3, 4, RED_L)
    a.circ(9, 12, 1.3, WHITE)
    a.end_clip()
    a.line([(16, 10), (17, 3)], WOOD_D, 2)
    a.begin_layer()
    a.poly([(17, 6), (23, 2), (28, 4), (22, 8)], LEAF)
    a.end_layer(OUT, 0.8)
    return a.result()


@tile(48)
def p_ship_icon(tid):
    import art_sprites
    big = art_sprites.ship_image(0)
    a = Art(45, 45)
    a.begin_layer()
    a.circ(22.5, 22.5, 21, mix(SKY, WHITE, 0.4))
    a.end_layer(OUT, 1)
    small = big.resize((43, 12), resample=3)
    a.paste(small, 1, 17)
    a.text("A", 17, 3, OUT, scale=1)
    return a.result()


@tile(49)
def p_cow(tid):
    import art_sprites
    return art_sprites.cow(True)


@tile(50)
def p_1987(tid):
    # landing sign: a post with a board that reads 1987
    a = Art(52, 71)
    a.begin_layer()
    a.rect(23, 26, 29, 71, WOOD)
    a.rect(2, 4, 50, 30, WOOD_L, r=3)
    a.end_layer(OUT, 1)
    a.begin_clip()
    a.rect(2, 26, 50, 30, WOOD)
    a.rect(29, 26, 29 + 2, 71, WOOD_D)
    a.end_clip()
    a.text("1987", 5.5, 9.5, OUT, scale=1)
    a.poly([(40, 36), (50, 42), (40, 48)], RED)
    return a.result()


@tile(51)
def p_tomb(tid):
    a = Art(32, 64)
    a.begin_layer()
    a.rect(5, 28, 27, 62, STONE, r=2)
    a.ell(16, 30, 11, 10, STONE)
    a.rect(2, 58, 30, 64, EARTH, r=2)
    a.end_layer(OUT, 1)
    a.begin_clip()
    a.rect(21, 18, 28, 62, STONE_D)
    a.rect(5, 20, 8, 62, STONE_L)
    a.rect(14, 28, 18, 48, STONE_DD)
    a.rect(10, 33, 22, 37, STONE_DD)
    a.rect(2, 58, 30, 60, GRASS)
    a.end_clip()
    return a.result()


@tile(52)
def p_tall_grass(tid):
    a = Art(32, 32)
    r = rng(52)
    a.begin_layer()
    for i in range(11):
        x = 1 + i * 3 + float(r.random())
        hgt = 14 + 14 * float(r.random())
        a.poly([(x - 1.6, 32), (x + (r.random() - 0.5) * 6, 32 - hgt), (x + 1.6, 32)],
               [GRASS, GRASS_L, LEAF][i % 3])
    a.end_layer(GRASS_DD, 0.8)
    return a.result()


@tile(53)
def p_earth(tid):
    p = Pix(34, 32)
    earth(p, 53, 0, 0, 34, 32)
    return p.image()


@tile(54)
def p_roots(tid):
    p = Pix(64, 175)
    earth(p, 54, 0, 0, 64, 175)
    grass_top(p, 55, 0, 64)
    r = rng(56)
    img = p.image()
    a = Art(64, 175)
    a.paste(img, 0, 0)
    for k in range(5):
        x = 6 + k * 13
        pts = [(x, 8)]
        y = 8
        while y < 170:
            y += 12
            x += float(r.random() - 0.5) * 8
            pts.append((x, y))
        a.line(pts, mix(WOOD_D, EARTH_D, 0.5), 2.2 - k * 0.2)
    return a.result()


@tile(55)
def p_fence(tid):
    a = Art(143, 64)
    a.begin_layer()
    a.rect(0, 24, 143, 30, WOOD)
    a.rect(0, 44, 143, 50, WOOD)
    for x in range(4, 140, 19):
        a.poly([(x, 64), (x, 14), (x + 5, 8), (x + 10, 14), (x + 10, 64)], WOOD_L)
    a.end_layer(OUT, 1)
    a.begin_clip()
    for x in range(4, 140, 19):
        a.rect(x + 7, 10, x + 10, 64, WOOD)
    a.end_clip()
    return a.result()


@tile(56)
def p_graveyard(tid):
    a = Art(128, 64)
    a.begin_layer()
    a.rect(8, 30, 30, 62, STONE, r=2)
    a.ell(19, 32, 11, 9, STONE)
    a.rect(50, 12, 56, 62, STONE)
    a.rect(42, 22, 64, 28, STONE)
    a.rect(84, 36, 110, 62, STONE, r=2)
    a.ell(97, 38, 13, 8, STONE)
    a.rect(0, 58, 128, 64, GRASS)
    a.end_layer(OUT, 1)
    a.begin_clip()
    a.rect(24, 20, 31, 62, STONE_D)
    a.rect(54, 10, 57, 62, STONE_D)
    a.rect(104, 28, 111, 62, STONE_D)
    a.rect(15, 40, 23, 42, STONE_DD)
    a.rect(90, 46, 102, 48, STONE_DD)
    a.rect(0, 58, 128, 59, GRASS_L)
    a.end_clip()
    return a.result()


@tile(57)
def p_floor_ay(tid):
    p = Pix(32, 32)
    earth(p, 571, 0, 12, 32, 32)
    grass_top(p, 572, 0, 32, y=8)
    img = p.image()
    return img


@tile(58)
def p_bush(tid):
    a = Art(64, 40)
    bushy(a, [(14, 28, 12), (30, 20, 16), (48, 26, 13), (32, 30, 12)], GRASS, GRASS_L, GRASS_D)
    for (x, y) in ((20, 22), (38, 16), (50, 26)):
        a.circ(x, y, 2, RED_L)
    return a.result()


@tile(59)
def p_terrain(tid):
    p = Pix(32, 64)
    earth(p, 59, 0, 0, 32, 64)
    grass_top(p, 591, 0, 32, depth=7)
    return p.image()


@tile(60)
def p_grass_big(tid):
    p = Pix(64, 64)
    earth(p, 60, 0, 0, 64, 64)
    grass_top(p, 601, 0, 64, depth=9)
    r = rng(602)
    for _ in range(6):
        x, y = int(r.integers(4, 58)), int(r.integers(20, 58))
        p.rect(x, y, x + 4, y + 3, STONE_D)
        p.rect(x, y, x + 3, y + 1, STONE_L)
    return p.image()


@tile(61)
def p_hidden_trip(tid):
    a = Art(32, 32)
    a.begin_layer()
    a.rect(6, 22, 26, 30, EARTH, r=3)
    a.end_layer(OUT, 1)
    a.text("?", 9, 2, PURPLE_L, scale=1, shadow=OUT)
    return a.result()


@tile(62)
def p_bird_spawner(tid):
    import art_sprites
    a = Art(32, 32)
    a.rect(1, 1, 31, 31, SKY, r=4, a=160)
    a.paste(art_sprites.bird(1), 0, 0)
    a.text("+", 20, 16, WHITE, scale=1)
    return a.result()


@tile(63)
def p_flyer_spawner(tid):
    # "Gruffo": a purple nest from which the flyers come
    a = Art(64, 57)
    a.begin_layer()
    a.ell(32, 40, 30, 15, WOOD)
    a.end_layer(OUT, 1)
    a.begin_clip()
    for i in range(8):
        a.line([(2 + i * 8, 30), (10 + i * 8, 54)], WOOD_D, 1.5)
        a.line([(10 + i * 8, 30), (2 + i * 8, 54)], WOOD_L, 1.2)
    a.end_clip()
    for (x, c) in ((20, PURPLE), (32, PURPLE_L), (44, PURPLE)):
        a.begin_layer()
        a.ell(x, 26, 7, 9, c)
        a.end_layer(OUT, 1)
        a.circ(x - 2, 22, 2, WHITE)
    return a.result()


@tile(64)
def p_step_marker(tid):
    a = Art(32, 32)
    a.begin_layer()
    a.poly([(16, 28), (4, 12), (11, 12), (11, 3), (21, 3), (21, 12), (28, 12)], GOLD)
    a.end_layer(OUT, 1)
    return a.result()


def gem_block(col, label):
    a = Art(32, 32)
    a.begin_layer()
    a.rect(2, 2, 30, 30, mix(STONE, col, 0.3), r=4)
    a.end_layer(OUT, 1)
    a.begin_clip()
    a.rect(2, 2, 30, 5, STONE_L)
    a.rect(2, 27, 30, 30, STONE_D)
    a.end_clip()
    a.star(16, 16, 8, 4, 4, col)
    a.circ(14, 14, 1.5, WHITE)
    return a.result()


@tile(66, 69, 70, 71, 74, 78, 88)
def p_misc_small(tid):
    col = {66: GOLD, 69: CHIC, 70: RED, 71: GRASS_L, 74: PURPLE_L, 78: CYAN, 88: ORANGE}[tid]
    return gem_block(col, str(tid))


@tile(65)
def p_lamp(tid):
    a = Art(32, 64)
    a.begin_layer()
    a.rect(14, 18, 18, 62, STONE_DD)
    a.rect(8, 58, 24, 64, STONE_DD, r=1)
    a.poly([(8, 6), (24, 6), (21, 20), (11, 20)], STONE_DD)
    a.end_layer(OUT, 1)
    a.rect(11, 8, 21, 18, GOLD_L)
    a.circ(16, 13, 9, GOLD_L, a=60)
    return a.result()


@tile(67)
def p_barrel(tid):
    a = Art(38, 45)
    a.begin_layer()
    a.ell(19, 23, 17, 21, WOOD)
    a.end_layer(OUT, 1)
    a.begin_clip()
    a.rect(0, 8, 38, 11, STONE_D)
    a.rect(0, 34, 38, 37, STONE_D)
    for x in (10, 19, 28):
        a.rect(x, 0, x + 1, 45, WOOD_D)
    a.ell(12, 20, 4, 14, WOOD_L)
    a.end_clip()
    return a.result()


@tile(68)
def p_cactus_plant(tid):
    a = Art(45, 88)
    a.begin_layer()
    a.rect(17, 10, 29, 88, LEAF, r=6)
    a.rect(4, 34, 12, 58, LEAF, r=4)
    a.rect(4, 52, 20, 60, LEAF, r=3)
    a.rect(34, 24, 42, 48, LEAF, r=4)
    a.rect(26, 42, 42, 50, LEAF, r=3)
    a.end_layer(OUT, 1)
    a.begin_clip()
    for x in (20, 24):
        a.rect(x, 12, x + 1, 86, LEAF_D)
    a.rect(18, 12, 19.5, 86, LEAF_L)
    a.end_clip()
    a.circ(23, 10, 4, PINK)
    return a.result()


@tile(72)
def p_music_zone(tid):
    # a little bandstand: a wooden post with a horn and music notes
    a = Art(64, 102)
    a.begin_layer()
    a.rect(28, 40, 36, 102, WOOD)
    a.rect(18, 96, 46, 102, STONE, r=1)
    a.poly([(30, 44), (12, 30), (12, 58)], GOLD)
    a.ell(12, 44, 4, 14, GOLD_D)
    a.end_layer(OUT, 1)
    a.begin_clip()
    a.rect(34, 40, 36, 102, WOOD_D)
    a.end_clip()
    for (x, y, c) in ((40, 14, CHIC), (52, 30, RED), (44, 40, PURPLE)):
        a.begin_layer()
        a.ell(x, y + 10, 4, 3, c)
        a.rect(x + 2.5, y - 2, x + 4, y + 10, c)
        a.poly([(x + 2.5, y - 2), (x + 9, y + 2), (x + 9, y + 5), (x + 4, y + 2)], c)
        a.end_layer(OUT, 0.8)
    return a.result()


@tile(73)
def p_discharge(tid):
    # a tesla emitter: a coil tower whose glowing orb points left, where the arc goes
    a = Art(45, 68)
    a.circ(11, 22, 11, CYAN, a=60)
    a.begin_layer()
    a.rect(22, 56, 42, 68, STONE_D, r=2)
    a.rect(26, 20, 38, 58, STONE)
    a.rect(8, 17, 32, 27, STONE_L, r=2)
    a.circ(10, 22, 7.5, CHIC)
    a.end_layer(OUT, 1)
    a.begin_clip()
    for y in range(24, 56, 5):
        a.rect(26, y, 38, y + 2.5, GOLD_D)
        a.rect(26, y, 38, y + 1, GOLD)
    a.rect(34, 20, 38, 58, shade(STONE, -0.2))
    a.circ(10, 22, 5.5, CYAN)
    a.circ(8, 20, 2.2, WHITE)
    a.end_clip()
    a.line([(3, 14), (1, 18), (4, 20)], WHITE, 1)
    a.line([(3, 30), (0, 27)], WHITE, 1)
    return a.result()


@tile(75)
def p_robot_zone(tid):
    import art_sprites
    return art_sprites.robot_statue()


@tile(76)
def p_hut(tid):
    a = Art(128, 64)
    a.begin_layer()
    a.rect(12, 26, 116, 64, WOOD)
    a.poly([(0, 30), (64, 0), (128, 30)], BRICK)
    a.end_layer(OUT, 1)
    a.begin_clip()
    for y in range(30, 64, 7):
        a.rect(12, y, 116, y + 1, WOOD_D)
    a.rect(52, 38, 76, 64, WOOD_D)
    a.rect(22, 36, 40, 50, GOLD_L)
    a.rect(88, 36, 106, 50, GOLD_L)
    for x in range(0, 128, 10):
        a.line([(x, 30), (64, 0)], BRICK_D, 1)
    a.end_clip()
    return a.result()


@tile(77)
def p_totem(tid):
    a = Art(32, 96)
    a.begin_layer()
    a.rect(4, 0, 28, 96, WOOD)
    a.end_layer(OUT, 1)
    a.begin_clip()
    for k, c in enumerate((RED, CHIC, GOLD)):
        y = k * 32
        a.rect(4, y, 28, y + 4, shade(c, -0.2))
        a.rect(8, y + 9, 14, y + 15, c)
        a.rect(18, y + 9, 24, y + 15, c)
        a.rect(10, y + 21, 22, y + 25, OUT)
    a.end_clip()
    return a.result()


@tile(79)
def p_brick_wall(tid):
    return bricks(79, shade(BRICK, -0.1), BRICK_L, BRICK_D, MORTAR, rows=4, offset=8).image()


@tile(80)
def p_paved(tid):
    p = Pix(32, 32, STONE_D)
    for (x0, y0, x1, y1) in ((0, 0, 15, 15), (16, 0, 32, 15), (0, 16, 10, 32), (11, 16, 32, 32)):
        c = mix(STONE, EARTH_L, 0.2)
        p.rect(x0 + 1, y0 + 1, x1, y1, c)
        p.hline(x0 + 1, x1, y0 + 1, STONE_L)
    p.noise(80, 6)
    return p.image()


@tile(81)
def p_floor_by(tid):
    p = Pix(32, 32, STONE_D)
    p.rect(0, 0, 32, 10, mix(STONE, EARTH_L, 0.2))
    p.rect(0, 0, 32, 2, STONE_L)
    p.noise(81, 6)
    img = p.image()
    arr = img.load()
    for y in range(12, 32):
        for x in range(32):
            arr[x, y] = (0, 0, 0, 0)
    return img


@tile(82)
def p_deco_bz(tid):
    a = Art(32, 32)
    bushy(a, [(10, 24, 8), (20, 20, 10), (26, 26, 6)], LEAF, LEAF_L, LEAF_D)
    return a.result()


@tile(90)
def p_vegetation_ch(tid):
    a = Art(74, 77)
    a.begin_layer()
    for k in range(9):
        t = math.radians(-150 + k * 15)
        a.line([(37, 77), (37 + 44 * math.cos(t) * 0.9, 77 + 70 * math.sin(t))], [LEAF, LEAF_L, GRASS][k % 3], 4)
    a.end_layer(OUT, 1)
    for (x, y) in ((16, 24), (54, 20), (37, 8)):
        chicory_head(a, x, y, 6)
    return a.result()


@tile(91)
def p_rocks(tid):
    a = Art(68, 48)
    a.begin_layer()
    a.ell(22, 34, 20, 14, STONE)
    a.ell(48, 38, 16, 10, STONE)
    a.ell(36, 24, 12, 10, STONE)
    a.end_layer(OUT, 1)
    a.begin_clip()
    a.ell(28, 40, 20, 10, STONE_D)
    a.ell(18, 28, 8, 6, STONE_L)
    a.ell(34, 20, 5, 4, STONE_L)
    a.rect(0, 42, 68, 48, GRASS_D)
    a.end_clip()
    a.begin_layer()
    for x in range(2, 66, 4):
        a.poly([(x, 48), (x + 2, 38 + (x * 7) % 6), (x + 4, 48)], GRASS)
    a.end_layer()
    return a.result()


@tile(93)
def p_spider_spawner(tid):
    a = Art(32, 32)
    a.begin_layer()
    for i in range(6):
        t = 2 * math.pi * i / 6
        a.line([(16, 16), (16 + 15 * math.cos(t), 16 + 15 * math.sin(t))], WHITE, 1)
    for r in (5, 10, 15):
        pts = [(16 + r * math.cos(2 * math.pi * i / 6), 16 + r * math.sin(2 * math.pi * i / 6)) for i in range(7)]
        a.line(pts, WHITE, 0.8)
    a.end_layer(None)
    a.circ(16, 18, 4, OUT)
    a.circ(16, 14, 2.5, OUT)
    return a.result()


@tile(94)
def p_paving_cl(tid):
    a = Art(32, 50)
    a.begin_layer()
    a.rect(0, 2, 32, 14, mix(STONE, EARTH_L, 0.25))
    a.poly([(2, 14), (30, 14), (24, 46), (8, 46)], EARTH_D)
    a.end_layer(OUT, 1)
    a.begin_clip()
    a.rect(0, 2, 32, 5, STONE_L)
    a.rect(15, 2, 17, 14, STONE_D)
    a.rect(0, 12, 32, 14, STONE_D)
    a.rect(8, 20, 11, 46, EARTH)
    a.end_clip()
    return a.result()


@tile(95)
def p_floor_cm(tid):
    a = Art(32, 32)
    a.begin_layer()
    a.rect(0, 2, 32, 14, mix(STONE, EARTH_L, 0.25))
    a.end_layer(OUT, 1)
    a.rect(0, 2, 32, 5, STONE_L)
    return a.result()


@tile(98)
def p_rune(tid):
    a = Art(47, 90)
    a.begin_layer()
    a.poly([(8, 90), (6, 20), (14, 6), (30, 2), (40, 14), (42, 90)], STONE)
    a.end_layer(OUT, 1)
    a.begin_clip()
    a.poly([(30, 2), (40, 14), (42, 90), (32, 90)], STONE_D)
    a.rect(0, 84, 47, 90, GRASS_D)
    a.end_clip()
    for seg in ([(24, 22), (24, 70)], [(24, 32), (14, 42)], [(24, 32), (34, 42)], [(24, 54), (14, 62)], [(24, 54), (34, 62)]):
        a.line(seg, CYAN, 2.5)
    a.circ(24, 46, 14, CYAN, a=40)
    return a.result()


@tile(99)
def p_moongate(tid):
    a = Art(48, 120)
    a.begin_layer()
    a.ell(24, 60, 22, 56, PURPLE_D)
    a.end_layer(OUT, 1)
    a.begin_clip()
    a.ell(24, 60, 16, 50, PURPLE)
    a.ell(24, 60, 11, 42, PURPLE_L)
    a.ell(24, 60, 6, 32, (236, 220, 255))
    a.end_clip()
    for (x, y) in ((12, 30), (36, 50), (16, 84), (30, 100)):
        a.star(x, y, 3, 1, 4, WHITE)
    return a.result()


@tile(100)
def p_deco_cr(tid):
    # a mushroom cluster
    a = Art(64, 64)
    for (x, y, r, c) in ((20, 40, 14, RED), (42, 46, 10, GOLD_D), (32, 30, 9, PURPLE)):
        a.begin_layer()
        a.rect(x - r * 0.3, y, x + r * 0.3, 64, WHITE)
        a.ell(x, y, r, r * 0.65, c)
        a.end_layer(OUT, 1)
        a.circ(x - r * 0.4, y - r * 0.2, r * 0.18, WHITE)
        a.circ(x + r * 0.3, y - r * 0.35, r * 0.14, WHITE)
    return a.result()


@tile(101)
def p_deco_cs(tid):
    a = Art(32, 32)
    for (x, y, c) in ((8, 22, CHIC), (18, 16, CHIC_L), (25, 24, CHIC)):
        a.line([(x, y + 4), (x, 32)], GRASS_D, 1.5)
        chicory_head(a, x, y, 5)
    return a.result()


def paint(tid):
    fn = PAINTERS.get(tid)
    if fn is None:
        raise KeyError("no painter for tile %d" % tid)
    img = fn(tid)
    if img.size != tile_size(tid):
        raise ValueError("tile %d: painted %s, want %s" % (tid, img.size, tile_size(tid)))
    return img


missing = [t for t in range(102) if t not in PAINTERS]
assert not missing, missing
