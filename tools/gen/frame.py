"""The mini-game frame ("BaseGameScene"), the loading overlay ("LoadingScene"), the stand-in main
menu and the stand-ins for the scenes still to come, with the frame's animation controllers.

The frame's canvas is 1080 units high on every screen (1920 x 1080 reference, matched by height),
so the UI art's pixel sizes are its sizes.
"""

import json
import os

import palette as P
import popups
import scene_doc as D
from game01 import loop_clip, once_clip, track
from svg import El, Path, Sprite, circle, polygon, star

FRAME = "Frame"  # resource folder of the frame's controllers
TAP = "Sound/Common/tap"


# ============================================================================
# Controllers
# ============================================================================

def stamp_controller():
    """Idle: an empty slot. Stop: the stamp sits there. In: it thumps down and stays."""
    ink_off = [track("Ink", "active", [(0, False)])]
    ink_on = [track("Ink", "active", [(0, True)]), track("Ink", "scale", [(0, 1.0)]),
              track("Ink", "rotation", [(0, -8)])]
    clips = {
        "Empty": once_clip(0.01, ink_off),
        "Set": once_clip(0.01, ink_on),
        "Thump": once_clip(0.55, [
            track("Ink", "active", [(0, True)]),
            track("Ink", "scale", [(0, 2.6), (0.22, 0.85), (0.32, 1.08), (0.42, 1.0)]),
            track("Ink", "rotation", [(0, -30), (0.22, -6), (0.32, -9), (0.42, -8)]),
        ]),
    }
    return {
        "parameters": [{"name": n} for n in ("Idle", "Stop", "In")],
        "clips": clips,
        "layers": [{
            "name": "Base",
            "default": "Idle",
            "states": [
                {"name": "Idle", "clip": "Empty"},
                {"name": "Stop", "clip": "Set"},
                {"name": "In", "clip": "Thump", "transitions": [{"to": "Stop", "exitTime": 1}]},
            ],
            # Re-entering is allowed so that every trigger is used up when it is set.
            "anyState": [{"to": n, "trigger": n, "canTransitionToSelf": True} for n in ("Idle", "Stop", "In")],
        }],
    }


def badge_controller():
    """The badge pops in when it is first shown, then glints and bobs gently."""
    return {
        "clips": {
            "Pop": once_clip(0.7, [
                track("BadgeImage", "scale", [(0, 0.1), (0.3, 1.25), (0.45, 0.92), (0.6, 1.03), (0.7, 1.0)]),
                track("BadgeImage", "rotation", [(0, -40), (0.3, 8), (0.5, -3), (0.7, 0)]),
                track("Rays", "scale", [(0, 0.2), (0.4, 1.1), (0.7, 1.0)]),
            ]),
            "Shine": loop_clip(3.0, [
                track("BadgeImage", "scale", [(0, 1.0), (1.5, 1.05), (3.0, 1.0)]),
                track("BadgeImage", "rotation", [(0, 0), (0.75, 3), (2.25, -3), (3.0, 0)]),
                track("Rays", "rotation", [(0, 0), (3.0, 30)]),
            ]),
        },
        "layers": [{"name": "Base", "default": "Pop", "states": [
            {"name": "Pop", "clip": "Pop", "transitions": [{"to": "Shine", "exitTime": 1}]},
            {"name": "Shine", "clip": "Shine"},
        ]}],
    }


def pulse_controller():
    """Next: bounces in, then breathes so a child sees where to press."""
    return {
        "clips": {
            "In": once_clip(0.5, [track("Art", "scale", [(0, 0.2), (0.25, 1.15), (0.4, 0.95), (0.5, 1.0)])]),
            "Pulse": loop_clip(1.0, [track("Art", "scale", [(0, 1.0), (0.5, 1.08), (1.0, 1.0)])]),
        },
        "layers": [{"name": "Base", "default": "In", "states": [
            {"name": "In", "clip": "In", "transitions": [{"to": "Pulse", "exitTime": 1}]},
            {"name": "Pulse", "clip": "Pulse"},
        ]}],
    }


def pause_controller():
    """The pause card sways a little while the game stands still (it runs on real time)."""
    return {
        "clips": {"Sway": loop_clip(3.0, [
            track("Card", "rotation", [(0, -2), (1.5, 2), (3.0, -2)]),
            track("Card", "scale", [(0, 1.0), (1.5, 1.03), (3.0, 1.0)]),
        ])},
        "layers": [{"name": "Base", "states": [{"name": "Sway", "clip": "Sway"}]}],
    }


# ============================================================================
# "BaseGameScene"
# ============================================================================

MANAGER = "BaseGameManager"


def stamp(i):
    n = i + 1
    x = -110 - (4 - i) * 150
    return D.obj("Stamp_%d" % n, [
        D.rect((1, 1), (x, -100), (140, 140)),
        D.comp("Image", sprite="UI/Frame/stamp_slot", preserveAspect=True, raycastTarget=False),
        D.comp("Animator", controller=FRAME + "/StampController"),
    ], [D.ui_image("Ink", "UI/Frame/stamp_%02d" % n, size=(150, 150), active=False, preserveAspect=True,
                   raycastTarget=False)])


def base_game_scene():
    c = "Canvas"
    pause_overlay = D.obj("PauseOverlay", [
        D.stretch(),
        D.comp("Image", sprite="UI/Frame/pause_dim", color=[0.16, 0.1, 0.25, 0.55]),
        D.comp("PopupBackground"),
        D.comp("Animator", controller=FRAME + "/PauseController", unscaledTime=True),
    ], [D.ui_image("Card", "UI/Frame/pause_overlay", raycastTarget=False)], active=False)
    pause = D.ui_image("PauseButton", "UI/Frame/pause_off_normal", anchor=(0, 1), pos=(120, -110),
                       extra=[
                           D.button("UI/Frame/pause_off_normal", "UI/Frame/pause_off_pressed",
                                    [D.call(MANAGER, "BaseGameManager", "OnPauseButton")]),
                           D.comp("UIOnOffButton", offNormalSprtie="UI/Frame/pause_off_normal",
                                  offPressedSprtie="UI/Frame/pause_off_pressed",
                                  onNormalSprtie="UI/Frame/pause_on_normal",
                                  onPressedSprtie="UI/Frame/pause_on_pressed"),
                       ])
    home = D.ui_image("HomeButton", "UI/Frame/home_normal", anchor=(0, 1), pos=(310, -110), extra=[
        D.button("UI/Frame/home_normal", "UI/Frame/home_pressed",
                 [D.call(MANAGER, "BaseGameManager", "OnHomeButton")]),
        D.comp("LoadSceneOnClick", levelName="MainScene", mode="Additive"),
    ])
    badge = D.obj("Badge", [
        D.rect((0.5, 0.5), (0, 40), (520, 520)),
        D.comp("Animator", controller=FRAME + "/BadgeController"),
    ], [
        D.ui_image("Rays", "Frame/badge_rays", size=(760, 760), raycastTarget=False),
        D.ui_image("BadgeImage", "UI/Frame/badge_01", size=(440, 440), preserveAspect=True,
                   raycastTarget=False),
    ], active=False)
    next_ = D.obj("NextButton", [
        D.rect((1, 0), (-250, 140), (320, 150)),
        D.comp("Animator", controller=FRAME + "/PulseController"),
    ], [D.ui_image("Art", "UI/Frame/next_normal", extra=[
        D.button("UI/Frame/next_normal", "UI/Frame/next_pressed",
                 [D.call(MANAGER, "BaseGameManager", "OnClickNextBtn")])])], active=False)
    canvas = D.canvas(c, 10, (1920, 1080), 1.0, [
        badge,
        D.obj("Stamps", [D.stretch()], [stamp(i) for i in range(5)]),
        next_,
        pause_overlay,
        pause,
        home,
    ])
    manager = D.obj(MANAGER, [D.comp(
        "BaseGameManager",
        stampAnimations=["%s/Stamps/Stamp_%d" % (c, i) for i in range(1, 6)],
        stampAudioClip="Sound/Game/stamp",
        badgeObject=c + "/Badge",
        badgeSlot=c + "/Badge/BadgeImage",
        badgeSprites=["UI/Frame/badge_%02d" % i for i in range(1, 6)],
        pauseObject=c + "/PauseOverlay",
        nextButton=c + "/NextButton",
    )])
    return D.scene([canvas, manager, application()])


def application():
    """The launch-wide object; the first scene that brings it keeps it, later copies step aside."""
    return D.obj("Application", [D.comp("ApplicationExtension", frameRate=60)])


# ============================================================================
# "LoadingScene"
# ============================================================================

def loading_scene():
    bar = D.obj("Bar", [D.rect((0.5, 0), (0, 170), (1000, 70))], [
        D.ui_image("Frame", "UI/Loading/progress_frame", size=(1000, 70), raycastTarget=False),
        D.obj("Fill", [D.rect(size=(972, 46)),
                       D.comp("FilledSprite", sprite="UI/Loading/progress_fill", fillMethod="Horizontal",
                              fillAmount=0, fillOrigin=0, raycastTarget=False)]),
    ])
    canvas = D.canvas("Canvas", 100, (1920, 1080), 1.0, [
        D.obj("Background", [D.stretch(), D.comp("Image", color="#9ED8FF"), D.comp("PopupBackground")]),
        D.ui_image("Picture", "UI/Loading/loading_background", size=(1920, 1080), raycastTarget=False),
        bar,
    ])
    return D.scene([canvas, D.obj("LoadingSceneManager", [
        D.comp("LoadingSceneManager", progressBar="Canvas/Bar/Fill")])])


# ============================================================================
# Stand-ins for the scenes still to come
# ============================================================================

STAND_IN = "StandIn"  # marks a generated stand-in; a real scene of that name is never overwritten


def _menu_like(title, children, background="UI/Menu/menu_background", banner_scale=1.0):
    return D.canvas("Canvas", 0, (1920, 1080), 1.0, [
        D.obj("Backdrop", [D.stretch(), D.comp("Image", color="#8ED3F5")]),
        D.ui_image("Background", background, size=(1920, 1080), raycastTarget=False),
        D.ui_image("Banner", "UI/Menu/title_banner", anchor=(0.5, 1), pos=(0, -160), raycastTarget=False,
                   scale=banner_scale if banner_scale != 1.0 else None),
        D.label("Title", title, anchor=(0.5, 1), pos=(0, -160), size=(680 * banner_scale, 120),
                font_size=round(70 * banner_scale)),
    ] + list(children))


def main_scene():
    start = D.ui_image("StartButton", "UI/Menu/start_normal", pos=(0, -60), extra=[
        D.button("UI/Menu/start_normal", "UI/Menu/start_pressed"),
        D.comp("LoadSceneOnClick", levelName="GameScene_01", mode="Additive"),
    ])
    award = D.ui_image("Award Button", "UI/Menu/award_normal", anchor=(1, 0), pos=(-160, 150), extra=[
        D.button("UI/Menu/award_normal", "UI/Menu/award_pressed"),
        D.comp("LoadSceneOnClick", levelName="AwardScene", mode="Additive"),
    ])
    import settings_popup
    settings = settings_popup.gear_button((1, 1), (-330, -120))
    return D.scene([D.obj("Main Camera", [D.comp("Camera", backgroundColor="#8ED3F5")]),
                    _menu_like("Little Detective", [start, award, popups.menu_button(), settings]),
                    application(), popups.showcase_object(), D.obj(STAND_IN)])


def soon_controller():
    """The picture on a coming-soon card bobs and sways a little, so the screen feels alive."""
    return {
        "clips": {"Bob": loop_clip(2.4, [
            track("Picture", "rotation", [(0, -3), (1.2, 3), (2.4, -3)]),
            track("Picture", "scale", [(0, 1.0), (0.6, 1.05), (1.2, 1.0), (1.8, 1.05), (2.4, 1.0)]),
        ])},
        "layers": [{"name": "Base", "states": [{"name": "Bob", "clip": "Bob"}]}],
    }


def _row(paths, height, step, y=0):
    """Pictures side by side, centred, each `height` high."""
    out = []
    for i, path in enumerate(paths):
        w, h = D.sprite_size(path)
        out.append(D.ui_image("Item_%d" % (i + 1), path, pos=((i - (len(paths) - 1) / 2) * step, y),
                              size=(round(w * height / h), height), raycastTarget=False))
    return out


def _soon_card(pictures):
    """The card in the middle of a stand-in: what the scene will be about, a hard hat (still being
    built) and "Coming soon!"."""
    picture = D.obj("Picture", [D.rect((0.5, 0.5), (0, 50), (760, 300))], pictures)
    hat_w, hat_h = D.sprite_size("Suspect/Icon/hat_10")
    return D.obj("Card", [
        D.rect((0.5, 0.5), (0, -40), D.sprite_size("UI/Common/soon_card")),
        D.comp("Image", sprite="UI/Common/soon_card", raycastTarget=False),
        D.comp("Animator", controller=FRAME + "/SoonController"),
    ], [
        picture,
        D.obj("HardHat", [D.rect((0.5, 0.5), (-318, 206), (round(hat_w * 1.1), round(hat_h * 1.1))),
                          D.comp("Image", sprite="Suspect/Icon/hat_10", raycastTarget=False)], rot=-18),
        D.label("Soon", "Coming soon!", pos=(0, -165), size=(700, 110), font_size=72, color=P.OUTLINE),
    ])


def placeholder(name, title, with_home=True, next_scene=None, pictures=()):
    children = [_soon_card(list(pictures))]
    if with_home:
        children.append(D.ui_image("HomeButton", "UI/Frame/home_normal", anchor=(0, 1), pos=(120, -110), extra=[
            D.button("UI/Frame/home_normal", "UI/Frame/home_pressed"),
            D.comp("LoadSceneOnClick", levelName="MainScene", mode="Additive"),
        ]))
    if next_scene:
        # Like the frame's Next: bounces in, then breathes.
        children.append(D.obj("NextButton", [
            D.rect((1, 0), (-250, 140), (320, 150)),
            D.comp("Animator", controller=FRAME + "/PulseController"),
        ], [D.ui_image("Art", "UI/Frame/next_normal", extra=[
            D.button("UI/Frame/next_normal", "UI/Frame/next_pressed"),
            D.comp("LoadSceneOnClick", levelName=next_scene, mode="Additive"),
        ])]))
    return D.scene([D.obj("Main Camera", [D.comp("Camera", backgroundColor="#8ED3F5")]),
                    _menu_like(title, children, "UI/Loading/loading_background", 0.9), application(),
                    D.obj(STAND_IN)])


def _badge(n):
    return _row(["UI/Frame/badge_%02d" % n], 290, 0)


# Scene, title, home control, where Next leads (the game's order), what the card shows.
PLACEHOLDERS = [
    ("PolicyScene", "Terms", False, "MainScene", _row(["UI/Icon/game_%02d" % i for i in range(1, 6)], 110, 140, -45)),
    ("GameScene_02", "Mug Shots", True, "GameScene_03", _badge(2)),
    ("GameScene_03", "The Photo", True, "GameScene_04", _badge(3)),
    ("GameScene_04", "Fingerprints", True, "GameScene_05", _badge(4)),
    ("GameScene_05", "The Chase", True, "EndingScene", _badge(5)),
    ("EndingScene", "The End", True, None, _row(["UI/Frame/stamp_%02d" % i for i in range(1, 6)], 125, 142, -45)),
    ("AwardScene", "Trophies", True, None, _row(["UI/Frame/badge_%02d" % i for i in range(1, 6)], 125, 140, -45)),
]


def documents():
    yield FRAME + "/StampController", stamp_controller()
    yield FRAME + "/BadgeController", badge_controller()
    yield FRAME + "/PulseController", pulse_controller()
    yield FRAME + "/PauseController", pause_controller()
    yield FRAME + "/SoonController", soon_controller()


def _is_real(name):
    """A scene someone has built: its document exists and is not one of these stand-ins."""
    path = os.path.join(D.RES, "scenes", name + ".json")
    if not os.path.exists(path):
        return False
    with open(path, encoding="utf-8") as f:
        doc = json.load(f)
    return not any(o.get("name") == STAND_IN for o in doc.get("objects", []))


def badge_rays():
    """Soft rays behind the won badge."""
    s = Sprite()
    for k in range(12):
        a0 = k * 30
        pts = [(0, 0)]
        import math
        for a in (a0 - 7, a0 + 7):
            pts.append((370 * math.cos(math.radians(a)), 370 * math.sin(math.radians(a))))
        s.add(El(polygon(pts), fill=P.YELLOW, opacity=0.55 if k % 2 == 0 else 0.35))
    s.add(El(circle(0, 0, 250), fill="#FFF6C8", opacity=0.8))
    for x, y, r in ((-250, -200, 30), (260, -170, 24), (230, 240, 28), (-240, 230, 22)):
        s.add(El(star(x, y, r, r * 0.4, 4, 0, 3), fill="#FFFFFF"))
    return s


def sprites():
    yield FRAME + "/badge_rays", badge_rays()


def scenes():
    yield "scenes/BaseGameScene", base_game_scene()
    yield "scenes/LoadingScene", loading_scene()
    if not _is_real("MainScene"):
        yield "scenes/MainScene", main_scene()
    for name, title, home, nxt, pictures in PLACEHOLDERS:
        if not _is_real(name):
            yield "scenes/" + name, placeholder(name, title, home, nxt, pictures)
