#!/usr/bin/python3
"""Fairness rules of a level text, checked on level 1 (assets/hiscore.dll); standard library only.

- no gap wider than a jump, nor one whose far side is higher than a jump climbs;
- a landing sign (tile 50) after every ship (tile 48), and a landing pad (tile 1) after the sign;
- a checkpoint in each zone of tools/level.py, standing on ground the player walks through;
- nothing deadly where the player lands from a warp or a respawn: ground under every checkpoint
  and rune, and no spikes or discharge trap within reach of the player standing there;
- no gate where a walking player must pass: it would send every player back to the rune.

Usage: /usr/bin/python3 tools/check_level.py [level file]   (exit status 0 when the level is fair)
"""
import ast
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
ROWS = 16
E = -1
# A jump goes 150 px forward (4.7 columns) and 100 px up; the last column left and the first
# reached both carry the player, so three empty columns is the widest gap.
MAX_GAP = 3
MAX_CLIMB_OVER_GAP = 2  # rows
THIN_FLOORS = {14, 15, 27, 57, 81, 95}
# Cells a player stands on: thin floors, water surfaces and the solid blocks used as ground tops.
STANDING = THIN_FLOORS | {1, 2, 4, 6, 7, 8, 16, 28, 59, 60, 79, 83, 89}
DEADLY = {17, 92, 73}  # spikes, spikes, discharge trap
SHIP, LANDING, PAD = 48, 50, 1
CHECKPOINT, RUNE, GATE = 32, 98, 99
# The player's centre stands on the checkpoint's column; its body reaches about a column and a
# half to either side, and a respawn should leave a step or two before any hazard.
SAFE_REACH = 3


def read_level(path):
    with open(path, "rb") as f:
        lines = [ln for ln in f.read().split(b"\r\n") if ln]
    cols = []
    for n, ln in enumerate(lines):
        cells = [int(v) for v in ln.split(b",")]
        if len(cells) != ROWS:
            raise ValueError("%s: line %d has %d values" % (path, n + 1, len(cells)))
        cols.append(cells)
    return cols


def zones():
    """ZONES from tools/level.py, read without running it (it needs numpy)."""
    with open(os.path.join(HERE, "level.py")) as f:
        tree = ast.parse(f.read())
    for node in tree.body:
        if isinstance(node, ast.Assign) and any(getattr(t, "id", "") == "ZONES" for t in node.targets):
            return ast.literal_eval(node.value)
    return []


def surface(col):
    """Top standing row of a column (the smallest row index), or None for a gap."""
    for r in range(ROWS - 1):  # row 15 water alone is a gap's bottom, not ground
        if col[r] in STANDING:
            return r
    return None


def check_gaps(cols, errors):
    c = 0
    while c < len(cols):
        if surface(cols[c]) is not None:
            c += 1
            continue
        start = c
        while c < len(cols) and surface(cols[c]) is None:
            c += 1
        width = c - start
        if c >= len(cols):
            break  # the level's end
        if width > MAX_GAP:
            errors.append("gap of %d columns at %d-%d: wider than a jump" % (width, start, c - 1))
        if start > 0:
            before, after = surface(cols[start - 1]), surface(cols[c])
            if before is not None and after is not None and before - after > MAX_CLIMB_OVER_GAP:
                errors.append("gap at %d-%d: the far side is %d rows higher" % (start, c - 1, before - after))


def cells(cols, tile):
    return [(c, r) for c, col in enumerate(cols) for r in range(ROWS) if col[r] == tile]


def check_ships(cols, errors):
    for c, r in cells(cols, SHIP):
        signs = [s for s, _ in cells(cols, LANDING) if s > c]
        if not signs:
            errors.append("ship at column %d: no landing sign after it" % c)
            continue
        sign = min(signs)
        pads = [p for p, _ in cells(cols, PAD) if p > sign]
        if not pads:
            errors.append("landing sign at column %d: no landing pad after it" % sign)


def check_checkpoints(cols, errors):
    points = cells(cols, CHECKPOINT)
    for name, first, end in zones():
        inside = [(c, r) for c, r in points if first <= c < end]
        if not inside:
            errors.append("zone %s (%d-%d): no checkpoint" % (name, first, end))
            continue
        reachable = False
        for c, r in inside:
            s = surface(cols[c])
            # touched by a player walking past: standing on this column, the cell within its body
            if s is not None and s - 4 <= r < s:
                reachable = True
        if not reachable:
            errors.append("zone %s: no checkpoint stands on ground within the player's reach" % name)


def check_landing_spots(cols, errors):
    for tile, what in ((CHECKPOINT, "checkpoint"), (RUNE, "rune")):
        for c, r in cells(cols, tile):
            if surface(cols[c]) is None:
                errors.append("%s at column %d: no ground under it" % (what, c))
            for n in range(max(0, c - SAFE_REACH), min(len(cols), c + SAFE_REACH + 1)):
                bad = [t for t in cols[n] if t in DEADLY]
                if bad:
                    errors.append("%s at column %d: tile %d in column %d, where the player arrives"
                                  % (what, c, bad[0], n))


# A gate picture (120 px high, 20 px above its cell) reaches a walking player's body unless it
# stands six rows or more above the ground.
GATE_CLEARANCE = 6


def check_gates(cols, errors):
    for c, r in cells(cols, GATE):
        s = surface(cols[c])
        if s is not None and r > s - GATE_CLEARANCE:
            errors.append("gate at column %d row %d: in the way of a player walking on row %d" % (c, r, s))


def check(cols):
    errors = []
    check_gaps(cols, errors)
    check_ships(cols, errors)
    check_checkpoints(cols, errors)
    check_landing_spots(cols, errors)
    check_gates(cols, errors)
    return errors


def main(argv):
    path = argv[1] if len(argv) > 1 else os.path.join(HERE, "..", "assets", "hiscore.dll")
    errors = check(read_level(path))
    for e in errors:
        print("ERROR", e)
    print("%s: %d errors" % (os.path.basename(path), len(errors)))
    return 1 if errors else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
