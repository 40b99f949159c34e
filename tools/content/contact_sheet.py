"""Lays pictures out on one labelled PNG for review: contact_sheet.py SCALE OUT.png [NAME-PREFIX...]"""
import sys

from PIL import Image, ImageDraw

from render import all_pictures, render

BACKDROP = (96, 104, 120, 255)


def contact_sheet(images, columns_width=1600, label_height=12):
    x = y = row_height = 0
    placed = []
    for name, image in images:
        w, h = image.size
        cell_w = max(w, 70) + 8
        if x + cell_w > columns_width:
            x, y, row_height = 0, y + row_height, 0
        placed.append((name, image, x, y))
        x += cell_w
        row_height = max(row_height, h + label_height + 8)
    sheet = Image.new("RGBA", (columns_width, y + row_height), BACKDROP)
    draw = ImageDraw.Draw(sheet)
    for name, image, px, py in placed:
        sheet.alpha_composite(image, (px, py + label_height))
        draw.text((px, py), name[:22], fill=(255, 255, 255, 255))
    return sheet


def main():
    scale, out, prefixes = float(sys.argv[1]), sys.argv[2], sys.argv[3:]
    chosen = [pic for pic in all_pictures() if not prefixes or pic.name.startswith(tuple(prefixes))]
    contact_sheet([(pic.name, render(pic, scale)) for pic in chosen]).save(out)


if __name__ == "__main__":
    main()
