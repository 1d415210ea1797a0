"""Level 1 (hiscore.dll): 1837 columns of 16 rows, written from a readable script.

How the game reads the ground:
- With playerY 0 the feet line is canvas y 542 = 12 px below the top of row 11.  Ground of
  "surface row" s is: a visible grass block (28) in row s, a thin floor (27, drawn as earth)
  in row s + 1 whose standing surface is 12 px under the top of row s, and earth (16) below.
  The player follows thin floors up and down, so the surface row sets the height.
- Gaps are columns with nothing to stand on (at most 3 columns wide: the jump goes 150 px).
- Obstacles stand in row s - 1: a single wall block (23) or spikes (17) to jump over.
"""
import numpy as np

COLS = 1837
ROWS = 16
E = -1

GRASS, FLOOR, EARTH = 28, 27, 16
PAVED_FLOOR = 81          # thin floor drawn with tile 80's paving (stone and brick zones)
WALL, SPIKES = 23, 17
POWER, CHICORY, SHOES, APPLE = 20, 21, 22, 47
CHECKPOINT, MUSIC, ROBOT = 32, 72, 75
WALKER, BIRD, SPIDER, FLYER = 51, 62, 93, 63
SUN, MOON = 40, 41
SHIP, LANDING, PAD = 48, 50, 1
HIDDEN_BONUS, HIDDEN_TRIP = 31, 61
ARROW_TRAP, DISCHARGE = 25, 73
RUNE, GATE = 98, 99
STEP = 64
WATER_TOP, WATER_DEEP = 83, (84, 85, 86)
CLOUDS = (35, 36, 37)

# The zones as (name, first column, end column); each holds a checkpoint (tools/check_level.py).
ZONES = [
    ("meadow", 0, 140), ("hills", 140, 330), ("lake", 330, 470), ("graveyard", 470, 700),
    ("ruins", 700, 930), ("forest", 930, 1180), ("flight", 1180, 1420), ("castle", 1420, 1680),
    ("home", 1680, 1837),
]


class Level:
    def __init__(self, seed):
        self.g = np.full((ROWS, COLS), E, dtype=np.int32)
        self.surface = [None] * COLS          # surface row per column, None = gap
        self.rng = np.random.default_rng(seed)

    def put(self, c, r, t):
        if 0 <= c < COLS and 0 <= r < ROWS:
            self.g[r, c] = t

    def ground(self, c0, c1, s, top=GRASS, fill=EARTH):
        floor = FLOOR if top == GRASS else PAVED_FLOOR
        for c in range(c0, c1):
            self.surface[c] = s
            self.put(c, s, top)
            self.put(c, s + 1, floor)
            for r in range(s + 2, ROWS):
                self.put(c, r, fill)

    def gap(self, c0, c1, water=True):
        for c in range(c0, c1):
            self.surface[c] = None
            for r in range(ROWS):
                self.g[r, c] = E
            if water:
                self.put(c, 15, 8 + (c % 3))

    def pool(self, c0, c1, s):
        """Water to wade through: animated surface in row s, deep water below."""
        for c in range(c0, c1):
            self.surface[c] = s
            for r in range(ROWS):
                self.g[r, c] = E
            self.put(c, s, WATER_TOP)
            for r in range(s + 1, ROWS):
                self.put(c, r, WATER_DEEP[(c + r) % 3])

    def on(self, c, t, above=1):
        """Put t in the row 'above' rows over column c's surface."""
        s = self.surface[c]
        if s is not None:
            self.put(c, s - above, t)

    def free(self, c, r):
        return self.g[r, c] == E

    def sky_deco(self, c0, c1, every=14):
        r = self.rng
        c = c0 + int(r.integers(0, every))
        while c < c1:
            self.put(c, int(r.integers(0, 3)), CLOUDS[int(r.integers(0, 3))])
            c += every + int(r.integers(0, every))

    def land_deco(self, c0, c1, kinds, every=6):
        """Scenery on the ground; the picture's bottom meets the surface."""
        r = self.rng
        c = c0 + int(r.integers(0, every))
        while c < c1:
            s = self.surface[c]
            k = kinds[int(r.integers(0, len(kinds)))]
            rows_above = {39: 8, 38: 2, 58: 1, 52: 1, 42: 2, 43: 2, 90: 2, 91: 1, 55: 2, 56: 2,
                          101: 1, 100: 2, 82: 1}[k]
            if s is not None and self.free(c, s - rows_above):
                self.put(c, s - rows_above, k)
            c += every + int(r.integers(0, every))

    def lines(self):
        out = []
        for c in range(COLS):
            out.append(",".join(str(int(v)) for v in self.g[:, c]))
        return out


def build():
    L = Level(373)
    S = 11                                   # the start height
    # ---------- 1. meadow start (0-140) ------------------------------------------------
    L.ground(0, 140, S)
    # Just past the first view: the sky turns to day with the first steps.
    L.put(42, 3, SUN)
    L.put(45, 8, MUSIC)
    for c in (52, 53, 54):
        L.on(c, CHICORY, 2)
    L.put(60, 10, APPLE)
    L.on(70, WALL)
    for c in (78, 79, 80):
        L.on(c, CHICORY, 4)                  # over a hop
    L.gap(86, 88)
    L.on(92, SHOES)
    L.put(96, 3, BIRD)
    L.ground(100, 112, 10)                   # a raised step
    L.ground(112, 118, 9)
    for c in (104, 106, 114, 116):
        L.on(c, CHICORY, 2)
    L.on(110, POWER)
    L.gap(124, 127)
    L.on(132, CHECKPOINT, 2)
    L.put(134, 2, BIRD)
    # ---------- 2. hills and hops (140-330) --------------------------------------------
    L.ground(140, 330, S)
    heights = [(150, 170, 10), (176, 186, 9), (186, 196, 8), (196, 204, 9), (230, 250, 10),
               (270, 282, 10), (282, 292, 9)]
    for a, b, s in heights:
        L.ground(a, b, s)
    for a, b in ((170, 172), (212, 215), (256, 258), (300, 303), (316, 318)):
        L.gap(a, b)
    for c in range(152, 168, 3):
        L.on(c, CHICORY, 2)
    L.on(190, APPLE)
    L.on(222, SPIKES)
    L.on(223, SPIKES)
    L.on(240, WALKER, 2)
    for c in (259, 260, 261):
        L.on(c, CHICORY, 4)
    L.on(264, WALL)
    L.on(286, POWER)
    L.on(294, ARROW_TRAP, 3)
    L.put(250, 2, BIRD)
    L.put(310, 4, BIRD)
    L.on(326, CHECKPOINT, 2)
    L.on(238, HIDDEN_TRIP)
    # ---------- 3. the lake (330-470) ---------------------------------------------------
    L.ground(330, 470, S)
    L.pool(340, 362, S)
    L.ground(362, 366, S)
    L.gap(366, 369)
    L.ground(369, 380, S)
    L.pool(380, 398, S)
    for c in range(344, 360, 4):
        L.put(c, 8, CHICORY)
    L.put(390, 7, APPLE)
    L.on(402, MUSIC, 3)
    L.ground(410, 430, 10)
    L.ground(418, 424, 9)
    L.on(421, POWER, 3)
    L.gap(436, 439)
    L.on(446, SPIKES)
    L.on(452, WALKER, 2)
    L.on(460, HIDDEN_BONUS, 3)
    L.on(466, CHECKPOINT, 2)
    # ---------- 4. graveyard at dusk (470-700) -----------------------------------------
    L.ground(470, 700, S)
    L.put(480, 2, MOON)
    for c in (488, 520, 560, 604, 650):
        L.on(c, WALKER, 2)
    # The steps come after the last ghost: a ghost keeps its row while the ground sinks, so one
    # met on lowered ground would float at head height, too high to jump.
    L.on(668, STEP, 2)
    L.on(684, STEP, 2)
    for c in (494, 495, 496, 497):
        L.on(c, CHICORY, 2)
    L.on(508, SPIKES)
    L.on(530, WALL)
    L.gap(540, 543)
    L.on(548, SPIDER, 6)
    for c in range(552, 558):
        L.on(c, CHICORY, 3)
    L.ground(566, 578, 10)
    L.on(572, APPLE)
    L.gap(590, 592)
    L.on(596, SPIKES)
    L.on(597, SPIKES)
    L.on(612, HIDDEN_TRIP)
    L.on(620, ARROW_TRAP, 3)
    L.on(628, SHOES)
    L.gap(636, 639)
    L.on(646, POWER)
    L.on(660, RUNE, 3)
    L.on(672, SPIDER, 6)
    L.on(690, CHECKPOINT, 2)
    # ---------- 5. stone ruins (700-930) ------------------------------------------------
    L.ground(700, 930, S, top=6, fill=7)
    L.put(704, 3, SUN)
    L.on(712, MUSIC, 3)
    for a, b, s in ((720, 736, 10), (736, 748, 9), (760, 776, 10), (800, 812, 9), (812, 822, 8),
                    (850, 870, 10)):
        L.ground(a, b, s, top=6, fill=7)
    for a, b in ((752, 755), (786, 788), (826, 829), (880, 883), (904, 906)):
        L.gap(a, b)
    for c in range(722, 734, 2):
        L.on(c, CHICORY, 2)
    L.on(742, WALL)
    L.on(770, DISCHARGE, 2)
    L.on(792, APPLE)
    L.on(816, POWER)
    L.on(840, SPIKES)
    L.on(841, SPIKES)
    L.on(858, ARROW_TRAP, 3)
    L.on(864, WALKER, 2)
    L.on(874, HIDDEN_TRIP)
    L.on(890, ROBOT, 4)
    L.on(895, SPIDER, 6)
    for c in range(908, 916, 2):
        L.on(c, CHICORY, 4)
    L.on(922, CHECKPOINT, 2)
    # ---------- 6. night forest (930-1180) ---------------------------------------------
    L.ground(930, 1180, S)
    L.put(936, 2, MOON)
    L.on(944, MUSIC, 3)
    for a, b, s in ((960, 980, 10), (1000, 1010, 10), (1010, 1020, 9), (1060, 1076, 10),
                    (1110, 1130, 10)):
        L.ground(a, b, s)
    for a, b in ((984, 987), (1030, 1032), (1046, 1049), (1090, 1092), (1140, 1143)):
        L.gap(a, b)
    for c in range(962, 978, 3):
        L.on(c, CHICORY, 2)
    L.on(994, SPIKES)
    L.on(1014, APPLE)
    L.on(1038, WALKER, 2)
    L.on(1054, SPIDER, 6)
    L.on(1068, POWER)
    L.on(1082, WALL)
    L.on(1098, HIDDEN_TRIP)
    L.on(1102, SHOES)
    L.on(1120, WALKER, 2)
    # High enough to walk under: a gate on the path would send every player back to the rune.
    L.on(1150, GATE, 6)
    L.on(1160, HIDDEN_BONUS, 3)
    L.on(1170, CHECKPOINT, 2)
    # ---------- 7. the flight (1180-1420) ----------------------------------------------
    L.ground(1180, 1420, S)
    L.put(1182, 3, SUN)
    L.on(1190, SHIP, 1)
    for c in range(1230, 1400, 24):
        L.put(c, 3 + (c // 24) % 6, FLYER)
    for c in range(1210, 1400, 6):
        L.put(c, 2 + (c // 6) % 7, CHICORY)
    L.put(1402, 8, LANDING)
    for c in range(1408, 1418):
        L.put(c, S, PAD)
    L.on(1419, CHECKPOINT, 2)
    # ---------- 8. brick castle (1420-1680) --------------------------------------------
    L.ground(1420, 1680, S, top=79, fill=4)
    L.on(1430, MUSIC, 3)
    for a, b, s in ((1440, 1456, 10), (1456, 1466, 9), (1490, 1510, 10), (1530, 1544, 9),
                    (1544, 1552, 8), (1600, 1620, 10)):
        L.ground(a, b, s, top=79, fill=4)
    for a, b in ((1470, 1473), (1518, 1520), (1560, 1563), (1590, 1592), (1640, 1643)):
        L.gap(a, b)
    for c in range(1442, 1454, 2):
        L.on(c, CHICORY, 2)
    L.on(1480, DISCHARGE, 2)
    L.on(1496, WALKER, 2)
    L.on(1504, APPLE)
    L.on(1526, SPIKES)
    L.on(1548, POWER)
    L.on(1570, ROBOT, 4)
    L.on(1576, WALL)
    L.on(1584, SPIDER, 6)
    L.on(1610, HIDDEN_TRIP)
    L.on(1628, ARROW_TRAP, 3)
    L.on(1646, WALKER, 2)
    L.on(1668, STEP, 2)           # after the ghost has been met, as in the graveyard
    L.on(1670, CHECKPOINT, 2)
    # ---------- 9. the way home (1680-1837) --------------------------------------------
    L.ground(1680, COLS, S)
    L.put(1684, 3, SUN)
    L.on(1690, MUSIC, 3)
    for c in range(1700, 1760, 4):
        L.on(c, CHICORY, 2)
    L.gap(1716, 1718)
    L.on(1740, APPLE)
    L.gap(1760, 1763)
    L.on(1780, CHECKPOINT, 2)
    # the ending: a cottage with a door, a 1987 sign, a tall wall closes the level
    L.on(1800, 76, 2)
    L.on(1806, 45, 3)
    for c in (1790, 1794, 1798, 1816, 1820):
        L.on(c, 42 + (c % 2), 2)
    for c in range(1832, COLS):
        for r in range(0, S):
            L.put(c, r, 97 if r < S - 1 else WALL)
    # ---------- scenery everywhere -----------------------------------------------------
    L.sky_deco(0, COLS - 8)
    L.land_deco(0, 470, (39, 38, 58, 52, 42, 43, 101, 90), every=7)
    L.land_deco(470, 700, (56, 52, 58, 91, 100), every=8)
    L.land_deco(700, 930, (91, 52, 58, 55), every=8)
    L.land_deco(930, 1180, (39, 39, 38, 58, 90, 100), every=6)
    L.land_deco(1180, 1420, (38, 58, 42, 43, 52), every=9)
    L.land_deco(1420, 1680, (55, 58, 91, 82), every=9)
    L.land_deco(1680, 1790, (39, 38, 58, 42, 43, 101), every=7)
    # ground under the start: columns 21 and 22 stand on row 11
    assert L.g[S, 21] != E and L.g[S, 22] != E
    return L


def text():
    return "".join(ln + "\r\n" for ln in build().lines()).encode("ascii")


MINI_COLOURS = {
    "sky": (60, 110, 180), "ground": (90, 170, 70), "earth": (120, 80, 50), "stone": (140, 140, 160),
    "brick": (180, 70, 60), "water": (50, 120, 220), "pickup": (150, 180, 255), "danger": (240, 60, 60),
    "check": (250, 210, 70),
}


def minimap():
    """map.png: 2172 x 19, the level seen from afar, one row per grid row plus borders."""
    from PIL import Image
    L = build()
    img = Image.new("RGB", (COLS, ROWS), MINI_COLOURS["sky"])
    px = img.load()
    for c in range(COLS):
        for r in range(ROWS):
            t = int(L.g[r, c])
            col = None
            if t in (28, 59, 60, 15, 57):
                col = MINI_COLOURS["ground"]
            elif t in (27, 16, 53, 54, 11):
                col = MINI_COLOURS["earth"]
            elif t in (6, 7, 23, 97):
                col = MINI_COLOURS["stone"]
            elif t in (79, 4, 1, 2):
                col = MINI_COLOURS["brick"]
            elif t in (8, 9, 10, 83, 84, 85, 86, 89):
                col = MINI_COLOURS["water"]
            elif t in (21, 47, 20, 22):
                col = MINI_COLOURS["pickup"]
            elif t in (17, 92, 73, 25):
                col = MINI_COLOURS["danger"]
            elif t in (32,):
                col = MINI_COLOURS["check"]
            if col:
                px[c, r] = col
    img = img.resize((2172, 16), Image.NEAREST)
    out = Image.new("RGB", (2172, 19), (40, 40, 60))
    out.paste(img, (0, 1))
    # never pure black in an RGB picture (it would be transparent)
    return out
