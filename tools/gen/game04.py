"""Game four: the fingerprint hunt. A kitchen with hiding spots and a smudge on the cookie jar,
the officer with his magnifier, the brushing close-up with the print clearing in four stages,
and the police lab where a scanner compares the last two suspects' prints.

The officer is game one's (same parts, same rig); only his poses are new. Prints come in the
catalogue's two patterns: a whorl (1) and a loop (2).
"""

import json
import math

import game01
import palette as P
import rig
import scene_doc as D
import sounds as S
from svg import (El, Path, Sprite, circle, ellipse, linear_gradient, polygon, rect, rotate, rounded_polygon,
                 scale, star)

OL = P.OUTLINE
LW = P.LINE
W, H = 3456, 1536          # backgrounds cover the widest screen at the canvas' 1536 units
UI_H = 1536
FIG = 100
FLOOR = -560
INK = "#34406E"            # ridges of a clean print
PRINTS = 2                 # fingerprint numbers in the catalogue
STAGES = 4


solid = game01.solid
flat = game01.flat


def line(path, colour=OL, width=4, opacity=None, dash=None):
    return El(path, fill=None, stroke=colour, width=width, opacity=opacity, dash=dash)


class Lcg:
    """Deterministic draws for dust and speckles."""

    def __init__(self, seed):
        self.s = seed

    def next(self):
        self.s = (self.s * 1103515245 + 12345) & 0x7FFFFFFF
        return self.s / 0x7FFFFFFF

    def range(self, a, b):
        return a + (b - a) * self.next()


# ============================================================================
# Prints: ridge lines in a box of radius 100 (y down), scaled by the pictures that use them
# ============================================================================

def _arc(cx, cy, rx, ry, a0, a1, n=18):
    p = Path()
    for i in range(n + 1):
        a = math.radians(a0 + (a1 - a0) * i / n)
        x, y = cx + rx * math.cos(a), cy + ry * math.sin(a)
        if i == 0:
            p.M(x, y)
        else:
            p.L(x, y)
    return p


def ridges(kind):
    """The ridge paths of print 1 (whorl) or 2 (loop)."""
    out = []
    if kind == 1:
        for k in range(1, 8):
            rx, ry = 11 * k, 14 * k
            gap = 24 + 9 * (k % 3)  # small breaks make it read as skin, not a target
            start = 90 + 37 * k
            out.append(_arc(0, 4, rx, ry, start + gap, start + 360 - 4))
        out.append(Path().M(-4, 0).Q(0, -8, 5, 2))
    else:
        for k in range(1, 8):
            r = 12 * k
            p = Path().M(-r * 0.9 - 8, 96)
            p.C(-r * 1.05 - 8, -r * 0.6, -r * 0.2, -r * 1.2 - 4, r * 0.45, -r * 0.9)
            p.C(r * 0.95, -r * 0.65, r * 0.9, -r * 0.1, r * 0.55 + 10, 96)
            out.append(p)
        for k in range(8, 10):  # the outer ridges sweep right across
            y = -8 - 12 * k
            out.append(Path().M(-96, y + 40).Q(0, y - 18, 96, y + 40))
    return out


def fit_screen(s):
    """A background drawn at W x H, stored at the 1920 x 1080 of a screen; its Image is sized
    W x H, which stretches it back."""
    out = s.transformed(scale(1920.0 / W, 1080.0 / H))
    out.vb = (-960, -540, 1920, 1080)
    return out


def print_clean(kind, size, colour=INK, width=None, opacity=None):
    k = size / 200.0
    w = width or 7 * k
    s = Sprite()
    for p in ridges(kind):
        s.add(El(p.transformed(scale(k)), stroke=colour, width=w, opacity=opacity))
    return s


def print_card(kind):
    """A print on its own (monitor and finger cards): pale pad, inked ridges. Pivot at centre."""
    s = Sprite()
    s.add(flat(ellipse(0, 6, 112, 132), "#FFFFFF", 0.55))
    s.add(print_clean(kind, 230))
    return s


def magnified(kind, stage):
    """The print under the glass at stage 1 (dusty) to 4 (clear); 560 across, pivot at centre."""
    s = Sprite()
    rng = Lcg(1000 * kind + 17)
    clear = {1: 0.22, 2: 0.5, 3: 0.8, 4: 1.0}[stage]
    s.add(print_clean(kind, 520, INK, 15, clear))
    blobs = {1: 46, 2: 26, 3: 10, 4: 0}[stage]
    for i in range(60):
        x, y = rng.range(-230, 230), rng.range(-230, 230)
        r = rng.range(26, 70)
        if i >= blobs or x * x + y * y > 240 * 240:
            continue
        tone = "#B8A48E" if i % 3 else "#A8927A"
        s.add(flat(ellipse(x, y, r, r * rng.range(0.6, 0.95)), tone, 0.9))
        s.add(flat(ellipse(x - r * 0.25, y - r * 0.3, r * 0.35, r * 0.22), "#D8C9B6", 0.8))
    specks = {1: 40, 2: 30, 3: 18, 4: 0}[stage]
    for i in range(specks):
        x, y = rng.range(-240, 240), rng.range(-240, 240)
        if x * x + y * y < 250 * 250:
            s.add(flat(circle(x, y, rng.range(4, 9)), "#9C8670", 0.85))
    if stage == 4:
        for x, y, r in ((-170, -150, 26), (180, -110, 20), (150, 170, 24)):
            s.add(flat(star(x, y, r, r * 0.38, 4, 0, 2), "#FFFFFF", 0.9))
    s.vb = (-280, -280, 560, 560)
    return s


# ============================================================================
# The kitchen (search panel)
# ============================================================================

SPOT = (560, 75)    # the smudge on the cookie jar, canvas units from the centre (y up)
COUNTER = -80       # the counter top the jar stands on


def kitchen():
    s = Sprite(defs=[linear_gradient("k_wall", 0, -H / 2, 0, 300, [(0, "#FFE7B8"), (1, "#FFD79A")])])
    s.add(El(rect(-W / 2, -H / 2, W, H), fill="url(#k_wall)"))
    for x in range(-W // 2, W // 2, 120):  # wallpaper stripes
        s.add(flat(rect(x, -H / 2, 40, H / 2 + 300), "#FFFFFF", 0.22))
    # the window with curtains, a sunny garden behind
    wx, wy = -60, -420
    s.add(solid(rect(wx - 250, wy - 190, 500, 380, 24), "#FFFFFF", 10))
    s.add(flat(rect(wx - 226, wy - 166, 452, 332, 12), "#9ED9F7"))
    s.add(flat(ellipse(wx - 80, wy + 140, 260, 90), "#7CCB5A"))
    s.add(flat(ellipse(wx + 150, wy + 160, 220, 80), "#5FB84A"))
    s.add(flat(circle(wx + 140, wy - 90, 46), "#FFE36B"))
    s.add(line(Path().M(wx, wy - 166).L(wx, wy + 166), "#FFFFFF", 14))
    s.add(line(Path().M(wx - 226, wy).L(wx + 226, wy), "#FFFFFF", 14))
    for side in (-1, 1):
        c = Path().M(wx + side * 250, wy - 220).Q(wx + side * 150, wy - 40, wx + side * 230, wy + 200)
        c.L(wx + side * 330, wy + 200).Q(wx + side * 300, wy, wx + side * 330, wy - 220).Z()
        s.add(solid(c, "#F0504A", 6))
        s.add(line(Path().M(wx + side * 280, wy - 200).Q(wx + side * 230, wy, wx + side * 280, wy + 190),
                   "#FFFFFF", 8, 0.5))
    s.add(solid(rect(wx - 360, wy - 236, 720, 26, 13), "#A0673A", 6))
    # a clock and a picture on the wall
    s.add(solid(circle(-520, -300, 70), "#FFFFFF", 8))
    s.add(line(Path().M(-520, -300).L(-520, -344), OL, 8))
    s.add(line(Path().M(-520, -300).L(-486, -284), OL, 8))
    px = 300  # the picture hangs right of the arrow's path
    s.add(solid(rect(500 + px, -560, 260, 200, 14), "#8E5BD6", 8))
    s.add(flat(rect(522 + px, -538, 216, 156, 8), "#FFF8EC"))
    s.add(flat(circle(630 + px, -470, 40), "#FF8FC1"))
    s.add(flat(polygon([(540 + px, -400), (600 + px, -460), (660 + px, -410), (700 + px, -440), (720 + px, -400)]),
               "#4DB84A"))
    # counter along the back with cupboards below
    top = 80
    s.add(solid(rect(-W / 2 - 10, top, W + 20, 40, 10), "#F7F3EA", 8))
    s.add(flat(rect(-W / 2, top + 40, W, 420), "#7FBFD9"))
    for x in range(-W // 2 + 40, W // 2 - 200, 330):
        s.add(solid(rect(x, top + 70, 290, 340, 20), "#9ED2E6", 6))
        s.add(solid(rect(x + 125, top + 110, 40, 14, 7), "#FFD23F", 4))
        s.add(flat(rect(x + 20, top + 90, 60, 300, 12), "#FFFFFF", 0.2))
    # the floor
    s.add(flat(rect(-W / 2, 460, W, H / 2 - 460), "#C98A55"))
    for k, x in enumerate(range(-W // 2, W // 2, 180)):
        s.add(flat(rect(x, 460, 90, H / 2 - 460), "#B97A47", 0.6 if k % 2 else 0.3))
    s.add(flat(rect(-W / 2, 460, W, 12), "#8A5530", 0.6))
    # things on the counter: a kettle, fruit bowl, a plant; the jar stands at SPOT
    s.add(solid(Path().M(-440, top).Q(-450, -40, -360, -60).Q(-270, -40, -280, top).Z(), "#FF9A2E"))
    s.add(solid(rect(-390, -90, 60, 30, 12), "#FF9A2E", 5))
    s.add(line(Path().M(-290, -20).Q(-220, -40, -230, -90), OL, 10))
    s.add(solid(Path().M(-150, top).Q(-150, 10, -40, 10).Q(70, 10, 70, top).Z(), "#3C7BE0"))
    for x, y, c in ((-100, -10, "#F0504A"), (-40, -26, "#FFD23F"), (20, -8, "#A8DB3A")):
        s.add(solid(circle(x, y, 34), c, 5))
    s.add(solid(rect(860, -20, 120, 100, 16), "#F0504A"))
    for a in (-40, -10, 20, 50):
        leaf = Path().M(920, -20).Q(920 + a * 3, -140, 920 + a * 4.2, -200).Q(920 + a * 1.2, -120, 920, -20).Z()
        s.add(solid(leaf, "#4DB84A", 5))
    s.vb = (-W // 2, -H // 2, W, H)
    return s


def cookie_jar():
    """The jar the print is on; pivot at the bottom centre (stands on the counter)."""
    s = Sprite()
    body = Path().M(-120, 0).Q(-150, -120, -110, -210).L(110, -210).Q(150, -120, 120, 0).Z()
    s.add(solid(body, "#E9F6FF", 6))
    s.add(flat(Path().M(-80, -20).Q(-110, -110, -84, -190).L(-60, -190).Q(-80, -110, -56, -20).Z(), "#FFFFFF", 0.7))
    for x, y in ((-60, -40), (0, -36), (60, -42), (-30, -78), (34, -80)):
        s.add(solid(circle(x, y, 24), "#C98A55", 4))
        s.add(flat(circle(x - 6, y - 4, 4), "#6B4126"))
        s.add(flat(circle(x + 7, y + 5, 4), "#6B4126"))
    s.add(solid(rect(-124, -236, 248, 36, 14), "#FF8FC1", 6))
    s.add(solid(circle(0, -254, 22), "#FF8FC1", 6))
    return s


def smudge():
    """The print left on the jar: a grubby smudge with a glint. Pivot at its centre."""
    s = Sprite()
    s.add(flat(ellipse(0, 0, 70, 80), "#FFF3B0", 0.55))
    s.add(flat(ellipse(0, 0, 50, 60), "#9C8670", 0.4))
    s.add(print_clean(1, 96, "#6B5440", 5, 0.85))
    for x, y, r in ((40, -46, 16), (-44, 30, 11)):
        s.add(flat(star(x, y, r, r * 0.36, 4, 0, 2), "#FFFFFF"))
    return s


def arrow():
    """A chunky arrow pointing down; pivot at its tip."""
    s = Sprite()
    a = rounded_polygon([(0, 0), (-70, -80), (-30, -80), (-30, -190), (30, -190), (30, -80), (70, -80)], 10)
    s.add(solid(a, P.YELLOW, 8))
    s.add(flat(rect(-16, -176, 12, 80, 6), "#FFFFFF", 0.5))
    return s


def magnifier(size=1.0):
    """The officer's magnifying glass; pivot at the grip, lens straight up."""
    s = Sprite()
    s.add(solid(rounded_polygon([(-16, 30), (16, 30), (14, -70), (-14, -70)], 12), "#8A5530"))
    s.add(flat(rect(-8, -60, 6, 80, 3), "#FFFFFF", 0.3))
    s.add(solid(rect(-22, -96, 44, 34, 8), P.GOLD, 5))
    s.add(solid(circle(0, -170, 86), P.GOLD, 7))
    s.add(El(circle(0, -170, 68), fill="#CDEEFF", stroke=OL, width=5))
    s.add(flat(Path().M(-44, -196).Q(-36, -226, -6, -232).L(-2, -216).Q(-26, -210, -30, -188).Z(), "#FFFFFF", 0.8))
    return s.transformed(scale(size))


# ============================================================================
# The close-up
# ============================================================================

LENS_R = 300


def glass_ring():
    """The big lens frame and handle of the close-up; pivot at the lens centre."""
    s = Sprite()
    handle = rounded_polygon([(250, 250), (300, 200), (520, 420), (470, 470)], 30).transformed(rotate(0))
    s.add(solid(handle, "#8A5530", 10))
    s.add(flat(rounded_polygon([(280, 250), (300, 230), (480, 410), (460, 430)], 10), "#FFFFFF", 0.25))
    s.add(solid(rounded_polygon([(226, 270), (270, 226), (330, 286), (286, 330)], 10), P.GOLD, 8))
    ring = Path().extend(circle(0, 0, LENS_R + 46)).extend(circle(0, 0, LENS_R))
    s.add(El(ring, fill=P.GOLD, stroke=OL, width=10, fill_rule="evenodd"))
    inner = Path().extend(circle(0, 0, LENS_R + 30)).extend(circle(0, 0, LENS_R + 16))
    s.add(El(inner, fill="#FFE58A", fill_rule="evenodd"))
    return s


def lens_surface():
    """The glazed jar seen through the glass, behind the print."""
    s = Sprite()
    s.add(flat(circle(0, 0, LENS_R + 2), "#EEF7FF"))
    s.add(flat(ellipse(-60, -60, 260, 200), "#FFFFFF", 0.6))
    return s


def lens_shine():
    s = Sprite()
    s.add(flat(Path().M(-220, -120).Q(-190, -220, -90, -250).L(-70, -214).Q(-150, -190, -176, -106).Z(), "#FFFFFF", 0.75))
    s.add(flat(circle(-230, -40, 16), "#FFFFFF", 0.7))
    return s


def dust_puff():
    s = Sprite()
    # Lighter than the dust on the print, so the flying puffs read against it.
    for x, y, r in ((0, 0, 70), (-58, 18, 46), (56, 16, 50), (12, -42, 44)):
        s.add(El(circle(x, y, r), fill="#F6EFE4", stroke="#CDBBA5", width=5, opacity=0.95))
    s.add(flat(circle(-16, -12, 24), "#FFFFFF", 0.9))
    return s


def brush():
    """A soft fingerprint brush; pivot at the middle of the bristles."""
    s = Sprite()
    handle = rounded_polygon([(-26, -60), (26, -60), (20, -330), (-20, -330)], 18)
    s.add(solid(handle, P.RED))
    s.add(flat(rect(-12, -310, 8, 230, 4), "#FFFFFF", 0.35))
    s.add(solid(circle(0, -330, 22), P.RED))
    s.add(solid(rect(-40, -80, 80, 44, 10), P.SILVER, 6))
    s.add(line(Path().M(-40, -58).L(40, -58), "#8C93A0", 4))
    bristles = Path().M(-40, -38).Q(-90, 40, -60, 110).Q(0, 140, 60, 110).Q(90, 40, 40, -38).Z()
    s.add(solid(bristles, "#3B2A3F", 6))
    for x in (-40, -16, 8, 32):
        s.add(line(Path().M(x * 0.6, -30).Q(x, 40, x * 1.2, 110), "#6B5A70", 4))
    return s


def swipe_hint():
    """Dotted arc from the brush to the glass; pivot at its centre."""
    s = Sprite()
    for k in range(9):
        t = k / 9.0
        x = (1 - t) ** 2 * 260 + 2 * (1 - t) * t * 40 + t * t * -230
        y = (1 - t) ** 2 * 60 + 2 * (1 - t) * t * -160 + t * t * -20
        s.add(solid(circle(x, y, 16 + 4 * t), "#FFFFFF", 5))
    s.add(solid(rounded_polygon([(-300, -20), (-220, -80), (-214, 30)], 8), "#FFFFFF", 6))
    return s


def big_star():
    s = Sprite()
    for k in range(10):
        a = math.radians(k * 36)
        s.add(flat(polygon([(0, 0), (360 * math.cos(a - 0.12), 360 * math.sin(a - 0.12)),
                            (360 * math.cos(a + 0.12), 360 * math.sin(a + 0.12))]), "#FFF3B0", 0.7))
    s.add(solid(star(0, 0, 190, 86, 5, -90, 18), P.YELLOW, 10))
    s.add(flat(star(-20, -20, 110, 50, 5, -90, 10), "#FFFFFF", 0.35))
    for x, y, r in ((-250, -160, 34), (240, -200, 28), (230, 190, 30)):
        s.add(solid(star(x, y, r, r * 0.4, 4, 0, 3), "#FFFFFF", 5))
    return s


# ============================================================================
# The lab (scan panel)
# ============================================================================

def lab():
    s = Sprite(defs=[linear_gradient("lab_wall", 0, -H / 2, 0, 400, [(0, "#2C3E7A"), (1, "#3C5BA8")])])
    s.add(El(rect(-W / 2, -H / 2, W, H), fill="url(#lab_wall)"))
    for x in range(-W // 2, W // 2, 200):  # wall panels
        s.add(flat(rect(x + 8, -H / 2 + 60, 184, 640), "#FFFFFF", 0.05))
    for y in (-560, -400, -240):
        s.add(flat(rect(-W / 2, y, W, 4), "#7FD0F5", 0.25))
    # glowing dots of machines along the wall
    for k, x in enumerate(range(-W // 2 + 140, W // 2, 420)):
        s.add(solid(rect(x - 90, -140, 180, 260, 18), "#22408A", 6))
        for j in range(3):
            c = (P.GREEN, P.YELLOW, P.RED)[(k + j) % 3]
            s.add(flat(circle(x - 50 + 50 * j, -90, 14), c))
        s.add(flat(rect(x - 60, -40, 120, 60, 8), "#7FD0F5", 0.5))
    # floor
    s.add(flat(rect(-W / 2, 400, W, H / 2 - 400), "#5B6B9E"))
    for x in range(-W // 2, W // 2, 240):
        s.add(flat(polygon([(x, 400), (x + 120, 400), (x + 40, H / 2), (x - 80, H / 2)]), "#FFFFFF", 0.06))
    s.add(flat(rect(-W / 2, 400, W, 12), "#2C3E7A", 0.6))
    s.vb = (-W // 2, -H // 2, W, H)
    return s


def monitor():
    """The scanner: a screen on a stand with a light on top; pivot at the screen centre."""
    s = Sprite()
    s.add(solid(rect(-60, 250, 120, 120, 10), "#8C93A0", 8))
    s.add(solid(rect(-200, 360, 400, 40, 20), "#8C93A0", 8))
    s.add(solid(rect(-330, -270, 660, 540, 48), "#E9EEF6", 10))
    s.add(flat(rect(-300, -240, 600, 480, 28), "#10233F"))
    for y in range(-220, 240, 40):
        s.add(flat(rect(-300, y, 600, 2), "#7FD0F5", 0.12))
    s.add(solid(rect(-70, -310, 140, 44, 18), P.RED, 6))
    s.add(flat(rect(-50, -302, 40, 14, 7), "#FFFFFF", 0.5))
    for k, x in enumerate((-240, -200, -160)):
        s.add(flat(circle(x, 250, 10), (P.GREEN, P.YELLOW, P.SKY)[k]))
    return s


def scan_line():
    s = Sprite()
    s.add(flat(rect(-300, -50, 600, 50), "#7FFFD4", 0.18))
    s.add(flat(rect(-300, -12, 600, 24, 8), "#7FFFD4", 0.85))
    return s


def screen_print(kind):
    """The print on the scanner's screen: glowing ridges."""
    s = Sprite()
    s.add(print_clean(kind, 340, "#7FFFD4", 11, 0.3))
    s.add(print_clean(kind, 340, "#CFFFF0", 6))
    return s


def ring():
    s = Sprite()
    r = Path().extend(circle(0, 0, 200)).extend(circle(0, 0, 150))
    s.add(El(r, fill=P.GREEN, stroke=OL, width=10, fill_rule="evenodd"))
    s.add(line(Path().M(-120, -120).Q(-170, -60, -168, 0), "#FFFFFF", 10, 0.6))
    return s


def cross():
    s = Sprite()
    for a in (45, -45):
        s.add(solid(rect(-34, -190, 68, 380, 34).transformed(rotate(a)), P.RED, 10))
    return s


def card():
    """The finger card below a suspect; pivot at its centre."""
    s = Sprite()
    s.add(solid(rect(-200, -150, 400, 300, 34), "#FFFFFF", 8))
    s.add(El(rect(-180, -130, 360, 260, 24), fill="#EAF4FF", stroke="#B9D3F0", width=4))
    s.add(line(Path().M(0, -110).L(0, 110), "#B9D3F0", 4, dash=[14, 14]))
    return s


def card_question():
    s = Sprite()
    q = (Path().M(-40, -46).Q(-40, -96, 0, -96).Q(44, -96, 44, -50).Q(44, -20, 14, -8)
         .Q(4, -2, 4, 20).L(-8, 20).Q(-10, -16, 16, -28).Q(28, -34, 28, -50)
         .Q(28, -74, 0, -74).Q(-22, -74, -24, -46).Z())
    s.add(El(q, fill="#B9D3F0", stroke="#B9D3F0", width=10))
    s.add(El(circle(-2, 52, 14), fill="#B9D3F0"))
    return s


def finger(skin):
    """A suspect's index finger pointing up, in its skin; pivot at the base."""
    sk = P.SKINS[skin - 1]
    s = Sprite()
    f = Path().M(-44, 0).L(-44, -150).Q(-44, -200, 0, -200).Q(44, -200, 44, -150).L(44, 0).Z()
    s.add(solid(f, sk["face"]))
    s.add(flat(Path().M(18, -10).L(18, -150).Q(18, -176, 4, -186).Q(40, -180, 40, -150).L(40, -10).Z(), sk["shade"], 0.8))
    s.add(solid(rect(-24, -188, 48, 40, 18), "#FFFFFF", 4))  # the nail
    for y in (-70, -110):
        s.add(line(Path().M(-26, y).Q(0, y + 8, 26, y), sk["shade"], 4))
    s.add(solid(rect(-60, -10, 120, 40, 14), "#FFFFFF", 6))  # a glove cuff: the hand below is gloved
    return s


def sprites():
    yield "Game04/kitchen", fit_screen(kitchen())
    yield "Game04/cookie_jar", cookie_jar()
    yield "Game04/smudge", smudge()
    yield "Game04/arrow", arrow()
    yield "Game04/magnifier", magnifier()
    yield "Game04/glass_ring", glass_ring()
    yield "Game04/lens_surface", lens_surface()
    yield "Game04/lens_shine", lens_shine()
    yield "Game04/dust_puff", dust_puff()
    yield "Game04/brush", brush()
    yield "Game04/swipe_hint", swipe_hint()
    yield "Game04/star", big_star()
    yield "Game04/lab", fit_screen(lab())
    yield "Game04/monitor", monitor()
    yield "Game04/scan_line", scan_line()
    yield "Game04/ring", ring()
    yield "Game04/cross", cross()
    yield "Game04/card", card()
    yield "Game04/card_question", card_question()
    for kind in range(1, PRINTS + 1):
        yield "Game04/print_%02d" % kind, print_card(kind)
        yield "Game04/screen_print_%02d" % kind, screen_print(kind)
        for stage in range(1, STAGES + 1):
            yield "Game04/print_%02d_%d" % (kind, stage), magnified(kind, stage)
    for skin in range(1, 5):
        yield "Game04/finger_%02d" % skin, finger(skin)


# ============================================================================
# Sounds
# ============================================================================

def sfx_found():
    """A bright sparkle up and a chord: the print shows."""
    run = [(i * 0.5, n, 1, 0.8) for i, n in enumerate((76, 79, 83, 88))]
    return S.sfx_notes(run, "bell", 0.07, tail=0.9,
                       extra=[("marimba", 0.6, [(2.2, 72, 4, 1.0), (2.2, 76, 4, 0.8), (2.2, 79, 4, 0.7)])])


def sfx_scan():
    """The scanner: a soft hum sweeping up twice, with little beeps."""
    dur = 2.2
    out = []
    ph = 0.0
    for i in range(int(dur * S.SR)):
        t = i / S.SR
        lap = (t % 1.0)
        f = 330 + 330 * lap
        ph += 2 * math.pi * f / S.SR
        fade = min(1.0, t / 0.05) * min(1.0, (dur - t) / 0.2)
        out.append(0.25 * fade * (math.sin(ph) + 0.3 * math.sin(2 * ph)))
    beeps = [(k * 2, 88 if k % 2 else 84, 0.6, 0.7) for k in range(0, 9)]
    tail = S.render_notes(dur, [("soft_sine", 0.5, beeps)], 0.12)
    return [a + b for a, b in zip(out, tail)]


def sfx_brush():
    """Brushing: soft swishes, one per half second, looping without a seam."""
    dur = 1.0
    noise = S.Noise(404)
    out, lp = [], 0.0
    for i in range(int(dur * S.SR)):
        t = i / S.SR
        x = noise.next()
        lp += 0.08 * (x - lp)
        swish = math.sin(math.pi * ((t * 2) % 1.0)) ** 2
        out.append(lp * swish * 2.0)
    return out


def sfx_spot():
    """A curious little 'pop-ping' when the spot is found."""
    return S.sfx_notes([(0, 79, 0.6, 1.0), (0.7, 86, 2, 0.9)], "marimba", 0.08, tail=0.3)


def sounds():
    yield "Sound/Game04/found", S.wav_bytes(S.normalise(sfx_found()))
    yield "Sound/Game04/scan", S.wav_bytes(S.normalise(sfx_scan(), -6.0))
    yield "Sound/Game04/brush", S.wav_bytes(S.normalise(sfx_brush(), -10.0))
    yield "Sound/Game04/spot", S.wav_bytes(S.normalise(sfx_spot()))


# ============================================================================
# Animation controllers
# ============================================================================

key = game01.key
track = game01.track
loop_clip = game01.loop_clip
once_clip = game01.once_clip

ARM_Q = 120          # the left arm raised, offering the magnifier
ARM_HOLD = 24        # the left arm at rest with the magnifier
MAG_IN_HAND = (0, -1.5)


def _breathe(length=2.2):
    return [track("Upper", "position", [(0, [0, 0]), (length / 2, [0, 0.06]), (length, [0, 0])]),
            track("Upper/Head", "rotation", [(0, 0), (length / 2, 2), (length, 0)])]


def police_controller():
    mag = "Upper/ArmL/Mag"
    clips = {
        "Idle": loop_clip(2.2, _breathe() + [
            track(mag, "active", [(0, False)]),
            track("Bubble", "active", [(0, False)]),
            track("Upper/ArmL", "rotation", [(0, 0)]),
            track("Upper/ArmR", "rotation", [(0, 0)]),
        ]),
        "Idle_With_Mag": loop_clip(2.2, _breathe() + [
            track(mag, "active", [(0, True)]),
            track("Bubble", "active", [(0, False)]),
            track("Upper/ArmL", "rotation", [(0, ARM_HOLD), (1.1, ARM_HOLD + 4), (2.2, ARM_HOLD)]),
            track("Upper/ArmR", "rotation", [(0, 0)]),
        ]),
        "Q": once_clip(1.4, [
            track(mag, "active", [(0, True)]),
            track("Bubble", "active", [(0, True), (1.4, False)]),
            track("Bubble", "scale", [(0, 0.2), (0.2, 1.1), (0.3, 1.0), (1.1, 1.0), (1.4, 0.6)]),
            track("Upper/ArmL", "rotation", [(0, ARM_HOLD), (0.3, ARM_Q + 8), (0.45, ARM_Q)]),
            track("Upper/ArmR", "rotation", [(0, 0), (0.3, -20), (1.4, -20)]),
            track("Upper/Head", "rotation", [(0, 0), (0.3, -8), (0.7, -4), (1.1, -8), (1.4, -6)]),
        ]),
        "Offer": loop_clip(1.6, [
            track(mag, "active", [(0, True)]),
            track("Bubble", "active", [(0, False)]),
            track("Upper/ArmL", "rotation", [(0, ARM_Q), (0.8, ARM_Q + 6), (1.6, ARM_Q)]),
            track("Upper/ArmR", "rotation", [(0, -20)]),
            track("Upper/Head", "rotation", [(0, -6), (0.8, -3), (1.6, -6)]),
            track("Upper", "position", [(0, [0, 0]), (0.8, [0, 0.05]), (1.6, [0, 0])]),
        ]),
    }
    return {
        "parameters": [{"name": n, "type": "trigger"} for n in ("Idle", "Idle_With_Mag", "Q")],
        "clips": clips,
        "layers": [{
            "name": "Base",
            "default": "Idle_With_Mag",
            "states": [
                {"name": "Idle", "clip": "Idle"},
                {"name": "Idle_With_Mag", "clip": "Idle_With_Mag"},
                {"name": "Q", "clip": "Q", "transitions": [{"to": "Offer", "exitTime": 1}]},
                {"name": "Offer", "clip": "Offer"},
            ],
            "anyState": [
                {"to": "Idle", "trigger": "Idle"},
                {"to": "Idle_With_Mag", "trigger": "Idle_With_Mag"},
                {"to": "Q", "trigger": "Q", "canTransitionToSelf": True},
            ],
        }],
    }


def bob_controller(amount=0.25, length=1.0, prop="position.y", base=0.0, path="Art"):
    return {"clips": {"Bob": loop_clip(length, [
        track(path, prop, [(0, base), (length / 2, base + amount), (length, base)])])},
        "layers": [{"name": "Base", "states": [{"name": "Bob", "clip": "Bob"}]}]}


def arrow_controller():
    return {"clips": {"Bob": loop_clip(0.9, [
        track("Art", "position.y", [(0, 0.3), (0.45, 0.0), (0.9, 0.3)]),
        track("Art", "scale", [(0, [1, 1]), (0.4, [1, 1]), (0.45, [1.1, 0.9]), (0.55, [1, 1]), (0.9, [1, 1])]),
    ])}, "layers": [{"name": "Base", "states": [{"name": "Bob", "clip": "Bob"}]}]}


def brush_controller():
    return {"clips": {"Scrub": loop_clip(0.3, [
        track("Art", "rotation", [(0, -10), (0.15, 10), (0.3, -10)]),
        track("Art", "position.x", [(0, -0.15), (0.15, 0.15), (0.3, -0.15)]),
    ])}, "layers": [{"name": "Base", "states": [{"name": "Scrub", "clip": "Scrub"}]}]}


def dust_controller():
    tracks = []
    for i in range(6):
        a = math.radians(i * 60 + 20)
        p = "Puff_%d" % (i + 1)
        off = (i % 3) * 0.15
        x0, y0 = 0.6 * math.cos(a), 0.6 * math.sin(a)
        x1, y1 = 2.4 * math.cos(a), 2.4 * math.sin(a)
        tracks.append(track(p, "position", [(0, [x0, y0]), (0.45, [x1, y1]), (0.6, [x1, y1])]))
        tracks.append(track(p, "scale", [(0, 0.4 + off), (0.3, 1.1), (0.6, 0.5)]))
        tracks.append(track(p, "alpha", [(0, 0.0), (0.1, 1.0), (0.45, 0.8), (0.6, 0.0)]))
    return {"clips": {"Fly": loop_clip(0.6, tracks)},
            "layers": [{"name": "Base", "states": [{"name": "Fly", "clip": "Fly"}]}]}


def star_controller():
    return {"clips": {
        "Pop": once_clip(0.6, [track("Art", "scale", [(0, 0.06), (0.3, 0.72), (0.45, 0.57), (0.6, 0.6)]),
                               track("Art", "rotation", [(0, -30), (0.6, 0)])]),
        "Glow": loop_clip(1.6, [track("Art", "scale", [(0, 0.6), (0.8, 0.64), (1.6, 0.6)]),
                                track("Art", "rotation", [(0, 0), (1.6, 10)])]),
    }, "layers": [{"name": "Base", "states": [
        {"name": "Pop", "clip": "Pop", "transitions": [{"to": "Glow", "exitTime": 1}]},
        {"name": "Glow", "clip": "Glow"}]}]}


FINGER_AT = (-0.95, -0.95)
PRINT_AT = (0.98, 0.05)
PRINT_SCALE = 0.62


def card_controller():
    hidden = [track("Flip/Finger", "active", [(0, False)]), track("Flip/Print", "active", [(0, False)]),
              track("Flip/Question", "active", [(0, True)])]
    shown = [track("Flip/Finger", "active", [(0, True)]), track("Flip/Print", "active", [(0, True)]),
             track("Flip/Question", "active", [(0, False)])]
    return {
        "parameters": [{"name": "Finger", "type": "trigger"}],
        "clips": {
            "Hidden": loop_clip(2.0, hidden + [track("Flip/Question", "scale", [(0, 1.0), (1.0, 1.08), (2.0, 1.0)])]),
            "Finger": once_clip(0.9, shown + [
                track("Flip", "scale.x", [(0, 1.0), (0.15, 0.0), (0.3, 1.1), (0.4, 1.0)]),
                track("Flip/Finger", "position.y", [(0, FINGER_AT[1] + 0.4), (0.3, FINGER_AT[1] + 0.4),
                                                    (0.5, FINGER_AT[1] - 0.1), (0.6, FINGER_AT[1])]),
                track("Flip/Print", "scale", [(0, 0.0), (0.5, 0.0), (0.7, PRINT_SCALE * 1.15), (0.9, PRINT_SCALE)]),
            ]),
            "Shown": loop_clip(1.0, shown),
        },
        "layers": [{"name": "Base", "default": "Hidden", "states": [
            {"name": "Hidden", "clip": "Hidden"},
            {"name": "Finger", "clip": "Finger", "transitions": [{"to": "Shown", "exitTime": 1}]},
            {"name": "Shown", "clip": "Shown"},
        ], "anyState": [{"to": "Finger", "trigger": "Finger", "canTransitionToSelf": True}]}],
    }


def monitor_controller():
    rest = [track("ScanLine", "active", [(0, False)]), track("Ring", "active", [(0, False)]),
            track("Cross", "active", [(0, False)])]
    return {
        "parameters": [{"name": n, "type": "trigger"} for n in ("Scan", "O", "X")],
        "clips": {
            "Idle": loop_clip(2.0, rest + [track("Screen", "scale", [(0, 1.0), (1.0, 1.03), (2.0, 1.0)])]),
            "Scan": once_clip(2.2, [
                track("ScanLine", "active", [(0, True), (2.2, False)]),
                track("ScanLine", "position.y", [(0, 2.2), (1.0, -2.2), (1.1, 2.2), (2.1, -2.2)]),
                track("Ring", "active", [(0, False)]), track("Cross", "active", [(0, False)]),
                track("Frame", "color", [(0, "#FFFFFF"), (0.5, "#E4F6FF"), (1.0, "#FFFFFF"), (1.5, "#E4F6FF"),
                                         (2.2, "#FFFFFF")]),
            ]),
            "O": once_clip(0.5, [track("Ring", "active", [(0, True)]), track("Cross", "active", [(0, False)]),
                                 track("ScanLine", "active", [(0, False)]),
                                 track("Ring", "scale", [(0, 0.2), (0.25, 1.15), (0.4, 1.0)])]),
            "Matched": loop_clip(1.2, [track("Ring", "active", [(0, True)]), track("Cross", "active", [(0, False)]),
                                       track("ScanLine", "active", [(0, False)]),
                                       track("Ring", "scale", [(0, 1.0), (0.6, 1.06), (1.2, 1.0)])]),
            "X": once_clip(1.0, [track("Cross", "active", [(0, True), (1.0, False)]),
                                 track("Ring", "active", [(0, False)]), track("ScanLine", "active", [(0, False)]),
                                 track("Cross", "scale", [(0, 0.2), (0.2, 1.1), (0.3, 1.0)]),
                                 track("Cross", "position.x", [(0, 0), (0.35, -0.2), (0.5, 0.2), (0.65, -0.2),
                                                               (0.8, 0), (1.0, 0)])]),
        },
        "layers": [{"name": "Base", "default": "Idle", "states": [
            {"name": "Idle", "clip": "Idle"},
            {"name": "Scan", "clip": "Scan", "transitions": [{"to": "Idle", "exitTime": 1}]},
            {"name": "O", "clip": "O", "transitions": [{"to": "Matched", "exitTime": 1}]},
            {"name": "Matched", "clip": "Matched"},
            {"name": "X", "clip": "X", "transitions": [{"to": "Idle", "exitTime": 1}]},
        ], "anyState": [{"to": n, "trigger": n, "canTransitionToSelf": True} for n in ("Scan", "O", "X")]}],
    }


def documents():
    yield "Game04/PoliceController", police_controller()
    yield "Game04/ArrowController", arrow_controller()
    yield "Game04/BrushController", brush_controller()
    yield "Game04/DustController", dust_controller()
    yield "Game04/StarController", star_controller()
    yield "Game04/CardController", card_controller()
    yield "Game04/MonitorController", monitor_controller()
    yield "Game04/HintController", bob_controller(0.12, 1.4, "scale", 1.0)


# ============================================================================
# The scene "GameScene_04"
# ============================================================================

SEARCH = "Canvas/SearchPanel"
BRUSH = "Canvas/BrushPanel"
SCAN = "Canvas/ScanPanel"
RIGHT_SOUNDS = game01.RIGHT_SOUNDS


def sr(name, sprite, order, pos=(0, 0), children=(), active=True, scale_=None, rot=None, extra=(), color=None):
    c = D.comp("SpriteRenderer", sprite=sprite, sortingOrder=order)
    if color:
        c["color"] = color
    return D.obj(name, [c] + list(extra), children, pos=(pos[0], pos[1], 0), active=active, scale=scale_, rot=rot)


def _officer_parts():
    """Game one's officer, without his card, with a magnifier in his left hand."""
    spot = game01.officer()
    police = spot["children"][0]
    parts = [p for p in police["children"] if p["name"] in ("Leg", "Hip", "Upper", "Bubble")]
    for p in parts:
        if p["name"] == "Upper":
            for arm in p["children"]:
                if arm["name"] == "ArmL":
                    arm["children"] = [sr("Mag", "Game04/magnifier", 33, MAG_IN_HAND, rot=180, scale_=0.9)]
    return parts


def _hand_at(arm_deg):
    a = math.radians(arm_deg)
    sx, sy = rig.SHOULDER_L
    return (sx + 1.5 * math.sin(a), sy - 1.5 * math.cos(a))


def search_panel():
    police = D.obj("Police", [
        D.comp("SortingGroup", sortingOrder=50),
        D.comp("Animator", controller="Game04/PoliceController"),
        D.comp("BoxCollider2D", size=[4.6, 9.6], offset=[0.6, 0.2]),
        D.comp("UIDragDropDerivedItem", cloneOnDrag=True, cloneTemplate=SEARCH + "/PoliceSpot/game04_mag_anim",
               useTemplateTransform=True),
        D.comp("FourthGamePolice"),
    ], _officer_parts())
    hx, hy = _hand_at(ARM_Q)
    template = D.obj("game04_mag_anim", [
        D.comp("SortingGroup", sortingOrder=120),
        D.comp("BoxCollider2D", size=[1.9, 1.9], offset=[0, 1.55]),
        D.comp("UIDragDropDerivedItem", useDraggingCollider=True),
    ], [sr("Art", "Game04/magnifier", 1, scale_=1.15)], pos=(hx, hy, 0), rot=ARM_Q + 180 - 360, active=False)
    spot = D.obj("PoliceSpot", [D.rect((0, 0.5), (330, FLOOR + 440), (0, 0))], [police, template], scale=FIG)
    jar = sr("CookieJar", "Game04/cookie_jar", 5, (SPOT[0], COUNTER), scale_=FIG)
    evidence = D.obj("Evidence", [
        D.comp("SpriteRenderer", sprite="Game04/smudge", sortingOrder=6),
        D.comp("BoxCollider2D", size=[2.2, 2.4], isTrigger=True),
        D.comp("FingerPrintEvidence", clickAudioClip="Sound/Game04/spot"),
    ], pos=(SPOT[0], SPOT[1], 0), scale=FIG)
    guide = D.obj("ArrowGuide", [D.comp("Animator", controller="Game04/ArrowController")],
                  [sr("Art", "Game04/arrow", 7)], pos=(SPOT[0], SPOT[1] + 230, 0), scale=FIG, active=False)
    return D.obj("SearchPanel", [D.stretch()], [
        D.ui_image("Kitchen", "Game04/kitchen", size=(W, UI_H), raycastTarget=False),
        jar, evidence, guide, spot,
    ])


def brush_panel():
    glass_x = -220
    puffs = [sr("Puff_%d" % (i + 1), "Game04/dust_puff", 14) for i in range(6)]
    glass = D.obj("Glass", [
        D.comp("BoxCollider2D", size=[6.0, 6.0], isTrigger=True),
        D.comp("MagnifyingGlass", brushAnimation=BRUSH + "/game04_brush_anim", dustObject=BRUSH + "/Glass/Dust",
               fingerPrintSlot=BRUSH + "/Glass/Print",
               datas=[{"sprites": ["Game04/print_%02d_%d" % (k, s) for s in range(1, STAGES + 1)]}
                      for k in range(1, PRINTS + 1)]),
    ], [
        sr("Surface", "Game04/lens_surface", 10),
        sr("Print", "Game04/print_01_1", 11),
        D.obj("Dust", [D.comp("Animator", controller="Game04/DustController")], puffs, active=False),
        sr("Shine", "Game04/lens_shine", 15),
        sr("Ring", "Game04/glass_ring", 16),
    ], pos=(glass_x, 30, 0), scale=FIG)
    brush_obj = D.obj("game04_brush_anim", [
        D.comp("SortingGroup", sortingOrder=40),
        D.comp("BoxCollider2D", size=[1.8, 4.6], offset=[0, 1.0]),
        D.comp("Animator", controller="Game04/BrushController"),
        D.comp("AudioSource", enabled=False, clip="Sound/Game04/brush", loop=True, playOnAwake=True, volume=0.8),
        D.comp("BrushDragDropItem", audioSource=BRUSH + "/game04_brush_anim"),
    ], [sr("Art", "Game04/brush", 1, rot=-20)], pos=(560, -180, 0), scale=FIG)
    hint = D.obj("SwipeHint", [D.comp("Animator", controller="Game04/HintController")],
                 [sr("Art", "Game04/swipe_hint", 30)], pos=(200, 60, 0), scale=FIG)
    star_obj = D.obj("Star", [D.comp("Animator", controller="Game04/StarController")],
                     [sr("Art", "Game04/star", 50, scale_=0.6)], pos=(glass_x + 290, 300, 0), scale=FIG,
                     active=False)
    dim = D.obj("Dim", [D.stretch(), D.comp("Image", color=[0.13, 0.1, 0.25, 0.72])])
    return D.obj("BrushPanel", [D.stretch()], [dim, glass, hint, brush_obj, star_obj], active=False)


def scan_panel():
    seats, cards = [], []
    for i, x in enumerate((-760, 760)):
        n = "%02d" % (i + 1)
        name = "Suspect_" + n
        seat_path = "%s/Seat_%s" % (SCAN, n)
        # Game one's arrestable figure on its seat, moved into the lab.
        spot_, seat_ = (json.loads(json.dumps(o).replace(game01.CONTENT_PATH, SCAN)) for o in game01.suspect_seat(i))
        seat_["transform"]["position"][0] = x
        spot_["transform"]["position"][0] = x
        seats += [seat_, spot_]
        cx = -330 if x < 0 else 330
        card_path = "%s/Card_%s" % (SCAN, n)
        cards.append(D.obj("Card_" + n, [
            D.comp("SortingGroup", sortingOrder=60),
            D.comp("Animator", controller="Game04/CardController"),
            D.comp("FingerPrint", suspect="%s/%s" % (seat_path, name), fingerSlot=card_path + "/Flip/Finger",
                   fingerSprties=["Game04/finger_%02d" % k for k in range(1, 5)],
                   fingerPrintSlot=card_path + "/Flip/Print",
                   fingerPrintSprties=["Game04/print_%02d" % k for k in range(1, PRINTS + 1)]),
        ], [D.obj("Flip", [], [
            sr("Back", "Game04/card", 1),
            sr("Question", "Game04/card_question", 2),
            sr("Finger", "Game04/finger_01", 3, FINGER_AT, active=False, scale_=0.8),
            sr("Print", "Game04/print_01", 3, PRINT_AT, active=False, scale_=PRINT_SCALE),
        ])], pos=(cx, -360, 0), scale=FIG))
    mon = "%s/Monitor" % SCAN
    monitor_obj = D.obj("Monitor", [
        D.comp("Animator", controller="Game04/MonitorController"),
        D.comp("FingerPrintMonitor", audioClip="Sound/Game04/scan", fingerPrintSlot=mon + "/Screen/Print",
               fingerPrintSprites=["Game04/screen_print_%02d" % k for k in range(1, PRINTS + 1)]),
    ], [
        sr("Frame", "Game04/monitor", 10),
        D.obj("Screen", [], [sr("Print", "Game04/screen_print_01", 12)]),
        sr("ScanLine", "Game04/scan_line", 14, active=False),
        sr("Ring", "Game04/ring", 16, active=False),
        sr("Cross", "Game04/cross", 16, active=False),
    ], pos=(0, 230, 0), scale=FIG * 0.85)
    return D.obj("ScanPanel", [D.stretch()], [
        D.ui_image("Lab", "Game04/lab", size=(W, UI_H), raycastTarget=False),
        monitor_obj,
    ] + seats + cards, active=False)


def game_scene_04():
    canvas = D.canvas("Canvas", 0, (2048, UI_H), 1.0, [search_panel(), scan_panel(), brush_panel()])
    manager = D.obj("FourthGameManager", [D.comp(
        "FourthGameManager",
        searchPanelObject=SEARCH, scanPanelObject=SCAN, arrowGuideObject=SEARCH + "/ArrowGuide",
        brushGamePanel=BRUSH, starObject=BRUSH + "/Star", foundAudioClip="Sound/Game04/found",
        police=SEARCH + "/PoliceSpot/Police",
        fingerPrints=[SCAN + "/Card_01", SCAN + "/Card_02"], fingerPrintMonitor=SCAN + "/Monitor",
    )])
    return D.scene([
        D.obj("Main Camera", [D.comp("Camera", orthographicSize=5.4, backgroundColor="#FFD79A")]),
        canvas, manager,
    ])


def scenes():
    yield "scenes/GameScene_04", game_scene_04()
