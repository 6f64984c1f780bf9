"""The settings popup ("Prefabs/PopupLoginInfo"): its layout and its art, and the gear button that
opens it from the main menu and the gallery.

The layout's object names are what the popup's code looks up ("group_login", "btn_myinfo", ...).
Sizes are UI pixels of the 1920 x 1080 reference screen. Texts are set by the code from the
localisation table, so the layout's own texts are only what shows before that.
"""

import palette as P
import scene_doc as D

ART = "Settings"
OL = P.OUTLINE


class RawSvg:
    """A hand-drawn nine-slice sprite (the generator's shapes have no slicing border)."""

    def __init__(self, w, h, body, border=None):
        self.w, self.h, self.body, self.border = w, h, body, border

    def viewbox(self):
        return (0, 0, self.w, self.h)

    def svg(self):
        b = ' data-border="%d %d %d %d"' % self.border if self.border else ""
        return ('<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d" viewBox="0 0 %d %d"%s>\n%s\n</svg>\n'
                % (self.w, self.h, self.w, self.h, b, self.body))


def _pill(face, shade, pressed=False):
    """A chunky pill button with the house outline; pressed sits lower, without its shine."""
    top = 10 if pressed else 4
    shine = "" if pressed else '  <rect x="22" y="%d" width="116" height="16" rx="8" fill="#FFFFFF" fill-opacity="0.35"/>\n' % (top + 8)
    return RawSvg(160, 96, (
        '  <rect x="4" y="14" width="152" height="78" rx="39" fill="%s" stroke="%s" stroke-width="6"/>\n'
        '  <rect x="4" y="%d" width="152" height="76" rx="38" fill="%s" stroke="%s" stroke-width="6"/>\n%s'
    ) % (shade, OL, top, face, OL, shine), (44, 44, 44, 44))


def _panel():
    return RawSvg(128, 128, (
        '  <rect x="6" y="14" width="116" height="108" rx="40" fill="%s" fill-opacity="0.18"/>\n'
        '  <rect x="4" y="4" width="120" height="112" rx="40" fill="%s" stroke="%s" stroke-width="8"/>'
    ) % (P.SHADE, P.CREAM, OL), (48, 48, 48, 48))


def _header():
    return RawSvg(128, 96, (
        '  <rect x="4" y="4" width="120" height="88" rx="36" fill="%s" stroke="%s" stroke-width="8"/>\n'
        '  <rect x="24" y="14" width="80" height="16" rx="8" fill="#FFFFFF" fill-opacity="0.25"/>'
    ) % (P.POLICE_BLUE, OL), (44, 44, 44, 44))


def _field(open_):
    edge = P.POLICE_BLUE if open_ else OL
    return RawSvg(96, 80, (
        '  <rect x="3" y="3" width="90" height="74" rx="22" fill="#FFFFFF" stroke="%s" stroke-width="6"/>'
    ) % edge, (30, 30, 30, 30))


def _list():
    return RawSvg(96, 96, (
        '  <rect x="3" y="3" width="90" height="90" rx="22" fill="#FFFFFF" stroke="%s" stroke-width="6"/>'
    ) % OL, (30, 30, 30, 30))


def _close(pressed):
    dy = 6 if pressed else 0
    return RawSvg(96, 100, (
        '  <circle cx="48" cy="54" r="42" fill="%s" stroke="%s" stroke-width="6"/>\n'
        '  <circle cx="48" cy="%d" r="42" fill="%s" stroke="%s" stroke-width="6"/>\n'
        '  <path d="M33 %d L63 %d M63 %d L33 %d" stroke="#FFFFFF" stroke-width="11" stroke-linecap="round"/>'
    ) % (P.darker(P.RED), OL, 48 + dy, P.RED, OL, 33 + dy, 63 + dy, 33 + dy, 63 + dy), None)


def _gear(pressed):
    import math
    dy = 6 if pressed else 0
    teeth = []
    for k in range(8):
        a = math.radians(k * 45)
        x, y = 60 + 30 * math.cos(a), 56 + dy + 30 * math.sin(a)
        teeth.append('<circle cx="%.1f" cy="%.1f" r="10" fill="#FFFFFF" stroke="%s" stroke-width="5"/>' % (x, y, OL))
    return RawSvg(120, 124, (
        '  <circle cx="60" cy="64" r="54" fill="%s" stroke="%s" stroke-width="6"/>\n'
        '  <circle cx="60" cy="%d" r="54" fill="%s" stroke="%s" stroke-width="6"/>\n  %s\n'
        '  <circle cx="60" cy="%d" r="28" fill="#FFFFFF" stroke="%s" stroke-width="5"/>\n'
        '  <circle cx="60" cy="%d" r="11" fill="%s" stroke="%s" stroke-width="5"/>'
    ) % (P.darker(P.TEAL), OL, 56 + dy, P.TEAL, OL, "\n  ".join(teeth), 56 + dy, OL, 56 + dy, P.TEAL, OL), None)


def _person():
    return RawSvg(64, 64, (
        '  <circle cx="32" cy="32" r="29" fill="%s" stroke="%s" stroke-width="4"/>\n'
        '  <circle cx="32" cy="25" r="10" fill="#FFFFFF" stroke="%s" stroke-width="3"/>\n'
        '  <path d="M14 50 Q32 30 50 50" fill="#FFFFFF" stroke="%s" stroke-width="3"/>'
    ) % (P.SKY, OL, OL, OL), None)


def _arrow():
    return RawSvg(40, 28, '  <path d="M6 6 L20 22 L34 6" fill="none" stroke="%s" stroke-width="7" stroke-linecap="round" stroke-linejoin="round"/>' % OL)


def _check():
    return RawSvg(32, 32, '  <path d="M5 17 L13 25 L27 8" fill="none" stroke="%s" stroke-width="6" stroke-linecap="round" stroke-linejoin="round"/>' % P.GREEN)


SPRITES = {
    "panel": _panel(), "header": _header(),
    "pill_blue": _pill(P.BLUE, P.POLICE_DARK), "pill_blue_pressed": _pill(P.BLUE, P.POLICE_DARK, True),
    "pill_green": _pill(P.GREEN, P.darker(P.GREEN)), "pill_green_pressed": _pill(P.GREEN, P.darker(P.GREEN), True),
    "pill_white": _pill("#FFFFFF", P.SILVER), "pill_white_pressed": _pill("#FFFFFF", P.SILVER, True),
    "close_normal": _close(False), "close_pressed": _close(True),
    "gear_normal": _gear(False), "gear_pressed": _gear(True),
    "field_off": _field(False), "field_on": _field(True), "list": _list(),
    "person": _person(), "arrow": _arrow(), "check": _check(),
}


def sprites():
    for name, s in SPRITES.items():
        yield ART + "/" + name, s


def _text(name, text, pos, size, font_size, color=OL, bold=True, alignment="MiddleCenter", anchor=(0.5, 0.5),
          extra=(), children=(), wrap=True):
    return D.obj(name, [D.rect(anchor, pos, size),
                        D.comp("Label", text=text, fontSize=font_size, color=color, bold=bold,
                               alignment=alignment, wrap=wrap)] + list(extra), children)


def _button(name, art, pos, size, text_name, font_size=40, color="#FFFFFF", icon=None):
    children = []
    text_pos = (0, 4)
    text_size = (size[0] - 60, size[1] - 20)
    if icon:
        children.append(D.obj("icon", [D.rect((0, 0.5), (62, 4), (60, 60)),
                                       D.comp("Image", sprite=ART + "/" + icon, raycastTarget=False)]))
        text_pos = (34, 4)
        text_size = (size[0] - 140, size[1] - 20)
    children.append(_text(text_name, "", text_pos, text_size, font_size, color, wrap=False))
    return D.obj(name, [D.rect((0.5, 0.5), pos, size),
                        D.comp("Image", sprite=ART + "/" + art, imageType="Sliced"),
                        D.button(ART + "/" + art, ART + "/" + art + "_pressed")], children)


def _link(name, text_name, pos, width):
    """A text shown as a link, underlined by CustomTextUnderline."""
    underline = D.obj("underline", [D.rect((0.5, 0.5), (0, -16), (width, 40)),
                                    D.comp("Label", text="_", fontSize=28, color=P.POLICE_BLUE, bold=False,
                                           alignment="MiddleCenter", wrap=False)])
    label = D.obj(text_name, [D.rect((0.5, 0.5), (0, 0), (width, 50)),
                              D.comp("Label", text="", fontSize=28, color=P.POLICE_BLUE, bold=False,
                                     alignment="MiddleCenter", wrap=False),
                              D.comp("CustomTextUnderline")], [underline])
    return D.obj(name, [D.rect((0.5, 0.5), pos, (width, 70)), D.comp("Image", color="#FFFFFF00"),
                        D.comp("Button", onClick={"calls": []})], [label])


def _language_list():
    root = "language_dropdown"
    row = D.obj("Item", [D.rect((0, 1), (0, 0), (0, 56), (0.5, 1), (1, 1)), D.comp("Image", color="#FFFFFF00"),
                         D.comp("Toggle", graphic="Panel/group/%s/Template/Viewport/Content/Item/Item Checkmark" % root)], [
        D.obj("Item Checkmark", [D.rect((0, 0.5), (30, 0), (30, 30)),
                                 D.comp("Image", sprite=ART + "/check", raycastTarget=False)]),
        D.obj("Item Label", [D.rect((0, 0), (24, 0), (-70, 0), (0.5, 0.5), (1, 1)),
                             D.comp("Label", text="", fontSize=30, color=OL, alignment="MiddleLeft")]),
    ])
    template = D.obj("Template", [D.rect((0, 0), (0, -8), (0, 316), (0.5, 1), (1, 0)),
                                  D.comp("Image", sprite=ART + "/list", imageType="Sliced")], [
        D.obj("Viewport", [D.rect((0, 0), (0, 0), (-20, -20), (0.5, 0.5), (1, 1)), D.comp("RectMask")], [
            D.obj("Content", [D.rect((0, 1), (0, 0), (0, 56), (0.5, 1), (1, 1))], [row]),
        ]),
    ], active=False)
    base = "Panel/group/" + root
    return D.obj(root, [
        D.rect((0.5, 0.5), (150, -36), (420, 76)),
        D.comp("Image", sprite=ART + "/field_off", imageType="Sliced"),
        D.comp("Dropdown", captionText=base + "/Label", template=base + "/Template",
               itemText=base + "/Template/Viewport/Content/Item/Item Label"),
        D.comp("DropdownContentsLanguage", onImage=ART + "/field_on", offImage=ART + "/field_off"),
        D.comp("DropdownTriggerActive"),
    ], [
        D.obj("Label", [D.rect((0, 0), (-14, 0), (-80, 0), (0.5, 0.5), (1, 1)),
                        D.comp("Label", text="", fontSize=32, color=OL, alignment="MiddleLeft")]),
        D.obj("Arrow", [D.rect((1, 0.5), (-38, 0), (34, 24)),
                        D.comp("Image", sprite=ART + "/arrow", raycastTarget=False)]),
        template,
    ])


def popup():
    """The popup: a dimmed screen, a cream card with a blue title band and a close button."""
    logged_in = D.obj("group_login", [D.rect((0.5, 0.5), (0, 96), (760, 120))], [
        _button("btn_myinfo", "pill_white", (0, 0), (700, 112), "txt_id", 36, OL, icon="person"),
    ])
    logged_out = D.obj("group_logout", [D.rect((0.5, 0.5), (0, 96), (760, 120))], [
        _button("btn_login", "pill_blue", (-205, 0), (390, 112), "txt_login", 38),
        _button("btn_signup", "pill_green", (205, 0), (390, 112), "txt_signup", 38),
    ])
    label = D.obj("group_label", [D.rect((0.5, 0.5), (0, 200), (860, 80))], [
        _text("label_login", "", (0, 0), (860, 80), 34, OL, bold=False),
    ])
    language = D.obj("group", [D.rect((0.5, 0.5), (0, -40), (860, 110))], [
        _text("label_language", "", (-250, -36), (360, 76), 34, OL, alignment="MiddleLeft"),
        _language_list(),
    ])
    links = D.obj("group_weblink", [D.rect((0.5, 0.5), (0, -214), (900, 80))], [
        _link("btn_policy", "txt_policy", (-310, 0), 300),
        _link("btn_license", "txt_license", (0, 0), 300),
        _link("btn_terms", "txt_terms", (310, 0), 300),
        _link("btn_logout", "txt_logout", (310, 0), 300),
    ])
    panel = D.obj("Panel", [D.rect((0.5, 0.5), (0, -4), (1040, 620)),
                            D.comp("Image", sprite=ART + "/panel", imageType="Sliced")], [
        D.obj("Header", [D.rect((0.5, 1), (0, -10), (720, 120)),
                         D.comp("Image", sprite=ART + "/header", imageType="Sliced", raycastTarget=False)], [
            _text("popup_title", "", (0, 4), (640, 100), 54, "#FFFFFF"),
        ]),
        D.obj("btn_close", [D.rect((1, 1), (-44, -44), (110, 114)),
                            D.comp("Image", sprite=ART + "/close_normal"),
                            D.button(ART + "/close_normal", ART + "/close_pressed")]),
        label, logged_in, logged_out,
        D.obj("Divider", [D.rect((0.5, 0.5), (0, 28), (860, 6)), D.comp("Image", color="#3B2A3F22", raycastTarget=False)]),
        links, language,
        D.obj("Divider2", [D.rect((0.5, 0.5), (0, -150), (860, 6)), D.comp("Image", color="#3B2A3F22", raycastTarget=False)]),
    ])
    dim = D.obj("Dim", [D.stretch(), D.comp("Image", color="#2A1A408C")])
    root = D.obj("PopupLoginInfo", [
        D.comp("Canvas", sortingOrder=500),
        D.comp("CanvasScaler", uiScaleMode="ScaleWithScreenSize", referenceResolution=[1920, 1080],
               matchWidthOrHeight=1.0),
        D.comp("QmZIDInfoPopup"),
    ], [dim, panel])
    return {"root": root}


def documents():
    yield "Prefabs/PopupLoginInfo", popup()


def scenes():
    return []


def gear_button(anchor, pos):
    """The grown-ups' settings button: the plug-in's gate first, then the popup."""
    return D.ui_image("SettingsButton", ART + "/gear_normal", anchor=anchor, pos=pos, size=(120, 124), extra=[
        D.button(ART + "/gear_normal", ART + "/gear_pressed"),
        D.comp("SettingsPopupButton"),
    ])
