"""The development scene "ContactSheet": a grid of figures from random records, every top and
accessory, the frame's art and the game's texts in every language of the localisation table, on
one screen.

Pictures are world sprites (camera centred on the origin, y up); texts are labels on a canvas
matched to the screen height, placed so that one world unit is always K canvas units. The two
layers therefore line up on every screen shape, and everything fits from 4:3 to 16:9.
"""

import random

import catalogue
import figure as F
import loc
import palette as P
import rig
import scene_doc as D
import ui

ORTHO = 22.0                 # half the view height in world units
HALF_W = 28.5                # widest content: fits 4:3 (half-width 29.3)
K = 1080 / (2 * ORTHO)       # canvas units per world unit (canvas 1080 high, matched by height)

INK = P.OUTLINE
CAPTION = P.POLICE_BLUE
FIG_SCALE = 0.65
FIG_STEP = 2.8
FIG_COLS = 10
FIG_FLOORS = (12.3, 5.5)     # where the soles of each row stand
SEED = 7                     # the records are random, but the sheet stays the same on every run

SLOT_KEYS = {"accMus": "mus", "accBag": "bag", "accHat": "hat", "accEyeWear": "eyewear", "accNeck": "neck"}
# Accessory slot -> (catalogue array, how often a figure wears one)
WEAR = {"mus": ("muss", 0.25), "bag": ("bags", 0.3), "hat": ("hats", 0.5), "eyewear": ("eyeWears", 0.4),
        "neck": ("ties", 0.3)}

# The languages' own names, for the row headings.
LANGUAGE_NAMES = {"ko": "한국어", "en": "English", "ja": "日本語", "zh": "中文", "es": "Español",
                  "pt": "Português", "ru": "Русский"}
# Columns of the language table: (term or terms joined by " · ", left edge, width, size, bold)
TEXT_COLUMNS = [
    (("game_title",), -19.6, 10.6, 0.95, True),
    (("alert_button_ok", "alert_button_cancel"), -8.6, 8.6, 0.85, False),
    (("exit",), 0.4, 28.1, 0.85, False),
]


def random_records(n=FIG_COLS * len(FIG_FLOORS), seed=SEED):
    """Records as the line-up would draw them, dealt so the sheet shows every skin, hair, top,
    bottom and leg length at least once."""
    rnd = random.Random(seed)
    counts = {key: len(F.ACCESSORIES[array][1]) for key, (array, _) in WEAR.items()}

    def deal(values):
        out = list(values)
        while len(out) < n:
            out.append(rnd.choice(list(values)))
        rnd.shuffle(out)
        return out[:n]

    skins = deal(range(1, len(P.SKINS) + 1))
    hairs = deal(range(1, len(F.HAIRS) + 1))
    tops = deal(range(1, len(F.TOPS) + 1))
    bottoms = deal(range(1, len(F.BOTTOMS) + 1))
    legs = deal(["LONG", "MID", "SHORT"])
    records = []
    for i in range(n):
        rec = dict(skin=skins[i], hair=hairs[i], top=tops[i], bottom=bottoms[i], leg=legs[i],
                   motion=rnd.randint(1, 4))
        for key, (_, often) in WEAR.items():
            rec[key] = rnd.randint(1, counts[key]) if rnd.random() < often else 0
        records.append(rec)
    return records


def _at(x, y):
    return [round(x, 3), round(y, 3), 0]


def _sprite(name, path, x, y, order=0, s=1.0):
    o = {"name": name, "transform": {"position": _at(x, y)},
         "components": [{"type": "SpriteRenderer", "sprite": path, "sortingOrder": order}]}
    if s != 1.0:
        o["transform"]["scale"] = [s, s, 1]
    return o


def _ui(x, y):
    return (round(x * K, 1), round(y * K, 1))


def _label(name, text, x, y, w, h, size, color=INK, bold=False, alignment="MiddleCenter", wrap=False):
    """A label whose box is centred on world (x, y), w by h world units; size in world units."""
    return D.obj(name, [
        D.rect((0.5, 0.5), _ui(x, y), _ui(w, h)),
        D.comp("Label", text=text, fontSize=round(size * K), color=color, bold=bold, alignment=alignment,
               wrap=wrap, escapedNewlines=True),
    ])


def _panel(name, x, y, w, h, color):
    return D.obj(name, [D.rect((0.5, 0.5), _ui(x, y), _ui(w, h)),
                        D.comp("Image", color=color, raycastTarget=False)])


def _caption(name, text, y):
    return _label(name, text, 0, y, 2 * HALF_W, 1.0, 0.8, CAPTION, True)


def figure_instance(i, rec, x, floor):
    """The figure prefab showing `rec`, its soles on `floor` (the leg length lifts the hip)."""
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
    hip = floor - rig.LEG_Y[rec["leg"]] * FIG_SCALE
    return {"prefab": "Suspect/Suspect", "name": "Figure_%02d" % (i + 1),
            "transform": {"position": _at(x, hip), "scale": [FIG_SCALE, FIG_SCALE, 1]}, "overrides": overrides}


def _figures(labels):
    figs = {"name": "Figures", "children": []}
    spots = {"name": "Spots", "children": []}
    for i, rec in enumerate(random_records()):
        row, col = divmod(i, FIG_COLS)
        x = (col - (FIG_COLS - 1) / 2) * FIG_STEP
        floor = FIG_FLOORS[row]
        figs["children"].append(figure_instance(i, rec, x, floor))
        spots["children"].append(_sprite("Spot_%02d" % (i + 1), "Game01/spot", x, floor, -10, FIG_SCALE))
    labels.append(_caption("FiguresCaption", "20 figures from random records (seed %d)" % SEED, 19.3))
    return [spots, figs]


def _tops(labels):
    tops = {"name": "Tops", "children": []}
    for i in range(len(F.TOPS)):
        row, col = divmod(i, 10)
        x = (col - 4.5) * FIG_STEP
        y = 2.9 - row * 3.2
        tops["children"].append(_sprite("Top_%02d" % (i + 1), catalogue.Paths.top_hint.format("%02d" % (i + 1)),
                                        x, y, s=0.85))
        labels.append(_label("TopNo_%02d" % (i + 1), str(i + 1), x, y - 1.2, 2.0, 0.8, 0.7, INK, True))
    labels.append(_caption("TopsCaption", "All %d tops" % len(F.TOPS), 4.55))
    return [tops]


def _accessories(labels):
    acc = {"name": "Accessories", "children": []}
    items = [(folder, j) for folder, names, _ in F.ACCESSORIES.values() for j in range(1, len(names) + 1)]
    per_row = (len(items) + 1) // 2
    step = 1.75
    for k, (folder, j) in enumerate(items):
        row, col = divmod(k, per_row)
        x = (col - (per_row - 1) / 2) * step
        acc["children"].append(_sprite("%s_%02d" % (folder, j), catalogue.Paths.icon.format(folder, "%02d" % j),
                                       x, -4.0 - row * 1.9, s=0.7))
    labels.append(_caption("AccessoriesCaption", "Every accessory (%d)" % len(items), -2.55))
    return [acc]


SIDE_X = 21.6  # centre of the side columns beside the figures and tops
SIDE_ART = ("background", "pause_dim", "pause_overlay", "progress_frame", "progress_fill", "title_banner")


def _frame_art(labels):
    art = {"name": "FrameArt", "children": []}
    # Beside the figures: the two backgrounds, the win moment and the pause card.
    for sx, path in ((-1, "UI/Loading/loading_background"), (1, "UI/Menu/menu_background")):
        art["children"].append(_sprite(path.split("/")[-1], path, sx * SIDE_X, 14.5, -20, 0.66))
    art["children"].append(_sprite("BadgeRays", "Frame/badge_rays", -SIDE_X, 7.6, -12, 0.62))
    art["children"].append(_sprite("Badge", "UI/Frame/badge_01", -SIDE_X, 7.6, -11, 0.75))
    art["children"].append(_sprite("PauseOverlay", "UI/Frame/pause_overlay", SIDE_X, 7.7, -11, 0.8))
    # Beside the tops: the loading bar (frame over its fill) and the title ribbon with its text.
    art["children"].append(_sprite("ProgressFrame", "UI/Loading/progress_frame", -SIDE_X, 1.6, -12, 0.66))
    art["children"].append(_sprite("ProgressFill", "UI/Loading/progress_fill", -SIDE_X, 1.6, -11, 0.66))
    art["children"].append(_sprite("TitleBanner", "UI/Menu/title_banner", SIDE_X, 1.6, -12, 0.9))
    labels.append(_label("BannerTitle", loc.text("game_title", "en"), SIDE_X, 1.72, 6.4, 1.2, 0.62, P.WHITE, True))
    # Every other UI sprite, in rows across the sheet.
    sc, gap = 0.6, 0.3
    rows, row = [], []
    width = 0.0
    for p, sp in ui.sprites():
        if p.endswith(SIDE_ART):
            continue
        w, h = sp.viewbox()[2] / 100.0 * sc, sp.viewbox()[3] / 100.0 * sc
        if row and width + gap + w > 2 * HALF_W:
            rows.append((row, width))
            row, width = [], 0.0
        width += (gap if row else 0) + w
        row.append((p, w, h))
    rows.append((row, width))
    y = -8.0
    for row, width in rows:
        row_h = max(h for _, _, h in row)
        x = -width / 2
        for p, w, h in row:
            art["children"].append(_sprite(p.replace("/", "_"), p, x + w / 2, y - row_h / 2, s=sc))
            x += w + gap
        y -= row_h + 0.35
    labels.append(_caption("FrameCaption", "The frame's art", -7.35))
    return [art], y


def _languages(labels, top):
    """One row per language of the table: its name, then the game's texts in it."""
    labels.append(_caption("LanguagesCaption", "Every language of the localisation table", top - 0.45))
    row_h = 1.05
    y0 = top - 1.55
    for li, lang in enumerate(loc.LANGUAGES):
        y = y0 - li * row_h
        if li % 2 == 0:
            labels.append(_panel("Row_%s" % lang, 0, y, 2 * HALF_W, row_h, [1, 1, 1, 0.7]))
        labels.append(_label("Lang_%s" % lang, "%s  %s" % (LANGUAGE_NAMES[lang], lang), -24.6, y, 7.8, row_h,
                             0.8, CAPTION, True, "MiddleLeft"))
        for keys, left, w, size, bold in TEXT_COLUMNS:
            text = " · ".join(loc.text(k, lang) for k in keys)
            labels.append(_label("%s_%s" % (lang, keys[0]), text, left + w / 2, y, w, row_h, size, INK, bold,
                                 "MiddleLeft"))
    return y0 - (len(loc.LANGUAGES) - 1) * row_h - row_h / 2


def scene():
    labels = [_label("Title", loc.text("game_title", "en") + " · contact sheet", 0, 20.8, 40, 2.0, 1.5,
                     P.POLICE_BLUE, True)]
    objs = [D.obj("Main Camera", [D.comp("Camera", orthographicSize=ORTHO, backgroundColor="#EAF4FF")])]
    objs += _figures(labels)
    objs += _tops(labels)
    objs += _accessories(labels)
    art, bottom = _frame_art(labels)
    objs += art
    end = _languages(labels, bottom)
    assert end > -ORTHO, "the language table runs off the sheet"
    objs.append(D.canvas("Canvas", 10, (1920, 1080), 1.0, labels))
    return {"objects": objs}
