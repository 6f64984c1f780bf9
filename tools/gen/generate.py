#!/usr/bin/env python3
"""Generates the shared game content under resources/ from the readable parameters in this folder.

    python3 tools/gen/generate.py               # everything
    python3 tools/gen/generate.py --only art,sound,loc,docs
    python3 tools/gen/generate.py --check       # compare with the committed files, write nothing

Output is deterministic: running it again reproduces every file byte for byte (videos
need the same ffmpeg build). Nothing here is needed to build or run the game.
"""

import argparse
import json
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
ROOT = os.path.normpath(os.path.join(HERE, "..", ".."))
RES = os.path.join(ROOT, "resources")

import catalogue  # noqa: E402
import contact  # noqa: E402
import desktop  # noqa: E402
import ending  # noqa: E402
import frame  # noqa: E402
import front  # noqa: E402
import game01  # noqa: E402
import game02  # noqa: E402
import game03  # noqa: E402
import game04  # noqa: E402
import game05  # noqa: E402
import loc  # noqa: E402
import mainmenu  # noqa: E402
import popups  # noqa: E402
import settings_popup  # noqa: E402
import sounds  # noqa: E402
import ui  # noqa: E402
import videos  # noqa: E402


def dump_json(obj):
    return json.dumps(obj, indent=2, ensure_ascii=False) + "\n"


class Out:
    """Writes files below resources/, only when their bytes change; in check mode only compares."""

    def __init__(self, check=False):
        self.check = check
        self.written = []
        self.same = 0
        self.differ = []

    def bytes(self, rel, data):
        path = os.path.join(RES, rel)
        old = None
        if os.path.exists(path):
            with open(path, "rb") as f:
                old = f.read()
        if old == data:
            self.same += 1
            return
        if self.check:
            self.differ.append(rel)
            return
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "wb") as f:
            f.write(data)
        self.written.append(rel)

    def text(self, rel, text):
        self.bytes(rel, text.encode("utf-8"))

    def json(self, rel, obj):
        self.text(rel, dump_json(obj))

    def svg(self, res_path, sprite):
        self.text(res_path + ".svg", sprite.svg())


def gen_art(out):
    for path, sprite in catalogue.sprites():
        out.svg(path, sprite)
    for path, sprite in ui.sprites():
        out.svg(path, sprite)
    out.json("Data.json", catalogue.catalogue())
    out.json("Suspect/Suspect.json", catalogue.figure_prefab())


def gen_sound(out):
    for path, data in sounds.files():
        out.bytes(path + ".wav", data)


def gen_loc(out):
    with open(os.path.join(HERE, "loc_keys.txt"), encoding="utf-8") as f:
        missing = loc.missing_keys(f.read())
    if missing:
        sys.exit("loc_keys.txt lists keys without texts in loc.py: " + ", ".join(missing))
    out.json("Localization/terms.json", loc.table())


def gen_docs(out):
    out.json("scenes/ContactSheet.json", contact.scene())


def scene_module(module):
    """A step for a module that brings its own sprites, documents and scenes."""
    def step(out):
        for path, sprite in module.sprites():
            out.svg(path, sprite)
        for path, doc in module.documents():
            out.json(path + ".json", doc)
        for path, doc in module.scenes():
            out.json(path + ".json", doc)
        for path, data in getattr(module, "sounds", lambda: ())():
            out.bytes(path + ".wav", data)
    return step

def gen_desktop(out):
    for path, sprite in desktop.sprites():
        out.svg(path, sprite)
    for path, text in desktop.files():
        out.text(path, text)


def gen_video(out):
    videos.build(out, RES)


STEPS = [("art", gen_art), ("sound", gen_sound), ("loc", gen_loc), ("docs", gen_docs), ("game01", scene_module(game01)),
         ("game02", scene_module(game02)), ("game03", scene_module(game03)),
         ("game04", scene_module(game04)), ("game05", scene_module(game05)),
         ("ending", scene_module(ending)), ("popups", scene_module(popups)),
         ("frame", scene_module(frame)), ("settings", scene_module(settings_popup)),
         ("front", scene_module(front)), ("desktop", gen_desktop), ("mainmenu", scene_module(mainmenu)),
         ("video", gen_video)]


def main():
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("--only", default="", help="comma list of: " + ",".join(n for n, _ in STEPS))
    ap.add_argument("--check", action="store_true", help="report files that differ, write nothing")
    args = ap.parse_args()
    only = set(filter(None, args.only.split(",")))
    unknown = only - {n for n, _ in STEPS}
    if unknown:
        ap.error("unknown step(s): " + ", ".join(sorted(unknown)))
    out = Out(check=args.check)
    for name, fn in STEPS:
        if not only or name in only:
            fn(out)
    if args.check:
        for rel in out.differ:
            print("differs:", rel)
        print("%d up to date, %d differ" % (out.same, len(out.differ)))
        return 1 if out.differ else 0
    for rel in out.written:
        print("wrote", rel)
    print("%d written, %d unchanged" % (len(out.written), out.same))
    return 0


if __name__ == "__main__":
    sys.exit(main())
