"""The activity indicator's twelve frames: a ring of dots whose bright head goes round."""
import math

from . import paint as p
from .catalog import Picture, SPINNER

FRAMES = 12
SIZE = 40


def _frame(index):
    def draw(ctx, w, h):
        for i in range(FRAMES):
            age = (index - i) % FRAMES  # 0 is the head of the turn
            a = 2 * math.pi * i / FRAMES - math.pi / 2
            x, y = w / 2 + 14 * math.cos(a), h / 2 + 14 * math.sin(a)
            p.circle(ctx, x, y, 3.4 - age * 0.12)
            p.fill(ctx, p.MOON, max(0.15, 1 - age / 9))
    return draw


def pictures():
    return [Picture("ccactivityindicator_%d.gif" % (i + 1), SIZE, SIZE, _frame(i), SPINNER)
            for i in range(FRAMES)]
