"""Small deterministic drawing kit on top of Pillow.

`Art` draws vector shapes on a supersampled RGBA canvas (coordinates in final pixels, floats
allowed) and shrinks it with a box filter, which gives clean anti-aliased pixel art.  Clip
layers let highlights and shadows stay inside the shape below them, and `outline` puts a
dark silhouette line round everything drawn so far.  All randomness comes from seeded
numpy generators, so every picture is the same on every run.
"""
import math

import numpy as np
from PIL import Image, ImageDraw, ImageFilter

# ---- the palette ---------------------------------------------------------------------------
OUT = (38, 30, 52)            # outline (never pure black)
INK = (24, 20, 34)
WHITE = (250, 248, 240)
SKY = (108, 168, 232)
SKY_D = (70, 120, 200)
NIGHT = (28, 30, 66)
GRASS = (82, 170, 68)
GRASS_L = (146, 212, 88)
GRASS_D = (40, 110, 60)
GRASS_DD = (28, 74, 52)
LEAF = (58, 148, 74)
LEAF_L = (110, 196, 96)
LEAF_D = (30, 96, 64)
EARTH = (146, 96, 60)
EARTH_L = (186, 130, 80)
EARTH_D = (98, 62, 44)
EARTH_DD = (66, 42, 36)
STONE = (128, 130, 148)
STONE_L = (176, 178, 192)
STONE_D = (88, 88, 110)
STONE_DD = (60, 60, 80)
BRICK = (178, 66, 54)
BRICK_L = (214, 104, 74)
BRICK_D = (124, 42, 46)
MORTAR = (206, 184, 156)
WATER = (46, 118, 206)
WATER_L = (96, 168, 236)
WATER_LL = (186, 226, 252)
WATER_D = (30, 74, 156)
WATER_DD = (24, 50, 110)
CHIC = (104, 142, 242)       # chicory blue
CHIC_L = (156, 186, 255)
CHIC_D = (66, 88, 196)
SKIN = (244, 196, 156)
SKIN_D = (206, 146, 116)
GOLD = (252, 204, 64)
GOLD_L = (255, 236, 150)
GOLD_D = (206, 138, 40)
RED = (222, 64, 62)
RED_L = (250, 120, 96)
RED_D = (150, 36, 50)
PURPLE = (132, 84, 196)
PURPLE_L = (184, 140, 236)
PURPLE_D = (84, 50, 140)
WOOD = (160, 104, 58)
WOOD_L = (204, 146, 86)
WOOD_D = (104, 64, 40)
GHOST = (236, 240, 255)
GHOST_D = (170, 180, 226)
CYAN = (110, 230, 240)
ORANGE = (246, 140, 50)
PINK = (246, 150, 190)


def shade(c, f):
    """Lighter (f > 0) or darker (f < 0) version of a colour."""
    if f >= 0:
        return tuple(int(round(v + (255 - v) * f)) for v in c[:3])
    return tuple(int(round(v * (1 + f))) for v in c[:3])


def mix(a, b, t):
    return tuple(int(round(a[i] + (b[i] - a[i]) * t)) for i in range(3))


def rgba(c, a=255):
    return (c[0], c[1], c[2], a)


class Art:
    """Supersampled RGBA drawing surface."""

    def __init__(self, w, h, ss=4):
        self.w, self.h, self.ss = w, h, ss
        self.stack = []
        self.im = Image.new("RGBA", (w * ss, h * ss), (0, 0, 0, 0))
        self.d = ImageDraw.Draw(self.im)

    # -- coordinates
    def _p(self, pts):
        s = self.ss
        return [(x * s, y * s) for x, y in pts]

    def _c(self, c, a=255):
        return c if len(c) == 4 else (c[0], c[1], c[2], a)

    # -- shapes
    def poly(self, pts, fill, a=255):
        self.d.polygon(self._p(pts), fill=self._c(fill, a))

    def ell(self, cx, cy, rx, ry, fill, a=255):
        s = self.ss
        self.d.ellipse([(cx - rx) * s, (cy - ry) * s, (cx + rx) * s - 1, (cy + ry) * s - 1],
                       fill=self._c(fill, a))

    def circ(self, cx, cy, r, fill, a=255):
        self.ell(cx, cy, r, r, fill, a)

    def rect(self, x0, y0, x1, y1, fill, r=0, a=255):
        s = self.ss
        box = [x0 * s, y0 * s, x1 * s - 1, y1 * s - 1]
        if box[2] < box[0] or box[3] < box[1]:
            return
        if r > 0:
            self.d.rounded_rectangle(box, radius=r * s, fill=self._c(fill, a))
        else:
            self.d.rectangle(box, fill=self._c(fill, a))

    def line(self, pts, fill, w=1.0, a=255, round_ends=True):
        s = self.ss
        P = self._p(pts)
        self.d.line(P, fill=self._c(fill, a), width=max(1, int(round(w * s))), joint="curve")
        if round_ends:
            r = w * s / 2.0
            for (x, y) in (P[0], P[-1]):
                self.d.ellipse([x - r, y - r, x + r - 1, y + r - 1], fill=self._c(fill, a))

    def arc(self, cx, cy, rx, ry, a0, a1, fill, w=1.0, n=24):
        pts = []
        for i in range(n + 1):
            t = math.radians(a0 + (a1 - a0) * i / n)
            pts.append((cx + rx * math.cos(t), cy + ry * math.sin(t)))
        self.line(pts, fill, w)

    def star(self, cx, cy, r1, r0, n, fill, rot=-90, a=255):
        pts = []
        for i in range(2 * n):
            r = r1 if i % 2 == 0 else r0
            t = math.radians(rot + 180.0 * i / n)
            pts.append((cx + r * math.cos(t), cy + r * math.sin(t)))
        self.poly(pts, fill, a)

    def text(self, s, x, y, fill, scale=1, a=255, shadow=None):
        """Draw our pixel font (pixfont) at x,y in final pixels, scale = pixel size."""
        import pixfont
        for i, ch in enumerate(s):
            if not (32 <= ord(ch) <= 126):
                continue
            bm = pixfont.glyph_bitmap(ch)
            for r, row in enumerate(bm):
                for c, v in enumerate(row):
                    if v:
                        px = x + (i * 14 + c) * scale / 2.0
                        py = y + r * scale / 2.0
                        if shadow is not None:
                            self.rect(px + scale / 2, py + scale / 2, px + scale, py + scale, shadow, a=a)
                        self.rect(px, py, px + scale / 2.0, py + scale / 2.0, fill, a=a)

    # -- layers
    def begin_clip(self):
        """Following drawings are kept only where something was drawn before."""
        self.stack.append(self.im)
        self.im = Image.new("RGBA", self.im.size, (0, 0, 0, 0))
        self.d = ImageDraw.Draw(self.im)

    def end_clip(self):
        base = self.stack.pop()
        layer = self.im
        la = np.asarray(layer).astype(np.float32)
        ba = np.asarray(base)[:, :, 3].astype(np.float32) / 255.0
        la[:, :, 3] *= ba
        layer = Image.fromarray(la.clip(0, 255).astype(np.uint8), "RGBA")
        self.im = Image.alpha_composite(base, layer)
        self.d = ImageDraw.Draw(self.im)

    def begin_layer(self):
        self.stack.append(self.im)
        self.im = Image.new("RGBA", self.im.size, (0, 0, 0, 0))
        self.d = ImageDraw.Draw(self.im)

    def end_layer(self, outline=None, width=1.0, alpha=1.0):
        layer = self.im
        if outline is not None:
            layer = outlined(layer, outline, width * self.ss)
        if alpha < 1.0:
            arr = np.asarray(layer).astype(np.float32)
            arr[:, :, 3] *= alpha
            layer = Image.fromarray(arr.astype(np.uint8), "RGBA")
        base = self.stack.pop()
        self.im = Image.alpha_composite(base, layer)
        self.d = ImageDraw.Draw(self.im)

    def outline(self, colour=OUT, width=1.0):
        self.im = outlined(self.im, colour, width * self.ss)
        self.d = ImageDraw.Draw(self.im)

    def paste(self, img, x, y):
        """Paste a final-size RGBA image at final coordinates."""
        big = img.resize((img.width * self.ss, img.height * self.ss), Image.NEAREST)
        self.im.alpha_composite(big, (int(x * self.ss), int(y * self.ss)))

    def result(self):
        return self.im.resize((self.w, self.h), Image.BOX)


def outlined(img, colour, width_px):
    """Put a silhouette line of the given width (in the image's pixels) under img."""
    k = int(round(width_px)) * 2 + 1
    a = img.getchannel("A").point(lambda v: 255 if v > 40 else 0)
    grown = a.filter(ImageFilter.MaxFilter(k))
    under = Image.new("RGBA", img.size, rgba(colour, 255))
    under.putalpha(grown)
    return Image.alpha_composite(under, img)


def mirror(img):
    return img.transpose(Image.FLIP_LEFT_RIGHT)


def rng(seed):
    return np.random.default_rng(seed)


def to_rgb_safe(img):
    """RGBA -> RGB for a solid terrain tile; pure black would be transparent, so it is lifted."""
    bg = Image.new("RGBA", img.size, (1, 1, 1, 255))
    rgb = Image.alpha_composite(bg, img).convert("RGB")
    arr = np.asarray(rgb).copy()
    black = (arr[:, :, 0] == 0) & (arr[:, :, 1] == 0) & (arr[:, :, 2] == 0)
    arr[black] = (1, 1, 1)
    return Image.fromarray(arr, "RGB")


class Pix:
    """Direct pixel painting at final resolution (for crisp terrain textures)."""

    def __init__(self, w, h, bg=None):
        self.w, self.h = w, h
        self.a = np.zeros((h, w, 4), np.uint8)
        if bg is not None:
            self.a[:, :] = rgba(bg)

    def set(self, x, y, c, a=255):
        if 0 <= x < self.w and 0 <= y < self.h:
            self.a[y, x] = rgba(c, a)

    def rect(self, x0, y0, x1, y1, c, a=255):
        x0, y0 = max(0, x0), max(0, y0)
        x1, y1 = min(self.w, x1), min(self.h, y1)
        if x1 > x0 and y1 > y0:
            self.a[y0:y1, x0:x1] = rgba(c, a)

    def hline(self, x0, x1, y, c):
        self.rect(x0, y, x1, y + 1, c)

    def vline(self, x, y0, y1, c):
        self.rect(x, y0, x + 1, y1, c)

    def noise(self, seed, amount, x0=0, y0=0, x1=None, y1=None):
        """Darken/lighten pixels slightly at random (texture)."""
        x1 = self.w if x1 is None else x1
        y1 = self.h if y1 is None else y1
        r = rng(seed).integers(-amount, amount + 1, size=(y1 - y0, x1 - x0, 1))
        sub = self.a[y0:y1, x0:x1, :3].astype(np.int32) + r
        self.a[y0:y1, x0:x1, :3] = sub.clip(1, 255).astype(np.uint8)

    def image(self):
        return Image.fromarray(self.a.copy(), "RGBA").copy()
