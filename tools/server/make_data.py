#!/usr/bin/env python3
"""Draws the maker-server stand-in's event pictures and downloadable clips into data/.

Pictures are drawn with the standard library only (zlib + struct PNG writer, anti-aliased by
supersampling edge pixels). The clips are short picture sequences encoded by ffmpeg when it is
installed; afterwards the content list's "size" and "checksum" (MD5) are brought up to date.

Run from anywhere: python3 tools/server/make_data.py
"""

import hashlib
import json
import math
import os
import shutil
import struct
import subprocess
import sys
import tempfile
import zlib

HERE = os.path.dirname(os.path.abspath(__file__))
DATA = os.path.join(HERE, "data")

# Touch areas of the pictures, in picture pixels from the top-left corner: x, y, width, height.
# data/version/default.json carries the same numbers.
WELCOME_OK = (170, 245, 140, 45)
WELCOME_CLOSE = (416, 20, 44, 44)
NEW_CASE_OK = (295, 215, 140, 50)
NEW_CASE_CLOSE = (416, 20, 44, 44)

FONT = {
    "A": [".###.", "#...#", "#...#", "#####", "#...#", "#...#", "#...#"],
    "C": [".###.", "#...#", "#....", "#....", "#....", "#...#", ".###."],
    "D": ["####.", "#...#", "#...#", "#...#", "#...#", "#...#", "####."],
    "E": ["#####", "#....", "#....", "####.", "#....", "#....", "#####"],
    "F": ["#####", "#....", "#....", "####.", "#....", "#....", "#...."],
    "I": [".###.", "..#..", "..#..", "..#..", "..#..", "..#..", ".###."],
    "K": ["#...#", "#..#.", "#.#..", "##...", "#.#..", "#..#.", "#...#"],
    "L": ["#....", "#....", "#....", "#....", "#....", "#....", "#####"],
    "M": ["#...#", "##.##", "#.#.#", "#.#.#", "#...#", "#...#", "#...#"],
    "N": ["#...#", "##..#", "#.#.#", "#..##", "#...#", "#...#", "#...#"],
    "O": [".###.", "#...#", "#...#", "#...#", "#...#", "#...#", ".###."],
    "R": ["####.", "#...#", "#...#", "####.", "#.#..", "#..#.", "#...#"],
    "S": [".####", "#....", "#....", ".###.", "....#", "....#", "####."],
    "T": ["#####", "..#..", "..#..", "..#..", "..#..", "..#..", "..#.."],
    "U": ["#...#", "#...#", "#...#", "#...#", "#...#", "#...#", ".###."],
    "V": ["#...#", "#...#", "#...#", "#...#", "#...#", ".#.#.", "..#.."],
    "W": ["#...#", "#...#", "#...#", "#.#.#", "#.#.#", "##.##", "#...#"],
    "!": ["..#..", "..#..", "..#..", "..#..", "..#..", ".....", "..#.."],
    ",": [".....", ".....", ".....", ".....", ".....", "..#..", ".#..."],
    " ": [".....", ".....", ".....", ".....", ".....", ".....", "....."],
}


class Canvas:
    def __init__(self, width, height, colour=(0, 0, 0, 0)):
        """Pixels are straight-alpha RGBA; the default background is clear, so a popup
        picture shows its own rounded shape over the game."""
        self.w, self.h = width, height
        colour = tuple(colour) + (255,) * (4 - len(colour))
        self.px = [list(colour) for _ in range(width * height)]

    def shape(self, inside, colour, box, alpha=1.0):
        """Blends `colour` where inside(x, y) holds; box = (x0, y0, x1, y1) bounds it."""
        x0, y0, x1, y1 = (max(0, int(box[0])), max(0, int(box[1])),
                          min(self.w, int(math.ceil(box[2]))), min(self.h, int(math.ceil(box[3]))))
        n = 4
        for y in range(y0, y1):
            for x in range(x0, x1):
                corners = (inside(x, y), inside(x + 1, y), inside(x, y + 1), inside(x + 1, y + 1),
                           inside(x + 0.5, y + 0.5))
                if all(corners):
                    cover = 1.0
                elif not any(corners):
                    continue
                else:
                    hits = sum(inside(x + (i + 0.5) / n, y + (j + 0.5) / n)
                               for i in range(n) for j in range(n))
                    cover = hits / (n * n)
                a = cover * alpha
                p = self.px[y * self.w + x]
                below = p[3] / 255.0 * (1 - a)
                out = a + below
                for k in range(3):
                    p[k] = (colour[k] * a + p[k] * below) / out if out > 0 else 0
                p[3] = out * 255

    def rect(self, x, y, w, h, colour, radius=0.0, alpha=1.0):
        r = min(radius, w / 2, h / 2)

        def inside(px, py):
            if px < x or px > x + w or py < y or py > y + h:
                return False
            cx = min(max(px, x + r), x + w - r)
            cy = min(max(py, y + r), y + h - r)
            return (px - cx) ** 2 + (py - cy) ** 2 <= r * r if r > 0 else True

        self.shape(inside, colour, (x, y, x + w, y + h), alpha)

    def circle(self, cx, cy, r, colour, inner=0.0, alpha=1.0):
        def inside(px, py):
            d = (px - cx) ** 2 + (py - cy) ** 2
            return inner * inner <= d <= r * r

        self.shape(inside, colour, (cx - r, cy - r, cx + r, cy + r), alpha)

    def line(self, ax, ay, bx, by, width, colour):
        dx, dy = bx - ax, by - ay
        length2 = dx * dx + dy * dy
        half = width / 2

        def inside(px, py):
            t = max(0.0, min(1.0, ((px - ax) * dx + (py - ay) * dy) / length2))
            qx, qy = ax + t * dx - px, ay + t * dy - py
            return qx * qx + qy * qy <= half * half

        self.shape(inside, colour, (min(ax, bx) - half, min(ay, by) - half,
                                    max(ax, bx) + half, max(ay, by) + half))

    def polygon(self, points, colour):
        def inside(px, py):
            hit = False
            j = len(points) - 1
            for i in range(len(points)):
                xi, yi = points[i]
                xj, yj = points[j]
                if (yi > py) != (yj > py) and px < (xj - xi) * (py - yi) / (yj - yi) + xi:
                    hit = not hit
                j = i
            return hit

        xs = [p[0] for p in points]
        ys = [p[1] for p in points]
        self.shape(inside, colour, (min(xs), min(ys), max(xs), max(ys)))

    def star(self, cx, cy, outer, inner, colour, turn=-math.pi / 2):
        pts = []
        for i in range(10):
            r = outer if i % 2 == 0 else inner
            a = turn + i * math.pi / 5
            pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
        self.polygon(pts, colour)

    def text(self, s, cx, y, cell, colour):
        """Solid block letters centred on cx."""
        width = len(s) * 6 * cell - cell
        # Whole pixels, so neighbouring dots meet without seams.
        x, y, cell = round(cx - width / 2), round(y), round(cell)
        for ch in s:
            for row, bits in enumerate(FONT[ch]):
                for col, bit in enumerate(bits):
                    if bit == "#":
                        self.rect(x + col * cell, y + row * cell, cell, cell, colour)
            x += 6 * cell

    def png(self):
        raw = bytearray()
        for y in range(self.h):
            raw.append(0)
            for p in self.px[y * self.w:(y + 1) * self.w]:
                raw.extend(max(0, min(255, int(round(c)))) for c in p)

        def chunk(kind, body):
            c = struct.pack(">I", len(body)) + kind + body
            return c + struct.pack(">I", zlib.crc32(kind + body) & 0xFFFFFFFF)

        return (b"\x89PNG\r\n\x1a\n" +
                chunk(b"IHDR", struct.pack(">IIBBBBB", self.w, self.h, 8, 6, 0, 0, 0)) +
                chunk(b"IDAT", zlib.compress(bytes(raw), 9)) + chunk(b"IEND", b""))


NAVY = (30, 60, 140)
WHITE = (255, 255, 255)
CREAM = (255, 250, 235)
GOLD = (250, 200, 40)
DARK_GOLD = (205, 140, 20)
BROWN = (120, 75, 40)
LENS = (170, 225, 255)
RED = (230, 70, 70)
GREEN = (60, 180, 75)


def card(c, border):
    c.rect(12, 20, 456, 292, (0, 0, 0), radius=34, alpha=0.22)  # soft shadow below the card
    c.rect(14, 14, 452, 292, border, radius=32)
    c.rect(22, 22, 436, 276, CREAM, radius=26)


def close_button(c, rect):
    x, y, w, h = rect
    cx, cy, r = x + w / 2, y + h / 2, w / 2
    c.circle(cx, cy, r, WHITE)
    c.circle(cx, cy, r - 3, RED)
    d = r * 0.38
    c.line(cx - d, cy - d, cx + d, cy + d, 6, WHITE)
    c.line(cx - d, cy + d, cx + d, cy - d, 6, WHITE)


def ok_button(c, rect, colour):
    x, y, w, h = rect
    c.rect(x, y + 4, w, h, tuple(v * 0.7 for v in colour), radius=h / 2.4)  # shadow
    c.rect(x, y, w, h, colour, radius=h / 2.4)
    cell = 5
    c.text("OK", x + w / 2, y + (h - 7 * cell) / 2, cell, WHITE)


def magnifier(c, cx, cy, r):
    rim = min(8, r * 0.22)
    c.circle(cx, cy, r - rim / 2, LENS, alpha=0.45)
    c.circle(cx - r * 0.35, cy - r * 0.35, r * 0.18, WHITE, alpha=0.8)  # shine
    c.line(cx + r * 0.75, cy + r * 0.75, cx + r * 1.6, cy + r * 1.6, min(14, r * 0.4), BROWN)
    c.circle(cx, cy, r, BROWN, inner=r - rim)


def welcome():
    c = Canvas(480, 320)
    card(c, NAVY)
    c.text("WELCOME,", 240, 38, 5, NAVY)
    c.text("DETECTIVE!", 240, 84, 5, NAVY)
    c.star(150, 185, 56, 24, DARK_GOLD)
    c.star(150, 187, 46, 19, GOLD)
    c.circle(150, 189, 12, NAVY)
    magnifier(c, 325, 170, 36)
    ok_button(c, WELCOME_OK, GREEN)
    close_button(c, WELCOME_CLOSE)
    return c.png()


def new_case():
    c = Canvas(480, 320)
    card(c, (235, 120, 30))
    c.text("NEW CASE!", 240, 38, 6, NAVY)
    fx, fy, rx, ry = 150, 185, 46, 62

    def fingerprint(px, py):
        d = math.sqrt(((px - fx) / rx) ** 2 + ((py - fy) / ry) ** 2)
        return d <= 1 and int(d * 7) % 2 == 0 and not (py > fy + 20 and abs(px - fx) < 6)

    c.shape(fingerprint, (110, 90, 160), (fx - rx, fy - ry, fx + rx, fy + ry))
    magnifier(c, 178, 168, 44)
    c.text("LOOK FOR", 365, 130, 3, NAVY)
    c.text("CLUES!", 365, 162, 3, NAVY)
    ok_button(c, NEW_CASE_OK, (40, 120, 220))
    close_button(c, NEW_CASE_CLOSE)
    return c.png()


def clip_frames(background, count=8):
    frames = []
    for i in range(count):
        c = Canvas(160, 120, background)
        t = i / (count - 1)
        c.rect(0, 92, 160, 28, (90, 170, 80))
        c.star(20 + 120 * t, 60 - 25 * math.sin(t * math.pi), 18, 8, GOLD,
               turn=-math.pi / 2 + t * math.pi)
        magnifier(c, 130 - 100 * t, 70, 14)
        frames.append(c.png())
    return frames


def write(path, data):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "wb") as f:
        f.write(data)
    print(f"wrote {os.path.relpath(path, HERE)} ({len(data)} bytes)")


def make_clip(path, background):
    ffmpeg = shutil.which("ffmpeg")
    if not ffmpeg:
        print(f"ffmpeg missing: keeping {os.path.relpath(path, HERE)}", file=sys.stderr)
        return
    with tempfile.TemporaryDirectory() as tmp:
        for i, frame in enumerate(clip_frames(background)):
            with open(os.path.join(tmp, f"f{i:02d}.png"), "wb") as f:
                f.write(frame)
        subprocess.run([ffmpeg, "-loglevel", "error", "-y", "-framerate", "4",
                        "-i", os.path.join(tmp, "f%02d.png"), "-c:v", "libx264",
                        "-preset", "veryslow", "-crf", "32", "-pix_fmt", "yuv420p",
                        "-map_metadata", "-1", "-fflags", "+bitexact", "-movflags", "+faststart",
                        "-an", path], check=True)
    print(f"wrote {os.path.relpath(path, HERE)} ({os.path.getsize(path)} bytes)")


def update_content_list():
    path = os.path.join(DATA, "cdn", "list_data.json")
    with open(path, encoding="utf-8") as f:
        doc = json.load(f)
    for entry in doc["data"]["album_list"]:
        url = entry["data"]["url"]
        prefix = "{{server}}/dlc/"
        if not url.startswith(prefix):
            continue
        with open(os.path.join(DATA, "dlc", url[len(prefix):]), "rb") as f:
            body = f.read()
        entry["data"]["size"] = len(body)
        entry["data"]["checksum"] = hashlib.md5(body).hexdigest()
    with open(path, "w", encoding="utf-8") as f:
        json.dump(doc, f, indent=2, ensure_ascii=False)
        f.write("\n")
    print(f"updated {os.path.relpath(path, HERE)}")


def main():
    write(os.path.join(DATA, "events", "welcome.png"), welcome())
    write(os.path.join(DATA, "events", "new_case.png"), new_case())
    make_clip(os.path.join(DATA, "dlc", "case_story_en.mp4"), (150, 210, 250))
    make_clip(os.path.join(DATA, "dlc", "case_story_ko.mp4"), (250, 190, 210))
    update_content_list()


if __name__ == "__main__":
    main()
