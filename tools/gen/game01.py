"""Game one's props: the officer with his hint card and the line-up room.

The officer hangs on the suspect rig (rig.py), so his parts pivot where a suspect's do and the
same kind of motions move him. The pick marks and bars the figure's reactions show belong to
the figure itself (marks.py).
"""

import figure as F
import marks
import palette as P
import rig
from svg import (El, Path, Pen, Sprite, circle, ellipse, linear_gradient, polygon, rect, rotate,
                 rounded_polygon, scale, star)

OL = P.OUTLINE
LW = P.LINE
LD = P.LINE_DETAIL
W, H = 1920, 1080


PEN = Pen(OL, LW, LD)
solid, flat, line = PEN.solid, PEN.flat, PEN.line


# ============================================================================
# The officer (suspect rig coordinates; parts pivot where rig.py says)
# ============================================================================

UNIFORM = ("police", P.POLICE_BLUE, "uniform", P.POLICE_DARK, None)
TROUSERS = ("navy", "#2B3A6E", "#2E2B3A", P.POLICE_BLUE)


def officer_body():
    s = F.body_sprite(UNIFORM)
    # belt, buttons, pockets, tie and the star badge
    s.add(solid(rect(-88, -34, 176, 26, 6), "#2E2B3A", LD))
    s.add(solid(rect(-18, -36, 36, 30, 6), P.GOLD, LD))
    for sx in (-1, 1):
        s.add(solid(rect(sx * 48 - 24, -150, 48, 40, 8), P.POLICE_DARK, LD))
        s.add(line(Path().M(sx * 48 - 24, -134).L(sx * 48 + 24, -134), OL, 3))
    tie = polygon([(-14, -182), (14, -182), (20, -70), (0, -48), (-20, -70)])
    s.add(solid(tie, "#2E2B3A", LD))
    s.add(solid(polygon([(-16, -184), (16, -184), (8, -164), (-8, -164)]), "#2E2B3A", LD))
    s.add(solid(star(48, -126, 26, 12, 6, 0, 3), P.GOLD, LD))
    s.add(flat(circle(48, -126, 6), "#FFFFFF"))
    return s


def officer_arm(side):
    return F.arm_sprite(UNIFORM, side)


def officer_thumb_arm():
    """The figure's right arm with a thumbs-up glove; the clip lifts it."""
    s = F.arm_local(UNIFORM, -1)
    # cover the mitten with a fist and a thumb pointing up the arm
    s.els = [e for e in s.els]
    s.add(solid(rounded_polygon([(-24, 128), (24, 128), (26, 172), (-26, 172)], 14), P.WHITE))
    thumb = rounded_polygon([(8, 132), (24, 132), (26, 86), (12, 80)], 8)
    s.add(solid(thumb, P.WHITE))
    for y in (142, 152, 162):
        s.add(line(Path().M(-18, y).L(10, y), "#C9CCD8", 3))
    return s.transformed(rotate(F.ARM_SWING))


def officer_cap():
    """Police cap, pivot at the head centre like every hat."""
    s = Sprite()
    crown = Path().M(-118, -64).Q(-130, -150, 0, -160).Q(130, -150, 118, -64).Z()
    s.add(solid(crown, P.POLICE_BLUE))
    s.add(flat(Path().M(-90, -120).Q(-60, -146, -10, -150).L(-14, -134).Q(-60, -130, -84, -108).Z(),
               "#FFFFFF", 0.3))
    s.add(solid(rect(-122, -76, 244, 34, 12), "#2E2B3A"))
    s.add(solid(Path().M(-112, -46).Q(0, -10, 112, -46).Q(120, -30, 100, -22).Q(0, 8, -100, -22)
                .Q(-120, -30, -112, -46).Z(), "#2E2B3A"))
    s.add(solid(star(0, -112, 30, 14, 6, 0, 3), P.GOLD, LD))
    s.add(flat(circle(0, -112, 7), "#FFFFFF"))
    return s


def officer_legs():
    return F.leg_sprite(TROUSERS, "LONG")


def officer_hip():
    return F.hip_sprite(TROUSERS)


def hint_card():
    """The card the officer holds up; the criminal's top is drawn over it. Pivot at its centre."""
    s = Sprite()
    s.add(solid(rect(-190, -200, 380, 400, 36), "#FFFFFF", 8))
    s.add(El(rect(-166, -176, 332, 300, 22), fill="#EAF4FF", stroke="#B9D3F0", width=4))
    s.add(flat(rect(-120, 146, 240, 18, 9), "#FFD23F"))
    s.add(solid(rect(-30, -226, 60, 44, 10), "#FFD23F", 5))  # clip at the top
    for x, y, r in ((-140, -150, 14), (146, 100, 12)):
        s.add(flat(star(x, y, r, r * 0.45, 4, 0, 2), "#FFD23F"))
    return s


def question_bubble():
    """A speech bubble with a question mark, pivot at its tail tip."""
    s = Sprite()
    body = rect(-110, -290, 220, 200, 90)
    tail = polygon([(-30, -104), (20, -100), (0, 0)])
    s.add(solid(tail, "#FFFFFF", 8))
    s.add(solid(body, "#FFFFFF", 8))
    s.add(flat(rect(-34, -104, 60, 20), "#FFFFFF"))
    q = (Path().M(-40, -226).Q(-40, -266, 0, -266).Q(44, -266, 44, -228).Q(44, -200, 14, -188)
         .Q(4, -182, 4, -164).L(-8, -164).Q(-10, -196, 16, -208).Q(28, -214, 28, -228)
         .Q(28, -248, 0, -248).Q(-22, -248, -24, -226).Z())
    s.add(El(q, fill=P.POLICE_BLUE, stroke=P.POLICE_BLUE, width=10))
    s.add(El(circle(-2, -134, 13), fill=P.POLICE_BLUE))
    return s


def sparkle():
    s = Sprite()
    s.add(solid(star(0, 0, 60, 20, 4, 0, 4), P.YELLOW, 5))
    s.add(solid(star(70, -50, 26, 9, 4, 0, 2), P.YELLOW, 4))
    s.add(solid(star(-60, 56, 20, 7, 4, 0, 2), P.YELLOW, 4))
    return s


# ============================================================================
# The line-up room (1920 x 1080 UI pixels, pivot at the centre) and the stage strip
# ============================================================================

def room_background():
    s = Sprite(defs=[linear_gradient("wall1", 0, -H / 2, 0, H / 2, [(0, "#8FB4E8"), (1, "#C9DBF5")])])
    s.add(El(rect(-W / 2, -H / 2, W, H), fill="url(#wall1)"))
    # the height chart: a band of lines every 50, heavier every 100
    for k in range(0, 15):
        y = 260 - k * 50
        heavy = k % 2 == 0
        s.add(El(rect(-W / 2, y - (3 if heavy else 1.5), W, 6 if heavy else 3), fill="#FFFFFF",
                 opacity=0.55 if heavy else 0.35))
        if heavy:
            for x in range(-W // 2 + 60, W // 2, 240):
                s.add(El(rect(x, y - 14, 40, 28, 8), fill="#FFFFFF", opacity=0.35))
    # lamps along the top and a soft spotlight on the stage
    for x in (-720, -240, 240, 720):
        s.add(solid(rect(x - 70, -H / 2 - 10, 140, 46, 18), "#2C3E7A", 6))
        s.add(El(polygon([(x - 60, -H / 2 + 36), (x + 60, -H / 2 + 36), (x + 260, 300), (x - 260, 300)]),
                 fill="#FFF8D8", opacity=0.16))
        s.add(solid(ellipse(x, -H / 2 + 40, 50, 12), "#FFE58A", 4))
    # floor
    s.add(El(rect(-W / 2, 300, W, H / 2 - 300), fill="#6D5A8C"))
    s.add(El(rect(-W / 2, 300, W, 14), fill="#5A4A78"))
    for x in range(-W // 2, W // 2, 160):
        s.add(El(polygon([(x, 314), (x + 80, 314), (x + 20, H / 2), (x - 60, H / 2)]), fill="#FFFFFF",
                 opacity=0.05))
    s.vb = (-W // 2, -H // 2, W, H)  # exactly the screen; the lamps' tops are cut by its edge
    return s


STAGE_W = 5900  # SVG units: the wooden stage the line-up stands on


def stage():
    s = Sprite()
    s.add(solid(rect(-STAGE_W / 2, 0, STAGE_W, 120, 30), "#C9874E", 8))
    s.add(flat(rect(-STAGE_W / 2 + 20, 10, STAGE_W - 40, 18, 9), "#FFFFFF", 0.3))
    for k in range(1, 22):
        x = -STAGE_W / 2 + k * STAGE_W / 22
        s.add(line(Path().M(x, 34).L(x, 112), "#9E6434", 4))
    s.add(solid(rect(-STAGE_W / 2 + 30, 120, STAGE_W - 60, 40, 12), "#8A5530", 6))
    return s


def spot():
    """A soft floor spot under each suspect."""
    return Sprite([El(ellipse(0, 0, 150, 26), fill="#2A1A40", opacity=0.22)])


def sprites():
    yield "Game01/Police/body", officer_body()
    yield "Game01/Police/arm_r", officer_arm(-1)
    yield "Game01/Police/arm_l", officer_arm(1)
    yield "Game01/Police/arm_thumb", officer_thumb_arm()
    yield "Game01/Police/cap", officer_cap()
    yield "Game01/Police/legs", officer_legs()
    yield "Game01/Police/hip", officer_hip()
    yield "Game01/Police/hint_card", hint_card()
    yield "Game01/Police/question", question_bubble()
    yield "Game01/Police/sparkle", sparkle()
    yield "Game01/room", room_background()
    yield "Game01/stage", stage()
    yield "Game01/spot", spot()


OFFICER_SKIN = 2   # tan
OFFICER_HAIR = 6   # chestnut sweep, mostly under the cap


# ============================================================================
# Animation controllers
# ============================================================================

def key(t, v):
    return {"time": round(t, 3), "value": v}


def track(path, prop, keys, step=False):
    t = {"path": path, "property": prop, "keys": [key(a, b) for a, b in keys]}
    if step:
        t["interpolation"] = "step"
    return t


def loop_clip(length, tracks):
    return {"length": length, "loop": True, "tracks": tracks}


def once_clip(length, tracks, events=None):
    c = {"length": length, "loop": False, "tracks": tracks}
    if events:
        c["events"] = events
    return c


HEAD_Y = rig.HEAD_JOINT[1]
MARKS = tuple(name for name, _, _ in marks.MARKS)


def _marks(shown, t_end=None, pop=True):
    """Keeps every mark hidden but `shown`, which pops in (and hides at `t_end`)."""
    out = []
    for m in MARKS:
        if m != shown:
            out.append(track(m, "active", [(0, False)]))
    if shown:
        keys = [(0, True)] + ([(t_end, False)] if t_end else [])
        out.append(track(shown, "active", keys))
        if pop:
            out.append(track(shown, "scale", [(0, 0.2), (0.12, 1.15), (0.22, 1.0)]))
    return out


def suspect_controller():
    """Idle motions 1-4 on their own layers (weights chosen by the figure), reactions on top."""
    idle = {
        # 1: a slow sway from the hips, the head balancing against it
        "Idle1": loop_clip(2.4, [
            track("Upper", "rotation", [(0, 0), (0.6, 2.5), (1.2, 0), (1.8, -2.5), (2.4, 0)]),
            track("Upper/Head", "rotation", [(0, 0), (0.6, -2), (1.2, 0), (1.8, 2), (2.4, 0)]),
        ]),
        # 2: breathing - the chest rises, the arms ease out
        "Idle2": loop_clip(2.0, [
            track("Upper", "position", [(0, [0, 0]), (1.0, [0, 0.07]), (2.0, [0, 0])]),
            track("Upper", "scale", [(0, [1, 1]), (1.0, [1.0, 1.025]), (2.0, [1, 1])]),
            track("Upper/ArmR", "rotation", [(0, 0), (1.0, -4), (2.0, 0)]),
            track("Upper/ArmL", "rotation", [(0, 0), (1.0, 4), (2.0, 0)]),
        ]),
        # 3: looking around - a head tilt one way, a pause, then the other
        "Idle3": loop_clip(3.2, [
            track("Upper/Head", "rotation", [(0, 0), (0.5, 8), (1.3, 8), (1.8, 0), (2.3, -6), (2.8, -6), (3.2, 0)]),
            track("Upper", "rotation", [(0, 0), (0.5, 1), (1.8, 0), (2.3, -1), (3.2, 0)]),
        ]),
        # 4: bopping to a tune - a little bounce and swinging arms
        "Idle4": loop_clip(1.2, [
            track("Upper", "position", [(0, [0, 0]), (0.3, [0, 0.1]), (0.6, [0, 0]), (0.9, [0, 0.1]), (1.2, [0, 0])]),
            track("Upper/ArmR", "rotation", [(0, 0), (0.6, -7), (1.2, 0)]),
            track("Upper/ArmL", "rotation", [(0, 0), (0.6, 7), (1.2, 0)]),
            track("Upper/Head", "rotation", [(0, 0), (0.3, 3), (0.6, 0), (0.9, -3), (1.2, 0)]),
        ]),
    }
    # The reactions own the pose while they play: they key what the idles move.
    rest = [track("Upper", "position", [(0, [0, 0])]), track("Upper", "scale", [(0, [1, 1])])]
    clips = dict(idle)
    clips["None"] = once_clip(0.01, _marks(None))
    clips["Right"] = once_clip(1.0, rest[1:] + _marks("Mark_O", 1.0) + [
        track("", "position.y", [(0, 0), (0.1, -0.15), (0.32, 0.9), (0.52, 0), (0.62, -0.1), (0.72, 0.25), (0.84, 0)]),
        track("Upper", "position", [(0, [0, 0]), (0.1, [0, -0.12]), (0.3, [0, 0.05]), (0.5, [0, 0])]),
        track("Upper", "rotation", [(0, 0), (1.0, 0)]),
        track("Upper/ArmR", "rotation", [(0, 0), (0.18, -150), (0.3, -140), (0.42, -155), (0.55, -145), (0.85, 0)]),
        track("Upper/ArmL", "rotation", [(0, 0), (0.18, 150), (0.3, 140), (0.42, 155), (0.55, 145), (0.85, 0)]),
        track("Upper/Head", "rotation", [(0, 0), (0.3, 6), (0.55, -6), (0.8, 0)]),
    ])
    clips["Wrong"] = once_clip(1.0, rest + _marks("Mark_X", 1.0) + [
        track("Upper/Head", "rotation", [(0, 0), (0.1, 13), (0.25, -13), (0.4, 13), (0.55, -13), (0.7, 0)]),
        track("Upper", "rotation", [(0, 0), (0.1, -2), (0.25, 2), (0.4, -2), (0.55, 2), (0.7, 0)]),
        track("Upper/ArmR", "rotation", [(0, 0), (0.15, -28), (0.75, -28), (0.95, 0)]),
        track("Upper/ArmL", "rotation", [(0, 0), (0.15, 28), (0.75, 28), (0.95, 0)]),
    ])
    clips["Arrest"] = once_clip(0.6, rest + _marks("Mark_Bars", pop=False) + [
        track("Mark_Bars", "position.y", [(0, 6.0), (0.35, -0.2), (0.45, 0.1), (0.6, 0)]),
        track("Upper/ArmR", "rotation", [(0, 0), (0.3, -165)]),
        track("Upper/ArmL", "rotation", [(0, 0), (0.3, 165)]),
        track("Upper/Head", "rotation", [(0, 0), (0.3, 0)]),
        track("Upper/Head", "position.y", [(0, HEAD_Y), (0.3, HEAD_Y - 0.06)]),
        track("Upper", "rotation", [(0, 0)]),
    ])
    clips["Arrested"] = loop_clip(0.8, rest + _marks("Mark_Bars", pop=False) + [
        track("Mark_Bars", "position.y", [(0, 0)]),
        track("Upper/ArmR", "rotation", [(0, -165), (0.2, -160), (0.4, -165), (0.6, -160), (0.8, -165)]),
        track("Upper/ArmL", "rotation", [(0, 165), (0.2, 160), (0.4, 165), (0.6, 160), (0.8, 165)]),
        track("Upper/Head", "rotation", [(0, 0), (0.4, 3), (0.8, 0)]),
        track("Upper/Head", "position.y", [(0, HEAD_Y - 0.06)]),
        track("Upper", "rotation", [(0, -1), (0.4, 1), (0.8, -1)]),
    ])
    clips["Ending"] = loop_clip(1.2, rest + _marks(None) + [
        track("Upper/ArmL", "rotation", [(0, 140), (0.3, 168), (0.6, 140), (0.9, 168), (1.2, 140)]),
        track("Upper/ArmR", "rotation", [(0, 0), (0.6, -6), (1.2, 0)]),
        track("Upper/Head", "rotation", [(0, 5), (0.6, -3), (1.2, 5)]),
        track("Upper", "rotation", [(0, 0), (0.6, 1.5), (1.2, 0)]),
    ])
    layers = [{"name": "Base", "states": [{"name": "Stand"}]}]
    for i in range(1, 5):
        layers.append({"name": "Motion%d" % i, "weight": 1 if i == 1 else 0,
                       "states": [{"name": "Idle%d" % i, "clip": "Idle%d" % i}]})
    layers.append({
        "name": "Reaction",
        "default": "None",
        "states": [
            {"name": "None", "clip": "None"},
            {"name": "O", "clip": "Right", "transitions": [{"to": "None", "exitTime": 1}]},
            {"name": "X", "clip": "Wrong", "transitions": [{"to": "None", "exitTime": 1}]},
            {"name": "Arrest", "clip": "Arrest", "transitions": [{"to": "Arrested", "exitTime": 1}]},
            {"name": "Arrested", "clip": "Arrested"},
            {"name": "Ending", "clip": "Ending"},
        ],
        "anyState": [
            {"to": "O", "trigger": "O", "canTransitionToSelf": True},
            {"to": "X", "trigger": "X", "canTransitionToSelf": True},
            {"to": "Arrest", "trigger": "Arrest", "canTransitionToSelf": True},
            {"to": "Ending", "trigger": "Ending", "canTransitionToSelf": True},
        ],
    })
    return {
        "parameters": [{"name": n, "type": "trigger"} for n in ("O", "X", "Arrest", "Ending")],
        "clips": clips,
        "layers": layers,
    }


CARD_REST = (2.45, 3.95)  # the hint card beside the officer's head, held up by his left arm


def police_controller():
    """Idle breathing; Question raises the card with a bubble; Thumb cheers a right arrest."""
    card_shown = [track("Card", "active", [(0, True)])]
    clips = {
        "Idle": loop_clip(2.2, [
            track("Upper", "position", [(0, [0, 0]), (1.1, [0, 0.06]), (2.2, [0, 0])]),
            track("Upper/Head", "rotation", [(0, 0), (1.1, 2), (2.2, 0)]),
            track("Card", "active", [(0, False)]),
            track("Bubble", "active", [(0, False)]),
            track("Upper/ArmThumb", "active", [(0, False)]),
        ]),
        "Question": once_clip(1.6, card_shown + [
            track("Card", "scale", [(0, 0.1), (0.25, 1.12), (0.4, 1.0)]),
            track("Card", "rotation", [(0, -25), (0.3, 6), (0.45, 0)]),
            track("Bubble", "active", [(0, True), (1.6, False)]),
            track("Bubble", "scale", [(0, 0.2), (0.2, 1.1), (0.3, 1.0), (1.3, 1.0), (1.6, 0.6)]),
            track("Upper/ArmL", "rotation", [(0, 0), (0.25, 135), (1.6, 135)]),
            track("Upper/Head", "rotation", [(0, 0), (0.3, -8), (0.6, -4), (0.9, -8), (1.2, -4), (1.6, -6)]),
            track("Upper/ArmThumb", "active", [(0, False)]),
        ]),
        "Holding": loop_clip(2.4, card_shown + [
            track("Card", "position.y", [(0, CARD_REST[1]), (1.2, CARD_REST[1] + 0.08), (2.4, CARD_REST[1])]),
            track("Card", "rotation", [(0, 0), (1.2, 2), (2.4, 0)]),
            track("Bubble", "active", [(0, False)]),
            track("Upper/ArmL", "rotation", [(0, 135), (1.2, 139), (2.4, 135)]),
            track("Upper/Head", "rotation", [(0, -6), (1.2, -3), (2.4, -6)]),
            track("Upper/ArmThumb", "active", [(0, False)]),
        ]),
        "Thumb": once_clip(1.1, card_shown + [
            track("Bubble", "active", [(0, False)]),
            track("Upper/ArmR", "active", [(0, False), (1.1, True)]),
            track("Upper/ArmThumb", "active", [(0, True), (1.1, False)]),
            track("Upper/ArmThumb", "rotation", [(0, 0), (0.2, -120), (0.8, -120), (1.05, 0)]),
            track("Upper/ArmL", "rotation", [(0, 135)]),
            track("Upper/Head", "rotation", [(0, -6), (0.2, 4), (0.4, -4), (0.6, 4), (0.9, 0)]),
            track("Sparkle", "active", [(0, True), (0.9, False)]),
            track("Sparkle", "scale", [(0, 0.2), (0.2, 1.2), (0.5, 1.0), (0.9, 0.3)]),
            track("Sparkle", "rotation", [(0, 0), (0.9, 40)]),
            track("", "position.y", [(0, 0), (0.15, 0.35), (0.3, 0)]),
        ]),
    }
    return {
        "parameters": [{"name": "Question", "type": "trigger"}, {"name": "Thumb", "type": "trigger"}],
        "clips": clips,
        "layers": [{
            "name": "Base",
            "default": "Idle",
            "states": [
                {"name": "Idle", "clip": "Idle"},
                {"name": "Question", "clip": "Question", "transitions": [{"to": "Holding", "exitTime": 1}]},
                {"name": "Holding", "clip": "Holding"},
                {"name": "Thumb", "clip": "Thumb", "transitions": [{"to": "Holding", "exitTime": 1}]},
            ],
            "anyState": [
                {"to": "Question", "trigger": "Question", "canTransitionToSelf": True},
                {"to": "Thumb", "trigger": "Thumb", "canTransitionToSelf": True},
            ],
        }],
    }


def documents():
    yield "Suspect/SuspectController", suspect_controller()
    yield "Game01/PoliceController", police_controller()


# ============================================================================
# The scene "GameScene_01"
# ============================================================================

import scene_doc as D  # noqa: E402

UI_H = 1536             # the game canvas is 1536 units high on every screen
FIG = 100               # UI units per figure unit
FLOOR = -560            # where the soles stand
SEAT0 = -3326 + 820     # content x of the first suspect (the officer keeps the left edge)
SEAT_STEP = 440
SEATS = 12
CONTENT_LEFT = -3326    # the tutorial's spring brings this to the left edge of the screen
CONTENT_RIGHT = SEAT0 + (SEATS - 1) * SEAT_STEP + 300
CONTENT_W = CONTENT_RIGHT - CONTENT_LEFT
CONTENT_PATH = "Canvas/ScrollView/Content"
RIGHT_SOUNDS = ["Sound/Game/right_01", "Sound/Game/right_02", "Sound/Game/right_03"]


def suspect_seat(i):
    n = "%02d" % (i + 1)
    name = "Suspect_" + n
    x = SEAT0 + i * SEAT_STEP
    figure = {
        "prefab": "Suspect/Suspect",
        "name": name,
        "transform": {"position": [0, 0, 0]},
        "components": [
            D.comp("BoxCollider2D", size=[2.8, 8.6], offset=[0, -0.1]),
            D.comp("ArrestManager", rightAudioClip=RIGHT_SOUNDS, wrongAudioClip="Sound/Game/wrong",
                   arrestObject="%s/Seat_%s/%s/Arrested" % (CONTENT_PATH, n, name)),
        ],
        # The pick marks come with the figure; the lasting bars are this game's arrest marker.
        "children": [
            D.obj("Arrested", [D.comp("SpriteRenderer", sprite=marks.BARS, sortingOrder=95)],
                  active=False),
        ],
    }
    seat = D.obj("Seat_" + n, [D.comp("SuspectStand", suspect="%s/Seat_%s/%s" % (CONTENT_PATH, n, name),
                                             floor=FLOOR)],
                 [figure], pos=(x, FLOOR + 330, 0), scale=FIG)
    spot_ = D.obj("Spot_" + n, [D.comp("SpriteRenderer", sprite="Game01/spot")], pos=(x, FLOOR, 0),
                  scale=FIG)
    return spot_, seat


def sr(name, sprite, order, pos, children=(), active=True, scale=None, rot=None):
    """A sprite part at a rig point."""
    return D.obj(name, [D.comp("SpriteRenderer", sprite=sprite, sortingOrder=order)], children,
                 pos=(pos[0], pos[1], 0), active=active, scale=scale, rot=rot)


def officer_rig(extra_upper=()):
    """The officer's legs, hips and upper body (with his cap), on the suspect rig; other games
    add what he carries to `extra_upper`."""
    head = D.obj("Head", [], [
        sr("Ear", "Suspect/Skin/ear_%02d" % OFFICER_SKIN, 60, rig.HEAD_CENTRE),
        sr("Face", "Suspect/Skin/face_%02d" % OFFICER_SKIN, 62, rig.HEAD_CENTRE, children=[
            D.obj("cr_eyebrowR", [D.comp("SpriteRenderer", sprite="Suspect/Skin/eyebrow_R", sortingOrder=64,
                                         color=[0.31, 0.16, 0.08, 1])], pos=(rig.BROW_R[0], rig.BROW_R[1], 0)),
            D.obj("cr_eyebrowL", [D.comp("SpriteRenderer", sprite="Suspect/Skin/eyebrow_L", sortingOrder=64,
                                         color=[0.31, 0.16, 0.08, 1])], pos=(rig.BROW_L[0], rig.BROW_L[1], 0)),
        ]),
        sr("Hair", "Suspect/Hair/hair_%02d" % OFFICER_HAIR, 70, rig.HEAD_CENTRE),
        sr("Cap", "Game01/Police/cap", 80, rig.HEAD_CENTRE),
    ], pos=(rig.HEAD_JOINT[0], rig.HEAD_JOINT[1], 0))
    upper = D.obj("Upper", [], [
        sr("ArmR", "Game01/Police/arm_r", 30, rig.SHOULDER_R),
        sr("ArmThumb", "Game01/Police/arm_thumb", 32, rig.SHOULDER_R, active=False),
        sr("ArmL", "Game01/Police/arm_l", 31, rig.SHOULDER_L),
        sr("Neck", "Suspect/Skin/neck_%02d" % OFFICER_SKIN, 35, rig.NECK_BASE),
        sr("Body", "Game01/Police/body", 40, (0, 0)),
        head,
    ] + list(extra_upper))
    return [sr("Leg", "Game01/Police/legs", 10, (0, rig.LEG_Y["LONG"])),
            sr("Hip", "Game01/Police/hip", 20, (0, 0)), upper]


def officer():
    card = D.obj("Card", [], [
        sr("CardArt", "Game01/Police/hint_card", 90, (0, 0), scale=0.8),
        sr("Hint", "Suspect/Top/hint_01", 91, (0, 0.18), scale=0.9),
    ], pos=(CARD_REST[0], CARD_REST[1], 0), active=False)
    bubble = D.obj("Bubble", [], [sr("BubbleArt", "Game01/Police/question", 92, (0, 0), scale=0.55)],
                   pos=(0.6, 4.45, 0), active=False)
    sparkle_ = D.obj("Sparkle", [], [sr("SparkleArt", "Game01/Police/sparkle", 93, (0, 0), scale=0.7)],
                     pos=(-1.9, 3.3, 0), active=False)
    parts = officer_rig() + [card, bubble, sparkle_]
    police = D.obj("Police", [
        D.comp("SortingGroup", sortingOrder=50),
        D.comp("Animator", controller="Game01/PoliceController"),
        D.comp("BoxCollider2D", size=[4.2, 9.6], offset=[0.4, 0.2]),
        D.comp("AudioSource", clip="Sound/Game/right_02", playOnAwake=False),
        D.comp("FirstGamePolice", hintSlot="Canvas/PoliceSpot/Police/Card/Hint",
               hintSprites=["Suspect/Top/hint_%02d" % i for i in range(1, 21)]),
    ], parts)
    return D.obj("PoliceSpot", [D.rect((0, 0.5), (280, FLOOR + 440), (0, 0))], [police], scale=FIG)


def game_scene_01():
    seats = []
    for i in range(SEATS):
        seats.extend(suspect_seat(i))
    stage_x = (CONTENT_LEFT + CONTENT_RIGHT) / 2
    content = D.obj("Content", [
        D.rect((1, 0.5), (3326 - CONTENT_W, 0), (CONTENT_W, UI_H), pivot=(-CONTENT_LEFT / CONTENT_W, 0.5)),
    ], [D.obj("Stage", [D.comp("SpriteRenderer", sprite="Game01/stage")], pos=(stage_x, FLOOR, 0),
              scale=(FIG * CONTENT_W / STAGE_W, FIG, 1))] + seats)
    scroll = D.obj("ScrollView", [
        D.rect((0, 0), (0, 0), (0, 0), pivot=(1, 0.5), anchor_max=(1, 1)),
        D.comp("Image", color=[1, 1, 1, 0]),  # catches drags on the empty wall
        D.comp("ScrollRect", content="Canvas/ScrollView/Content", horizontal=True, vertical=False,
               movementType="Elastic"),
    ], [content])
    canvas = D.canvas("Canvas", 0, (2048, UI_H), 1.0, [
        D.ui_image("Room", "Game01/room", size=(3456, UI_H), raycastTarget=False),
        scroll,
        officer(),
    ])
    manager = D.obj("FirstGameManager", [
        D.comp("FirstGameManager", police="Canvas/PoliceSpot/Police", scrollView="Canvas/ScrollView"),
    ])
    return D.scene([
        D.obj("Main Camera", [D.comp("Camera", orthographicSize=5.4, backgroundColor="#8FB4E8")]),
        canvas, manager,
    ])


def scenes():
    yield "scenes/GameScene_01", game_scene_01()
