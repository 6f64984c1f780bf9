"""The news button's art, which opens the promotional event popup on the development screens, and
the object that serves it (PopupShowcase, with a SimplePopupManager)."""

import palette as P
import scene_doc as D
import ui
from svg import Path, Sprite, circle, rounded_polygon

NEWS = "UI/Menu/news"


def ic_megaphone():
    """A megaphone with sound waves: there is news."""
    s = Sprite()
    cone = rounded_polygon([(-38, -14), (18, -40), (18, 40), (-38, 14)], 6)
    s.add(ui.solid(rounded_polygon([(-30, 12), (-12, 12), (-4, 40), (-20, 42)], 4), P.YELLOW, 5))
    s.add(ui.solid(cone, "#FFFFFF", 6))
    s.add(ui.solid(rounded_polygon([(-50, -16), (-36, -16), (-36, 16), (-50, 16)], 5), P.RED, 5))
    for r in (22, 38):
        arc = Path().M(30, -r * 0.7).Q(30 + r * 0.55, 0, 30, r * 0.7)
        s.add(ui.line(arc, ui.OL, 13))
        s.add(ui.line(arc, "#FFFFFF", 6))
    s.add(ui.solid(circle(18, 0, 7), P.YELLOW, 4))
    return s


def sprites():
    for pressed in (False, True):
        yield NEWS + ("_pressed" if pressed else "_normal"), ui.round_button(P.ORANGE, ic_megaphone(), pressed, r=64).centred()


def showcase_object():
    return D.obj("Popups", [D.comp("PopupShowcase"), D.comp("SimplePopupManager")])


def documents():
    return []


def scenes():
    return []
