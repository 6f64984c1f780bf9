"""The desktop entry and the app icon, so an installed game shows up in a desktop's menu.

The icon is the game's own art: a police-blue tile with the detective's magnifier over a gold
police star. The entry is a template: the build fills in where the resources were installed.
"""

import loc
import palette as P
import ui
from svg import El, Sprite, clip_path, rect, scale, star, translate

ICON = "Desktop/police-detective"
ENTRY = "Desktop/police-detective.desktop.in"
SIZE = 512


def icon():
    s = Sprite()
    half = SIZE / 2
    lip = 18
    s.add(ui.solid(rect(-half + 16, -half + 16 + lip, SIZE - 32, SIZE - 32 - lip, 96), P.POLICE_DARK, 12))
    tile = rect(-half + 16, -half + 16, SIZE - 32, SIZE - 32 - lip, 96)
    s.add(ui.solid(tile, P.POLICE_BLUE, 12))
    s.add(El(clip_path(rect(-half + 60, -half + 34, SIZE - 120, 96, 48), ui.pts(tile)), fill="#FFFFFF",
             opacity=0.22))
    s.add(ui.solid(star(-62, -30, 146, 70, 5, 0, 18), P.GOLD, 12))
    s.add(ui.solid(star(-62, -30, 94, 45, 5, 0, 10), P.YELLOW, 8))
    s.add(ui.draw_icon(ui.icon_magnifier(), scale(2.9).then(translate(72, 62))))
    s.vb = (-half, -half, SIZE, SIZE)
    return s


def names():
    """The game's shown name in every language, as its title banner has it."""
    lines = ["Name=" + loc.text("game_title", "en")]
    lines += ["Name[%s]=%s" % (lang, loc.text("game_title", lang)) for lang in loc.LANGUAGES if lang != "en"]
    return "\n".join(lines)


ENTRY_TEXT = """[Desktop Entry]
Type=Application
Version=1.0
""" + names() + """
GenericName=Detective game for children
GenericName[ko]=어린이 탐정 게임
Comment=Five police games: find the criminal among twelve suspects
Comment[ko]=열두 명의 용의자 중에서 범인을 찾는 다섯 가지 경찰 놀이
Exec=env PD_RESOURCES=@PD_INSTALLED_RESOURCES@ police-detective
Icon=police-detective
Terminal=false
Categories=Game;KidsGame;
Keywords=police;detective;kids;children;
StartupNotify=true
StartupWMClass=police-detective
"""


def sprites():
    yield ICON, icon()


def files():
    yield ENTRY, ENTRY_TEXT
