"""The splash poster. The game fits it to the screen height over a full-screen amber, with the studio
logo (about 0.64 of the height wide on a 16:10 screen) laid over its middle; so the poster is
narrower than any screen, keeps its middle as a quiet moon for the logo, and puts the bird above
and the title below it. Its side margins hold a soft shadow that falls on the amber."""
import cairo

from . import paint as p
from .birds import LORD, POSES, draw_bird
from .catalog import Picture, PNG
from .scenery import night_sky, graves, dead_tree, draw_moon

SIZE = 384          # the picture is square: the poster plus its shadow margins
MARGIN = 14         # each side, for the shadow
CARD_W = SIZE - 2 * MARGIN
AMBER = p.rgb("ffc102")   # the splash background, repeated in the poster's trim
SHADOW = p.rgb("5c3300")


def _side_shadows(ctx, w, h):
    for edge, outward in ((MARGIN, -1), (w - MARGIN, 1)):
        gradient = cairo.LinearGradient(edge, 0, edge + outward * MARGIN, 0)
        gradient.add_color_stop_rgba(0, *SHADOW, 0.55)
        gradient.add_color_stop_rgba(0.35, *SHADOW, 0.22)
        gradient.add_color_stop_rgba(1, *SHADOW, 0)
        ctx.set_source(gradient)
        ctx.rectangle(min(edge, edge + outward * MARGIN), 0, MARGIN, h)
        ctx.fill()


def _flying_bird(ctx, x, y, scale):
    """The bird climbing towards the moon, sparks of its flight behind it."""
    for i, (dx, dy, r) in enumerate(((-8, 74, 4.5), (-24, 86, 3.5), (-38, 94, 2.8), (-50, 99, 2))):
        p.glow(ctx, x + dx, y + dy, r * 3, p.GLOW, 0.35)
        p.star_path(ctx, x + dx, y + dy, r, r * 0.35, points=4, turn=i * 0.3)
        p.fill(ctx, p.GLOW)
    ctx.save()
    ctx.translate(x, y)
    ctx.scale(scale, scale)
    ctx.rotate(-0.3)
    draw_bird(ctx, LORD, POSES[6]._replace(lift=0, canvas=(50, 70)))
    ctx.restore()


def _graveyard(ctx, w, h):
    """The hill line the poster stands on: a dead tree on the left, graves on the right."""
    for x, y, scale, draw, size in ((w * 0.02, h - 150, 1.15, dead_tree, (64, 96)),
                                    (w - 84, h - 54, 1.0, graves, (62, 30))):
        ctx.save()
        ctx.translate(x, y)
        ctx.scale(scale, scale)
        draw(ctx, *size)
        ctx.restore()


def _trim(ctx, w, h):
    """A dark band round the edge with a fine amber line inside it and a star in each corner."""
    band, inset = 5, 10
    ctx.rectangle(0, 0, w, h)
    ctx.rectangle(band, band, w - 2 * band, h - 2 * band)
    ctx.set_fill_rule(cairo.FILL_RULE_EVEN_ODD)
    p.fill(ctx, p.INK)
    ctx.set_fill_rule(cairo.FILL_RULE_WINDING)
    p.rounded_rect(ctx, inset, inset, w - 2 * inset, h - 2 * inset, 10)
    p.stroke(ctx, AMBER, 1.6, 0.85)
    for x in (inset, w - inset):
        for y in (inset, h - inset):
            p.star_path(ctx, x, y, 6, 2, points=4, turn=0)
            p.fill_and_outline(ctx, AMBER, p.INK, 1)


def _poster(ctx, w, h):
    night_sky(ctx, w, h, castle=False, moon=False, seed=21)
    p.glow(ctx, w * 0.5, h * 0.5, 175, p.GLOW, 0.22)
    draw_moon(ctx, w * 0.5, h * 0.5, 96)
    _graveyard(ctx, w, h)
    _flying_bird(ctx, w * 0.2, 22, 1.25)
    p.text(ctx, "MOONWING", w * 0.5, h * 0.86, 42, p.MOON, family="Fantasma",
           outline=(p.PURPLE_DARK, 7))
    _trim(ctx, w, h)


def _splash(ctx, w, h):
    _side_shadows(ctx, w, h)
    ctx.save()
    ctx.translate(MARGIN, 0)
    ctx.rectangle(0, 0, CARD_W, h)
    ctx.clip()
    _poster(ctx, CARD_W, h)
    ctx.restore()


def pictures():
    return [Picture("ui/splash/splash.png", SIZE, SIZE, _splash, PNG)]
