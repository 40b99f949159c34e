"""Obstacles ("prop" + n), their ground companions (n + 1), the spell projectile and the power tokens.

Obstacles stand on their canvas bottom (the ground line) and face left, towards the bird;
the hanging one (3) hangs from its canvas top, which the game puts at the top of the screen.
Companions hang from the ground line downwards, over the front of the path.
"""
import math

from . import paint as p
from .catalog import Picture, SHEET


def _zombie(ctx, w, h, frame):
    sway = (-3, 0, 3)[frame - 1]
    cx = w / 2 + 2
    for leg_x in (-7, 6):  # legs in torn trousers
        p.rounded_rect(ctx, cx + leg_x - 4, h - 26, 9, 26, 3)
        p.fill_and_outline(ctx, p.RAGS, p.INK, 1.4)
        p.ellipse(ctx, cx + leg_x - 2, h - 2, 7, 3)
        p.fill_and_outline(ctx, p.rgb("3a2c25"), p.INK, 1.2)
    p.polygon(ctx, [(cx - 13, h - 24), (cx + 13, h - 24), (cx + 11, h - 56), (cx - 12, h - 56)])
    p.fill_and_outline(ctx, p.rgb("6b5a8e"), p.INK, 1.5)
    for x in (-9, -2, 6):  # ragged hem
        p.polygon(ctx, [(cx + x, h - 24), (cx + x + 4, h - 18), (cx + x + 7, h - 24)])
        p.fill(ctx, p.rgb("6b5a8e"))
    _zombie_arm(ctx, cx - 8, h - 50 + sway, sway)
    _zombie_head(ctx, cx - 1, h - 65 - abs(sway) / 2, sway)
    _zombie_arm(ctx, cx - 2, h - 46 - sway, -sway)


def _zombie_arm(ctx, x, y, sway):
    ctx.move_to(x, y)
    ctx.line_to(x - 20, y - 2 + sway)
    p.stroke(ctx, p.INK, 8.5)
    ctx.move_to(x, y)
    ctx.line_to(x - 20, y - 2 + sway)
    p.stroke(ctx, p.ZOMBIE, 6)
    for f in (-2, 0, 2):
        ctx.move_to(x - 20, y - 2 + sway + f)
        ctx.line_to(x - 25, y - 2 + sway + f * 1.3)
        p.stroke(ctx, p.ZOMBIE_DARK, 1.6)


def _zombie_head(ctx, x, y, sway):
    ctx.save()
    ctx.translate(x, y)
    ctx.rotate(math.radians(sway * 2))
    p.rounded_rect(ctx, -12, -13, 24, 25, 9)
    p.fill_and_outline(ctx, p.ZOMBIE, p.INK, 1.5)
    for hx in (-8, -2, 4, 9):  # tufts of hair
        p.polygon(ctx, [(hx - 3, -11), (hx, -17), (hx + 3, -11)])
        p.fill(ctx, p.rgb("2b2a3a"))
    p.circle(ctx, -5, -2, 4.2)
    p.fill_and_outline(ctx, p.rgb("fff6c0"), p.INK, 1)
    p.circle(ctx, -6, -2, 1.7)
    p.fill(ctx, p.RED)
    p.circle(ctx, 4, -3, 3)
    p.fill_and_outline(ctx, p.rgb("fff6c0"), p.INK, 1)
    p.circle(ctx, 3.5, -3, 1.2)
    p.fill(ctx, p.RED)
    p.rounded_rect(ctx, -8, 4, 11, 4 + abs(sway) / 2, 1.5)
    p.fill(ctx, p.INK)
    for tx in (-6, -2):
        p.polygon(ctx, [(tx, 4), (tx + 2, 6), (tx + 3, 4)])
        p.fill(ctx, p.BONE)
    ctx.move_to(6, 3)
    ctx.line_to(9, 8)
    p.stroke(ctx, p.ZOMBIE_DARK, 1.2)
    ctx.restore()


def _ghost(ctx, w, h, frame):
    bob = (0, -3, -5)[frame - 1]
    wave = (0, 2.5, -2.5)[frame - 1]
    cx, top = w / 2, 6 + bob + 3
    ctx.move_to(cx - 20, top + 26)
    ctx.curve_to(cx - 22, top - 6, cx + 22, top - 6, cx + 20, top + 26)
    ctx.curve_to(cx + 22, h - 26, cx + 18 + wave, h - 12, cx + 12 + wave, h - 2)
    for i, x in enumerate((6, -2, -10, -18)):
        dip = 8 if i % 2 == 0 else 2
        ctx.curve_to(cx + x + 4 + wave, h - dip, cx + x - 2 + wave, h - dip,
                     cx + x - 4 + wave, h - 6 - dip / 2)
    ctx.curve_to(cx - 24, h - 24, cx - 22, top + 40, cx - 20, top + 26)
    ctx.close_path()
    ghost_fill = p.vertical_gradient(top, h, [(0, p.GHOST), (1, p.rgb("a9c2ea"), 0.85)])
    ctx.set_source(ghost_fill)
    ctx.fill_preserve()
    p.stroke(ctx, p.rgb("3a4a7a"), 1.5)
    for sx, sy, r in ((-14, 36, 7), (14, 38, 6)):  # little arms, raised to scare
        p.ellipse(ctx, cx + sx, top + sy + wave, r, r * 0.6)
        p.fill_and_outline(ctx, p.GHOST, p.rgb("3a4a7a"), 1.2)
    for ex in (-9, 3):
        p.ellipse(ctx, cx + ex, top + 17, 4.2, 6)
        p.fill(ctx, p.INK)
        p.circle(ctx, cx + ex - 1.5, top + 15, 1.4)
        p.fill(ctx, p.WHITE)
    p.ellipse(ctx, cx - 3, top + 31, 5, 4 + abs(wave))
    p.fill(ctx, p.INK)
    p.glow(ctx, cx, top + 24, 34, p.rgb("bfe3ff"), 0.18)


def _spider(ctx, w, h, frame):
    cx = w / 2
    body_y = h - 20
    ctx.move_to(cx, 0)
    ctx.line_to(cx, body_y - 10)
    p.stroke(ctx, p.rgb("d8d8ee"), 1.2, 0.9)
    wiggle = 3 if frame == 2 else -1
    for side in (-1, 1):
        for i, (dx, dy) in enumerate(((14, -9), (17, -2), (16, 6), (12, 12))):
            k = wiggle if i % 2 == 0 else -wiggle
            knee = (cx + side * (dx * 0.65), body_y + dy * 0.5 - 7 + k)
            foot = (cx + side * dx, body_y + dy + k)
            ctx.move_to(cx + side * 4, body_y)
            ctx.line_to(*knee)
            ctx.line_to(*foot)
            p.stroke(ctx, p.INK, 2.6)
    p.ellipse(ctx, cx, body_y, 11, 12)
    p.fill_and_outline(ctx, p.rgb("2b1f3f"), p.INK, 1.4)
    p.polygon(ctx, [(cx - 3, body_y - 2), (cx, body_y - 6), (cx + 3, body_y - 2), (cx, body_y + 3)])
    p.fill(ctx, p.RED)
    p.circle(ctx, cx, body_y + 11, 7)
    p.fill_and_outline(ctx, p.rgb("3a2a55"), p.INK, 1.3)
    for ex in (-3, 3):
        p.circle(ctx, cx + ex, body_y + 12, 2.2)
        p.fill(ctx, p.rgb("ffe066"))
        p.circle(ctx, cx + ex, body_y + 12.5, 0.9)
        p.fill(ctx, p.INK)
    _cobweb(ctx, w)


def _cobweb(ctx, w):
    """A tuft of web where the thread leaves the top of the screen."""
    cx = w / 2
    for a in range(0, 181, 30):
        rad = math.radians(a)
        ctx.move_to(cx, 0)
        ctx.line_to(cx + 24 * math.cos(rad), 22 * math.sin(rad))
    for r in (8, 15, 22):
        ctx.move_to(cx + r, 0)
        for a in range(30, 181, 30):
            rad = math.radians(a)
            ctx.line_to(cx + r * math.cos(rad), r * 0.92 * math.sin(rad))
    p.stroke(ctx, p.rgb("d8d8ee"), 0.9, 0.75)


def _tombstone(ctx, w, h, frame):
    x0, x1, top = 5, w - 5, 4
    ctx.move_to(x0, h)
    ctx.line_to(x0, top + 16)
    ctx.arc(w / 2, top + 16, (x1 - x0) / 2, math.pi, 0)
    ctx.line_to(x1, h)
    ctx.close_path()
    ctx.set_source(p.vertical_gradient(top, h, [(0, p.STONE_LIGHT), (1, p.STONE_DARK)]))
    ctx.fill_preserve()
    p.stroke(ctx, p.INK, 1.6)
    p.text(ctx, "RIP", w / 2, top + 20, 11, p.STONE_DARK, family="Fantasma")
    ctx.move_to(x0 + 9, top + 4)
    ctx.line_to(x0 + 6, top + 10)
    ctx.line_to(x0 + 9, top + 13)
    p.stroke(ctx, p.INK, 1.1)
    for mx, my in ((10, h - 8), (w - 12, h - 14)):  # moss
        p.ellipse(ctx, mx, my, 5, 2.5)
        p.fill(ctx, p.GRASS_LIGHT, 0.9)


def _pumpkin(ctx, w, h, frame):
    cx, cy = w / 2, h - 18
    p.rounded_rect(ctx, cx - 3, cy - 23, 6, 9, 2)
    p.fill_and_outline(ctx, p.GRASS, p.INK, 1.2)
    for dx, rx in ((-12, 11), (12, 11), (0, 13)):
        p.ellipse(ctx, cx + dx, cy, rx, 17)
        p.fill_and_outline(ctx, p.PUMPKIN if dx == 0 else p.PUMPKIN_DARK, p.INK, 1.4)
    light = p.CANDLE if frame == 1 else p.GLOW
    for ex in (-9, 8):
        p.polygon(ctx, [(cx + ex - 5, cy - 2), (cx + ex, cy - 10), (cx + ex + 5, cy - 2)])
        p.fill(ctx, light)
    p.polygon(ctx, [(cx - 12, cy + 4), (cx - 6, cy + 6), (cx - 3, cy + 3), (cx, cy + 7),
                    (cx + 3, cy + 3), (cx + 6, cy + 6), (cx + 12, cy + 4), (cx + 5, cy + 12),
                    (cx - 5, cy + 12)])
    p.fill(ctx, light)
    p.glow(ctx, cx, cy, 26 if frame == 1 else 30, p.CANDLE, 0.22)


def _cauldron(ctx, w, h, frame):
    cx = w / 2
    for lx in (-14, 14):
        ctx.move_to(cx + lx, h - 10)
        ctx.line_to(cx + lx * 1.2, h)
        p.stroke(ctx, p.INK, 3)
    p.ellipse(ctx, cx, h - 20, 22, 17)
    p.fill_and_outline(ctx, p.rgb("2a2638"), p.INK, 1.6)
    p.shine(ctx, cx - 9, h - 26, 5, 3, 0.18)
    p.ellipse(ctx, cx, h - 34, 21, 5)
    p.fill_and_outline(ctx, p.rgb("3b3550"), p.INK, 1.4)
    p.ellipse(ctx, cx, h - 34, 17, 3.2)
    p.fill(ctx, p.rgb("7cf06a"))
    bubbles = {1: ((-6, 4, 3), (5, 8, 2.2)), 2: ((-2, 9, 3.4), (8, 4, 2)),
               3: ((4, 12, 2.6), (-9, 6, 2.4))}[frame]
    for bx, by, r in bubbles:
        p.circle(ctx, cx + bx, h - 34 - by, r)
        p.fill_and_outline(ctx, p.rgb("9cff8a"), p.rgb("2f7a2a"), 0.9)
    p.glow(ctx, cx, h - 38, 24, p.rgb("7cf06a"), 0.3)


def _projectile(ctx, w, h, frame):
    cx, cy = w / 2 + 4, h - 36
    for i in range(4):  # sparkling trail, behind the charm
        p.circle(ctx, cx - 10 - i * 5, cy + (i % 2) * 3 - 1, 2.5 - i * 0.5)
        p.fill(ctx, p.SPELL, 0.8 - i * 0.18)
    p.glow(ctx, cx, cy, 26, p.SPELL_DEEP, 0.55)
    p.glow(ctx, cx, cy, 18, p.SPELL, 1.0)
    p.circle(ctx, cx, cy, 9)
    p.fill_and_outline(ctx, p.rgb("bff8ff"), p.SPELL_DEEP, 1.5)
    p.star_path(ctx, cx, cy, 12, 3, 4, math.radians(frame * 30))
    p.fill(ctx, p.WHITE)


def _grass(ctx, w, seed, colour=p.GRASS_LIGHT):
    rnd = p.seeded(seed)
    for _ in range(int(w / 3)):
        x = rnd.uniform(2, w - 2)
        length = rnd.uniform(4, 10)
        ctx.move_to(x, 0)
        ctx.line_to(x + rnd.uniform(-3, 3), length)
        p.stroke(ctx, colour, 1.6)


def _grave_dirt(ctx, w, h, frame):
    p.ellipse(ctx, w / 2, 2, w / 2 - 2, 9)
    p.fill_and_outline(ctx, p.rgb("3a2616"), p.INK, 1.2)
    for x, y in ((12, 3), (26, 6), (42, 4), (50, 2)):
        p.circle(ctx, x, y, 2.6)
        p.fill(ctx, p.rgb("5b3d24"))
    _grass(ctx, w, 2)


def _spider_shadow(ctx, w, h, frame):
    p.ellipse(ctx, w / 2, 2, w / 2 - 2, 4)
    p.fill(ctx, p.BLACK, 0.35)


def _flowers(ctx, w, h, frame):
    _grass(ctx, w, 6)
    for x, colour in ((14, p.rgb("e0d0ff")), (34, p.rgb("ffd0e8"))):
        p.circle(ctx, x, 5, 3)
        p.fill(ctx, colour)
        p.circle(ctx, x, 5, 1.2)
        p.fill(ctx, p.GOLD)


def _leaves(ctx, w, h, frame):
    for x, a in ((10, 20), (24, -25), (40, 15)):
        ctx.save()
        ctx.translate(x, 4)
        ctx.rotate(math.radians(a))
        p.ellipse(ctx, 0, 0, 7, 3.5)
        p.fill_and_outline(ctx, p.GRASS_LIGHT, p.INK, 1)
        ctx.restore()
    ctx.move_to(4, 2)
    ctx.curve_to(16, 10, 30, -2, w - 4, 6)
    p.stroke(ctx, p.GRASS, 1.6)


def _bones(ctx, w, h, frame):
    for x, y, a in ((14, 4, 15), (34, 6, -20)):
        ctx.save()
        ctx.translate(x, y)
        ctx.rotate(math.radians(a))
        ctx.move_to(-7, 0)
        ctx.line_to(7, 0)
        p.stroke(ctx, p.INK, 4)
        ctx.move_to(-7, 0)
        ctx.line_to(7, 0)
        p.stroke(ctx, p.BONE, 2.2)
        for end in (-7, 7):
            p.circle(ctx, end, -1.3, 1.8)
            p.circle(ctx, end, 1.3, 1.8)
            p.fill(ctx, p.BONE)
        ctx.restore()


def _mist(ctx, w, h, frame):
    for x, y, rx in ((16, 3, 16), (36, 5, 18), (52, 2, 12)):
        p.ellipse(ctx, x, y, rx, 4)
        p.fill(ctx, p.GHOST, 0.3)


# n -> (size, draw, frame count). Odd numbers are the obstacles, even their companions.
PROPS = {
    1: ((56, 86), _zombie, 3),
    2: ((60, 14), _grave_dirt, 1),
    3: ((60, 296), _spider, 2),
    4: ((48, 8), _spider_shadow, 1),
    5: ((44, 54), _tombstone, 1),
    6: ((48, 12), _flowers, 1),
    7: ((54, 46), _pumpkin, 2),
    8: ((50, 12), _leaves, 1),
    9: ((54, 50), _cauldron, 3),
    10: ((48, 12), _bones, 1),
    11: ((60, 80), _ghost, 3),
    12: ((64, 10), _mist, 1),
    13: ((60, 60), _projectile, 3),
}


def _potion(ctx, w, h, frame):
    cx, cy = w / 2, h / 2 + 4
    p.rounded_rect(ctx, cx - 4, cy - 16, 8, 7, 2)
    p.fill_and_outline(ctx, p.rgb("8a5a2a"), p.INK, 1.2)
    p.circle(ctx, cx, cy, 11)
    p.fill_and_outline(ctx, p.rgb("b04fe0"), p.INK, 1.4)
    p.shine(ctx, cx - 4, cy - 4, 3, 2, 0.5 if frame == 1 else 0.8)


def _star(ctx, w, h, frame):
    p.star_path(ctx, w / 2, h / 2, 15, 7)
    p.fill_and_outline(ctx, p.GOLD, p.GOLD_DARK, 1.4)
    p.shine(ctx, w / 2 - 3, h / 2 - 4, 3, 2, 0.5 if frame == 1 else 0.8)


def _crystal(ctx, w, h, frame):
    p.rounded_rect(ctx, w / 2 - 9, h - 10, 18, 6, 2)
    p.fill_and_outline(ctx, p.rgb("6a4a2a"), p.INK, 1.2)
    p.circle(ctx, w / 2, h / 2 - 2, 12)
    p.fill_and_outline(ctx, p.rgb("7fd8ff"), p.INK, 1.4)
    p.shine(ctx, w / 2 - 4, h / 2 - 7, 3.5, 2.2, 0.5 if frame == 1 else 0.85)


def _hourglass(ctx, w, h, frame):
    cx = w / 2
    p.polygon(ctx, [(cx - 10, 6), (cx + 10, 6), (cx + 2, h / 2), (cx + 10, h - 6), (cx - 10, h - 6),
                    (cx - 2, h / 2)])
    p.fill_and_outline(ctx, p.rgb("d8f0ff"), p.INK, 1.3)
    p.polygon(ctx, [(cx - 6, h - 8), (cx + 6, h - 8), (cx, h - 14 - frame * 2)])
    p.fill(ctx, p.GOLD)
    for y in (5, h - 5):
        p.rounded_rect(ctx, cx - 12, y - 2, 24, 4, 1.5)
        p.fill_and_outline(ctx, p.rgb("8a5a2a"), p.INK, 1)


def _feather(ctx, w, h, frame):
    ctx.save()
    ctx.translate(w / 2, h / 2)
    ctx.rotate(math.radians(-35 + frame * 6))
    p.ellipse(ctx, 0, 0, 6, 15)
    p.fill_and_outline(ctx, p.rgb("9ef0c8"), p.INK, 1.3)
    ctx.move_to(0, -14)
    ctx.line_to(0, 17)
    p.stroke(ctx, p.INK, 1.1)
    ctx.restore()


POWERS = {1: _potion, 2: _star, 3: _crystal, 4: _hourglass, 5: _feather}
POWER_SIZE = 36
POWER_FRAMES = 2


def _power_token(draw):
    def token(ctx, w, h, frame):
        p.glow(ctx, w / 2, h / 2, w / 2, p.GLOW, 0.45)
        draw(ctx, w, h, frame)
    return token


def _frames(base, size, draw, count):
    def bind(frame):
        return lambda ctx, w, h: draw(ctx, w, h, frame)
    return [Picture("%s_%d.png" % (base, f), size[0], size[1], bind(f), SHEET)
            for f in range(1, count + 1)]


def pictures():
    result = []
    for n, (size, draw, count) in PROPS.items():
        result += _frames("prop%d" % n, size, draw, count)
    for k, draw in POWERS.items():
        result += _frames("power%d" % k, (POWER_SIZE, POWER_SIZE), _power_token(draw), POWER_FRAMES)
    return result
