"""The table of every embedded asset: names, kinds and (for pictures) exact sizes.

Sizes act as body sizes in the game (the player's box, a creature's box), so the
generator and the checker both read them from here.
"""
import os

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
ASSETS = os.path.join(ROOT, "assets")
MANIFEST = os.path.join(ASSETS, "manifest.txt")

# tile id -> stem
TILE_STEMS = (
    "d e g h f a b c i j l k m n o p q r s t u v w x y z aa ab ac ad ae ag ah ai aj "
    "c1 c2 c3 v1 v2 ak al f1 f2 am an ao ap aq ar 1987 as at au av aw ax ay az ba bb bc bd "
    "be bf bg bh bi bj bk bl bm bn bo br bs bt bu bv bw bx by bz ca cb cc cd ce cf cg ch ci "
    "cj ck cl cm cn co cp cq cr cs"
).split()
assert len(TILE_STEMS) == 102

TILE_SIZES = {
    18: (32, 48), 21: (32, 64), 25: (32, 40), 31: (64, 64), 32: (32, 64), 35: (217, 132),
    36: (235, 92), 37: (206, 92), 38: (135, 69), 39: (184, 260), 40: (128, 128), 41: (80, 80),
    42: (32, 64), 43: (32, 64), 44: (40, 37), 45: (64, 96), 46: (64, 64), 48: (45, 45),
    49: (48, 44), 50: (52, 71), 51: (32, 64), 53: (34, 32), 54: (64, 175), 55: (143, 64),
    56: (128, 64), 58: (64, 40), 59: (32, 64), 60: (64, 64), 63: (64, 57), 65: (32, 64),
    67: (38, 45), 68: (45, 88), 72: (64, 102), 73: (45, 68), 75: (64, 128), 76: (128, 64),
    77: (32, 96), 90: (74, 77), 91: (68, 48), 92: (32, 75), 94: (32, 50), 96: (32, 96),
    98: (47, 90), 99: (48, 120), 100: (64, 64),
}

# Solid terrain tiles saved as RGB (no alpha): never pure black inside them.
RGB_TILES = {1, 2, 4, 6, 7, 11, 16, 19, 23, 24, 26, 28, 29, 53, 79, 80, 87, 97}


def tile_file(tid):
    return "res/%s.png" % TILE_STEMS[tid]


def tile_size(tid):
    return TILE_SIZES.get(tid, (32, 32))


OTHER_PICTURES = {
    "map.png": (2172, 19),
    "indicatore.png": (25, 25),
    "vasrelpor.png": (207, 34),
    "res/spider.png": (27, 19),
    "gho1.png": (45, 36), "gho2.png": (45, 36),
    "gho4.png": (89, 70), "gho5.png": (91, 70),
    "gho3.png": (40, 64),
    "u1.png": (32, 32), "u2.png": (32, 32), "u3.png": (32, 32),
    "res/gatto.png": (64, 64),
    "sagoma.png": (48, 44),
    "1up.png": (122, 68),
    "vite.png": (38, 37),
    "gameover.png": (484, 64),
    "star.png": (15, 14),
    "freccia.png": (32, 15),
    "esplosione.png": (128, 108),
    "zorbit.png": (46, 42),
    "res/u30d1.png": (234, 65), "res/u30d2.png": (234, 65),
    "res/bp.png": (256, 58), "res/bq.png": (256, 58),
    "res/pellet_glyphs.png": (320, 160),
}
for _n in ("d1 d2 d3 s1 s2 s3").split():
    OTHER_PICTURES["res/%s.png" % _n] = (84, 150)
for _n in ("u20d1 u20d2 u20d3 u20s1 u20s2 u20s3 dd1 dd2 dd3 sd1 sd2 sd3 "
           "u20duck_r u20duck_l i3d i3s").split():
    OTHER_PICTURES["res/%s.png" % _n] = (84, 152)


def png_sizes():
    t = dict(OTHER_PICTURES)
    for tid in range(102):
        t[tile_file(tid)] = tile_size(tid)
    return t


def rgb_names():
    return {tile_file(t) for t in RGB_TILES}


def read_manifest():
    with open(MANIFEST) as f:
        return [ln.strip() for ln in f if ln.strip()]


WAVS = [
    "spell.wav", "ghost.wav", "ferccia.wav", "intro.wav", "morte.wav", "passo.wav", "passi2.wav",
    "acqua.wav", "jumpspider.wav", "umh.wav", "mortef.wav", "salto.wav", "scarpa.wav",
    "bonus.wav", "banane.wav", "ankh.wav", "tele.wav", "powewr.wav", "fenno.wav", "motore.wav",
    "atterraggio.wav", "scarica.wav", "1up.wav", "urto.wav",
]
OGGS = ["musica.ogg", "musica1.ogg", "musica2.ogg", "musica3.ogg", "musica4.ogg", "robot.ogg"]
LEVEL = "hiscore.dll"
LEVEL_COLUMNS = 1837
SPLASH = "startup_c64.jpg"
FONT = "squared.ttf"


def path(name):
    return os.path.join(ASSETS, name)
