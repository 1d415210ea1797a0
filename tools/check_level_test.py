#!/usr/bin/python3
"""The level checker against level 1 spoilt in one way at a time: each spoilt copy must fail.

Usage: /usr/bin/python3 tools/check_level_test.py
"""
import os
import sys
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import check_level as C  # noqa: E402

LEVEL = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "assets", "hiscore.dll")


def clear(col, tile):
    return [C.E if v == tile else v for v in col]


def widen_gap(cols):          # the meadow's two-column gap at 86-87 becomes four columns
    cols[88] = [C.E] * C.ROWS
    cols[89] = [C.E] * C.ROWS


def wall_beyond_gap(cols):    # the far side of the gap at 124-126 rises five rows
    for r in range(6, 11):
        cols[127][r] = 28


def drop_landing_sign(cols):
    for c in range(len(cols)):
        cols[c] = clear(cols[c], C.LANDING)


def drop_landing_pad(cols):
    for c in range(1403, len(cols)):
        cols[c] = clear(cols[c], C.PAD)


def drop_hills_checkpoint(cols):
    cols[326] = clear(cols[326], C.CHECKPOINT)


def float_checkpoint(cols):   # the lake's checkpoint lifted out of reach
    cols[466] = clear(cols[466], C.CHECKPOINT)
    cols[466][1] = C.CHECKPOINT


def spikes_by_checkpoint(cols):
    cols[468][10] = 17


def discharge_by_rune(cols):
    cols[657][9] = 73


def gap_under_checkpoint(cols):
    for r in range(C.ROWS):
        if cols[1780][r] != C.CHECKPOINT:
            cols[1780][r] = C.E


def lower_gate(cols):         # the forest's gate down on the path
    cols[1150] = clear(cols[1150], C.GATE)
    cols[1150][7] = C.GATE


SPOILERS = [
    (widen_gap, "gap of 4 columns"),
    (wall_beyond_gap, "rows higher"),
    (drop_landing_sign, "no landing sign"),
    (drop_landing_pad, "no landing pad"),
    (drop_hills_checkpoint, "zone hills"),
    (float_checkpoint, "zone lake: no checkpoint stands"),
    (spikes_by_checkpoint, "checkpoint at column 466: tile 17"),
    (discharge_by_rune, "rune at column 660: tile 73"),
    (gap_under_checkpoint, "checkpoint at column 1780: no ground"),
    (lower_gate, "gate at column 1150"),
]


class CheckLevel(unittest.TestCase):
    def setUp(self):
        self.cols = C.read_level(LEVEL)

    def test_level_one_is_fair(self):
        self.assertEqual(C.check(self.cols), [])

    def test_each_spoilt_level_is_caught(self):
        for spoil, words in SPOILERS:
            with self.subTest(spoil.__name__):
                cols = [list(c) for c in self.cols]
                spoil(cols)
                errors = C.check(cols)
                self.assertTrue(any(words in e for e in errors), errors)


if __name__ == "__main__":
    unittest.main()
