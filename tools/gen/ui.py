"""UI art: the mini-game frame (stamps, badges, pause, home, Next), the loading screen and the main menu.

UI sprites have their pivot at their centre. Sizes are UI pixels of a 1920 x 1080 reference
screen (the same 100-per-unit numbers the world uses).
"""

import math

import palette as P
from svg import (El, Path, Pen, Sprite, circle, clip_path, ellipse, linear_gradient, polygon, rect, rotate,
                 rounded_polygon, scale, star, translate)

OL = P.OUTLINE
LW = P.LINE_UI


PEN = Pen(OL, LW, P.LINE)
solid, fill, line = PEN.solid, PEN.flat, PEN.line


def pts(path, steps=8):
    return path.polygons(steps)[0]


# ============================================================================
# Icons shared by stamps, badges, menu and videos.
# Each icon is a list of (path, role, colour): role "fill" = coloured area with outline,
# "flat" = coloured area without outline, "line" = stroke only (colour, width).
# Drawn in a 100 x 100 box centred on the origin.
# ============================================================================

def icon_magnifier():
    return [
        (Path().M(18, 18).L(44, 44), "line", (P.BROWN, 18)),
        (rect(14, 14, 16, 34, 8).transformed(rotate(-45, 22, 31)), "fill", "#8A5530"),
        (circle(-8, -8, 30), "fill", "#BFE8FF"),
        (circle(-8, -8, 30), "line", (OL, 6)),
        (circle(-8, -8, 24), "line", ("#F7B928", 8)),
        (Path().M(-22, -16).Q(-18, -26, -8, -28), "line", ("#FFFFFF", 6)),
    ]


def icon_camera():
    return [
        (rect(-44, -22, 88, 58, 12), "fill", "#5B6275"),
        (rect(-22, -34, 30, 16, 5), "fill", "#5B6275"),
        (rect(18, -30, 18, 10, 3), "fill", "#FFD23F"),
        (circle(0, 8, 22), "fill", "#2E2B3A"),
        (circle(0, 8, 13), "fill", "#7FD0F5"),
        (circle(-5, 3, 4), "flat", "#FFFFFF"),
        (rect(-38, -14, 12, 8, 3), "flat", "#FF8FA0"),
    ]


def icon_photo():
    return [
        (rect(-40, -44, 80, 88, 6).transformed(rotate(-8)), "fill", "#FFFFFF"),
        (rect(-30, -34, 60, 52, 3).transformed(rotate(-8)), "flat", "#8ED3F5"),
        (polygon([(-30, 18), (-8, -10), (6, 6), (16, -4), (30, 18)]).transformed(rotate(-8)), "flat", "#4DB84A"),
        (circle(14, -20, 8).transformed(rotate(-8)), "flat", "#FFD23F"),
        (rect(-14, -52, 28, 14, 3).transformed(rotate(6)), "flat", "#F4D58A"),
    ]


def icon_fingerprint():
    out = [(ellipse(0, 0, 36, 44), "fill", "#FFE0C8")]
    for r in (8, 15, 22, 29):
        p = Path().M(-r * 0.95, 6).C(-r, -r * 1.4, r, -r * 1.4, r * 0.95, 6)
        p.Q(r * 0.9, r * 0.9, r * 0.4, r * 1.15)
        out.append((p, "line", ("#C2477A", 5)))
    out.append((Path().M(0, -2).L(0, 10), "line", ("#C2477A", 5)))
    return out


def icon_police_car():
    return [
        (rect(-48, -6, 96, 30, 12), "fill", "#FFFFFF"),
        (Path().M(-30, -6).L(-20, -30).Q(-18, -34, -12, -34).L(16, -34).Q(22, -34, 24, -30).L(34, -6).Z(), "fill", P.POLICE_BLUE),
        (polygon([(-22, -8), (-14, -27), (-3, -27), (-3, -8)]), "flat", "#BFE8FF"),
        (polygon([(3, -8), (3, -27), (16, -27), (26, -8)]), "flat", "#BFE8FF"),
        (rect(-12, -44, 12, 10, 4), "fill", P.RED),
        (rect(0, -44, 12, 10, 4), "fill", P.BLUE),
        (rect(-48, 2, 96, 9), "flat", P.POLICE_BLUE),
        (circle(-28, 24, 12), "fill", "#2E2B3A"),
        (circle(28, 24, 12), "fill", "#2E2B3A"),
        (circle(-28, 24, 5), "flat", "#C9D1DC"),
        (circle(28, 24, 5), "flat", "#C9D1DC"),
        (rect(40, -2, 8, 7, 3), "flat", P.YELLOW),
    ]


ICONS = [icon_magnifier, icon_camera, icon_photo, icon_fingerprint, icon_police_car]


def draw_icon(items, t, ink=None, line_scale=1.0):
    """Icon shapes under transform t; with ink, every part becomes that one ink colour."""
    s = Sprite()
    k = t.scale_factor
    for path, role, c in items:
        p = path.transformed(t)
        if ink:
            if role == "line":
                s.add(El(p, stroke=ink, width=c[1] * k * line_scale))
            elif role == "fill":
                s.add(El(p, fill=ink, opacity=0.25))
                s.add(El(p, stroke=ink, width=5 * k * line_scale))
            else:
                s.add(El(p, fill=ink, opacity=0.55))
        else:
            if role == "line":
                s.add(El(p, stroke=c[0], width=c[1] * k))
            elif role == "fill":
                s.add(El(p, fill=c, stroke=OL, width=5 * k))
            else:
                s.add(El(p, fill=c))
    return s


# ============================================================================
# Stamps: rubber-stamp impressions, one ink colour and shape per mini-game
# ============================================================================

STAMP_INKS = ["#E8403C", "#2F6FD6", "#2E9E4A", "#8E4BD6", "#F0861E"]


def stamp_frame(i, ink):
    s = Sprite()
    R = 88
    if i == 0:
        outer = circle(0, 0, R)
        inner = circle(0, 0, R - 16)
    elif i == 1:
        outer = rect(-R, -R, 2 * R, 2 * R, 30)
        inner = rect(-R + 15, -R + 15, 2 * R - 30, 2 * R - 30, 20)
    elif i == 2:
        outer = star(0, 0, R + 4, R - 8, 14, 0, 4)
        inner = circle(0, 0, R - 22)
    elif i == 3:
        oct_ = [(R * math.cos(math.radians(22.5 + 45 * k)), R * math.sin(math.radians(22.5 + 45 * k))) for k in range(8)]
        outer = rounded_polygon(oct_, 14)
        inner = rounded_polygon([(x * 0.82, y * 0.82) for x, y in oct_], 10)
    else:
        outer = rounded_polygon([(0, -R - 6), (R, -R * 0.55), (R * 0.86, R * 0.45), (0, R + 6), (-R * 0.86, R * 0.45), (-R, -R * 0.55)], 18)
        inner = rounded_polygon([(0, -R + 14), (R - 18, -R * 0.45), (R * 0.7, R * 0.35), (0, R - 14), (-R * 0.7, R * 0.35), (-R + 18, -R * 0.45)], 12)
    s.add(El(outer, fill=ink, opacity=0.12))
    s.add(El(outer, stroke=ink, width=10))
    s.add(El(inner, stroke=ink, width=4, dash=[10, 8]))
    for a in (200, 340):
        x, y = (R - 30) * math.cos(math.radians(a)), (R - 30) * math.sin(math.radians(a))
        s.add(El(star(x, y + 58, 9, 4, 5, 0, 1), fill=ink, opacity=0.85))
    return s


def stamp(i):
    ink = STAMP_INKS[i]
    s = stamp_frame(i, ink)
    s.add(draw_icon(ICONS[i](), scale(0.95).then(translate(0, -8)), ink=ink))
    return s


def stamp_slot():
    s = Sprite()
    s.add(El(circle(0, 0, 88), fill="#FFFFFF", opacity=0.55))
    s.add(El(circle(0, 0, 88), stroke="#9AA6BC", width=6, dash=[14, 10]))
    s.add(El(star(0, 0, 30, 14, 5, 0, 4), fill="#C9D3E3"))
    return s


# ============================================================================
# Badges: big shiny rewards, one shape and colour per mini-game
# ============================================================================

def shine_band(shape_path, y0, y1):
    return El(clip_path(rect(-300, y0, 600, y1 - y0), pts(shape_path, 10)), fill="#FFFFFF", opacity=0.3)


def badge(i):
    s = Sprite()
    icon_t = scale(1.15).then(translate(0, 0))
    if i == 0:  # gold sheriff star
        sh = star(0, 0, 150, 86, 6, 0, 14)
        s.add(solid(sh, P.GOLD, 10))
        s.add(shine_band(sh, -150, -60))
        for k in range(6):
            a = math.radians(-90 + 60 * k)
            s.add(solid(circle(150 * math.cos(a), 150 * math.sin(a), 16), "#FFE07A", 6))
        s.add(solid(circle(0, 0, 76), "#3C7BE0", 8))
        s.add(El(circle(0, 0, 64), stroke="#FFFFFF", width=4, dash=[8, 8], opacity=0.8))
    elif i == 1:  # silver shield
        sh = Path().M(0, -150).Q(70, -110, 136, -118).Q(150, 40, 0, 150).Q(-150, 40, -136, -118).Q(-70, -110, 0, -150).Z()
        s.add(solid(sh, P.SILVER, 10))
        s.add(shine_band(sh, -160, -70))
        inner = Path().M(0, -116).Q(56, -84, 106, -90).Q(114, 30, 0, 116).Q(-114, 30, -106, -90).Q(-56, -84, 0, -116).Z()
        s.add(solid(inner, "#EC4B4B", 7))
        s.add(El(star(0, -92, 12, 5, 5, 0, 1), fill=P.YELLOW))
    elif i == 2:  # green rosette with ribbons
        for sx in (-1, 1):
            rib = polygon([(sx * 20, 40), (sx * 80, 40), (sx * 100, 170), (sx * 70, 150), (sx * 44, 176)])
            s.add(solid(rib, "#2E9E4A", 8))
        ros = star(0, 0, 132, 112, 18, 0, 10)
        s.add(solid(ros, "#4DB84A", 10))
        s.add(solid(circle(0, 0, 100), P.GOLD, 8))
        s.add(shine_band(circle(0, 0, 100), -100, -40))
        s.add(El(circle(0, 0, 86), stroke="#FFFFFF", width=4, dash=[8, 8], opacity=0.8))
    elif i == 3:  # purple hexagon gem
        hx = rounded_polygon([(140 * math.cos(math.radians(30 + 60 * k)), 140 * math.sin(math.radians(30 + 60 * k))) for k in range(6)], 24)
        s.add(solid(hx, "#8E5BD6", 10))
        s.add(shine_band(hx, -150, -60))
        s.add(solid(circle(0, 0, 86), "#F2E9FF", 8))
        for k in range(6):
            a = math.radians(60 * k)
            s.add(El(star(116 * math.cos(a), 116 * math.sin(a), 11, 5, 5, 0, 1), fill=P.YELLOW))
    else:  # blue police shield with golden wings
        for sx in (-1, 1):
            for k, (ln, y) in enumerate(((150, -64), (128, -22), (100, 18))):
                f = Path().M(sx * 60, y - 20).Q(sx * (60 + ln * 0.6), y - 46, sx * (60 + ln), y - 30)
                f.Q(sx * (60 + ln * 0.85), y + 10, sx * 60, y + 20).Z()
                s.add(solid(f, ["#FFD23F", "#F7B928", "#E9A516"][k], 7))
        sh = Path().M(0, -150).L(110, -110).Q(120, 60, 0, 150).Q(-120, 60, -110, -110).Z()
        s.add(solid(sh, P.POLICE_BLUE, 10))
        s.add(shine_band(sh, -160, -70))
        s.add(solid(circle(0, 6, 80), "#FFFFFF", 7))
        s.add(El(star(0, -122, 16, 7, 5, 0, 1.5), fill=P.YELLOW, stroke=OL, width=4))
    s.add(draw_icon(ICONS[i](), icon_t))
    return s


# ============================================================================
# Buttons
# ============================================================================

def round_button(face, icon, pressed=False, r=80):
    """A round candy button with a lip; pressed sinks into the lip."""
    s = Sprite()
    lip = 12
    dy = lip - 2 if pressed else 0
    s.add(solid(circle(0, lip / 2, r), P.darker(face, 0.3)))
    top = circle(0, -lip / 2 + dy, r)
    s.add(solid(top, P.darker(face, 0.08) if pressed else face))
    if not pressed:
        s.add(El(clip_path(ellipse(0, -lip / 2 - r * 0.55, r * 0.8, r * 0.4), pts(top)), fill="#FFFFFF", opacity=0.35))
    s.add(icon.transformed(translate(0, -lip / 2 + dy)))
    return s


def pill_button(face, icon, pressed=False, w=300, h=130):
    s = Sprite()
    lip = 12
    dy = lip - 2 if pressed else 0
    s.add(solid(rect(-w / 2, -h / 2 + lip, w, h, h / 2), P.darker(face, 0.3)))
    top = rect(-w / 2, -h / 2 + dy, w, h, h / 2)
    s.add(solid(top, P.darker(face, 0.08) if pressed else face))
    if not pressed:
        s.add(El(clip_path(rect(-w / 2 + 30, -h / 2 + 12, w - 60, h * 0.28, h * 0.14), pts(top)), fill="#FFFFFF", opacity=0.35))
    s.add(icon.transformed(translate(0, dy)))
    return s


def ic_pause():
    return Sprite([solid(rect(-30, -34, 22, 68, 8), "#FFFFFF", 6), solid(rect(8, -34, 22, 68, 8), "#FFFFFF", 6)])


def ic_play(scale_=1.0):
    tri = rounded_polygon([(-22, -36), (38, 0), (-22, 36)], 10).transformed(scale(scale_).then(translate(4 * scale_, 0)))
    return Sprite([solid(tri, "#FFFFFF", 6)])


def ic_home():
    house = rounded_polygon([(0, -44), (44, -4), (32, -4), (32, 38), (-32, 38), (-32, -4), (-44, -4)], 6)
    return Sprite([solid(house, "#FFFFFF", 6), solid(rect(-10, 10, 20, 28, 5), P.ORANGE, 5),
                   solid(rect(18, -40, 12, 22, 3), "#FFFFFF", 5)])


def ic_next():
    arrow = rounded_polygon([(-60, -16), (10, -16), (10, -42), (62, 0), (10, 42), (10, 16), (-60, 16)], 8)
    return Sprite([solid(arrow, "#FFFFFF", 7)])


def ic_trophy():
    s = Sprite()
    for sx in (-1, 1):
        s.add(line(Path().M(sx * 34, -30).Q(sx * 66, -34, sx * 58, -6).Q(sx * 52, 12, sx * 26, 12), OL, 14))
        s.add(line(Path().M(sx * 34, -30).Q(sx * 66, -34, sx * 58, -6).Q(sx * 52, 12, sx * 26, 12), P.GOLD, 7))
    cup = Path().M(-38, -44).L(38, -44).Q(38, 18, 0, 24).Q(-38, 18, -38, -44).Z()
    s.add(solid(cup, P.GOLD, 6))
    s.add(solid(rect(-8, 22, 16, 14), P.GOLD_DARK, 5))
    s.add(solid(rect(-30, 34, 60, 16, 5), P.GOLD_DARK, 5))
    s.add(El(star(0, -14, 15, 7, 5, 0, 1.5), fill="#FFFFFF"))
    return s


def ic_gear():
    teeth = []
    n = 8
    for k in range(n * 2):
        a = math.radians(k * 180.0 / n)
        r = 46 if k % 2 == 0 else 36
        for da in (-9, 9):
            b = a + math.radians(da)
            teeth.append((r * math.cos(b), r * math.sin(b)))
    g = rounded_polygon(teeth, 4)
    g.extend(circle(0, 0, 15))
    return Sprite([El(g, fill="#FFFFFF", stroke=OL, width=6, fill_rule="evenodd")])


def ic_skip():
    s = Sprite()
    for dx in (-22, 18):
        s.add(solid(rounded_polygon([(dx - 20, -30), (dx + 22, 0), (dx - 20, 30)], 7), "#FFFFFF", 6))
    return s


def ic_help():
    q = Path().M(-20, -14).Q(-20, -42, 2, -42).Q(26, -42, 26, -20).Q(26, -4, 8, 4).Q(2, 8, 2, 18)
    return Sprite([line(q, OL, 24), line(q, "#FFFFFF", 13), solid(circle(2, 36, 9), "#FFFFFF", 5)])


def ic_close():
    x = Path().M(-26, -26).L(26, 26).M(26, -26).L(-26, 26)
    return Sprite([line(x, OL, 28), line(x, "#FFFFFF", 16)])


# ============================================================================
# Panels, bars and backgrounds
# ============================================================================

def pause_overlay():
    s = Sprite()
    card = rect(-380, -260, 760, 520, 60)
    s.add(solid(rect(-380, -248, 760, 520, 60), "#4B3A8C", 10))
    s.add(solid(card, "#7B6BD6", 10))
    s.add(El(rect(-350, -230, 700, 460, 44), fill="#9B8CF0"))
    for x, y, r in ((-280, -170, 14), (250, -180, 10), (300, 150, 12), (-300, 160, 9), (180, -120, 7), (-180, 120, 7)):
        s.add(El(star(x, y, r * 1.8, r * 0.8, 5, 0, 2), fill="#FFE58A"))
    # a sleepy moon on a cloud
    moon = Path().M(-40, -150).C(-150, -130, -150, 70, -20, 80).C(-90, 40, -100, -100, -40, -150).Z()
    s.add(solid(moon, "#FFD23F", 8))
    s.add(line(Path().M(-92, -40).Q(-82, -32, -72, -40), OL, 5))
    s.add(El(circle(-78, -6, 9), fill="#FF9C9C", opacity=0.7))
    cloud = Path()
    for cx, cy, r in ((-60, 96, 50), (0, 70, 66), (70, 96, 52), (-110, 120, 36), (120, 124, 34)):
        cloud.extend(circle(cx, cy, r))
    for cx, cy, r in ((-60, 96, 50), (0, 70, 66), (70, 96, 52), (-110, 120, 36), (120, 124, 34)):
        s.add(solid(circle(cx, cy, r), "#FFFFFF", 8))
    for cx, cy, r in ((-60, 96, 50), (0, 70, 66), (70, 96, 52), (-110, 120, 36), (120, 124, 34)):
        s.add(fill(circle(cx, cy, r), "#FFFFFF"))
    s.add(fill(rect(-140, 110, 290, 50, 20), "#FFFFFF"))
    s.add(line(Path().M(-146, 158).L(154, 158), OL, 8))
    # "z z z" drawn as zigzags
    for i, (x, y, k) in enumerate(((60, -90, 1.0), (120, -150, 0.8), (170, -200, 0.6))):
        z = Path().M(x - 22 * k, y - 22 * k).L(x + 22 * k, y - 22 * k).L(x - 22 * k, y + 22 * k).L(x + 22 * k, y + 22 * k)
        s.add(line(z, OL, 16 * k))
        s.add(line(z, "#FFFFFF", 8 * k))
    # big pause sign
    s.add(solid(rect(170, 10, 40, 120, 14), "#FFFFFF", 8))
    s.add(solid(rect(230, 10, 40, 120, 14), "#FFFFFF", 8))
    return s


def pause_dim():
    return Sprite([El(rect(-50, -50, 100, 100), fill="#1B1030", opacity=0.55)])


BAR_W, BAR_H = 1000, 96


def bar_frame():
    s = Sprite()
    s.add(solid(rect(-BAR_W / 2, -BAR_H / 2 + 8, BAR_W, BAR_H, BAR_H / 2), "#22408A", 10))
    s.add(solid(rect(-BAR_W / 2, -BAR_H / 2, BAR_W, BAR_H, BAR_H / 2), "#FFFFFF", 10))
    s.add(El(rect(-BAR_W / 2 + 14, -BAR_H / 2 + 14, BAR_W - 28, BAR_H - 28, (BAR_H - 28) / 2), fill="#DDE6F5"))
    return s


def bar_fill():
    """The full bar; the loading screen fills it from the left by its fill amount."""
    w, h = BAR_W - 28, BAR_H - 28
    s = Sprite()
    shape = rect(-w / 2, -h / 2, w, h, h / 2)
    s.add(El(shape, fill="#FFC53D"))
    sp = pts(shape, 8)
    for k in range(-12, 16):
        x = -w / 2 + k * 60
        s.add(El(clip_path(polygon([(x, h / 2), (x + 28, h / 2), (x + 28 + h, -h / 2), (x + h, -h / 2)]), sp), fill="#FF9A2E"))
    s.add(El(clip_path(rect(-w / 2, -h / 2 + 6, w, h * 0.28), sp), fill="#FFFFFF", opacity=0.4))
    return s


W, H = 1920, 1080


def _cloud(cx, cy, k):
    p = Path()
    for dx, dy, r in ((-60, 10, 40), (-10, -14, 56), (50, 6, 44), (0, 20, 40)):
        p.extend(circle(cx + dx * k, cy + dy * k, r * k))
    return p


def sky_scene(top, bottom, hills, with_road=True):
    """Shared landscape: sky, sun, clouds, hills, road. Centred on the origin."""
    s = Sprite(defs=[linear_gradient("sky", 0, -H / 2, 0, H * 0.25, [(0, top), (1, bottom)])])
    s.add(El(rect(-W / 2, -H / 2, W, H), fill="url(#sky)"))
    s.add(El(circle(-700, -360, 150), fill="#FFF3B0", opacity=0.6))
    s.add(El(circle(-700, -360, 100), fill=P.YELLOW))
    for cx, cy, k in ((-300, -380, 1.0), (420, -300, 1.3), (820, -420, 0.8), (40, -200, 0.7)):
        s.add(El(_cloud(cx, cy, k), fill="#FFFFFF", opacity=0.95))
    for i, (c, y, amp) in enumerate(hills):
        p = Path().M(-W / 2, H / 2)
        p.L(-W / 2, y)
        n = 6
        for k in range(n):
            x0 = -W / 2 + W * k / n
            x1 = -W / 2 + W * (k + 1) / n
            p.Q((x0 + x1) / 2, y - amp * (1 if (k + i) % 2 == 0 else -0.4), x1, y)
        p.L(W / 2, H / 2).Z()
        s.add(El(p, fill=c))
    if with_road:
        s.add(El(rect(-W / 2, 330, W, 210), fill="#6B7388"))
        s.add(El(rect(-W / 2, 322, W, 16), fill="#C9D1DC"))
        for k in range(10):
            s.add(El(rect(-W / 2 + 40 + k * 200, 426, 110, 16, 8), fill="#FFFFFF"))
    return s


def _house(x, base, w, h, wall, roof):
    s = Sprite()
    s.add(solid(rect(x - w / 2, base - h, w, h, 6), wall, 6))
    s.add(solid(rounded_polygon([(x - w / 2 - 20, base - h + 4), (x, base - h - w * 0.45), (x + w / 2 + 20, base - h + 4)], 8), roof, 6))
    s.add(solid(rect(x - 18, base - 70, 36, 70, 8), P.darker(wall, 0.35), 5))
    for dx in (-w / 4 - 8, w / 4 - 8):
        if w > 120:
            s.add(solid(rect(x + dx - 10, base - h + 40, 36, 36, 6), "#BFE8FF", 5))
    return s


def loading_background():
    s = sky_scene("#9ED8FF", "#DFF4FF", [("#A8DB3A", 220, 60), ("#7CC24A", 290, 40)])
    for x, w, h, wall, roof in ((-760, 160, 150, "#FFE0B0", "#EC4B4B"), (-540, 130, 120, "#FFC7D9", "#8E5BD6"),
                                (560, 150, 140, "#D5F0C0", "#3C7BE0"), (780, 130, 120, "#FFE58A", "#F0861E")):
        s.add(_house(x, 322, w, h, wall, roof))
    # magnifier glancing over the town, with a few sparkles
    s.add(draw_icon(icon_magnifier(), scale(2.6).then(translate(0, 120))))
    for x, y, r in ((-180, -60, 22), (200, -100, 16), (150, 60, 12), (-130, 120, 14)):
        s.add(El(star(x, y, r, r * 0.45, 4, 0, 2), fill="#FFFFFF"))
    return s


def menu_background():
    s = sky_scene("#8ED3F5", "#E4F6FF", [("#B6E03C", 190, 70), ("#86C84A", 270, 40)])
    # police station in the middle
    base = 322
    s.add(solid(rect(-330, base - 330, 660, 330, 10), "#E9EEF8", 8))
    s.add(solid(rounded_polygon([(-380, base - 320), (0, base - 470), (380, base - 320)], 14), P.POLICE_BLUE, 8))
    s.add(solid(rect(-360, base - 340, 720, 36, 12), P.POLICE_DARK, 8))
    s.add(solid(star(0, base - 388, 44, 24, 6, 0, 5), P.GOLD, 6))
    s.add(El(circle(0, base - 388, 14), fill="#FFFFFF"))
    for x in (-250, -150, 150, 250):
        s.add(solid(rect(x - 40, base - 270, 80, 80, 10), "#BFE8FF", 6))
        s.add(line(Path().M(x, base - 270).L(x, base - 190), OL, 4))
    s.add(solid(rect(-80, base - 170, 160, 170, 16), P.POLICE_DARK, 6))
    s.add(line(Path().M(0, base - 170).L(0, base), "#9AB0E0", 5))
    for sx in (-1, 1):
        s.add(solid(rect(sx * 110 - 14, base - 190, 28, 190, 6), "#C9D1DC", 5))
        s.add(solid(circle(sx * 110, base - 204, 16), P.RED if sx < 0 else P.BLUE, 5))
    # the title banner area stays clear; trees and a police car frame the scene
    for x, r in ((-620, 90), (-470, 70), (480, 80), (640, 96)):
        s.add(solid(rect(x - 12, base - 110, 24, 110, 6), "#8A5530", 5))
        s.add(solid(circle(x, base - 140, r), "#4DB84A", 7))
        s.add(El(circle(x - r * 0.3, base - 140 - r * 0.3, r * 0.35), fill="#FFFFFF", opacity=0.25))
    s.add(draw_icon(icon_police_car(), scale(3.0).then(translate(-560, 380))))
    return s


def title_banner():
    s = Sprite()
    for sx in (-1, 1):
        tail = polygon([(sx * 380, -40), (sx * 520, -40), (sx * 470, 30), (sx * 520, 100), (sx * 380, 100)])
        s.add(solid(tail, "#D63B3B", 8))
    s.add(solid(rect(-440, -90, 880, 170, 40), "#F0504A", 10))
    s.add(El(rect(-410, -70, 820, 36, 18), fill="#FFFFFF", opacity=0.3))
    for sx in (-1, 1):
        s.add(El(star(sx * 390, -6, 26, 12, 5, 0, 3), fill=P.YELLOW, stroke=OL, width=5))
    return s


# ============================================================================

def sprites():
    out = []
    for i in range(5):
        out.append(("UI/Frame/stamp_%02d" % (i + 1), stamp(i)))
    out.append(("UI/Frame/stamp_slot", stamp_slot()))
    for i in range(5):
        out.append(("UI/Frame/badge_%02d" % (i + 1), badge(i)))
    out += [
        ("UI/Frame/pause_off_normal", round_button(P.BLUE, ic_pause())),
        ("UI/Frame/pause_off_pressed", round_button(P.BLUE, ic_pause(), True)),
        ("UI/Frame/pause_on_normal", round_button(P.GREEN, ic_play())),
        ("UI/Frame/pause_on_pressed", round_button(P.GREEN, ic_play(), True)),
        ("UI/Frame/home_normal", round_button(P.ORANGE, ic_home())),
        ("UI/Frame/home_pressed", round_button(P.ORANGE, ic_home(), True)),
        ("UI/Frame/next_normal", pill_button(P.GREEN, ic_next())),
        ("UI/Frame/next_pressed", pill_button(P.GREEN, ic_next(), True)),
        ("UI/Frame/pause_overlay", pause_overlay()),
        ("UI/Frame/pause_dim", pause_dim()),
        ("UI/Loading/loading_background", loading_background()),
        ("UI/Loading/progress_frame", bar_frame()),
        ("UI/Loading/progress_fill", bar_fill()),
        ("UI/Menu/menu_background", menu_background()),
        ("UI/Menu/title_banner", title_banner()),
        ("UI/Menu/start_normal", round_button(P.GREEN, ic_play(1.6), r=130)),
        ("UI/Menu/start_pressed", round_button(P.GREEN, ic_play(1.6), True, r=130)),
        ("UI/Menu/award_normal", round_button(P.PURPLE, ic_trophy())),
        ("UI/Menu/award_pressed", round_button(P.PURPLE, ic_trophy(), True)),
        ("UI/Menu/settings_normal", round_button("#8C9BB8", ic_gear())),
        ("UI/Menu/settings_pressed", round_button("#8C9BB8", ic_gear(), True)),
        ("UI/Menu/help_normal", round_button(P.TEAL, ic_help(), r=64)),
        ("UI/Menu/help_pressed", round_button(P.TEAL, ic_help(), True, r=64)),
        ("UI/Menu/skip_normal", pill_button(P.PINK, ic_skip(), w=220, h=110)),
        ("UI/Menu/skip_pressed", pill_button(P.PINK, ic_skip(), True, w=220, h=110)),
        ("UI/Common/close_normal", round_button(P.RED, ic_close(), r=56)),
        ("UI/Common/close_pressed", round_button(P.RED, ic_close(), True, r=56)),
    ]
    for k, f in enumerate(ICONS):
        out.append(("UI/Icon/game_%02d" % (k + 1), draw_icon(f(), scale(1.0))))
    res = []
    for p, s in out:
        if p.endswith("background"):
            s.vb = (-W // 2, -H // 2, W, H)
        else:
            s = s.centred()
        if p.endswith("pause_dim"):
            s.vb = (-50, -50, 100, 100)  # no clear margin: stretched over the screen, it reaches every edge
        res.append((p, s))
    return res


def icon_for_video(k, sc):
    return draw_icon(ICONS[k](), scale(sc))
