"""Characters, creatures, effects and HUD pictures."""
import math

from gfx import *  # noqa: F401,F403

FEET_PAD = 12   # transparent rows under the feet: the feet line lies 12 px into row 11's block


# ---- the hero -----------------------------------------------------------------------------------
def _limb(a, p0, p1, p2, col, w):
    a.line([p0, p1, p2], col, w)


def hero(form, phase, crouch=False):
    """Facing right.  form 0 small, 1 grown, 2 armoured; phase 0 stand, 1 / 2 strides."""
    H = 150 if form == 0 else 152
    a = Art(84, H)
    fy = H - FEET_PAD
    if form == 0:
        height, head_r, hip_h, shoulder_h = 66, 13.5, 20, 40
    elif form == 1:
        height, head_r, hip_h, shoulder_h = 112, 15, 50, 86
    else:
        height, head_r, hip_h, shoulder_h = 118, 16, 52, 90
    cx = 40
    knee_bend = 0
    if crouch:
        drop = 44 if form == 1 else 36
        hip_h -= drop * 0.62
        shoulder_h -= drop
        knee_bend = 1
    leg = hip_h
    stride = {0: 0.0, 1: 1.0, 2: -1.0}[phase]
    bob = -1.5 if phase else 0.0
    hip = (cx, fy - hip_h + bob)
    sh = (cx + (6 if crouch else 2), fy - shoulder_h + bob)
    head = (sh[0] + 3, sh[1] - head_r * 0.95)

    if form == 0:
        shirt, shirt_l, pants, boots, cap = LEAF, LEAF_L, WOOD_D, RED_D, CHIC
    elif form == 1:
        shirt, shirt_l, pants, boots, cap = LEAF, LEAF_L, (74, 70, 120), RED_D, CHIC
    else:
        shirt, shirt_l, pants, boots, cap = STONE_L, WHITE, (74, 70, 120), GOLD_D, GOLD

    lw = 7 if form == 0 else 9
    if form == 2:
        lw = 10

    def leg_pts(s):
        if crouch:
            knee = (hip[0] + 14 + s * 3, hip[1] + leg * 0.3)
            foot = (hip[0] + 2 + s * 6, fy - 4)
        else:
            ang = math.radians(24 * s)
            foot = (hip[0] + leg * math.sin(ang), fy - 4)
            knee = ((hip[0] + foot[0]) / 2 + (4 if s > 0 else 1), (hip[1] + foot[1]) / 2)
        return knee, foot

    def draw_leg(s, col, bcol):
        knee, foot = leg_pts(s)
        _limb(a, hip, knee, foot, col, lw)
        bw = lw * 0.75
        a.rect(foot[0] - bw, foot[1] - bw * 0.6, foot[0] + bw * 1.6, fy, bcol, r=2)

    def arm_pts(s):
        L = shoulder_h - hip_h + 6
        ang = math.radians(-30 * s + (40 if crouch else 0))
        hand = (sh[0] + L * math.sin(ang) * 0.9, sh[1] + L * math.cos(ang) * 0.9)
        elbow = ((sh[0] + hand[0]) / 2 - 2, (sh[1] + hand[1]) / 2)
        return elbow, hand

    back = -stride if stride else -0.35
    front = stride if stride else 0.35
    a.begin_layer()
    # cape (form 2) behind everything
    if form == 2:
        a.poly([(sh[0] - 6, sh[1] - 2), (sh[0] + 4, sh[1] - 2),
                (hip[0] - 10 - 6 * abs(stride), fy - 14), (hip[0] - 26 - 6 * abs(stride), fy - 20)], PURPLE)
    # back arm and leg
    e, h = arm_pts(-front)
    _limb(a, sh, e, h, shade(shirt, -0.25), lw * 0.8)
    a.circ(h[0], h[1], lw * 0.5, SKIN_D)
    draw_leg(back, shade(pants, -0.25), shade(boots, -0.25))
    # torso
    tw = {0: 11, 1: 13, 2: 15}[form]
    a.poly([(sh[0] - tw, sh[1] - 2), (sh[0] + tw, sh[1] - 2), (hip[0] + tw * 0.85, hip[1] + 4),
            (hip[0] - tw * 0.85, hip[1] + 4)], shirt)
    a.rect(hip[0] - tw * 0.9, hip[1] - 2, hip[0] + tw * 0.9, hip[1] + 5, WOOD_D if form < 2 else GOLD_D, r=1)
    # front leg
    draw_leg(front, pants, boots)
    # head
    a.circ(head[0], head[1], head_r, SKIN)
    a.end_layer(OUT, 1.2)

    # shading inside the body
    a.begin_clip()
    a.poly([(sh[0] + tw * 0.3, sh[1]), (sh[0] + tw + 2, sh[1]), (hip[0] + tw + 2, hip[1] + 4),
            (hip[0] + tw * 0.2, hip[1] + 4)], shade(shirt, -0.18))
    a.line([(sh[0] - tw + 3, sh[1] + 2), (hip[0] - tw * 0.85 + 3, hip[1] - 1)], shirt_l, 2)
    if form == 2:
        a.rect(sh[0] - tw, sh[1] - 2, sh[0] + tw, sh[1] + 5, GOLD)
        a.circ(sh[0] + 1, (sh[1] + hip[1]) / 2, 4, CHIC)
        a.circ(sh[0], (sh[1] + hip[1]) / 2 - 1, 1.5, WHITE)
    if form >= 1:
        a.rect(sh[0] - tw, sh[1] - 3, sh[0] + tw * 0.6, sh[1] + 3, RED)   # scarf
    a.circ(head[0] + head_r * 0.35, head[1] + head_r * 0.35, head_r * 0.85, SKIN_D)
    a.circ(head[0] - head_r * 0.05, head[1] - head_r * 0.05, head_r * 0.92, SKIN)
    a.end_clip()

    # hair / cap / helmet
    a.begin_layer()
    hx, hy, r = head[0], head[1], head_r
    if form < 2:
        a.ell(hx - r * 0.72, hy + r * 0.05, r * 0.42, r * 0.55, WOOD_D)      # hair at the back
        a.poly([(hx - r - 1, hy - 1), (hx - r * 0.6, hy - r * 0.95), (hx + r * 0.5, hy - r * 1.02),
                (hx + r + 1, hy - r * 0.2), (hx + r + 7, hy - r * 0.1), (hx + r + 6, hy + 1),
                (hx - r - 1, hy + 1)], cap)
        a.circ(hx - r * 0.2, hy - r * 0.95, r * 0.22, WHITE)
    else:
        pts = []
        for i in range(19):
            t = math.radians(175 + i * 10)
            pts.append((hx + (r + 2) * math.cos(t), hy - 1 + (r + 2) * math.sin(t)))
        pts += [(hx + r + 4, hy - r * 0.05), (hx + r * 0.15, hy - r * 0.05), (hx - r * 0.2, hy + r * 0.7),
                (hx - r - 2.5, hy + r * 0.65)]
        a.poly(pts, GOLD)
        a.poly([(hx - r * 0.3, hy - r - 1), (hx - r * 1.4, hy - r * 1.7), (hx - r * 0.6, hy - r * 1.75),
                (hx + r * 0.3, hy - r * 0.9)], RED)
    a.end_layer(OUT, 1)
    a.begin_clip()
    if form < 2:
        a.line([(hx - r * 0.5, hy - r * 0.7), (hx + r * 0.4, hy - r * 0.85)], CHIC_L, 1.6)
    else:
        a.line([(hx - r * 0.6, hy - r * 0.5), (hx + r * 0.2, hy - r * 0.9)], GOLD_L, 2)
    a.end_clip()
    # face
    ex, ey = hx + r * 0.45, hy + r * 0.05
    a.rect(ex - 1.4, ey - 2.6, ex + 1.4, ey + 2.4, INK, r=1)
    a.rect(ex - 1.0, ey - 2.2, ex + 0.2, ey - 0.8, WHITE)
    a.circ(hx + r * 0.15, hy + r * 0.45, 2.2, (240, 150, 140), a=170)
    a.line([(hx + r * 0.5, hy + r * 0.55), (hx + r * 0.8, hy + r * 0.5)], RED_D, 1)
    # front arm over the body
    a.begin_layer()
    e, h = arm_pts(front if crouch else -back)
    _limb(a, sh, e, h, shirt if form < 2 else STONE, lw * 0.8)
    a.circ(h[0], h[1], lw * 0.52, SKIN)
    a.end_layer(OUT, 1)
    return a.result()


# ---- ship ----------------------------------------------------------------------------------------
def ship_image(frame):
    """The flying ship "Alpha" with the hero aboard, facing right (234 x 65)."""
    a = Art(234, 65)
    # flame
    if frame == 0:
        a.poly([(34, 36), (2, 30), (14, 40), (0, 48), (34, 46)], ORANGE, a=230)
        a.poly([(34, 38), (14, 36), (22, 42), (12, 46), (34, 44)], GOLD_L)
    else:
        a.poly([(34, 35), (8, 34), (18, 41), (6, 50), (34, 47)], ORANGE, a=230)
        a.poly([(34, 38), (20, 39), (26, 42), (18, 45), (34, 44)], GOLD_L)
    # hero in the cockpit
    a.begin_layer()
    a.circ(122, 16, 10, SKIN)
    a.poly([(111, 14), (116, 5), (128, 5), (134, 12), (140, 13), (139, 16), (111, 16)], CHIC)
    a.rect(112, 22, 132, 34, LEAF, r=3)
    a.end_layer(OUT, 1)
    a.rect(126, 13, 128.5, 18, INK, r=1)
    # hull
    a.begin_layer()
    a.poly([(30, 30), (60, 24), (180, 24), (222, 34), (232, 40), (222, 46), (170, 54), (60, 54), (30, 48)], RED)
    a.poly([(60, 24), (90, 6), (110, 6), (104, 24)], RED_D)                # tail fin
    a.poly([(88, 46), (128, 46), (150, 62), (100, 62)], RED_D)             # wing
    a.ell(166, 30, 22, 10, mix(SKY, WHITE, 0.5))                            # canopy
    a.end_layer(OUT, 1.3)
    a.begin_clip()
    a.poly([(30, 44), (232, 40), (222, 46), (170, 54), (60, 54), (30, 48)], RED_D)
    a.rect(40, 26, 220, 29, RED_L)
    a.rect(60, 36, 210, 40, WHITE)
    a.rect(60, 40, 210, 42, CHIC)
    a.ell(170, 26, 10, 4, WHITE)
    for x in (70, 84, 98):
        a.circ(x, 32, 3, mix(SKY, WHITE, 0.5))
    a.end_clip()
    a.star(214, 40, 3, 1.2, 4, GOLD_L)
    return a.result()


# ---- creatures ------------------------------------------------------------------------------------
def cow(colour=True):
    a = Art(48, 44)
    a.begin_layer()
    if colour:
        body, spot = WHITE, INK
    else:
        body = spot = (120, 120, 140)
    a.rect(8, 14, 40, 32, body, r=7)
    for x in (11, 17, 31, 37):
        a.rect(x - 2, 28, x + 2, 42, body, r=1)
    a.ell(40, 16, 8, 7, body)
    a.poly([(35, 8), (33, 3), (37, 7)], body)
    a.poly([(43, 8), (45, 3), (41, 7)], body)
    a.line([(8, 18), (3, 26)], body, 1.4)
    a.end_layer(OUT if colour else (70, 70, 90), 1)
    if colour:
        a.begin_clip()
        a.ell(18, 20, 6, 5, spot)
        a.ell(30, 26, 5, 4, spot)
        a.ell(44, 19, 5, 4, PINK)
        for x in (11, 17, 31, 37):
            a.rect(x - 2, 39, x + 2, 42, OUT)
        a.end_clip()
        a.circ(40, 14, 1.4, INK)
        a.poly([(33, 5), (35, 1), (36, 5)], GOLD_L)
        a.poly([(43, 5), (45, 1), (46, 5)], GOLD_L)
    return a.result()


def silhouette():
    a = Art(48, 44)
    img = cow(False)
    a.paste(img, 0, 0)
    out = a.result()
    # dim it: the empty slot of the meter
    import numpy as np
    from PIL import Image
    arr = np.asarray(out).astype(np.float32)
    arr[:, :, 3] *= 0.7
    return Image.fromarray(arr.astype("uint8"), "RGBA")


def bird(frame):
    """A small blue bird flying left->right, wings up / level / down by frame 0, 1, 2."""
    a = Art(32, 32)
    wing = {0: -10, 1: 0, 2: 9}[frame]
    a.begin_layer()
    a.poly([(14, 17), (6, 17 + wing), (2, 14 + wing), (20, 15)], CHIC_D)
    a.ell(16, 18, 9, 6, CHIC)
    a.circ(23, 14, 5, CHIC)
    a.poly([(27, 13), (31, 15), (27, 16)], GOLD)
    a.poly([(8, 17), (1, 14), (2, 20)], CHIC_D)
    a.poly([(15, 16), (9, 16 + wing * 1.1), (5, 14 + wing * 1.1), (22, 15)], CHIC_L)
    a.end_layer(OUT, 1)
    a.circ(24, 13, 1.2, INK)
    a.begin_clip()
    a.ell(16, 21, 6, 3, WHITE)
    a.end_clip()
    return a.result()


def ghost(w, h, frame, big=False):
    a = Art(w, h)
    cx = w / 2.0
    top = 3
    bot = h - 3
    r = min(w, h * 1.2) * 0.42
    a.begin_layer()
    a.circ(cx, top + r, r, GHOST)
    pts = [(cx - r, top + r), (cx + r, top + r)]
    n = 5
    for i in range(n + 1):
        x = cx + r - 2 * r * i / n
        y = bot - (0 if (i + frame) % 2 == 0 else h * 0.12)
        pts.append((x, y))
    a.poly(pts, GHOST)
    arm = 5 if frame == 0 else -3
    a.ell(cx - r - 1, top + r * 1.5 + arm, r * 0.28, r * 0.18, GHOST)
    a.ell(cx + r + 1, top + r * 1.5 - arm, r * 0.28, r * 0.18, GHOST)
    a.end_layer(OUT, 1.2)
    a.begin_clip()
    a.ell(cx + r * 0.4, top + r * 1.4, r * 0.7, r * 1.4, GHOST_D)
    a.ell(cx - r * 0.3, top + r * 0.6, r * 0.35, r * 0.25, WHITE)
    a.end_clip()
    ex = r * 0.35
    for s in (-1, 1):
        a.ell(cx + s * ex, top + r * 0.95, r * 0.16, r * 0.24, PURPLE_D)
        a.circ(cx + s * ex - r * 0.05, top + r * 0.88, r * 0.06, WHITE)
    a.ell(cx, top + r * 1.45, r * 0.18, r * 0.12 + frame * r * 0.06, PURPLE_D)
    if big:
        a.circ(cx - r * 0.6, top + r * 1.25, r * 0.1, PINK, a=180)
        a.circ(cx + r * 0.6, top + r * 1.25, r * 0.1, PINK, a=180)
    return a.result()


def ghost_bob():
    """gho3: the walker bobbing up, tall (40 x 64)."""
    a = Art(40, 64)
    g = ghost(40, 50, 1)
    a.paste(g, 0, 0)
    for k, y in enumerate((52, 58, 62)):
        a.circ(20 + (k - 1) * 5, y, 3 - k * 0.7, GHOST, a=200 - k * 50)
    return a.result()


def spider():
    a = Art(27, 19)
    a.begin_layer()
    for s in (-1, 1):
        for k in range(4):
            bx = 13.5 + s * (2 + k)
            a.line([(bx, 10), (13.5 + s * (6 + k * 1.6), 3 + k * 1.5), (13.5 + s * (9 + k * 1.2), 15 + k)], INK, 1.2)
    a.ell(13.5, 11, 7, 5.5, PURPLE_D)
    a.circ(13.5, 7, 4, PURPLE_D)
    a.end_layer((200, 180, 230), 0.6)
    a.circ(12, 6.5, 1.1, RED_L)
    a.circ(15, 6.5, 1.1, RED_L)
    a.ell(13.5, 12, 2.5, 1.6, RED)
    return a.result()


def cat():
    a = Art(64, 64)
    a.begin_layer()
    a.ell(30, 44, 18, 14, ORANGE)
    a.circ(36, 24, 13, ORANGE)
    a.poly([(25, 16), (26, 3), (34, 12)], ORANGE)
    a.poly([(38, 12), (46, 3), (47, 17)], ORANGE)
    a.line([(14, 50), (6, 40), (8, 26)], ORANGE, 5)
    a.rect(18, 52, 26, 62, ORANGE, r=3)
    a.rect(34, 52, 42, 62, ORANGE, r=3)
    a.end_layer(OUT, 1.2)
    a.begin_clip()
    for x in (22, 30, 38):
        a.line([(x, 34), (x - 2, 44)], shade(ORANGE, -0.3), 2)
    a.ell(36, 30, 7, 5, WHITE)
    a.poly([(27, 14), (27, 7), (31, 12)], PINK)
    a.poly([(41, 12), (45, 7), (45, 14)], PINK)
    a.end_clip()
    for x in (31, 41):
        a.ell(x, 22, 2, 3, GRASS)
        a.rect(x - 0.5, 20, x + 0.5, 24.5, INK)
    a.poly([(34.5, 27), (37.5, 27), (36, 29)], PINK)
    for s in (-1, 1):
        a.line([(36 + s * 4, 29), (36 + s * 14, 27)], WHITE, 0.6)
        a.line([(36 + s * 4, 30), (36 + s * 14, 32)], WHITE, 0.6)
    return a.result()


def robot_statue():
    a = Art(64, 128)
    a.begin_layer()
    a.rect(10, 112, 54, 128, STONE, r=2)
    a.rect(22, 92, 30, 112, STONE_D)
    a.rect(36, 92, 44, 112, STONE_D)
    a.rect(14, 50, 50, 94, STONE_L, r=4)
    a.rect(4, 54, 12, 86, STONE_D, r=3)
    a.rect(52, 54, 60, 86, STONE_D, r=3)
    a.rect(18, 18, 46, 46, STONE_L, r=5)
    a.line([(32, 18), (32, 6)], STONE_D, 2)
    a.circ(32, 5, 4, RED)
    a.end_layer(OUT, 1.2)
    a.begin_clip()
    a.rect(40, 18, 46, 46, STONE)
    a.rect(44, 50, 50, 94, STONE)
    a.rect(22, 26, 42, 36, INK, r=3)
    a.rect(24, 28, 30, 34, CYAN)
    a.rect(34, 28, 40, 34, CYAN)
    a.rect(24, 40, 40, 42, STONE_D)
    a.rect(20, 60, 44, 78, STONE_D, r=2)
    for k, c in enumerate((RED, GOLD, GRASS_L)):
        a.circ(26 + k * 6, 66, 2, c)
    a.rect(22, 72, 42, 75, CYAN)
    a.rect(10, 112, 54, 114, STONE_L)
    a.end_clip()
    a.circ(31, 4, 1.4, WHITE)
    return a.result()


def zorbit():
    """The flyer: a one-eyed purple orb with spiky fins (46 x 42)."""
    a = Art(46, 42)
    a.begin_layer()
    for i in range(8):
        t = 2 * math.pi * i / 8 + 0.2
        a.poly([(23 + 13 * math.cos(t - 0.3), 21 + 13 * math.sin(t - 0.3)),
                (23 + 21 * math.cos(t), 21 + 19 * math.sin(t)),
                (23 + 13 * math.cos(t + 0.3), 21 + 13 * math.sin(t + 0.3))], PURPLE_D)
    a.circ(23, 21, 15, PURPLE)
    a.end_layer(OUT, 1)
    a.begin_clip()
    a.circ(27, 25, 13, PURPLE_D)
    a.circ(21, 19, 12, PURPLE)
    a.circ(17, 14, 4, PURPLE_L)
    a.end_clip()
    a.circ(22, 21, 7, WHITE)
    a.circ(20, 21, 3.5, RED)
    a.circ(19, 20, 1.2, WHITE)
    return a.result()


def arrow():
    a = Art(32, 15)
    a.begin_layer()
    a.line([(6, 7.5), (27, 7.5)], WOOD, 2.2)
    a.poly([(0, 7.5), (8, 2), (7, 7.5), (8, 13)], STONE_L)
    a.poly([(24, 7.5), (31, 2), (28, 7.5), (31, 13)], RED)
    a.end_layer(OUT, 1)
    return a.result()


def explosion():
    a = Art(128, 108)
    r = rng(77)
    for i in range(14):
        t = 2 * math.pi * i / 14
        L = 44 + float(r.random()) * 10
        a.poly([(64 + 14 * math.cos(t - 0.25), 54 + 14 * math.sin(t - 0.25)),
                (64 + L * math.cos(t), 54 + L * 0.8 * math.sin(t)),
                (64 + 14 * math.cos(t + 0.25), 54 + 14 * math.sin(t + 0.25))], RED if i % 2 else ORANGE)
    a.begin_layer()
    for (x, y, rr) in ((64, 54, 30), (44, 44, 18), (84, 46, 18), (58, 70, 18), (80, 66, 16)):
        a.circ(x, y, rr, ORANGE)
    a.end_layer(RED_D, 1.5)
    a.begin_clip()
    for (x, y, rr) in ((62, 52, 22), (46, 44, 11), (82, 46, 11)):
        a.circ(x, y, rr, GOLD)
    a.circ(60, 50, 12, GOLD_L)
    a.circ(58, 48, 6, WHITE)
    a.end_clip()
    for (x, y) in ((20, 20), (108, 26), (16, 86), (110, 88), (64, 8)):
        a.circ(x, y, 5, STONE_DD)
        a.circ(x - 1.5, y - 1.5, 2, STONE)
    return a.result()


def discharge(frame):
    """Electric arc, 256 x 58, reaching left from the trap (frames differ in the zig-zag)."""
    a = Art(256, 58)
    r = rng(500 + frame)
    for layer, (col, w, al) in enumerate(((CHIC, 9, 70), (CYAN, 4.5, 200), (WHITE, 1.8, 255))):
        rr = rng(600 + frame)
        for bolt in range(2):
            pts = []
            x = 256.0
            while x > 0:
                pts.append((x, 29 + float(rr.random() - 0.5) * (34 if bolt == 0 else 22)))
                x -= 10 + float(rr.random()) * 16
            pts.append((0, 29))
            a.line(pts, col, w * (1 if bolt == 0 else 0.6), a=al)
    for _ in range(10):
        x, y = float(r.random()) * 250, 6 + float(r.random()) * 46
        a.star(x, y, 4, 1, 4, WHITE)
    return a.result()


def star_small():
    a = Art(15, 14)
    a.begin_layer()
    a.star(7.5, 7.5, 7, 3, 5, GOLD)
    a.end_layer(GOLD_D, 0.6)
    a.circ(6.5, 6, 1.3, WHITE)
    return a.result()


def lives_icon():
    a = Art(38, 37)
    img = hero(0, 0)
    head = img.crop((20, 64, 64, 108)).resize((34, 34), resample=1)
    a.paste(head, 2, 1)
    return a.result()


def one_up():
    a = Art(122, 68)
    a.begin_layer()
    a.rect(2, 6, 120, 62, GRASS, r=14)
    a.end_layer(OUT, 1.5)
    a.begin_clip()
    a.rect(2, 40, 120, 62, GRASS_D)
    a.rect(8, 10, 114, 16, GRASS_L, r=3)
    a.end_clip()
    a.text("1UP", 18, 14, OUT, scale=4)
    a.text("1UP", 16, 12, WHITE, scale=4)
    return a.result()


def game_over():
    a = Art(484, 64)
    txt = "GAME OVER"
    scale = 6.0          # 14 * 9 * 3 = 378 wide
    w = (len(txt) * 14 - 3) * scale / 2
    x0 = (484 - w) / 2
    a.begin_layer()
    a.text(txt, x0, 11, RED, scale=scale)
    a.end_layer(OUT, 2.5)
    a.begin_clip()
    a.rect(0, 40, 484, 64, RED_D)
    a.rect(0, 11, 484, 17, RED_L)
    a.end_clip()
    return a.result()


def spell_icon():
    a = Art(207, 34)
    a.begin_layer()
    a.rect(1, 1, 206, 33, PURPLE_D, r=8)
    a.end_layer(OUT, 1)
    a.begin_clip()
    a.rect(1, 1, 206, 8, PURPLE)
    a.end_clip()
    a.star(17, 17, 11, 4.5, 5, GOLD)
    a.star(17, 17, 5, 2, 5, GOLD_L)
    a.text("VAS REL POR", 34, 8, WHITE, scale=2, shadow=OUT)
    return a.result()


def marker():
    a = Art(25, 25)
    a.begin_layer()
    a.poly([(12.5, 22), (4, 8), (21, 8)], RED)
    a.circ(12.5, 8, 7, RED)
    a.end_layer(WHITE, 1.2)
    a.circ(12.5, 8, 3, WHITE)
    return a.result()
