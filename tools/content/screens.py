"""Plays the game headless and lays its screens, at three tiers, on one labelled review sheet.

usage: screens.py WBRN OUT.png [--keep DIR] [--content DIR] [--seed N]

WBRN is the desktop program; --keep leaves the full-size screenshots in DIR (named
<tier>_<screen>.png) for a closer look. Not part of the normal build: a full run takes about a
minute.
"""
import argparse
import os
import subprocess
import sys
import tempfile
from concurrent.futures import ThreadPoolExecutor

from PIL import Image, ImageDraw

TIERS = (("vlow", "640x384"), ("low", "1280x800"), ("high", "2560x1600"))
# (name, seconds of engine time, extra arguments): the splash at 2 s is mid fade, the menu shows
# once the splash hands over at about 4 s, a skilled bot is mid game at 15 s, a hopeless one has
# lost by 20 s.
SCREENS = (
    ("splash", 2, []),
    ("menu", 5, []),
    ("play", 15, ["--autoplay"]),
    ("end", 20, ["--autoplay", "--autoplay-skill", "0"]),
)
CELL_W, CELL_H = 360, 225
LABEL_H, GAP = 16, 6
BACKDROP = (40, 40, 48)
LABEL_COLOUR = (235, 235, 240)


def take_screenshot(wbrn, extra, size, seconds, shot, seed):
    with tempfile.TemporaryDirectory() as data_dir:
        command = [wbrn, "--headless", "--size", size, "--seconds", str(seconds), "--seed", str(seed),
                   "--data-dir", data_dir, "--screenshot", shot, "--log-level", "warning"] + extra
        result = subprocess.run(command, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True)
    if result.returncode != 0 or not os.path.exists(shot):
        raise RuntimeError("%s failed (%d): %s" % (" ".join(command), result.returncode,
                                                   result.stderr.strip()[-400:]))
    return shot


def fit(image):
    """Scaled down to fit a cell, keeping its aspect."""
    factor = min(CELL_W / image.width, CELL_H / image.height)
    return image.convert("RGB").resize((round(image.width * factor), round(image.height * factor)),
                                       Image.LANCZOS)


def review_sheet(shots):
    """shots[tier][screen] = path; one row a tier, one column a screen."""
    sheet = Image.new("RGB", (GAP + len(SCREENS) * (CELL_W + GAP),
                              GAP + len(TIERS) * (LABEL_H + CELL_H + GAP)), BACKDROP)
    draw = ImageDraw.Draw(sheet)
    for row, (tier, size) in enumerate(TIERS):
        for column, (screen, seconds, _) in enumerate(SCREENS):
            x = GAP + column * (CELL_W + GAP)
            y = GAP + row * (LABEL_H + CELL_H + GAP)
            draw.text((x, y + 2), "%s %s - %s at %d s" % (tier, size, screen, seconds), fill=LABEL_COLOUR)
            with Image.open(shots[tier][screen]) as shot:
                sheet.paste(fit(shot), (x, y + LABEL_H))
    return sheet


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("wbrn")
    parser.add_argument("out")
    parser.add_argument("--keep", help="folder for the full-size screenshots")
    parser.add_argument("--content", help="content folder (default: the program's own)")
    parser.add_argument("--seed", type=int, default=7)
    args = parser.parse_args()
    content = ["--content", args.content] if args.content else []
    with tempfile.TemporaryDirectory() as scratch:
        folder = args.keep or scratch
        os.makedirs(folder, exist_ok=True)
        jobs = {}
        with ThreadPoolExecutor(max_workers=os.cpu_count() or 4) as pool:
            for tier, size in TIERS:
                for screen, seconds, extra in SCREENS:
                    shot = os.path.join(folder, "%s_%s.png" % (tier, screen))
                    jobs[(tier, screen)] = pool.submit(take_screenshot, args.wbrn, extra + content, size,
                                                       seconds, shot, args.seed)
        shots = {tier: {} for tier, _ in TIERS}
        for (tier, screen), job in jobs.items():
            shots[tier][screen] = job.result()
        sheet = review_sheet(shots)
    # A 256-colour palette keeps the sheet small; it is for review, not for pixels.
    sheet.quantize(256, method=Image.Quantize.FASTOCTREE, dither=Image.Dither.FLOYDSTEINBERG).save(
        args.out, optimize=True)
    print("%s: %dx%d, %d KB" % (args.out, sheet.width, sheet.height, os.path.getsize(args.out) // 1024))


if __name__ == "__main__":
    sys.exit(main())
