"""Game five: the chase. A sunny road out of town scrolling by, the criminal's open-top car with
the criminal at the wheel, the police car with the officer and a flashing light bar, the bump
of the catch with its stamp, and the roadside where the officer walks up to the criminal.

Everything here lives in world units (100 SVG units each) under an orthographic camera of
height 10.8; the scenery strips repeat every PERIOD units so a looping tween scrolls them.
"""

import math

import figure as F
import game01
import game04
import palette as P
import rig
import scene_doc as D
import sounds as S
from svg import (El, Path, Sprite, circle, ellipse, linear_gradient, polygon, rect, rotate, rounded_polygon,
                 scale, star)

OL = P.OUTLINE
LW = P.LINE
SKY_SCALE = 1.25
PERIOD = 12.0                 # world units after which every strip repeats
LEFT, RIGHT = -12.5, 24.5     # a strip's extent: covers the widest screen at every offset
GROUND = -2.6                 # where the wheels touch the road
FIGURE_SCALE = 0.42           # people in and beside the cars

solid = game04.solid
flat = game04.flat
line = game04.line


def _strip_box():
    return (LEFT * 100, RIGHT * 100)


# ============================================================================
# Scenery
# ============================================================================

def sky():
    s = Sprite(defs=[linear_gradient("c_sky", 0, -560, 0, 300, [(0, "#8ED3F5"), (1, "#DDF3FF")])])
    s.add(El(rect(-1300, -560, 2600, 1120), fill="url(#c_sky)"))
    s.add(flat(circle(820, -380, 90), "#FFE36B"))
    s.add(flat(circle(820, -380, 130), "#FFE36B", 0.3))
    for x, y, k in ((-900, -420, 1.0), (-260, -330, 0.8), (380, -440, 1.1)):
        for dx, dy, r in ((0, 0, 60), (-60, 16, 44), (62, 14, 48), (20, -34, 46)):
            s.add(flat(circle(x + dx * k, y + dy * k, r * k), "#FFFFFF", 0.95))
    s.vb = (-1300, -560, 2600, 1120)
    # Stored smaller than a screen; the scene draws it at SKY_SCALE.
    out = s.transformed(scale(1 / SKY_SCALE))
    out.vb = tuple(round(v / SKY_SCALE) for v in s.vb)
    return out


def hills():
    x0, x1 = _strip_box()
    s = Sprite()
    step = PERIOD * 100 / 3
    p = Path().M(x0, 60)
    x = x0
    k = 0
    while x < x1:
        h = (170, 120, 210)[k % 3]
        p.Q(x + step / 2, 60 - h * 1.6, x + step, 60)
        x += step
        k += 1
    p.L(x1, 200).L(x0, 200).Z()
    s.add(El(p, fill="#9AD46C", stroke=OL, width=LW))
    return s


def town():
    """Houses and trees along the road, repeating every PERIOD."""
    x0, x1 = _strip_box()
    s = Sprite()
    roofs = (P.RED, P.BLUE, P.ORANGE, P.PURPLE)
    walls = ("#FFF1D6", "#FFE0E6", "#E6F4FF", "#FFF6B8")
    base = 0.0
    n = int(math.ceil((x1 - x0) / (PERIOD * 100))) + 1
    for rep in range(-1, n):
        ox = rep * PERIOD * 100
        for j, (dx, kind) in enumerate(((0, "house"), (260, "tree"), (420, "house"), (700, "tree"),
                                        (820, "tree"), (1000, "house"))):
            x = ox + dx
            if x + 200 < x0 or x - 200 > x1:
                continue
            if kind == "house":
                w, h = 220, 170
                s.add(solid(rect(x - w / 2, base - h, w, h, 8), walls[j % 4]))
                s.add(solid(polygon([(x - w / 2 - 20, base - h), (x, base - h - 110), (x + w / 2 + 20, base - h)]),
                            roofs[(j + rep) % 4]))
                s.add(solid(rect(x - 26, base - 80, 52, 80, 8), "#A0673A", 5))
                s.add(solid(rect(x - 86, base - 140, 50, 44, 6), "#BFE8FF", 5))
                s.add(solid(rect(x + 36, base - 140, 50, 44, 6), "#BFE8FF", 5))
            else:
                s.add(solid(rect(x - 14, base - 90, 28, 90, 6), "#8A5530", 5))
                s.add(solid(circle(x, base - 150, 80), "#4DB84A"))
                s.add(flat(circle(x - 26, base - 176, 26), "#FFFFFF", 0.25))
    s.add(flat(rect(x0, base - 4, x1 - x0, 10), "#6FB84A"))
    return s


def road():
    s = Sprite()
    s.add(flat(rect(-1300, -40, 2600, 40), "#7CCB5A"))
    s.add(El(rect(-1300, 0, 2600, 340), fill="#5B6275"))
    s.add(flat(rect(-1300, 0, 2600, 14), "#FFFFFF", 0.8))
    s.add(flat(rect(-1300, 300, 2600, 10), "#FFFFFF", 0.6))
    s.add(flat(rect(-1300, 340, 2600, 240), "#8FD16A"))
    s.vb = (-1300, -40, 2600, 620)
    return s


def dashes():
    x0, x1 = _strip_box()
    s = Sprite()
    x = x0
    while x < x1:
        s.add(flat(rect(x, -8, 90, 16, 8), "#FFE36B"))
        x += 150
    return s


def verge():
    """Grass tufts and flowers at the near edge of the road."""
    x0, x1 = _strip_box()
    s = Sprite()
    rng = game04.Lcg(55)
    x = x0
    k = 0
    while x < x1:
        c = (P.PINK, P.YELLOW, "#FFFFFF", P.ORANGE)[k % 4]
        s.add(flat(Path().M(x - 30, 0).Q(x - 20, -50, x, -60).Q(x + 10, -30, x + 30, 0).Z(), "#4DB84A"))
        s.add(solid(circle(x + 40, -30, 14), c, 4))
        s.add(flat(circle(x + 40, -30, 5), "#FFD23F"))
        x += 100 + 50 * ((k * 7) % 3)
        k += 1
        rng.next()
    return s


# ============================================================================
# Cars (pivot on the road under the car's middle; facing right)
# ============================================================================

def wheel():
    s = Sprite()
    s.add(solid(circle(0, 0, 44), "#2E2B3A", 6))
    s.add(flat(circle(0, 0, 22), P.SILVER))
    for a in (0, 60, 120):
        s.add(line(Path().M(-20, 0).L(20, 0).transformed(rotate(a)), "#8C93A0", 6))
    s.add(flat(circle(-10, -12, 6), "#FFFFFF", 0.6))
    return s


def police_car_back():
    return Sprite([flat(rect(-110, -232, 200, 92, 16), "#1B2A55")])


def police_car():
    s = Sprite()
    body = Path().M(-200, -40).L(-200, -120).Q(-200, -150, -170, -152).L(-120, -152).L(-80, -240)
    body.Q(-74, -252, -60, -252).L(86, -252).Q(100, -252, 108, -240).L(150, -152).L(190, -150)
    body.Q(214, -146, 214, -120).L(214, -40).Q(214, -26, 200, -26).L(-186, -26).Q(-200, -26, -200, -40).Z()
    window = Path().M(-98, -150).L(-64, -234).L(86, -234).L(124, -150).Z()
    shape = Path().extend(body).extend(window)
    s.add(El(shape, fill="#FFFFFF", stroke=OL, width=LW, fill_rule="evenodd"))
    s.add(line(window, OL, 5))
    s.add(flat(rect(-200, -112, 414, 34), P.POLICE_BLUE))
    s.add(line(Path().M(-200, -112).L(214, -112), OL, 4))
    s.add(line(Path().M(-200, -78).L(214, -78), OL, 4))
    s.add(solid(star(10, -95, 16, 7, 5, -90, 2), P.GOLD, 3))
    s.add(solid(rect(196, -132, 22, 26, 8), P.YELLOW, 4))
    s.add(solid(rect(-210, -128, 18, 22, 6), P.RED, 4))
    s.add(line(Path().M(12, -150).L(12, -30), OL, 3))
    s.add(flat(rect(-180, -146, 60, 10, 5), "#FFFFFF", 0.5))
    s.add(flat(circle(-130, -40, 56), "#2E2B3A"))
    s.add(flat(circle(140, -40, 56), "#2E2B3A"))
    return s


def light(colour):
    s = Sprite()
    s.add(solid(rect(-40, -20, 80, 34, 12), colour, 5))
    s.add(flat(rect(-30, -14, 30, 10, 5), "#FFFFFF", 0.6))
    return s


def glow(colour):
    return Sprite([flat(circle(0, 0, 70), colour, 0.35), flat(circle(0, 0, 40), colour, 0.4)])


def crim_car():
    s = Sprite()
    body = Path().M(-210, -40).L(-214, -130).Q(-210, -160, -176, -162).L(60, -162).L(110, -150)
    body.L(190, -140).Q(222, -132, 222, -100).L(222, -40).Q(222, -26, 206, -26).L(-196, -26)
    body.Q(-210, -26, -210, -40).Z()
    s.add(solid(body, "#7A4FC4"))
    s.add(flat(Path().M(-196, -150).L(50, -150).L(54, -140).L(-196, -140).Z(), "#FFFFFF", 0.35))
    s.add(solid(polygon([(76, -160), (112, -250), (128, -246), (96, -156)]), "#BFE8FF", 5))
    s.add(line(Path().M(-210, -100).L(222, -100), "#FFD23F", 10))
    s.add(solid(rect(200, -122, 24, 24, 8), P.YELLOW, 4))
    s.add(solid(rect(-222, -120, 18, 24, 6), P.RED, 4))
    s.add(line(Path().M(-40, -150).L(-40, -30), OL, 3))
    s.add(flat(circle(-130, -40, 56), "#2E2B3A"))
    s.add(flat(circle(140, -40, 56), "#2E2B3A"))
    return s


def steering_wheel():
    s = Sprite()
    ring = Path().extend(ellipse(0, 0, 40, 46)).extend(ellipse(0, 0, 28, 34))
    s.add(El(ring, fill="#2E2B3A", stroke=OL, width=4, fill_rule="evenodd"))
    s.add(line(Path().M(0, 0).L(0, 40), "#2E2B3A", 8))
    return s


def sleeve(top, length, angle):
    """An arm in the top's colour with a white glove, from the shoulder (origin) at `angle`."""
    base = top[1]
    s = Sprite()
    arm = rect(-21, -10, 42, length, 21)
    s.add(solid(arm, base))
    s.add(flat(rect(-21, length - 40, 42, 24), P.darker(base, 0.2)))
    s.add(solid(ellipse(0, length + 8, 25, 27), P.WHITE))
    s.add(flat(rect(-22, length - 18, 44, 10, 4), "#E6E8F0"))
    return s.transformed(rotate(angle))


def hand_wheel(top):
    """The criminal's arm reaching to the wheel (figure units, shoulder at the origin)."""
    return sleeve(top, 120, -60)


def hand_up(top):
    """An arm raised high: caught!"""
    return sleeve(top, 230, 180 + 35)


def dizzy():
    s = Sprite()
    for a in range(0, 360, 120):
        x, y = 80 * math.cos(math.radians(a)), 26 * math.sin(math.radians(a))
        s.add(solid(star(x, y, 24, 10, 5, -90, 3), P.YELLOW, 4))
    return s


def burst():
    s = Sprite()
    pts = []
    for k in range(24):
        r = 130 if k % 2 == 0 else 70
        a = math.radians(k * 15)
        pts.append((r * math.cos(a), r * 0.8 * math.sin(a)))
    s.add(solid(rounded_polygon(pts, 6), P.YELLOW, 6))
    s.add(flat(rounded_polygon([(x * 0.55, y * 0.55) for x, y in pts], 4), "#FFFFFF", 0.8))
    return s


def little_star():
    return Sprite([solid(star(0, 0, 30, 12, 5, -90, 3), P.YELLOW, 4)])


def handcuffs():
    s = Sprite()
    for cx in (-54, 54):
        r = Path().extend(circle(cx, 0, 44)).extend(circle(cx, 0, 28))
        s.add(El(r, fill=P.SILVER, stroke=OL, width=6, fill_rule="evenodd"))
        s.add(flat(Path().M(cx - 30, -24).Q(cx - 20, -38, cx, -40).L(cx, -32).Q(cx - 16, -30, cx - 24, -18).Z(),
                   "#FFFFFF", 0.7))
    for x in (-14, 0, 14):
        s.add(solid(ellipse(x, -6, 9, 6), P.SILVER, 4))
    return s


def caught_stamp():
    """The stamp of the catch: an orange shield with handcuffs; pivot at its centre."""
    s = Sprite()
    shield = Path().M(0, -190).Q(120, -150, 170, -150).Q(180, 60, 0, 190).Q(-180, 60, -170, -150).Q(-120, -150, 0, -190).Z()
    s.add(El(shield, fill="#FFF2E0", stroke=P.ORANGE, width=18))
    inner = Path().M(0, -150).Q(100, -118, 140, -118).Q(146, 40, 0, 150).Q(-146, 40, -140, -118).Q(-100, -118, 0, -150).Z()
    s.add(El(inner, fill=None, stroke=P.ORANGE, width=6, dash=[18, 12]))
    s.add(handcuffs().transformed(scale(1.3)))
    for x, y in ((-90, -90), (90, -90), (0, 110)):
        s.add(flat(star(x, y, 18, 7, 5, -90, 2), P.ORANGE))
    return s


def tap_hand():
    """A pointing glove with tap rings; pivot at the fingertip."""
    s = Sprite()
    s.add(El(circle(0, 0, 60), fill=None, stroke="#FFFFFF", width=10, opacity=0.9))
    s.add(El(circle(0, 0, 90), fill=None, stroke="#FFFFFF", width=6, opacity=0.5))
    f = Path().M(-20, 10).L(-20, 120).Q(-60, 110, -70, 140).Q(-60, 210, 10, 230).Q(80, 230, 90, 170)
    f.L(90, 110).Q(90, 90, 70, 90).Q(60, 70, 40, 78).Q(30, 60, 16, 66).L(16, 10).Q(16, -10, -2, -10)
    f.Q(-20, -10, -20, 10).Z()
    s.add(solid(f, P.WHITE, 6))
    s.add(line(Path().M(-10, 150).Q(20, 170, 60, 150), "#C9CCD8", 4))
    return s


def sprites():
    yield "Game05/sky", sky()
    yield "Game05/hills", hills()
    yield "Game05/town", town()
    yield "Game05/road", road()
    yield "Game05/dashes", dashes()
    yield "Game05/verge", verge()
    yield "Game05/wheel", wheel()
    yield "Game05/police_car", police_car()
    yield "Game05/police_car_back", police_car_back()
    yield "Game05/light_red", light(P.RED)
    yield "Game05/light_blue", light(P.BLUE)
    yield "Game05/glow_red", glow(P.RED)
    yield "Game05/glow_blue", glow(P.BLUE)
    yield "Game05/crim_car", crim_car()
    yield "Game05/steering_wheel", steering_wheel()
    yield "Game05/dizzy", dizzy()
    yield "Game05/burst", burst()
    yield "Game05/little_star", little_star()
    yield "Game05/handcuffs", handcuffs()
    yield "Game05/caught_stamp", caught_stamp()
    yield "Game05/tap_hand", tap_hand()
    for i, top in enumerate(F.TOPS):
        yield "Game05/Hands/wheel_%02d" % (i + 1), hand_wheel(top)
        yield "Game05/Hands/up_%02d" % (i + 1), hand_up(top)


# ============================================================================
# Sounds
# ============================================================================

def sfx_car():
    """A short toy-engine 'vroom' for every tap."""
    dur = 0.35
    out, ph = [], 0.0
    for i in range(int(dur * S.SR)):
        t = i / S.SR
        f = 90 + 160 * (t / dur) ** 0.6
        ph += 2 * math.pi * f / S.SR
        wob = 1 + 0.25 * math.sin(2 * math.pi * 28 * t)
        v = math.sin(ph) + 0.5 * math.sin(2 * ph) + 0.25 * math.sin(3 * ph)
        out.append(S.env(t, dur, 0.01, 0.0, 0.12) * wob * v)
    return out


def sfx_catch():
    """Bump and a springy boing."""
    dur = 0.9
    noise = S.Noise(31)
    out, ph, ph2, lp = [], 0.0, 0.0, 0.0
    for i in range(int(dur * S.SR)):
        t = i / S.SR
        f = 60 + 80 * math.exp(-t / 0.04)
        ph += 2 * math.pi * f / S.SR
        x = noise.next()
        lp += 0.25 * (x - lp)
        bump = S.env(t, dur, 0.001, 0.1, 0.05) * (math.sin(ph) + 0.6 * lp * math.exp(-t / 0.03))
        tb = t - 0.12
        boing = 0.0
        if tb > 0:
            f2 = 300 + 180 * math.sin(2 * math.pi * 7 * tb) * math.exp(-tb / 0.3)
            ph2 += 2 * math.pi * f2 / S.SR
            boing = 0.5 * S.env(tb, dur - 0.12, 0.005, 0.35, 0.05) * math.sin(ph2)
        out.append(bump + boing)
    return out


def sfx_siren():
    return S.siren_friendly(2.0)


def sfx_whistle():
    """The officer's whistle: two short trills."""
    dur = 0.9
    noise = S.Noise(8)
    out, ph = [], 0.0
    for i in range(int(dur * S.SR)):
        t = i / S.SR
        on = (t < 0.3) or (0.42 < t < 0.85)
        f = 2300 + 160 * math.sin(2 * math.pi * 32 * t)
        ph += 2 * math.pi * f / S.SR
        g = 1.0 if on else 0.0
        out.append(g * (math.sin(ph) + 0.1 * noise.next()) * min(1, (t % 0.42) / 0.01))
    # soften the edges of each trill
    return [v * S.env(i / S.SR, dur, 0.01, 0.0, 0.05) for i, v in enumerate(out)]


def sounds():
    yield "Sound/Game05/car", S.wav_bytes(S.normalise(sfx_car(), -6.0))
    yield "Sound/Game05/catch", S.wav_bytes(S.normalise(sfx_catch()))
    yield "Sound/Game05/siren", S.wav_bytes(S.normalise(sfx_siren(), -10.0))
    yield "Sound/Game05/arrest", S.wav_bytes(S.normalise(sfx_whistle(), -8.0))


# ============================================================================
# Animation controllers
# ============================================================================

track = game01.track
loop_clip = game01.loop_clip
once_clip = game01.once_clip
WALK = 2.4        # seconds the officer walks
WALK_FROM, WALK_TO = -5.4, 0.2


def police_car_controller():
    lights = [track("Body/LightRed", "alpha", [(0, 1), (0.25, 0.35), (0.5, 1)]),
              track("Body/LightBlue", "alpha", [(0, 0.35), (0.25, 1), (0.5, 0.35)]),
              track("Body/GlowRed", "alpha", [(0, 1), (0.25, 0), (0.5, 1)]),
              track("Body/GlowBlue", "alpha", [(0, 0), (0.25, 1), (0.5, 0)])]
    wheels = [track(w, "rotation", [(0, 0), (0.5, -360)]) for w in ("WheelBack", "WheelFront")]
    return {
        "parameters": [{"name": "Touch", "type": "trigger"}],
        "clips": {
            "Drive": loop_clip(0.5, lights + wheels + [
                track("Body", "position.y", [(0, 0), (0.25, 0.03), (0.5, 0)])]),
            "Touch": once_clip(0.5, lights + wheels + [
                track("Body", "position.y", [(0, 0), (0.08, 0.16), (0.2, 0), (0.5, 0)]),
                track("Body", "rotation", [(0, 0), (0.08, 3), (0.2, 0)]),
                track("Body/Officer", "rotation", [(0, 0), (0.1, -8), (0.3, 0)]),
            ]),
        },
        "layers": [{"name": "Base", "default": "Drive", "states": [
            {"name": "Drive", "clip": "Drive"},
            {"name": "Touch", "clip": "Touch", "transitions": [{"to": "Drive", "exitTime": 1}]},
        ], "anyState": [{"to": "Touch", "trigger": "Touch", "canTransitionToSelf": True}]}],
    }


def crim_car_controller():
    wheels = [track(w, "rotation", [(0, 0), (0.45, -360)]) for w in ("WheelBack", "WheelFront")]
    return {"clips": {"Flee": loop_clip(0.9, wheels + [
        track("Body", "position.y", [(0, 0), (0.22, 0.05), (0.45, 0), (0.67, 0.05), (0.9, 0)]),
        track("Body", "rotation", [(0, 0), (0.45, -1.5), (0.9, 0)]),
    ])}, "layers": [{"name": "Base", "states": [{"name": "Flee", "clip": "Flee"}]}]}


def crash_controller():
    stars = []
    for i in range(5):
        a = math.radians(-160 + i * 35)
        stars.append(track("Star_%d" % (i + 1), "position", [(0, [0, 0]), (0.6, [1.6 * math.cos(a), -1.3 * math.sin(a) + 0.6])]))
        stars.append(track("Star_%d" % (i + 1), "rotation", [(0, 0), (0.9, 200)]))
        stars.append(track("Star_%d" % (i + 1), "alpha", [(0, 1), (0.6, 1), (0.9, 0)]))
    return {"clips": {"Bump": once_clip(0.9, stars + [
        track("Burst", "scale", [(0, 0.2), (0.15, 1.3), (0.3, 1.0), (0.7, 1.0), (0.9, 0.0)]),
        track("Burst", "rotation", [(0, 0), (0.9, 25)]),
    ], events=[{"time": 0.9, "function": "OnAnimation_End"}])},
        "layers": [{"name": "Base", "states": [{"name": "Bump", "clip": "Bump"}]}]}


def stamp_controller():
    return {"clips": {
        "Thump": once_clip(0.5, [track("Art", "scale", [(0, 2.4), (0.22, 0.92), (0.32, 1.05), (0.45, 1.0)]),
                                 track("Art", "rotation", [(0, -30), (0.22, -8)]),
                                 track("Art", "alpha", [(0, 0), (0.12, 1)])]),
        "Rest": loop_clip(1.6, [track("Art", "scale", [(0, 1.0), (0.8, 1.04), (1.6, 1.0)]),
                                track("Art", "rotation", [(0, -8)])]),
    }, "layers": [{"name": "Base", "states": [
        {"name": "Thump", "clip": "Thump", "transitions": [{"to": "Rest", "exitTime": 1}]},
        {"name": "Rest", "clip": "Rest"}]}]}


def hint_controller():
    return {
        "parameters": [{"name": "Click", "type": "trigger"}],
        "clips": {
            "Wait": loop_clip(1.0, [track("Hand", "active", [(0, False)])]),
            "Tap": loop_clip(0.9, [
                track("Hand", "active", [(0, True)]),
                track("Hand", "position", [(0, [0.3, 0.5]), (0.3, [0.0, 0.0]), (0.45, [0.0, 0.0]), (0.9, [0.3, 0.5])]),
                track("Hand", "scale", [(0, 1.0), (0.3, 0.9), (0.45, 0.9), (0.9, 1.0)]),
            ]),
        },
        "layers": [{"name": "Base", "default": "Wait", "states": [
            {"name": "Wait", "clip": "Wait"}, {"name": "Tap", "clip": "Tap"}],
            "anyState": [{"to": "Tap", "trigger": "Click"}]}],
    }


def dizzy_controller():
    return {"clips": {"Spin": loop_clip(1.2, [
        track("Stars", "scale", [(0, [1, 1]), (0.6, [-1, 1]), (1.2, [1, 1])]),
        track("Stars", "position.y", [(0, 0), (0.6, 0.08), (1.2, 0)]),
    ])}, "layers": [{"name": "Base", "states": [{"name": "Spin", "clip": "Spin"}]}]}


def officer_controller():
    steps = int(WALK / 0.4)
    bob = [(k * 0.2, 0.08 if k % 2 else 0.0) for k in range(2 * steps + 1)]
    sway = [(k * 0.4, 6 if k % 2 else -6) for k in range(steps + 1)]
    return {
        "clips": {
            "Walk": once_clip(WALK, [
                track("", "position.x", [(0, WALK_FROM), (WALK, WALK_TO)]),
                track("Upper", "position.y", bob),
                track("Upper/ArmR", "rotation", [(t, v * 2) for t, v in sway]),
                track("Upper/ArmL", "rotation", [(t, v * 2) for t, v in sway]),
                track("Upper/ArmR/Cuffs", "active", [(0, False)]),
            ], events=[{"time": 0.0, "function": "PrintEvent", "argument": "Move_Start"},
                       {"time": WALK, "function": "PrintEvent", "argument": "Move_End"}]),
            "Cuff": loop_clip(1.0, [
                track("", "position.x", [(0, WALK_TO)]),
                track("Upper/ArmR/Cuffs", "active", [(0, True)]),
                track("Upper/ArmR", "rotation", [(0, -150), (0.5, -140), (1.0, -150)]),
                track("Upper/ArmL", "rotation", [(0, 20)]),
                track("Upper/Head", "rotation", [(0, -4), (0.5, 3), (1.0, -4)]),
                track("Upper", "position.y", [(0, 0), (0.5, 0.05), (1.0, 0)]),
            ]),
        },
        "layers": [{"name": "Base", "states": [
            {"name": "Walk", "clip": "Walk", "transitions": [{"to": "Cuff", "exitTime": 1}]},
            {"name": "Cuff", "clip": "Cuff"}]}],
    }


def scroll(name, sprite, order, y, seconds):
    return D.obj(name, [
        D.comp("SpriteRenderer", sprite=sprite, sortingOrder=order),
        D.comp("ChaseScenery", speed=round(PERIOD / seconds, 3), period=PERIOD),
    ], pos=(0, y, 0))


def documents():
    yield "Game05/PoliceCarController", police_car_controller()
    yield "Game05/CriminalCarController", crim_car_controller()
    yield "Game05/CrashController", crash_controller()
    yield "Game05/StampController", stamp_controller()
    yield "Game05/HintController", hint_controller()
    yield "Game05/DizzyController", dizzy_controller()
    yield "Game05/OfficerController", officer_controller()


# ============================================================================
# The scene "GameScene_05"
# ============================================================================

TRACK = "TrackingPanel"
ARREST = "ArrestPanel"
POLICE_X, CRIMINAL_X = -4.6, 3.2
POLICE_LAYER, CRIMINAL_LAYER = 8, 9
SPEED = {"speed": 0, "increaseRate": 100, "reduceRate": 60, "maxSpeed": 400}
FIG_HIP = 1.12      # the figure's hip line above the road, inside a car
SHOULDER_OFF = (rig.SHOULDER_L[0] * FIGURE_SCALE, rig.SHOULDER_L[1] * FIGURE_SCALE)


def sr(name, sprite, order, pos=(0, 0), **kw):
    return game04.sr(name, sprite, order, pos, **kw)


def scenery(moving):
    def strip(name, sprite, order, y, seconds):
        if moving:
            return scroll(name, sprite, order, y, seconds)
        return sr(name, sprite, order, (-3.0, y))
    return [
        sr("Sky", "Game05/sky", -100, (0, 0.4), scale_=SKY_SCALE),
        strip("Hills", "Game05/hills", -90, 0.9, 14.0),
        strip("Town", "Game05/town", -80, -0.6, 5.0),
        sr("Road", "Game05/road", -70, (0, -0.6)),
        strip("Dashes", "Game05/dashes", -65, -2.2, 1.4),
        strip("Verge", "Game05/verge", -60, -4.0, 1.8),
    ]


def criminal_figure(name):
    return {
        "prefab": "Suspect/Suspect",
        "name": name,
        "transform": {"position": [0, FIG_HIP, 0], "scale": [FIGURE_SCALE, FIGURE_SCALE, 1]},
        # Seated: the legs would hang below the car.
        "overrides": [{"path": "", "component": "SortingGroup", "fields": {"sortingOrder": 5}},
                      {"path": "Leg", "active": False}],
    }


def wheels(order):
    return [sr("WheelBack", "Game05/wheel", order, (-1.3, 0.4)), sr("WheelFront", "Game05/wheel", order, (1.4, 0.4))]


def criminal_car_obj(path, moving):
    body = D.obj("Body", [], [
        criminal_figure("Criminal"),
        sr("Car", "Game05/crim_car", 10),
        sr("Wheel", "Game05/steering_wheel", 11, (0.95, 1.62)),
    ] + ([D.obj("Hands", [], [sr("Hand", "Game05/Hands/wheel_01", 12)],
                pos=(SHOULDER_OFF[0], FIG_HIP + SHOULDER_OFF[1], 0), scale=FIGURE_SCALE)] if moving else [
        D.obj("Hands", [], [sr("HandR", "Game05/Hands/up_01", 12, (-rig.SHOULDER_L[0] * 2, 0), scale_=(-1, 1, 1)),
                            sr("HandL", "Game05/Hands/up_01", 12, (0, 0))],
              pos=(SHOULDER_OFF[0], FIG_HIP + SHOULDER_OFF[1], 0), scale=FIGURE_SCALE)]))
    comps = []
    if moving:
        comps = [D.comp("Animator", controller="Game05/CriminalCarController"),
                 D.comp("BoxCollider2D", size=[3.9, 1.7], offset=[0, 0.9], contactLayers=[POLICE_LAYER]),
                 D.comp("Rigidbody2D", bodyType="Kinematic")]
    children = [body] + wheels(13)
    if not moving:
        children.append(D.obj("Dizzy", [D.comp("Animator", controller="Game05/DizzyController")],
                              [D.obj("Stars", [], [sr("Art", "Game05/dizzy", 20)])], pos=(0, 3.3, 0)))
    o = D.obj(path.split("/")[-1], comps, children, pos=(CRIMINAL_X if moving else 2.8, GROUND, 0))
    o["layer"] = CRIMINAL_LAYER
    return o


def officer_head():
    sk = game01.OFFICER_SKIN
    return D.obj("Officer", [], [
        sr("Ear", "Suspect/Skin/ear_%02d" % sk, 3),
        sr("Face", "Suspect/Skin/face_%02d" % sk, 4),
        sr("Hair", "Suspect/Hair/hair_%02d" % game01.OFFICER_HAIR, 5),
        sr("Cap", "Game01/Police/cap", 6),
    ], pos=(0.1, 1.78, 0), scale=FIGURE_SCALE * 1.05)


def police_car_obj(path):
    body = D.obj("Body", [], [
        sr("Back", "Game05/police_car_back", 2),
        officer_head(),
        sr("Car", "Game05/police_car", 10),
        sr("LightRed", "Game05/light_red", 11, (-0.45, 2.62)),
        sr("LightBlue", "Game05/light_blue", 11, (0.45, 2.62)),
        sr("GlowRed", "Game05/glow_red", 9, (-0.45, 2.62)),
        sr("GlowBlue", "Game05/glow_blue", 9, (0.45, 2.62)),
    ])
    hint = D.obj("Hint", [D.comp("Animator", controller="Game05/HintController")],
                 [sr("Hand", "Game05/tap_hand", 40, (0.3, 0.5), active=False)], pos=(0.4, 1.2, 0), active=False)
    o = D.obj("PoliceCar", [
        D.comp("Animator", controller="Game05/PoliceCarController"),
        D.comp("BoxCollider2D", size=[4.3, 2.6], offset=[0.05, 1.3], isTrigger=True, contactLayers=[CRIMINAL_LAYER]),
        D.comp("Rigidbody2D"),
        D.comp("AudioSource", clip="Sound/Game05/siren", loop=True, playOnAwake=True, volume=0.3),
        D.comp("PlaySound", audioClip="Sound/Game05/car", trigger="OnClick"),
        D.comp("FifthGamePolice", policeAnimation=path, catchAudioClip="Sound/Game05/catch",
               catchObject=TRACK + "/Cars/Catch", **SPEED),
    ], [body] + wheels(13) + [hint], pos=(POLICE_X, GROUND, 0))
    o["layer"] = POLICE_LAYER
    return o


def catch_object():
    stars = [sr("Star_%d" % (i + 1), "Game05/little_star", 31) for i in range(5)]
    return D.obj("Catch", [
        D.comp("Animator", controller="Game05/CrashController"),
        D.comp("FifthGameCrashAnimation", stampObject=TRACK + "/CaughtStamp",
               rightAudioClip=game01.RIGHT_SOUNDS),
    ], [sr("Burst", "Game05/burst", 30)] + stars, pos=(1.25, GROUND + 1.2, 0), active=False)


def tracking_panel():
    cars = D.obj("Cars", [
        D.comp("TweenPosition", enabled=False, **{"from": [-14, 0, 0], "to": [0, 0, 0]}, duration=2.0,
               method="OutBack"),
    ], [criminal_car_obj(TRACK + "/Cars/CriminalCar", True), police_car_obj(TRACK + "/Cars/PoliceCar"),
        catch_object()], pos=(-14, 0, 0))
    stamp = D.obj("CaughtStamp", [D.comp("Animator", controller="Game05/StampController")],
                  [sr("Art", "Game05/caught_stamp", 60)], pos=(0, 1.4, 0), scale=0.9, active=False)
    return D.obj(TRACK, [], scenery(True) + [cars, stamp])


def walking_officer():
    spot = game01.officer()
    police = spot["children"][0]
    parts = [p for p in police["children"] if p["name"] in ("Leg", "Hip", "Upper")]
    for p in parts:
        if p["name"] == "Upper":
            for arm in p["children"]:
                if arm["name"] == "ArmR":
                    arm["children"] = [sr("Cuffs", "Game05/handcuffs", 33, (0, -1.75), active=False, scale_=0.8)]
    return D.obj("Officer", [
        D.comp("SortingGroup", sortingOrder=50),
        D.comp("Animator", controller="Game05/OfficerController"),
        D.comp("LastGamePolice"),
    ], parts, pos=(WALK_FROM, GROUND + 4.4 * FIGURE_SCALE, 0), scale=FIGURE_SCALE)


def arrest_panel():
    parked = D.obj("ParkedCar", [], [D.obj("Body", [], [sr("Car", "Game05/police_car", 10)])] + wheels(13),
                   pos=(-7.6, GROUND, 0))
    return D.obj(ARREST, [], scenery(False) + [
        parked, criminal_car_obj(ARREST + "/CriminalCar", False), walking_officer(),
    ], active=False)


def game_scene_05():
    manager = D.obj("FifthGameManager", [D.comp(
        "FifthGameManager",
        handCrSlots=[TRACK + "/Cars/CriminalCar/Body/Hands/Hand"],
        handCrSprites=["Game05/Hands/wheel_%02d" % i for i in range(1, 21)],
        handEndSlots=[ARREST + "/CriminalCar/Body/Hands/HandR", ARREST + "/CriminalCar/Body/Hands/HandL"],
        handEndSprites=["Game05/Hands/up_%02d" % i for i in range(1, 21)],
        tutorialObject=TRACK + "/Cars/PoliceCar/Hint",
        trackingPanel=TRACK, introTween=TRACK + "/Cars", arrestPanel=ARREST,
        lastAudioClip="Sound/Game05/arrest",
    )])
    return D.scene([
        D.obj("Main Camera", [D.comp("Camera", orthographicSize=5.4, backgroundColor="#8ED3F5")]),
        tracking_panel(), arrest_panel(), manager,
    ])


def scenes():
    yield "scenes/GameScene_05", game_scene_05()
