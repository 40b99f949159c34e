"""The sheet writer's own checks: texture round trip, packing and trim geometry, shape outlines."""
import math
import os
import plistlib
import tempfile
import unittest

from PIL import Image

import build_data
import pack
import pvr


def _picture(size, box):
    image = Image.new("RGBA", size, (0, 0, 0, 0))
    image.paste((200, 10, 30, 255), box)
    return image


class PvrCczTest(unittest.TestCase):
    def test_round_trip_and_header(self):
        rgba = bytes(range(256)) * 3  # 8 x 24 pixels
        with tempfile.TemporaryDirectory() as folder:
            path = os.path.join(folder, "t.pvr.ccz")
            pvr.write_pvr_ccz(path, 8, 24, rgba)
            self.assertEqual(pvr.read_pvr_ccz(path), (8, 24, rgba))
            with open(path, "rb") as f:
                head = f.read(16)
        self.assertEqual(head[:8], b"CCZ!\x00\x00\x00\x02")
        self.assertEqual(int.from_bytes(head[12:16], "big"), 52 + len(rgba))

    def test_rejects_damaged_files(self):
        with tempfile.TemporaryDirectory() as folder:
            path = os.path.join(folder, "t.pvr.ccz")
            pvr.write_pvr_ccz(path, 2, 2, bytes(16))
            with open(path, "rb") as f:
                data = f.read()
            for damaged in (b"CCZp" + data[4:], data[:12] + (99).to_bytes(4, "big") + data[16:]):
                with open(path, "wb") as f:
                    f.write(damaged)
                with self.assertRaises(ValueError):
                    pvr.read_pvr_ccz(path)
        with self.assertRaises(ValueError):
            pvr.pvr_bytes(2, 2, bytes(15))


class PackTest(unittest.TestCase):
    def test_frames_do_not_overlap(self):
        frames = [pack.Frame("f%d" % i, _picture((20 + i * 7 % 40, 10 + i * 13 % 50), (0, 0, 5, 5)))
                  for i in range(40)]
        frames += [pack.Frame("big", _picture((300, 40), (0, 0, 300, 40)))]
        pack.pack(frames, lambda size: Image.new("RGBA", size))
        boxes = [(f.position[0], f.position[1], f.position[0] + f.size[0], f.position[1] + f.size[1])
                 for f in frames]
        for i, a in enumerate(boxes):
            for b in boxes[i + 1:]:
                self.assertFalse(a[0] < b[2] and b[0] < a[2] and a[1] < b[3] and b[1] < a[3], (a, b))

    def test_trimmed_frame_entry(self):
        """A 28x26 picture in a 32x32 canvas, 4 from the left and 5 from the top."""
        frame = pack.Frame("coin.png", _picture((32, 32), (4, 5, 32, 31)))
        atlas = pack.pack([frame], lambda size: Image.new("RGBA", size))
        entry = plistlib.loads(pack.sheet_plist([frame], "t.pvr.ccz", atlas.size))["frames"]["coin.png"]
        self.assertEqual(entry["sourceColorRect"], "{{4,5},{28,26}}")
        self.assertEqual(entry["sourceSize"], "{32,32}")
        self.assertEqual(entry["offset"], "{2,-2}")
        x, y = frame.position
        self.assertEqual(atlas.getpixel((x, y)), (200, 10, 30, 255))


class OutlineTest(unittest.TestCase):
    def test_outline_is_counter_clockwise_about_the_anchor(self):
        image = _picture((40, 30), (10, 0, 30, 30))
        for anchor, ys in (((0.5, 0), (0, 30)), ((0.5, 1), (-30, 0))):
            points = build_data.outline(image, anchor)
            area = sum(a[0] * b[1] - b[0] * a[1] for a, b in zip(points, points[1:] + points[:1]))
            self.assertGreater(area, 0)
            self.assertEqual({min(p[0] for p in points), max(p[0] for p in points)}, {-10, 10})
            self.assertEqual((min(p[1] for p in points), max(p[1] for p in points)), ys)

    def test_simplify_keeps_box2d_limit(self):
        ring = [(round(100 * math.cos(a / 10)), round(100 * math.sin(a / 10))) for a in range(63)]
        hull = build_data.simplify(build_data.convex_hull(ring))
        self.assertLessEqual(len(hull), build_data.MAX_VERTICES)


if __name__ == "__main__":
    unittest.main()
