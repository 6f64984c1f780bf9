"""Writes the figure's sprites, the catalogue document "Data" and the figure prefab "Suspect/Suspect"."""

import figure as F
import marks
import palette as P
import rig


def n2(i):
    return "%02d" % i


class Paths:
    skin_face = "Suspect/Skin/face_{}"
    skin_neck = "Suspect/Skin/neck_{}"
    skin_ear = "Suspect/Skin/ear_{}"
    brow_l = "Suspect/Skin/eyebrow_L"
    brow_r = "Suspect/Skin/eyebrow_R"
    hair = "Suspect/Hair/hair_{}"
    body = "Suspect/Top/body_{}"
    arm_l = "Suspect/Top/arm_l_{}"
    arm_r = "Suspect/Top/arm_r_{}"
    top_hint = "Suspect/Top/hint_{}"
    hip = "Suspect/Bottom/hip_{}"
    leg = {"LONG": "Suspect/Bottom/leg_long_{}", "MID": "Suspect/Bottom/leg_mid_{}", "SHORT": "Suspect/Bottom/leg_short_{}"}
    acc = "Suspect/Accessory/{}_{}"
    icon = "Suspect/Icon/{}_{}"


def sprites():
    """Yields (resource path, Sprite) for every figure part."""
    for i, skin in enumerate(P.SKINS, 1):
        yield Paths.skin_face.format(n2(i)), F.face_sprite(skin)
        yield Paths.skin_neck.format(n2(i)), F.neck_sprite(skin)
        yield Paths.skin_ear.format(n2(i)), F.ear_sprite(skin)
    yield Paths.brow_r, F.eyebrow_sprite(-1)
    yield Paths.brow_l, F.eyebrow_sprite(1)
    for i, (name, colour, brow) in enumerate(F.HAIRS, 1):
        yield Paths.hair.format(n2(i)), F.hair_sprite(i, colour)
    for i, top in enumerate(F.TOPS, 1):
        yield Paths.body.format(n2(i)), F.body_sprite(top)
        yield Paths.arm_r.format(n2(i)), F.arm_sprite(top, -1)
        yield Paths.arm_l.format(n2(i)), F.arm_sprite(top, 1)
        yield Paths.top_hint.format(n2(i)), F.top_hint_sprite(top)
    for i, bottom in enumerate(F.BOTTOMS, 1):
        yield Paths.hip.format(n2(i)), F.hip_sprite(bottom)
        for kind in ("LONG", "MID", "SHORT"):
            yield Paths.leg[kind].format(n2(i)), F.leg_sprite(bottom, kind)
    for key, (folder, names, fn) in F.ACCESSORIES.items():
        for i in range(1, len(names) + 1):
            s = fn(i)
            yield Paths.acc.format(folder, n2(i)), s
            yield Paths.icon.format(folder, n2(i)), s.centred()
    yield from marks.sprites()


def catalogue():
    c = {
        "skins": [{"face": Paths.skin_face.format(n2(i)), "neck": Paths.skin_neck.format(n2(i)),
                   "ear": Paths.skin_ear.format(n2(i))} for i in range(1, len(P.SKINS) + 1)],
        "hairs": [{"hair": Paths.hair.format(n2(i)), "eyeBrowColor": P.hex_to_rgba(brow)}
                  for i, (_, _, brow) in enumerate(F.HAIRS, 1)],
        "tops": [{"armL": Paths.arm_l.format(n2(i)), "armR": Paths.arm_r.format(n2(i)),
                  "body": Paths.body.format(n2(i))} for i in range(1, len(F.TOPS) + 1)],
        "bottoms": [{"hip": Paths.hip.format(n2(i)),
                     "legs": {"legLong": Paths.leg["LONG"].format(n2(i)), "legMid": Paths.leg["MID"].format(n2(i)),
                              "legShort": Paths.leg["SHORT"].format(n2(i))}} for i in range(1, len(F.BOTTOMS) + 1)],
        "accessory": {key: [Paths.acc.format(folder, n2(i)) for i in range(1, len(names) + 1)]
                      for key, (folder, names, fn) in F.ACCESSORIES.items()},
    }
    return {"root": {"name": "Data", "components": [{"type": "SuspectData", "character": c}]}}


# What the authored figure shows before a record arrives: the record defaults.
DEFAULT = {"skin": 1, "hair": 3, "top": 1, "bottom": 1, "leg": "MID"}


def _renderer(sprite, order, enabled=True, color=None):
    r = {"type": "SpriteRenderer", "sprite": sprite, "sortingOrder": order}
    if color is not None:
        r["color"] = color
    if not enabled:
        r["enabled"] = False
    return r


def _pos(xy):
    return {"position": [round(xy[0], 4), round(xy[1], 4), 0]}


def figure_prefab():
    d = DEFAULT
    sk, hr, tp, bt = n2(d["skin"]), n2(d["hair"]), n2(d["top"]), n2(d["bottom"])
    brow = P.hex_to_rgba(F.HAIRS[d["hair"] - 1][2])
    sprite_for = {
        "crLeg": Paths.leg[d["leg"]].format(bt), "crHip": Paths.hip.format(bt),
        "crArmR": Paths.arm_r.format(tp), "crArmL": Paths.arm_l.format(tp),
        "crNeck": Paths.skin_neck.format(sk), "crBody": Paths.body.format(tp),
        "crEar": Paths.skin_ear.format(sk), "crFace": Paths.skin_face.format(sk), "crHair": Paths.hair.format(hr),
    }

    def slot(key):
        for s in rig.SLOTS:
            if s[0] == key:
                return s
        raise KeyError(key)

    def leaf(key):
        _, path, xy, order, _ = slot(key)
        obj = {"name": path.split("/")[-1], "transform": _pos(xy)}
        if key in sprite_for:
            obj["components"] = [_renderer(sprite_for[key], order)]
        else:
            obj["components"] = [_renderer(None, order, enabled=False)]
        return obj

    face = leaf("crFace")
    face["children"] = [
        {"name": "cr_eyebrowR", "transform": _pos(rig.BROW_R),
         "components": [_renderer(Paths.brow_r, rig.EYEBROW_ORDER, color=brow)]},
        {"name": "cr_eyebrowL", "transform": _pos(rig.BROW_L),
         "components": [_renderer(Paths.brow_l, rig.EYEBROW_ORDER, color=brow)]},
    ]
    head = {"name": "Head", "transform": _pos(rig.HEAD_JOINT),
            "children": [leaf("crEar"), face, leaf("accMus"), leaf("crHair"), leaf("accEyeWear"), leaf("accHat")]}
    upper = {"name": "Upper", "transform": _pos((0, 0)),
             "children": [leaf("crArmR"), leaf("crArmL"), leaf("crNeck"), leaf("crBody"), leaf("accNeck"),
                          leaf("accBag"), head]}
    suspect = {"type": "Suspect", "sortingGroup": "."}
    for key, path, _, _, _ in rig.SLOTS:
        suspect[key] = path
    suspect["motionNumber"] = 1
    suspect["isCriminal"] = False
    root = {
        "name": "Suspect",
        "transform": _pos((0, 0)),
        "components": [suspect, {"type": "SortingGroup", "sortingOrder": 0},
                       {"type": "Animator", "controller": "Suspect/SuspectController"}],
        # The reactions' marks, hidden until a reaction shows one.
        "children": [leaf("crLeg"), leaf("crHip"), upper] + [
            {"name": name, "active": False, "transform": _pos((0, 0)), "components": [_renderer(sprite, order)]}
            for name, sprite, order in marks.MARKS],
    }
    return {"root": root}


def slot_sprites(rec):
    """Sprite per slot for a record dict (skin, hair, top, bottom, leg, mus, bag, hat, eyewear, neck)."""
    out = {
        "crFace": Paths.skin_face.format(n2(rec["skin"])), "crNeck": Paths.skin_neck.format(n2(rec["skin"])),
        "crEar": Paths.skin_ear.format(n2(rec["skin"])), "crHair": Paths.hair.format(n2(rec["hair"])),
        "crBody": Paths.body.format(n2(rec["top"])), "crArmL": Paths.arm_l.format(n2(rec["top"])),
        "crArmR": Paths.arm_r.format(n2(rec["top"])), "crHip": Paths.hip.format(n2(rec["bottom"])),
        "crLeg": Paths.leg[rec["leg"]].format(n2(rec["bottom"])),
    }
    for key, slot in (("mus", "accMus"), ("bag", "accBag"), ("hat", "accHat"), ("eyewear", "accEyeWear"),
                      ("neck", "accNeck")):
        folder = {"mus": "mus", "bag": "bag", "hat": "hat", "eyewear": "eyewear", "neck": "neck"}[key]
        n = rec.get(key, 0)
        out[slot] = Paths.acc.format(folder, n2(n)) if n else None
    return out
