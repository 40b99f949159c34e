"""Framework furniture: popup and banner panels, banner icons, the intro slides, the tutorial
hand, arrow and button, the bang, the studio logo and the particle texture."""
import math

from . import paint as p
from .birds import LORD, POSES, draw_bird
from .catalog import Picture, SHEET, PNG, JPEG, COMMON
from .props import PROPS
from .scenery import SCENE_W, SCENE_H, night_sky


def _panel(ctx, w, h, colour, alpha=1.0):
    p.rounded_rect(ctx, 1.5, 1.5, w - 3, h - 3, 12)
    ctx.set_source(p.vertical_gradient(0, h, [(0, p.shade(colour, 1.2), alpha), (1, colour, alpha)]))
    ctx.fill_preserve()
    p.stroke(ctx, p.PURPLE_LIGHT, 2)
    p.rounded_rect(ctx, 5, 5, w - 10, h - 10, 9)
    p.stroke(ctx, p.INK, 1, 0.6)


def _header_logo(ctx, w, h):
    p.circle(ctx, w / 2, h / 2, w / 2 - 2)
    p.fill_and_outline(ctx, p.PURPLE_DARK, p.PURPLE_LIGHT, 2)
    p.circle(ctx, w / 2 - 3, h / 2, w / 2 - 10)
    p.fill(ctx, p.MOON)
    p.circle(ctx, w / 2 + 4, h / 2 - 4, w / 2 - 11)
    p.fill(ctx, p.PURPLE_DARK)
    p.star_path(ctx, w / 2 + 9, h / 2 + 7, 5, 2)
    p.fill(ctx, p.GOLD)


def _rank_icon(ctx, w, h):
    p.polygon(ctx, [(w * 0.3, h * 0.55), (w * 0.22, h - 3), (w * 0.4, h - 9), (w * 0.5, h * 0.6)])
    p.polygon(ctx, [(w * 0.7, h * 0.55), (w * 0.78, h - 3), (w * 0.6, h - 9), (w * 0.5, h * 0.6)])
    p.fill_and_outline(ctx, p.RED, p.INK, 1.2)
    p.star_path(ctx, w / 2, h * 0.42, w * 0.38, w * 0.17)
    p.fill_and_outline(ctx, p.GOLD, p.INK, 1.5)


def _move_arrow(pressed):
    def draw(ctx, w, h):
        p.polygon(ctx, [(6, 8), (w - 6, h / 2), (6, h - 8), (16, h / 2)])
        p.fill_and_outline(ctx, p.GOLD if pressed else p.MOON, p.INK, 2)
    return draw


def _intro_page(prop, pose, verb, arrow):
    """One slide of the intro: the bird, the obstacle it answers and the swipe that answers it."""
    def draw(ctx, w, h):
        _panel(ctx, w, h, p.PURPLE_DARK)
        ground = h - 40
        ctx.rectangle(12, ground, w - 24, 8)
        p.fill(ctx, p.PATH_LIGHT)
        ctx.save()
        ctx.translate(70 - pose.canvas[0] / 2, ground - pose.canvas[1])
        draw_bird(ctx, LORD, pose)
        ctx.restore()
        (pw, ph), prop_draw, _ = PROPS[prop]
        ctx.save()
        ctx.translate(w - 100 - pw / 2, 12 if prop == 3 else ground - ph)
        if prop == 3:
            ctx.scale(1, (ground - 80) / ph)
        prop_draw(ctx, pw, ph, 1)
        ctx.restore()
        ctx.save()
        ctx.translate(w / 2, h / 2 - 10)
        ctx.rotate(math.radians(arrow))
        p.polygon(ctx, [(-26, -6), (12, -6), (12, -14), (30, 0), (12, 14), (12, 6), (-26, 6)])
        p.fill_and_outline(ctx, p.GOLD, p.INK, 1.5)
        ctx.restore()
        p.text(ctx, verb, w / 2, h - 18, 18, p.MOON, family="Fantasma")
    return draw


def _hand(ctx, w, h):
    """A pointing glove; its fingertip is the top centre, which the game puts on the hint."""
    cx = w / 2
    p.rounded_rect(ctx, cx - 5, 1, 10, 24, 5)
    p.fill_and_outline(ctx, p.WHITE, p.INK, 1.6)
    p.rounded_rect(ctx, cx - 13, 16, 26, 24, 9)
    p.fill_and_outline(ctx, p.WHITE, p.INK, 1.6)
    for x in (cx - 1, cx + 6):
        ctx.move_to(x, 18)
        ctx.line_to(x, 25)
    p.stroke(ctx, p.INK, 1.1)
    p.rounded_rect(ctx, cx - 11, 39, 22, 8, 3)
    p.fill_and_outline(ctx, p.PURPLE_LIGHT, p.INK, 1.4)


def _hint_arrow(ctx, w, h):
    """Points right from its left middle; the game turns it for up and down."""
    mid = h / 2
    p.polygon(ctx, [(2, mid - 5), (w - 26, mid - 5), (w - 26, mid - 12), (w - 2, mid),
                    (w - 26, mid + 12), (w - 26, mid + 5), (2, mid + 5)])
    ctx.set_source(p.vertical_gradient(0, h, [(0, p.GLOW), (1, p.GOLD)]))
    ctx.fill_preserve()
    p.stroke(ctx, p.INK, 1.6)


def _got_it(ctx, w, h):
    p.button_face(ctx, 0, 0, w, h, p.GOLD, radius=14)


def _bang(ctx, w, h):
    p.star_path(ctx, w / 2, h / 2, w / 2 - 2, w / 4, 9)
    p.fill_and_outline(ctx, p.GLOW, p.PUMPKIN, 2)
    p.star_path(ctx, w / 2, h / 2, w / 3, w / 6, 7, 0.3)
    p.fill(ctx, p.WHITE)


def _studio_logo(ctx, w, h):
    """The studio's mark: a fox's head in lantern light over the studio's name."""
    cx = w / 2
    p.glow(ctx, cx, 60, 70, p.GLOW, 0.5)
    p.polygon(ctx, [(cx - 34, 40), (cx - 26, 8), (cx - 10, 30), (cx + 10, 30), (cx + 26, 8),
                    (cx + 34, 40), (cx, 82)])
    p.fill_and_outline(ctx, p.ORANGE, p.INK, 3)
    p.polygon(ctx, [(cx - 20, 56), (cx, 82), (cx + 20, 56), (cx, 64)])
    p.fill(ctx, p.WHITE)
    for side in (-1, 1):
        p.ellipse(ctx, cx + side * 12, 46, 4, 5)
        p.fill(ctx, p.INK)
    p.circle(ctx, cx, 80, 4)
    p.fill(ctx, p.INK)
    p.text(ctx, "LUMENFOX", cx, h - 22, 30, p.WHITE, family="Fantasma", outline=(p.INK, 5))


def _particle(ctx, w, h):
    p.glow(ctx, w / 2, h / 2, w / 2, p.WHITE, 1.0)


def _intro_bg(ctx, w, h):
    night_sky(ctx, w, h, castle=False, seed=45)


def pictures():
    return [
        Picture("ui/popup/bg.png", 48, 48, lambda c, w, h: _panel(c, w, h, p.PURPLE), PNG),
        Picture("ui/blank.png", 12, 12, lambda c, w, h: None, PNG),
        Picture("ui/body_bg.png", 48, 48, lambda c, w, h: _panel(c, w, h, p.PURPLE_DARK, 0.9), PNG),
        Picture("ui/header_logo.png", 48, 48, _header_logo, PNG),
        Picture("ui/hud/stats/rank_icon_footer.png", 48, 48, _rank_icon, PNG),
        Picture("ui/intro/move.png", 40, 56, _move_arrow(False), PNG),
        Picture("ui/intro/move_pressed.png", 40, 56, _move_arrow(True), PNG),
        Picture("ui/intro/intro_bg.jpg", SCENE_W, SCENE_H, _intro_bg, JPEG),
        Picture("ui/intro/page1.png", 400, 260,
                _intro_page(5, POSES[7]._replace(lift=40, canvas=(72, 120)), "Swipe up to jump", -90), PNG),
        Picture("ui/intro/page2.png", 400, 260, _intro_page(3, POSES[11], "Swipe down to slide", 90), PNG),
        Picture("ui/intro/page3.png", 400, 260, _intro_page(1, POSES[15], "Swipe right to cast", 0), PNG),
        Picture("ui/splash/logo.png", 240, 150, _studio_logo, PNG),
        Picture("hand.png", 40, 48, _hand, SHEET),
        Picture("arrow.png", 90, 30, _hint_arrow, SHEET),
        Picture("button.png", 84, 58, _got_it, SHEET),
        Picture("bang.png", 64, 64, _bang, SHEET),
        Picture("transparent_1.png", 4, 4, lambda c, w, h: None, SHEET),
        Picture("magic1_particle.png", 32, 32, _particle, COMMON),
    ]
