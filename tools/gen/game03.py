"""Game three's props and scene: the officer's camera, the photograph's frames, the camera sound.

The three suspects stand in game one's line-up room on its stage; the officer (game one's rig)
walks in from the right with a camera and leaves a photograph where he stood. The photograph
shows one accessory picture (the catalogue's centred icons) fitted into its window.
"""

import math

import catalogue as C
import figure as F
import game01
import marks
import palette as P
import rig
import scene_doc as D
import sounds as S
from svg import El, Path, Sprite, circle, ellipse, heart, polygon, rect, rounded_polygon, star

OL = P.OUTLINE
LW = P.LINE
LD = P.LINE_DETAIL
UI_H = 1536
FIG = 100                # figure scale on the canvas, as in game one
FLOOR = -560
SEATS_X = (-760, -340, 80)
PHOTO_X, PHOTO_Y = 620, 120
PHOTO_W, PHOTO_H = 600, 660
WINDOW = (440, 400)      # the photograph's picture area (canvas units)
WINDOW_Y = 50
OFFICER_X = 640
CAMERA_SOUND = "Sound/Game/camera"
RIGHT_SOUNDS = game01.RIGHT_SOUNDS


def solid(path, fill, width=LW, opacity=None):
    return El(path, fill=fill, stroke=OL, width=width, opacity=opacity)


def flat(path, colour, opacity=None):
    return El(path, fill=colour, opacity=opacity)


def stroke(path, colour=OL, width=LD, opacity=None, dash=None):
    return El(path, fill=None, stroke=colour, width=width, opacity=opacity, dash=dash)


# ============================================================================
# Art
# ============================================================================

def camera():
    """A chunky toy camera seen from the front, pivot at its centre."""
    s = Sprite()
    s.add(solid(rect(-120, -70, 240, 150, 26), "#3C4257", 6))
    s.add(solid(rect(-100, -96, 70, 34, 10), "#5A6178", 5))               # the flash
    s.add(flat(rect(-92, -90, 54, 20, 6), "#FFF6C8"))
    s.add(solid(rect(50, -90, 44, 24, 8), P.RED, 5))                      # the button
    s.add(flat(rect(-110, -56, 220, 20, 10), "#FFFFFF", 0.18))
    s.add(solid(circle(0, 8, 58), "#C9D1DC", 6))                          # the lens
    s.add(solid(circle(0, 8, 40), "#22408A", 5))
    s.add(flat(circle(0, 8, 22), "#15204A"))
    s.add(flat(circle(-14, -6, 10), "#FFFFFF", 0.8))
    s.add(flat(circle(12, 20, 5), "#FFFFFF", 0.5))
    return s


def flash_burst():
    """The flash going off: a white-yellow star burst, pivot at its centre."""
    s = Sprite()
    s.add(flat(star(0, 0, 150, 50, 8, 0, 6), "#FFF6C8", 0.9))
    s.add(flat(star(0, 0, 90, 36, 8, 22.5, 4), "#FFFFFF"))
    s.add(flat(circle(0, 0, 30), "#FFFFFF"))
    return s


def _window():
    w, h = WINDOW
    return (-w / 2, -WINDOW_Y - h / 2, w, h)


def _photo_base(paper, border_w=7):
    w, h = PHOTO_W, PHOTO_H
    s = Sprite()
    s.add(flat(rect(-w / 2 + 14, -h / 2 + 18, w, h, 24), "#2A1A40", 0.22))
    s.add(solid(rect(-w / 2, -h / 2, w, h, 24), paper, border_w))
    return s


def _window_fill(s, colour="#EAF4FF"):
    x, y, w, h = _window()
    s.add(El(rect(x - 10, y - 10, w + 20, h + 20, 18), fill=colour, stroke="#B9D3F0", width=5))
    # soft rays so the accessory stands out as 'the clue'
    cx, cy = x + w / 2, y + h / 2
    for k in range(12):
        a = math.radians(k * 30)
        b = math.radians(k * 30 + 12)
        r = min(w, h) * 0.48
        s.add(flat(polygon([(cx, cy), (cx + r * math.cos(a), cy + r * math.sin(a)),
                            (cx + r * math.cos(b), cy + r * math.sin(b))]), "#FFFFFF", 0.55))


def frame_polaroid():
    """An instant photo: white card, deep bottom strip, two pieces of tape."""
    s = _photo_base("#FFFFFF")
    _window_fill(s)
    for x, rot in ((-PHOTO_W / 2 + 40, -30), (PHOTO_W / 2 - 40, 30)):
        tape = rounded_polygon([(-60, -18), (60, -18), (60, 18), (-60, 18)], 4)
        from svg import rotate, translate
        s.add(El(tape.transformed(rotate(rot).then(translate(x, -PHOTO_H / 2 + 6))), fill="#FFE9A8",
                 stroke="#E6C86E", width=3, opacity=0.95))
    for k in range(3):
        s.add(flat(circle(-40 + k * 40, PHOTO_H / 2 - 70, 10), [P.RED, P.YELLOW, P.BLUE][k]))
    return s


def frame_gold():
    """A gold picture frame with stars in the corners."""
    s = _photo_base(P.GOLD, 8)
    w, h = PHOTO_W, PHOTO_H
    s.add(El(rect(-w / 2 + 22, -h / 2 + 22, w - 44, h - 44, 16), fill=None, stroke=P.GOLD_DARK, width=6))
    s.add(flat(rect(-w / 2 + 30, -h / 2 + 30, w - 60, 14, 7), "#FFFFFF", 0.35))
    _window_fill(s, "#FFF8EC")
    for sx in (-1, 1):
        for sy in (-1, 1):
            s.add(solid(star(sx * (w / 2 - 40), sy * (h / 2 - 40), 30, 13, 5, 0, 3), "#FFE27A", 5))
    s.add(solid(rect(-90, h / 2 - 92, 180, 44, 12), "#FFF6C8", 5))
    return s


def frame_wood():
    """A wooden frame with grain lines and a nail at the top."""
    s = _photo_base("#C9874E", 8)
    w, h = PHOTO_W, PHOTO_H
    for k in range(6):
        y = -h / 2 + 14 + k * 10
        s.add(stroke(Path().M(-w / 2 + 30, y).Q(0, y + 6, w / 2 - 30, y), "#9E6434", 3))
        y2 = h / 2 - 18 - k * 10
        s.add(stroke(Path().M(-w / 2 + 30, y2).Q(0, y2 - 6, w / 2 - 30, y2), "#9E6434", 3))
    _window_fill(s, "#F4FBEA")
    s.add(stroke(Path().M(-70, -h / 2).L(0, -h / 2 - 70).L(70, -h / 2), OL, 5))
    s.add(solid(circle(0, -h / 2 - 70, 14), P.SILVER, 5))
    return s


def frame_stars():
    """A blue night-sky frame sprinkled with stars."""
    s = _photo_base(P.BLUE, 8)
    w, h = PHOTO_W, PHOTO_H
    _window_fill(s, "#EAF4FF")
    for k, (x, y) in enumerate(((-250, -290), (-120, -305), (40, -298), (200, -292), (265, -150), (262, 60),
                                (250, 240), (120, 300), (-60, 296), (-230, 282), (-262, 100), (-265, -120))):
        r = 20 if k % 2 else 14
        s.add(solid(star(x, y, r, r * 0.45, 5, 0, 2), P.YELLOW, 4))
    return s


def frame_hearts():
    """A pink frame with hearts and a bow at the top."""
    s = _photo_base(P.PINK, 8)
    w, h = PHOTO_W, PHOTO_H
    _window_fill(s, "#FFF0F6")
    for x in (-220, -110, 0, 110, 220):
        s.add(solid(heart(x, h / 2 - 40, 18), P.RED, 4))
    bow = Path().M(0, -h / 2 + 4).L(-70, -h / 2 - 34).L(-70, -h / 2 + 40).Z()
    s.add(solid(bow, "#FF5C9E", 5))
    s.add(solid(Path().M(0, -h / 2 + 4).L(70, -h / 2 - 34).L(70, -h / 2 + 40).Z(), "#FF5C9E", 5))
    s.add(solid(circle(0, -h / 2 + 4, 18), "#FF5C9E", 5))
    return s


FRAMES = [frame_polaroid, frame_gold, frame_wood, frame_stars, frame_hearts]


def sprites():
    yield "Game03/camera", camera()
    yield "Game03/flash_burst", flash_burst()
    for i, fn in enumerate(FRAMES, 1):
        s = fn()
        s.vb = (-PHOTO_W // 2 - 2, -PHOTO_H // 2 - 90, PHOTO_W + 20, PHOTO_H + 112)
        yield "Game03/frame_%02d" % i, s


# ============================================================================
# Sound: the camera's shutter, a flash whine and a little sparkle
# ============================================================================

def sfx_camera():
    dur = 0.9
    noise = S.Noise(57)
    out = [0.0] * int(dur * S.SR)
    lp = 0.0
    for click, gain in ((0.0, 1.0), (0.07, 0.7)):
        for i in range(int(0.05 * S.SR)):
            t = i / S.SR
            x = noise.next()
            lp += 0.5 * (x - lp)
            j = int(click * S.SR) + i
            out[j] += gain * S.env(t, 0.05, 0.0005, 0.008, 0.004) * (0.8 * lp + 0.5 * math.sin(2 * math.pi * 2400 * t))
    ph = 0.0
    for i in range(int(0.6 * S.SR)):
        t = i / S.SR
        f = 1800 + 2600 * (1 - math.exp(-t / 0.25))
        ph += 2 * math.pi * f / S.SR
        j = int(0.12 * S.SR) + i
        out[j] += 0.12 * S.env(t, 0.6, 0.02, 0.0, 0.2) * math.sin(ph)
    S.mix_into(out, S.voice("bell", S.midi_hz(91), 0.5), int(0.14 * S.SR), 0.25)
    return out


def sounds():
    yield CAMERA_SOUND, S.wav_bytes(S.normalise(sfx_camera()))


# ============================================================================
# Animation controllers
# ============================================================================

key, track, loop_clip, once_clip = game01.key, game01.track, game01.loop_clip, game01.once_clip

CAM_CHEST = (0, 0.9)
CAM_FACE = (0, 2.75)


def police_controller():
    """In: walks in from the right, camera at his chest; Cam: raises it to his eye and holds;
    Out: lowers it and walks off to the right."""
    walk = [(k * 0.15, 0.22 if k % 2 else 0) for k in range(9)]
    arms_low = [track("Upper/ArmR", "rotation", [(0, -35)]), track("Upper/ArmL", "rotation", [(0, 35)])]
    clips = {
        "In": once_clip(1.2, arms_low + [
            track("", "position.x", [(0, 9), (1.1, 0)]),
            track("", "position.y", walk),
            track("Upper", "rotation", [(0, -4), (0.6, -2), (1.2, 0)]),
            track("Upper/Camera", "position", [(0, list(CAM_CHEST))]),
            track("Upper/Camera/Burst", "active", [(0, False)]),
        ], events=[{"time": 1.2, "function": "OnAnimation_Cam"}]),
        "Cam": once_clip(0.5, [
            track("", "position.x", [(0, 0)]),
            track("Upper/Camera", "position", [(0, list(CAM_CHEST)), (0.35, list(CAM_FACE))]),
            track("Upper/ArmR", "rotation", [(0, -35), (0.35, -128)]),
            track("Upper/ArmL", "rotation", [(0, 35), (0.35, 128)]),
            track("Upper/Head", "rotation", [(0, 0), (0.35, 4)]),
            track("Upper/Camera/Burst", "active", [(0, False)]),
        ]),
        "Out": once_clip(1.6, [
            track("Upper/Camera", "position", [(0, list(CAM_FACE)), (0.3, list(CAM_CHEST))]),
            track("Upper/ArmR", "rotation", [(0, -128), (0.3, -35)]),
            track("Upper/ArmL", "rotation", [(0, 128), (0.3, 35)]),
            track("Upper/Head", "rotation", [(0, 4), (0.3, 0)]),
            track("", "position.x", [(0, 0), (0.3, 0), (1.6, 13)]),
            track("", "position.y", [(0.3 + k * 0.15, 0.22 if k % 2 else 0) for k in range(9)]),
            track("Upper/Camera/Burst", "active", [(0, False)]),
        ]),
    }
    return {
        "parameters": [{"name": n, "type": "trigger"} for n in ("Cam", "In", "Out")],
        "clips": clips,
        "layers": [{
            "name": "Base",
            "default": "In",
            "states": [{"name": n, "clip": n} for n in ("In", "Cam", "Out")],
            "anyState": [{"to": n, "trigger": n, "canTransitionToSelf": False} for n in ("Cam", "In", "Out")],
        }],
    }


def photo_controller():
    """The photograph drops in with a little spin, then sways gently."""
    return {
        "parameters": [],
        "clips": {
            "Show": once_clip(0.5, [
                track("", "scale", [(0, [0.2, 0.2]), (0.3, [1.08, 1.08]), (0.5, [1, 1])]),
                track("", "rotation", [(0, -20), (0.3, 4), (0.5, -2)]),
            ]),
            "Sway": loop_clip(3.0, [track("", "rotation", [(0, -2), (1.5, 2), (3.0, -2)])]),
        },
        "layers": [{
            "name": "Base",
            "default": "Show",
            "states": [{"name": "Show", "clip": "Show", "transitions": [{"to": "Sway", "exitTime": 1}]},
                       {"name": "Sway", "clip": "Sway"}],
        }],
    }


def documents():
    yield "Game03/PoliceController", police_controller()
    yield "Game03/PhotoController", photo_controller()


# ============================================================================
# The scene "GameScene_03"
# ============================================================================

def seat(i, x):
    n = "%02d" % (i + 1)
    name = "Suspect_" + n
    base = "Canvas/Line/Seat_%s/%s" % (n, name)
    figure = {
        "prefab": "Suspect/Suspect",
        "name": name,
        "transform": {"position": [0, 0, 0]},
        "components": [
            D.comp("BoxCollider2D", size=[2.8, 8.6], offset=[0, -0.1]),
            D.comp("ArrestManager", rightAudioClip=RIGHT_SOUNDS, wrongAudioClip="Sound/Game/wrong",
                   arrestObject=base + "/Arrested"),
        ],
        "children": [D.obj("Arrested", [D.comp("SpriteRenderer", sprite=marks.BARS, sortingOrder=95)],
                           active=False)],
    }
    return [
        D.obj("Spot_" + n, [D.comp("SpriteRenderer", sprite="Game01/spot")], pos=(x, FLOOR, 0), scale=FIG),
        D.obj("Seat_" + n, [D.comp("SuspectStand", suspect=base, floor=FLOOR)], [figure],
              pos=(x, FLOOR + 330, 0), scale=FIG),
    ]


def officer():
    cam = D.obj("Camera", [], [
        game01.sr("CameraArt", "Game03/camera", 85, (0, 0), scale=1.3),
        game01.sr("Burst", "Game03/flash_burst", 86, (-0.66, -0.8), active=False),
    ], pos=(CAM_CHEST[0], CAM_CHEST[1], 0))
    icons = {k: [C.Paths.icon.format(folder, "%02d" % i) for i in range(1, len(names) + 1)]
             for k, (folder, names, _) in F.ACCESSORIES.items()}
    police = D.obj("Police", [
        D.comp("SortingGroup", sortingOrder=50),
        D.comp("Animator", controller="Game03/PoliceController"),
        D.comp("ThirdGamePolice", pictureObject="Canvas/Photograph", takeAPictureAudioClip=CAMERA_SOUND,
               hintFrameSprites=["Game03/frame_%02d" % i for i in range(1, len(FRAMES) + 1)],
               hintFrameSlot="Canvas/Photograph/Frame", hintSlot="Canvas/Photograph/Accessory",
               hintAccessories=icons),
    ], game01.officer_rig([cam]), active=False)
    return D.obj("PoliceSpot", [D.rect((0.5, 0.5), (OFFICER_X, FLOOR + 440), (0, 0))], [police], scale=FIG)


def photograph():
    return D.obj("Photograph", [
        D.rect((0.5, 0.5), (PHOTO_X, PHOTO_Y), (PHOTO_W, PHOTO_H)),
        D.comp("Animator", controller="Game03/PhotoController"),
    ], [
        D.obj("Frame", [D.rect((0.5, 0.5), (0, -10), (PHOTO_W + 20, PHOTO_H + 112)),
                        D.comp("Image", sprite="Game03/frame_01", raycastTarget=False)]),
        D.obj("Accessory", [D.rect((0.5, 0.5), (0, WINDOW_Y), WINDOW),
                            D.comp("Image", sprite="Suspect/Icon/hat_01", preserveAspect=True,
                                   raycastTarget=False)]),
    ], active=False)


def game_scene_03():
    seats = []
    for i, x in enumerate(SEATS_X):
        seats.extend(seat(i, x))
    stage_w = 3400  # past both edges of a phone's wide screen
    line = D.obj("Line", [D.rect((0.5, 0.5), (0, 0), (0, 0))], [
        D.obj("Stage", [D.comp("SpriteRenderer", sprite="Game01/stage")], pos=(0, FLOOR, 0),
              scale=(FIG * stage_w / game01.STAGE_W, FIG, 1)),
    ] + seats)
    canvas = D.canvas("Canvas", 0, (2048, UI_H), 1.0, [
        D.ui_image("Room", "Game01/room", size=(3456, UI_H), raycastTarget=False),
        line,
        officer(),
        photograph(),
    ])
    manager = D.obj("ThirdGameManager", [
        D.comp("ThirdGameManager", policeObject="Canvas/PoliceSpot/Police"),
    ])
    return D.scene([
        D.obj("Main Camera", [D.comp("Camera", orthographicSize=5.4, backgroundColor="#8FB4E8")]),
        canvas, manager,
    ])


def scenes():
    yield "scenes/GameScene_03", game_scene_03()
