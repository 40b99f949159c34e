"""Rasterising: dithered picture files keep their shape and lose their bands."""
import unittest

import cairo
import numpy

import render
from art.catalog import Picture, PNG, JPEG, SHEET  # noqa: E402  (render puts content/ on the path)


def _ramp(ctx, w, h):
    """A dark sky ramp, gentler than one step of 16-bit colour every few rows."""
    gradient = cairo.LinearGradient(0, 0, 0, h)
    gradient.add_color_stop_rgb(0, 0.04, 0.03, 0.12)
    gradient.add_color_stop_rgb(1, 0.11, 0.09, 0.27)
    ctx.set_source(gradient)
    ctx.rectangle(0, 0, w, h)
    ctx.fill()


def _disc(ctx, w, h):
    """The ramp in a disc, so the picture has clear, soft-edged and opaque pixels."""
    ctx.arc(w / 2, h / 2, w * 0.45, 0, 6.2832)
    ctx.clip()
    _ramp(ctx, w, h)


class DitherTest(unittest.TestCase):
    def test_alpha_and_colour_follow_the_plain_drawing(self):
        picture = Picture("t.jpeg", 64, 64, _disc, JPEG)
        plain = numpy.asarray(render._plain(picture, 2)).astype(int)
        dithered = numpy.asarray(render.render(picture, 2)).astype(int)
        numpy.testing.assert_array_equal(dithered[..., 3], plain[..., 3])
        opaque = plain[..., 3] == 255
        self.assertLessEqual(numpy.abs(dithered[..., :3] - plain[..., :3])[opaque].max(), 2)
        self.assertTrue((dithered[plain[..., 3] == 0] == 0).all())

    def test_low_colour_picture_sits_on_its_levels_and_averages_true(self):
        picture = Picture("t.jpeg", 64, 256, _ramp, JPEG, depth=(5, 6, 5))
        image = numpy.asarray(render.render(picture, 1)).astype(float)
        truth = numpy.asarray(render._plain(picture, 1)).astype(float)
        window = numpy.ones(16) / 16
        for channel, bits in enumerate((5, 6, 5)):
            top = (1 << bits) - 1
            levels = {numpy.floor(level * 255 / top + 0.5) for level in range(top + 1)}
            self.assertTrue(set(numpy.unique(image[..., channel])) <= levels)
            # Averaged over a patch the dithered rows follow the ramp, where rounding each pixel
            # to its level would be off by up to half a level (4 in red and blue).
            rows, true_rows = (numpy.convolve(a[..., channel].mean(axis=1), window, mode="valid")
                               for a in (image, truth))
            self.assertLess(numpy.abs(rows - true_rows).max(), 1.2)

    def test_sheet_frames_and_png_files_keep_the_plain_path(self):
        for kind in (SHEET, PNG):
            picture = Picture("t.png", 32, 32, _disc, kind)
            self.assertEqual(render.render(picture, 1).tobytes(), render._plain(picture, 1).tobytes())


if __name__ == "__main__":
    unittest.main()
