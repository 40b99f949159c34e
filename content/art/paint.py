"""Night palette and the small drawing helpers every picture module shares.

All drawing is in points with cairo's y-down axes; the renderer scales to the tier.
"""
import math
import random

import cairo

# Night palette: RGB triples, 0..1.
def rgb(hexcode):
    hexcode = hexcode.lstrip("#")
    return tuple(int(hexcode[i:i + 2], 16) / 255 for i in (0, 2, 4))


SKY_TOP = rgb("0b0920")
SKY_MID = rgb("1d1645")
SKY_HORIZON = rgb("4a2f6e")
MOON = rgb("f4ecc2")
MOON_SHADE = rgb("d9cd96")
HILL_FAR = rgb("241b45")
HILL_NEAR = rgb("17122f")
SILHOUETTE = rgb("100c22")
STONE = rgb("6f6a8a")
STONE_DARK = rgb("474262")
STONE_LIGHT = rgb("9a95b5")
EARTH = rgb("4a2f1c")
EARTH_DARK = rgb("2e1c11")
PATH = rgb("45384f")
PATH_LIGHT = rgb("5e5068")
GRASS = rgb("1f4a45")
GRASS_LIGHT = rgb("2f6b5e")
PUMPKIN = rgb("f07a1a")
PUMPKIN_DARK = rgb("b44c0c")
CANDLE = rgb("ffd45a")
GLOW = rgb("ffe9a0")
SPELL = rgb("7ef0ff")
SPELL_DEEP = rgb("6a4cff")
PURPLE = rgb("5a3a8e")
PURPLE_DARK = rgb("2e1d52")
PURPLE_LIGHT = rgb("9a7ad0")
GHOST = rgb("e8f2ff")
ZOMBIE = rgb("7fae6a")
ZOMBIE_DARK = rgb("4f7a45")
RAGS = rgb("5a4e7a")
BONE = rgb("eae2c8")
PARCHMENT = rgb("e6dcc0")
PARCHMENT_DARK = rgb("b9a882")
INK = rgb("1a1230")
WHITE = (1, 1, 1)
BLACK = (0, 0, 0)
RED = rgb("c8323a")
GOLD = rgb("f2c343")
GOLD_DARK = rgb("a97a16")
SILVER = rgb("d6dbe6")
SILVER_DARK = rgb("8990a3")
BRONZE = rgb("d08a4a")
BRONZE_DARK = rgb("8a5228")
PLATINUM = rgb("d8f4f4")
PLATINUM_DARK = rgb("7fb3c0")
BLUE = rgb("3b6fd6")
GREEN = rgb("38a858")
ORANGE = rgb("ef8a2a")


def shade(colour, factor):
    """Darker below 1, lighter above 1 (towards white)."""
    if factor <= 1:
        return tuple(c * factor for c in colour)
    return tuple(c + (1 - c) * (factor - 1) for c in colour)


def fill(ctx, colour, alpha=1.0):
    ctx.set_source_rgba(*colour, alpha)
    ctx.fill()


def stroke(ctx, colour, width, alpha=1.0):
    ctx.set_source_rgba(*colour, alpha)
    ctx.set_line_width(width)
    ctx.set_line_join(cairo.LINE_JOIN_ROUND)
    ctx.set_line_cap(cairo.LINE_CAP_ROUND)
    ctx.stroke()


def fill_and_outline(ctx, colour, outline=INK, width=1.5):
    ctx.set_source_rgb(*colour)
    ctx.fill_preserve()
    stroke(ctx, outline, width)


def rounded_rect(ctx, x, y, w, h, r):
    r = min(r, w / 2, h / 2)
    ctx.new_sub_path()
    ctx.arc(x + w - r, y + r, r, -math.pi / 2, 0)
    ctx.arc(x + w - r, y + h - r, r, 0, math.pi / 2)
    ctx.arc(x + r, y + h - r, r, math.pi / 2, math.pi)
    ctx.arc(x + r, y + r, r, math.pi, 3 * math.pi / 2)
    ctx.close_path()


def ellipse(ctx, cx, cy, rx, ry):
    ctx.save()
    ctx.translate(cx, cy)
    ctx.scale(rx, ry)
    ctx.new_sub_path()
    ctx.arc(0, 0, 1, 0, 2 * math.pi)
    ctx.restore()


def circle(ctx, cx, cy, r):
    ctx.new_sub_path()
    ctx.arc(cx, cy, r, 0, 2 * math.pi)


def polygon(ctx, points):
    ctx.move_to(*points[0])
    for p in points[1:]:
        ctx.line_to(*p)
    ctx.close_path()


def star_path(ctx, cx, cy, outer, inner, points=5, turn=-math.pi / 2):
    pts = []
    for i in range(points * 2):
        r = outer if i % 2 == 0 else inner
        a = turn + i * math.pi / points
        pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    polygon(ctx, pts)


def vertical_gradient(y0, y1, stops):
    g = cairo.LinearGradient(0, y0, 0, y1)
    for offset, colour, *alpha in stops:
        g.add_color_stop_rgba(offset, *colour, alpha[0] if alpha else 1.0)
    return g


def glow(ctx, cx, cy, radius, colour, alpha=0.8):
    """A soft round light: full colour in the middle, fading to nothing at radius."""
    g = cairo.RadialGradient(cx, cy, 0, cx, cy, radius)
    g.add_color_stop_rgba(0, *colour, alpha)
    g.add_color_stop_rgba(0.4, *colour, alpha * 0.45)
    g.add_color_stop_rgba(1, *colour, 0)
    ctx.set_source(g)
    circle(ctx, cx, cy, radius)
    ctx.fill()


def shine(ctx, cx, cy, rx, ry, alpha=0.35):
    ellipse(ctx, cx, cy, rx, ry)
    fill(ctx, WHITE, alpha)


def text(ctx, string, cx, cy, size, colour, family="Comfortaa", bold=True, outline=None):
    """Centred text; families come from the font packages the build installs."""
    ctx.select_font_face(family, cairo.FONT_SLANT_NORMAL,
                         cairo.FONT_WEIGHT_BOLD if bold else cairo.FONT_WEIGHT_NORMAL)
    ctx.set_font_size(size)
    ext = ctx.text_extents(string)
    x = cx - ext.x_advance / 2
    y = cy - (ext.y_bearing + ext.height / 2)
    ctx.move_to(x, y)
    ctx.text_path(string)
    if outline:
        stroke_colour, width = outline
        ctx.set_source_rgb(*stroke_colour)
        ctx.set_line_width(width)
        ctx.set_line_join(cairo.LINE_JOIN_ROUND)
        ctx.stroke_preserve()
    ctx.set_source_rgb(*colour)
    ctx.fill()


def seeded(seed):
    """A private random stream, so a picture looks the same at every tier and every build."""
    return random.Random(seed)


def button_face(ctx, x, y, w, h, colour, pressed=False, radius=None):
    """The studio's button: a rounded slab with a dark rim and a top shine; pressed sits lower."""
    radius = h / 2 if radius is None else radius
    drop = 1.5
    rounded_rect(ctx, x + 1, y + drop + 1, w - 2, h - drop - 2, radius)
    fill(ctx, shade(colour, 0.45))
    top = y + (drop if pressed else 0) + 1
    body = shade(colour, 0.8) if pressed else colour
    rounded_rect(ctx, x + 1, top, w - 2, h - drop - 2, radius)
    ctx.set_source(vertical_gradient(top, top + h, [(0, shade(body, 1.25)), (1, shade(body, 0.8))]))
    ctx.fill_preserve()
    stroke(ctx, INK, 1.4)
    rounded_rect(ctx, x + 4, top + 2, w - 8, (h - drop) * 0.32, radius * 0.6)
    fill(ctx, WHITE, 0.18)
    return top + (h - drop - 2) / 2  # the face's vertical middle, for a label or an icon


def round_button(ctx, w, h, colour, pressed=False):
    """A round button filling the canvas; returns the centre of its face."""
    cx, r = w / 2, min(w, h) / 2 - 1
    circle(ctx, cx, h / 2 + 1.5, r - 0.5)
    fill(ctx, shade(colour, 0.45))
    cy = h / 2 + (1.5 if pressed else 0) - 0.5
    body = shade(colour, 0.8) if pressed else colour
    circle(ctx, cx, cy, r - 1)
    ctx.set_source(vertical_gradient(cy - r, cy + r, [(0, shade(body, 1.3)), (1, shade(body, 0.75))]))
    ctx.fill_preserve()
    stroke(ctx, INK, 1.5)
    ellipse(ctx, cx, cy - r * 0.45, r * 0.6, r * 0.3)
    fill(ctx, WHITE, 0.2)
    return cx, cy
