"""Glyph atlas (res/pellet_glyphs.png) and TrueType font (squared.ttf) from pixfont."""
import io

from PIL import Image

import pixfont

CELL = 20
TOP = 1          # design row 0 sits at y = 1 in the cell (descenders reach y 18)
LEFT = 1


def glyph_atlas():
    img = Image.new("RGBA", (320, 160), (0, 0, 0, 0))
    px = img.load()
    for k in range(32, 127):
        bm = pixfont.glyph_bitmap(chr(k))
        ox, oy = CELL * (k % 16) + LEFT, CELL * (k // 16) + TOP
        for r, row in enumerate(bm):
            for c, v in enumerate(row):
                if v:
                    px[ox + c, oy + r] = (255, 255, 255, 255)
    return img


def truetype():
    """Pixel design drawn as square contours; 1 design pixel (bold 2x + 1) -> 50 units."""
    from fontTools.fontBuilder import FontBuilder
    from fontTools.pens.ttGlyphPen import TTGlyphPen

    U = 50                       # units per bold-bitmap pixel
    upm = 1000
    asc = 16 * U                 # body rows 0..13 above the baseline, plus room
    base_row = 14                # bold-bitmap row 14 = first descender row -> baseline
    names = [".notdef"]
    cmap = {}
    glyphs = {}
    metrics = {}
    advance = 14 * U             # 700: the same 14-pixel advance as the atlas

    def square_glyph(rects):
        pen = TTGlyphPen(None)
        for (x0, y0, x1, y1) in rects:
            # clockwise contour (TrueType outer contours are clockwise)
            pen.moveTo((x0, y0))
            pen.lineTo((x0, y1))
            pen.lineTo((x1, y1))
            pen.lineTo((x1, y0))
            pen.closePath()
        return pen.glyph()

    nd = [(50, 0, 600, 50), (50, 650, 600, 700), (50, 0, 100, 700), (550, 0, 600, 700)]
    glyphs[".notdef"] = square_glyph(nd)
    metrics[".notdef"] = (advance, 50)
    for k in range(32, 127):
        ch = chr(k)
        name = "space" if k == 32 else "uni%04X" % k
        names.append(name)
        cmap[k] = name
        bm = pixfont.glyph_bitmap(ch)
        rects = []
        for r, row in enumerate(bm):
            c = 0
            while c < len(row):
                if row[c]:
                    c0 = c
                    while c < len(row) and row[c]:
                        c += 1
                    y1 = (base_row - r) * U
                    rects.append((c0 * U + U, y1 - U, c * U + U, y1))
                else:
                    c += 1
        glyphs[name] = square_glyph(rects)
        lsb = min((x0 for x0, _, _, _ in rects), default=0)
        metrics[name] = (advance, lsb)

    fb = FontBuilder(upm, isTTF=True)
    fb.setupGlyphOrder(names)
    fb.setupCharacterMap(cmap)
    fb.setupGlyf(glyphs)
    fb.setupHorizontalMetrics(metrics)
    fb.setupHorizontalHeader(ascent=asc, descent=-4 * U - 50)
    fb.setupNameTable({
        "familyName": "Pilvo Squared",
        "styleName": "Bold",
        "uniqueFontIdentifier": "Pilvo Squared Bold 1.0",
        "fullName": "Pilvo Squared Bold",
        "version": "Version 1.000",
        "psName": "PilvoSquared-Bold",
        "copyright": "Treska Pilvo morvel 373 project, own pixel design",
    })
    fb.setupOS2(sTypoAscender=asc, sTypoDescender=-4 * U - 50, sTypoLineGap=0,
                usWinAscent=asc, usWinDescent=4 * U + 50, achVendID="PILV",
                usWeightClass=700, fsSelection=0x20, sxHeight=10 * U, sCapHeight=14 * U,
                ulUnicodeRange1=1)
    fb.setupPost(isFixedPitch=1)
    fb.setupHead(unitsPerEm=upm, fontRevision=1.0, macStyle=1)
    fb.font["head"].created = 3600000000      # fixed time stamps: reproducible bytes
    fb.font["head"].modified = 3600000000
    fb.font.recalcTimestamp = False
    buf = io.BytesIO()
    fb.font.save(buf)
    return buf.getvalue()
