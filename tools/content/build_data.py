"""Writes the data plists, the physics shapes and the particle burst.

usage: build_data.py DATA_SOURCE_DIR PLISTS_OUT_DIR COMMON_OUT_DIR
"""
import base64
import gzip
import io
import os
import plistlib
import shutil
import sys

from render import all_pictures, render
from art.catalog import COMMON, COMMON_SCALE
from art.props import PROPS, POWERS

PTM_RATIO = 32
MAX_VERTICES = 8  # Box2D's polygon limit
# Categories: the bird touches everything; props and tokens only report touching the bird.
BIRD_FILTER, PROP_FILTER, POWER_FILTER = (0x0001, 0xFFFF), (0x0002, 0x0001), (0x0008, 0x0001)
HANGING = {3}
PARTICLE = "magic1.plist"


def convex_hull(points):
    points = sorted(set(points))
    if len(points) < 3:
        return points

    def half(seq):
        hull = []
        for pt in seq:
            while len(hull) >= 2 and _cross(hull[-2], hull[-1], pt) <= 0:
                hull.pop()
            hull.append(pt)
        return hull[:-1]
    return half(points) + half(reversed(points))


def _cross(o, a, b):
    return (a[0] - o[0]) * (b[1] - o[1]) - (a[1] - o[1]) * (b[0] - o[0])


def simplify(hull, limit=MAX_VERTICES):
    """Drops the vertex whose removal loses the least area until the polygon fits Box2D."""
    hull = list(hull)
    while len(hull) > limit:
        n = len(hull)
        losses = [abs(_cross(hull[i - 1], hull[i], hull[(i + 1) % n])) for i in range(n)]
        del hull[losses.index(min(losses))]
    return hull


def outline(image, anchor):
    """Convex outline of the opaque pixels, in points relative to the anchor, y up, counter-clockwise."""
    w, h = image.size
    channel = image.getchannel("A")
    solid = min(96, channel.getextrema()[1] // 2)  # faint pictures (a shadow) still get an outline
    alpha = channel.load()
    points = []
    for y in range(h):
        for x in range(w):
            if alpha[x, y] > solid:
                points += [(x, y), (x + 1, y), (x, y + 1), (x + 1, y + 1)]
    ax, ay = anchor[0] * w, (1 - anchor[1]) * h
    # y-down pixels to y-up points; the flip turns the hull's winding counter-clockwise
    hull = simplify(convex_hull(points))
    return [(px - ax, ay - py) for px, py in reversed(hull)]


def body(image, anchor, filters):
    category, mask = filters
    polygon = outline(image, anchor)
    return {
        "anchorpoint": "{%g,%g}" % anchor,
        "fixtures": [{
            "density": 1.0, "friction": 0.0, "restitution": 0.0,
            "filter_categoryBits": category, "filter_maskBits": mask, "filter_groupIndex": 0,
            "isSensor": True,  # contacts are reported, never resolved: play is judged on positions
            "id": "",
            "fixture_type": "POLYGON",
            "polygons": [["{%g,%g}" % pt for pt in polygon]],
        }],
    }


def shapes(pictures):
    first_frames = {pic.name: pic for pic in pictures}

    def image(frame):
        return render(first_frames[frame], 1)
    bodies = {}
    for bird in (1, 2):
        bodies["bird%d_normal" % bird] = body(image("bird%d_1.png" % bird), (0.5, 0), BIRD_FILTER)
    for n in PROPS:
        hangs = n in HANGING or n % 2 == 0  # companions hang from the ground line
        bodies["prop%d" % n] = body(image("prop%d_1.png" % n), (0.5, 1 if hangs else 0), PROP_FILTER)
    for k in POWERS:
        bodies["power%d" % k] = body(image("power%d_1.png" % k), (0.5, 0.5), POWER_FILTER)
    return {"metadata": {"format": 1, "ptm_ratio": PTM_RATIO}, "bodies": bodies}


def write_common_pictures(pictures, common_dir):
    written = {}
    for pic in pictures:
        if pic.kind == COMMON:
            path = os.path.join(common_dir, pic.name)
            render(pic, COMMON_SCALE).save(path, "PNG")
            written[pic.name] = path
    return written


def particle(source, texture_path):
    with open(source, "rb") as f:
        emitter = plistlib.load(f)
    with open(texture_path, "rb") as f:
        packed = gzip.compress(f.read(), mtime=0)
    # embedded too, for readers that look for the texture beside the plist in another folder
    emitter["textureImageData"] = base64.b64encode(packed).decode("ascii")
    return emitter


def main():
    source_dir, plists_dir, common_dir = sys.argv[1:4]
    os.makedirs(plists_dir, exist_ok=True)
    os.makedirs(common_dir, exist_ok=True)
    pictures = all_pictures()
    for name in sorted(os.listdir(source_dir)):
        if name.endswith(".plist") and name != PARTICLE:
            shutil.copyfile(os.path.join(source_dir, name), os.path.join(plists_dir, name))
    with open(os.path.join(plists_dir, "shapes.plist"), "wb") as f:
        plistlib.dump(shapes(pictures), f, sort_keys=False)
    textures = write_common_pictures(pictures, common_dir)
    emitter = particle(os.path.join(source_dir, PARTICLE), textures[plistlib.load(
        open(os.path.join(source_dir, PARTICLE), "rb"))["textureFileName"]])
    with open(os.path.join(common_dir, PARTICLE), "wb") as f:
        plistlib.dump(emitter, f, sort_keys=False)


if __name__ == "__main__":
    main()
