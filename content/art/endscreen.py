"""The end-of-game screen: score card, medals, restart and share buttons."""
import math

from . import paint as p
from .catalog import Picture, SHEET

MEDALS = {
    "bronze.png": (p.BRONZE, p.BRONZE_DARK),
    "silver.png": (p.SILVER, p.SILVER_DARK),
    "gold.png": (p.GOLD, p.GOLD_DARK),
    "platinum.png": (p.PLATINUM, p.PLATINUM_DARK),
}


def _score_card(ctx, w, h):
    """Parchment card; the medal sits in the left socket, the two scores on the right."""
    p.rounded_rect(ctx, 2, 2, w - 4, h - 4, 14)
    ctx.set_source(p.vertical_gradient(0, h, [(0, p.PARCHMENT), (1, p.PARCHMENT_DARK)]))
    ctx.fill_preserve()
    p.stroke(ctx, p.PURPLE_DARK, 3)
    p.rounded_rect(ctx, 8, 8, w - 16, h - 16, 10)
    p.stroke(ctx, p.PARCHMENT_DARK, 1.2)
    p.circle(ctx, w * 0.275, h * 0.5, 40)
    p.fill_and_outline(ctx, p.shade(p.PARCHMENT_DARK, 0.85), p.shade(p.PARCHMENT_DARK, 0.6), 1.5)
    for y in (0.675, 0.425):  # slots behind the two score lines
        p.rounded_rect(ctx, w * 0.5, h * (1 - y) - 20, w * 0.35, 38, 8)
        p.fill(ctx, p.WHITE, 0.35)
    for x, y in ((18, 18), (w - 18, 18), (18, h - 18), (w - 18, h - 18)):
        p.star_path(ctx, x, y, 4, 1.7)
        p.fill(ctx, p.PURPLE)


def _medal(colour, dark):
    def draw(ctx, w, h):
        cx, cy, r = w / 2, h / 2 + 4, w / 2 - 8
        for side in (-1, 1):  # ribbon
            p.polygon(ctx, [(cx + side * 4, cy - r), (cx + side * 14, 2), (cx + side * 4, 2)])
            p.fill_and_outline(ctx, p.PURPLE if side < 0 else p.PURPLE_LIGHT, p.INK, 1.2)
        p.circle(ctx, cx, cy, r)
        p.fill_and_outline(ctx, dark, p.INK, 1.6)
        p.circle(ctx, cx, cy, r - 4)
        ctx.set_source(p.vertical_gradient(cy - r, cy + r, [(0, p.shade(colour, 1.25)), (1, colour)]))
        ctx.fill()
        p.circle(ctx, cx - 2, cy, 10)
        p.fill(ctx, dark)
        p.circle(ctx, cx + 3, cy - 3, 9)
        p.fill(ctx, colour)
        p.shine(ctx, cx - 7, cy - 9, 6, 3, 0.4)
    return draw


def _trophy_base(ctx, w, h):
    """What the socket shows before any medal is earned: an empty pedestal."""
    cx = w / 2
    p.polygon(ctx, [(cx - 12, h - 22), (cx + 12, h - 22), (cx + 16, h - 10), (cx - 16, h - 10)])
    p.fill_and_outline(ctx, p.STONE, p.INK, 1.4)
    p.rounded_rect(ctx, cx - 20, h - 11, 40, 8, 2)
    p.fill_and_outline(ctx, p.STONE_DARK, p.INK, 1.4)
    p.circle(ctx, cx, h - 34, 10)
    ctx.set_dash([3, 3])
    p.stroke(ctx, p.STONE_DARK, 1.5)
    ctx.set_dash([])


def _restart(pressed):
    def draw(ctx, w, h):
        cx, cy = p.round_button(ctx, w, h, p.GREEN, pressed)
        r = w * 0.22
        ctx.arc(cx, cy, r, math.radians(-60), math.radians(230))
        p.stroke(ctx, p.WHITE, 5)
        tip = (cx + r * math.cos(math.radians(-60)), cy + r * math.sin(math.radians(-60)))
        p.polygon(ctx, [(tip[0] - 8, tip[1] - 5), (tip[0] + 6, tip[1] - 6), (tip[0], tip[1] + 7)])
        p.fill(ctx, p.WHITE)
    return draw


def _share(pressed):
    def draw(ctx, w, h):
        mid = p.button_face(ctx, 0, 0, w, h, p.rgb("4a5fc8"), pressed)
        p.text(ctx, "Share", w / 2 + 8, mid, 14, p.WHITE)
        for x, y in ((16, mid), (28, mid - 6), (28, mid + 6)):
            p.circle(ctx, x, y, 3)
            p.fill(ctx, p.WHITE)
        ctx.move_to(28, mid - 6)
        ctx.line_to(16, mid)
        ctx.line_to(28, mid + 6)
        p.stroke(ctx, p.WHITE, 1.5)
    return draw


def pictures():
    result = [
        Picture("end_screen_bg.png", 250, 150, _score_card, SHEET),
        Picture("trophy_base.png", 64, 64, _trophy_base, SHEET),
        Picture("restart_game.png", 72, 72, _restart(False), SHEET),
        Picture("restart_game_pressed.png", 72, 72, _restart(True), SHEET),
        Picture("share_score.png", 110, 32, _share(False), SHEET),
        Picture("share_score_pressed.png", 110, 32, _share(True), SHEET),
    ]
    result += [Picture(name, 64, 64, _medal(*colours), SHEET) for name, colours in MEDALS.items()]
    return result
