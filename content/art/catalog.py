"""Every picture the game names, where it goes, and how big it is in points."""
from typing import Callable, NamedTuple

# Where a picture ends up in a tier folder.
SHEET = "sheet"      # a frame of gameplay.pvr.ccz / gameplay.plist
SPINNER = "spinner"  # a frame of ccactivityindicator.png / ccactivityindicator.plist
PNG = "png"          # a picture file, path = name
JPEG = "jpeg"        # an opaque picture file, path = name
COMMON = "common"    # a picture file shared by every tier (drawn once, at COMMON_SCALE)

COMMON_SCALE = 2


class Picture(NamedTuple):
    name: str
    width: int   # points
    height: int  # points
    draw: Callable  # draw(ctx, width, height), in points, y down
    kind: str
    # Bits a colour channel keeps once the game has loaded the picture; the build dithers to them.
    depth: tuple = (8, 8, 8)


def all_pictures():
    from . import birds, props, scenery, splash, menu, endscreen, leaderboard, panels, spinner
    pictures = []
    for module in (birds, props, scenery, splash, menu, endscreen, leaderboard, panels, spinner):
        pictures.extend(module.pictures())
    names = [p.name for p in pictures]
    duplicates = {n for n in names if names.count(n) > 1}
    if duplicates:
        raise ValueError("pictures named twice: %s" % ", ".join(sorted(duplicates)))
    return pictures
