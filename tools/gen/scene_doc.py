"""Small builders for scene documents (docs/documents.md), shared by the scene modules."""

import os

HERE = os.path.dirname(os.path.abspath(__file__))
RES = os.path.normpath(os.path.join(HERE, "..", "..", "resources"))


def obj(name, components=(), children=(), pos=None, scale=None, rot=None, active=True, tag=None):
    o = {"name": name}
    if tag:
        o["tag"] = tag
    if not active:
        o["active"] = False
    t = {}
    if pos is not None:
        t["position"] = [round(v, 3) for v in pos]
    if rot is not None:
        t["rotation"] = rot
    if scale is not None:
        t["scale"] = [scale, scale, 1] if isinstance(scale, (int, float)) else list(scale)
    if t:
        o["transform"] = t
    if components:
        o["components"] = list(components)
    if children:
        o["children"] = list(children)
    return o


def comp(type_, **fields):
    c = {"type": type_}
    c.update(fields)
    return c


def rect(anchor=(0.5, 0.5), pos=(0, 0), size=(100, 100), pivot=(0.5, 0.5), anchor_max=None):
    return comp("RectTransform", anchorMin=list(anchor), anchorMax=list(anchor_max or anchor),
                pivot=list(pivot), sizeDelta=list(size), anchoredPosition=list(pos))


def stretch():
    return rect((0, 0), (0, 0), (0, 0), (0.5, 0.5), (1, 1))


def sprite_size(path, generated=None):
    """The pixel size of a sprite: from a freshly generated one, or from its SVG file."""
    if generated is not None:
        _, _, w, h = generated.viewbox()
        return (w, h)
    with open(os.path.join(RES, path + ".svg"), encoding="utf-8") as f:
        head = f.read(400)
    import re
    m = re.search(r'viewBox="(-?[\d.]+) (-?[\d.]+) ([\d.]+) ([\d.]+)"', head)
    return (float(m.group(3)), float(m.group(4)))


def image(path, size=None, **fields):
    if size is None:
        size = sprite_size(path)
    return comp("Image", sprite=path, **fields), size


def ui_image(name, path, anchor=(0.5, 0.5), pos=(0, 0), size=None, pivot=(0.5, 0.5), active=True,
             children=(), extra=(), scale=None, **fields):
    img, sz = image(path, size, **fields)
    return obj(name, [rect(anchor, pos, sz, pivot), img] + list(extra), children, active=active,
               scale=scale)


def call(target, component, method):
    return {"target": target, "component": component, "method": method}


def button(path_normal, path_pressed, calls=()):
    # The pressed sprite is the pressed look: no extra tint on top of it.
    return comp("Button", normalSprite=path_normal, pressedSprite=path_pressed,
                pressedColor=[1, 1, 1, 1], highlightedColor=[1, 1, 1, 1],
                onClick={"calls": list(calls)})


def canvas(name, order, reference, match=1.0, children=()):
    return obj(name, [comp("Canvas", sortingOrder=order),
                      comp("CanvasScaler", uiScaleMode="ScaleWithScreenSize",
                           referenceResolution=list(reference), matchWidthOrHeight=match)],
               children)


def label(name, text, anchor=(0.5, 0.5), pos=(0, 0), size=(800, 120), font_size=64, color="#FFFFFF",
          bold=True, alignment="MiddleCenter"):
    return obj(name, [rect(anchor, pos, size),
                      comp("Label", text=text, fontSize=font_size, color=color, bold=bold,
                           alignment=alignment, wrap=False)])


def scene(objects):
    return {"objects": list(objects)}
