#!/usr/bin/env python3
"""Writes assets/art/game_services.xml: the desktop's leaderboard and achievement view
Asset_GameServices_Window, and adds its line to assets/inventory.txt when it is missing.

    python3 tools/art/make_services_art.py

The window is drawn around its origin (the view puts that origin at the screen centre):
a veil over the whole 960 x 640 screen, which takes the pointer so nothing beneath is
reached, and the play windows' card, 640 x 500, with the title "tfTitle", ten rows of a
name "tfNN" and a value "tfValueNN", and the close button "btnClose" in its corner. It
reuses the card, title and colours of make_art.py."""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import make_art  # noqa: E402
from svgkit import Clip, Place, library, nested, rrect, svg, text  # noqa: E402

CLS = "Asset_GameServices_Window"
SW, SH = 960, 640            # the screen the veil covers
CW, CH, RIBBON = 640, 500, 64
ROWS = 10
ROW_H = 34
ROW_TOP = -CH / 2 + make_art.RIBBON_TOP + RIBBON + 26


def veil():
    return svg(-SW / 2, -SH / 2, SW, SH, rrect(-SW / 2, -SH / 2, SW, SH, 0, 'fill="#07031a" fill-opacity="0.6"'))


def stripes():
    body = ""
    for i in range(0, ROWS, 2):
        body += rrect(-CW / 2 + 30, ROW_TOP + i * ROW_H, CW - 60, ROW_H, 10, 'fill="#FFFFFF" fill-opacity="0.08"')
    top = ROW_TOP
    return svg(-CW / 2, top, CW, ROWS * ROW_H, body)


def window():
    places = [Place(veil(), name="mcVeil"),
              Place(make_art.card(CW, CH, RIBBON), name="card"),
              Place(stripes(), name="rows", mouse=False),
              make_art.win_title(CH, ribbon=RIBBON, w=520, size=32, value="LEADERBOARDS")]
    children = ["tfTitle:text"]
    for i in range(ROWS):
        y = ROW_TOP + i * ROW_H + 4
        places.append(Place(text(-CW / 2 + 44, y, 380, ROW_H - 6, "", size=22), name="tf%02d" % i, mouse=False))
        places.append(Place(text(CW / 2 - 44 - 180, y, 180, ROW_H - 6, "", size=22, color="#ffd27a", align="right"),
                            name="tfValue%02d" % i, mouse=False))
        children += ["tf%02d:text" % i, "tfValue%02d:text" % i]
    places.append(Place(nested("Asset_Button_Close"), name="btnClose", x=CW / 2 - 34, y=-CH / 2 + 30, sx=0.5, sy=0.5))
    children.append("btnClose")
    line = "%s clip children=%s origin=center" % (CLS, ",".join(children))
    return Clip(CLS, places, comment="the desktop's leaderboard and achievement view"), line


def main():
    clip, line = window()
    xml = library("The desktop's game-services views", [clip])
    xml = xml.replace("Written by tools/art/make_art.py", "Written by tools/art/make_services_art.py")
    path = os.path.join(make_art.ART, "game_services.xml")
    with open(path, "w", encoding="utf-8") as fh:
        fh.write(xml)
    print("wrote %s" % os.path.relpath(path, make_art.ROOT))
    inventory = os.path.join(make_art.ROOT, "assets", "inventory.txt")
    with open(inventory, encoding="utf-8") as fh:
        lines = fh.read().splitlines()
    kept = [l for l in lines if not l.startswith(CLS + " ")]
    if kept + [line] != lines:
        with open(inventory, "w", encoding="utf-8") as fh:
            fh.write("\n".join(kept + [line]) + "\n")
        print("added %s to assets/inventory.txt" % CLS)


if __name__ == "__main__":
    main()
