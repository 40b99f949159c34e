"""Checks a built content folder against what the game asks for.

usage: check_content.py CONTENT_DIR
Every picture, frame, sound, font, string and data entry named by the game's code is listed
here on its own, so that a picture dropped from the art or a renamed frame is caught.
"""
import base64
import gzip
import os
import plistlib
import re
import sys

from fontTools.ttLib import TTFont

import pvr

TIERS = {"vlow": 1, "low": 2, "med": 3, "high": 4}
STORES = ("google", "amazon", "samsung")
LEADERBOARD = ["close", "fb_login", "fb_invite", "fb_logout"]
FRAMES = (
    ["floor_1.png", "sand.png", "bang.png", "hand.png", "arrow.png", "button.png", "ingame_plate.png",
     "transparent_1.png", "fbleaderboard.png", "fbleaderboard_pressed.png", "menu/option_button_off.png",
     "menu/option_button_on.png", "menu/arch.png", "trophy_base.png", "bronze.png", "silver.png", "gold.png",
     "platinum.png", "restart_game.png", "restart_game_pressed.png", "end_screen_bg.png", "share_score.png",
     "share_score_pressed.png", "bird1_1.png", "bird1_2.png", "bird2_1.png", "bird2_2.png",
     "leaderboard/friends_plate.png", "leaderboard/facebook_pic_border.png",
     "leaderboard/default_facebook_user_pic.png", "leaderboard/orange_dark2.png", "leaderboard/endgame_body.png"]
    + ["backprop%d.png" % i for i in range(1, 6)]
    + ["%sleaderboard%s.png" % (s, v) for s in STORES for v in ("", "_pressed")]
    + ["leaderboard/%s%s.png" % (b, v) for b in LEADERBOARD for v in ("", "_pressed")]
    + ["prop%d_1.png" % n for n in range(1, 14)] + ["power%d_1.png" % k for k in range(1, 6)])
TIER_FILES = (
    ["ui/menu/options_bg.png", "ui/blank.png", "ui/splash/splash.png", "ui/splash/logo.png",
     "ui/header_logo.png", "ui/hud/stats/rank_icon_footer.png", "ui/body_bg.png", "ui/popup/bg.png",
     "ui/intro/move.png", "ui/intro/move_pressed.png", "ui/non_game_bg.jpg"]
    + ["ui/gameplay/bg_%s_%s.jpeg" % (r, c) for r in ("top", "bottom") for c in ("left", "right")]
    + ["ui/leaderboard/%s.png" % n for n in ("r1_start", "r1_inner", "r2_inner", "r1_end", "r2_end")])
SPINNER_FRAMES = ["ccactivityindicator_%d.gif" % i for i in range(1, 13)]
SOUNDS = ["bg", "splash", "bang", "end", "button_pressed", "menu_pressed", "ghost", "zombie_roar", "levelup",
          "score", "preflick", "flick", "postflick", "preslide", "slide", "postslide", "prejump", "jump",
          "postjump"]
FONTS = ["fonts/deathblood.ttf", "fonts/bpreplay.ttf", "fonts/Arial Rounded MT Bold"]
BIRD_ANIMATIONS = ["default", "preflick", "inflick", "postflick", "preslide", "inslide", "postslide",
                   "prejump", "injump", "postjump", "failfront", "failback"]
VALIDATED = {"bird.plist", "prop.plist", "leaderboard.plist", "banner.plist", "missionsList.plist",
             "quips_local_notificationsList.plist"}
LANGUAGES = ["en", "zh", "fr", "it", "ge", "sp", "ru", "ko", "jp", "hu"]
STRING_KEYS = ["Tap To Play", " left"]
TASK_KEYS = ["TASK", "ACTION", "VALUE", "VARIANCE", "TITLE", "MESSAGE", "TARGET", "STATUS"]


class Checker:
    def __init__(self, root):
        self.root = root
        self.problems = []

    def expect(self, condition, message):
        if not condition:
            self.problems.append(message)
        return condition

    def path(self, *parts):
        return os.path.join(self.root, *parts)

    def plist(self, *parts):
        with open(self.path(*parts), "rb") as f:
            return plistlib.load(f)


def _size(text):
    return tuple(int(float(v)) for v in re.findall(r"-?[\d.]+", text))


def check_sheet(c, tier, plist_name, texture, names):
    sheet = c.plist(tier, plist_name)
    frames = sheet["frames"]
    for name in names:
        c.expect(name in frames, "%s/%s lacks the frame %s" % (tier, plist_name, name))
    if texture.endswith(".pvr.ccz"):
        width, height, _ = pvr.read_pvr_ccz(c.path(tier, texture))
        c.expect((width, height) == _size(sheet["metadata"]["size"]),
                 "%s/%s size differs from its plist" % (tier, texture))
        for name, entry in frames.items():
            x, y, w, h = _size(entry["frame"])
            c.expect(x + w <= width and y + h <= height, "%s/%s lies outside the sheet" % (tier, name))
    c.expect(sheet["metadata"]["textureFileName"] == texture, "%s/%s names another texture" % (tier, plist_name))
    return {name: _size(entry["sourceSize"]) for name, entry in frames.items()}


def check_tiers(c, animation_frames):
    sizes = {}
    for tier, scale in TIERS.items():
        sheet = check_sheet(c, tier, "gameplay.plist", "gameplay.pvr.ccz", FRAMES + animation_frames)
        check_sheet(c, tier, "ccactivityindicator.plist", "ccactivityindicator.png", SPINNER_FRAMES)
        for name in TIER_FILES + c.plist("plists", "introList.plist"):
            c.expect(os.path.isfile(c.path(tier, name)), "%s lacks %s" % (tier, name))
        sizes[tier] = {n: (w / scale, h / scale) for n, (w, h) in sheet.items()}
    for tier in TIERS:  # the same frame is the same number of points in every tier
        for name, size in sizes["vlow"].items():
            c.expect(sizes[tier].get(name) == size, "%s differs in size between vlow and %s" % (name, tier))


def check_animations(c):
    frames = []
    characters = c.plist("plists", "bird.plist")["characters"]
    props = c.plist("plists", "prop.plist")["characters"]
    wanted = [(characters, "bird%d" % b, BIRD_ANIMATIONS) for b in (1, 2)]
    wanted += [(props, "prop%d" % n, ["default"]) for n in range(1, 14)]
    wanted += [(props, "power%d" % k, ["default"]) for k in range(1, 6)]
    for table, character, animations in wanted:
        for animation in animations:
            entry = table.get(character, {}).get("animations", {}).get(animation)
            if c.expect(entry is not None, "no animation %s of %s" % (animation, character)):
                c.expect(float(entry["delay"]) > 0, "%s %s has no delay" % (character, animation))
                frames += ["%s_%s.png" % (entry["filenamePrefix"], t)
                           for t in entry["animationFrames"].split(",") if t]
    return sorted(set(frames))


def _area(points):
    return sum(a[0] * b[1] - b[0] * a[1] for a, b in zip(points, points[1:] + points[:1])) / 2


def check_shapes(c):
    bodies = c.plist("plists", "shapes.plist")["bodies"]
    names = ["bird1_normal", "bird2_normal"] + ["prop%d" % n for n in range(1, 14)] + \
            ["power%d" % k for k in range(1, 6)]
    for name in names:
        if not c.expect(name in bodies, "shapes.plist lacks %s" % name):
            continue
        for fixture in bodies[name]["fixtures"]:
            for polygon in fixture["polygons"]:
                points = [_size(pt) for pt in polygon]
                c.expect(3 <= len(points) <= 8 and _area(points) > 0,
                         "%s is not a counter-clockwise polygon of 3 to 8 points" % name)


def check_prop_list(c):
    numbers = [int(v) for v in c.plist("plists", "propList.plist")]
    usable = [n for n in numbers if n <= 12]
    c.expect(usable, "propList.plist has no obstacle the game can use")
    for kind, members in (("a hanging obstacle", {3}), ("an enemy", {1, 11})):
        c.expect(members & set(usable), "propList.plist has no %s" % kind)
    c.expect(sum(n not in (1, 3, 11) for n in usable) * 2 > len(usable),
             "propList.plist is not mostly standing obstacles")


def check_data(c):
    board = c.plist("plists", "leaderboard.plist")["base"]
    for store in STORES:
        c.expect(board.get(store), "leaderboard.plist has no %s id" % store)
    push = c.plist("plists", "pushData.plist")
    fbid = push["where"]["user"]["$inQuery"]["where"]["fbid"]
    c.expect(isinstance(fbid, dict) and isinstance(push["data"]["alert"], str)
             and push["contentType"].lower().startswith("content-type:"), "pushData.plist lacks its template")
    invite = c.plist("plists", "inviteData.plist")
    c.expect(all(invite.get(k) for k in ("title", "caption", "description", "linkAndroid")),
             "inviteData.plist lacks an entry")
    rating = c.plist("plists", "appiraterData.plist")
    c.expect(all(k in rating for k in ("daysUntilPrompt", "usesUntilPrompt", "eventsUntilPrompt",
                                       "timeBeforeReminder", "debugMode")), "appiraterData.plist lacks a key")
    c.expect(c.plist("plists", "quips_local_notificationsList.plist"), "no reminder quips")
    c.expect(all(isinstance(v, str) for v in c.plist("plists", "banner.plist").values()),
             "banner.plist holds something other than text")
    for name in ("constAttributesList.plist", "derivedAttributesList.plist"):
        c.expect(all(isinstance(v, str) for v in c.plist("plists", name)), "%s holds a non-expression" % name)
    titles = set()
    for mission in c.plist("plists", "missionsList.plist"):
        tasks = mission["TARGET"]
        c.expect(1 <= len(tasks) <= 10 and mission.get("ACTION"), "a mission has no action or 0 or >10 tasks")
        for task in tasks:
            c.expect(all(isinstance(task.get(k), str) for k in TASK_KEYS), "a task lacks a key")
            titles.add(task["TITLE"])
    return titles


def read_strings(path):
    """The game's string-file reading, rule for rule."""
    with open(path, "rb") as f:
        content = f.read()[:-1].decode("utf-8")
    table = {}
    for line in content.split("\n"):
        if "/*" in line or "//" in line or "=" not in line:
            continue
        cut = line.index("=")
        key = line[:max(cut - 1, 0)].strip(" \t").strip('"')
        value = line[cut + 1:].strip(" \t").lstrip('"').rstrip(";").rstrip('"')
        table.setdefault(key, value.replace("\\n", "\n"))
    return table


def check_strings(c, titles):
    display_font = TTFont(c.path("common", "fonts", "deathblood.ttf")).getBestCmap()
    english = read_strings(c.path("localizedstrings", "Localized_en"))
    for key in STRING_KEYS + sorted(titles):
        c.expect(english.get(key), "Localized_en lacks %r" % key)
    for code in LANGUAGES:
        table = read_strings(c.path("localizedstrings", "Localized_" + code))
        missing = [k for k in english if not table.get(k)]
        c.expect(not missing, "Localized_%s lacks %s" % (code, missing))
        for key, value in table.items():
            c.expect(value.count("$1") == key.count("$1"), "Localized_%s drops $1 from %r" % (code, key))
            undrawn = sorted({ch for ch in value if ch.isprintable() and ord(ch) not in display_font})
            c.expect(not undrawn, "the display font cannot draw %s of Localized_%s" % (undrawn, code))


def check_common(c):
    for sound in SOUNDS:
        c.expect(os.path.getsize(c.path("common", "audio", sound + ".mp3")) > 200, "sound %s is empty" % sound)
    for font in FONTS:
        c.expect(os.path.getsize(c.path("common", font)) > 10000, "font %s is missing" % font)
    emitter = c.plist("common", "magic1.plist")
    c.expect(os.path.isfile(c.path("common", emitter["textureFileName"])), "the burst's texture is missing")
    c.expect(gzip.decompress(base64.b64decode(emitter["textureImageData"]))[:4] == b"\x89PNG",
             "the burst's embedded texture is not a PNG")
    c.expect(emitter["maxParticles"] > 0 and 0 < emitter["duration"] < 1, "magic1.plist is no short burst")


def check_hashes(c):
    path = c.path("plists", "hashes.plist")
    if os.path.exists(path):
        listed = set(c.plist("plists", "hashes.plist")) - {"hashes.plist"}
        c.expect(listed == VALIDATED, "hashes.plist lists %s" % sorted(listed ^ VALIDATED))


def main():
    c = Checker(sys.argv[1])
    check_tiers(c, check_animations(c))
    check_shapes(c)
    check_prop_list(c)
    check_strings(c, check_data(c))
    check_common(c)
    check_hashes(c)
    for problem in c.problems:
        print("content check:", problem)
    print("content check: %d problems" % len(c.problems))
    sys.exit(1 if c.problems else 0)


if __name__ == "__main__":
    main()
