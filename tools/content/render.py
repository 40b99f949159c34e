"""Rasterises the pictures of content/art at one tier's scale."""
import math
import os
import sys

import zlib

import cairo
import numpy
from PIL import Image

CONTENT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "content")
sys.path.insert(0, os.path.abspath(CONTENT))

from art.catalog import all_pictures, JPEG  # noqa: E402  (the path is set just above)

# Backgrounds are big soft gradients (sky, moon glow), where 8-bit colour and even more the
# 16-bit colour the game loads the play background at show as bands; they are drawn at 10 bits a
# channel and dithered down. JPEG takes the noise cheaply; PNG files would grow several times.
DITHERED_KINDS = (JPEG,)


def pixel_size(picture, scale):
    return math.ceil(picture.width * scale), math.ceil(picture.height * scale)


def _draw(picture, scale, surface_format):
    w, h = pixel_size(picture, scale)
    surface = cairo.ImageSurface(surface_format, w, h)
    ctx = cairo.Context(surface)
    ctx.scale(scale, scale)
    picture.draw(ctx, picture.width, picture.height)
    surface.flush()
    return surface


def _plain(picture, scale):
    surface = _draw(picture, scale, cairo.FORMAT_ARGB32)
    # cairo keeps premultiplied native-endian ARGB; Pillow's "BGRa" unpacks exactly that.
    return Image.frombuffer("RGBA", (surface.get_width(), surface.get_height()), bytes(surface.get_data()),
                            "raw", "BGRa", surface.get_stride(), 1)


def _dithered(picture, scale):
    """Colour from a 10-bit drawing over black (so premultiplied), alpha from the 8-bit one, then
    unpremultiplied and rounded to the levels of the picture's depth with triangular noise one
    level wide, seeded by the name so every build writes the same pixels."""
    alpha = numpy.asarray(_plain(picture, scale).getchannel("A"), dtype=numpy.float32)
    deep = _draw(picture, scale, cairo.FORMAT_RGB30)
    w, h = deep.get_width(), deep.get_height()
    words = numpy.frombuffer(bytes(deep.get_data()), dtype=numpy.uint32).reshape(h, -1)[:, :w]
    premultiplied = numpy.stack([(words >> 20) & 1023, (words >> 10) & 1023, words & 1023], axis=-1)
    top = numpy.array([(1 << bits) - 1 for bits in picture.depth], dtype=numpy.float32)
    levels = premultiplied.astype(numpy.float32) * (top / 1023)
    levels *= (255 / numpy.maximum(alpha, 1))[..., None]
    noise = numpy.random.default_rng(zlib.crc32(picture.name.encode()))
    levels += noise.random((h, w, 1), dtype=numpy.float32) - noise.random((h, w, 1), dtype=numpy.float32)
    levels = numpy.clip(numpy.floor(levels + 0.5), 0, top)
    rgb = numpy.floor(levels * (255 / top) + 0.5).astype(numpy.uint8)
    rgba = numpy.dstack([rgb, alpha.astype(numpy.uint8)])
    rgba[alpha == 0] = 0
    return Image.fromarray(rgba, "RGBA")


def render(picture, scale):
    """The picture as a straight-alpha RGBA PIL image of its tier size."""
    return (_dithered if picture.kind in DITHERED_KINDS else _plain)(picture, scale)
