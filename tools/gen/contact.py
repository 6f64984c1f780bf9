"""The development scene "ContactSheet": figures, every top and accessory, the frame's art and
text in every language, laid out in world units (y up) for one screenshot."""

import catalogue
import figure as F
import loc
import rig
import ui

# Twelve figures: every hair, every skin, all three leg lengths, many tops and accessories.
FIGURES = [
    dict(skin=1, hair=1, top=1, bottom=1, leg="LONG", mus=0, bag=0, hat=1, eyewear=0, neck=0, motion=1),
    dict(skin=2, hair=2, top=2, bottom=2, leg="MID", mus=0, bag=2, hat=0, eyewear=3, neck=0, motion=2),
    dict(skin=3, hair=3, top=3, bottom=3, leg="SHORT", mus=0, bag=0, hat=0, eyewear=0, neck=2, motion=3),
    dict(skin=4, hair=4, top=4, bottom=1, leg="MID", mus=0, bag=0, hat=7, eyewear=1, neck=0, motion=4),
    dict(skin=1, hair=5, top=5, bottom=2, leg="LONG", mus=0, bag=1, hat=0, eyewear=9, neck=6, motion=1),
    dict(skin=2, hair=6, top=6, bottom=3, leg="SHORT", mus=1, bag=0, hat=2, eyewear=6, neck=1, motion=2),
    dict(skin=3, hair=7, top=7, bottom=1, leg="MID", mus=3, bag=0, hat=3, eyewear=7, neck=0, motion=3),
    dict(skin=4, hair=8, top=8, bottom=2, leg="LONG", mus=0, bag=2, hat=0, eyewear=2, neck=3, motion=4),
    dict(skin=1, hair=9, top=9, bottom=3, leg="MID", mus=2, bag=0, hat=5, eyewear=5, neck=4, motion=1),
    dict(skin=2, hair=10, top=10, bottom=1, leg="SHORT", mus=0, bag=1, hat=9, eyewear=0, neck=5, motion=2),
    dict(skin=3, hair=11, top=11, bottom=2, leg="LONG", mus=0, bag=0, hat=10, eyewear=4, neck=0, motion=3),
    dict(skin=4, hair=12, top=12, bottom=3, leg="MID", mus=0, bag=0, hat=11, eyewear=10, neck=0, motion=4),
]

SLOT_KEYS = {"accMus": "mus", "accBag": "bag", "accHat": "hat", "accEyeWear": "eyewear", "accNeck": "neck"}

INK = [0.23, 0.16, 0.25, 1.0]


def _obj(name, x, y, components, s=1.0):
    o = {"name": name, "transform": {"position": [round(x, 3), round(y, 3), 0]}, "components": components}
    if s != 1.0:
        o["transform"]["scale"] = [s, s, 1]
    return o


def _sprite(name, path, x, y, order=0, s=1.0):
    return _obj(name, x, y, [{"type": "SpriteRenderer", "sprite": path, "sortingOrder": order}], s)


def _label(name, text, x, y, size=36, color=INK):
    return _obj(name, x, y, [{"type": "Label", "text": text, "fontSize": size, "color": color}])


def figure_instance(i, rec, x, y):
    sprites = catalogue.slot_sprites(rec)
    brow = catalogue.catalogue()["root"]["components"][0]["character"]["hairs"][rec["hair"] - 1]["eyeBrowColor"]
    overrides = []
    for key, path, _, _, _ in rig.SLOTS:
        sp = sprites[key]
        fields = {"sprite": sp}
        if key in SLOT_KEYS:
            fields["enabled"] = sp is not None
        overrides.append({"path": path, "component": "SpriteRenderer", "fields": fields})
    for brow_name in ("cr_eyebrowR", "cr_eyebrowL"):
        overrides.append({"path": "Upper/Head/Face/" + brow_name, "component": "SpriteRenderer", "fields": {"color": brow}})
    data = {
        "item_character": {"packageName": "ContactSheet_%02d" % (i + 1), "type": "PRESET",
                           "motionNumber": rec["motion"], "fingerPrintNumber": 1 + i % 2},
        "item_unit": {"skinNumber": rec["skin"], "hairNumber": rec["hair"], "topNumber": rec["top"],
                      "bottomNumber": rec["bottom"], "legType": rec["leg"]},
        "item_accessory": {"musNumber": rec["mus"], "bagNumber": rec["bag"], "hatNumber": rec["hat"],
                           "eyeWearNumber": rec["eyewear"], "neckNumber": rec["neck"]},
    }
    overrides.append({"path": ".", "component": "Suspect", "fields": {"data": data}})
    return {"prefab": "Suspect/Suspect", "name": "Figure_%02d" % (i + 1),
            "transform": {"position": [round(x, 3), round(y, 3), 0]}, "overrides": overrides}


def scene():
    objs = [_obj("Main Camera", 0, -7, [{"type": "Camera", "orthographicSize": 21, "backgroundColor": "#EAF4FF"}])]
    objs.append(_label("Title", loc.text("game_title", "en") + " - contact sheet", 0, 13.2, 64))

    # Figures: origin on the hip line; feet therefore end at the three leg heights.
    figs = {"name": "Figures", "children": []}
    for i, r in enumerate(FIGURES):
        figs["children"].append(figure_instance(i, r, -19.8 + i * 3.6, 6.0))
    objs.append(figs)

    tops = {"name": "Tops", "children": []}
    for i in range(len(F.TOPS)):
        x = -13.5 + (i % 10) * 3.0
        y = -0.8 - (i // 10) * 2.9
        tops["children"].append(_sprite("Top_%02d" % (i + 1), catalogue.Paths.top_hint.format("%02d" % (i + 1)), x, y))
        tops["children"].append(_label("TopNo_%02d" % (i + 1), str(i + 1), x, y - 1.3, 28))
    objs.append(tops)

    acc = {"name": "Accessories", "children": []}
    k = 0
    for key, (folder, names, fn) in F.ACCESSORIES.items():
        for j in range(len(names)):
            x = -14.3 + (k % 12) * 2.6
            y = -7.4 - (k // 12) * 2.3
            acc["children"].append(_sprite("%s_%02d" % (folder, j + 1), catalogue.Paths.icon.format(folder, "%02d" % (j + 1)),
                                           x, y, s=0.8))
            k += 1
    objs.append(acc)

    frame = {"name": "FrameArt", "children": []}
    x, y, row_h, sc = -27.0, -14.6, 0.0, 0.6
    for p, sp in ui.sprites():
        if p.endswith(("background", "pause_dim", "pause_overlay")):
            continue
        w, h = sp.viewbox()[2] / 100.0 * sc, sp.viewbox()[3] / 100.0 * sc
        if x + w > 27.0:
            x, y, row_h = -27.0, y - row_h - 0.4, 0.0
        frame["children"].append(_sprite(p.replace("/", "_"), p, x + w / 2, y - h / 2, s=sc))
        x += w + 0.4
        row_h = max(row_h, h)
    frame["children"].append(_sprite("LoadingBackground", "UI/Loading/loading_background", -28.5, 3.5, -10, 0.42))
    frame["children"].append(_sprite("MenuBackground", "UI/Menu/menu_background", 28.5, 3.5, -10, 0.42))
    frame["children"].append(_sprite("PauseOverlay", "UI/Frame/pause_overlay", 28.5, -3.5, 0, 0.6))
    objs.append(frame)

    texts = {"name": "Texts", "children": []}
    keys = ["game_title", "exit", "terms_and_policy", "network_not_connected"]
    for li, lang in enumerate(loc.LANGUAGES):
        for ki, key in enumerate(keys):
            texts["children"].append(_label("%s_%s" % (lang, key), loc.text(key, lang).replace("\\n", " "),
                                            -22 + ki * 14.5, -21.6 - li * 0.85, 26))
    objs.append(texts)
    return {"objects": objs}
