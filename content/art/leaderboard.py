"""The friends' leaderboard screen: title plate, buttons, picture frame and the row strips."""
from . import paint as p
from .catalog import Picture, SHEET, PNG

ROW_LIGHT, ROW_DARK = p.rgb("6a5a9e"), p.rgb("54477f")


def _close(pressed):
    def draw(ctx, w, h):
        cx, cy = p.round_button(ctx, w, h, p.RED, pressed)
        for d in (-1, 1):
            ctx.move_to(cx - 7, cy - 7 * d)
            ctx.line_to(cx + 7, cy + 7 * d)
        p.stroke(ctx, p.WHITE, 3.5)
    return draw


def _plate(ctx, w, h):
    p.rounded_rect(ctx, 2, 2, w - 4, h - 4, 10)
    ctx.set_source(p.vertical_gradient(0, h, [(0, p.PURPLE), (1, p.PURPLE_DARK)]))
    ctx.fill_preserve()
    p.stroke(ctx, p.INK, 2)
    p.text(ctx, "FRIENDS", w / 2, h / 2, 18, p.MOON, family="Fantasma")


def _labelled(label, colour):
    def face(pressed):
        def draw(ctx, w, h):
            mid = p.button_face(ctx, 0, 0, w, h, colour, pressed)
            p.text(ctx, label, w / 2, mid, h * 0.42, p.WHITE)
        return draw
    return face


def _pic_border(ctx, w, h):
    p.rounded_rect(ctx, 1.5, 1.5, w - 3, h - 3, 5)
    ctx.rectangle(w - 5, 5, -(w - 10), h - 10)  # the hole the picture shows through
    ctx.set_source(p.vertical_gradient(0, h, [(0, p.GOLD), (1, p.GOLD_DARK)]))
    ctx.fill()
    p.rounded_rect(ctx, 1.5, 1.5, w - 3, h - 3, 5)
    p.stroke(ctx, p.INK, 1.2)


def _default_user(ctx, w, h):
    ctx.rectangle(0, 0, w, h)
    p.fill(ctx, p.PURPLE_LIGHT)
    p.circle(ctx, w / 2, h * 0.38, w * 0.2)
    ctx.move_to(w * 0.15, h)
    ctx.curve_to(w * 0.15, h * 0.55, w * 0.85, h * 0.55, w * 0.85, h)
    ctx.close_path()
    p.fill(ctx, p.PURPLE_DARK)


def _poke_bg(ctx, w, h):
    p.button_face(ctx, 0, 0, w, h, p.ORANGE, radius=7)


def _message_box(ctx, w, h):
    p.rounded_rect(ctx, 1, 1, w - 2, h - 2, 14)
    ctx.set_source(p.vertical_gradient(0, h, [(0, p.PARCHMENT), (1, p.PARCHMENT_DARK)]))
    ctx.fill_preserve()
    p.stroke(ctx, p.PURPLE_DARK, 2.5)


def _row(colour, top_round, bottom_round):
    def draw(ctx, w, h):
        r = 8  # rounding runs past the canvas edge on the sides that join another row
        top = 0 if top_round else -2 * r
        bottom = h if bottom_round else h + 2 * r
        p.rounded_rect(ctx, 0, top, w, bottom - top, r)
        p.fill(ctx, colour, 0.92)
        ctx.rectangle(0, h - 1, w, 1)
        p.fill(ctx, p.INK, 0.35)
    return draw


def pictures():
    result = [
        Picture("leaderboard/close.png", 40, 40, _close(False), SHEET),
        Picture("leaderboard/close_pressed.png", 40, 40, _close(True), SHEET),
        Picture("leaderboard/friends_plate.png", 150, 36, _plate, SHEET),
        Picture("leaderboard/facebook_pic_border.png", 40, 40, _pic_border, SHEET),
        Picture("leaderboard/default_facebook_user_pic.png", 40, 40, _default_user, SHEET),
        Picture("leaderboard/orange_dark2.png", 36, 22, _poke_bg, SHEET),
        Picture("leaderboard/endgame_body.png", 60, 60, _message_box, SHEET),
    ]
    for name, label, colour, size in (("fb_login", "Log in", p.rgb("4a5fc8"), (120, 36)),
                                      ("fb_invite", "Invite", p.GREEN, (120, 36)),
                                      ("fb_logout", "Log out", p.STONE_DARK, (100, 30))):
        face = _labelled(label, colour)
        result.append(Picture("leaderboard/%s.png" % name, *size, face(False), SHEET))
        result.append(Picture("leaderboard/%s_pressed.png" % name, *size, face(True), SHEET))
    for name, colour, top, bottom in (("r1_start", ROW_LIGHT, True, False), ("r1_inner", ROW_LIGHT, False, False),
                                      ("r2_inner", ROW_DARK, False, False), ("r1_end", ROW_LIGHT, False, True),
                                      ("r2_end", ROW_DARK, False, True)):
        result.append(Picture("ui/leaderboard/%s.png" % name, 60, 30, _row(colour, top, bottom), PNG))
    return result
