"""Suspect figure parts: skins, hairs, tops, bottoms and accessories.

All parts are drawn in the coordinates of their own pivot (see rig.py), in SVG
units (100 per world unit, y down). Head parts use the head centre, torso parts
the hip line, arms their shoulder, legs the soles, neck items the neck base.
"""

import math

import palette as P
from rig import LEG_LEN_SVG, SHOULDER_L, SHOULDER_R, svg_xy
from svg import (El, Path, Pen, Sprite, circle, clip_path, ellipse, heart, mirror_x, polygon, rect,
                 rotate, rounded_polygon, star, translate)

OL = P.OUTLINE
LW = P.LINE
LD = P.LINE_DETAIL


PEN = Pen(OL, LW, LD)
body_el, fill_el, line_el = PEN.solid, PEN.flat, PEN.line


def dress(shape_pts, base, pieces, shade=True, shade_side=1):
    """A garment panel: flat fill, pattern pieces clipped to it, a soft side shade, outline."""
    outline = polygon(shape_pts)
    els = [fill_el(outline, base)]
    for path, colour, opacity in pieces:
        clipped = clip_path(path, shape_pts)
        if clipped.segs:
            els.append(fill_el(clipped, colour, opacity))
    if shade:
        xs = [p[0] for p in shape_pts]
        ys = [p[1] for p in shape_pts]
        x0, x1 = min(xs), max(xs)
        w = x1 - x0
        band = (rect(x1 - w * 0.22, min(ys) - 5, w * 0.3, max(ys) - min(ys) + 10) if shade_side > 0
                else rect(x0 - w * 0.08, min(ys) - 5, w * 0.3, max(ys) - min(ys) + 10))
        c = clip_path(band, shape_pts)
        if c.segs:
            els.append(fill_el(c, P.SHADE, P.SHADE_OPACITY))
    els.append(line_el(outline, OL, LW))
    return els


def pts_of(path, steps=8):
    return path.polygons(steps)[0]


# ============================================================================
# Skins: face, neck, ears, eyebrows
# ============================================================================

FACE_RX, FACE_RY = 100, 93
EYE_X, EYE_Y = 36, 4


def face_sprite(skin):
    s = Sprite()
    s.add(body_el(ellipse(0, 0, FACE_RX, FACE_RY), skin["face"]))
    # soft shade on the lower right of the face
    shade = clip_path(ellipse(34, 36, 80, 64), pts_of(ellipse(0, 0, FACE_RX - 3, FACE_RY - 3), 10))
    s.add(fill_el(shade, skin["shade"], 0.35))
    for sx in (-1, 1):
        s.add(fill_el(ellipse(sx * 62, 36, 16, 12), skin["cheek"], 0.55))
        s.add(fill_el(ellipse(sx * EYE_X, EYE_Y, 11.5, 15.5), OL))
        s.add(fill_el(circle(sx * EYE_X - 4, EYE_Y - 6, 5), P.WHITE))
        s.add(fill_el(circle(sx * EYE_X + 4, EYE_Y + 6, 2.2), P.WHITE, 0.8))
    s.add(fill_el(ellipse(0, 24, 10, 7.5), skin["shade"]))
    s.add(fill_el(ellipse(-3, 21.5, 3.5, 2.5), P.WHITE, 0.5))
    mouth = Path().M(-22, 44).Q(0, 68, 22, 44).Q(0, 54, -22, 44).Z()
    s.add(El(mouth, fill="#C4475B", stroke=OL, width=LD))
    s.add(fill_el(ellipse(0, 54, 8, 3.5), "#FF8FA0", 0.9))
    return s


def neck_sprite(skin):
    s = Sprite()
    s.add(body_el(rect(-24, -45, 48, 60, 6), skin["shade"]))
    return s


def ear_sprite(skin):
    s = Sprite()
    for sx in (-1, 1):
        s.add(body_el(ellipse(sx * 97, 10, 17, 23), skin["face"]))
        s.add(line_el(Path().M(sx * 92, 0).Q(sx * 104, 6, sx * 96, 20), skin["shade"], LD))
    return s


def eyebrow_sprite(side):
    """White so the renderer's colour tints it to the hair's eyebrow colour.

    side -1 is the figure's right brow (viewer's left); the inner end sits a little higher.
    """
    p = (Path().M(-17, 5).Q(0, -11, 17, 1).Q(20, 5, 16, 8).Q(0, 0, -15, 10).Q(-20, 10, -17, 5).Z())
    s = Sprite([El(p, fill=P.WHITE, stroke=OL, width=3)])
    if side > 0:
        s = s.transformed(mirror_x())
    return s


# ============================================================================
# Hairs (head centre)
# ============================================================================

def _cap(top=-112, side=104, hairline=-52, side_bottom=8, fringe=None):
    """The basic hair cap over the skull. `fringe` is a list of points along the forehead
    from the right temple to the left one; default is a soft arch."""
    p = Path().M(-side, side_bottom)
    p.C(-side - 4, -60, -70, top, 0, top)
    p.C(70, top, side + 4, -60, side, side_bottom)
    p.L(side - 12, side_bottom)
    p.L(side - 14, -28)
    if fringe is None:
        p.C(70, hairline - 10, -70, hairline - 10, -(side - 14), -28)
    else:
        for q in fringe:
            p.L(*q)
        p.L(-(side - 14), -28)
    p.L(-(side - 12), side_bottom)
    p.Z()
    return p


def _shine(x, y, w, h):
    return fill_el(ellipse(x, y, w, h), P.WHITE, P.SHINE_OPACITY)


def hair_sprite(idx, colour):
    c = colour
    dk = P.darker(c, 0.28)
    s = Sprite()
    if idx == 1:  # black spiky
        pts = []
        n = 9
        for i in range(n * 2 + 1):
            a = math.radians(180 + 180 * i / (n * 2))
            r = 112 if i % 2 == 0 else 140
            pts.append((r * math.cos(a) * 0.98, -10 + r * math.sin(a) * 0.92))
        fringe = [(90, -34), (70, -60), (52, -42), (30, -64), (8, -44), (-14, -66), (-36, -44), (-58, -62), (-78, -40)]
        p = Path().M(-104, 6)
        for q in pts:
            p.L(*q)
        p.L(104, 6).L(92, 6).L(90, -28)
        for q in fringe:
            p.L(*q)
        p.L(-90, -28).L(-92, 6).Z()
        s.add(body_el(p, c))
        s.add(_shine(-40, -88, 22, 8))
    elif idx == 2:  # brown bob with a blunt fringe
        p = Path().M(-120, 62).C(-130, -60, -80, -122, 0, -122).C(80, -122, 130, -60, 120, 62)
        p.Q(108, 70, 94, 62).L(90, -14).Q(88, -46, 70, -46).L(-70, -46).Q(-88, -46, -90, -14).L(-94, 62)
        p.Q(-108, 70, -120, 62).Z()
        s.add(body_el(p, c))
        s.add(line_el(Path().M(-40, -46).L(-36, -70), dk, LD))
        s.add(line_el(Path().M(20, -46).L(24, -72), dk, LD))
        s.add(_shine(-52, -92, 26, 9))
    elif idx == 3:  # blonde pigtails with red bobbles
        for sx in (-1, 1):
            tail = Path().M(sx * 108, -20).C(sx * 170, -10, sx * 172, 70, sx * 140, 118)
            tail.C(sx * 130, 80, sx * 108, 40, sx * 100, 8).Z()
            s.add(body_el(tail, c))
            s.add(line_el(Path().M(sx * 124, 10).Q(sx * 146, 50, sx * 138, 96), dk, LD))
        s.add(body_el(_cap(top=-112, hairline=-50), c))
        s.add(line_el(Path().M(0, -110).L(0, -62), dk, LD))
        for sx in (-1, 1):
            s.add(body_el(circle(sx * 110, -14, 15), P.RED))
            s.add(_shine(sx * 110 - 4, -19, 5, 3))
    elif idx == 4:  # red curly mop
        bumps = Path()
        for i in range(11):
            a = math.radians(170 + 200 * i / 10)
            bumps.extend(circle(100 * math.cos(a), -12 + 92 * math.sin(a), 30))
        s.add(El(bumps, fill=c, stroke=OL, width=LW))
        s.add(fill_el(_cap(top=-110, side=100, hairline=-56), c))
        for x in (-70, -35, 0, 35, 70):
            s.add(body_el(circle(x, -58 - (10 if x == 0 else 0), 19), c))
        for x, y in ((-48, -90), (10, -100), (58, -84)):
            s.add(line_el(Path().M(x - 8, y + 4).Q(x, y - 10, x + 8, y + 4), dk, LD))
    elif idx == 5:  # black long straight
        p = Path().M(-118, 150).C(-136, 40, -140, -120, 0, -120).C(140, -120, 136, 40, 118, 150)
        p.L(70, 150).L(92, 30).L(92, -20).C(80, -56, 20, -60, -10, -50).C(-50, -40, -86, -40, -92, -10)
        p.L(-92, 30).L(-70, 150).Z()
        s.add(body_el(p, c))
        s.add(line_el(Path().M(-104, 40).L(-96, 140), P.lighter(c, 0.2), LD))
        s.add(line_el(Path().M(104, 40).L(96, 140), P.lighter(c, 0.2), LD))
        s.add(_shine(-50, -94, 28, 9))
    elif idx == 6:  # chestnut side-swept
        p = _cap(top=-114, hairline=-50, fringe=[(80, -50), (30, -56), (-20, -70), (-60, -78), (-86, -60)])
        s.add(body_el(p, c))
        sweep = Path().M(-90, -60).C(-40, -110, 60, -100, 96, -40).C(50, -80, -10, -84, -90, -60).Z()
        s.add(El(sweep, fill=P.lighter(c, 0.18), stroke=OL, width=LD))
        s.add(_shine(30, -96, 22, 7))
    elif idx == 7:  # ginger messy with a cowlick
        tufts = [(92, -30), (84, -52), (66, -48), (50, -64), (30, -50), (10, -66), (-12, -50), (-34, -68), (-56, -50), (-76, -62), (-90, -34)]
        s.add(body_el(_cap(top=-116, side=106, hairline=-50, fringe=tufts), c))
        curl = Path().M(-6, -114).C(-10, -150, 30, -160, 36, -134).C(40, -116, 18, -112, 14, -126)
        s.add(line_el(curl, OL, LW + 4))
        s.add(line_el(curl, c, LW - 1))
        for sx in (-1, 1):
            tuft = Path().M(sx * 100, -40).L(sx * 124, -58).L(sx * 106, -70).Z()
            s.add(body_el(tuft, c))
        s.add(_shine(-44, -94, 22, 8))
    elif idx == 8:  # platinum top bun
        s.add(body_el(circle(0, -128, 34), c))
        s.add(line_el(Path().M(-20, -140).Q(0, -158, 22, -136), dk, LD))
        s.add(body_el(_cap(top=-108, hairline=-62,
                           fringe=[(80, -54), (40, -66), (0, -70), (-40, -66), (-80, -54)]), c))
        s.add(body_el(rect(-26, -112, 52, 12, 6), P.PINK))
        s.add(line_el(Path().M(-50, -66).Q(-30, -96, 0, -104), dk, LD))
        s.add(line_el(Path().M(50, -66).Q(30, -96, 0, -104), dk, LD))
    elif idx == 9:  # grey, balding, fluffy sides
        for sx in (-1, 1):
            side = Path().M(sx * 76, -62).C(sx * 120, -70, sx * 132, -10, sx * 110, 30)
            side.C(sx * 104, 10, sx * 96, -10, sx * 92, -30).C(sx * 88, -46, sx * 80, -52, sx * 76, -62).Z()
            s.add(body_el(side, c))
            for k in range(3):
                s.add(body_el(circle(sx * (104 + 6 * (k % 2)), -44 + 28 * k, 16), c))
        for x0, x1 in ((-26, -6), (-4, 14), (16, 34)):
            s.add(line_el(Path().M(x0, -88).Q((x0 + x1) / 2 - 6, -112, x1, -104), OL, LD + 1))
        s.add(_shine(-30, -74, 20, 7))
    elif idx == 10:  # dark brown high side ponytail with a yellow band
        tail = Path().M(74, -90).C(150, -120, 180, -20, 150, 70).C(140, 40, 120, -10, 96, -50).Z()
        s.add(body_el(tail, c))
        s.add(line_el(Path().M(120, -70).Q(150, -20, 146, 36), P.lighter(c, 0.25), LD))
        s.add(body_el(_cap(top=-112, hairline=-56,
                           fringe=[(86, -44), (50, -70), (0, -60), (-50, -56), (-86, -44)]), c))
        s.add(body_el(ellipse(94, -86, 14, 18), P.YELLOW))
        s.add(_shine(-40, -94, 24, 8))
    elif idx == 11:  # black afro: a bumpy cloud around the face, open over the face
        p = Path()
        n = 13
        a0, a1 = 140.0, 400.0
        pts = [(118 * math.cos(math.radians(a0 + (a1 - a0) * i / n)),
                -20 + 110 * math.sin(math.radians(a0 + (a1 - a0) * i / n))) for i in range(n + 1)]
        p.M(*pts[0])
        for i in range(n):
            (xa, ya), (xb, yb) = pts[i], pts[i + 1]
            mx, my = (xa + xb) / 2, (ya + yb) / 2
            ln = math.hypot(mx, my + 20) or 1
            p.Q(mx + 26 * mx / ln, my + 26 * (my + 20) / ln, xb, yb)
        # inner edge: down the right cheek, across the forehead, up the left cheek
        p.L(92, 40).L(94, -10)
        for i in range(5, -1, -1):
            x = -80 + 32 * i
            p.Q(x + 16, -78, x, -58)
        p.L(-94, -10).L(-92, 40).Z()
        s.add(body_el(p, c))
        for x, y in ((-70, -100), (-20, -126), (40, -118), (82, -80), (-100, -50), (106, -20)):
            s.add(line_el(Path().M(x - 8, y).Q(x, y - 10, x + 8, y), P.lighter(c, 0.25), LD))
    elif idx == 12:  # blue wavy shoulder length
        p = Path().M(-120, 100).C(-138, 0, -130, -120, 0, -120).C(130, -120, 138, 0, 120, 100)
        p.Q(110, 118, 100, 100).Q(90, 118, 80, 96).L(92, 20).L(92, -20)
        p.C(70, -40, 50, -70, 20, -52).C(0, -40, -30, -70, -60, -56).C(-80, -46, -90, -36, -92, -20)
        p.L(-92, 20).L(-80, 96).Q(-90, 118, -100, 100).Q(-110, 118, -120, 100).Z()
        s.add(body_el(p, c))
        for sx in (-1, 1):
            s.add(line_el(Path().M(sx * 110, -10).Q(sx * 122, 30, sx * 108, 70), P.lighter(c, 0.25), LD))
        s.add(_shine(-46, -96, 26, 8))
        s.add(body_el(star(60, -86, 14, 6, 5, 10, 1.5), P.YELLOW))
    return s


HAIRS = [
    # (name, hair colour, eyebrow colour)
    ("black spiky", "#2E2B3A", "#1F1C28"),
    ("brown bob", "#8A5530", "#5A3318"),
    ("blonde pigtails", "#F7CF55", "#B8862A"),
    ("red curls", "#DE5A2E", "#9E3416"),
    ("black long", "#2E2B3A", "#1F1C28"),
    ("chestnut sweep", "#7A4526", "#4E2A14"),
    ("ginger messy", "#F08A36", "#A85A1E"),
    ("platinum bun", "#F4E4B0", "#B89C58"),
    ("grey fluffy", "#C4C6D0", "#7E7E8A"),
    ("brown ponytail", "#4E2E1E", "#331C10"),
    ("black afro", "#2E2B3A", "#1F1C28"),
    ("blue waves", "#4F8BE6", "#2F5DAA"),
]


# ============================================================================
# Tops: body and arms, one pattern each
# ============================================================================

TOPS = [
    # (name, base, pattern, pattern colour, second colour)
    ("red stripes", "#EC4B4B", "hstripes", "#FFFFFF", None),
    ("blue dots", "#3C7BE0", "dots", "#FFFFFF", None),
    ("yellow stars", "#FFD93B", "stars", "#FF8A2A", None),
    ("green checks", "#4DB84A", "gingham", "#FFFFFF", None),
    ("purple zigzag", "#8E5BD6", "zigzag", "#E4D2FF", None),
    ("pink hearts", "#FFA3CC", "hearts", "#E8365A", None),
    ("orange pocket", "#FF9A2E", "pocket", "#E07414", "#FFD23F"),
    ("teal pinstripes", "#1FB5A8", "vstripes", "#0F7E74", None),
    ("navy lightning", "#2C3E7A", "bolt", "#FFD23F", None),
    ("white rainbow", "#F8F6F0", "rainbow", "#EC4B4B", None),
    ("lime flowers", "#B6E03C", "flowers", "#FFFFFF", "#FF9A2E"),
    ("brown hoodie", "#A0673A", "hoodie", "#C98E5C", "#FFFFFF"),
    ("sky clouds", "#8ED3F5", "clouds", "#FFFFFF", None),
    ("charcoal paws", "#54586A", "paws", "#FFFFFF", None),
    ("magenta candy", "#D63384", "diagonal", "#FFB8DC", None),
    ("mint triangles", "#A8E6CF", "triangles", "#2E9E6E", None),
    ("lavender notes", "#C9B6F2", "notes", "#5B36A8", None),
    ("coral argyle", "#FF7F66", "argyle", "#FFE6C7", "#B33E2C"),
    ("beige cardigan", "#EFD7A8", "cardigan", "#8A5530", "#C9A46C"),
    ("silver target", "#B8C0CC", "bullseye", "#E8403C", "#FFFFFF"),
]

# Patterns that tile (they continue on the sleeves); the others are one big picture on the chest.
TILED = {"hstripes", "dots", "stars", "gingham", "zigzag", "hearts", "vstripes", "flowers", "clouds",
         "paws", "diagonal", "triangles", "notes", "argyle"}


def _tile(x0, y0, x1, y1, step, stagger, fn):
    out = []
    row = 0
    y = y0
    while y <= y1 + step:
        off = (step / 2) if (stagger and row % 2) else 0
        x = x0 - step + off
        while x <= x1 + step:
            out.extend(fn(x, y))
            x += step
        y += step
        row += 1
    return out


def pattern_pieces(kind, col, col2, box, small=False):
    """Pattern shapes (path, colour, opacity) covering box=(x0, y0, x1, y1), before clipping."""
    x0, y0, x1, y1 = box
    k = 0.75 if small else 1.0
    if kind == "hstripes":
        out, y = [], y0 + 8
        while y < y1:
            out.append((rect(x0 - 10, y, x1 - x0 + 20, 18 * k), col, None))
            y += 40 * k
        return out
    if kind == "vstripes":
        out, x = [], -300
        while x < 300:
            if x0 - 20 < x < x1 + 20:
                out.append((rect(x - 5, y0 - 10, 10, y1 - y0 + 20), col, None))
            x += 30
        return out
    if kind == "diagonal":
        out = []
        for i in range(-20, 20):
            c = i * 44 * k
            band = polygon([(c, y0 - 20), (c + 18 * k, y0 - 20), (c + 18 * k + (y1 - y0 + 40), y1 + 20), (c + (y1 - y0 + 40), y1 + 20)])
            out.append((band, col, None))
        return out
    if kind == "dots":
        return _tile(x0, y0, x1, y1, 44 * k, True, lambda x, y: [(circle(x, y, 10 * k), col, None)])
    if kind == "stars":
        return _tile(x0, y0, x1, y1, 52 * k, True, lambda x, y: [(star(x, y, 16 * k, 7 * k, 5, 0, 1.5), col, None)])
    if kind == "hearts":
        return _tile(x0, y0, x1, y1, 50 * k, True, lambda x, y: [(heart(x, y, 12 * k), col, None)])
    if kind == "gingham":
        out, st = [], 28 * k
        x = x0 - st
        i = 0
        while x < x1 + st:
            if i % 2 == 0:
                out.append((rect(x, y0 - 10, st, y1 - y0 + 20), col, 0.45))
            x += st
            i += 1
        y = y0 - st
        j = 0
        while y < y1 + st:
            if j % 2 == 0:
                out.append((rect(x0 - 10, y, x1 - x0 + 20, st), col, 0.45))
            y += st
            j += 1
        return out
    if kind == "zigzag":
        out, y = [], y0 + 10
        while y < y1 + 20:
            pts_top, pts_bot = [], []
            x, up = x0 - 40, True
            while x <= x1 + 40:
                pts_top.append((x, y - (12 * k if up else -12 * k)))
                x += 22 * k
                up = not up
            pts_bot = [(px, py + 14 * k) for px, py in reversed(pts_top)]
            out.append((polygon(pts_top + pts_bot), col, None))
            y += 50 * k
        return out
    if kind == "flowers":
        def fl(x, y):
            r = 9 * k
            res = [(circle(x + r * math.cos(math.radians(a)), y + r * math.sin(math.radians(a)), 7.5 * k), col, None)
                   for a in range(0, 360, 72)]
            res.append((circle(x, y, 6 * k), col2, None))
            return res
        return _tile(x0, y0, x1, y1, 52 * k, True, fl)
    if kind == "clouds":
        def cl(x, y):
            p = Path().extend(circle(x - 10 * k, y + 2 * k, 9 * k)).extend(circle(x + 2 * k, y - 4 * k, 12 * k))
            p.extend(circle(x + 14 * k, y + 3 * k, 8 * k)).extend(rect(x - 10 * k, y + 2 * k, 24 * k, 9 * k, 4 * k))
            return [(p, col, None)]
        return _tile(x0, y0, x1, y1, 56 * k, True, cl)
    if kind == "paws":
        def pw(x, y):
            res = [(ellipse(x, y + 4 * k, 9 * k, 8 * k), col, None)]
            for dx, dy in ((-10, -8), (-3.5, -13), (3.5, -13), (10, -8)):
                res.append((circle(x + dx * k, y + dy * k, 3.6 * k), col, None))
            return res
        return _tile(x0, y0, x1, y1, 50 * k, True, pw)
    if kind == "triangles":
        def tr(x, y):
            s = 15 * k
            return [(polygon([(x, y - s), (x + s, y + s * 0.8), (x - s, y + s * 0.8)]), col, None)]
        return _tile(x0, y0, x1, y1, 48 * k, True, tr)
    if kind == "notes":
        def nt(x, y):
            p = Path().extend(ellipse(x - 6 * k, y + 10 * k, 7 * k, 5.5 * k)).extend(rect(x - 1 * k, y - 14 * k, 3.5 * k, 25 * k))
            p.extend(polygon([(x + 2.5 * k, y - 14 * k), (x + 12 * k, y - 8 * k), (x + 12 * k, y - 3 * k), (x + 2.5 * k, y - 8 * k)]))
            return [(p, col, None)]
        return _tile(x0, y0, x1, y1, 50 * k, True, nt)
    if kind == "argyle":
        out = []
        def dm(x, y):
            w, h = 22 * k, 30 * k
            return [(polygon([(x, y - h), (x + w, y), (x, y + h), (x - w, y)]), col, None)]
        out += _tile(x0, y0, x1, y1, 60 * k, True, dm)
        for i in range(-12, 12):
            c = i * 60 * k
            out.append((polygon([(c, y0 - 20), (c + 3, y0 - 20), (c + 3 + (y1 - y0 + 40), y1 + 20), (c + (y1 - y0 + 40), y1 + 20)]), col2, 0.7))
            out.append((polygon([(c, y0 - 20), (c + 3, y0 - 20), (c + 3 - (y1 - y0 + 40), y1 + 20), (c - (y1 - y0 + 40), y1 + 20)]), col2, 0.7))
        return out
    return []


# torso panel (hip-line coordinates): convex so pattern clipping stays exact
TORSO = [(-90, 24), (90, 24), (86, -140), (62, -182), (-62, -182), (-86, -140)]


def torso_pts():
    return pts_of(rounded_polygon(TORSO, 26), 6)


def collar(base, top_kind):
    dk = P.darker(base, 0.22)
    if top_kind == "hoodie":
        return []
    band = Path().M(-36, -184).Q(0, -150, 36, -184).L(28, -186).Q(0, -162, -28, -186).Z()
    return [El(band, fill=dk, stroke=OL, width=LD)]


def chest_graphic(kind, base, col, col2):
    """Big single pictures on the chest (hip-line coordinates)."""
    els = []
    if kind == "pocket":
        pk = rect(-52, -96, 62, 62, 10)
        els.append(El(rect(-38, -128, 9, 46, 3), fill=col2, stroke=OL, width=LD))  # pencil
        els.append(El(polygon([(-38, -128), (-29, -128), (-33.5, -140)]), fill="#F4C9A0", stroke=OL, width=3))
        els.append(El(rect(-22, -120, 14, 34, 4), fill=P.BLUE, stroke=OL, width=LD))  # crayon
        els.append(El(pk, fill=col, stroke=OL, width=LD))
        els.append(line_el(Path().M(-52, -80).L(10, -80), P.darker(col, 0.2), 3))
        for x in (-40, -30, -20, -10, 0):
            els.append(fill_el(circle(x, -88, 1.8), P.lighter(col, 0.4)))
    elif kind == "bolt":
        b = polygon([(14, -150), (-34, -78), (-6, -78), (-22, -20), (34, -100), (6, -100), (24, -150)])
        els.append(El(b, fill=col, stroke=OL, width=LD))
    elif kind == "rainbow":
        cols = ["#EC4B4B", "#FF9A2E", "#FFD23F", "#4DB84A", "#3C7BE0", "#8E5BD6"]
        for i, cc in enumerate(cols):
            r = 70 - i * 10
            arc = Path().M(-r, -50).C(-r, -50 - r * 1.3, r, -50 - r * 1.3, r, -50).L(r - 10, -50)
            arc.C(r - 10, -50 - (r - 10) * 1.3, -(r - 10), -50 - (r - 10) * 1.3, -(r - 10), -50).Z()
            els.append(fill_el(arc, cc))
        for sx in (-1, 1):
            cl = Path().extend(circle(sx * 58, -48, 14)).extend(circle(sx * 76, -44, 11)).extend(circle(sx * 42, -42, 10))
            els.append(El(cl, fill=P.WHITE, stroke=OL, width=3))
    elif kind == "hoodie":
        hood = Path().M(-70, -190).Q(0, -120, 70, -190).Q(74, -200, 60, -202).Q(0, -150, -60, -202).Q(-74, -200, -70, -190).Z()
        els.append(El(hood, fill=col, stroke=OL, width=LD))
        for sx in (-1, 1):
            els.append(line_el(Path().M(sx * 20, -160).Q(sx * 26, -120, sx * 18, -96), col2, 5))
            els.append(El(circle(sx * 18, -94, 5), fill=col2, stroke=OL, width=2.5))
        pk = Path().M(-56, -10).L(-40, -62).L(40, -62).L(56, -10).Z()
        els.append(El(pk, fill=col, stroke=OL, width=LD))
    elif kind == "cardigan":
        els.append(fill_el(rect(-12, -172, 24, 196), col2, 0.7))
        els.append(line_el(Path().M(0, -166).L(0, 22), P.OUTLINE, 3))
        for y in (-140, -100, -60, -20):
            els.append(El(circle(0, y, 7), fill=col, stroke=OL, width=2.5))
            els.append(fill_el(circle(-2, y - 2, 2), P.WHITE, 0.5))
        for sx in (-1, 1):
            els.append(El(rect(sx * 56 - 20, -44, 40, 34, 6), fill=col2, stroke=OL, width=3))
    elif kind == "bullseye":
        for r, cc in ((56, col), (42, col2), (28, col), (14, col2)):
            els.append(El(circle(0, -88, r), fill=cc, stroke=OL if r == 56 else None, width=LD if r == 56 else 0))
        els.append(fill_el(circle(0, -88, 5), col))
    return els


def body_sprite(top):
    name, base, kind, col, col2 = top
    tp = torso_pts()
    box = (-95, -190, 95, 30)
    pieces = pattern_pieces(kind, col, col2, box) if kind in TILED else []
    s = Sprite(dress(tp, base, pieces))
    # hem band
    hem = clip_path(rect(-100, 8, 200, 20), tp)
    s.add(fill_el(hem, P.darker(base, 0.18), 0.9))
    s.add(line_el(Path().M(-88, 8).L(88, 8), P.darker(base, 0.35), 3))
    s.add(chest_graphic(kind, base, col, col2))
    s.add(collar(base, kind))
    return s


def arm_local(top, side):
    """Arm before rotation, shoulder at the origin, hanging down. side -1 = figure's right (viewer's left)."""
    name, base, kind, col, col2 = top
    sleeve = pts_of(rect(-21, -22, 42, 150, 21), 6)
    if kind in TILED:
        pieces = pattern_pieces(kind, col, col2, (-30, -30, 30, 130), small=True)
    elif kind in ("bolt", "bullseye"):
        pieces = [(rect(-30, 40, 60, 12), col, None)]
    elif kind == "rainbow":
        pieces = [(rect(-30, 40, 60, 8), "#EC4B4B", None), (rect(-30, 48, 60, 8), "#FFD23F", None),
                  (rect(-30, 56, 60, 8), "#3C7BE0", None)]
    else:
        pieces = []
    s = Sprite(dress(sleeve, base, pieces, shade_side=-side))
    cuff = clip_path(rect(-30, 106, 60, 22), sleeve)
    s.add(El(cuff, fill=P.darker(base, 0.2)))
    s.add(line_el(Path().M(-20, 106).L(20, 106), OL, 3))
    # glove: a friendly white mitten with a thumb towards the body
    s.add(body_el(ellipse(-side * 15, 140, 10, 13), P.WHITE))
    s.add(body_el(ellipse(0, 150, 23, 25), P.WHITE))
    s.add(line_el(Path().M(side * 6, 158).Q(side * 0, 166, side * -8, 160), "#C9CCD8", 3))
    s.add(line_el(rect(-24, 124, 48, 10, 5), OL, 3))
    s.add(fill_el(rect(-22, 125, 44, 8, 4), "#E6E8F0"))
    return s


ARM_SWING = 10.0  # degrees the resting arms angle away from the body


def arm_sprite(top, side):
    return arm_local(top, side).transformed(rotate(-side * ARM_SWING))


def top_hint_sprite(top):
    """The whole top (arms behind the body) as one picture, pivot at its centre."""
    s = Sprite()
    for side, sh in ((-1, SHOULDER_R), (1, SHOULDER_L)):
        x, y = svg_xy(sh)
        s.add(arm_sprite(top, side).transformed(translate(x, y)))
    s.add(body_sprite(top))
    return s.centred()


# ============================================================================
# Bottoms: hip and three leg lengths
# ============================================================================

BOTTOMS = [
    # (name, trousers, shoes, sock stripe)
    ("denim", "#4A78C2", "#E5484D", "#3C7BE0"),
    ("khaki", "#C89B5E", "#7A4A2A", "#4DB84A"),
    ("forest", "#3E8E5A", "#FFC73B", "#EC4B4B"),
]


def hip_sprite(bottom):
    name, cloth, shoes, stripe = bottom
    p = (Path().M(-82, -34).L(82, -34).L(84, 52).Q(84, 62, 74, 62).L(10, 62).Q(2, 62, 0, 48)
         .Q(-2, 62, -10, 62).L(-74, 62).Q(-84, 62, -84, 52).Z())
    s = Sprite([body_el(p, cloth)])
    s.add(line_el(Path().M(0, 24).L(0, 46), P.darker(cloth, 0.35), 3))
    for sx in (-1, 1):
        s.add(line_el(Path().M(sx * 70, 28).Q(sx * 56, 40, sx * 62, 56), P.darker(cloth, 0.3), 3))
    return s


def leg_sprite(bottom, kind):
    name, cloth, shoes, stripe = bottom
    L = LEG_LEN_SVG[kind]
    top = -L - 12
    cloth_end = {"LONG": -30, "MID": -118, "SHORT": -92}[kind]
    s = Sprite()
    for sx in (-1, 1):
        x0, x1 = (10, 68) if sx > 0 else (-68, -10)
        if kind != "LONG":
            # socks: white with two stripes
            sock = rect(x0 + 4, cloth_end - 6, x1 - x0 - 8, -cloth_end - 20)
            s.add(body_el(sock, P.WHITE))
            for k in (0, 1):
                s.add(fill_el(rect(x0 + 7, cloth_end + 8 + 12 * k, x1 - x0 - 14, 6), stripe))
        flare = 6 if kind == "SHORT" else 0
        leg = polygon([(x0, top), (x1, top), (x1 + (flare if sx > 0 else 0), cloth_end),
                       (x0 - (flare if sx < 0 else 0), cloth_end)])
        s.add(body_el(leg, cloth))
        # cuff
        cuff = rect(x0 - 2 - (flare if sx < 0 else 0), cloth_end - 14, x1 - x0 + 4 + flare, 14, 4)
        s.add(body_el(cuff, P.darker(cloth, 0.15), LD))
        # seam
        seam_x = x0 + 10 if sx > 0 else x1 - 10
        s.add(line_el(Path().M(seam_x, top + 20).L(seam_x, cloth_end - 20), P.darker(cloth, 0.3), 3, 0.7))
        # shoe, toes out
        if sx > 0:
            shoe = (Path().M(x0 - 2, 0).L(x0 - 2, -22).Q(x0 - 2, -38, x0 + 16, -38).L(x1 - 4, -38)
                    .Q(x1 + 26, -30, x1 + 28, -10).Q(x1 + 30, 0, x1 + 16, 0).Z())
        else:
            shoe = (Path().M(x1 + 2, 0).L(x1 + 2, -22).Q(x1 + 2, -38, x1 - 16, -38).L(x0 + 4, -38)
                    .Q(x0 - 26, -30, x0 - 28, -10).Q(x0 - 30, 0, x0 - 16, 0).Z())
        s.add(body_el(shoe, shoes))
        s.add(fill_el(rect(min(x0, x1) - 26 if sx < 0 else x0 - 2, -7, (x1 - x0) + 28 if sx < 0 else (x1 - x0) + 30, 7),
                      P.darker(shoes, 0.35), 0.55))
        s.add(_shine((x1 + 10) if sx > 0 else (x0 - 10), -26, 8, 4))
    return s


# ============================================================================
# Accessories
# ============================================================================

def mus_sprite(idx):
    s = Sprite()
    if idx == 1:  # black handlebar with curls
        p = Path().M(0, 30).C(-20, 22, -44, 26, -56, 40).C(-66, 50, -84, 44, -80, 28)
        p.C(-92, 46, -70, 62, -50, 54).C(-30, 46, -14, 44, 0, 44)
        p.C(14, 44, 30, 46, 50, 54).C(70, 62, 92, 46, 80, 28).C(84, 44, 66, 50, 56, 40).C(44, 26, 20, 22, 0, 30).Z()
        s.add(body_el(p, "#2E2B3A", LD))
        s.add(_shine(-24, 34, 10, 3))
    elif idx == 2:  # bushy brown walrus
        p = Path().M(-52, 50)
        xs = [-52, -36, -18, 0, 18, 36, 52]
        for i in range(len(xs) - 1):
            p.Q((xs[i] + xs[i + 1]) / 2, 72, xs[i + 1], 50 if i < len(xs) - 2 else 50)
        p.C(60, 30, 30, 18, 0, 28).C(-30, 18, -60, 30, -52, 50).Z()
        s.add(body_el(p, "#8A5530", LD))
        for x in (-30, -12, 12, 30):
            s.add(line_el(Path().M(x, 34).L(x * 1.05, 52), "#5A3318", 3))
    elif idx == 3:  # ginger chevron with a little goatee
        p = Path().M(0, 30).C(-14, 24, -36, 30, -46, 46).L(-34, 48).C(-24, 42, -10, 40, 0, 42)
        p.C(10, 40, 24, 42, 34, 48).L(46, 46).C(36, 30, 14, 24, 0, 30).Z()
        s.add(body_el(p, "#E07A30", LD))
        g = Path().M(-14, 70).Q(0, 66, 14, 70).Q(10, 96, 0, 100).Q(-10, 96, -14, 70).Z()
        s.add(body_el(g, "#E07A30", LD))
    return s


def bag_sprite(idx):
    s = Sprite()
    if idx == 1:  # brown satchel, strap from the right shoulder
        strap = polygon([(-66, -186), (-50, -190), (86, -36), (72, -28)])
        s.add(body_el(strap, "#7A4A2A", LD))
        s.add(body_el(rect(34, -52, 84, 66, 12), "#B0703A"))
        s.add(body_el(Path().M(34, -40).Q(34, -52, 46, -52).L(106, -52).Q(118, -52, 118, -40).L(118, -12)
                      .Q(76, 2, 34, -12).Z(), "#8E5428", LD))
        s.add(body_el(rect(68, -16, 16, 14, 3), P.GOLD, 3))
        s.add(line_el(Path().M(42, 4).L(110, 4), "#8E5428", 3))
    elif idx == 2:  # pink round purse with a heart clasp, strap from the left shoulder
        strap = Path().M(60, -188).C(30, -120, -40, -60, -74, -36)
        s.add(line_el(strap, OL, 12))
        s.add(line_el(strap, "#FF5FA2", 6))
        s.add(body_el(circle(-84, -2, 38), "#FF8FC1"))
        s.add(line_el(Path().M(-116, -10).Q(-84, -34, -52, -10), "#D6407F", 4))
        s.add(body_el(heart(-84, -10, 11), P.RED, 3))
        s.add(_shine(-98, 12, 10, 6))
    return s


def hat_sprite(idx):
    s = Sprite()
    if idx == 1:  # red baseball cap
        s.add(body_el(Path().M(-104, -52).C(-104, -150, 104, -150, 104, -52).Z(), "#EC4B4B"))
        for x in (-40, 40):
            s.add(line_el(Path().M(0, -126).Q(x, -110, x * 1.4, -56), "#B8302E", 3))
        s.add(body_el(circle(0, -128, 8), "#B8302E", 3))
        s.add(body_el(ellipse(0, -52, 92, 18), "#C93A38"))
        s.add(body_el(star(0, -88, 18, 8, 5, 0, 2), P.WHITE, 3))
    elif idx == 2:  # black top hat with a red band
        s.add(body_el(rect(-70, -214, 140, 160, 10), "#2E2B3A"))
        s.add(fill_el(rect(-70, -96, 140, 24), P.RED))
        s.add(line_el(rect(-70, -96, 140, 24), OL, 3))
        s.add(body_el(ellipse(0, -58, 124, 16), "#3A3648"))
        s.add(_shine(-44, -170, 8, 30))
    elif idx == 3:  # green beanie with a pompom
        s.add(body_el(circle(0, -150, 26), P.YELLOW))
        s.add(body_el(Path().M(-104, -60).C(-104, -160, 104, -160, 104, -60).Z(), "#4DB84A"))
        for x in (-60, -30, 0, 30, 60):
            s.add(line_el(Path().M(x, -68).Q(x * 0.7, -110, x * 0.35, -130), "#2F8A30", 3))
        s.add(body_el(rect(-108, -74, 216, 30, 14), "#3A9E3A"))
        for x in range(-90, 100, 18):
            s.add(line_el(Path().M(x, -70).L(x, -48), "#2F7F2E", 3))
    elif idx == 4:  # brown cowboy hat
        s.add(body_el(Path().M(-70, -60).L(-76, -150).Q(-40, -176, 0, -150).Q(40, -176, 76, -150).L(70, -60).Z(), "#A0673A"))
        s.add(fill_el(rect(-74, -92, 148, 20), "#5A3318"))
        brim = Path().M(-166, -90).Q(-140, -50, 0, -46).Q(140, -50, 166, -90).Q(150, -48, 0, -36).Q(-150, -48, -166, -90).Z()
        s.add(body_el(Path().M(-166, -90).Q(-120, -66, 0, -64).Q(120, -66, 166, -90).Q(150, -40, 0, -34).Q(-150, -40, -166, -90).Z(), "#8A5530"))
        s.add(line_el(brim, "#5A3318", 3, 0.6))
        s.add(body_el(star(0, -82, 10, 4.5, 5, 0, 1), P.GOLD, 3))
    elif idx == 5:  # purple beret with a stalk
        s.add(body_el(Path().M(-6, -140).L(-2, -160).L(8, -158).L(6, -138).Z(), "#6A3FB0", LD))
        s.add(body_el(Path().M(-116, -80).C(-150, -150, 120, -170, 128, -96).C(130, -70, -100, -50, -116, -80).Z(), "#8E5BD6"))
        s.add(body_el(Path().M(-96, -70).Q(0, -44, 100, -74).L(100, -60).Q(0, -34, -96, -56).Z(), "#6A3FB0", LD))
        s.add(_shine(-30, -128, 28, 8))
    elif idx == 6:  # white chef hat
        puffs = [circle(-56, -134, 46), circle(56, -134, 46), circle(0, -168, 54)]
        for pf in puffs:
            s.add(El(pf, fill=P.WHITE, stroke=OL, width=LW))
        for pf in puffs:  # cover the inner outlines so the puffs read as one cloud
            s.add(fill_el(pf.transformed(translate(0, 0)), P.WHITE))
        s.add(line_el(Path().M(-40, -150).Q(-34, -176, -16, -190), "#C9CCD8", 3))
        s.add(line_el(Path().M(40, -150).Q(36, -168, 24, -178), "#C9CCD8", 3))
        s.add(fill_el(rect(-80, -150, 160, 60), P.WHITE))
        s.add(body_el(rect(-84, -108, 168, 56, 10), "#F2F2F6"))
        for x in (-40, 0, 40):
            s.add(line_el(Path().M(x, -104).L(x, -58), "#C9CCD8", 3))
    elif idx == 7:  # pink party cone with dots
        cone = polygon([(-72, -58), (72, -58), (4, -236)])
        s.add(body_el(cone, "#FF8FC1"))
        for x, y, c in ((-30, -90, P.YELLOW), (24, -100, P.BLUE), (-6, -140, P.GREEN), (10, -186, P.YELLOW), (-44, -66, P.BLUE), (44, -70, P.GREEN)):
            d = clip_path(circle(x, y, 9), pts_of(cone, 4))
            s.add(fill_el(d, c))
        s.add(line_el(cone, OL, LW))
        s.add(body_el(rect(-80, -68, 160, 16, 8), "#E8608F", LD))
        s.add(body_el(circle(4, -240, 16), P.YELLOW))
    elif idx == 8:  # golden crown with jewels
        crown = polygon([(-92, -56), (92, -56), (98, -150), (60, -106), (30, -166), (0, -116), (-30, -166), (-60, -106), (-98, -150)])
        s.add(body_el(rounded_polygon([(-92, -56), (92, -56), (98, -150), (60, -106), (30, -166), (0, -116), (-30, -166), (-60, -106), (-98, -150)], 4), P.GOLD))
        s.add(fill_el(clip_path(rect(-110, -82, 220, 26), pts_of(crown, 4)), P.GOLD_DARK, 0.6))
        for x, c in ((-50, P.RED), (0, P.BLUE), (50, P.GREEN)):
            s.add(body_el(circle(x, -72, 9), c, 3))
        for x in (-98, -30, 30, 98):
            s.add(body_el(circle(x, -156 if abs(x) == 30 else -146, 8), P.WHITE, 3))
        s.add(_shine(-70, -96, 6, 14))
    elif idx == 9:  # straw sun hat with a blue ribbon and a flower
        s.add(body_el(ellipse(0, -62, 156, 30), "#F2D27A"))
        s.add(body_el(Path().M(-86, -64).C(-90, -160, 90, -160, 86, -64).Z(), "#F6DC8C"))
        s.add(fill_el(rect(-88, -94, 176, 24), P.BLUE))
        s.add(line_el(Path().M(-88, -94).L(88, -94).M(-88, -70).L(88, -70), OL, 3))
        for a in range(0, 360, 72):
            s.add(body_el(circle(60 + 11 * math.cos(math.radians(a)), -84 + 11 * math.sin(math.radians(a)), 9), "#FF6B8A", 3))
        s.add(body_el(circle(60, -84, 7), P.YELLOW, 3))
        for x in (-120, -60, 0):
            s.add(line_el(Path().M(x, -48).L(x + 14, -74), "#D9B452", 3))
    elif idx == 10:  # orange hard hat
        s.add(body_el(Path().M(-100, -60).C(-100, -170, 100, -170, 100, -60).Z(), "#FF8A1E"))
        s.add(body_el(rect(-14, -146, 28, 90, 12), "#FFA54A", LD))
        s.add(body_el(rect(-124, -66, 248, 18, 9), "#F07510"))
        s.add(_shine(-54, -116, 16, 9))
    elif idx == 11:  # propeller beanie
        cols = [P.RED, P.YELLOW, P.BLUE, P.GREEN]
        dome = pts_of(Path().M(-104, -56).C(-104, -160, 104, -160, 104, -56).Z(), 10)
        for i, c in enumerate(cols):
            x0 = -110 + i * 55
            s.add(fill_el(clip_path(rect(x0, -170, 55, 120), dome), c))
        s.add(line_el(polygon(dome), OL, LW))
        s.add(line_el(Path().M(0, -132).L(0, -168), OL, LD + 2))
        s.add(body_el(Path().M(0, -170).Q(-50, -196, -76, -176).Q(-40, -160, 0, -170).Z(), "#5FD0F0", LD))
        s.add(body_el(Path().M(0, -170).Q(50, -144, 76, -164).Q(40, -180, 0, -170).Z(), "#FF8FC1", LD))
        s.add(body_el(circle(0, -170, 7), P.YELLOW, 3))
    return s


def eyewear_sprite(idx):
    s = Sprite()
    ey = EYE_Y
    if idx == 1:  # round black glasses
        for sx in (-1, 1):
            s.add(El(circle(sx * EYE_X, ey, 27), fill=P.WHITE, opacity=0.25))
            s.add(line_el(circle(sx * EYE_X, ey, 27), "#2E2B3A", 7))
            s.add(line_el(Path().M(sx * 63, ey - 4).L(sx * 98, ey - 10), "#2E2B3A", 5))
        s.add(line_el(Path().M(-10, ey - 4).Q(0, ey - 14, 10, ey - 4), "#2E2B3A", 5))
    elif idx == 2:  # red star sunglasses
        for sx in (-1, 1):
            st = star(sx * 38, ey, 36, 17, 5, 0, 3)
            s.add(El(st, fill="#FF6B6B", stroke="#D62F3A", width=7, opacity=None))
            s.add(_shine(sx * 38 - 8, ey - 8, 8, 4))
        s.add(line_el(Path().M(-8, ey - 6).L(8, ey - 6), "#D62F3A", 6))
        for sx in (-1, 1):
            s.add(line_el(Path().M(sx * 66, ey - 8).L(sx * 98, ey - 12), "#D62F3A", 5))
    elif idx == 3:  # pink heart glasses
        for sx in (-1, 1):
            h = heart(sx * 38, ey + 2, 27)
            s.add(El(h, fill="#FFB3D1", opacity=0.55))
            s.add(line_el(h, "#F0509A", 7))
            s.add(line_el(Path().M(sx * 66, ey - 8).L(sx * 98, ey - 12), "#F0509A", 5))
        s.add(line_el(Path().M(-10, ey - 6).Q(0, ey - 12, 10, ey - 6), "#F0509A", 5))
    elif idx == 4:  # black shades
        for sx in (-1, 1):
            lens = Path().M(sx * 8, ey - 16).L(sx * 66, ey - 18).Q(sx * 68, ey + 22, sx * 40, ey + 24).Q(sx * 10, ey + 22, sx * 8, ey - 16).Z()
            s.add(body_el(lens, "#23222E", 5))
            s.add(line_el(Path().M(sx * 50, ey - 8).L(sx * 30, ey + 12), P.WHITE, 5, 0.6))
            s.add(line_el(Path().M(sx * 66, ey - 16).L(sx * 98, ey - 14), "#23222E", 6))
        s.add(line_el(Path().M(-10, ey - 14).L(10, ey - 14), "#23222E", 6))
    elif idx == 5:  # thick blue square glasses
        for sx in (-1, 1):
            r = rect(sx * 38 - 26, ey - 22, 52, 44, 10)
            s.add(El(r, fill=P.WHITE, opacity=0.3))
            s.add(line_el(r, "#2F5FC4", 9))
            s.add(line_el(Path().M(sx * 64, ey - 10).L(sx * 98, ey - 12), "#2F5FC4", 6))
        s.add(line_el(Path().M(-12, ey - 6).L(12, ey - 6), "#2F5FC4", 7))
    elif idx == 6:  # gold monocle with a chain, on the figure's left eye
        s.add(line_el(Path().M(EYE_X + 18, ey + 24).Q(EYE_X + 30, ey + 80, EYE_X + 60, ey + 96), P.GOLD_DARK, 3))
        s.add(El(circle(EYE_X, ey, 28), fill=P.WHITE, opacity=0.3))
        s.add(line_el(circle(EYE_X, ey, 28), OL, 11))
        s.add(line_el(circle(EYE_X, ey, 28), P.GOLD, 6))
        s.add(_shine(EYE_X - 10, ey - 10, 7, 4))
    elif idx == 7:  # swim goggles
        s.add(body_el(rect(-104, ey - 10, 208, 18, 9), "#1FB5A8", LD))
        for sx in (-1, 1):
            g = rect(sx * 38 - 27, ey - 20, 54, 40, 18)
            s.add(body_el(g, "#7FD0F5"))
            s.add(line_el(rect(sx * 38 - 21, ey - 14, 42, 28, 13), P.WHITE, 3, 0.8))
            s.add(_shine(sx * 38 - 10, ey - 6, 8, 4))
        s.add(body_el(rect(-12, ey - 6, 24, 10, 5), "#1FB5A8", 3))
    elif idx == 8:  # pirate eye patch over the figure's left eye
        s.add(line_el(Path().M(-100, -46).Q(-20, -40, EYE_X + 10, ey - 10).L(100, 30), "#23222E", 6))
        s.add(body_el(ellipse(EYE_X, ey + 2, 26, 22), "#23222E", 5))
        s.add(body_el(Path().M(EYE_X - 6, ey - 4).L(EYE_X + 6, ey - 4).L(EYE_X, ey + 8).Z(), P.WHITE, 2))
    elif idx == 9:  # green cat-eye glasses
        for sx in (-1, 1):
            lens = Path().M(sx * 10, ey - 10).Q(sx * 36, ey - 28, sx * 72, ey - 26).Q(sx * 64, ey + 24, sx * 36, ey + 22).Q(sx * 8, ey + 18, sx * 10, ey - 10).Z()
            s.add(El(lens, fill=P.WHITE, opacity=0.3))
            s.add(line_el(lens, "#2E9E4A", 8))
            s.add(line_el(Path().M(sx * 70, ey - 20).L(sx * 98, ey - 14), "#2E9E4A", 5))
            s.add(body_el(circle(sx * 70, ey - 26, 5), P.WHITE, 2.5))
        s.add(line_el(Path().M(-10, ey - 8).Q(0, ey - 14, 10, ey - 8), "#2E9E4A", 5))
    elif idx == 10:  # purple hero mask
        mask = Path().M(-98, ey - 10).Q(-90, ey - 34, -40, ey - 30).Q(-10, ey - 28, 0, ey - 16).Q(10, ey - 28, 40, ey - 30)
        mask.Q(90, ey - 34, 98, ey - 10).Q(90, ey + 28, 50, ey + 30).Q(14, ey + 30, 0, ey + 12).Q(-14, ey + 30, -50, ey + 30)
        mask.Q(-90, ey + 28, -98, ey - 10).Z()
        for sx in (-1, 1):
            mask.extend(ellipse(sx * EYE_X, ey, 17, 19))
        s.add(El(mask, fill="#8E5BD6", stroke=OL, width=LD + 1, fill_rule="evenodd"))
        for sx in (-1, 1):
            s.add(line_el(Path().M(sx * 98, ey - 8).Q(sx * 120, ey + 4, sx * 118, ey + 30), "#8E5BD6", 7))
    return s


def neck_item_sprite(idx):
    s = Sprite()
    if idx == 1:  # red necktie
        s.add(body_el(polygon([(-11, 16), (11, 16), (22, 110), (0, 134), (-22, 110)]), "#E8403C", LD))
        for y in (40, 70, 100):
            band = clip_path(polygon([(-30, y), (30, y - 20), (30, y - 10), (-30, y + 10)]),
                             pts_of(polygon([(-11, 16), (11, 16), (22, 110), (0, 134), (-22, 110)])))
            s.add(fill_el(band, P.YELLOW))
        s.add(body_el(polygon([(-15, -4), (15, -4), (11, 18), (-11, 18)]), "#C82E2C", LD))
    elif idx == 2:  # blue bow tie with dots
        for sx in (-1, 1):
            wing = Path().M(0, 8).Q(sx * 30, -26, sx * 50, -16).Q(sx * 58, 8, sx * 50, 32).Q(sx * 30, 42, 0, 8).Z()
            s.add(body_el(wing, P.BLUE, LD))
            for dx, dy in ((30, -6), (40, 18), (22, 20)):
                s.add(fill_el(circle(sx * dx, dy, 4.5), P.WHITE))
        s.add(body_el(rect(-11, -4, 22, 24, 7), "#2C5EB8", LD))
    elif idx == 3:  # green striped scarf
        tail = polygon([(-44, 10), (-14, 12), (-20, 118), (-52, 112)])
        s.add(body_el(tail, "#4DB84A", LD))
        for y in (40, 70, 96):
            s.add(fill_el(clip_path(rect(-60, y, 60, 12), pts_of(tail)), P.WHITE))
        for x in (-50, -42, -34, -26):
            s.add(line_el(Path().M(x, 114).L(x - 2, 130), "#4DB84A", 5))
        wrap = rect(-62, -16, 124, 40, 20)
        s.add(body_el(wrap, "#4DB84A", LD))
        for x in (-36, 0, 36):
            s.add(fill_el(clip_path(rect(x - 6, -20, 12, 50), pts_of(wrap)), P.WHITE))
        s.add(line_el(wrap, OL, LD))
    elif idx == 4:  # gold medal on a ribbon
        s.add(body_el(polygon([(-34, -4), (-16, -4), (6, 78), (-8, 80)]), P.BLUE, LD))
        s.add(body_el(polygon([(34, -4), (16, -4), (-6, 78), (8, 80)]), P.RED, LD))
        s.add(body_el(circle(0, 100, 28), P.GOLD))
        s.add(line_el(circle(0, 100, 20), P.GOLD_DARK, 3))
        s.add(body_el(star(0, 100, 14, 6, 5, 0, 1), "#FFE58A", 3))
    elif idx == 5:  # yellow bandana
        tri = polygon([(-58, -2), (58, -2), (0, 78)])
        s.add(body_el(rounded_polygon([(-58, -2), (58, -2), (0, 78)], 8), P.YELLOW))
        for x, y in ((-26, 14), (10, 12), (34, 8), (-4, 36), (6, 56), (-30, 4)):
            s.add(fill_el(clip_path(circle(x, y, 5), pts_of(tri)), P.WHITE))
        s.add(body_el(circle(0, 0, 10), "#F0B81F", LD))
    elif idx == 6:  # flower lei
        cols = ["#FF6B8A", "#FFD23F", "#B58BFF", "#FF9A2E"]
        for i in range(13):
            a = math.radians(180 - 180 * i / 12)
            x = 70 * math.cos(a)
            y = 10 + 62 * math.sin(a)
            c = cols[i % 4]
            petals = Path()
            for k in range(5):
                b = math.radians(k * 72 + i * 20)
                petals.extend(circle(x + 8 * math.cos(b), y + 8 * math.sin(b), 8))
            s.add(El(petals, fill=c, stroke=OL, width=3))
            s.add(fill_el(petals, c))
            s.add(fill_el(circle(x, y, 4.5), P.WHITE))
    return s


MUS_NAMES = ["black handlebar", "brown walrus", "ginger goatee"]
BAG_NAMES = ["brown satchel", "pink purse"]
HAT_NAMES = ["red cap", "top hat", "green beanie", "cowboy hat", "purple beret", "chef hat", "party hat",
             "gold crown", "sun hat", "hard hat", "propeller cap"]
EYEWEAR_NAMES = ["round glasses", "star glasses", "heart glasses", "black shades", "blue square glasses",
                 "monocle", "swim goggles", "eye patch", "green cat-eye glasses", "hero mask"]
NECK_NAMES = ["red tie", "blue bow tie", "green scarf", "gold medal", "yellow bandana", "flower lei"]

ACCESSORIES = {
    # catalogue array -> (folder name, names, drawing function)
    "muss": ("mus", MUS_NAMES, mus_sprite),
    "bags": ("bag", BAG_NAMES, bag_sprite),
    "hats": ("hat", HAT_NAMES, hat_sprite),
    "eyeWears": ("eyewear", EYEWEAR_NAMES, eyewear_sprite),
    "ties": ("neck", NECK_NAMES, neck_item_sprite),
}
