"""Sprite-sheet packing: trims frames, places them with a skyline packer, writes the atlas plist."""
import plistlib

PADDING = 2  # pixels between frames, so filtering never bleeds a neighbour in


class Frame:
    def __init__(self, name, image):
        self.name = name
        self.source_size = image.size
        box = image.getchannel("A").getbbox() or (0, 0, 1, 1)
        self.trim = box  # (left, top, right, bottom) inside the untrimmed image, y down
        self.image = image.crop(box)
        self.position = None

    @property
    def size(self):
        return self.image.size


def _skyline_place(skyline, width, w, h):
    """Lowest spot for a w x h box on the skyline [(x, y, seg_width)]; returns (x, y, index)."""
    best = None
    for i, (x, _, _) in enumerate(skyline):
        if x + w > width:
            break
        top, span, j = 0, 0, i
        while span < w:
            top = max(top, skyline[j][1])
            span += skyline[j][2]
            j += 1
        if best is None or top < best[1]:
            best = (x, top, i)
    return best


def _skyline_add(skyline, x, y, w):
    merged = [(x, y, w)]
    for sx, sy, sw in skyline:
        end = sx + sw
        if end <= x or sx >= x + w:
            merged.append((sx, sy, sw))
            continue
        if sx < x:
            merged.append((sx, sy, x - sx))
        if end > x + w:
            merged.append((x + w, sy, end - x - w))
    merged.sort()
    skyline[:] = merged


def place(frames, width):
    """Places every frame; returns the used height. Frames wider than width do not fit."""
    skyline = [(0, 0, width)]
    height = 0
    for frame in sorted(frames, key=lambda f: (-f.size[1], -f.size[0], f.name)):
        w, h = frame.size[0] + PADDING, frame.size[1] + PADDING
        spot = _skyline_place(skyline, width, w, h)
        if spot is None:
            raise ValueError("frame %s is wider than the sheet" % frame.name)
        frame.position = (spot[0], spot[1])
        _skyline_add(skyline, spot[0], spot[1] + h, w)
        height = max(height, spot[1] + h)
    return height


def choose_width(frames):
    area = sum((f.size[0] + PADDING) * (f.size[1] + PADDING) for f in frames)
    widest = max(f.size[0] + PADDING for f in frames)
    width = 256
    while width * width < area * 1.15 or width < widest:
        width *= 2
    return width


def pack(frames, make_image):
    """Packs frames into one atlas made by make_image(size); returns the atlas."""
    width = choose_width(frames)
    height = place(frames, width)
    height = (height + 3) // 4 * 4
    atlas = make_image((width, height))
    for frame in frames:
        atlas.paste(frame.image, frame.position)
    return atlas


def _frame_entry(frame):
    (sw, sh), (left, top, right, bottom) = frame.source_size, frame.trim
    w, h = right - left, bottom - top
    x, y = frame.position
    off_x = left + w / 2 - sw / 2
    off_y = sh / 2 - (top + h / 2)  # y up, as sheet readers expect
    return {
        "frame": "{{%d,%d},{%d,%d}}" % (x, y, w, h),
        "offset": "{%g,%g}" % (off_x, off_y),
        "rotated": False,
        "sourceColorRect": "{{%d,%d},{%d,%d}}" % (left, top, w, h),
        "sourceSize": "{%d,%d}" % (sw, sh),
    }


def sheet_plist(frames, texture_name, atlas_size):
    return plistlib.dumps({
        "frames": {f.name: _frame_entry(f) for f in frames},
        "metadata": {
            "format": 2,
            "textureFileName": texture_name,
            "realTextureFileName": texture_name,
            "size": "{%d,%d}" % atlas_size,
        },
    }, fmt=plistlib.FMT_XML)
