"""Tiny vector toolkit: shapes as paths in Python, written as nanosvg-safe SVG.

Every shape is a Path (absolute move/line/cubic segments), so transforms, bounds
and clipping are done here and the SVG only holds plain <path> elements with
fill/stroke attributes. Coordinates are SVG user units (100 per world unit),
y pointing down; the sprite's pivot is the origin (0, 0).
"""

import math

K = 0.5522847498  # cubic bezier circle constant


def fmt(v):
    """Compact, stable number formatting (one decimal)."""
    s = "%.1f" % v
    if s.endswith(".0"):
        s = s[:-2]
    if s == "-0":
        s = "0"
    return s


class Affine:
    def __init__(self, a=1.0, b=0.0, c=0.0, d=1.0, e=0.0, f=0.0):
        self.m = (a, b, c, d, e, f)

    def apply(self, x, y):
        a, b, c, d, e, f = self.m
        return (a * x + c * y + e, b * x + d * y + f)

    def then(self, other):
        """self followed by other."""
        a1, b1, c1, d1, e1, f1 = self.m
        a2, b2, c2, d2, e2, f2 = other.m
        return Affine(a2 * a1 + c2 * b1, b2 * a1 + d2 * b1,
                      a2 * c1 + c2 * d1, b2 * c1 + d2 * d1,
                      a2 * e1 + c2 * f1 + e2, b2 * e1 + d2 * f1 + f2)

    @property
    def scale_factor(self):
        a, b, c, d, _, _ = self.m
        return math.sqrt(abs(a * d - b * c))


def translate(x, y):
    return Affine(e=x, f=y)


def scale(sx, sy=None):
    return Affine(a=sx, d=sx if sy is None else sy)


def rotate(deg, cx=0.0, cy=0.0):
    r = math.radians(deg)
    cs, sn = math.cos(r), math.sin(r)
    return translate(-cx, -cy).then(Affine(cs, sn, -sn, cs, 0, 0)).then(translate(cx, cy))


def mirror_x():
    return Affine(a=-1)


class Path:
    """Segments: ('M', p), ('L', p), ('C', c1, c2, p), ('Z',)."""

    def __init__(self, segs=None):
        self.segs = list(segs or [])

    def M(self, x, y):
        self.segs.append(("M", (x, y)))
        return self

    def L(self, x, y):
        self.segs.append(("L", (x, y)))
        return self

    def C(self, x1, y1, x2, y2, x, y):
        self.segs.append(("C", (x1, y1), (x2, y2), (x, y)))
        return self

    def Q(self, x1, y1, x, y):
        p0 = self.current()
        c1 = (p0[0] + 2.0 / 3.0 * (x1 - p0[0]), p0[1] + 2.0 / 3.0 * (y1 - p0[1]))
        c2 = (x + 2.0 / 3.0 * (x1 - x), y + 2.0 / 3.0 * (y1 - y))
        return self.C(c1[0], c1[1], c2[0], c2[1], x, y)

    def Z(self):
        self.segs.append(("Z",))
        return self

    def current(self):
        for s in reversed(self.segs):
            if s[0] != "Z":
                return s[-1]
        return (0.0, 0.0)

    def extend(self, other):
        self.segs.extend(other.segs)
        return self

    def transformed(self, t):
        out = []
        for s in self.segs:
            if s[0] == "Z":
                out.append(s)
            else:
                out.append((s[0],) + tuple(t.apply(*p) for p in s[1:]))
        return Path(out)

    def points(self):
        for s in self.segs:
            for p in s[1:]:
                yield p

    def d(self):
        parts = []
        for s in self.segs:
            if s[0] == "Z":
                parts.append("Z")
            else:
                parts.append(s[0] + " ".join(fmt(p[0]) + " " + fmt(p[1]) for p in s[1:]))
        return "".join(parts)

    def polygons(self, steps=12):
        """Flatten into a list of closed point lists (one per subpath)."""
        polys, cur = [], []
        last = (0.0, 0.0)
        for s in self.segs:
            if s[0] == "M":
                if len(cur) > 2:
                    polys.append(cur)
                cur = [s[1]]
                last = s[1]
            elif s[0] == "L":
                cur.append(s[1])
                last = s[1]
            elif s[0] == "C":
                p0, c1, c2, p3 = last, s[1], s[2], s[3]
                for i in range(1, steps + 1):
                    t = i / steps
                    u = 1 - t
                    x = u * u * u * p0[0] + 3 * u * u * t * c1[0] + 3 * u * t * t * c2[0] + t * t * t * p3[0]
                    y = u * u * u * p0[1] + 3 * u * u * t * c1[1] + 3 * u * t * t * c2[1] + t * t * t * p3[1]
                    cur.append((x, y))
                last = p3
            elif s[0] == "Z":
                if len(cur) > 2:
                    polys.append(cur)
                cur = []
        if len(cur) > 2:
            polys.append(cur)
        return polys


# ---- shape constructors (all return Path) ---------------------------------

def ellipse(cx, cy, rx, ry):
    kx, ky = rx * K, ry * K
    return (Path().M(cx + rx, cy)
            .C(cx + rx, cy + ky, cx + kx, cy + ry, cx, cy + ry)
            .C(cx - kx, cy + ry, cx - rx, cy + ky, cx - rx, cy)
            .C(cx - rx, cy - ky, cx - kx, cy - ry, cx, cy - ry)
            .C(cx + kx, cy - ry, cx + rx, cy - ky, cx + rx, cy).Z())


def circle(cx, cy, r):
    return ellipse(cx, cy, r, r)


def rect(x, y, w, h, r=0.0):
    if r <= 0:
        return Path().M(x, y).L(x + w, y).L(x + w, y + h).L(x, y + h).Z()
    r = min(r, w / 2, h / 2)
    k = r * (1 - K)
    return (Path().M(x + r, y).L(x + w - r, y)
            .C(x + w - k, y, x + w, y + k, x + w, y + r).L(x + w, y + h - r)
            .C(x + w, y + h - k, x + w - k, y + h, x + w - r, y + h).L(x + r, y + h)
            .C(x + k, y + h, x, y + h - k, x, y + h - r).L(x, y + r)
            .C(x, y + k, x + k, y, x + r, y).Z())


def polygon(pts, closed=True):
    p = Path().M(*pts[0])
    for q in pts[1:]:
        p.L(*q)
    if closed:
        p.Z()
    return p


def polyline(pts):
    return polygon(pts, closed=False)


def rounded_polygon(pts, r):
    """Closed polygon with every corner rounded by radius-ish r."""
    n = len(pts)
    p = Path()
    for i in range(n):
        a, b, c = pts[i - 1], pts[i], pts[(i + 1) % n]
        la = math.hypot(a[0] - b[0], a[1] - b[1])
        lc = math.hypot(c[0] - b[0], c[1] - b[1])
        ra = min(r, la / 2) / la if la else 0
        rc = min(r, lc / 2) / lc if lc else 0
        p1 = (b[0] + (a[0] - b[0]) * ra, b[1] + (a[1] - b[1]) * ra)
        p2 = (b[0] + (c[0] - b[0]) * rc, b[1] + (c[1] - b[1]) * rc)
        if i == 0:
            p.M(*p1)
        else:
            p.L(*p1)
        p.Q(b[0], b[1], p2[0], p2[1])
    p.Z()
    return p


def star(cx, cy, r_out, r_in, n=5, rot=0.0, round_r=0.0):
    pts = []
    for i in range(2 * n):
        r = r_out if i % 2 == 0 else r_in
        a = math.radians(rot - 90 + i * 180.0 / n)
        pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return rounded_polygon(pts, round_r) if round_r > 0 else polygon(pts)


def heart(cx, cy, s):
    """Heart of width ~2s centred on (cx, cy)."""
    return (Path().M(cx, cy + 0.95 * s)
            .C(cx - 0.35 * s, cy + 0.6 * s, cx - 1.05 * s, cy + 0.2 * s, cx - 1.0 * s, cy - 0.35 * s)
            .C(cx - 0.95 * s, cy - 0.95 * s, cx - 0.15 * s, cy - 1.0 * s, cx, cy - 0.45 * s)
            .C(cx + 0.15 * s, cy - 1.0 * s, cx + 0.95 * s, cy - 0.95 * s, cx + 1.0 * s, cy - 0.35 * s)
            .C(cx + 1.05 * s, cy + 0.2 * s, cx + 0.35 * s, cy + 0.6 * s, cx, cy + 0.95 * s).Z())


def arc_points(cx, cy, rx, ry, a0, a1, n=16):
    return [(cx + rx * math.cos(math.radians(a0 + (a1 - a0) * i / n)),
             cy + ry * math.sin(math.radians(a0 + (a1 - a0) * i / n))) for i in range(n + 1)]


# ---- clipping ---------------------------------------------------------------

def _inside(p, a, b, sign):
    return sign * ((b[0] - a[0]) * (p[1] - a[1]) - (b[1] - a[1]) * (p[0] - a[0])) >= 0


def _intersect(p1, p2, a, b):
    x1, y1 = p1
    x2, y2 = p2
    x3, y3 = a
    x4, y4 = b
    den = (x1 - x2) * (y3 - y4) - (y1 - y2) * (x3 - x4)
    if abs(den) < 1e-12:
        return p2
    t = ((x1 - x3) * (y3 - y4) - (y1 - y3) * (x3 - x4)) / den
    return (x1 + t * (x2 - x1), y1 + t * (y2 - y1))


def _area(poly):
    s = 0.0
    for i in range(len(poly)):
        x1, y1 = poly[i - 1]
        x2, y2 = poly[i]
        s += x1 * y2 - x2 * y1
    return s / 2


def clip_poly(subject, clip):
    """Sutherland-Hodgman: subject polygon clipped by a CONVEX clip polygon."""
    sign = 1 if _area(clip) > 0 else -1
    out = list(subject)
    for i in range(len(clip)):
        a, b = clip[i - 1], clip[i]
        inp, out = out, []
        if not inp:
            break
        s = inp[-1]
        for e in inp:
            if _inside(e, a, b, sign):
                if not _inside(s, a, b, sign):
                    out.append(_intersect(s, e, a, b))
                out.append(e)
            elif _inside(s, a, b, sign):
                out.append(_intersect(s, e, a, b))
            s = e
    return out


def clip_path(path, clip_pts):
    """Clip every subpath of a path by a convex polygon; returns a Path (may be empty)."""
    out = Path()
    for poly in path.polygons():
        c = clip_poly(poly, clip_pts)
        if len(c) > 2 and abs(_area(c)) > 0.5:
            out.extend(polygon(c))
    return out


# ---- elements and sprites -----------------------------------------------------

class El:
    def __init__(self, path, fill=None, stroke=None, width=0.0, opacity=None,
                 join="round", cap="round", fill_rule=None, dash=None):
        self.path = path
        self.fill = fill
        self.stroke = stroke
        self.width = width
        self.opacity = opacity
        self.join = join
        self.cap = cap
        self.fill_rule = fill_rule
        self.dash = dash

    def transformed(self, t):
        k = t.scale_factor
        return El(self.path.transformed(t), self.fill, self.stroke, self.width * k, self.opacity, self.join,
                  self.cap, self.fill_rule, None if self.dash is None else [d * k for d in self.dash])

    def svg(self):
        if not self.path.segs:
            return ""
        a = ['<path d="%s"' % self.path.d()]
        a.append(' fill="%s"' % (self.fill or "none"))
        if self.fill_rule:
            a.append(' fill-rule="%s"' % self.fill_rule)
        if self.stroke and self.width > 0:
            a.append(' stroke="%s" stroke-width="%s" stroke-linejoin="%s" stroke-linecap="%s"'
                     % (self.stroke, fmt(self.width), self.join, self.cap))
        if self.dash:
            a.append(' stroke-dasharray="%s"' % ",".join(fmt(d) for d in self.dash))
        if self.opacity is not None and self.opacity < 1:
            a.append(' opacity="%s"' % ("%.2f" % self.opacity).rstrip("0").rstrip("."))
        a.append("/>")
        return "".join(a)

    def bounds(self):
        pts = list(self.path.points())
        if not pts:
            return None
        m = self.width / 2 if (self.stroke and self.width > 0) else 0
        xs = [p[0] for p in pts]
        ys = [p[1] for p in pts]
        return (min(xs) - m, min(ys) - m, max(xs) + m, max(ys) + m)


class Sprite:
    """An ordered list of elements; the pivot is the origin."""

    def __init__(self, els=None, defs=None):
        self.els = list(els or [])
        self.defs = list(defs or [])  # raw gradient definitions, referenced as url(#id)
        self.vb = None  # fixed viewBox (x, y, w, h) for pictures that fill a known frame

    def add(self, *els):
        for e in els:
            if isinstance(e, Sprite):
                self.els.extend(e.els)
                self.defs.extend(d for d in e.defs if d not in self.defs)
            elif isinstance(e, (list, tuple)):
                self.add(*e)
            elif e is not None:
                self.els.append(e)
        return self

    def transformed(self, t):
        return Sprite([e.transformed(t) for e in self.els], self.defs)

    def bounds(self):
        bs = [b for b in (e.bounds() for e in self.els) if b]
        if not bs:
            return (0, 0, 1, 1)
        return (min(b[0] for b in bs), min(b[1] for b in bs), max(b[2] for b in bs), max(b[3] for b in bs))

    def centred(self):
        x0, y0, x1, y1 = self.bounds()
        return self.transformed(translate(-(x0 + x1) / 2, -(y0 + y1) / 2))

    def viewbox(self, pad=1.0):
        if self.vb:
            return self.vb
        x0, y0, x1, y1 = self.bounds()
        x0 = math.floor(x0 - pad)
        y0 = math.floor(y0 - pad)
        x1 = math.ceil(x1 + pad)
        y1 = math.ceil(y1 + pad)
        return (x0, y0, x1 - x0, y1 - y0)

    def svg(self, viewbox=None):
        x, y, w, h = viewbox or self.viewbox()
        body = "\n".join(s for s in (e.svg() for e in self.els) if s)
        if self.defs:
            body = "<defs>" + "".join(self.defs) + "</defs>\n" + body
        return ('<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d" viewBox="%d %d %d %d">\n%s\n</svg>\n'
                % (w, h, x, y, w, h, body))


class Pen:
    """How a drawing inks its shapes: one outline colour, a weight for outlined shapes and one
    for bare lines. A filled shape and its outline are one element (nanosvg strokes over fill)."""

    def __init__(self, outline, width, line_width):
        self.outline = outline
        self.width = width
        self.line_width = line_width

    def solid(self, path, fill, width=None, opacity=None):
        """A filled shape with the outline."""
        return El(path, fill=fill, stroke=self.outline, width=self.width if width is None else width,
                  opacity=opacity)

    def flat(self, path, colour, opacity=None):
        """A filled shape with no outline."""
        return El(path, fill=colour, opacity=opacity)

    def line(self, path, colour=None, width=None, opacity=None, dash=None):
        """A stroke only, in the outline colour unless told otherwise."""
        return El(path, fill=None, stroke=self.outline if colour is None else colour,
                  width=self.line_width if width is None else width, opacity=opacity, dash=dash)


def parse_viewbox(svg_text):
    i = svg_text.index('viewBox="') + 9
    j = svg_text.index('"', i)
    return tuple(float(v) for v in svg_text[i:j].split())


def inner_markup(svg_text):
    i = svg_text.index(">", svg_text.index("<svg")) + 1
    j = svg_text.rindex("</svg>")
    return svg_text[i:j].strip()


def linear_gradient(gid, x1, y1, x2, y2, stops):
    """A userSpaceOnUse gradient definition; stops are (offset 0..1, colour)."""
    st = "".join('<stop offset="%s" stop-color="%s"/>' % (fmt(o), c) for o, c in stops)
    return ('<linearGradient id="%s" gradientUnits="userSpaceOnUse" x1="%s" y1="%s" x2="%s" y2="%s">%s</linearGradient>'
            % (gid, fmt(x1), fmt(y1), fmt(x2), fmt(y2), st))
