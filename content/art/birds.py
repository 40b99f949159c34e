"""The two playable birds, "bird1" (the Lord, a wizard owl) and "bird2" (the Queen), in every pose.

A frame's canvas bottom is the ground under the bird's feet (the game anchors bird frames at
their bottom centre), so a jump frame is a tall canvas with the bird drawn high in it.
"""
import math
from typing import NamedTuple

from . import paint as p
from .catalog import Picture, SHEET


class Look(NamedTuple):
    body: tuple
    belly: tuple
    wing: tuple
    outline: tuple
    headgear: str  # "hat" or "crown"


LORD = Look(p.rgb("3d2c7e"), p.rgb("9a88cf"), p.rgb("2a1d5e"), p.INK, "hat")
QUEEN = Look(p.rgb("ece6ff"), p.rgb("ffffff"), p.rgb("c65bb6"), p.rgb("3a2450"), "crown")


class Pose(NamedTuple):
    lift: float = 0        # feet above the ground, points
    squash: float = 1.0    # body height factor; width gets the inverse
    tilt: float = 0        # degrees, positive leans forward (towards the right)
    wing: float = 0        # degrees, positive raises the wing
    legs: str = "run"      # "run", "tuck", "flat", "stand"
    step: float = 0        # run-cycle phase, 0..1
    eyes: str = "open"     # "open", "wide", "shut", "dazed"
    spell: float = 0       # 0..1, the light at the wing tip
    canvas: tuple = (72, 76)


RUN, JUMP, SLIDE, CAST, FAIL = (72, 76), (72, 156), (88, 52), (104, 76), (84, 76)

# Frame token -> pose. The animation plist plays them in its own order.
POSES = {
    1: Pose(step=0.0, wing=8, canvas=RUN),
    2: Pose(step=0.25, lift=2, wing=-6, canvas=RUN),
    3: Pose(step=0.5, wing=8, canvas=RUN),
    4: Pose(step=0.75, lift=2, wing=-6, canvas=RUN),
    5: Pose(squash=0.8, legs="stand", wing=-10, tilt=6, canvas=RUN),
    6: Pose(lift=52, squash=1.12, legs="tuck", wing=40, tilt=-8, canvas=JUMP),
    7: Pose(lift=80, legs="tuck", wing=-20, canvas=JUMP),
    8: Pose(lift=82, legs="tuck", wing=35, tilt=6, canvas=JUMP),
    9: Pose(lift=40, squash=1.05, legs="stand", wing=55, tilt=4, canvas=JUMP),
    10: Pose(squash=0.82, legs="stand", wing=20, canvas=RUN),
    11: Pose(squash=0.62, legs="flat", tilt=18, wing=-25, eyes="wide", canvas=SLIDE),
    12: Pose(squash=0.6, lift=1, legs="flat", tilt=20, wing=-15, eyes="wide", canvas=SLIDE),
    13: Pose(squash=0.75, legs="stand", tilt=10, wing=-5, canvas=SLIDE),
    14: Pose(legs="stand", wing=70, tilt=-6, spell=0.35, canvas=CAST),
    15: Pose(legs="stand", wing=-10, tilt=8, spell=1.0, eyes="wide", canvas=CAST),
    16: Pose(legs="stand", wing=10, tilt=3, spell=0.3, canvas=CAST),
    17: Pose(legs="stand", tilt=-30, wing=80, eyes="dazed", lift=4, canvas=FAIL),
    18: Pose(legs="tuck", tilt=-45, wing=100, eyes="dazed", lift=10, canvas=FAIL),
    19: Pose(legs="stand", tilt=30, wing=-40, eyes="dazed", lift=2, canvas=FAIL),
    20: Pose(legs="tuck", tilt=50, wing=-60, eyes="dazed", lift=8, canvas=FAIL),
}

BODY_RX, BODY_RY, LEG = 19, 18, 9


def _legs(ctx, look, pose, hip_x, hip_y):
    foot = p.rgb("f29a2e")
    if pose.legs == "tuck":
        for dx in (-5, 4):
            p.ellipse(ctx, hip_x + dx, hip_y + 2, 4, 2.5)
            p.fill_and_outline(ctx, foot, look.outline, 1.2)
        return
    if pose.legs == "flat":
        for dy in (-1, 2):
            ctx.move_to(hip_x - 6, hip_y + dy)
            ctx.line_to(hip_x - 20, hip_y + dy + 2)
            p.stroke(ctx, foot, 2.6)
        return
    swing = math.sin(2 * math.pi * pose.step) if pose.legs == "run" else 0
    for side, sign in ((-4, 1), (4, -1)):
        angle = math.radians(32 * swing * sign)
        fx = hip_x + side + LEG * math.sin(angle)
        fy = hip_y + LEG * math.cos(angle) - (2.5 if swing * sign > 0.3 else 0)
        ctx.move_to(hip_x + side, hip_y - 2)
        ctx.line_to(fx, fy)
        p.stroke(ctx, foot, 2.6)
        for toe in (-0.5, 0, 0.5):
            ctx.move_to(fx, fy)
            ctx.line_to(fx + 5 * math.cos(toe), fy + 1.5 * math.sin(toe))
            p.stroke(ctx, foot, 2)


def _eyes(ctx, look, pose):
    for ex, r in ((6, 7.2), (15, 5.6)):
        p.circle(ctx, ex, -6, r)
        p.fill_and_outline(ctx, p.WHITE if look.headgear == "crown" else p.rgb("fff2b0"),
                           look.outline, 1.2)
        if pose.eyes == "shut":
            ctx.move_to(ex - r * 0.7, -6)
            ctx.line_to(ex + r * 0.7, -6)
            p.stroke(ctx, look.outline, 1.6)
        elif pose.eyes == "dazed":
            for d in (-1, 1):
                ctx.move_to(ex - r * 0.6, -6 - d * r * 0.6)
                ctx.line_to(ex + r * 0.6, -6 + d * r * 0.6)
                p.stroke(ctx, look.outline, 2.2)
        else:
            pupil = r * (0.42 if pose.eyes == "open" else 0.3)
            p.circle(ctx, ex + r * 0.3, -6, pupil)
            p.fill(ctx, p.INK)
            p.circle(ctx, ex + r * 0.3 + pupil * 0.4, -6 - pupil * 0.45, pupil * 0.35)
            p.fill(ctx, p.WHITE)


def _beak(ctx, look):
    p.polygon(ctx, [(16, 0), (27, 2.5), (16, 6)])
    p.fill_and_outline(ctx, p.rgb("f6a52e"), look.outline, 1.2)


def _wing(ctx, look, pose):
    ctx.save()
    ctx.translate(-3, 3)
    ctx.rotate(math.radians(-pose.wing))
    ctx.move_to(0, -6)
    ctx.curve_to(-10, -8, -22, -2, -24, 8)
    ctx.curve_to(-16, 6, -8, 10, 0, 8)
    ctx.close_path()
    p.fill_and_outline(ctx, look.wing, look.outline, 1.3)
    ctx.restore()


def _spell(ctx, pose):
    """The charm gathering in front of the beak; the projectile leaves from here."""
    p.glow(ctx, 33, 1, 5 + 10 * pose.spell, p.SPELL, 0.95)
    p.star_path(ctx, 33, 1, 2 + 5 * pose.spell, 1 + 2 * pose.spell, 4, 0)
    p.fill(ctx, p.WHITE)


def _hat(ctx, look):
    ctx.save()
    ctx.translate(-2, -BODY_RY + 3)
    ctx.rotate(math.radians(-14))
    p.polygon(ctx, [(-14, 0), (14, 0), (3, -22), (-6, -30)])
    p.fill_and_outline(ctx, p.rgb("22306e"), look.outline, 1.4)
    p.star_path(ctx, 2, -10, 3.6, 1.5)
    p.fill(ctx, p.GOLD)
    p.rounded_rect(ctx, -17, -3, 34, 5, 2.5)
    p.fill_and_outline(ctx, p.rgb("2f3f8a"), look.outline, 1.2)
    ctx.restore()


def _crown(ctx, look):
    ctx.save()
    ctx.translate(1, -BODY_RY + 2)
    ctx.rotate(math.radians(-8))
    p.polygon(ctx, [(-10, 0), (-12, -12), (-5, -6), (0, -15), (5, -6), (12, -12), (10, 0)])
    p.fill_and_outline(ctx, p.GOLD, p.GOLD_DARK, 1.3)
    for gx, gy, colour in ((0, -4, p.rgb("e23b6a")), (-6, -3, p.SPELL), (6, -3, p.SPELL)):
        p.circle(ctx, gx, gy, 1.6)
        p.fill(ctx, colour)
    ctx.restore()


def _body(ctx, look, pose):
    p.polygon(ctx, [(-BODY_RX + 3, -2), (-BODY_RX - 9, -8), (-BODY_RX - 7, 2), (-BODY_RX - 10, 8),
                    (-BODY_RX + 2, 6)])
    p.fill_and_outline(ctx, look.wing, look.outline, 1.3)
    p.ellipse(ctx, 0, 0, BODY_RX, BODY_RY)
    p.fill_and_outline(ctx, look.body, look.outline, 1.6)
    p.ellipse(ctx, 5, 7, 11, 9)
    p.fill(ctx, look.belly, 0.9)
    if look.headgear == "crown":
        p.circle(ctx, 13, 4, 3)
        p.fill(ctx, p.rgb("ff9ac2"), 0.8)
    else:
        for side in (-1, 1):  # ear tufts of the owl
            p.polygon(ctx, [(8 + side * 7, -14), (8 + side * 9, -22), (8 + side * 2, -16)])
            p.fill_and_outline(ctx, look.body, look.outline, 1.2)


def draw_bird(ctx, look, pose):
    """Draws the bird into a canvas of pose.canvas, feet standing on its bottom edge."""
    width, height = pose.canvas
    ry = BODY_RY * pose.squash
    centre_x, centre_y = width / 2, height - pose.lift - LEG - ry
    ctx.save()
    ctx.translate(centre_x, centre_y)
    leg_offset = -4 if pose.legs == "flat" else ry - 1
    _legs(ctx, look, pose, 0, leg_offset)
    ctx.rotate(math.radians(pose.tilt))
    ctx.scale(1 / math.sqrt(pose.squash), pose.squash)
    _body(ctx, look, pose)
    _eyes(ctx, look, pose)
    _beak(ctx, look)
    (_hat if look.headgear == "hat" else _crown)(ctx, look)
    _wing(ctx, look, pose)
    if pose.spell:
        _spell(ctx, pose)
    ctx.restore()


def frame_name(bird, token):
    return "bird%d_%d.png" % (bird, token)


def pictures():
    result = []
    for bird, look in ((1, LORD), (2, QUEEN)):
        for token, pose in POSES.items():
            draw = (lambda look, pose: lambda ctx, w, h: draw_bird(ctx, look, pose))(look, pose)
            result.append(Picture(frame_name(bird, token), pose.canvas[0], pose.canvas[1], draw, SHEET))
    return result
