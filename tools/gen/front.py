"""The start-up screens: the intro's scene document is hand-kept; here are the terms scene with its
agreement panel and the permission notice (its layouts and pictures)."""

import palette as P
import scene_doc as D
import ui
from frame import application
from svg import El, Path, Sprite, circle, rect, rounded_polygon

POLICY = "PolicyScene/Images"
NOTICE = "PermissionNotice/Images"
PANEL_W, PANEL_H = 1380, 900


def card(w, h, face=P.CREAM, seam=P.GOLD):
    """A cream card with a lip and a dashed seam, like the other panels of the game."""
    r = 60
    s = Sprite()
    s.add(ui.solid(rect(-w / 2, -h / 2 + 16, w, h, r), "#E6D3B3"))
    s.add(ui.solid(rect(-w / 2, -h / 2, w, h, r), face))
    s.add(ui.line(rect(-w / 2 + 26, -h / 2 + 26, w - 52, h - 52, r - 22), seam, 6, dash=[18, 14]))
    return s


def check_box():
    s = Sprite()
    s.add(ui.solid(rect(-46, -40, 92, 92, 22), "#D9C7A6"))
    s.add(ui.solid(rect(-46, -46, 92, 92, 22), "#FFFFFF"))
    return s


def check_mark():
    tick = Path().M(-26, -2).L(-6, 20).L(30, -24)
    return Sprite([ui.line(tick, P.OUTLINE, 26), ui.line(tick, P.GREEN, 14)])


def blank(w, h):
    return Sprite([El(rect(-w / 2, -h / 2, w, h), fill="#FFFFFF", opacity=0)])


def _ic_globe():
    s = Sprite([ui.solid(circle(0, 0, 44), P.SKY, 6)])
    for p in (Path().M(0, -44).Q(-30, 0, 0, 44), Path().M(0, -44).Q(30, 0, 0, 44), Path().M(-44, 0).L(44, 0)):
        s.add(ui.line(p, P.OUTLINE, 6))
    return s


def _ic_wifi():
    s = Sprite()
    for r in (20, 38, 56):
        s.add(ui.line(Path().M(-r * 0.8, 10 - r * 0.55).Q(0, -r * 1.05, r * 0.8, 10 - r * 0.55), P.OUTLINE, 16))
        s.add(ui.line(Path().M(-r * 0.8, 10 - r * 0.55).Q(0, -r * 1.05, r * 0.8, 10 - r * 0.55), "#FFFFFF", 7))
    s.add(ui.solid(circle(0, 26, 10), "#FFFFFF", 5))
    return s


def _ic_camera():
    s = Sprite([ui.solid(rect(-46, -26, 92, 64, 14), "#FFFFFF", 6), ui.solid(rect(-18, -38, 36, 16, 5), "#FFFFFF", 5)])
    s.add(ui.solid(circle(0, 6, 20), P.SKY, 6))
    return s


def _ic_mic():
    s = Sprite([ui.solid(rect(-16, -46, 32, 60, 16), "#FFFFFF", 6)])
    s.add(ui.line(Path().M(-30, 0).Q(-30, 32, 0, 32).Q(30, 32, 30, 0), P.OUTLINE, 14))
    s.add(ui.line(Path().M(-30, 0).Q(-30, 32, 0, 32).Q(30, 32, 30, 0), "#FFFFFF", 6))
    s.add(ui.solid(rect(-4, 30, 8, 16, 3), "#FFFFFF", 5))
    return s


def _ic_folder():
    body = rounded_polygon([(-48, -30), (-12, -30), (-2, -18), (48, -18), (48, 36), (-48, 36)], 8)
    return Sprite([ui.solid(body, P.YELLOW, 6), ui.solid(rect(-40, -8, 80, 10, 4), "#FFFFFF", 4)])


# Bit order of the notice's masks; each picture is one row of the list.
PERMISSIONS = [("qmpermission_internet", _ic_globe, P.BLUE), ("qmpermission_network_state", _ic_wifi, P.GREEN),
               ("qmpermission_camera", _ic_camera, P.ORANGE), ("qmpermission_record", _ic_mic, P.PINK),
               ("qmpermission_write_external", _ic_folder, P.PURPLE)]


def permission_tile(icon, face):
    """One row: a soft strip with a round coloured badge holding the picture at its left; the
    permission's name is written beside it by the notice."""
    s = Sprite()
    s.add(El(rect(-450, -96, 900, 192, 96), fill=P.darker(P.CREAM, 0.05)))
    s.add(ui.solid(circle(-354, 6, 82), P.darker(face, 0.3)))
    s.add(ui.solid(circle(-354, 0, 82), face))
    s.add(icon().transformed(__import__("svg").scale(1.2).then(__import__("svg").translate(-354, 0))))
    return s


def notice_picture():
    """A friendly phone with a shield: what the app may use on this phone."""
    s = Sprite()
    s.add(ui.solid(rect(-70, -110, 140, 220, 26), P.NAVY))
    s.add(ui.solid(rect(-54, -86, 108, 160, 10), P.SKY, 5))
    shield = Path().M(0, -60).Q(30, -50, 40, -52).Q(42, 0, 0, 40).Q(-42, 0, -40, -52).Q(-30, -50, 0, -60).Z()
    s.add(ui.solid(shield, P.GREEN, 6))
    s.add(ui.line(Path().M(-16, -14).L(-4, 0).L(18, -28), "#FFFFFF", 8))
    return s


def sprites():
    yield POLICY + "/panel", card(PANEL_W, PANEL_H).centred()
    yield POLICY + "/check_box", check_box().centred()
    yield POLICY + "/check_mark", check_mark().centred()
    for pressed in (False, True):
        sfx = "_pressed" if pressed else "_normal"
        yield POLICY + "/ok" + sfx, ui.pill_button(P.GREEN, blank(10, 10), pressed, w=420, h=140).centred()
        yield POLICY + "/link" + sfx, ui.pill_button(P.SKY, blank(10, 10), pressed, w=260, h=92).centred()
    yield NOTICE + "/notice_panel", card(1120, 960).centred()
    yield NOTICE + "/notice_picture", notice_picture().centred()
    for name, icon, face in PERMISSIONS:
        yield NOTICE + "/" + name, permission_tile(icon, face).centred()


def _item(name, y):
    return D.obj(name, [D.rect((0.5, 0.5), (0, y), (1180, 150))], [
        D.label("message", name, anchor=(0.5, 0.5), pos=(-50, 0), size=(760, 130), font_size=40,
                color=P.OUTLINE, alignment="MiddleLeft"),
        D.ui_image("link_btn", POLICY + "/link_normal", pos=(450, 0), extra=[
            D.button(POLICY + "/link_normal", POLICY + "/link_pressed")],
            children=[D.label("txt", "read_more", pos=(0, -4), size=(240, 80), font_size=32)]),
        D.ui_image("check_btn", POLICY + "/check_box", pos=(-510, 0), extra=[
            D.comp("Toggle", isOn=False, graphic="root/checklist/%s/check_btn/mark" % name)],
            children=[D.ui_image("mark", POLICY + "/check_mark", raycastTarget=False)]),
    ])


def policy_canvas():
    root = D.obj("root", [D.rect((0.5, 0.5), (0, -10), (PANEL_W, PANEL_H))], [
        D.ui_image("panel", POLICY + "/panel", raycastTarget=True),
        D.label("txt_title", "terms_and_policy", pos=(0, 330), size=(1200, 120), font_size=60, color=P.NAVY),
        D.obj("checklist", [D.rect((0.5, 0.5), (0, 40), (1180, 500))],
              [_item("privacy", 170), _item("terms", 0), _item("terms_app", -170)]),
        D.ui_image("ok_btn", POLICY + "/ok_normal", pos=(0, -320), extra=[
            D.button(POLICY + "/ok_normal", POLICY + "/ok_pressed")],
            children=[D.label("txt_ok", "check", pos=(0, -4), size=(400, 110), font_size=54)]),
    ])
    dim = D.obj("Dim", [D.stretch(), D.comp("Image", color="#2C3E7A99")])
    return {"root": D.obj("PolicyCanvas", [D.comp("Canvas", sortingOrder=50),
                                           D.comp("CanvasScaler", uiScaleMode="ScaleWithScreenSize",
                                                  referenceResolution=[1920, 1080], matchWidthOrHeight=1.0),
                                           D.comp("PolicyPopup")], [dim, root])}


NOTICE_TEXTS = {
    "en": {"title": "Before you play", "desc": "For grown-ups: what this app uses on the phone.",
           "required": "Needed to play", "optional": "Only if you allow it",
           "optional_desc": "The game works without these.", "confirm": "OK",
           "wait": "Checking what this app needs...",
           "names": ["Internet", "Network status", "Camera", "Microphone", "Photos and files"]},
    "ko": {"title": "앱 접근 권한 안내", "desc": "서비스 이용을 위해 아래 권한을 사용합니다.",
           "required": "필수 접근 권한", "optional": "선택 접근 권한",
           "optional_desc": "허용하지 않아도 앱을 이용할 수 있어요.", "confirm": "확인",
           "wait": "권한 정보를 확인하고 있어요...",
           "names": ["인터넷", "네트워크 상태 확인", "카메라", "마이크", "사진 및 파일 저장"]},
}


def permission_canvas(lang):
    t = NOTICE_TEXTS[lang]
    top = lambda size: D.rect((0.5, 1), (0, 0), size, pivot=(0.5, 1))
    lst = lambda name: D.obj(name, [top((900, 30))])
    heading = lambda name, text, h, fs, color, bold=True: D.obj(name, [top((960, h)), D.comp(
        "Label", text=text, fontSize=fs, color=color, bold=bold, alignment="MiddleCenter", wrap=False)])
    contents = D.obj("Contents", [top((960, 64 + 40 + 64 + 60))], [
        heading("Required_title", t["required"], 64, 44, P.NAVY),
        lst("RequiredList"),
        D.obj("Optional_offset", [top((1000, 40))]),
        heading("Optional_title", t["optional"], 64, 44, P.NAVY),
        heading("Optional_desc", t["optional_desc"], 60, 34, P.OUTLINE, bold=False),
        lst("OptionalList"),
    ])
    # Narrow enough for a portrait phone, where the canvas mostly follows the width.
    panel = D.ui_image("Panel", NOTICE + "/notice_panel", children=[
        D.ui_image("NoticeImage", NOTICE + "/notice_picture", pos=(-430, 365), active=False, raycastTarget=False,
                   scale=0.62),
        D.label("Title", t["title"], pos=(40, 380), size=(800, 110), font_size=62, color=P.NAVY),
        D.label("Desc", t["desc"], pos=(0, 270), size=(1000, 70), font_size=36, color=P.OUTLINE, bold=False),
        D.label("NoticeText", t["wait"], pos=(0, 0), size=(1000, 100), font_size=40, color=P.OUTLINE),
        D.obj("Scroll", [D.rect((0.5, 0.5), (0, -20), (960, 500)), D.comp("RectMask"),
                         D.comp("ScrollRect", content="Panel/Scroll/Contents", viewport="Panel/Scroll",
                                horizontal=False)],
              [contents]),
        D.ui_image("Confirm", POLICY + "/ok_normal", pos=(0, -360), extra=[
            D.button(POLICY + "/ok_normal", POLICY + "/ok_pressed")],
            children=[D.label("Text", t["confirm"], pos=(0, -4), size=(400, 110), font_size=54)]),
    ])
    return {"root": D.obj("PermissionCanvas", [
        D.comp("Canvas", sortingOrder=60),
        D.comp("CanvasScaler", uiScaleMode="ScaleWithScreenSize", referenceResolution=[1920, 1080],
               matchWidthOrHeight=1.0),
        D.comp("QmPermissionNotice", lstPermissionLabel=t["names"], contents="Panel/Scroll/Contents",
               requiredList="Panel/Scroll/Contents/RequiredList",
               optionalList="Panel/Scroll/Contents/OptionalList", noticeImage="Panel/NoticeImage",
               noticeText="Panel/NoticeText", button="Panel/Confirm"),
    ], [
        D.obj("Dim", [D.stretch(), D.comp("Image", color="#2C3E7ACC")]),
        D.obj("PermissionEventSystem", [D.comp("InputModule")]),
        panel,
    ])}


def policy_scene():
    canvas = D.canvas("Canvas", 0, (1920, 1080), 1.0, [
        D.obj("Backdrop", [D.stretch(), D.comp("Image", color="#8ED3F5")]),
        # Wide enough for a 19.5:9 phone; the canvas follows the height, so a tall phone crops it.
        D.ui_image("Background", "UI/Menu/menu_background", size=(2340, 1080), raycastTarget=False),
    ])
    return D.scene([D.obj("Main Camera", [D.comp("Camera", backgroundColor="#8ED3F5")]), canvas,
                    D.obj("PolicyScene", [D.comp("PolicyScene")]), application()])


def documents():
    yield "PolicyScene/Prefabs/PolicyCanvas", policy_canvas()
    yield "PermissionNotice/Prefabs/PermissionCanvas", permission_canvas("en")
    yield "PermissionNotice/Prefabs/res-ko/PermissionCanvas", permission_canvas("ko")


def scenes():
    yield "scenes/PolicyScene", policy_scene()
