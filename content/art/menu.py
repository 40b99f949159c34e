"""The main menu: title plate, the arch (throne), difficulty faces and the leaderboard buttons."""
import math

from . import paint as p
from .catalog import Picture, SHEET, PNG

STORES = {"google": p.GREEN, "amazon": p.ORANGE, "samsung": p.BLUE}


def _plate(ctx, w, h):
    p.rounded_rect(ctx, 3, 6, w - 6, h - 10, 12)
    ctx.set_source(p.vertical_gradient(6, h, [(0, p.PURPLE), (1, p.PURPLE_DARK)]))
    ctx.fill_preserve()
    p.stroke(ctx, p.INK, 2)
    p.rounded_rect(ctx, 7, 10, w - 14, h - 18, 9)
    p.stroke(ctx, p.PURPLE_LIGHT, 1, 0.7)
    p.circle(ctx, 24, h / 2 + 1, 13)
    p.fill(ctx, p.MOON)
    p.circle(ctx, 30, h / 2 - 3, 11)
    p.fill(ctx, p.PURPLE)
    p.text(ctx, "MOONWING", w / 2 + 14, h / 2 + 1, 22, p.MOON, family="Fantasma",
           outline=(p.INK, 3))


def _arch(ctx, w, h):
    """A stone gothic arch standing on its base; the bird waits inside it."""
    outer, inner = 8, 20
    ctx.move_to(outer, h - 8)
    ctx.line_to(outer, 58)
    ctx.curve_to(outer, 20, w / 2 - 10, 8, w / 2, 2)
    ctx.curve_to(w / 2 + 10, 8, w - outer, 20, w - outer, 58)
    ctx.line_to(w - outer, h - 8)
    ctx.line_to(w - inner, h - 8)
    ctx.line_to(w - inner, 62)
    ctx.curve_to(w - inner, 34, w / 2 + 8, 22, w / 2, 17)
    ctx.curve_to(w / 2 - 8, 22, inner, 34, inner, 62)
    ctx.line_to(inner, h - 8)
    ctx.close_path()
    ctx.set_source(p.vertical_gradient(0, h, [(0, p.STONE_LIGHT), (1, p.STONE_DARK)]))
    ctx.fill_preserve()
    p.stroke(ctx, p.INK, 2)
    for y in (70, 96, 122):  # mortar joints
        for x0 in (outer, w - inner):
            ctx.move_to(x0, y)
            ctx.line_to(x0 + inner - outer, y)
    p.stroke(ctx, p.INK, 0.8, 0.6)
    p.rounded_rect(ctx, 2, h - 10, w - 4, 10, 3)
    p.fill_and_outline(ctx, p.STONE_DARK, p.INK, 1.6)
    p.star_path(ctx, w / 2, 9, 4, 1.7)
    p.fill(ctx, p.GOLD)


def _options_bg(ctx, w, h):
    p.rounded_rect(ctx, 1, 1, w - 2, h - 2, 12)
    p.fill_and_outline(ctx, p.PURPLE_DARK, p.INK, 2)
    p.rounded_rect(ctx, 4, 4, w - 8, h - 8, 9)
    p.stroke(ctx, p.PURPLE_LIGHT, 1, 0.6)


def _option_face(on):
    def draw(ctx, w, h):
        p.button_face(ctx, 0, 0, w, h, p.PUMPKIN if on else p.STONE_DARK, pressed=on, radius=8)
    return draw


def _friends_icon(ctx, cx, cy, colour):
    for dx, s in ((-5, 0.8), (5, 1.0)):
        p.circle(ctx, cx + dx, cy - 5 * s, 4 * s)
        ctx.move_to(cx + dx - 7 * s, cy + 8)
        ctx.curve_to(cx + dx - 7 * s, cy - 1, cx + dx + 7 * s, cy - 1, cx + dx + 7 * s, cy + 8)
        ctx.close_path()
        p.fill_and_outline(ctx, colour, p.INK, 1.2)


def _trophy_icon(ctx, cx, cy):
    ctx.move_to(cx - 8, cy - 9)
    ctx.line_to(cx + 8, cy - 9)
    ctx.curve_to(cx + 8, cy + 1, cx + 3, cy + 3, cx, cy + 3)
    ctx.curve_to(cx - 3, cy + 3, cx - 8, cy + 1, cx - 8, cy - 9)
    ctx.close_path()
    p.fill_and_outline(ctx, p.GOLD, p.INK, 1.2)
    for side in (-1, 1):
        ctx.arc(cx + side * 8, cy - 5, 3.5, -math.pi / 2, math.pi / 2) if side > 0 else \
            ctx.arc_negative(cx - 8, cy - 5, 3.5, -math.pi / 2, math.pi / 2)
        p.stroke(ctx, p.INK, 1.4)
    ctx.rectangle(cx - 1.5, cy + 3, 3, 4)
    ctx.rectangle(cx - 6, cy + 7, 12, 3)
    p.fill_and_outline(ctx, p.GOLD_DARK, p.INK, 1)


def _friends_button(pressed):
    def draw(ctx, w, h):
        cx, cy = p.round_button(ctx, w, h, p.rgb("4a5fc8"), pressed)
        _friends_icon(ctx, cx, cy, p.WHITE)
    return draw


def _store_button(colour, pressed):
    def draw(ctx, w, h):
        cx, cy = p.round_button(ctx, w, h, colour, pressed)
        _trophy_icon(ctx, cx, cy)
    return draw


def pictures():
    result = [
        Picture("ingame_plate.png", 170, 60, _plate, SHEET),
        Picture("menu/arch.png", 120, 150, _arch, SHEET),
        Picture("menu/option_button_off.png", 62, 28, _option_face(False), SHEET),
        Picture("menu/option_button_on.png", 62, 28, _option_face(True), SHEET),
        Picture("ui/menu/options_bg.png", 48, 48, _options_bg, PNG),
        Picture("fbleaderboard.png", 44, 44, _friends_button(False), SHEET),
        Picture("fbleaderboard_pressed.png", 44, 44, _friends_button(True), SHEET),
    ]
    for store, colour in STORES.items():
        result.append(Picture(store + "leaderboard.png", 44, 44, _store_button(colour, False), SHEET))
        result.append(Picture(store + "leaderboard_pressed.png", 44, 44, _store_button(colour, True), SHEET))
    return result
