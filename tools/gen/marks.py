"""The pick marks and the bars a suspect figure's reactions show: a green ring for a right pick,
a red cross for a wrong one, and a little cell's bars for an arrest. They hang on the figure's
root (hip line at the origin, y down in SVG) and start hidden in the figure prefab.
"""

import palette as P
from svg import El, Path, Pen, Sprite, circle, rect, rotate, rounded_polygon, star, translate

OL = P.OUTLINE
LW = P.LINE


PEN = Pen(OL, LW, LW)
solid, flat = PEN.solid, PEN.flat


MARK_CENTRE = (0, -250)  # over the chest and face


def mark_o():
    """Right pick: a big friendly green ring."""
    cx, cy = MARK_CENTRE
    ring = Path().extend(circle(cx, cy, 190)).extend(circle(cx, cy, 142))
    s = Sprite([El(ring, fill="#FFFFFF", stroke=OL, width=10, fill_rule="evenodd")])
    inner = Path().extend(circle(cx, cy, 180)).extend(circle(cx, cy, 152))
    s.add(El(inner, fill=P.GREEN, fill_rule="evenodd"))
    s.add(El(Path().M(cx - 120, cy - 120).Q(cx - 160, cy - 60, cx - 160, cy), fill=None, stroke="#FFFFFF",
             width=9, opacity=0.6))
    return s


def mark_x():
    """Wrong pick: a soft red cross with round ends."""
    cx, cy = MARK_CENTRE
    s = Sprite()
    for a in (45, -45):
        bar = rounded_polygon([(-170, -30), (170, -30), (170, 30), (-170, 30)], 28)
        bar = bar.transformed(rotate(a).then(translate(cx, cy)))
        s.add(El(bar, fill="#FFFFFF", stroke=OL, width=10))
    for a in (45, -45):
        bar = rounded_polygon([(-160, -20), (160, -20), (160, 20), (-160, 20)], 20)
        s.add(flat(bar.transformed(rotate(a).then(translate(cx, cy))), P.RED))
    return s


def bars():
    """The arrested marker: a little cell's bars in front of the figure, with a gold star."""
    x0, x1, top, bottom = -170, 170, -560, 470
    s = Sprite()
    s.add(flat(rect(x0, top, x1 - x0, bottom - top, 24), "#5C6478", 0.18))
    for k in range(6):
        x = x0 + 28 + k * (x1 - x0 - 56) / 5
        s.add(solid(rect(x - 11, top + 10, 22, bottom - top - 20, 11), "#9AA4B8", 5))
        s.add(flat(rect(x - 6, top + 24, 5, bottom - top - 48, 3), "#FFFFFF", 0.5))
    for y in (top, bottom - 40):
        s.add(solid(rect(x0 - 14, y, x1 - x0 + 28, 40, 14), "#7B859C", 6))
        s.add(flat(rect(x0, y + 8, x1 - x0, 8, 4), "#FFFFFF", 0.4))
    s.add(solid(star(0, top + 20, 64, 30, 5, 0, 6), P.GOLD, 6))
    s.add(flat(circle(-14, top + 6, 10), "#FFFFFF", 0.6))
    return s


# Object name below the figure root, sprite, sorting order (over every figure part).
MARKS = [
    ("Mark_O", "Suspect/Marks/mark_o", 96),
    ("Mark_X", "Suspect/Marks/mark_x", 96),
    ("Mark_Bars", "Suspect/Marks/bars", 94),
]
BARS = "Suspect/Marks/bars"


def sprites():
    yield "Suspect/Marks/mark_o", mark_o()
    yield "Suspect/Marks/mark_x", mark_x()
    yield BARS, bars()
