"""The main menu ("MainScene"): the opening video behind the panel with a skip button, then the
panel - one big start button a child finds without reading, the trophy board's button, a help
card that explains the five games in pictures, and the grown-ups' controls small and apart in the
top corners (sound, privacy page, settings, the maker's other apps)."""

import palette as P
import scene_doc as D
import ui
from frame import FRAME, TAP, application
from svg import Path, Sprite, circle, rect, rounded_polygon

M = "MainSceneManager"
MENU = "UI/Menu"
SOUND_ON = MENU + "/sound_on"
SOUND_OFF = MENU + "/sound_off"
PRIVACY = MENU + "/privacy"
MORE_APPS = MENU + "/more_apps"
HELP_CARD = MENU + "/help_card"
GREY_BLUE = "#8C9BB8"

# The push-consent dialog (framework/push) is not in this build yet. Once its component is
# registered, set this and regenerate: the menu then carries the object that asks Korean players
# once and schedules the reminders whenever the menu starts.
def ic_speaker(on):
    s = Sprite()
    body = rounded_polygon([(-40, -14), (-20, -14), (4, -36), (4, 36), (-20, 14), (-40, 14)], 5)
    s.add(ui.solid(body, "#FFFFFF", 6))
    if on:
        for r in (18, 32):
            arc = Path().M(14, -r * 0.8).Q(14 + r * 0.7, 0, 14, r * 0.8)
            s.add(ui.line(arc, ui.OL, 13))
            s.add(ui.line(arc, "#FFFFFF", 6))
    else:
        x = Path().M(18, -16).L(44, 16).M(44, -16).L(18, 16)
        s.add(ui.line(x, ui.OL, 16))
        s.add(ui.line(x, P.RED, 8))
    return s


def ic_lock():
    s = Sprite()
    shackle = Path().M(-18, -6).L(-18, -22).Q(-18, -42, 0, -42).Q(18, -42, 18, -22).L(18, -6)
    s.add(ui.line(shackle, ui.OL, 18))
    s.add(ui.line(shackle, "#FFFFFF", 9))
    s.add(ui.solid(rect(-30, -8, 60, 46, 10), "#FFFFFF", 6))
    s.add(ui.solid(circle(0, 12, 7), ui.OL, 2))
    return s


def ic_apps():
    s = Sprite()
    colours = [P.RED, P.YELLOW, P.GREEN, P.SKY]
    for k, c in enumerate(colours):
        x, y = (-30 if k % 2 == 0 else 4), (-30 if k < 2 else 4)
        s.add(ui.solid(rect(x, y, 26, 26, 7), c, 5))
    return s


def help_card():
    """The help card: the five games in order, then the trophy - told in pictures."""
    s = Sprite()
    s.add(ui.solid(rect(-560, -238, 1120, 500, 56), P.darker(P.SKY, 0.35), 10))
    s.add(ui.solid(rect(-560, -250, 1120, 500, 56), P.CREAM, 10))
    # The road the five games take: dots from the first to the trophy.
    for k in range(23):
        s.add(ui.fill(circle(-440 + k * 40, 110, 7), "#F3D27A"))
    return s


def sprites():
    for pressed in (False, True):
        tail = "_pressed" if pressed else "_normal"
        yield SOUND_ON + tail, ui.round_button(P.BLUE, ic_speaker(True), pressed, r=52).centred()
        yield SOUND_OFF + tail, ui.round_button(GREY_BLUE, ic_speaker(False), pressed, r=52).centred()
        yield PRIVACY + tail, ui.round_button(GREY_BLUE, ic_lock(), pressed, r=52).centred()
        yield MORE_APPS + tail, ui.round_button(GREY_BLUE, ic_apps(), pressed, r=52).centred()
    yield HELP_CARD, help_card().centred()


def documents():
    return []


def _small(name, art, pos, calls, extra=(), anchor=(0, 1)):
    """A grown-ups' control: small, in a top corner, away from the child's buttons."""
    return D.ui_image(name, art + "_normal", anchor=anchor, pos=pos, extra=[
        D.button(art + "_normal", art + "_pressed", calls),
        D.comp("PlaySound", audioClip=TAP),
    ] + list(extra))


def _help_popup():
    icons = []
    n = 5
    step = 175
    for i in range(n):
        x = (i - (n - 1) / 2) * step - 90
        icons.append(D.ui_image("Game_%d" % (i + 1), "UI/Icon/game_%02d" % (i + 1), pos=(x, 50), size=(130, 130),
                                raycastTarget=False, preserveAspect=True))
        icons.append(D.label("Number_%d" % (i + 1), str(i + 1), pos=(x, -70), size=(100, 80), font_size=56,
                             color=P.OUTLINE))
    icons.append(D.ui_image("Trophy", "UI/Menu/award_normal", pos=(430, 50), size=(150, 160), raycastTarget=False,
                            preserveAspect=True))
    close = D.ui_image("CloseButton", "UI/Common/close_normal", pos=(530, 215), extra=[
        D.button("UI/Common/close_normal", "UI/Common/close_pressed", [D.call(M, M, "OnDismissTutorialPopup")]),
        D.comp("PlaySound", audioClip=TAP),
    ])
    return D.obj("TutorialPopup", [D.stretch(), D.comp("Image", color=[0.16, 0.1, 0.25, 0.55]),
                                   D.comp("PopupBackground")], [
        D.ui_image("Card", HELP_CARD, pos=(0, 0), raycastTarget=True, children=icons + [close]),
    ], active=False)


def panel():
    # Breathes like the frame's Next, so a child sees where to press.
    start = D.obj("StartButton", [D.rect((0.5, 0.5), (0, -70), (300, 300)),
                                  D.comp("Animator", controller=FRAME + "/PulseController")], [
        D.ui_image("Art", "UI/Menu/start_normal", scale=1.15, extra=[
            D.button("UI/Menu/start_normal", "UI/Menu/start_pressed"),
            D.comp("PlaySound", audioClip=TAP),
            D.comp("LoadSceneOnClick", levelName="GameScene_01", mode="Additive"),
        ])])
    w, h = D.sprite_size("UI/Menu/award_normal")
    award = D.ui_image("Award Button", "UI/Menu/award_normal", anchor=(1, 0), pos=(-190, 170), extra=[
        D.button("UI/Menu/award_normal", "UI/Menu/award_pressed", [D.call(M, M, "OnAwardButton")]),
        D.comp("PlaySound", audioClip=TAP),
        D.comp("LoadSceneOnClick", levelName="AwardScene", mode="Additive"),
        D.comp("BoxCollider2D", size=[w, h]),
    ])
    helpb = D.ui_image("Help Button", "UI/Menu/help_normal", anchor=(0, 0), pos=(150, 150), extra=[
        D.button("UI/Menu/help_normal", "UI/Menu/help_pressed", [D.call(M, M, "OnShowTutorialPopup")]),
        D.comp("PlaySound", audioClip=TAP),
    ])
    sound = _small("Sound Button", SOUND_ON, (95, -85), [D.call("Canvas/Panel/Sound Button", "MenuSoundToggle", "OnClick")],
                   [D.comp("MenuSoundToggle", onSprite=SOUND_ON, offSprite=SOUND_OFF)])
    grown_ups = [
        sound,
        _small("Policy Button", PRIVACY, (215, -85), [D.call(M, M, "OnClickPolicy")]),
        D.ui_image("Info Button", MENU + "/settings_normal", anchor=(1, 1), pos=(-215, -85), scale=0.65, extra=[
            D.button(MENU + "/settings_normal", MENU + "/settings_pressed", [D.call(M, M, "OnClickInfo")]),
            D.comp("PlaySound", audioClip=TAP),
        ]),
        _small("More Apps Button", MORE_APPS, (-95, -85), [D.call(M, M, "OnClickMoreApps")], anchor=(1, 1)),
    ]
    return D.obj("Panel", [D.stretch()], [
        D.obj("Backdrop", [D.stretch(), D.comp("Image", color="#8ED3F5", raycastTarget=False)]),
        D.ui_image("Background", "UI/Menu/menu_background", size=(1920, 1080), raycastTarget=False),
        D.ui_image("Banner", "UI/Menu/title_banner", anchor=(0.5, 1), pos=(0, -165), raycastTarget=False),
        D.label("Title", "Little Detective", anchor=(0.5, 1), pos=(0, -165), size=(680, 120), font_size=70),
        start, award, helpb,
    ] + grown_ups, active=False)


def main_scene():
    skip = D.ui_image("SkipButton", MENU + "/skip_normal", anchor=(1, 0), pos=(-170, 120), active=False, extra=[
        D.button(MENU + "/skip_normal", MENU + "/skip_pressed", [D.call(M, M, "OnSkipVideoButton")]),
        D.comp("PlaySound", audioClip=TAP),
    ])
    canvas = D.canvas("Canvas", 0, (1920, 1080), 1.0, [panel(), skip, _help_popup()])
    video = D.obj("VideoManager", [D.comp("VideoPlayer", clip="MainScene/Videos/Opening", playOnAwake=True,
                                          renderMode="CameraFarPlane")], active=False)
    music = D.obj("BGM", [D.comp("AudioSource", clip="Sound/Music/menu_loop", loop=True, playOnAwake=True,
                                 enabled=False)])
    manager = D.obj(M, [D.comp(
        M,
        panelObject="Canvas/Panel",
        videoSkipButtonObject="Canvas/SkipButton",
        videoManger="VideoManager",
        tutorialObject="Canvas/TutorialPopup",
        videoPlayer="VideoManager",
        bgmAudioSource="BGM",
        titleLabel="Canvas/Panel/Title",
    )])
    objects = [D.obj("Main Camera", [D.comp("Camera", backgroundColor="#2B2140")]), canvas, video, music,
               manager, application()]
    # Korean players are asked once for marketing notifications; the reminders are scheduled.
    objects.append(D.obj("PushAgreeDialog", [D.comp("PushAgreeDialog")]))
    return D.scene(objects)


def scenes():
    yield "scenes/MainScene", main_scene()
