#!/usr/bin/python3
"""Generates all 183 embedded assets under assets/ (see tools/README.md).

Usage: /usr/bin/python3 tools/make_assets.py [substring ...]
With arguments, only the assets whose names contain one of the substrings are written.
"""
import io
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from PIL import Image  # noqa: E402

import asset_table as T  # noqa: E402
import art_sprites as S  # noqa: E402
import art_tiles  # noqa: E402
import fontgen  # noqa: E402
import gfx  # noqa: E402
import level  # noqa: E402


def png_bytes(img, name):
    if name in T.rgb_names():
        img = gfx.to_rgb_safe(img)
    elif img.mode != "RGBA":
        img = img.convert("RGBA")
    buf = io.BytesIO()
    img.save(buf, "PNG", optimize=True)
    return buf.getvalue()


def hero_frames():
    out = {}
    # walking sets: picture 1 = standing / passing pose, 2 and 3 = the two strides
    for form, (r_names, l_names) in {
            0: (("d1", "d2", "d3"), ("s1", "s2", "s3")),
            1: (("u20d1", "u20d2", "u20d3"), ("u20s1", "u20s2", "u20s3")),
            2: (("dd1", "dd2", "dd3"), ("sd1", "sd2", "sd3"))}.items():
        for i, (rn, ln) in enumerate(zip(r_names, l_names)):
            img = S.hero(form, i)
            out["res/%s.png" % rn] = img
            out["res/%s.png" % ln] = gfx.mirror(img)
    c1 = S.hero(1, 0, crouch=True)
    c2 = S.hero(2, 0, crouch=True)
    out["res/u20duck_r.png"] = c1
    out["res/u20duck_l.png"] = gfx.mirror(c1)
    out["res/i3d.png"] = c2
    out["res/i3s.png"] = gfx.mirror(c2)
    return out


def pictures():
    pics = {}
    for tid in range(102):
        pics[T.tile_file(tid)] = lambda tid=tid: art_tiles.paint(tid)
    simple = {
        "map.png": level.minimap,
        "indicatore.png": S.marker,
        "vasrelpor.png": S.spell_icon,
        "res/spider.png": S.spider,
        "gho1.png": lambda: S.ghost(45, 36, 0),
        "gho2.png": lambda: S.ghost(45, 36, 1),
        "gho4.png": lambda: S.ghost(89, 70, 0, big=True),
        "gho5.png": lambda: S.ghost(91, 70, 1, big=True),
        "gho3.png": S.ghost_bob,
        "u1.png": lambda: S.bird(0),
        "u2.png": lambda: S.bird(1),
        "u3.png": lambda: S.bird(2),
        "res/gatto.png": S.cat,
        "sagoma.png": S.silhouette,
        "1up.png": S.one_up,
        "vite.png": S.lives_icon,
        "gameover.png": S.game_over,
        "star.png": S.star_small,
        "freccia.png": S.arrow,
        "esplosione.png": S.explosion,
        "zorbit.png": S.zorbit,
        "res/u30d1.png": lambda: S.ship_image(0),
        "res/u30d2.png": lambda: S.ship_image(1),
        "res/bp.png": lambda: S.discharge(0),
        "res/bq.png": lambda: S.discharge(1),
        "res/pellet_glyphs.png": fontgen.glyph_atlas,
    }
    pics.update(simple)
    heroes = {}

    def hero(name):
        if not heroes:
            heroes.update(hero_frames())
        return heroes[name]
    for n in T.OTHER_PICTURES:
        if n not in pics:
            pics[n] = lambda n=n: hero(n)
    return pics


def splash():
    import splash as sp
    img = sp.make()
    buf = io.BytesIO()
    img.save(buf, "JPEG", quality=90, optimize=False, progressive=False, subsampling=0)
    return buf.getvalue()


def main(argv):
    import music
    import synth
    want = argv[1:]
    names = T.read_manifest()
    pics = pictures()
    sizes = T.png_sizes()
    written = 0
    for name in names:
        if want and not any(w in name for w in want):
            continue
        if name.endswith(".png"):
            img = pics[name]()
            if img.size != sizes[name]:
                raise SystemExit("%s: %s, want %s" % (name, img.size, sizes[name]))
            data = png_bytes(img, name)
        elif name.endswith(".wav"):
            data = synth.make(name)
        elif name.endswith(".ogg"):
            data = music.make(name)
        elif name == T.LEVEL:
            data = level.text()
        elif name == T.FONT:
            data = fontgen.truetype()
        elif name == T.SPLASH:
            data = splash()
        else:
            raise SystemExit("unknown asset " + name)
        p = T.path(name)
        os.makedirs(os.path.dirname(p), exist_ok=True)
        with open(p, "wb") as f:
            f.write(data)
        written += 1
    print("wrote %d files" % written)


if __name__ == "__main__":
    main(sys.argv)
