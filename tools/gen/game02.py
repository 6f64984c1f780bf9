"""Game two's props and scene: the height wall, the mug-shot tray, the slots, the height line.

Wall units are canvas units: the wall hangs unscaled on the game canvas, figures stand on its
slots at scale 65 and the line slides along it. The slot heights of the placed figures (16, -58,
-158 by leg length) all put the soles on the wall's floor at FLOOR; the slot's own height SLOT_Y
is chosen so the line's stops (402, 310, 220) cross the matching heads.
"""

import math

import game01
import palette as P
import rig
import scene_doc as D
import sounds as S
from svg import El, Path, scale, Sprite, circle, ellipse, linear_gradient, polygon, rect, rounded_polygon, star

OL = P.OUTLINE
LW = P.LINE
LD = P.LINE_DETAIL
UI_H = 1536
BG_W = 3456                 # wide enough for a 2.25 : 1 phone

FIG = 65                    # the placed figure's scale on a slot
SLOT_Y = 124                # the slots' height on the wall
FLOOR = SLOT_Y - 270        # where every placed figure's soles touch the wall's floor
SLOT_STEP = 270
SLOTS = 5
WALL_L, WALL_R = -760, 760  # the board's edges, wall units
WALL_B, WALL_T = -190, 480
WALL_IMAGE_H = WALL_T - WALL_B + 54
# The wall's origin within its picture; its children anchor there too, so their positions are
# wall units from the wall's origin.
WALL_PIVOT_Y = (-WALL_B + 4) / WALL_IMAGE_H
UNIT_CM = 0.3               # the ruler's scale: 100 wall units read as 30

CARD_W, CARD_H = 260, 400   # a mug shot
CARD_FIG = 34               # the figure's scale inside a card
CARD_FLOOR = -150           # the card's floor, card units
CARD_STEP = 320
TRAY_Y = -470               # canvas height of the tray's middle
TRAY_W, TRAY_H = 1660, 440
CARD_Y = 20                 # the cards' height on the tray

LINE_START = (20, 470)
RIGHT_SOUNDS = game01.RIGHT_SOUNDS
DROP_SOUND = "Sound/Game/drop"
LINE_SOUND = "Sound/Game/officer_hmm"


def solid(path, fill, width=LW, opacity=None):
    return El(path, fill=fill, stroke=OL, width=width, opacity=opacity)


def flat(path, colour, opacity=None):
    return El(path, fill=colour, opacity=opacity)


def stroke(path, colour=OL, width=LD, opacity=None, dash=None):
    return El(path, fill=None, stroke=colour, width=width, opacity=opacity, dash=dash)


def hline(x0, x1, y):
    return Path().M(x0, y).L(x1, y)


# ============================================================================
# Art
# ============================================================================

def room():
    """The station's measuring room: a warm wall, a skirting board and a wooden floor."""
    w, h = BG_W, UI_H
    s = Sprite(defs=[linear_gradient("g2wall", 0, -h / 2, 0, h / 2, [(0, "#F6D9A8"), (1, "#FBE9C8")])])
    s.add(flat(rect(-w / 2, -h / 2, w, h), "url(#g2wall)"))
    # wallpaper: soft vertical stripes and little police stars
    for k, x in enumerate(range(-w // 2, w // 2, 120)):
        s.add(flat(rect(x, -h / 2, 60, h), "#FFFFFF", 0.18))
        if k % 2 == 0:
            for y in range(-h // 2 + 90, 200, 260):
                s.add(flat(star(x + 90, y + (k % 4) * 65, 16, 7, 5, 0, 2), "#E9B97A", 0.5))
    # a window on each far side, shown on wide screens
    for cx in (-1240, 1240):
        s.add(solid(rect(cx - 170, -560, 340, 300, 24), "#9FDBF7", 8))
        s.add(flat(rect(cx - 150, -540, 300, 120, 16), "#C8ECFB"))
        s.add(stroke(hline(cx - 170, cx + 170, -410), OL, 6))
        s.add(stroke(Path().M(cx, -560).L(cx, -260), OL, 6))
        s.add(flat(ellipse(cx - 60, -470, 50, 18), "#FFFFFF", 0.8))
    # floor: planks under the wall, the tray's table stands on it
    fy = 146  # svg y of the wall's floor (canvas -146)
    s.add(flat(rect(-w / 2, fy, w, h / 2 - fy), "#C98F5A"))
    for k in range(0, 8):
        y = fy + 30 + k * 80
        s.add(stroke(hline(-w / 2, w / 2, y), "#A8703F", 5))
        for x in range(-w // 2 + (k % 2) * 150, w // 2, 300):
            s.add(stroke(Path().M(x, y).L(x, y + 80), "#A8703F", 4))
    s.add(flat(rect(-w / 2, fy - 30, w, 34), "#8E5BD6"))
    s.add(flat(rect(-w / 2, fy - 30, w, 8), "#FFFFFF", 0.3))
    # Kept to a screen's pixels: the scene stretches it back to its drawn proportions.
    sx, sy = 1920 / w, 1080 / h
    s = s.transformed(scale(sx, sy))
    s.vb = (-960, -540, 1920, 1080)
    return s


BANDS = ["#BDE7FA", "#D4F0C0", "#FFF1B8", "#FFD9C2", "#F5D4F0"]


def wall():
    """The height chart, in wall units (svg y is down: svg y = -wall y)."""
    s = Sprite()
    board = rect(WALL_L, -WALL_T, WALL_R - WALL_L, WALL_T - WALL_B, 30)
    s.add(solid(board, "#FFFFFF", 10))
    # colour bands every 100 units above the floor, so heights read as colours too
    inner_l, inner_r = WALL_L + 70, WALL_R - 70
    for k in range(6):
        y0 = FLOOR + k * 100
        y1 = min(y0 + 100, WALL_T - 24)
        if y1 <= y0:
            continue
        s.add(flat(rect(inner_l, -y1, inner_r - inner_l, y1 - y0), BANDS[k % len(BANDS)]))
    # measuring tapes down both sides
    for x0 in (WALL_L + 12, WALL_R - 78):
        s.add(solid(rect(x0, -(WALL_T - 24), 66, WALL_T - 24 - FLOOR, 10), "#FFD23F", 5))
        y = FLOOR + 10
        while y < WALL_T - 30:
            major = (y - FLOOR) % 100 == 0
            mid = (y - FLOOR) % 50 == 0
            ln = 40 if major else (28 if mid else 16)
            xs = (x0, x0 + ln) if x0 < 0 else (x0 + 66 - ln, x0 + 66)
            s.add(stroke(hline(xs[0], xs[1], -y), OL, 5 if major else 3))
            y += 10
    # lines across the chart every 50 units, heavier every 100
    for y in range(FLOOR + 50, WALL_T - 24, 50):
        heavy = (y - FLOOR) % 100 == 0
        s.add(stroke(hline(inner_l, inner_r, -y), "#FFFFFF", 6 if heavy else 3, 0.9))
        if heavy:
            s.add(stroke(hline(inner_l, inner_r, -y - 4), "#3B2A3F", 2, 0.18))
    # the floor strip and a badge at the top
    s.add(solid(rect(WALL_L, -FLOOR, WALL_R - WALL_L, FLOOR - WALL_B, 16), "#6D5A8C", 8))
    for x in range(WALL_L + 60, WALL_R, 120):
        s.add(flat(rect(x, -FLOOR + 12, 60, 12, 6), "#FFFFFF", 0.25))
    s.add(solid(star(0, -(WALL_T - 6), 42, 20, 5, 0, 5), P.GOLD, 6))
    s.add(flat(circle(0, -(WALL_T - 6), 9), "#FFFFFF", 0.8))
    s.vb = (WALL_L - 4, -WALL_T - 50, WALL_R - WALL_L + 8, WALL_T - WALL_B + 54)
    return s


def slot():
    """An empty slot: a dashed figure outline with an arrow, saying 'a mug shot goes here'.
    Drawn over its rectangle (220 x 560, the figure's soles at its bottom edge)."""
    s = Sprite()
    head = circle(0, -240, 62)
    body = rounded_polygon([(-78, -170), (78, -170), (92, 10), (60, 10), (52, 250), (-52, 250), (-60, 10),
                            (-92, 10)], 26)
    for shape in (body, head):
        s.add(flat(shape, "#FFFFFF", 0.55))
        s.add(El(shape, fill=None, stroke="#3C7BE0", width=7, dash=[22, 16]))
    arrow = Path().M(-40, -130).L(40, -130).L(40, -60).L(70, -60).L(0, 20).L(-70, -60).L(-40, -60).Z()
    s.add(solid(arrow, "#FFD23F", 6))
    s.add(flat(ellipse(0, 262, 96, 14), "#2A1A40", 0.18))
    s.vb = (-110, -290, 220, 560)
    return s


def tray():
    """The desk the mug shots lie on: a wooden top with a green blotter."""
    w, h = TRAY_W, TRAY_H
    s = Sprite()
    s.add(flat(rect(-w / 2 + 30, -h / 2 + 40, w - 60, h - 20, 40), "#2A1A40", 0.18))
    s.add(solid(rect(-w / 2, -h / 2, w, h - 30, 40), "#B5773F", 10))
    s.add(flat(rect(-w / 2 + 20, -h / 2 + 12, w - 40, 16, 8), "#FFFFFF", 0.3))
    s.add(solid(rect(-w / 2 + 40, -h / 2 + 36, w - 80, h - 110, 26), "#4DB84A", 6))
    s.add(flat(rect(-w / 2 + 60, -h / 2 + 50, w - 120, 14, 7), "#FFFFFF", 0.25))
    for k in range(SLOTS):
        x = (k - 2) * CARD_STEP
        s.add(El(rect(x - CARD_W / 2 - 8, -CARD_Y - CARD_H / 2 - 8, CARD_W + 16, CARD_H + 16, 22), fill="#3C9A3A",
                 stroke=None, opacity=0.8))
    s.add(solid(rect(-w / 2, h / 2 - 74, w, 44, 18), "#8A5530", 8))
    return s


def card():
    """A mug-shot photo card: white border, a mini height chart behind the figure, a name plate."""
    w, h = CARD_W, CARD_H
    s = Sprite()
    s.add(flat(rect(-w / 2 + 10, -h / 2 + 14, w, h, 20), "#2A1A40", 0.2))
    s.add(solid(rect(-w / 2, -h / 2, w, h, 20), "#FFFFFF", 7))
    inner = (-w / 2 + 16, -h / 2 + 16, w - 32, h - 96)
    s.add(El(rect(*inner, 12), fill="#DCEBFA", stroke="#B3CBE8", width=3))
    for k in range(1, 8):
        y = inner[1] + inner[3] - k * 38
        s.add(stroke(hline(inner[0] + 10, inner[0] + inner[2] - 10, y), "#FFFFFF", 4 if k % 2 == 0 else 2))
    # name plate with a number row of dots
    s.add(solid(rect(-w / 2 + 30, h / 2 - 70, w - 60, 46, 10), "#2C3E7A", 5))
    for k in range(6):
        s.add(flat(circle(-w / 2 + 60 + k * 28, h / 2 - 47, 6), "#FFD23F"))
    s.add(solid(rect(-26, -h / 2 - 18, 52, 30, 8), "#C9D1DC", 4))  # the clip
    return s


def line():
    """The height line: a bold red bar with white dashes and a pennant on the left end."""
    half = (WALL_R - WALL_L) / 2 - 40
    s = Sprite()
    s.add(flat(rect(-half, -8, 2 * half, 26, 13), "#2A1A40", 0.22))
    s.add(solid(rect(-half, -14, 2 * half, 28, 14), P.RED, 6))
    s.add(El(hline(-half + 30, half - 30, 0), fill=None, stroke="#FFFFFF", width=6, dash=[34, 24]))
    px = -half - 10
    flag = Path().M(px, -14).L(px - 90, -62).L(px - 90, 38).Z()
    s.add(solid(flag, P.RED, 6))
    s.add(flat(star(px - 58, -10, 22, 9, 5, 0, 2), "#FFFFFF"))
    s.add(solid(circle(half + 6, 0, 22), P.YELLOW, 6))
    return s


def glove():
    """The drag hint's pointing glove (a white mitten with one finger), pivot at the fingertip."""
    s = Sprite()
    palm = rounded_polygon([(-46, 36), (46, 36), (52, 120), (-50, 120)], 30)
    finger = rounded_polygon([(-14, 0), (14, 0), (16, 60), (-16, 60)], 14)
    s.add(solid(finger, "#FFFFFF", 6))
    s.add(solid(palm, "#FFFFFF", 6))
    s.add(solid(rounded_polygon([(-50, 100), (52, 100), (54, 150), (-52, 150)], 12), P.POLICE_BLUE, 6))
    for y in (66, 82):
        s.add(stroke(Path().M(-28, y).L(20, y), "#C9CCD8", 3))
    return s


def hint_arrow():
    """A dotted upward arrow from the tray to the wall, pivot at its foot."""
    s = Sprite()
    s.add(El(Path().M(0, 0).Q(60, -260, 0, -470), fill=None, stroke="#FFFFFF", width=18, dash=[6, 30]))
    s.add(El(Path().M(0, 0).Q(60, -260, 0, -470), fill=None, stroke="#3C7BE0", width=8, dash=[6, 30]))
    s.add(solid(polygon([(-40, -450), (40, -450), (0, -520)]), "#FFFFFF", 6))
    return s


def sprites():
    yield "Game02/room", room()
    yield "Game02/wall", wall()
    yield "Game02/slot", slot()
    yield "Game02/tray", tray()
    yield "Game02/card", card()
    yield "Game02/line", line()
    yield "Game02/glove", glove()
    yield "Game02/hint_arrow", hint_arrow()


# ============================================================================
# Sound
# ============================================================================

def sfx_drop():
    """A soft card thump and a two-note 'pop-ding': the mug shot is on the wall."""
    dur = 0.55
    noise = S.Noise(31)
    out, lp, ph = [], 0.0, 0.0
    for i in range(int(dur * S.SR)):
        t = i / S.SR
        f = 140 + 160 * math.exp(-t / 0.02)
        ph += 2 * math.pi * f / S.SR
        x = noise.next()
        lp += 0.25 * (x - lp)
        out.append(0.7 * S.env(t, dur, 0.002, 0.06, 0.03) * math.sin(ph)
                   + 0.3 * lp * math.exp(-t / 0.015) * min(1.0, t / 0.002))
    S.mix_into(out, S.voice("marimba", S.midi_hz(79), 0.4), int(0.05 * S.SR), 0.5)
    S.mix_into(out, S.voice("bell", S.midi_hz(84), 0.45), int(0.13 * S.SR), 0.35)
    return out


def sfx_officer_hmm():
    """The officer's line: a friendly hummed 'hm-hmm?' rising at the end, like a question."""
    out = [0.0] * int(1.1 * S.SR)
    for start, f0, f1, dur in ((0.0, 196, 185, 0.32), (0.42, 185, 262, 0.55)):
        ph = 0.0
        for i in range(int(dur * S.SR)):
            t = i / S.SR
            u = t / dur
            f = f0 + (f1 - f0) * u * u + 3 * math.sin(2 * math.pi * 5.5 * t)
            ph += 2 * math.pi * f / S.SR
            tone = sum(a * math.sin(k * ph) for k, a in ((1, 1.0), (2, 0.45), (3, 0.22), (4, 0.1)))
            j = int((start + t) * S.SR)
            if j < len(out):
                out[j] += S.env(t, dur, 0.04, 0.0, 0.1) * tone
    return out


def sounds():
    yield DROP_SOUND, S.wav_bytes(S.normalise(sfx_drop()))
    yield LINE_SOUND, S.wav_bytes(S.normalise(sfx_officer_hmm(), -5.0))


# ============================================================================
# Animation controllers
# ============================================================================

key, track, loop_clip, once_clip = game01.key, game01.track, game01.loop_clip, game01.once_clip


def police_controller():
    """In: walks up from the left and asks; Question: a bubble and a point at the wall; Idle."""
    hidden = [track("Bubble", "active", [(0, False)])]
    walk = [(k * 0.15, 0.22 if k % 2 else 0) for k in range(9)]
    clips = {
        "In": once_clip(1.2, hidden + [
            track("", "position.x", [(0, -9), (1.1, 0)]),
            track("", "position.y", walk),
            track("Upper", "rotation", [(0, 4), (0.6, 2), (1.2, 0)]),
            track("Upper/ArmR", "rotation", [(k * 0.3, -18 if k % 2 else 18) for k in range(4)] + [(1.2, 0)]),
            track("Upper/ArmL", "rotation", [(k * 0.3, 18 if k % 2 else -18) for k in range(4)] + [(1.2, 0)]),
        ], events=[{"time": 1.2, "function": "OnAnimation_Question"}]),
        "Question": once_clip(1.8, [
            track("", "position.x", [(0, 0)]),
            track("Bubble", "active", [(0, True), (1.8, False)]),
            track("Bubble", "scale", [(0, 0.2), (0.2, 1.1), (0.3, 1.0), (1.5, 1.0), (1.8, 0.6)]),
            track("Upper/ArmL", "rotation", [(0, 0), (0.25, 110), (1.5, 110), (1.8, 0)]),
            track("Upper/Head", "rotation", [(0, 0), (0.3, -8), (0.6, -4), (0.9, -8), (1.2, -4), (1.8, 0)]),
        ]),
        "Idle": loop_clip(2.2, hidden + [
            track("", "position.x", [(0, 0)]),
            track("Upper", "position", [(0, [0, 0]), (1.1, [0, 0.06]), (2.2, [0, 0])]),
            track("Upper/Head", "rotation", [(0, 0), (1.1, 2), (2.2, 0)]),
            track("Upper/ArmL", "rotation", [(0, 0)]),
        ]),
    }
    return {
        "parameters": [{"name": n, "type": "trigger"} for n in ("Idle", "In", "Question")],
        "clips": clips,
        "layers": [{
            "name": "Base",
            "default": "In",
            "states": [
                {"name": "In", "clip": "In"},
                {"name": "Question", "clip": "Question", "transitions": [{"to": "Idle", "exitTime": 1}]},
                {"name": "Idle", "clip": "Idle"},
            ],
            "anyState": [
                {"to": n, "trigger": n, "canTransitionToSelf": n != "Idle"} for n in ("Idle", "In", "Question")
            ],
        }],
    }


def mug_shot_controller():
    """While a mug shot is carried it sways a little, as a card held by one corner would."""
    return {
        "parameters": [],
        "clips": {"Carried": loop_clip(0.9, [
            track("Tilt", "rotation", [(0, 0), (0.22, -5), (0.45, 0), (0.67, 5), (0.9, 0)]),
        ])},
        "layers": [{"name": "Base", "default": "Carried", "states": [{"name": "Carried", "clip": "Carried"}]}],
    }


def hint_controller():
    """The drag hint: a glove presses a mug shot and carries it up to the wall, again and again."""
    top = HINT_TO[1] - HINT_FROM[1]
    return {
        "parameters": [{"name": "Dragging", "type": "trigger"}],
        "clips": {
            "Idle": loop_clip(1.0, [track("Glove", "position", [(0, [0, 0])]),
                                    track("Glove", "scale", [(0, 1), (0.5, 1.08), (1.0, 1)])]),
            "Dragging": loop_clip(2.4, [
                track("Glove", "position", [(0, [0, 0]), (0.4, [0, 0]), (1.5, [0, top]), (2.0, [0, top]),
                                            (2.4, [0, 0])]),
                track("Glove", "scale", [(0, 1.1), (0.35, 0.9), (1.5, 0.9), (1.7, 1.1), (2.4, 1.1)]),
                track("Arrow", "active", [(0, True)]),
            ]),
        },
        "layers": [{
            "name": "Base",
            "default": "Idle",
            "states": [{"name": "Idle", "clip": "Idle"}, {"name": "Dragging", "clip": "Dragging"}],
            "anyState": [{"to": "Dragging", "trigger": "Dragging", "canTransitionToSelf": False}],
        }],
    }


def wall_figure():
    """The standing figure a mug shot becomes on a slot; an arrest control like game one's."""
    return {"root": {
        "prefab": "Suspect/Suspect",
        "name": "Suspect",
        "components": [
            D.comp("BoxCollider2D", size=[2.8, 8.6], offset=[0, -0.1]),
            D.comp("ArrestManager", rightAudioClip=RIGHT_SOUNDS, wrongAudioClip="Sound/Game/wrong",
                   arrestObject="Arrested"),
        ],
        "children": [
            D.obj("Arrested", [D.comp("SpriteRenderer", sprite="Suspect/Marks/bars", sortingOrder=95)],
                  active=False),
        ],
    }}


def documents():
    yield "Game02/PoliceController", police_controller()
    yield "Game02/MugShotController", mug_shot_controller()
    yield "Game02/HintController", hint_controller()
    yield "Game02/WallFigure", wall_figure()


# ============================================================================
# The scene "GameScene_02"
# ============================================================================

HINT_FROM = (0, TRAY_Y + CARD_Y)   # canvas: the middle card
HINT_TO = (0, SLOT_Y + 20)     # canvas: the middle slot


def slot_obj(i):
    x = (i - 2) * SLOT_STEP
    pivot_y = 270 / 560
    return D.obj("Slot_%d" % (i + 1), [
        D.rect((0.5, WALL_PIVOT_Y), (x, SLOT_Y), (220, 560), pivot=(0.5, pivot_y)),
        D.comp("Image", sprite="Game02/slot"),
        D.comp("DragDropContainer"),
    ])


def ruler_labels():
    out = []
    for k in range(1, 7):
        y = FLOOR + k * 100
        if y > WALL_T - 30:
            break
        text = "%d" % round(k * 100 * UNIT_CM)
        # on the tapes, just above their long ticks
        for side, x in (("L", WALL_L + 45), ("R", WALL_R - 45)):
            mark = D.label("Mark_%s%d" % (side, k), text, pos=(x, y + 22), size=(70, 40), font_size=28,
                           color="#2C3E7A")
            mark["components"][0] = D.rect((0.5, WALL_PIVOT_Y), (x, y + 22), (70, 40))
            out.append(mark)
    return out


def mug_shot(i):
    n = i + 1
    x = (i - 2) * CARD_STEP
    base = "Canvas/Tray/MugShot_%d" % n
    figure = {"prefab": "Suspect/Suspect", "name": "Suspect", "transform": {"position": [0, 0, 0]}}
    stand = D.obj("Stand", [D.comp("SuspectStand", suspect=base + "/Tilt/Stand/Suspect", floor=CARD_FLOOR)],
                  [figure], pos=(0, CARD_FLOOR, 0), scale=CARD_FIG)
    tilt = D.obj("Tilt", [], [
        D.obj("Card", [D.comp("SpriteRenderer", sprite="Game02/card")], scale=100),
        stand,
    ])
    return D.obj("MugShot_%d" % n, [
        D.comp("BoxCollider2D", size=[CARD_W, CARD_H]),
        D.comp("Animator", controller="Game02/MugShotController"),
        D.comp("MugShotDragDropItem", figureTemplate="Game02/WallFigure", audioClip=DROP_SOUND),
        D.comp("UIDraggingAnimation"),
    ], [tilt], pos=(x, CARD_Y, 0))


def officer():
    bubble = D.obj("Bubble", [], [game01.sr("BubbleArt", "Game01/Police/question", 92, (0, 0), scale=0.55)],
                   pos=(0.9, 4.5, 0), active=False)
    police = D.obj("Police", [
        D.comp("SortingGroup", sortingOrder=50),
        D.comp("Animator", controller="Game02/PoliceController"),
        D.comp("BoxCollider2D", size=[4.2, 9.6], offset=[0.4, 0.2]),
        D.comp("PlaySound", audioClip=LINE_SOUND, trigger="Custom"),
        D.comp("SecondGamePolice"),
    ], game01.officer_rig() + [bubble], active=False)
    root_y = FLOOR - rig.LEG_Y["LONG"] * FIG
    return D.obj("PoliceSpot", [D.rect((0, 0.5), (250, root_y), (0, 0))], [police], scale=FIG)


def drag_hint():
    return D.obj("DragHint", [
        D.comp("Animator", controller="Game02/HintController"),
    ], [
        D.obj("Arrow", [D.comp("SpriteRenderer", sprite="Game02/hint_arrow")], pos=(60, 0, 0), scale=100),
        D.obj("Glove", [], [D.obj("Art", [D.comp("SpriteRenderer", sprite="Game02/glove")], scale=100)]),
    ], pos=(HINT_FROM[0] + 40, HINT_FROM[1], 0), active=False)


def game_scene_02():
    line_obj = D.obj("HeightLine", [
        D.comp("SpriteRenderer", sprite="Game02/line"),
        D.comp("TweenPosition", enabled=False, **{"from": [LINE_START[0], LINE_START[1], 0]},
               to=[LINE_START[0], LINE_START[1], 0], duration=1.6, method="OutCubic", style="Once"),
    ], pos=(LINE_START[0], LINE_START[1], 0), active=False)
    # Scale 100 on the line itself: its sprite is drawn in wall units.
    line_obj["transform"]["scale"] = [100, 100, 1]
    wall_obj = D.obj("Wall", [
        D.rect((0.5, 0.5), (0, 0), (WALL_R - WALL_L + 8, WALL_IMAGE_H), pivot=(0.5, WALL_PIVOT_Y)),
        D.comp("Image", sprite="Game02/wall"),
    ], ruler_labels() + [slot_obj(i) for i in range(SLOTS)] + [line_obj])
    tray_obj = D.obj("Tray", [
        D.rect((0.5, 0.5), (0, TRAY_Y), (TRAY_W, TRAY_H)),
        D.comp("Image", sprite="Game02/tray", raycastTarget=False),
    ], [mug_shot(i) for i in range(SLOTS)])
    canvas = D.canvas("Canvas", 0, (2048, UI_H), 1.0, [
        D.ui_image("Room", "Game02/room", size=(BG_W, UI_H), raycastTarget=False),
        wall_obj,
        tray_obj,
        officer(),
        drag_hint(),
    ])
    manager = D.obj("SecondGameManager", [
        D.comp("SecondGameManager", tutorialObject="Canvas/DragHint", policeObject="Canvas/PoliceSpot/Police",
               lineObject="Canvas/Wall/HeightLine"),
    ])
    return D.scene([
        D.obj("Main Camera", [D.comp("Camera", orthographicSize=5.4, backgroundColor="#F6D9A8")]),
        canvas, manager,
    ])


def scenes():
    yield "scenes/GameScene_02", game_scene_02()
