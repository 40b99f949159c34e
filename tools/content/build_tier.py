"""Writes one resolution tier's pictures and sprite sheets.

usage: build_tier.py SCALE OUT_DIR   (SCALE 1, 2, 3 or 4 pixels per point)
"""
import os
import sys

from PIL import Image

import pack
import pvr
from render import all_pictures, render
from art.catalog import SHEET, SPINNER, PNG, JPEG

GAMEPLAY_TEXTURE = "gameplay.pvr.ccz"
SPINNER_TEXTURE = "ccactivityindicator.png"


def _write(path, data):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "wb") as f:
        f.write(data)


def write_picture(image, path, kind):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    if kind == JPEG:
        image.convert("RGB").save(path, "JPEG", quality=88, optimize=True)
    else:
        image.save(path, "PNG", optimize=False, compress_level=9)


def write_gameplay_sheet(frames, out_dir):
    atlas = pack.pack(frames, lambda size: Image.new("RGBA", size, (0, 0, 0, 0)))
    texture = os.path.join(out_dir, GAMEPLAY_TEXTURE)
    rgba = atlas.tobytes()
    pvr.write_pvr_ccz(texture, atlas.width, atlas.height, rgba)
    if pvr.read_pvr_ccz(texture) != (atlas.width, atlas.height, rgba):
        raise SystemExit("%s does not read back as written" % texture)
    _write(os.path.join(out_dir, "gameplay.plist"), pack.sheet_plist(frames, GAMEPLAY_TEXTURE, atlas.size))
    return atlas.size


def write_spinner_sheet(frames, out_dir):
    atlas = pack.pack(frames, lambda size: Image.new("RGBA", size, (0, 0, 0, 0)))
    atlas.save(os.path.join(out_dir, SPINNER_TEXTURE), "PNG")
    _write(os.path.join(out_dir, "ccactivityindicator.plist"),
           pack.sheet_plist(frames, SPINNER_TEXTURE, atlas.size))


def main():
    scale, out_dir = float(sys.argv[1]), sys.argv[2]
    sheets = {SHEET: [], SPINNER: []}
    for picture in all_pictures():
        if picture.kind in sheets:
            sheets[picture.kind].append(pack.Frame(picture.name, render(picture, scale)))
        elif picture.kind in (PNG, JPEG):
            write_picture(render(picture, scale), os.path.join(out_dir, picture.name), picture.kind)
    size = write_gameplay_sheet(sheets[SHEET], out_dir)
    write_spinner_sheet(sheets[SPINNER], out_dir)
    print("%s: gameplay sheet %dx%d, %d frames" % (out_dir, size[0], size[1], len(sheets[SHEET])))


if __name__ == "__main__":
    main()
