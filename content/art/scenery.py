"""The night scene: sky quarters, the far hills strip ("sand"), back props, the floor tile."""
import math

from . import paint as p
from .catalog import Picture, SHEET, JPEG

SCENE_W, SCENE_H = 768, 384   # the whole play background; the game shows it as four quarters
FLOOR_H = 56                  # floor tile height: the top of the floor band
FLOOR_PERIOD = 60             # tiles are laid 4 points apart less than their width


def _stars(ctx, w, h, seed, count):
    rnd = p.seeded(seed)
    for _ in range(count):
        x, y = rnd.uniform(0, w), rnd.uniform(0, h) ** 1.3 / h ** 0.3
        r = rnd.choice((0.5, 0.6, 0.8, 1.1))
        p.circle(ctx, x, y, r)
        p.fill(ctx, p.WHITE, rnd.uniform(0.4, 1.0))
        if r > 1:
            p.glow(ctx, x, y, 4, p.WHITE, 0.4)


def draw_moon(ctx, cx, cy, r):
    p.glow(ctx, cx, cy, r * 3.2, p.rgb("b8a8ff"), 0.35)
    p.circle(ctx, cx, cy, r)
    p.fill(ctx, p.MOON)
    for dx, dy, cr in ((-0.3, -0.2, 0.22), (0.25, 0.1, 0.16), (-0.05, 0.4, 0.12), (0.35, -0.35, 0.1)):
        p.circle(ctx, cx + dx * r, cy + dy * r, cr * r)
        p.fill(ctx, p.MOON_SHADE, 0.8)


def _cloud(ctx, x, y, scale, alpha):
    for dx, dy, rx in ((0, 0, 30), (26, -6, 22), (-24, 3, 20), (48, 4, 16)):
        p.ellipse(ctx, x + dx * scale, y + dy * scale, rx * scale, rx * 0.38 * scale)
        p.fill(ctx, p.rgb("8c7cc0"), alpha)


def _hills(ctx, w, h, base, amplitude, colour, seed):
    rnd = p.seeded(seed)
    waves = [(rnd.uniform(0.5, 2.5), rnd.uniform(0, 6.28), rnd.uniform(0.4, 1)) for _ in range(3)]
    ctx.move_to(0, h)
    for x in range(0, w + 8, 8):
        y = base - sum(a * amplitude * math.sin(f * x / w * 6.28 + ph) for f, ph, a in waves)
        ctx.line_to(x, y)
    ctx.line_to(w, h)
    ctx.close_path()
    p.fill(ctx, colour)


def _castle(ctx, x, ground):
    """A far castle on the hill, lit windows and all."""
    towers = ((0, 58, 14), (16, 40, 30), (48, 70, 12), (62, 34, 22))
    for tx, th, tw in towers:
        ctx.rectangle(x + tx, ground - th, tw, th)
        p.fill(ctx, p.SILHOUETTE)
        for i in range(int(tw // 6)):
            ctx.rectangle(x + tx + i * 6, ground - th - 4, 3.5, 4)
            p.fill(ctx, p.SILHOUETTE)
    for tx, top in ((0, 58), (48, 70)):
        p.polygon(ctx, [(x + tx - 3, ground - top), (x + tx + 7, ground - top - 22),
                        (x + tx + 17, ground - top)])
        p.fill(ctx, p.SILHOUETTE)
    for wx, wy in ((5, 44), (24, 26), (36, 30), (52, 50), (70, 22)):
        ctx.rectangle(x + wx, ground - wy, 3, 5)
        p.fill(ctx, p.CANDLE, 0.9)


def _bats(ctx, positions):
    for x, y, s in positions:
        ctx.move_to(x - 8 * s, y - 2 * s)
        ctx.curve_to(x - 5 * s, y - 5 * s, x - 2 * s, y - 3 * s, x, y)
        ctx.curve_to(x + 2 * s, y - 3 * s, x + 5 * s, y - 5 * s, x + 8 * s, y - 2 * s)
        ctx.curve_to(x + 5 * s, y - 1 * s, x + 3 * s, y + 1 * s, x, y + 1.5 * s)
        ctx.curve_to(x - 3 * s, y + 1 * s, x - 5 * s, y - 1 * s, x - 8 * s, y - 2 * s)
        p.fill(ctx, p.SILHOUETTE)


def night_sky(ctx, w, h, castle=True, moon=True, seed=7):
    """The play scene's sky; its lowest hundred points lie behind the hills strip and the floor."""
    ctx.rectangle(0, 0, w, h)
    ctx.set_source(p.vertical_gradient(0, h, [(0, p.SKY_TOP), (0.55, p.SKY_MID), (1, p.SKY_HORIZON)]))
    ctx.fill()
    _stars(ctx, w, h * 0.75, seed, 170)
    if moon:
        draw_moon(ctx, w * 0.68, h * 0.27, 34)
    _cloud(ctx, w * 0.6, h * 0.36, 1.2, 0.35)
    _cloud(ctx, w * 0.2, h * 0.2, 0.9, 0.22)
    _cloud(ctx, w * 0.9, h * 0.15, 0.8, 0.2)
    _hills(ctx, w, h, h - 118, 16, p.HILL_FAR, seed + 1)
    if castle:
        _castle(ctx, w * 0.28, h - 122)
    _hills(ctx, w, h, h - 92, 10, p.HILL_NEAR, seed + 2)
    _bats(ctx, ((w * 0.62, h * 0.18, 1.2), (w * 0.71, h * 0.13, 0.9), (w * 0.57, h * 0.1, 0.7)))


def _quarter(col, row):
    def draw(ctx, w, h):
        ctx.translate(-col * w, -row * h)
        night_sky(ctx, SCENE_W, SCENE_H)
    return draw


def _floor(ctx, w, h):
    ctx.rectangle(0, 0, w, h)
    ctx.set_source(p.vertical_gradient(0, h, [(0, p.PATH_LIGHT), (0.5, p.PATH), (0.56, p.EARTH),
                                              (1, p.EARTH_DARK)]))
    ctx.fill()
    for shift in (-FLOOR_PERIOD, 0, FLOOR_PERIOD):  # repeats every FLOOR_PERIOD points
        ctx.save()
        ctx.translate(shift, 0)
        _floor_details(ctx)
        ctx.restore()


def _floor_details(ctx):
    rnd = p.seeded(11)
    for _ in range(9):  # pebbles on the path
        p.ellipse(ctx, rnd.uniform(0, FLOOR_PERIOD), rnd.uniform(8, 27), rnd.uniform(1.5, 3), 1.2)
        p.fill(ctx, p.STONE_LIGHT, 0.6)
    for _ in range(5):  # stones in the earth
        x, y = rnd.uniform(0, FLOOR_PERIOD), rnd.uniform(36, 52)
        p.ellipse(ctx, x, y, rnd.uniform(3, 6), rnd.uniform(2, 3.5))
        p.fill(ctx, p.EARTH_DARK, 0.9)
    ctx.move_to(0, 31)
    for x in range(0, FLOOR_PERIOD + 1, 5):
        ctx.line_to(x, 31 + 1.5 * math.sin(x / FLOOR_PERIOD * 6.283 * 3))
    p.stroke(ctx, p.EARTH_DARK, 2)
    ctx.rectangle(0, 0, FLOOR_PERIOD, 8)
    p.fill(ctx, p.GRASS)
    for i in range(15):  # blades stand up to the top edge; the band stays opaque
        x = i * FLOOR_PERIOD / 15 + 2
        p.polygon(ctx, [(x - 2, 8.5), (x + (i % 3 - 1) * 1.2, 0.5 + i % 3), (x + 2, 8.5)])
        p.fill(ctx, p.GRASS_LIGHT)


def _far_strip(ctx, w, h):
    """The hills strip behind the path; it tiles seamlessly across its width."""
    ctx.move_to(0, h)
    for x in range(0, w + 1, 2):
        t = x / w * 2 * math.pi
        ctx.line_to(x, h * 0.42 + 5 * math.sin(t) + 3 * math.sin(3 * t + 1))
    ctx.line_to(w, h)
    ctx.close_path()
    ctx.set_source(p.vertical_gradient(0, h, [(0, p.HILL_NEAR), (1, p.rgb("0e0a1e"))]))
    ctx.fill()
    ctx.rectangle(0, h - 12, w, 12)
    ctx.set_source(p.vertical_gradient(h - 12, h, [(0, p.PURPLE_LIGHT, 0), (1, p.PURPLE_LIGHT, 0.35)]))
    ctx.fill()


def _rim(ctx, alpha=0.5):
    """Moonlight on the right edge of a silhouette already on the path."""
    ctx.set_source_rgba(*p.PURPLE_LIGHT, alpha)
    ctx.set_line_width(1.2)
    ctx.stroke_preserve()
    p.fill(ctx, p.SILHOUETTE)


def dead_tree(ctx, w, h):
    ctx.move_to(w / 2 - 5, h)
    ctx.curve_to(w / 2 - 3, h - 30, w / 2 - 6, h - 50, w / 2 - 2, h - 70)
    ctx.line_to(w / 2 + 3, h - 70)
    ctx.curve_to(w / 2 + 2, h - 45, w / 2 + 6, h - 25, w / 2 + 8, h)
    ctx.close_path()
    _rim(ctx)
    for sx, sy, ex, ey, width in ((0, 60, -24, 82, 3), (0, 50, 26, 74, 3), (0, 66, 6, 92, 2.5),
                                  (-14, 72, -22, 90, 1.6), (14, 64, 30, 60, 1.6)):
        ctx.move_to(w / 2 + sx, h - sy)
        ctx.curve_to(w / 2 + (sx + ex) / 2, h - sy - 4, w / 2 + ex, h - ey + 6, w / 2 + ex, h - ey)
        p.stroke(ctx, p.SILHOUETTE, width)


def _chapel(ctx, w, h):
    p.polygon(ctx, [(6, h), (6, h - 40), (30, h - 58), (54, h - 40), (54, h)])
    _rim(ctx)
    p.polygon(ctx, [(22, h - 50), (22, h - 76), (30, h - 88), (38, h - 76), (38, h - 50)])
    p.fill(ctx, p.SILHOUETTE)
    ctx.move_to(30, h - 88)
    ctx.line_to(30, h - 96)
    ctx.move_to(27, h - 93)
    ctx.line_to(33, h - 93)
    p.stroke(ctx, p.SILHOUETTE, 1.6)
    p.rounded_rect(ctx, 26, h - 30, 8, 14, 4)
    p.fill(ctx, p.CANDLE, 0.85)
    p.glow(ctx, 30, h - 23, 14, p.CANDLE, 0.3)


def graves(ctx, w, h):
    for x, gh, kind in ((8, 22, "cross"), (24, 16, "stone"), (40, 26, "cross"), (54, 14, "stone")):
        if kind == "cross":
            ctx.rectangle(x - 1.5, h - gh, 3, gh)
            ctx.rectangle(x - 6, h - gh + 5, 12, 3)
        else:
            p.rounded_rect(ctx, x - 5, h - gh, 10, gh + 4, 5)
        _rim(ctx, 0.4)


def _house(ctx, w, h):
    p.polygon(ctx, [(8, h), (8, h - 44), (40, h - 66), (72, h - 44), (72, h)])
    _rim(ctx)
    p.polygon(ctx, [(50, h - 56), (50, h - 78), (58, h - 78), (58, h - 50)])
    p.fill(ctx, p.SILHOUETTE)
    for x, y in ((18, 34), (52, 34), (35, 52)):
        ctx.rectangle(x, h - y, 9, 10)
        p.fill(ctx, p.CANDLE, 0.9)
    ctx.rectangle(34, h - 18, 11, 18)
    p.fill(ctx, p.rgb("0a0716"))


def _lamp(ctx, w, h):
    ctx.rectangle(w / 2 - 1.5, 16, 3, h - 16)
    _rim(ctx, 0.4)
    p.glow(ctx, w / 2, 12, 12, p.CANDLE, 0.6)
    p.rounded_rect(ctx, w / 2 - 4, 7, 8, 10, 2)
    p.fill(ctx, p.CANDLE)
    p.polygon(ctx, [(w / 2 - 6, 8), (w / 2, 2), (w / 2 + 6, 8)])
    p.fill(ctx, p.SILHOUETTE)


def pictures():
    # The game loads the play background at 16-bit colour.
    quarters = [Picture("ui/gameplay/bg_%s_%s.jpeg" % (row_name, col_name), SCENE_W // 2, SCENE_H // 2,
                        _quarter(col, row), JPEG, depth=(5, 6, 5))
                for row, row_name in enumerate(("top", "bottom"))
                for col, col_name in enumerate(("left", "right"))]
    return quarters + [
        Picture("ui/non_game_bg.jpg", SCENE_W, SCENE_H,
                lambda ctx, w, h: night_sky(ctx, w, h, castle=False, seed=33), JPEG),
        Picture("floor_1.png", FLOOR_PERIOD + 4, FLOOR_H, _floor, SHEET),
        Picture("sand.png", 110, 44, _far_strip, SHEET),
        Picture("backprop1.png", 64, 96, dead_tree, SHEET),
        Picture("backprop2.png", 60, 98, _chapel, SHEET),
        Picture("backprop3.png", 62, 30, graves, SHEET),
        Picture("backprop4.png", 80, 80, _house, SHEET),
        Picture("backprop5.png", 20, 64, _lamp, SHEET),
    ]
