"""The intro clips (one per language) and the main menu's opening clip, made with ffmpeg.

Pictures are the game's own SVG art, rasterised by ffmpeg's SVG decoder at the size they are
shown; titles are drawn with ffmpeg's drawtext in Noto Sans CJK (covers Hangul, kana, Han,
Latin and Cyrillic). Soundtracks come from sounds.py. Encoding is single-threaded and
bit-exact so a rerun on the same ffmpeg build gives the same bytes.
"""

import os
import shutil
import subprocess
import tempfile

import loc
import preview
import sounds
from svg import inner_markup, parse_viewbox

W, H, FPS = 640, 360, 24
FONT = "/usr/share/fonts/opentype/noto/NotoSansCJK-Bold.ttc"
INTRO_LANGS = ["ko", "ja", "zh", "en"]
INTRO_S = 5.0
OPENING_S = 38.0  # the menu leaves the video part at 32 s and lets the sound run on

BITEXACT = ["-fflags", "+bitexact", "-flags:v", "+bitexact", "-flags:a", "+bitexact", "-map_metadata", "-1"]
ENCODE = ["-c:v", "libx264", "-preset", "medium", "-crf", "30", "-pix_fmt", "yuv420p", "-threads", "1",
          "-x264-params", "threads=1:lookahead-threads=1", "-g", "48", "-c:a", "aac", "-b:a", "64k", "-ac", "1",
          "-ar", "44100", "-movflags", "+faststart"]


def run(cmd):
    r = subprocess.run(cmd, capture_output=True, text=True)
    if r.returncode != 0:
        raise RuntimeError("ffmpeg failed: %s\n%s" % (" ".join(cmd[:8]), r.stderr[-2000:]))


class Assets:
    def __init__(self, res, tmp):
        self.res, self.tmp = res, tmp

    def svg_png(self, name, markup, vb, width):
        """Rasterise SVG markup (inner content with viewBox vb) at the given pixel width."""
        x, y, w, h = vb
        height = max(1, round(width * h / w))
        sp = os.path.join(self.tmp, name + ".svg")
        with open(sp, "w", encoding="utf-8") as f:
            f.write('<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d" viewBox="%s %s %s %s">%s</svg>'
                    % (width, height, x, y, w, h, markup))
        pp = os.path.join(self.tmp, name + ".png")
        run(["ffmpeg", "-loglevel", "error", "-y", "-i", sp, "-frames:v", "1", pp])
        return pp

    def sprite(self, name, res_path, width):
        with open(os.path.join(self.res, res_path + ".svg"), encoding="utf-8") as f:
            t = f.read()
        return self.svg_png(name, inner_markup(t), parse_viewbox(t), width)


def lineup_markup():
    """Five suspects side by side, as the opening shows them against the height chart."""
    rig = preview.load_rig()
    recs = [
        dict(skin=1, hair=3, top=3, bottom=1, leg="MID", mus=0, bag=0, hat=0, eyewear=5, neck=0),
        dict(skin=3, hair=1, top=9, bottom=2, leg="LONG", mus=1, bag=0, hat=4, eyewear=0, neck=1),
        dict(skin=2, hair=4, top=6, bottom=3, leg="SHORT", mus=0, bag=2, hat=0, eyewear=3, neck=0),
        dict(skin=4, hair=11, top=13, bottom=1, leg="MID", mus=0, bag=0, hat=1, eyewear=0, neck=2),
        dict(skin=1, hair=9, top=19, bottom=2, leg="LONG", mus=2, bag=1, hat=2, eyewear=6, neck=0),
    ]
    body = []
    for i, r in enumerate(recs):
        lift = {"LONG": 0.0, "MID": 1.1, "SHORT": 2.65}[r["leg"]]  # stand every figure on the same floor
        body.append(preview.figure_svg(r, 150 + i * 300, 430 + lift * 100, rig))
    return "".join(body), (0, -100, 1500, 1000)


def star_markup():
    from svg import star
    return ('<path d="%s" fill="#FFD23F" stroke="#3B2A3F" stroke-width="6" stroke-linejoin="round"/>'
            % star(0, 0, 44, 20, 5, 0, 0).d()), (-52, -52, 104, 104)


def title_fontsize(text, max_w=330, base=44):
    wide = sum(1 for ch in text if ord(ch) > 0x2E80)
    narrow = len(text) - wide
    est = wide * 1.0 + narrow * 0.58
    return int(min(base, max_w / max(est, 1)))


def encode(args, out_path):
    run(["ffmpeg", "-loglevel", "error", "-y"] + args + BITEXACT + ENCODE + [out_path])


def loop_input(png, seconds):
    return ["-loop", "1", "-framerate", str(FPS), "-t", "%g" % seconds, "-i", png]


def intro(a, lang, tmp):
    title = loc.text("game_title", lang)
    tf = os.path.join(tmp, "title_%s.txt" % lang)
    with open(tf, "w", encoding="utf-8") as f:
        f.write(title)
    wav = os.path.join(tmp, "jingle.wav")
    if not os.path.exists(wav):
        sounds.write_wav(wav, sounds.intro_jingle(INTRO_S))
    T = INTRO_S
    inputs = (loop_input(a.bg_town, T) + loop_input(a.car, T) + loop_input(a.banner, T) + loop_input(a.star, T)
              + loop_input(a.star_small, T) + ["-i", wav])
    fs = title_fontsize(title)
    # banner drops in between 1.0 and 1.6 s with an ease-out; the title rides on it
    by = "if(lt(t,1),-140,if(lt(t,1.6),-140+(190)*(1-pow(1-(t-1)/0.6,3)),50))"
    car_x = "if(lt(t,1.8),-170+410*(1-pow(1-t/1.8,2)),240)"
    g = [
        "[0:v]fade=t=in:st=0:d=0.4[bg]",
        "[bg][1:v]overlay=x='%s':y='236+3*sin(t*18)':shortest=1[v1]" % car_x,
        "[v1][2:v]overlay=x=(W-w)/2:y='%s'[v2]" % by,
        "[v2]drawtext=fontfile=%s:textfile=%s:fontsize=%d:fontcolor=white:borderw=5:bordercolor=0x3B2A3F:"
        "x=(w-text_w)/2:y='%s+38-text_h/2'[v3]" % (FONT, tf, fs, by.replace("t,", "t,")),
        "[v3][3:v]overlay=x=72:y=150:enable='gte(t,1.8)*lt(mod(t,0.6),0.4)'[v4]",
        "[v4][4:v]overlay=x=536:y=118:enable='gte(t,2.0)*gte(mod(t,0.6),0.2)'[v5]",
        "[v5]fade=t=out:st=%g:d=0.4,format=yuv420p[v]" % (T - 0.4),
    ]
    return inputs + ["-filter_complex", ";".join(g), "-map", "[v]", "-map", "5:a", "-t", "%g" % T]


def opening(a, tmp):
    wav = os.path.join(tmp, "opening.wav")
    sounds.write_wav(wav, sounds.opening_soundtrack(OPENING_S))
    seg = [6.0, 10.0, 10.0, 12.0]
    ins, idx = [], {}

    def add(key, png, seconds):
        idx[key] = len(idx)
        ins.extend(loop_input(png, seconds))

    add("town", a.bg_town, seg[0])
    add("car1", a.car, seg[0])
    add("mag1", a.magnifier, seg[0])
    add("wall", a.bg_wall, seg[1])
    add("lineup", a.lineup, seg[1])
    add("mag2", a.magnifier, seg[1])
    add("station", a.bg_station, seg[2])
    add("car2", a.car, seg[2])
    for k in range(5):
        add("badge%d" % k, a.badges[k], seg[2])
    add("wall2", a.bg_wall2, seg[3])
    for k in range(5):
        add("stamp%d" % k, a.stamps[k], seg[3])
    add("trophy", a.trophy, seg[3])
    add("star", a.star, seg[3])
    add("star2", a.star_small, seg[3])
    audio = len(idx)
    ins += ["-i", wav]
    i = idx
    g = []
    # 1: the police car drives through town, a magnifier swoops in
    g.append("[%d:v][%d:v]overlay=x='-170+810*t/5.5':y='236+3*sin(t*18)'[a1]" % (i["town"], i["car1"]))
    g.append("[a1][%d:v]overlay=x='if(lt(t,3),-140,-140+330*min(1,(t-3)/1.5))':y='120+12*sin(t*3)'[s1]" % i["mag1"])
    # 2: the line-up, searched with the magnifier
    g.append("[%d:v][%d:v]overlay=x='if(lt(t,1.5),640-(640-70)*(1-pow(1-t/1.5,3)),70)':y=8[b1]" % (i["wall"], i["lineup"]))
    g.append("[b1][%d:v]overlay=x='if(lt(t,2),-140,-60+560*(t-2)/7.5)':y='120+25*sin(t*4)'[s2]" % i["mag2"])
    # 3: back at the station, five badges pop up one by one
    g.append("[%d:v][%d:v]overlay=x='if(lt(t,2),640-180*(1-pow(1-t/2,2)),460)':y='238+2*sin(t*18)'[c0]" % (i["station"], i["car2"]))
    for k in range(5):
        g.append("[%d:v]format=rgba,fade=t=in:st=%g:d=0.3:alpha=1[bd%d]" % (i["badge%d" % k], 2.0 + 1.4 * k, k))
        g.append("[c%d][bd%d]overlay=x=%d:y=18[c%d]" % (k, k, 40 + k * 118, k + 1))
    g.append("[c5]null[s3]")
    # 4: the stamps thump down in a row, then the trophy and sparkles
    g.append("[%d:v]null[d0]" % i["wall2"])
    for k in range(5):
        t0 = 0.6 + 1.2 * k
        y = "if(lt(t,%g),-200,if(lt(t,%g),-200+330*(t-%g)/0.18,130))" % (t0, t0 + 0.18, t0)
        g.append("[d%d][%d:v]overlay=x=%d:y='%s'[d%d]" % (k, i["stamp%d" % k], 24 + k * 122, y, k + 1))
    g.append("[%d:v]format=rgba,fade=t=in:st=7:d=0.5:alpha=1[tro]" % i["trophy"])
    g.append("[d5][tro]overlay=x=(W-w)/2:y='-120+150*min(1,max(0,(t-7)/0.6))'[d6]")
    g.append("[d6][%d:v]overlay=x=190:y=40:enable='gte(t,7.5)*lt(mod(t,0.6),0.4)'[d7]" % i["star"])
    g.append("[d7][%d:v]overlay=x=420:y=60:enable='gte(t,7.7)*gte(mod(t,0.6),0.2)'[s4]" % i["star2"])
    g.append("[s1][s2][s3][s4]concat=n=4:v=1:a=0,fade=t=in:st=0:d=0.5,format=yuv420p[v]")
    return ins + ["-filter_complex", ";".join(g), "-map", "[v]", "-map", "%d:a" % audio, "-t", "%g" % OPENING_S]


def _plain_bg(tmp, name, colour, stripes):
    """A wall with a soft height chart (for the line-up) or a soft paper texture."""
    lines = []
    if stripes:
        for k in range(9):
            y = 40 + k * 36
            lines.append('<rect x="0" y="%d" width="%d" height="4" fill="#FFFFFF" opacity="0.45"/>' % (y, W))
    else:
        for k in range(12):
            lines.append('<circle cx="%d" cy="%d" r="%d" fill="#FFFFFF" opacity="0.18"/>' % ((k * 97) % W, (k * 53) % H, 20 + (k * 7) % 30))
    markup = '<rect width="%d" height="%d" fill="%s"/>%s<rect y="%d" width="%d" height="40" fill="#9B8CF0"/>' % (
        W, H, colour, "".join(lines), H - 30, W)
    return markup, (0, 0, W, H)


def build(out, res):
    if shutil.which("ffmpeg") is None:
        raise SystemExit("ffmpeg is needed for the videos (Debian package ffmpeg)")
    tmp = tempfile.mkdtemp(prefix="pd_video_")
    try:
        a = Assets(res, tmp)
        a.bg_town = a.sprite("town", "UI/Loading/loading_background", W)
        a.bg_station = a.sprite("station", "UI/Menu/menu_background", W)
        a.bg_wall = a.svg_png("wall", *_plain_bg(tmp, "wall", "#C9B6F2", True), W)
        a.bg_wall2 = a.svg_png("wall2", *_plain_bg(tmp, "wall2", "#8ED3F5", False), W)
        a.car = a.sprite("car", "UI/Icon/game_05", 160)
        a.magnifier = a.sprite("mag", "UI/Icon/game_01", 130)
        a.banner = a.sprite("banner", "UI/Menu/title_banner", 460)
        a.trophy = a.sprite("trophy", "UI/Menu/award_normal", 150)
        a.badges = [a.sprite("badge%d" % k, "UI/Frame/badge_%02d" % (k + 1), 96) for k in range(5)]
        a.stamps = [a.sprite("stamp%d" % k, "UI/Frame/stamp_%02d" % (k + 1), 104) for k in range(5)]
        a.lineup = a.svg_png("lineup", *lineup_markup(), 500)
        sm, vb = star_markup()
        a.star = a.svg_png("star", sm, vb, 48)
        a.star_small = a.svg_png("star_small", sm, vb, 32)
        for lang in INTRO_LANGS:
            p = os.path.join(tmp, "intro_%s.mp4" % lang)
            encode(intro(a, lang, tmp), p)
            with open(p, "rb") as f:
                out.bytes("Intro/Videos/Intro_16_9_%s.mp4" % lang, f.read())
        p = os.path.join(tmp, "opening.mp4")
        encode(opening(a, tmp), p)
        with open(p, "rb") as f:
            out.bytes("MainScene/Videos/Opening.mp4", f.read())
    finally:
        shutil.rmtree(tmp, ignore_errors=True)
