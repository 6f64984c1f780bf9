"""The house palette and line weights. Every generated picture takes its colours from here."""

# One outline colour for everything: a deep plum reads softer than black.
OUTLINE = "#3B2A3F"
# Line weights in SVG units (100 = one world unit).
LINE = 6.0        # figure parts and props
LINE_DETAIL = 4.0  # inner details (seams, mouth, pocket)
LINE_UI = 8.0      # buttons, badges, stamps, panels

WHITE = "#FFFFFF"
CREAM = "#FFF8EC"
INK = OUTLINE

# Bright, slightly warm primaries used across UI and props.
RED = "#F0504A"
ORANGE = "#FF9A2E"
YELLOW = "#FFD23F"
LIME = "#A8DB3A"
GREEN = "#4DB84A"
TEAL = "#1FB5A8"
SKY = "#7FD0F5"
BLUE = "#3C7BE0"
NAVY = "#2C3E7A"
PURPLE = "#8E5BD6"
PINK = "#FF8FC1"
BROWN = "#A0673A"
GOLD = "#F7B928"
GOLD_DARK = "#D48A12"
SILVER = "#C9D1DC"
GREY = "#8C93A0"

POLICE_BLUE = "#2F5FC4"
POLICE_DARK = "#22408A"

# Soft shade and highlight laid over flat fills.
SHADE = "#2A1A40"
SHADE_OPACITY = 0.14
SHINE_OPACITY = 0.35

SKINS = [
    # face, shade (neck / nose), cheek
    {"name": "peach", "face": "#FFDCBF", "shade": "#F2BF9C", "cheek": "#FF9C9C"},
    {"name": "tan", "face": "#F4BF8E", "shade": "#DFA06E", "cheek": "#F2877A"},
    {"name": "brown", "face": "#C98A55", "shade": "#AE7141", "cheek": "#E07A5E"},
    {"name": "deep", "face": "#8E5A32", "shade": "#744526", "cheek": "#C8644A"},
]


def hex_to_rgba(h, a=1.0):
    h = h.lstrip("#")
    return [round(int(h[i:i + 2], 16) / 255.0, 4) for i in (0, 2, 4)] + [a]


def mix(c1, c2, t):
    """Blend two #RRGGBB colours: t=0 gives c1, t=1 gives c2."""
    a = [int(c1[i:i + 2], 16) for i in (1, 3, 5)]
    b = [int(c2[i:i + 2], 16) for i in (1, 3, 5)]
    return "#%02X%02X%02X" % tuple(round(a[i] + (b[i] - a[i]) * t) for i in range(3))


def darker(c, t=0.25):
    return mix(c, "#2A1A30", t)


def lighter(c, t=0.35):
    return mix(c, "#FFFFFF", t)
