"""Writes the game's display font: the display face, plus every character of the string files that
it lacks, drawn from donor faces (the first donor that has it) and scaled to the display face's
cap height; so the translated labels show in every language.

usage: build_font.py OUT LICENCE_OUT STRINGS_DIR DISPLAY=LICENCE DONOR=LICENCE...
LICENCE_OUT gathers the licence of every face, for the font now holds glyphs of each.
"""
import glob
import os
import sys

from fontTools.pens.boundsPen import BoundsPen
from fontTools.pens.t2CharStringPen import T2CharStringPen
from fontTools.pens.transformPen import TransformPen
from fontTools.ttLib import TTFont


def string_characters(strings_dir):
    characters = set()
    for path in glob.glob(os.path.join(strings_dir, "Localized_*")):
        with open(path, encoding="utf-8") as f:
            characters.update(ch for ch in f.read() if ch.isprintable())
    return characters


def cap_height(font):
    """Measured on "H", since older faces leave the OS/2 field out."""
    name = font.getBestCmap().get(ord("H"))
    if name is None:
        return font["OS/2"].sCapHeight
    bounds = BoundsPen(font.getGlyphSet())
    font.getGlyphSet()[name].draw(bounds)
    return bounds.bounds[3]


class Donor:
    def __init__(self, path, display_cap_height):
        self.font = TTFont(path, fontNumber=0) if path.endswith(".ttc") else TTFont(path)  # first face
        self.cmap = self.font.getBestCmap()
        self.glyphs = self.font.getGlyphSet()
        self.scale = display_cap_height / cap_height(self.font)

    def draw(self, character, pen):
        glyph = self.glyphs[self.cmap[ord(character)]]
        glyph.draw(TransformPen(pen, (self.scale, 0, 0, self.scale, 0, 0)))
        return round(glyph.width * self.scale)


def add_characters(font, donors, characters):
    """Adds the characters font has no glyph for; returns those no donor has either."""
    cmap = font.getBestCmap()
    cff = font["CFF "].cff
    top = cff.topDictIndex[0]
    charstrings = top.CharStrings
    nominal_width = top.Private.rawDict.get("nominalWidthX", 0)
    order = list(font.getGlyphOrder())
    undrawn = []
    for character in sorted(c for c in characters if ord(c) not in cmap):
        donor = next((d for d in donors if ord(character) in d.cmap), None)
        if donor is None:
            undrawn.append(character)
            continue
        name = "uni%04X" % ord(character)
        bounds = BoundsPen(donor.glyphs)
        width = donor.draw(character, bounds)
        pen = T2CharStringPen(width - nominal_width, donor.glyphs)
        donor.draw(character, pen)
        charstrings.charStringsIndex.append(pen.getCharString(private=top.Private, globalSubrs=cff.GlobalSubrs))
        charstrings.charStrings[name] = len(charstrings.charStringsIndex) - 1
        top.charset.append(name)
        order.append(name)
        font["hmtx"].metrics[name] = (width, round(bounds.bounds[0]) if bounds.bounds else 0)
        for table in font["cmap"].tables:
            if table.isUnicode():
                table.cmap[ord(character)] = name
    font.setGlyphOrder(order)
    return undrawn


def write_licences(out, faces):
    with open(out, "w", encoding="utf-8") as f:
        f.write("This font joins glyphs of several free faces; the licence of each follows.\n")
        for face, licence in faces:
            with open(licence, encoding="utf-8") as source:
                f.write("\n==== %s ====\n\n%s" % (os.path.basename(face), source.read()))


def main():
    out, licence_out, strings_dir = sys.argv[1:4]
    faces = [argument.split("=", 1) for argument in sys.argv[4:]]
    font = TTFont(faces[0][0])
    if "CFF " not in font:
        raise SystemExit("%s: the display face must have CFF outlines" % faces[0][0])
    donors = [Donor(face, cap_height(font)) for face, _ in faces[1:]]
    undrawn = add_characters(font, donors, string_characters(strings_dir))
    if undrawn:
        raise SystemExit("no face draws %s" % " ".join("U+%04X" % ord(c) for c in undrawn))
    os.makedirs(os.path.dirname(out), exist_ok=True)
    font.save(out)
    write_licences(licence_out, faces)


if __name__ == "__main__":
    main()
