"""The ending (the jail, the sparkles, the gift box), the 28 trophies and their award board, and
the parental gate's panel, pad and number words.

Trophies are round plaques: a ring in the row's metal (bronze, silver, gold, ruby) around one
picture of police work. A locked place shows the same picture as a dim silhouette behind a
padlock, so a child can guess what is still to win.
"""

import math

import palette as P
import scene_doc as D
import sounds as S
import ui as U
from game01 import loop_clip, once_clip, track
from svg import El, Path, Sprite, circle, ellipse, linear_gradient, polygon, rect, rotate, rounded_polygon, scale, star, translate

OL = P.OUTLINE
LW = P.LINE_UI
W, H = 1920, 1080
BG_W = W  # backgrounds are one screen wide and drawn stretched to reach 19.5:9 screens
BG_STRETCH = 2340 / 1920

solid = U.solid
fill = U.fill
line = U.line


# ============================================================================
# Trophy pictures: (path, role, colour) in a 100 x 100 box, like ui.py's icons
# ============================================================================

def ic_badge():
    sh = star(0, 0, 44, 26, 6, 0, 5)
    return [(sh, "fill", P.GOLD), (circle(0, 0, 18), "fill", P.POLICE_BLUE), (star(0, 0, 9, 4, 5, 0, 1), "flat", "#FFFFFF")]


def ic_medal():
    return [(polygon([(-22, -46), (-4, -46), (8, -8), (-10, -8)]), "fill", P.RED),
            (polygon([(22, -46), (4, -46), (-8, -8), (10, -8)]), "fill", P.BLUE),
            (circle(0, 14, 28), "fill", P.GOLD), (star(0, 14, 14, 6, 5, 0, 1.5), "flat", "#FFFFFF")]


def ic_cup():
    return [(Path().M(-32, -40).L(32, -40).Q(32, 14, 0, 18).Q(-32, 14, -32, -40).Z(), "fill", P.GOLD),
            (Path().M(-32, -30).Q(-54, -30, -48, -8).Q(-44, 4, -24, 6), "line", (OL, 8)),
            (Path().M(32, -30).Q(54, -30, 48, -8).Q(44, 4, 24, 6), "line", (OL, 8)),
            (rect(-8, 16, 16, 14), "fill", P.GOLD_DARK), (rect(-26, 28, 52, 14, 5), "fill", P.GOLD_DARK),
            (star(0, -14, 12, 5, 5, 0, 1), "flat", "#FFFFFF")]


def ic_star():
    return [(star(0, 2, 46, 20, 5, 0, 6), "fill", P.YELLOW), (circle(-10, -4, 4), "flat", OL), (circle(10, -4, 4), "flat", OL),
            (Path().M(-8, 8).Q(0, 16, 8, 8), "line", (OL, 4))]


def ic_handcuffs():
    return [(circle(-20, 10, 20), "line", (P.SILVER, 12)), (circle(-20, 10, 20), "line", (OL, 3)),
            (circle(22, 10, 20), "line", (P.SILVER, 12)), (circle(22, 10, 20), "line", (OL, 3)),
            (Path().M(-4, -16).Q(0, -30, 6, -16), "line", (P.GREY, 8))]


def ic_cap():
    return [(Path().M(-40, 0).Q(-44, -40, 0, -42).Q(44, -40, 40, 0).Z(), "fill", P.POLICE_BLUE),
            (rect(-44, -4, 88, 14, 6), "fill", "#2E2B3A"),
            (Path().M(-40, 10).Q(0, 30, 40, 10).Q(40, 20, 0, 34).Q(-40, 20, -40, 10).Z(), "fill", "#2E2B3A"),
            (star(0, -20, 11, 5, 6, 0, 1), "fill", P.GOLD)]


def ic_whistle():
    return [(Path().M(-36, -10).L(10, -10).L(10, -22).L(24, -22).L(24, -10).Q(42, 0, 30, 20).Q(10, 38, -10, 20).L(-36, 6).Z(), "fill", P.SILVER),
            (circle(10, 10, 9), "flat", "#2E2B3A"), (Path().M(-36, -30).Q(-50, -40, -40, -50), "line", (P.RED, 6))]


def ic_flashlight():
    return [(polygon([(-12, -30), (12, -30), (20, -46), (-20, -46)]), "fill", P.YELLOW),
            (rect(-12, -30, 24, 70, 8), "fill", P.RED), (rect(-6, -10, 12, 12, 3), "flat", "#FFFFFF"),
            (polygon([(-20, -46), (20, -46), (34, -60), (-34, -60)]), "flat", "#FFF3B0")]


def ic_key():
    return [(circle(-20, -14, 20), "fill", P.GOLD), (circle(-20, -14, 8), "flat", "#FFFFFF"),
            (Path().M(-4, 0).L(36, 40), "line", (OL, 16)), (Path().M(-4, 0).L(36, 40), "line", (P.GOLD, 9)),
            (Path().M(22, 26).L(32, 16), "line", (P.GOLD_DARK, 8)), (Path().M(30, 34).L(40, 24), "line", (P.GOLD_DARK, 8))]


def ic_padlock_icon():
    return [(Path().M(-20, -6).L(-20, -22).Q(-20, -44, 0, -44).Q(20, -44, 20, -22).L(20, -6), "line", (OL, 14)),
            (Path().M(-20, -6).L(-20, -22).Q(-20, -44, 0, -44).Q(20, -44, 20, -22).L(20, -6), "line", (P.SILVER, 7)),
            (rect(-32, -8, 64, 50, 10), "fill", P.GOLD), (circle(0, 12, 7), "flat", OL), (rect(-3, 12, 6, 16), "flat", OL)]


def ic_shield():
    sh = Path().M(0, -44).L(36, -30).Q(38, 20, 0, 44).Q(-38, 20, -36, -30).Z()
    return [(sh, "fill", P.POLICE_BLUE), (star(0, -2, 20, 9, 5, 0, 2), "fill", P.GOLD),
            (Path().M(-24, -24).Q(-10, -34, 0, -34), "line", ("#FFFFFF", 5))]


def ic_footprints():
    out = []
    for x, y, a in ((-16, 20, -10), (16, -14, 10)):
        t = rotate(a).then(translate(x, y))
        out.append((ellipse(0, 6, 11, 17).transformed(t), "fill", P.BROWN))
        for k, (tx, ty) in enumerate(((-9, -16), (-2, -20), (5, -19), (11, -14))):
            out.append((circle(tx, ty, 4).transformed(t), "flat", P.BROWN))
    return out


def ic_notebook():
    return [(rect(-30, -40, 60, 80, 6), "fill", P.ORANGE), (rect(-22, -30, 44, 60, 3), "flat", "#FFFFFF"),
            (Path().M(-14, -16).L(14, -16).M(-14, -4).L(14, -4).M(-14, 8).L(8, 8), "line", ("#9AA6BC", 4)),
            (Path().M(28, 40).L(44, -20), "line", (OL, 10)), (Path().M(28, 40).L(44, -20), "line", (P.YELLOW, 5))]


def ic_radio():
    return [(Path().M(14, -26).L(14, -48), "line", (OL, 8)), (rect(-20, -28, 40, 70, 10), "fill", "#4A5366"),
            (rect(-12, -18, 24, 18, 4), "flat", "#A8DB3A"), (circle(0, 20, 8), "flat", "#C9D1DC"),
            (circle(-9, 6, 3), "flat", "#FFFFFF"), (circle(9, 6, 3), "flat", "#FFFFFF")]


def ic_siren():
    return [(Path().M(-24, 20).L(-24, -8).Q(-24, -34, 0, -34).Q(24, -34, 24, -8).L(24, 20).Z(), "fill", P.RED),
            (rect(-34, 18, 68, 16, 5), "fill", "#4A5366"), (Path().M(-10, -16).Q(-12, -26, -2, -28), "line", ("#FFFFFF", 5)),
            (Path().M(-44, -30).L(-34, -22).M(44, -30).L(34, -22).M(0, -50).L(0, -40), "line", (P.YELLOW, 6))]


def ic_cone():
    return [(polygon([(-8, -44), (8, -44), (28, 30), (-28, 30)]), "fill", P.ORANGE),
            (polygon([(-14, -18), (14, -18), (18, -4), (-18, -4)]), "flat", "#FFFFFF"),
            (polygon([(-21, 6), (21, 6), (24, 16), (-24, 16)]), "flat", "#FFFFFF"),
            (rect(-40, 28, 80, 12, 4), "fill", P.ORANGE)]


def ic_donut():
    return [(circle(0, 0, 38), "fill", "#E8B27A"), (circle(0, -3, 33), "flat", P.PINK), (circle(0, 0, 12), "fill", "#FFFFFF"),
            (Path().M(-20, -18).L(-14, -14).M(16, -20).L(20, -12).M(22, 8).L(16, 12).M(-24, 8).L(-18, 14), "line", (P.YELLOW, 4))]


def ic_bicycle():
    return [(circle(-26, 14, 18), "line", (OL, 6)), (circle(26, 14, 18), "line", (OL, 6)),
            (Path().M(-26, 14).L(-8, -14).L(18, -14).L(26, 14).M(-8, -14).L(2, 14).L(18, -14), "line", (P.POLICE_BLUE, 7)),
            (Path().M(-14, -24).L(0, -24).M(12, -26).L(24, -28), "line", (OL, 6))]


def ic_helicopter():
    return [(Path().M(-40, -34).L(40, -34), "line", (OL, 7)), (Path().M(0, -34).L(0, -22), "line", (OL, 6)),
            (ellipse(-4, 0, 28, 22), "fill", P.POLICE_BLUE), (Path().M(20, 0).L(48, -6), "line", (P.POLICE_BLUE, 9)),
            (ellipse(-12, -4, 12, 10), "flat", "#BFE8FF"), (Path().M(-24, 28).L(16, 28), "line", (OL, 6))]


def ic_dog():
    return [(ellipse(0, 6, 30, 28), "fill", P.BROWN), (ellipse(-28, -4, 10, 22).transformed(rotate(20, -28, -4)), "fill", "#6D4424"),
            (ellipse(28, -4, 10, 22).transformed(rotate(-20, 28, -4)), "fill", "#6D4424"),
            (ellipse(0, 20, 14, 10), "fill", "#E8C9A6"), (circle(0, 14, 5), "flat", OL),
            (circle(-11, -2, 4), "flat", OL), (circle(11, -2, 4), "flat", OL),
            (Path().M(-26, -30).Q(0, -44, 26, -30).L(22, -20).Q(0, -30, -22, -20).Z(), "fill", P.POLICE_BLUE)]


def ic_map():
    return [(polygon([(-40, -30), (-14, -38), (14, -30), (40, -38), (40, 30), (14, 38), (-14, 30), (-40, 38)]), "fill", "#FFF1C1"),
            (Path().M(-30, 20).Q(-10, -6, 6, 10).Q(20, 22, 26, -14), "line", (P.RED, 4)),
            (Path().M(20, -24).L(32, -12).M(32, -24).L(20, -12), "line", (P.RED, 5))]


def ic_compass():
    return [(circle(0, 0, 38), "fill", "#FFFFFF"), (polygon([(0, -30), (8, 0), (0, 30), (-8, 0)]), "flat", P.RED),
            (polygon([(0, 30), (8, 0), (-8, 0)]), "flat", "#4A5366"), (circle(0, 0, 5), "flat", OL)]


def ic_clock():
    return [(circle(0, 4, 36), "fill", P.TEAL), (circle(0, 4, 27), "flat", "#FFFFFF"),
            (Path().M(0, 4).L(0, -14).M(0, 4).L(14, 10), "line", (OL, 5)),
            (circle(-26, -30, 10), "fill", P.YELLOW), (circle(26, -30, 10), "fill", P.YELLOW)]


def ic_jail():
    return [(rect(-34, -36, 68, 72, 6), "fill", "#8C93A0"),
            (Path().M(-18, -36).L(-18, 36).M(0, -36).L(0, 36).M(18, -36).L(18, 36), "line", (OL, 7)),
            (rect(-34, -36, 68, 10), "flat", "#4A5366")]


def ic_crown():
    return [(polygon([(-36, 20), (-40, -24), (-18, -4), (0, -34), (18, -4), (40, -24), (36, 20)]), "fill", P.GOLD),
            (rect(-38, 16, 76, 14, 4), "fill", P.GOLD_DARK), (circle(0, 4, 6), "flat", P.RED),
            (circle(-20, 8, 4), "flat", P.BLUE), (circle(20, 8, 4), "flat", P.GREEN)]


def ic_car():
    return U.icon_police_car()


def ic_magnifier():
    return U.icon_magnifier()


def ic_camera():
    return U.icon_camera()


def ic_fingerprint():
    return U.icon_fingerprint()


def ic_photo():
    return U.icon_photo()


# Board order: row 1 the detective's kit, row 2 out on patrol, row 3 the station, row 4 the big wins.
TROPHIES = [
    ("badge", ic_badge), ("magnifier", ic_magnifier), ("car", ic_car), ("medal", ic_medal),
    ("camera", ic_camera), ("fingerprint", ic_fingerprint), ("handcuffs", ic_handcuffs),
    ("cap", ic_cap), ("whistle", ic_whistle), ("flashlight", ic_flashlight), ("footprints", ic_footprints),
    ("notebook", ic_notebook), ("radio", ic_radio), ("siren", ic_siren),
    ("key", ic_key), ("shield", ic_shield), ("cone", ic_cone), ("donut", ic_donut),
    ("bicycle", ic_bicycle), ("dog", ic_dog), ("map", ic_map),
    ("helicopter", ic_helicopter), ("compass", ic_compass), ("clock", ic_clock), ("photo", ic_photo),
    ("jail", ic_jail), ("star", ic_star), ("crown", ic_crown),
]
assert len(TROPHIES) == 28
# One ring metal per row.
METALS = [("#E8955A", "#B86A34"), ("#BFD4F2", "#7F96BD"), (P.GOLD, P.GOLD_DARK), ("#F0607A", "#B83654")]
TROPHY_R = 100


def trophy(n):
    """Trophy n (1..28): a plaque of the row's metal round a picture, pivot at the centre."""
    face, rim = METALS[(n - 1) // 7]
    s = Sprite()
    s.add(solid(circle(0, 6, TROPHY_R), rim))
    top = circle(0, 0, TROPHY_R)
    s.add(solid(top, face))
    s.add(solid(circle(0, 0, TROPHY_R - 18), "#FFF8EC", 6))
    s.add(El(star(0, -TROPHY_R + 9, 8, 3.5, 5, 0, 1), fill="#FFFFFF"))
    s.add(U.shine_band(top, -TROPHY_R, -TROPHY_R + 30))
    s.add(U.draw_icon(TROPHIES[n - 1][1](), scale(1.45)))
    return s


def trophy_locked(n):
    """The locked look: the same picture as a silhouette, and a padlock."""
    s = Sprite()
    s.add(El(circle(0, 6, TROPHY_R), fill="#5A5470", stroke=OL, width=LW))
    s.add(El(circle(0, 0, TROPHY_R), fill="#8E86A8", stroke=OL, width=LW))
    s.add(El(circle(0, 0, TROPHY_R - 18), fill="#B7B0CC", stroke=OL, width=6))
    s.add(U.draw_icon(TROPHIES[n - 1][1](), scale(1.45), ink="#6E6688"))
    s.add(U.draw_icon(ic_padlock_icon(), scale(0.62).then(translate(58, 58))))
    return s


def shine():
    """Soft golden rays behind the trophy won last; it turns slowly."""
    s = Sprite()
    for k in range(10):
        a0 = k * 36
        p = [(0, 0)] + [(160 * math.cos(math.radians(a)), 160 * math.sin(math.radians(a))) for a in (a0 - 8, a0 + 8)]
        s.add(El(polygon(p), fill=P.YELLOW, opacity=0.6 if k % 2 == 0 else 0.4))
    s.add(El(circle(0, 0, 118), fill="#FFF6C8", opacity=0.85))
    for x, y, r in ((-130, -110, 18), (140, -90, 14), (120, 130, 16)):
        s.add(El(star(x, y, r, r * 0.4, 4, 0, 2), fill="#FFFFFF"))
    return s


def sparkle_particle():
    return Sprite([El(star(0, 0, 40, 14, 4, 0, 4), fill="#FFE45C", stroke="#FFFFFF", width=4)])


# ============================================================================
# The board
# ============================================================================

BOARD_STEP_X, BOARD_STEP_Y = 230, 215
SHELF_Y = [-300, -85, 130, 345]  # svg y of each row's shelf top (y down)


def board_background():
    s = Sprite(defs=[linear_gradient("awardwall", 0, -H / 2, 0, H / 2, [(0, "#6C4FA8"), (1, "#A889DA")])])
    s.add(El(rect(-BG_W / 2, -H / 2, BG_W, H), fill="url(#awardwall)"))
    for k in range(-12, 13):  # a soft diamond wallpaper
        for j in range(-3, 4):
            x, y = k * 100 + (50 if j % 2 else 0), j * 160
            s.add(El(star(x, y, 16, 7, 4, 0, 2), fill="#FFFFFF", opacity=0.08))
    s.vb = (-BG_W // 2, -H // 2, BG_W, H)
    return s


def cabinet():
    """The trophy cabinet: four shelves the trophies stand on, drawn behind them."""
    s = Sprite()
    s.add(solid(rect(-880, -470, 1760, 980, 40), "#8A5530"))
    s.add(El(rect(-840, -430, 1680, 900, 26), fill="#4E2F6E", stroke=OL, width=6))
    for y in SHELF_Y:
        s.add(solid(rect(-850, y + 96, 1700, 26, 10), "#C9874E", 6))
        s.add(El(rect(-840, y + 122, 1680, 14), fill="#2A1A40", opacity=0.25))
    s.add(El(rect(-840, -430, 1680, 40, 20), fill="#FFFFFF", opacity=0.08))
    return s


def popup_card():
    """The card of a locked trophy: the mystery trophy, the gift box, the road of five badges."""
    s = Sprite()
    s.add(solid(rect(-420, -300, 840, 600, 60), P.CREAM, 10))
    s.add(El(rect(-390, -270, 780, 140, 40), fill="#FFE9B8"))
    s.add(U.draw_icon(ic_star(), scale(0.6).then(translate(-330, -200))))
    s.add(U.draw_icon(ic_star(), scale(0.6).then(translate(330, -200))))
    for k, n in enumerate((15, 1, 22)):  # trophies to win, in a row across the band
        s.add(trophy(n).transformed(scale(0.38).then(translate(-110 + k * 110, -200))))
    # a locked plaque, a big question mark over it
    s.add(El(circle(-170, 10, 120), fill="#8E86A8", stroke=OL, width=LW))
    s.add(El(circle(-170, 10, 98), fill="#B7B0CC", stroke=OL, width=6))
    q = (Path().M(-214, -30).Q(-214, -80, -170, -80).Q(-124, -80, -124, -36).Q(-124, -4, -158, 8)
         .L(-158, 36).L(-182, 36).L(-182, -10).Q(-148, -16, -148, -38).Q(-148, -58, -170, -58).Q(-190, -58, -190, -30).Z())
    s.add(El(q, fill="#FFFFFF", stroke=OL, width=6))
    s.add(El(circle(-170, 66, 15), fill="#FFFFFF", stroke=OL, width=6))
    # an arrow to the gift box that will bring it
    s.add(solid(rounded_polygon([(-20, -14), (40, -14), (40, -38), (90, 10), (40, 58), (40, 34), (-20, 34)], 8), P.GREEN, 7))
    s.add(gift_body_art().transformed(scale(0.62).then(translate(230, 90))))
    s.add(gift_lid_art().transformed(scale(0.62).then(translate(230, 90))))
    # five little stamps: play all five games
    for i in range(5):
        s.add(U.stamp(i).transformed(scale(0.34).then(translate(-240 + i * 120, 214))))
    return s


# ============================================================================
# The ending
# ============================================================================

FLOOR_Y = 300  # svg y where the floor starts


def ending_background():
    s = Sprite(defs=[linear_gradient("jailwall", 0, -H / 2, 0, FLOOR_Y, [(0, "#7C8FB8"), (1, "#AFC0DE")])])
    s.add(El(rect(-BG_W / 2, -H / 2, BG_W, H), fill="url(#jailwall)"))
    for j, y in enumerate(range(-H // 2, FLOOR_Y, 60)):  # bricks
        off = 60 if j % 2 else 0
        for x in range(-BG_W // 2 - 120 + off, BG_W // 2, 120):
            s.add(El(rect(x + 4, y + 4, 112, 52, 10), fill="#FFFFFF", opacity=0.1))
    # floor
    s.add(El(rect(-BG_W / 2, FLOOR_Y, BG_W, H / 2 - FLOOR_Y), fill="#5E6C8C"))
    s.add(El(rect(-BG_W / 2, FLOOR_Y, BG_W, 14), fill="#4A5676"))
    for x in range(-BG_W // 2, BG_W // 2, 180):
        s.add(El(polygon([(x, FLOOR_Y + 14), (x + 90, FLOOR_Y + 14), (x + 30, H / 2), (x - 60, H / 2)]), fill="#FFFFFF", opacity=0.05))
    s.vb = (-BG_W // 2, -H // 2, BG_W, H)
    return s


def ending_props():
    """What hangs on the wall: the barred window, a poster and the lamp, drawn unstretched."""
    s = Sprite()
    # a barred window with the night sky and the moon
    wx, wy = -860, -250
    s.add(solid(rect(wx, wy, 300, 200, 30), "#2C3E7A"))
    s.add(El(circle(wx + 230, wy + 56, 30), fill="#FFE9A0"))
    for x, y in ((60, 40), (120, 120), (180, 150), (40, 150)):
        s.add(El(star(wx + x, wy + y, 10, 4, 5, 0, 1), fill="#FFFFFF"))
    for x in (60, 120, 180, 240):
        s.add(line(Path().M(wx + x, wy).L(wx + x, wy + 200), "#4A5366", 12))
    s.add(El(rect(wx, wy, 300, 200, 30), stroke=OL, width=LW))
    # a "wanted" poster with a question-mark face, and a lamp
    px, py = 640, -300
    s.add(solid(rect(px, py, 220, 280, 12), "#FFF1C1", 6))
    s.add(El(circle(px + 110, py + 110, 60), fill="#E8D5A6", stroke=OL, width=5))
    s.add(El(star(px + 110, py + 110, 30, 13, 5, 0, 3), fill=P.GOLD, stroke=OL, width=4))
    s.add(El(rect(px + 30, py + 210, 160, 16, 8), fill="#C9874E"))
    s.add(El(rect(px + 30, py + 240, 120, 12, 6), fill="#C9874E"))
    s.add(solid(rect(-40, -H / 2 - 10, 80, 70, 14), "#2C3E7A", 6))
    s.add(El(polygon([(-30, -H / 2 + 56), (30, -H / 2 + 56), (300, FLOOR_Y), (-300, FLOOR_Y)]), fill="#FFF8D8", opacity=0.18))
    return s


CELL_W, CELL_H = 520, 620


def cell_back():
    """The inside of the cell: a darker wall and a bench, drawn behind the criminal."""
    s = Sprite()
    s.add(solid(rect(-CELL_W / 2, -CELL_H, CELL_W, CELL_H, 24), "#56607E"))
    for j, y in enumerate(range(-CELL_H + 20, -40, 70)):
        off = 45 if j % 2 else 0
        for x in range(-CELL_W // 2 + 10 - off, CELL_W // 2 - 40, 90):
            s.add(El(rect(max(x, -CELL_W / 2 + 10), y, 80, 58, 8), fill="#FFFFFF", opacity=0.06))
    s.add(solid(rect(-CELL_W / 2 + 30, -170, 200, 30, 8), "#A0673A", 5))
    return s


def cell_bars():
    """The cell's front: a frame and the bars that slide down to lock the criminal in."""
    s = Sprite()
    for k in range(7):
        x = -CELL_W / 2 + 40 + k * (CELL_W - 80) / 6
        s.add(solid(rect(x - 11, -CELL_H + 30, 22, CELL_H - 30, 11), "#8C93A0", 6))
        s.add(El(rect(x - 5, -CELL_H + 40, 6, CELL_H - 60, 3), fill="#FFFFFF", opacity=0.45))
    for y in (-CELL_H + 20, -CELL_H / 2 - 10):
        s.add(solid(rect(-CELL_W / 2 + 10, y, CELL_W - 20, 30, 12), "#6C7486", 6))
    s.add(solid(rect(130, -CELL_H / 2 - 36, 60, 80, 12), P.GOLD, 6))  # the lock
    s.add(El(circle(160, -CELL_H / 2 - 4, 9), fill=OL))
    return s


def cell_frame():
    s = Sprite()
    s.add(solid(rect(-CELL_W / 2 - 40, -CELL_H - 50, CELL_W + 80, 60, 16), "#4A5366"))
    s.add(El(rect(-CELL_W / 2 - 30, -CELL_H - 44, CELL_W + 60, 16, 8), fill="#FFFFFF", opacity=0.2))
    for sx in (-1, 1):
        s.add(solid(rect(sx * (CELL_W / 2 + 10) - 30, -CELL_H - 10, 60, CELL_H + 20, 14), "#4A5366"))
    return s


GIFT_W = 300


def gift_body_art():
    s = Sprite()
    s.add(solid(rect(-GIFT_W / 2, -170, GIFT_W, 200, 24), P.RED))
    s.add(El(rect(-GIFT_W / 2 + 16, -160, 40, 180, 16), fill="#FFFFFF", opacity=0.2))
    s.add(solid(rect(-28, -170, 56, 200), P.YELLOW, 6))
    for x, y in ((-100, -110), (90, -60), (-80, -20), (100, -140)):
        s.add(El(star(x, y, 14, 6, 5, 0, 1), fill="#FFFFFF", opacity=0.85))
    return s


def gift_lid_art():
    s = Sprite()
    for sx in (-1, 1):
        bow = Path().M(0, -200).Q(sx * 90, -290, sx * 110, -230).Q(sx * 110, -190, 0, -200).Z()
        s.add(solid(bow, P.YELLOW, 7))
    s.add(solid(rect(-GIFT_W / 2 - 20, -210, GIFT_W + 40, 56, 18), "#E03C3C"))
    s.add(solid(rect(-30, -210, 60, 56), P.YELLOW, 6))
    s.add(solid(circle(0, -206, 22), P.GOLD, 6))
    return s


def gift_body():
    return gift_body_art()


def gift_lid():
    return gift_lid_art()


def glow():
    s = Sprite()
    for r, o in ((210, 0.2), (160, 0.25), (110, 0.3)):
        s.add(El(circle(0, 0, r), fill="#FFE45C", opacity=o))
    return s


# ============================================================================
# The parental gate
# ============================================================================

def gate_panel():
    s = Sprite()
    s.add(El(rect(-560, -410, 1120, 860, 70), fill="#2A1A40", opacity=0.25))
    s.add(solid(rect(-560, -430, 1120, 860, 70), P.CREAM, 10))
    s.add(El(rect(-520, -395, 1040, 100, 40), fill="#DDEBFF"))
    s.add(El(rect(-520, -270, 1040, 160, 40), fill="#FFFFFF", stroke="#C9D3E3", width=5))
    return s


def gate_key(pressed=False):
    s = Sprite()
    lip = 10
    dy = lip - 2 if pressed else 0
    s.add(solid(rect(-70, -60 + lip, 140, 120, 34), "#98A4B5"))
    top = rect(-70, -60 + dy, 140, 120, 34)
    s.add(solid(top, "#E8EEF7" if pressed else "#FFFFFF"))
    if not pressed:
        s.add(El(rect(-52, -50, 104, 24, 12), fill="#DDEBFF", opacity=0.9))
    return s


def gate_slot():
    s = Sprite()
    s.add(El(rect(-60, -70, 120, 140, 24), fill="#FFFFFF", stroke="#9AA6BC", width=6))
    s.add(El(rect(-36, 46, 72, 8, 4), fill="#C9D3E3"))
    return s


def sprites():
    for n in range(1, 29):
        yield "Award/Trophy/trophy_%02d" % n, trophy(n)
        yield "Award/Trophy/locked_%02d" % n, trophy_locked(n)
    yield "Award/shine", shine()
    yield "Award/board", board_background()
    yield "Award/cabinet", cabinet()
    yield "Award/popup", popup_card()
    yield "Ending/background", ending_background()
    yield "Ending/props", ending_props()
    yield "Ending/cell_back", cell_back()
    yield "Ending/cell_bars", cell_bars()
    yield "Ending/cell_frame", cell_frame()
    yield "Ending/gift_body", gift_body()
    yield "Ending/gift_lid", gift_lid()
    yield "Ending/glow", glow()
    yield "Ending/sparkle", sparkle_particle()
    yield "KidsLock/Images/panel", gate_panel()
    yield "KidsLock/Images/key_normal", gate_key(False)
    yield "KidsLock/Images/key_pressed", gate_key(True)
    yield "KidsLock/Images/slot", gate_slot()


# ============================================================================
# The gate's words (text pictures, made by the engine at load time)
# ============================================================================

WORDS = {
    "en": (["zero", "one", "two", "three", "four", "five", "six", "seven", "eight", "nine"], ",",
           "Grown-ups: type these numbers"),
    "ko": (["영", "일", "이", "삼", "사", "오", "육", "칠", "팔", "구"], ",", "보호자 확인: 숫자를 눌러 주세요"),
    "ja": (["ぜろ", "いち", "に", "さん", "よん", "ご", "ろく", "なな", "はち", "きゅう"], "、",
           "おうちの方へ：数字を押してください"),
    "zh": (["零", "壹", "贰", "叁", "肆", "伍", "陆", "柒", "捌", "玖"], "，", "家长确认：请按下这些数字"),
    "es": (["cero", "uno", "dos", "tres", "cuatro", "cinco", "seis", "siete", "ocho", "nueve"], ",",
           "Adultos: pulsad estos números"),
    "pt": (["zero", "um", "dois", "três", "quatro", "cinco", "seis", "sete", "oito", "nove"], ",",
           "Adultos: toquem nestes números"),
    "ru": (["ноль", "один", "два", "три", "четыре", "пять", "шесть", "семь", "восемь", "девять"], ",",
           "Для взрослых: нажмите эти цифры"),
}
WORD_SIZE = 68


def text_sprite(text, size, colour=OL, bold=True):
    return {"text": text, "size": size, "bold": bold, "color": colour}


def gate_documents():
    for code, (words, comma, title) in WORDS.items():
        folder = "KidsLock/Images/res-%s/" % code
        for n, w in enumerate(words):
            yield folder + "kidslock_wordnum_%d" % n, text_sprite(w, WORD_SIZE, P.POLICE_DARK)
        yield folder + "kidslock_wordnum_comma", text_sprite(comma, WORD_SIZE, P.POLICE_DARK)
        yield folder + "title", text_sprite(title, 46)
    for n in range(10):
        yield "KidsLock/Images/kidslock_num_%d" % n, text_sprite(str(n), 84, P.POLICE_BLUE)


# ============================================================================
# Controllers
# ============================================================================

JAIL_TIME = 1.4


def jail_controller():
    """The bars drop into place with a clank and a bounce; the last event says the jail is shut."""
    return {
        "clips": {"Close": once_clip(JAIL_TIME, [
            track("Bars", "position.y", [(0, 12.5), (0.45, 12.5), (0.9, -0.25), (1.0, 0.1), (1.1, -0.05), (1.2, 0)]),
            track("Frame", "scale", [(0, 1.0), (0.9, 1.0), (0.95, 1.03), (1.05, 1.0)]),
        ], events=[{"time": JAIL_TIME, "function": "OnAnimation_End"}])},
        "layers": [{"name": "Base", "states": [{"name": "Close", "clip": "Close"}]}],
    }


def gift_controller():
    """Waits wiggling to be touched; Touch throws the lid off and lifts the trophy out."""
    return {
        "parameters": [{"name": "Touch", "type": "trigger"}],
        "clips": {
            "Wiggle": loop_clip(1.6, [
                track("Body", "rotation", [(0, 0), (0.1, -5), (0.2, 5), (0.3, -4), (0.4, 0), (1.6, 0)]),
                track("Lid", "rotation", [(0, 0), (0.1, -6), (0.2, 6), (0.3, -5), (0.4, 0), (1.6, 0)]),
                track("Lid", "position.y", [(0, 0), (0.15, 0.12), (0.3, 0), (1.6, 0)]),
                track("Glow", "scale", [(0, 1.0), (0.8, 1.12), (1.6, 1.0)]),
                track("Prize", "active", [(0, False)]),
            ]),
            "Open": once_clip(0.9, [
                track("Lid", "position.y", [(0, 0), (0.35, 2.6)]),
                track("Lid", "rotation", [(0, 0), (0.35, 28)]),
                track("Lid", "active", [(0, True), (0.35, False)]),
                track("Prize", "active", [(0, True)]),
                track("Prize", "position.y", [(0, -0.6), (0.45, 3.1), (0.6, 2.8)]),
                track("Prize", "scale", [(0, 0.2), (0.45, 1.25), (0.6, 1.1)]),
                track("Glow", "scale", [(0, 1.0), (0.5, 1.35)]),
                track("Glow", "position.y", [(0, 1.2), (0.45, 2.8)]),
            ]),
            "Opened": loop_clip(2.0, [
                track("Lid", "active", [(0, False)]),
                track("Prize", "active", [(0, True)]),
                track("Prize", "position.y", [(0, 2.8), (1.0, 2.95), (2.0, 2.8)]),
                track("Prize", "scale", [(0, 1.1)]),
                track("Prize", "rotation", [(0, -3), (1.0, 3), (2.0, -3)]),
                track("Glow", "position.y", [(0, 2.8)]),
                track("Glow", "scale", [(0, 1.35), (1.0, 1.45), (2.0, 1.35)]),
            ]),
        },
        "layers": [{"name": "Base", "default": "Wiggle", "states": [
            {"name": "Wiggle", "clip": "Wiggle"},
            {"name": "Open", "clip": "Open", "transitions": [{"to": "Opened", "exitTime": 1}]},
            {"name": "Opened", "clip": "Opened"},
        ], "anyState": [{"to": "Open", "trigger": "Touch"}]}],
    }


def trophy_controller():
    """A lit trophy hops and spins when touched; the shine turns slowly all the time."""
    return {
        "parameters": [{"name": "Touch", "type": "trigger"}],
        "clips": {
            "Idle": loop_clip(6.0, [track("Shine", "rotation", [(0, 0), (6.0, -360)]),
                                    track("On", "scale", [(0, 1.0)])]),
            "Touch": once_clip(0.6, [
                track("Shine", "rotation", [(0, 0), (0.6, -36)]),
                track("On", "scale", [(0, 1.0), (0.12, 1.25), (0.3, 0.92), (0.45, 1.05), (0.6, 1.0)]),
                track("On", "rotation", [(0, 0), (0.15, -12), (0.3, 10), (0.45, -4), (0.6, 0)]),
            ]),
        },
        "layers": [{"name": "Base", "default": "Idle", "states": [
            {"name": "Idle", "clip": "Idle"},
            {"name": "Touch", "clip": "Touch", "transitions": [{"to": "Idle", "exitTime": 1}]},
        ], "anyState": [{"to": "Touch", "trigger": "Touch", "canTransitionToSelf": True}]}],
    }


def popup_controller():
    return {
        "clips": {"In": once_clip(0.35, [track("Card", "scale", [(0, 0.3), (0.2, 1.08), (0.35, 1.0)])]),
                  "Idle": loop_clip(3.0, [track("Card", "rotation", [(0, -1), (1.5, 1), (3.0, -1)])])},
        "layers": [{"name": "Base", "default": "In", "states": [
            {"name": "In", "clip": "In", "transitions": [{"to": "Idle", "exitTime": 1}]},
            {"name": "Idle", "clip": "Idle"},
        ]}],
    }


# ============================================================================
# Scenes and the gate's layout
# ============================================================================

# The ending's room is drawn in the world: one unit is 100 pixels of the art, the camera shows
# 10.8 units from floor to ceiling like the frame's 1080-unit canvas.
FIG = 0.62      # the criminal's scale in the cell
CELL_X = -1.6
FLOOR = -3.0    # world y of the floor line
GIFT_X = 4.6
TAP = "Sound/Common/tap"
TROPHY_SOUNDS = ["Sound/Award/trophy_%02d" % k for k in (1, 2, 3)]


def sr(name, sprite, order, pos=(0, 0), layer=None, active=True, children=()):
    fields = {"sprite": sprite, "sortingOrder": order}
    if layer:
        fields["sortingLayer"] = layer
    return D.obj(name, [D.comp("SpriteRenderer", **fields)], children, pos=(pos[0], pos[1], 0), active=active)


def ending_scene():
    cell = D.obj("Cell", [], [
        sr("Back", "Ending/cell_back", 1, layer="Background"),
        D.obj("Stand", [], [
            {"prefab": "Suspect/Suspect", "name": "Criminal", "transform": {"position": [0, 0, 0]}},
        ], pos=(0, 3.3 * FIG + 0.2, 0), scale=FIG),
        D.obj("Jail", [
            D.comp("Animator", controller="Ending/JailController"),
            D.comp("EndingJailAnimation", audioClip="Sound/Ending/jail"),
        ], [
            sr("Bars", "Ending/cell_bars", 20, (0, 12.5)),
            sr("Frame", "Ending/cell_frame", 21),
        ]),
    ], pos=(CELL_X, FLOOR, 0))
    sparkles = D.obj("Sparkles", [
        D.comp("ParticleSystem", sprite="Ending/sparkle", playOnAwake=False, loop=True, duration=1.5, rate=16,
               burst=30, lifetime=1.2, speed=2.6, direction=90, spread=360, gravity=0.6, startSize=0.55,
               endSize=0.25, startColor=[1, 1, 1, 1], endColor=[1, 1, 1, 0], maxParticles=120, seed=5,
               sortingOrder=30),
    ], pos=(CELL_X, FLOOR + 4.2, 0))
    gift = D.obj("GiftBox", [], [
        D.obj("Box", [
            D.comp("SortingGroup", sortingOrder=40),
            D.comp("Animator", controller="Ending/GiftController"),
            D.comp("BoxCollider2D", size=[3.6, 3.4], offset=[0, 1.4]),
            D.comp("GiftBoxManager", audioClip="Sound/Ending/gift_open", buttonObject="Canvas/GiftButton",
                   spriteRenderer="GiftBox/Box/Prize", sprites=["Award/Trophy/trophy_%02d" % n for n in range(1, 29)]),
        ], [
            sr("Glow", "Ending/glow", 0, (0, 1.2)),
            sr("Prize", "Award/Trophy/trophy_01", 5, (0, -0.6), active=False),
            sr("Body", "Ending/gift_body", 10),
            sr("Lid", "Ending/gift_lid", 11),
        ]),
    ], pos=(GIFT_X, FLOOR + 0.1, 0), active=False)
    button = D.obj("GiftButton", [
        D.rect((1, 0), (-250, 140), (320, 150)),
        D.comp("Animator", controller="Frame/PulseController"),
    ], [D.ui_image("Art", "UI/Frame/next_normal", extra=[
        D.button("UI/Frame/next_normal", "UI/Frame/next_pressed"),
        D.comp("LoadSceneOnClick", levelName="MainScene", mode="Additive"),
        D.comp("PlaySound", audioClip=TAP),
    ])], active=False)
    canvas = D.canvas("Canvas", 0, (1920, 1080), 1.0, [button])
    manager = D.obj("EndingGameManager", [D.comp(
        "EndingGameManager", suspects=["Cell/Stand/Criminal"], particle="Sparkles",
        giftBoxContainer="GiftBox", giftBoxAudioClip="Sound/Ending/gift_appear")])
    return D.scene([
        D.obj("Main Camera", [D.comp("Camera", orthographicSize=5.4, backgroundColor="#7C8FB8")]),
        D.obj("Background", [D.comp("SpriteRenderer", sprite="Ending/background", sortingOrder=0,
                                    sortingLayer="Background")], scale=(BG_STRETCH, 1, 1)),
        sr("Props", "Ending/props", 0, layer="Background"),
        cell, sparkles, gift, canvas, manager,
    ])


def trophy_place(n):
    r, c = (n - 1) // 7 + 1, n - 7 * ((n - 1) // 7)
    name = "Trophy_%d_%d" % (r, c)
    x = (c - 4) * BOARD_STEP_X
    y = -(SHELF_Y[r - 1] + 96) + 100  # stands on its shelf
    base = "Canvas/Board/" + name
    return D.obj(name, [
        D.rect((0.5, 0.5), (x, y), (200, 200)),
        D.comp("Image", color=[1, 1, 1, 0]),  # the touch area
        D.comp("Animator", controller="Award/TrophyController"),
        D.comp("Trophy", offObject=base + "/Off", offAudioClip="Sound/Award/locked", onObject=base + "/On",
               onAudioClips=TROPHY_SOUNDS, shineObject=base + "/Shine"),
    ], [
        D.ui_image("Shine", "Award/shine", size=(290, 290), raycastTarget=False, active=False),
        D.ui_image("Off", "Award/Trophy/locked_%02d" % n, size=(200, 200), raycastTarget=False),
        D.ui_image("On", "Award/Trophy/trophy_%02d" % n, size=(200, 200), raycastTarget=False, active=False),
    ])


def award_scene():
    popup = D.obj("Popup", [
        D.stretch(),
        D.comp("Image", sprite="UI/Frame/pause_dim", color=[0.16, 0.1, 0.25, 0.6]),
        D.comp("PopupBackground"),
        D.comp("Animator", controller="Award/PopupController"),
    ], [
        D.ui_image("Card", "Award/popup", raycastTarget=False, children=[
            D.ui_image("Close", "UI/Common/close_normal", pos=(400, 280), extra=[
                D.button("UI/Common/close_normal", "UI/Common/close_pressed",
                         [D.call("AwardSceneManager", "AwardSceneManager", "OnDismissAwardPopup")]),
                D.comp("PlaySound", audioClip=TAP),
            ]),
        ]),
    ], active=False)
    home = D.ui_image("HomeButton", "UI/Frame/home_normal", anchor=(0, 1), pos=(120, -110), extra=[
        D.button("UI/Frame/home_normal", "UI/Frame/home_pressed"),
        D.comp("LoadSceneOnClick", levelName="MainScene", mode="Additive"),
        D.comp("PlaySound", audioClip=TAP),
    ])
    canvas = D.canvas("Canvas", 0, (1920, 1080), 1.0, [
        D.obj("Backdrop", [D.stretch(), D.comp("Image", color="#6C4FA8", raycastTarget=False)]),
        D.ui_image("Background", "Award/board", size=(round(BG_W * BG_STRETCH), H), raycastTarget=False),
        D.obj("Board", [D.rect(pos=(0, -60), size=(1760, 980))],
              [D.ui_image("Cabinet", "Award/cabinet", raycastTarget=False)] + [trophy_place(n) for n in range(1, 29)],
              scale=0.8),  # fits a 4:3 screen beside the home control
        D.ui_image("Banner", "UI/Menu/title_banner", anchor=(0.5, 1), pos=(0, -62), scale=0.72, raycastTarget=False,
                   children=[D.ui_image("Cup", "UI/Menu/award_normal", pos=(0, 6), size=(110, 118), raycastTarget=False)]),
        home,
        popup,
    ])
    manager = D.obj("AwardSceneManager", [D.comp("AwardSceneManager", popupObject="Canvas/Popup")])
    return D.scene([
        D.obj("Main Camera", [D.comp("Camera", backgroundColor="#6C4FA8")]),
        canvas, manager, D.obj("Application", [D.comp("ApplicationExtension", frameRate=60)]),
    ])


def kidslock_prefab():
    words = []
    for i in range(3):
        words.append(D.obj("word_%d" % i, [D.rect(pos=((i - 1) * 380, 0), size=(10, 10)),
                                            D.comp("Image", raycastTarget=False)]))
        if i < 2:
            words.append(D.obj("comma_%d" % i, [D.rect(pos=((i - 0.5) * 380, -14), size=(10, 10)),
                                                 D.comp("Image", raycastTarget=False)]))
    slots = []
    for i in range(3):
        x = (i - 1) * 150
        slots.append(D.ui_image("Slot_%d" % i, "KidsLock/Images/slot", pos=(x, 0), raycastTarget=False))
        slots.append(D.obj("Input_%d" % i, [D.rect(pos=(x, 4), size=(10, 10)), D.comp("Image", raycastTarget=False)],
                           active=False))
    keys = []
    order = [1, 2, 3, 4, 5, 6, 7, 8, 9, 0]
    for k, n in enumerate(order):
        row, col = (k // 5, k % 5)
        x, y = (col - 2) * 170, 70 - row * 150
        keys.append(D.ui_image("Button_%d" % n, "KidsLock/Images/key_normal", pos=(x, y), extra=[
            D.button("KidsLock/Images/key_normal", "KidsLock/Images/key_pressed"),
            D.comp("PlaySound", audioClip="Sound/KidsLock/key"),
        ], children=[D.ui_image("Digit", "KidsLock/Images/kidslock_num_%d" % n, pos=(0, 4), size=(54, 100),
                                raycastTarget=False)]))
    images = D.obj("Images", [D.rect(size=(1120, 860))], [
        D.ui_image("Panel", "KidsLock/Images/panel", raycastTarget=True),
        D.obj("Title", [D.rect(pos=(0, 345), size=(10, 10)), D.comp("Image", raycastTarget=False)]),
        D.obj("Wordnum_Panal", [D.rect(pos=(0, 190), size=(1040, 160))], words),
        D.obj("Input_Panal", [D.rect(pos=(0, 10), size=(600, 160))], slots),
        D.obj("Button_Panel", [D.rect(pos=(0, -250), size=(900, 320))], keys),
        D.ui_image("Btn_Close", "UI/Common/close_normal", pos=(548, 418), extra=[
            D.button("UI/Common/close_normal", "UI/Common/close_pressed"),
            D.comp("PlaySound", audioClip=TAP),
        ]),
    ])
    return D.obj("KidsLock", [
        D.comp("Canvas", sortingOrder=200),
        D.comp("CanvasScaler", uiScaleMode="ScaleWithScreenSize", referenceResolution=[1920, 1080], matchWidthOrHeight=1.0),
        D.comp("KidsLock"),
    ], [
        D.obj("Fade", [D.stretch(), D.comp("Image", color=[0, 0, 0, 0])]),
        images,
    ])


def documents():
    yield "Ending/JailController", jail_controller()
    yield "Ending/GiftController", gift_controller()
    yield "Award/TrophyController", trophy_controller()
    yield "Award/PopupController", popup_controller()
    yield "KidsLock/KidsLock", {"root": kidslock_prefab()}
    for path, doc in gate_documents():
        yield path, doc


def scenes():
    yield "scenes/EndingScene", ending_scene()
    yield "scenes/AwardScene", award_scene()


# ============================================================================
# Sounds
# ============================================================================

def sfx_gift_appear():
    """A twinkle rising up: something has arrived."""
    run = [(i * 0.5, n, 1.5, 0.6 + 0.08 * i) for i, n in enumerate((79, 83, 86, 91))]
    return S.sfx_notes(run, "bell", 0.07, tail=0.8)


def sfx_gift_open():
    """The lid pops and a little fanfare plays."""
    fan = [(0, 72, 0.5, 0.9), (0.5, 76, 0.5, 0.9), (1, 79, 0.5, 0.9), (1.5, 84, 3, 1.0)]
    return S.sfx_notes(fan, "marimba", 0.1, tail=0.9,
                       extra=[("bell", 0.45, fan), ("bell", 0.3, [(1.5 + i * 0.25, n, 1, 0.6) for i, n in enumerate((88, 91, 96))])])


def sfx_jail():
    """The bars clank shut as they land, then a cheerful 'ta-da'."""
    clank = S.normalise(S.sfx_stamp(), -6.0)
    ta = S.sfx_notes([(0, 67, 0.6, 0.9), (0.7, 72, 2.4, 1.0)], "marimba", 0.12, tail=0.6,
                     extra=[("bell", 0.4, [(0.7, 79, 3, 1.0)])])
    land = int(0.9 * S.SR)
    out = [0.0] * (land + int(0.15 * S.SR) + len(ta))
    S.mix_into(out, clank, land, 1.0)
    S.mix_into(out, ta, land + int(0.15 * S.SR), 0.8)
    return out


def sfx_trophy(k):
    notes = {1: [(0, 84, 1, 1.0), (1, 88, 2, 1.0)], 2: [(0, 79, 1, 1.0), (1, 84, 1, 1.0), (2, 91, 2, 1.0)],
             3: [(0, 88, 1, 1.0), (0.5, 91, 1, 0.8), (1, 96, 2, 0.9)]}[k]
    return S.sfx_notes(notes, "bell", 0.08, tail=0.5)


def sfx_locked():
    """A soft 'boop-boop': not yet!"""
    return S.sfx_notes([(0, 64, 0.8, 1.0), (1.1, 64, 0.8, 0.8)], "marimba", 0.1, tail=0.3)


def sfx_key():
    return S.sfx_mover()


def sounds():
    yield "Sound/Ending/gift_appear", S.wav_bytes(S.normalise(sfx_gift_appear()))
    yield "Sound/Ending/gift_open", S.wav_bytes(S.normalise(sfx_gift_open()))
    yield "Sound/Ending/jail", S.wav_bytes(S.normalise(sfx_jail()))
    for k in (1, 2, 3):
        yield "Sound/Award/trophy_%02d" % k, S.wav_bytes(S.normalise(sfx_trophy(k)))
    yield "Sound/Award/locked", S.wav_bytes(S.normalise(sfx_locked(), -8.0))
    yield "Sound/KidsLock/key", S.wav_bytes(S.normalise(sfx_key(), -6.0))
