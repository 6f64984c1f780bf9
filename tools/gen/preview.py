#!/usr/bin/env python3
"""Composes the generated sprites into contact-sheet SVGs and PNGs for looking at (not committed).

    python3 tools/gen/preview.py [--out /tmp/pd_preview] [--seed 7]

Figures are assembled exactly as the prefab "Suspect/Suspect" lays them out (transforms and
sorting orders are read from resources/Suspect/Suspect.json), with the eyebrows tinted the way
the renderer tints them. PNGs are rasterised with ffmpeg's SVG decoder.
"""

import argparse
import json
import os
import random
import re
import subprocess
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
ROOT = os.path.normpath(os.path.join(HERE, "..", ".."))
RES = os.path.join(ROOT, "resources")

import catalogue  # noqa: E402
import figure as F  # noqa: E402
from svg import inner_markup, parse_viewbox  # noqa: E402

_cache = {}


def sprite_markup(path):
    if path not in _cache:
        with open(os.path.join(RES, path + ".svg"), encoding="utf-8") as f:
            t = f.read()
        _cache[path] = (parse_viewbox(t), inner_markup(t))
    return _cache[path]


def tint(markup, rgba):
    """Multiply white fills and the outline by a colour, as a renderer colour does."""
    r, g, b = (int(round(c * 255)) for c in rgba[:3])

    def mul(m):
        h = m.group(2)
        cr, cg, cb = int(h[0:2], 16), int(h[2:4], 16), int(h[4:6], 16)
        return '%s="#%02X%02X%02X"' % (m.group(1), cr * r // 255, cg * g // 255, cb * b // 255)

    return re.sub(r'(fill|stroke)="#([0-9A-Fa-f]{6})"', mul, markup)


def walk(obj, ox, oy, out):
    if not obj.get("active", True):
        return  # hidden until the game shows it (the reactions' marks)
    t = obj.get("transform", {}).get("position", [0, 0, 0])
    x, y = ox + t[0], oy + t[1]
    for c in obj.get("components", []):
        if c.get("type") == "SpriteRenderer":
            out.append({"name": obj["name"], "x": x, "y": y, "sprite": c.get("sprite"),
                        "order": c.get("sortingOrder", 0), "enabled": c.get("enabled", True),
                        "color": c.get("color")})
    for ch in obj.get("children", []):
        walk(ch, x, y, out)


def load_rig():
    with open(os.path.join(RES, "Suspect", "Suspect.json"), encoding="utf-8") as f:
        prefab = json.load(f)
    root = prefab["root"]
    suspect = next(c for c in root["components"] if c["type"] == "Suspect")
    slots = []
    walk(root, 0.0, 0.0, slots)
    by_name = {s["name"]: s for s in slots}
    slot_of = {k: by_name[v.split("/")[-1]] for k, v in suspect.items() if k.startswith(("cr", "acc"))}
    return slots, slot_of


LEG_Y = {"LONG": -4.4, "MID": -3.3, "SHORT": -1.75}


def figure_svg(rec, ox, oy, rig):
    """Markup of one figure with its root origin at (ox, oy) in sheet pixels."""
    slots, slot_of = rig
    sprites = catalogue.slot_sprites(rec)
    brow = catalogue.catalogue()["root"]["components"][0]["character"]["hairs"][rec["hair"] - 1]["eyeBrowColor"]
    items = []
    for s in slots:
        key = next((k for k, v in slot_of.items() if v is s), None)
        sp, y = s["sprite"], s["y"]
        if key:
            sp = sprites[key]
            if key == "crLeg":
                y = LEG_Y[rec["leg"]]
        if not sp:
            continue
        vb, mk = sprite_markup(sp)
        if s["name"].startswith("cr_eyebrow"):
            mk = tint(mk, brow)
        items.append((s["order"], ox + s["x"] * 100, oy - y * 100, mk))
    items.sort(key=lambda i: i[0])
    return "".join('<g transform="translate(%.1f %.1f)">%s</g>' % (x, y, m) for _, x, y, m in items)


def random_record(rnd):
    return {"skin": rnd.randint(1, 4), "hair": rnd.randint(1, 12), "top": rnd.randint(1, 20),
            "bottom": rnd.randint(1, 3), "leg": rnd.choice(["LONG", "MID", "SHORT"]),
            "mus": rnd.choice([0, 0, 0, 1, 2, 3]), "bag": rnd.choice([0, 0, 1, 2]), "hat": rnd.choice([0] + list(range(1, 12))),
            "eyewear": rnd.choice([0, 0] + list(range(1, 11))), "neck": rnd.choice([0, 0] + list(range(1, 7)))}


def page(w, h, body, bg="#EAF4FF"):
    return ('<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d" viewBox="0 0 %d %d">'
            '<rect width="%d" height="%d" fill="%s"/>%s</svg>\n' % (w, h, w, h, w, h, bg, body))


def icon_grid(paths, cols, cell, x0=0, y0=0, box=True):
    out = []
    for i, p in enumerate(paths):
        cx = x0 + (i % cols) * cell + cell / 2
        cy = y0 + (i // cols) * cell + cell / 2
        (vx, vy, vw, vh), mk = sprite_markup(p)
        sc = min(1.0, (cell - 20) / max(vw, vh))
        tx = cx - (vx + vw / 2) * sc
        ty = cy - (vy + vh / 2) * sc
        if box:
            out.append('<rect x="%d" y="%d" width="%d" height="%d" rx="16" fill="#FFFFFF" opacity="0.7"/>'
                       % (cx - cell / 2 + 6, cy - cell / 2 + 6, cell - 12, cell - 12))
        out.append('<g transform="translate(%.1f %.1f) scale(%.3f)">%s</g>' % (tx, ty, sc, mk))
    return "".join(out)


def render(svg_path, png_path, width=None):
    cmd = ["ffmpeg", "-loglevel", "error", "-y", "-i", svg_path]
    if width:
        cmd += ["-vf", "scale=%d:-1:flags=lanczos" % width]
    cmd += ["-frames:v", "1", png_path]
    subprocess.run(cmd, check=True)


def write(out_dir, name, svg_text, width=None):
    sp = os.path.join(out_dir, name + ".svg")
    with open(sp, "w", encoding="utf-8") as f:
        f.write(svg_text)
    pp = os.path.join(out_dir, name + ".png")
    render(sp, pp, width)
    print(pp)


def scene_page(scene_path, rig, ppu=40.0):
    """Draw a scene document the way the game will: prefab figures, sprites and labels."""
    with open(scene_path, encoding="utf-8") as f:
        doc = json.load(f)
    cam = next((o for o in doc["objects"] if any(c.get("type") == "Camera" for c in o.get("components", []))), None)
    size = 21.0
    cx, cy = 0.0, 0.0
    if cam:
        size = next(c for c in cam["components"] if c["type"] == "Camera").get("orthographicSize", size)
        cx, cy = cam.get("transform", {}).get("position", [0, 0, 0])[:2]
    hh, hw = size, size * 16 / 9
    W, H = int(2 * hw * ppu), int(2 * hh * ppu)
    items = []

    def px(x, y):
        return ((x - cx + hw) * ppu, (cy + hh - y) * ppu)

    def visit(o, ox, oy, osc):
        comps = {c.get("type"): c for c in o.get("components", [])}
        if "CanvasScaler" in comps:
            # A canvas matched to the screen height: its centre is the camera's, its height the view's.
            ref_h = comps["CanvasScaler"].get("referenceResolution", [1920, 1080])[1]
            for ch in o.get("children", []):
                visit(ch, cx, cy, 2 * hh / ref_h)
            return
        t = o.get("transform", {})
        p = t.get("position", [0, 0, 0])
        if "RectTransform" in comps:
            p = comps["RectTransform"].get("anchoredPosition", [0, 0])
        s = t.get("scale", [1, 1, 1])[0]
        x, y, sc = ox + p[0] * osc, oy + p[1] * osc, osc * s
        if "prefab" in o:
            data = next(ov["fields"]["data"] for ov in o["overrides"] if ov.get("component") == "Suspect")
            u, a = data["item_unit"], data["item_accessory"]
            rec = {"skin": u["skinNumber"], "hair": u["hairNumber"], "top": u["topNumber"], "bottom": u["bottomNumber"],
                   "leg": u["legType"], "mus": a["musNumber"], "bag": a["bagNumber"], "hat": a["hatNumber"],
                   "eyewear": a["eyeWearNumber"], "neck": a["neckNumber"]}
            X, Y = px(x, y)
            items.append((0, '<g transform="translate(%.1f %.1f) scale(%.3f)">%s</g>'
                          % (X, Y, ppu / 100 * sc, figure_svg(rec, 0, 0, rig))))
            return
        for c in o.get("components", []):
            X, Y = px(x, y)
            if c.get("type") == "SpriteRenderer" and c.get("sprite"):
                _, mk = sprite_markup(c["sprite"])
                items.append((c.get("sortingOrder", 0), '<g transform="translate(%.1f %.1f) scale(%.3f)">%s</g>'
                              % (X, Y, ppu / 100 * sc, mk)))
            elif c.get("type") == "Label":
                col = c.get("color", [0, 0, 0, 1])
                if isinstance(col, str):
                    col = [int(col[i:i + 2], 16) / 255 for i in (1, 3, 5)]
                items.append((100, '<text x="%.1f" y="%.1f" font-family="Noto Sans CJK JP" font-size="%.1f" '
                                   'text-anchor="middle" fill="rgb(%d,%d,%d)">%s</text>'
                              % (X, Y, c.get("fontSize", 32) * ppu * sc * (1.0 if "RectTransform" in comps else 0.012),
                                 col[0] * 255, col[1] * 255,
                                 col[2] * 255, c["text"].replace("&", "&amp;").replace("<", "&lt;"))))
        for ch in o.get("children", []):
            visit(ch, x, y, sc)

    for o in doc["objects"]:
        visit(o, 0.0, 0.0, 1.0)
    items.sort(key=lambda i: i[0])
    return page(W, H, "".join(m for _, m in items))


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--out", default="/tmp/pd_preview")
    ap.add_argument("--seed", type=int, default=7)
    ap.add_argument("--width", type=int, default=1800)
    args = ap.parse_args()
    os.makedirs(args.out, exist_ok=True)
    rig = load_rig()
    rnd = random.Random(args.seed)

    write(args.out, "contact_sheet", scene_page(os.path.join(RES, "scenes", "ContactSheet.json"), rig), 3000)

    # Random line-up, eight per row, heads level (as the prefab lays them out).
    body = []
    cols, dx, top = 8, 330, 460
    recs = [random_record(rnd) for _ in range(16)]
    for i, r in enumerate(recs):
        x = 180 + (i % cols) * dx
        y = top + (i // cols) * 900
        body.append(figure_svg(r, x, y, rig))
    write(args.out, "figures", page(cols * dx + 40, 2 * 900 + 80, "".join(body)), args.width)

    # The three leg lengths, side by side, with the rig's reference lines.
    body = []
    base = {"skin": 2, "hair": 4, "top": 7, "bottom": 1, "mus": 0, "bag": 0, "hat": 0, "eyewear": 0, "neck": 0, "leg": "MID"}
    for b in range(3):
        for j, leg in enumerate(("LONG", "MID", "SHORT")):
            r = dict(base, bottom=b + 1, leg=leg, top=[1, 9, 14][b], hair=[4, 11, 3][b], skin=[1, 4, 2][b])
            body.append(figure_svg(r, 180 + (b * 3 + j) * 300, 460, rig))
    for yy, c in ((460, "#FF0000"), (460 + 440, "#0000FF"), (460 + 330, "#00AA00"), (460 + 175, "#AA00AA")):
        body.append('<line x1="0" x2="2800" y1="%d" y2="%d" stroke="%s" stroke-width="2" opacity="0.5"/>' % (yy, yy, c))
    write(args.out, "legs", page(2800, 1000, "".join(body)), args.width)

    # Heads: every skin and hair; every hat, eyewear and moustache on a head (upper bodies only).
    groups = [[dict(base, skin=i % 4 + 1, hair=i + 1) for i in range(12)],
              [dict(base, skin=(i + 1) % 4 + 1, hair=(i * 5) % 12 + 1, hat=i + 1) for i in range(11)],
              [dict(base, skin=(i + 2) % 4 + 1, hair=(i * 7) % 12 + 1, eyewear=i + 1, mus=(i % 4)) for i in range(10)],
              [dict(base, skin=i % 4 + 1, hair=(i * 3) % 12 + 1, neck=i + 1, bag=i % 3, top=i + 11) for i in range(6)]]
    body = []
    for g, recs in enumerate(groups):
        for i, r in enumerate(recs):
            body.append('<svg x="%d" y="%d" width="230" height="470" viewBox="-130 -470 260 530" overflow="hidden">%s</svg>'
                        % (i * 230, g * 480, figure_svg(r, 0, 0, rig)))
    write(args.out, "heads", page(12 * 230, 4 * 480, "".join(body)), args.width)

    # Tops and accessories as pictures.
    tops = [catalogue.Paths.top_hint.format("%02d" % i) for i in range(1, 21)]
    write(args.out, "tops", page(10 * 260, 2 * 260, icon_grid(tops, 10, 260)), args.width)
    acc = []
    for key, (folder, names, fn) in F.ACCESSORIES.items():
        acc += [catalogue.Paths.icon.format(folder, "%02d" % i) for i in range(1, len(names) + 1)]
    write(args.out, "accessories", page(11 * 220, 4 * 220, icon_grid(acc, 11, 220)), args.width)

    try:
        import ui
        ui_paths = [p for p, _ in ui.sprites() if not p.endswith(("_bg", "background", "pause_dim"))]
        write(args.out, "ui", page(8 * 260, ((len(ui_paths) + 7) // 8) * 260,
                                   icon_grid(ui_paths, 8, 260), bg="#CFE3F7"), args.width)
        for p, _ in ui.sprites():
            if p.endswith("background"):
                name = p.split("/")[-1]
                render(os.path.join(RES, p + ".svg"), os.path.join(args.out, name + ".png"), 1280)
                print(os.path.join(args.out, name + ".png"))
    except (ImportError, AttributeError, FileNotFoundError) as e:
        print("no ui art yet:", e)


if __name__ == "__main__":
    main()
