"""Rasterises the pictures of content/art at one tier's scale."""
import math
import os
import sys

import cairo
from PIL import Image

CONTENT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "content")
sys.path.insert(0, os.path.abspath(CONTENT))

from art.catalog import all_pictures  # noqa: E402  (the path is set just above)


def pixel_size(picture, scale):
    return math.ceil(picture.width * scale), math.ceil(picture.height * scale)


def render(picture, scale):
    """The picture as a straight-alpha RGBA PIL image of its tier size."""
    w, h = pixel_size(picture, scale)
    surface = cairo.ImageSurface(cairo.FORMAT_ARGB32, w, h)
    ctx = cairo.Context(surface)
    ctx.scale(scale, scale)
    picture.draw(ctx, picture.width, picture.height)
    surface.flush()
    # cairo keeps premultiplied native-endian ARGB; Pillow's "BGRa" unpacks exactly that.
    return Image.frombuffer("RGBA", (w, h), bytes(surface.get_data()), "raw", "BGRa",
                            surface.get_stride(), 1)
