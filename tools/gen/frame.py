"""The mini-game frame ("BaseGameScene") and the loading overlay ("LoadingScene"), with the
frame's animation controllers.

The frame's canvas is 1080 units high on every screen (1920 x 1080 reference, matched by height),
so the UI art's pixel sizes are its sizes.
"""

import palette as P
import scene_doc as D
from game01 import loop_clip, once_clip, track
from svg import El, Sprite, circle, polygon, star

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


def documents():
    yield FRAME + "/StampController", stamp_controller()
    yield FRAME + "/BadgeController", badge_controller()
    yield FRAME + "/PulseController", pulse_controller()
    yield FRAME + "/PauseController", pause_controller()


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
