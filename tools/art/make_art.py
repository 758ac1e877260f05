#!/usr/bin/env python3
"""Writes the game's art library (assets/art/game_*.xml) and its inventory
(assets/inventory.txt). Run from anywhere: python3 tools/art/make_art.py

Every drawing is SVG written here, so the style stays one style: deep violet night
backgrounds, glass-violet panels with soft shadows, warm orange buttons, glossy
jewel balls. Sizes are those the drawings have on a 960 x 640 screen, where the game's
layout scales them little. Registration points follow what the game's layout expects
(centred for balls, tiles, buttons, windows and panels; corners or edges for the
background pieces that the layout pins to a screen edge)."""

import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from svgkit import (Clip, Place, blur_filter, circle, ellipse, f, glyph_paths, glyph_width, library, lin,  # noqa: E402
                    nested, path, poly_d, rad, rrect, shadow_filter, star_points, svg, text)

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
ART = os.path.join(ROOT, "assets", "art")

FONT = "BankGothic"
INVENTORY = []  # (class, kind, {requirement: value})


def inv(cls, kind="clip", **req):
    INVENTORY.append((cls, kind, req))


# =======================================================================================
# Balls: 128 px drawings centred on the origin, radius 58.

COLOURS = [
    # light, mid, dark, symbol
    ("#ff9e9e", "#e8323c", "#6e0710", "heart"),
    ("#9ec5ff", "#2a63e8", "#0a1f72", "drop"),
    ("#c4f7b5", "#34b548", "#0b4a19", "clover"),
    ("#fff4a8", "#f7c21b", "#8a5200", "moon"),
    ("#ecc2ff", "#a23ad1", "#3d0a5e", "diamond"),
    ("#ffd2a1", "#fb7d12", "#7a2c00", "flower"),
    ("#b5fbff", "#15c6dc", "#03566a", "snow"),
]
R = 58


def symbol(kind):
    """A colour's mark, about 44 px, centred."""
    if kind == "heart":
        return path("M0 16 C-30 -4 -20 -28 0 -12 C20 -28 30 -4 0 16 Z", "%s")
    if kind == "drop":
        return path("M0 -24 C10 -10 17 -1 17 8 A17 17 0 0 1 -17 8 C-17 -1 -10 -10 0 -24 Z", "%s")
    if kind == "clover":
        return ("<g %s>" + circle(0, -10, 9.5, "") + circle(-10, 0, 9.5, "") + circle(10, 0, 9.5, "")
                + circle(0, 10, 9.5, "") + "</g>")
    if kind == "moon":
        return path("M6 -21 A21 21 0 1 0 19 11 A16 16 0 1 1 6 -21 Z", "%s")
    if kind == "diamond":
        return path("M0 -22 L17 -4 L0 22 L-17 -4 Z", "%s")
    if kind == "flower":
        petals = "".join(ellipse(0, -11, 7.5, 11, 'transform="rotate(%d)"' % (i * 72)) for i in range(5))
        return "<g %s>" + petals + "</g>"
    if kind == "snow":
        arms = []
        for i in range(3):
            arms.append('<g transform="rotate(%d)"><path d="M0 -21 L0 21 M-6 -15 L0 -10 L6 -15 M-6 15 L0 10 L6 15"/></g>' % (i * 60))
        return '<g %s fill="none" stroke-width="5" stroke-linecap="round" stroke-linejoin="round">' + "".join(arms) + "</g>"
    raise ValueError(kind)


def mark(kind, scale=1.0, dy=0.0):
    """The symbol embossed: a dark drop under a bright face."""
    s = symbol(kind)
    stroke_kind = kind == "snow"
    tr = 'transform="translate(0 %s) scale(%s)"' % (f(dy), f(scale))
    if stroke_kind:
        under = s % 'stroke="#000000" stroke-opacity="0.35" transform="translate(0 2.5)"'
        face = s % 'stroke="#FFFFFF" stroke-opacity="0.92"'
    else:
        under = s % 'fill="#000000" fill-opacity="0.3" transform="translate(0 2.5)"'
        face = s % 'fill="url(#sym)" stroke="#FFFFFF" stroke-opacity="0.5" stroke-width="1"'
    return "<g %s>%s%s</g>" % (tr, under, face)


def sphere(light, mid, dark, extra_defs=""):
    defs = (rad("body", [(0, light), (0.42, mid), (1, dark)], cx=0.4, cy=0.34, r=0.72, fx=0.36, fy=0.28)
            + lin("gloss", [(0, "#FFFFFF", 0.85), (1, "#FFFFFF", 0)])
            + rad("bounce", [(0, light, 0.55), (1, light, 0)], cx=0.5, cy=0.5, r=0.5)
            + lin("sym", [(0, "#FFFFFF"), (1, light)])
            + extra_defs)
    body = (circle(0, 3, R, 'fill="#000000" fill-opacity="0.22"')
            + circle(0, 0, R, 'fill="url(#body)" stroke="%s" stroke-width="3"' % dark)
            + ellipse(0, 32, 38, 18, 'fill="url(#bounce)"'))
    return defs, body


def facets():
    """A faint cut-gem pattern: an inner octagon joined to the rim."""
    inner = [(34 * math.cos(math.radians(22.5 + k * 45)), 34 * math.sin(math.radians(22.5 + k * 45))) for k in range(8)]
    outer = [(56 * math.cos(math.radians(22.5 + k * 45)), 56 * math.sin(math.radians(22.5 + k * 45))) for k in range(8)]
    d = poly_d(inner, True) + " " + " ".join("M%s %s L%s %s" % (f(a[0]), f(a[1]), f(b[0]), f(b[1])) for a, b in zip(inner, outer))
    return (path(d, 'fill="none" stroke="#FFFFFF" stroke-opacity="0.16" stroke-width="1.6"')
            + path(poly_d(inner[5:8] + [(0, 0)], True), 'fill="#FFFFFF" fill-opacity="0.07"'))


def sparkle(x, y, r):
    return path(poly_d(star_points(x, y, r, r * 0.2, 4), True), 'fill="#FFFFFF" fill-opacity="0.95"')


def sphere_top():
    return (ellipse(-4, -30, 38, 21, 'fill="url(#gloss)"')
            + circle(-25, -33, 6.5, 'fill="#FFFFFF" fill-opacity="0.9"')
            + circle(30, -14, 2.5, 'fill="#FFFFFF" fill-opacity="0.6"'))


def glyph_text(txt, cx, cy, height, face="#FFFFFF", outline="#2a0b3d", width=5.0):
    scale = height / 14.0
    w = glyph_width(txt, scale)
    d, _ = glyph_paths(txt, cx - w / 2, cy - height / 2, scale)
    common = 'fill="none" stroke-linecap="round" stroke-linejoin="round"'
    return (path(d, '%s stroke="%s" stroke-width="%s"' % (common, outline, f(width + 5)))
            + path(d, '%s stroke="%s" stroke-width="%s"' % (common, face, f(width))))


def ball_svg(defs, body):
    return svg(-64, -64, 128, 128, body, defs)


def ball_normal(c):
    light, mid, dark, sym = COLOURS[c]
    defs, body = sphere(light, mid, dark)
    return ball_svg(defs, body + facets() + mark(sym, 1.15) + sphere_top() + sparkle(34, -36, 9))


def ball_bonus(c, n):
    light, mid, dark, sym = COLOURS[c]
    ring = lin("ring", [(0, "#fff7c2"), (0.5, "#ffc62e"), (1, "#b86e00")]) if n == 4 else \
        lin("ring", [(0, "#ffffff"), (0.5, "#ff7ad9"), (1, "#7a1aa8")])
    defs, body = sphere(light, mid, dark, ring)
    body += circle(0, 0, R - 4, 'fill="none" stroke="url(#ring)" stroke-width="7"')
    body += facets() + glyph_text("x%d" % n, 0, 4, 46, "#FFFFFF", dark, 6.5)
    return ball_svg(defs, body + sphere_top())


def ball_star(c):
    light, mid, dark, sym = COLOURS[c]
    star = lin("star", [(0, "#fffbe0"), (0.55, "#ffd23f"), (1, "#e08a00")])
    defs, body = sphere(light, mid, dark, star)
    pts = star_points(0, 3, 42, 18)
    rays = "".join(path("M0 -56 L3 -46 L0 -36 L-3 -46 Z", 'fill="#FFFFFF" fill-opacity="0.75" transform="rotate(%d)"' % (36 + i * 72)) for i in range(5))
    body += rays
    body += path(poly_d([(x, y + 3) for x, y in pts], True), 'fill="#000000" fill-opacity="0.3"')
    body += path(poly_d(pts, True), 'fill="url(#star)" stroke="#FFFFFF" stroke-width="3.5" stroke-linejoin="round"')
    return ball_svg(defs, body + sphere_top())


def ball_tempo(c):
    light, mid, dark, sym = COLOURS[c]
    dial = rad("dial", [(0, "#FFFFFF"), (0.8, "#eef3ff"), (1, "#c5cde6")])
    defs, body = sphere(light, mid, dark, dial)
    body += rrect(-7, -42, 14, 9, 3, 'fill="#f2f2f2" stroke="%s" stroke-width="2"' % dark)
    body += circle(0, 2, 33, 'fill="url(#dial)" stroke="%s" stroke-width="4"' % dark)
    ticks = "".join('<line x1="0" y1="-27" x2="0" y2="%s" transform="translate(0 2) rotate(%d)"/>' % ("-21" if i % 3 == 0 else "-24", i * 30) for i in range(12))
    body += '<g stroke="%s" stroke-width="3" stroke-linecap="round">%s</g>' % (dark, ticks)
    body += path("M0 2 L-13 -8 M0 2 L10 -18", 'stroke="%s" stroke-width="5" stroke-linecap="round" fill="none"' % dark)
    body += circle(0, 2, 4.5, 'fill="%s"' % mid)
    return ball_svg(defs, body + sphere_top())


def steel_sphere(glow, glyph):
    defs, body = sphere("#eef2fb", "#7b86a3", "#1b2033", lin("glow", [(0, "#FFFFFF"), (1, glow)]))
    body += circle(0, 0, R - 8, 'fill="none" stroke="%s" stroke-opacity="0.55" stroke-width="3"' % glow)
    return ball_svg(defs, body + glyph + sphere_top())


def ball_bomb():
    defs = (rad("body", [(0, "#8a8aa0"), (0.35, "#34343f"), (1, "#07070c")], cx=0.4, cy=0.36, r=0.7, fx=0.34, fy=0.3)
            + lin("gloss", [(0, "#FFFFFF", 0.7), (1, "#FFFFFF", 0)])
            + rad("spark", [(0, "#FFFFFF"), (0.35, "#fff06a"), (0.7, "#ff8a00"), (1, "#ff3d00", 0)]))
    body = (circle(0, 9, 50, 'fill="#000000" fill-opacity="0.25"')
            + circle(-2, 8, 50, 'fill="url(#body)" stroke="#000000" stroke-width="3"')
            + rrect(-4, -52, 26, 18, 4, 'fill="#5a5a66" stroke="#000000" stroke-width="3" transform="rotate(35 9 -43)"')
            + path("M18 -50 Q30 -64 42 -52", 'fill="none" stroke="#c89a5a" stroke-width="5" stroke-linecap="round"')
            + circle(44, -50, 17, 'fill="url(#spark)"')
            + path(poly_d(star_points(44, -50, 15, 5, 4, -45), True), 'fill="#FFFFFF" fill-opacity="0.95"')
            + ellipse(-16, -16, 22, 13, 'fill="url(#gloss)" transform="rotate(-30 -16 -16)"')
            + circle(-24, -20, 4.5, 'fill="#FFFFFF" fill-opacity="0.9"'))
    return ball_svg(defs, body)


def ball_down():
    chev = ('<g fill="none" stroke-linecap="round" stroke-linejoin="round">'
            + path("M-22 -20 L0 0 L22 -20 M-22 4 L0 24 L22 4", 'stroke="#062a3a" stroke-width="16"')
            + path("M-22 -20 L0 0 L22 -20 M-22 4 L0 24 L22 4", 'stroke="url(#glow)" stroke-width="9"') + "</g>")
    return steel_sphere("#22d3ee", chev)


def ball_side():
    arrow = "M-36 0 L-18 -17 L-18 -7 L18 -7 L18 -17 L36 0 L18 17 L18 7 L-18 7 L-18 17 Z"
    g = (path(arrow, 'fill="#3a0630" stroke="#3a0630" stroke-width="7" stroke-linejoin="round"')
         + path(arrow, 'fill="url(#glow)" stroke="#ffffff" stroke-opacity="0.6" stroke-width="1.5" stroke-linejoin="round"'))
    return steel_sphere("#ff4fb8", g)


def ball_fruit():
    """A lollipop: a candy swirl on a stick."""
    pts = []
    for i in range(0, 260):
        a = i * 0.085
        r = 1.6 * a * 2.1
        if r > 38:
            break
        pts.append((r * math.cos(a), -10 + r * math.sin(a)))
    defs = (rad("candy", [(0, "#ffe3f2"), (0.6, "#ff5cab"), (1, "#b3126a")], cx=0.42, cy=0.38, r=0.7)
            + lin("stick", [(0, "#ffffff"), (1, "#d9d2c8")], 0, 0, 1, 0)
            + lin("gloss", [(0, "#FFFFFF", 0.8), (1, "#FFFFFF", 0)]))
    body = (rrect(-5, 20, 10, 42, 4, 'fill="url(#stick)" stroke="#8a7d6b" stroke-width="2"')
            + circle(0, -7, 44, 'fill="#000000" fill-opacity="0.2"')
            + circle(0, -10, 44, 'fill="url(#candy)" stroke="#7a0c45" stroke-width="3"')
            + path(poly_d(pts), 'fill="none" stroke="#FFFFFF" stroke-opacity="0.9" stroke-width="7" stroke-linecap="round"')
            + path("M-16 34 L0 26 L16 34 L10 42 L0 36 L-10 42 Z", 'fill="#35c2ff" stroke="#0b5b87" stroke-width="2" stroke-linejoin="round"')
            + ellipse(-12, -34, 22, 11, 'fill="url(#gloss)" transform="rotate(-20 -12 -34)"'))
    return ball_svg(defs, body)


def ball_fixed_brick():
    defs = (lin("steel", [(0, "#e6ebf5"), (0.45, "#9aa4ba"), (1, "#4a5368")], 0, 0, 0.3, 1)
            + rad("bolt", [(0, "#ffffff"), (0.5, "#b8c0d0"), (1, "#4b5366")], cx=0.35, cy=0.35, r=0.7))
    body = (rrect(-60, -57, 120, 120, 16, 'fill="#000000" fill-opacity="0.25"')
            + rrect(-60, -60, 120, 120, 16, 'fill="url(#steel)" stroke="#262b3a" stroke-width="3"')
            + rrect(-50, -50, 100, 100, 9, 'fill="none" stroke="#ffffff" stroke-opacity="0.45" stroke-width="2"')
            + rrect(-46, -46, 92, 92, 7, 'fill="none" stroke="#262b3a" stroke-opacity="0.4" stroke-width="2"')
            + path("M-30 -30 L30 30 M30 -30 L-30 30", 'stroke="#3a4154" stroke-opacity="0.55" stroke-width="10" stroke-linecap="round"')
            + path("M-30 -32 L30 28 M30 -32 L-30 28", 'stroke="#ffffff" stroke-opacity="0.25" stroke-width="3" stroke-linecap="round"')
            + "".join(circle(x, y, 8, 'fill="url(#bolt)" stroke="#262b3a" stroke-width="2"') for x in (-40, 40) for y in (-40, 40)))
    return ball_svg(defs, body)


def ball_moving_brick():
    defs = (lin("clay", [(0, "#ffb27a"), (0.5, "#d9622b"), (1, "#8a3110")], 0, 0, 0.2, 1)
            + lin("gloss", [(0, "#FFFFFF", 0.55), (1, "#FFFFFF", 0)]))
    mortar = 'stroke="#5a1f08" stroke-width="4" stroke-linecap="round"'
    lines = (path("M-58 -20 L58 -20 M-58 20 L58 20", mortar)
             + path("M-20 -58 L-20 -20 M26 -58 L26 -20 M0 -20 L0 20 M-40 -20 L-40 20 M40 -20 L40 20 M-20 20 L-20 58 M26 20 L26 58", mortar))
    body = (rrect(-60, -57, 120, 120, 14, 'fill="#000000" fill-opacity="0.25"')
            + rrect(-60, -60, 120, 120, 14, 'fill="url(#clay)" stroke="#4a1603" stroke-width="3"')
            + lines
            + rrect(-54, -56, 108, 36, 10, 'fill="url(#gloss)"')
            + path("M-14 -2 L0 -14 L14 -2 M-14 12 L0 0 L14 12", 'fill="none" stroke="#fff1c9" stroke-width="6" stroke-linecap="round" stroke-linejoin="round" transform="translate(0 2) rotate(180)"'))
    return ball_svg(defs, body)


def rope_svg():
    """The rope of a locked ball: two strands crossed over the ball, knotted at the middle."""
    strands = "M-52 -52 L52 52 M52 -52 L-52 52"
    body = (path(strands, 'stroke="#000000" stroke-opacity="0.3" stroke-width="17" stroke-linecap="round" transform="translate(0 3)"')
            + path(strands, 'stroke="#4a2e0e" stroke-width="16" stroke-linecap="round"')
            + path(strands, 'stroke="#d9ac6b" stroke-width="11" stroke-linecap="round"')
            + path(strands, 'stroke="#8f6128" stroke-width="11" stroke-dasharray="4 5" stroke-linecap="butt"')
            + path(strands, 'stroke="#fff0cf" stroke-opacity="0.45" stroke-width="3" transform="translate(-1.5 -1.5)"')
            + circle(0, 0, 15, 'fill="#c8954f" stroke="#4a2e0e" stroke-width="3.5"')
            + path("M-9 -5 Q0 6 9 -5 M-9 4 Q0 -7 9 4", 'fill="none" stroke="#6e4518" stroke-width="3"')
            + circle(-4, -5, 3.5, 'fill="#fff0cf" fill-opacity="0.6"'))
    return svg(-64, -64, 128, 128, body)


def rock_svg(layers):
    """A rock layer over a cell: a stone rim around the ball, thicker for two layers."""
    defs = (lin("stone", [(0, "#d8cbb8"), (0.5, "#9a8670"), (1, "#5b4b3c")], 0, 0, 0.4, 1)
            + lin("stone2", [(0, "#b3a089"), (0.5, "#75624f"), (1, "#3d3026")], 0, 0, 0.4, 1))
    if layers == 1:
        body = (rrect(-60, -60, 120, 120, 20, 'fill="url(#stone)" fill-opacity="0.45"')
                + rrect(-53, -53, 106, 106, 16, 'fill="none" stroke="url(#stone)" stroke-width="13"')
                + rrect(-60, -60, 120, 120, 20, 'fill="none" stroke="#3d3026" stroke-width="3"')
                + path("M-60 -22 L-44 -18 L-38 -30 M60 26 L46 20 L40 34 M-12 60 L-8 46 L4 42", 'fill="none" stroke="#3d3026" stroke-width="2.5" stroke-linejoin="round"')
                + path("M-52 -52 L-30 -52", 'stroke="#ffffff" stroke-opacity="0.5" stroke-width="3" stroke-linecap="round"'))
    else:
        body = (rrect(-62, -62, 124, 124, 20, 'fill="url(#stone2)" fill-opacity="0.75"')
                + rrect(-52, -52, 104, 104, 16, 'fill="none" stroke="url(#stone2)" stroke-width="20"')
                + rrect(-38, -38, 76, 76, 12, 'fill="none" stroke="#2a2019" stroke-opacity="0.6" stroke-width="3"')
                + rrect(-62, -62, 124, 124, 20, 'fill="none" stroke="#241b14" stroke-width="3.5"')
                + rrect(-56, -56, 112, 112, 16, 'fill="none" stroke="#d8cbb8" stroke-opacity="0.55" stroke-width="2.5"')
                + path("M-62 -30 L-46 -24 L-40 -40 L-28 -44 M62 22 L48 18 L40 34 L46 46 M-22 62 L-18 48 L-2 44 M20 -62 L24 -48 L36 -46",
                       'fill="none" stroke="#241b14" stroke-width="3" stroke-linejoin="round"')
                + "".join(circle(x, y, 3, 'fill="#e8dccb" fill-opacity="0.7"') for x, y in ((-46, 40), (44, -44), (50, 50), (-48, -50))))
    return svg(-64, -64, 128, 128, body, defs)


def tile_svg(col, row):
    """A board cell. Odd and even cells differ a little; a soft light band crosses the
    6 x 4 block so the board shimmers without a visible repeat."""
    odd = (col + row) % 2
    phase = 2 * math.pi * (col / 6.0 + row / 4.0)
    shine = 0.10 + 0.07 * math.cos(phase)
    base_top, base_bot = ("#2b2170", "#1a1450") if odd else ("#33287d", "#1f185a")
    defs = (lin("cell", [(0, base_top), (1, base_bot)])
            + lin("shine", [(0, "#FFFFFF", shine + 0.06), (0.5, "#FFFFFF", shine * 0.4), (1, "#FFFFFF", 0)], 0, 0, 1, 1))
    body = (rrect(-62, -62, 124, 124, 18, 'fill="url(#cell)"')
            + rrect(-62, -62, 124, 124, 18, 'fill="url(#shine)"')
            + rrect(-59, -59, 118, 118, 15, 'fill="none" stroke="#ffffff" stroke-opacity="0.16" stroke-width="2.5"')
            + rrect(-62, -62, 124, 124, 18, 'fill="none" stroke="#0b0826" stroke-opacity="0.6" stroke-width="2"'))
    return svg(-64, -64, 128, 128, body, defs)


def one(cls, content_svg, comment=None, **req):
    inv(cls, "clip", origin="center", **req)
    return Clip(cls, [Place(content_svg, name="art")], comment=comment)


def balls_library():
    items = []
    for c in range(7):
        items.append(one("Asset_Ball_Normal_%d" % c, ball_normal(c)))
    for c in range(7):
        items.append(one("Asset_Ball_X4_%d" % c, ball_bonus(c, 4)))
    for c in range(7):
        items.append(one("Asset_Ball_X6_%d" % c, ball_bonus(c, 6)))
    for c in range(7):
        items.append(one("Asset_Ball_Star_%d" % c, ball_star(c)))
    for c in range(7):
        items.append(one("Asset_Ball_Tempo_%d" % c, ball_tempo(c)))
    items.append(one("Asset_Ball_Fruit_0", ball_fruit()))
    items.append(one("Asset_Ball_Bomb_0", ball_bomb()))
    items.append(one("Asset_Ball_Down_0", ball_down()))
    items.append(one("Asset_Ball_Side_0", ball_side()))
    items.append(one("Asset_Ball_MovingBrick_0", ball_moving_brick()))
    items.append(one("Asset_Ball_FixedBrick_0", ball_fixed_brick()))
    items.append(one("Asset_Rope", rope_svg()))
    items.append(one("Asset_Gelatina1", rock_svg(1)))
    items.append(one("Asset_Gelatina2", rock_svg(2)))
    return library("Balls, special pieces and cell overlays", items)


def tiles_library():
    items = [one("Asset_PlayingBlock_%d_%d" % (c, r), tile_svg(c, r)) for c in range(6) for r in range(4)]
    return library("Board tiles, repeated every 6 columns and 4 rows", items)


# =======================================================================================
# Shared pieces: panels, buttons, logos.

VIOLET_PANEL = [(0, "#7d55d6"), (0.55, "#5a33a8"), (1, "#3b1d7a")]


def panel(x, y, w, h, r=26, rim="#cdb8ff", fill=None, shadow=True, fid="pshadow", gid="pfill"):
    """A rounded glass-violet panel with a soft shadow; answers (defs, body)."""
    defs = lin(gid, fill or VIOLET_PANEL) + lin(gid + "g", [(0, "#FFFFFF", 0.22), (1, "#FFFFFF", 0)])
    filt = ""
    if shadow:
        defs += shadow_filter(fid, blur=9, dy=7, opacity=0.5, margin=0.12)
        filt = ' filter="url(#%s)"' % fid
    body = (rrect(x, y, w, h, r, 'fill="url(#%s)"%s' % (gid, filt))
            + rrect(x + 6, y + 6, w - 12, min(h * 0.42, 120), max(r - 6, 4), 'fill="url(#%sg)"' % gid)
            + rrect(x + 1.5, y + 1.5, w - 3, h - 3, r - 1, 'fill="none" stroke="%s" stroke-width="3"' % rim)
            + rrect(x + 7, y + 7, w - 14, h - 14, max(r - 6, 4), 'fill="none" stroke="#FFFFFF" stroke-opacity="0.12" stroke-width="2"'))
    return defs, body


PALETTES = {
    # normal top, normal bottom, rim, text-shadow / glyph outline
    "orange": ("#ffc25a", "#f4661b", "#9a3407"),
    "violet": ("#a27cf0", "#5b2fb4", "#2c1266"),
    "teal": ("#5eead4", "#0f8a80", "#064840"),
    "red": ("#ff8a80", "#d32f2f", "#6d0f0f"),
    "green": ("#8ff0a4", "#22a04a", "#0c4a20"),
}


def shade(hexcol, k):
    """Lighter (k > 0) or darker (k < 0) version of a colour."""
    v = [int(hexcol[i:i + 2], 16) for i in (1, 3, 5)]
    if k >= 0:
        v = [int(c + (255 - c) * k) for c in v]
    else:
        v = [int(c * (1 + k)) for c in v]
    return "#%02x%02x%02x" % tuple(v)


def button_face(shape, w, h, state, pal, glyph=""):
    """One frame of a button: shape "pill", "round" or "square"; state normal/over/down."""
    top, bot, rim = PALETTES[pal]
    if state == "over":
        top, bot = shade(top, 0.25), shade(bot, 0.18)
    elif state == "down":
        top, bot = shade(top, -0.12), shade(bot, -0.2)
    dy = 3 if state == "down" else 0
    r = {"pill": h / 2, "round": h / 2, "square": h * 0.24}[shape]
    x, y = -w / 2, -h / 2 + dy
    defs = (lin("face", [(0, top), (1, bot)])
            + lin("gloss", [(0, "#FFFFFF", 0.6 if state != "down" else 0.3), (1, "#FFFFFF", 0.04)])
            + shadow_filter("sh", blur=3, dy=4 - dy, opacity=0.5, margin=0.2))
    body = ""
    if state == "over":
        body += rrect(x - 5, y - 5, w + 10, h + 10, r + 5, 'fill="#fff2b0" fill-opacity="0.35"')
    body += rrect(x, y, w, h, r, 'fill="url(#face)" stroke="%s" stroke-width="3.5" filter="url(#sh)"' % rim)
    gh = h * 0.46
    body += rrect(x + h * 0.12, y + h * 0.07, w - h * 0.24, gh, min(r, gh / 2) if shape != "square" else r * 0.7, 'fill="url(#gloss)"')
    body += rrect(x + 3, y + 3, w - 6, h - 6, max(r - 3, 2), 'fill="none" stroke="#FFFFFF" stroke-opacity="0.28" stroke-width="2"')
    if glyph:
        body += '<g transform="translate(0 %s)">%s</g>' % (f(dy), glyph.replace("RIM", rim))
    m = 8
    return svg(x - m, -h / 2 - m, w + 2 * m, h + 2 * m + 5, body, defs)


BUTTON_LABELS = [(1, "mouse_normal"), (2, "mouse_over"), (3, "mouse_down")]


def button_clip(cls, shape, w, h, pal, glyph="", text_spec=None, comment=None, extra_labels=None, kind="button"):
    places = [Place(button_face(shape, w, h, st, pal, glyph), name="face", frames=str(i + 1), depth=1)
              for i, st in enumerate(("normal", "over", "down"))]
    children = []
    if text_spec:
        places.append(Place(text_spec, name="tfText", depth=2, frames="1-3"))
        children.append("tfText:text")
    req = {"labels": [n for _, n in BUTTON_LABELS], "origin": "center"}
    if children:
        req["children"] = children
    inv(cls, "clip", **req)
    return Clip(cls, places, frames=3, labels=BUTTON_LABELS, comment=comment)


def icon_glyph(kind, s=1.0):
    """White icon glyphs on round buttons, drawn for a 100 px button."""
    dark = 'stroke="RIM" stroke-width="9" stroke-linejoin="round" stroke-linecap="round"'
    lite = 'fill="#FFFFFF" stroke="#FFFFFF" stroke-width="3" stroke-linejoin="round" stroke-linecap="round"'
    g = ""
    if kind == "play":
        d = "M-12 -22 L24 0 L-12 22 Z"
        g = path(d, 'fill="RIM" ' + dark) + path(d, lite)
    elif kind == "back":
        d = "M-24 0 L-2 -20 L-2 -9 L22 -9 L22 9 L-2 9 L-2 20 Z"
        g = path(d, 'fill="RIM" ' + dark) + path(d, lite)
    elif kind in ("left", "right"):
        d = "M10 -24 L-14 0 L10 24" if kind == "left" else "M-10 -24 L14 0 L-10 24"
        g = (path(d, 'fill="none" stroke="RIM" stroke-width="20" stroke-linecap="round" stroke-linejoin="round"')
             + path(d, 'fill="none" stroke="#FFFFFF" stroke-width="11" stroke-linecap="round" stroke-linejoin="round"'))
    elif kind == "pause":
        g = (rrect(-19, -23, 14, 46, 4, 'fill="RIM" ' + dark) + rrect(5, -23, 14, 46, 4, 'fill="RIM" ' + dark)
             + rrect(-19, -23, 14, 46, 4, 'fill="#FFFFFF"') + rrect(5, -23, 14, 46, 4, 'fill="#FFFFFF"'))
    elif kind == "close":
        d = "M-17 -17 L17 17 M17 -17 L-17 17"
        g = (path(d, 'stroke="RIM" stroke-width="19" stroke-linecap="round"')
             + path(d, 'stroke="#FFFFFF" stroke-width="10" stroke-linecap="round"'))
    elif kind == "leaderboard":
        bars = rrect(-27, -2, 16, 26, 3, "") + rrect(-8, -22, 16, 46, 3, "") + rrect(11, -10, 16, 34, 3, "")
        g = ('<g fill="RIM" %s>%s</g><g fill="#FFFFFF">%s</g>' % (dark, bars, bars)
             + path(poly_d(star_points(0, -30, 7, 3), True), 'fill="#ffd23f"'))
    elif kind == "achievement":
        cup = "M-20 -24 L20 -24 L17 -2 Q14 10 0 12 Q-14 10 -17 -2 Z M-5 12 L5 12 L6 20 L-6 20 Z M-15 20 L15 20 L15 26 L-15 26 Z"
        handles = "M-20 -18 Q-32 -16 -26 -4 Q-22 2 -16 2 M20 -18 Q32 -16 26 -4 Q22 2 16 2"
        g = (path(cup, 'fill="RIM" ' + dark) + path(handles, 'fill="none" ' + dark)
             + path(handles, 'fill="none" stroke="#ffd23f" stroke-width="4"')
             + path(cup, 'fill="#ffd23f" stroke="#fff3b0" stroke-width="2" stroke-linejoin="round"')
             + path(poly_d(star_points(0, -10, 8, 3.5), True), 'fill="#FFFFFF"'))
    elif kind == "gamepad":
        pad = "M-30 -12 Q-30 -20 -20 -20 L20 -20 Q30 -20 30 -12 L34 12 Q36 24 24 22 L14 12 L-14 12 L-24 22 Q-36 24 -34 12 Z"
        g = (path(pad, 'fill="RIM" ' + dark) + path(pad, 'fill="#FFFFFF"')
             + path("M-19 -9 L-19 3 M-25 -3 L-13 -3", 'stroke="RIM" stroke-width="4.5" stroke-linecap="round"')
             + circle(15, -7, 3.5, 'fill="#e8323c"') + circle(22, 0, 3.5, 'fill="#2a63e8"'))
    elif kind == "share":
        g = (path("M-16 0 L16 -16 M-16 0 L16 16", 'stroke="RIM" stroke-width="12" stroke-linecap="round"')
             + path("M-16 0 L16 -16 M-16 0 L16 16", 'stroke="#FFFFFF" stroke-width="5" stroke-linecap="round"')
             + "".join(circle(x, y, 10, 'fill="#FFFFFF" stroke="RIM" stroke-width="3"') for x, y in ((-16, 0), (16, -16), (16, 16))))
    elif kind == "bubble":
        d = "M-26 -18 Q-26 -26 -18 -26 L18 -26 Q26 -26 26 -18 L26 6 Q26 14 18 14 L-4 14 L-16 26 L-14 14 L-18 14 Q-26 14 -26 6 Z"
        g = (path(d, 'fill="RIM" ' + dark) + path(d, 'fill="#FFFFFF"')
             + "".join(circle(x, -6, 4, 'fill="RIM"') for x in (-12, 0, 12)))
    elif kind in ("sound", "mute"):
        spk = "M-28 -9 L-16 -9 L0 -24 L0 24 L-16 9 L-28 9 Z"
        g = path(spk, 'fill="RIM" ' + dark) + path(spk, lite)
        if kind == "sound":
            waves = "M8 -10 Q14 0 8 10 M15 -19 Q26 0 15 19"
            g += (path(waves, 'fill="none" stroke="RIM" stroke-width="11" stroke-linecap="round"')
                  + path(waves, 'fill="none" stroke="#FFFFFF" stroke-width="5" stroke-linecap="round"'))
        else:
            x = "M8 -11 L28 11 M28 -11 L8 11"
            g += (path(x, 'stroke="RIM" stroke-width="12" stroke-linecap="round"')
                  + path(x, 'stroke="#ff6b6b" stroke-width="6" stroke-linecap="round"'))
    if s != 1.0:
        g = '<g transform="scale(%s)">%s</g>' % (f(s), g)
    return g


def icon_button(cls, kind, pal, size=100, comment=None):
    return button_clip(cls, "round", size, size, pal, icon_glyph(kind, size / 100.0), comment=comment)


def text_button(cls, w, h, pal, size, label, shape="pill", comment=None):
    inset = h * 0.3 if shape == "pill" else 4
    spec = text(-w / 2 + inset, -size * 0.66, w - 2 * inset, size * 1.34, label, size=size, align="center")
    return button_clip(cls, shape, w, h, pal, text_spec=spec, comment=comment)


def mute_clip():
    """The sound check box: checked means sound off."""
    frames = [("normal", "sound"), ("over", "sound"), ("down", "sound"), ("normal", "mute"), ("over", "mute")]
    places = [Place(button_face("round", 100, 100, st, "violet", icon_glyph(g)), name="face", frames=str(i + 1), depth=1)
              for i, (st, g) in enumerate(frames)]
    labels = BUTTON_LABELS + [(4, "mouse_checked"), (5, "mouse_checked_over")]
    inv("Asset_Button_Mute", "clip", labels=[n for _, n in labels], origin="center")
    return Clip("Asset_Button_Mute", places, frames=5, labels=labels, comment="sound on; checked = sound off")


def swap_clip():
    """The swap strip over the band where the pair travels; top-left origin."""
    w, h = 708, 55
    places = []
    for i, st in enumerate(("normal", "over", "down")):
        a = {"normal": 0.0, "over": 0.10, "down": 0.2}[st]
        ao = {"normal": 0.35, "over": 0.7, "down": 0.95}[st]
        arrows = ""
        for cx in (34, w - 34):
            d = "M-16 -7 L10 -7 L10 -14 L22 -4 M16 7 L-10 7 L-10 14 L-22 4"
            arrows += '<g transform="translate(%s %s)">' % (f(cx), f(h / 2)) + path(d, 'fill="none" stroke="#1a0f3d" stroke-width="8" stroke-linecap="round" stroke-linejoin="round"') \
                + path(d, 'fill="none" stroke="#ffe08a" stroke-width="4" stroke-linecap="round" stroke-linejoin="round"') + "</g>"
        body = (rrect(0, 0, w, h, 14, 'fill="#FFFFFF" fill-opacity="%s"' % f(a))
                + rrect(1.5, 1.5, w - 3, h - 3, 13, 'fill="none" stroke="#ffe08a" stroke-opacity="%s" stroke-width="3"' % f(ao * 0.5))
                + '<g opacity="%s">%s</g>' % (f(ao), arrows))
        places.append(Place(svg(0, 0, w, h, body), name="face", frames=str(i + 1), depth=1))
    inv("Asset_Button_Swap", "clip", labels=[n for _, n in BUTTON_LABELS], origin="topleft")
    return Clip("Asset_Button_Swap", places, frames=3, labels=BUTTON_LABELS, comment="transparent strip; arrows at both ends")


def logo_glimmora_svg():
    """The game logo: GLIMMORA in gold path letters and a ruby badge holding II."""
    scale = 5.0
    word = "GLIMMORA"
    w = glyph_width(word, scale, 2.6)
    left = -(w + 130) / 2
    d, _ = glyph_paths(word, left, -35, scale, 2.6)
    defs = (lin("gold", [(0, "#fffbe6"), (0.45, "#ffd54a"), (1, "#ff8c00")], user=(0, -35, 0, 35))
            + rad("ruby", [(0, "#ffd0e6"), (0.45, "#ff2e7e"), (1, "#7a0032")], cx=0.4, cy=0.35, r=0.7)
            + blur_filter("glow", 6))
    common = 'fill="none" stroke-linecap="round" stroke-linejoin="round"'
    body = (path(d, '%s stroke="#b07bff" stroke-opacity="0.8" stroke-width="26" filter="url(#glow)"' % common)
            + path(d, '%s stroke="#2a0a52" stroke-width="22" transform="translate(0 4)"' % common)
            + path(d, '%s stroke="#3b0f6e" stroke-width="20"' % common)
            + path(d, '%s stroke="url(#gold)" stroke-width="11"' % common)
            + path(d, '%s stroke="#FFFFFF" stroke-opacity="0.55" stroke-width="3" transform="translate(-1.5 -2)"' % common))
    bx = left + w + 30 + 50
    body += (circle(bx, 4, 50, 'fill="#2a0a52"')
             + circle(bx, 0, 48, 'fill="url(#ruby)" stroke="#3b0f6e" stroke-width="5"')
             + ellipse(bx - 8, -22, 28, 14, 'fill="#FFFFFF" fill-opacity="0.45"'))
    d2, w2 = glyph_paths("II", 0, 0, 4.2, 3.5)
    d2, _ = glyph_paths("II", bx - w2 / 2, -29, 4.2, 3.5)
    body += path(d2, '%s stroke="#5a0026" stroke-width="17"' % common) + path(d2, '%s stroke="#FFFFFF" stroke-width="9"' % common)
    for sx, sy, sr in ((left - 4, -40, 16), (left + w * 0.7, 46, 11), (bx + 42, -46, 13)):
        body += path(poly_d(star_points(sx, sy, sr, sr * 0.22, 4, -90), True), 'fill="#FFFFFF" fill-opacity="0.95"')
    half_w = (w + 130) / 2 + 22
    return svg(-half_w, -70, 2 * half_w, 140, body, defs)


def logo_telvari_svg():
    """The maker's logo: a faceted teal gem over TELVARI; reads on white and on dark."""
    scale = 3.2
    word = "TELVARI"
    w = glyph_width(word, scale, 2.6)
    defs = (lin("teal", [(0, "#5ff3ff"), (0.5, "#14a9c4"), (1, "#0a5e7a")], user=(0, 30, 0, 75))
            + lin("gem", [(0, "#b8fbff"), (0.5, "#19c3d6"), (1, "#0b5f78")], 0, 0, 0.6, 1))
    gy, gr = -22, 46
    hexa = [(gr * math.cos(math.radians(a)), gy + gr * math.sin(math.radians(a))) for a in range(-90, 270, 60)]
    body = (path(poly_d(hexa, True), 'fill="#FFFFFF" stroke="#FFFFFF" stroke-width="12" stroke-linejoin="round"')
            + path(poly_d(hexa, True), 'fill="url(#gem)" stroke="#07394a" stroke-width="5" stroke-linejoin="round"')
            + path(poly_d([(0, gy - gr), (20, gy - 10), (0, gy + gr), (-20, gy - 10)], True), 'fill="#FFFFFF" fill-opacity="0.35"')
            + path("M-38 %s L38 %s" % (f(gy - 10), f(gy - 10)), 'stroke="#FFFFFF" stroke-opacity="0.5" stroke-width="3"')
            + path(poly_d(star_points(26, gy - 30, 10, 2.2, 4), True), 'fill="#FFFFFF"'))
    d, _ = glyph_paths(word, -w / 2, 32, scale, 2.6)
    common = 'fill="none" stroke-linecap="round" stroke-linejoin="round"'
    body += (path(d, '%s stroke="#FFFFFF" stroke-width="15"' % common)
             + path(d, '%s stroke="#07394a" stroke-width="10.5"' % common)
             + path(d, '%s stroke="url(#teal)" stroke-width="5.5"' % common))
    half = max(w / 2, gr) + 10
    return svg(-half, -76, 2 * half, 160, body, defs)


def logo_glimmora_compact_svg():
    """The game logo for the top band of play: GLIMMORA over the ruby II; about 2.2 : 1."""
    scale = 2.6
    word = "GLIMMORA"
    w = glyph_width(word, scale, 2.6)
    defs = (lin("gold", [(0, "#fffbe6"), (0.45, "#ffd54a"), (1, "#ff8c00")], user=(0, -50, 0, -14))
            + rad("ruby", [(0, "#ffd0e6"), (0.45, "#ff2e7e"), (1, "#7a0032")], cx=0.4, cy=0.35, r=0.7))
    d, _ = glyph_paths(word, -w / 2, -52, scale, 2.6)
    common = 'fill="none" stroke-linecap="round" stroke-linejoin="round"'
    body = (path(d, '%s stroke="#2a0a52" stroke-width="14" transform="translate(0 3)"' % common)
            + path(d, '%s stroke="#3b0f6e" stroke-width="12"' % common)
            + path(d, '%s stroke="url(#gold)" stroke-width="6.5"' % common))
    body += (rrect(-58, -6, 116, 64, 32, 'fill="#2a0a52" transform="translate(0 3)"')
             + rrect(-58, -6, 116, 64, 32, 'fill="url(#ruby)" stroke="#3b0f6e" stroke-width="5"')
             + rrect(-44, -1, 88, 22, 11, 'fill="#FFFFFF" fill-opacity="0.4"'))
    d2, w2 = glyph_paths("II", 0, 0, 3.0, 3.5)
    d2, _ = glyph_paths("II", -w2 / 2, 5, 3.0, 3.5)
    body += path(d2, '%s stroke="#5a0026" stroke-width="13"' % common) + path(d2, '%s stroke="#FFFFFF" stroke-width="7"' % common)
    body += path(poly_d(star_points(w / 2 - 4, -58, 11, 2.4, 4), True), 'fill="#FFFFFF"')
    half = w / 2 + 10
    return svg(-half, -70, 2 * half, 140, body, defs)


def svg_size(doc):
    vb = doc.split('viewBox="', 1)[1].split('"', 1)[0].split()
    return float(vb[2]), float(vb[3])


LOGO_SIZE = svg_size(logo_glimmora_svg())
TELVARI_SIZE = svg_size(logo_telvari_svg())


def marker_clip():
    inv("Art_Marker", "clip")
    return Clip("Art_Marker", [], comment="an empty clip: a point the layout reads")


# =======================================================================================
# Backgrounds. Each named child is a small clip of its own (Part_...), so the layout can
# size and place it; where its registration point lies is noted on each.

W, H = 960, 640
PARTS = []


def part(owner, child, content, extra=None):
    cls = "Part_%s_%s" % (owner, child)
    places = [Place(content, name="art")] + (extra or [])
    PARTS.append(Clip(cls, places))
    return cls


def night_sky(w, h, brighter=False):
    c0, c1, c2 = ("#4a2291", "#26105c", "#0d0627") if brighter else ("#3a1a78", "#1d0c4a", "#0a0520")
    defs = (rad("sky", [(0, c0), (0.55, c1), (1, c2)], cx=0.5, cy=0.42, r=0.75)
            + rad("pink", [(0, "#ff4fa3", 0.45), (1, "#ff4fa3", 0)])
            + rad("teal", [(0, "#22d3ee", 0.35), (1, "#22d3ee", 0)])
            + lin("haze", [(0, "#FFFFFF", 0.06), (1, "#FFFFFF", 0)]))
    body = (rrect(0, 0, w, h, 0, 'fill="url(#sky)"')
            + ellipse(w * 0.12, h * 0.2, w * 0.35, h * 0.45, 'fill="url(#pink)"')
            + ellipse(w * 0.9, h * 0.85, w * 0.38, h * 0.5, 'fill="url(#teal)"')
            + ellipse(w * 0.75, h * 0.1, w * 0.25, h * 0.25, 'fill="url(#pink)" opacity="0.5"')
            + rrect(0, 0, w, h * 0.4, 0, 'fill="url(#haze)"'))
    # a scatter of faint stars
    seed = 7
    for i in range(70):
        seed = (seed * 1103515245 + 12345) % 2147483648
        x = (seed % 10000) / 10000.0 * w
        seed = (seed * 1103515245 + 12345) % 2147483648
        y = (seed % 10000) / 10000.0 * h
        r = 0.8 + (i % 3) * 0.6
        body += circle(x, y, r, 'fill="#FFFFFF" fill-opacity="%s"' % f(0.25 + (i % 4) * 0.12))
    return svg(0, 0, w, h, body, defs)


def circles_deco(r, side, colour="#c9a8ff"):
    """Soft rings centred on the origin, peeking in from a screen edge: side "left" keeps
    the half right of the origin (the drawing starts at the left screen edge), "right"
    the half left of it, "both" the whole."""
    body = ""
    for i, (rr, op, sw) in enumerate(((r, 0.12, 3), (r * 0.78, 0.18, 2.5), (r * 0.55, 0.1, 14), (r * 0.32, 0.2, 2))):
        body += circle(0, 0, rr, 'fill="none" stroke="%s" stroke-opacity="%s" stroke-width="%s"' % (colour, f(op), f(sw)))
    body += circle(0, 0, r * 0.55, 'fill="%s" fill-opacity="0.05"' % colour)
    for k in range(8):
        a = math.radians(k * 45 + 22)
        body += circle(r * 0.78 * math.cos(a), r * 0.78 * math.sin(a), 4 + (k % 3) * 2, 'fill="#FFFFFF" fill-opacity="%s"' % f(0.15 + (k % 2) * 0.15))
    if side == "left":
        return svg(0, -r - 8, r + 8, 2 * r + 16, body)
    if side == "right":
        return svg(-r - 8, -r - 8, r + 8, 2 * r + 16, body)
    return svg(-r - 8, -r - 8, 2 * r + 16, 2 * r + 16, body)


def dots_deco(w, h, corner):
    """A grid of dots that fades out of a corner. corner "br": the origin is the bottom-right."""
    body = ""
    step = 22
    for i in range(int(w // step)):
        for j in range(int(h // step)):
            x = -(i + 0.5) * step
            y = -(j + 0.5) * step
            d = math.hypot(i / (w / step), j / (h / step))
            if d > 1:
                continue
            body += circle(x, y, 3.2 * (1 - d) + 0.8, 'fill="#d8c8ff" fill-opacity="%s"' % f(0.45 * (1 - d) + 0.05))
    return svg(-w, -h, w, h, body)


def corner_deco(w, h):
    """Top-right corner ornament: light arcs and a sparkle; origin top-right."""
    body = (path("M0 %s A%s %s 0 0 1 %s 0" % (f(h), f(w), f(h), f(-w)), 'fill="none" stroke="#ff9ad5" stroke-opacity="0.35" stroke-width="4"')
            + path("M0 %s A%s %s 0 0 1 %s 0" % (f(h * 0.72), f(w * 0.72), f(h * 0.72), f(-w * 0.72)), 'fill="none" stroke="#c9a8ff" stroke-opacity="0.4" stroke-width="10"')
            + path("M0 %s A%s %s 0 0 1 %s 0" % (f(h * 0.45), f(w * 0.45), f(h * 0.45), f(-w * 0.45)), 'fill="#ffffff" fill-opacity="0.05" stroke="#ffffff" stroke-opacity="0.25" stroke-width="2"')
            + path(poly_d(star_points(-w * 0.55, h * 0.38, 14, 3, 4), True), 'fill="#FFFFFF" fill-opacity="0.8"')
            + path(poly_d(star_points(-w * 0.25, h * 0.68, 9, 2, 4), True), 'fill="#FFFFFF" fill-opacity="0.6"'))
    return svg(-w, 0, w, h, body)


def arrows_deco(w, h, direction):
    """A run of chevrons along the bottom; "right" points right from a top-left origin,
    "left" points left from a top-right origin."""
    body = ""
    n = 9
    for i in range(n):
        x = 22 + i * (w - 44) / (n - 1)
        op = 0.12 + 0.5 * (i / (n - 1)) if direction == "right" else 0.62 - 0.5 * (i / (n - 1))
        d = "M%s %s L%s %s L%s %s" % (f(x - 9), f(h * 0.25), f(x + 9), f(h * 0.5), f(x - 9), f(h * 0.75))
        if direction == "left":
            d = "M%s %s L%s %s L%s %s" % (f(x + 9 - w), f(h * 0.25), f(x - 9 - w), f(h * 0.5), f(x + 9 - w), f(h * 0.75))
        body += path(d, 'fill="none" stroke="#ffd27a" stroke-opacity="%s" stroke-width="7" stroke-linecap="round" stroke-linejoin="round"' % f(op))
    x0 = 0 if direction == "right" else -w
    return svg(x0, 0, w, h, body)


def line_deco(w, h):
    """A glowing line along the bottom edge; origin bottom-left."""
    defs = lin("ln", [(0, "#ff4fa3", 0), (0.3, "#ff4fa3", 0.8), (0.7, "#22d3ee", 0.8), (1, "#22d3ee", 0)], 0, 0, 1, 0)
    body = (rrect(0, -h * 0.6, w, 5, 2.5, 'fill="url(#ln)"')
            + rrect(0, -h * 0.6 - 4, w, 13, 6, 'fill="url(#ln)" opacity="0.25"'))
    for i in range(1, 12):
        body += circle(w * i / 12.0, -h * 0.6 + 2.5, 3 if i % 3 else 5, 'fill="#FFFFFF" fill-opacity="0.8"')
    return svg(0, -h, w, h, body, defs)


def ball_cluster():
    """The menu's corner composition of balls; origin top-left, drawn into the corner."""
    spots = [(40, 40, 120, 0, "Asset_Ball_Normal_%d"), (150, 28, 90, 3, "Asset_Ball_Star_%d"),
             (30, 150, 96, 1, "Asset_Ball_Normal_%d"), (120, 120, 104, 4, "Asset_Ball_X4_%d"),
             (236, 60, 70, 2, "Asset_Ball_Normal_%d"), (90, 230, 72, 5, "Asset_Ball_Tempo_%d"),
             (210, 150, 64, 6, "Asset_Ball_Normal_%d"), (20, 290, 50, 2, "Asset_Ball_X6_%d"),
             (300, 20, 46, 5, "Asset_Ball_Normal_%d")]
    places = []
    for x, y, d, c, cls in spots:
        s = d / 128.0
        places.append(Place(nested(cls % c), x=x, y=y, sx=s, sy=s))
    return places


def menu_background():
    owner = "BgMenu"
    kids = [
        ("mcBgMenu", part(owner, "BgMenu", night_sky(W, H, True)), 0, 0),
        ("mcMiscCirclesLeft", part(owner, "CirclesLeft", circles_deco(100, "left")), 0, 0.66 * H),
        ("mcMiscCirclesRight", part(owner, "CirclesRight", circles_deco(130, "right", "#8fe9ff")), W, 0.6 * H),
        ("mcMiscMenu", part(owner, "MiscMenu", corner_deco(260, 192)), W, 0),
        ("mcMiscMenuDots", part(owner, "MiscMenuDots", dots_deco(300, 256, "br")), W, H),
        ("mcMiscArrowsLeft", part(owner, "ArrowsLeft", arrows_deco(384, 44, "right")), 0, H - 44),
        ("mcMiscArrowsRight", part(owner, "ArrowsRight", arrows_deco(384, 44, "left")), W, H - 44),
    ]
    comp = "Part_%s_CompositionBalls" % owner
    PARTS.append(Clip(comp, ball_cluster()))
    logo = "Part_%s_LogoGlimmora" % owner
    PARTS.append(Clip(logo, [Place(nested("Asset_Logo_GlimmoraII"), name="logo")]))
    tel = "Part_%s_LogoTelvari" % owner
    PARTS.append(Clip(tel, [Place(nested("Asset_Logo_Telvari"), name="logo")]))
    places = []
    for name, cls, x, y in kids:
        places.append(Place(nested(cls), name=name, x=x, y=y))
    places.append(Place(nested(comp), name="mcCompositionBalls"))
    lw, lh = LOGO_SIZE
    ls = 0.5 * W / lw
    places.append(Place(nested(logo), name="mcLogoGlimmoraII", x=W / 2, y=1.3 * lh * ls, sx=ls, sy=ls))
    tw, th = TELVARI_SIZE
    ts = 0.1 * H / th
    places.append(Place(nested(tel), name="mcLogoTelvari", x=W - 0.75 * tw * ts, y=H - 0.75 * th * ts, sx=ts, sy=ts))
    names = [p.name for p in places]
    inv("Asset_Background_Menu", "clip", children=names, origin="topleft:mcBgMenu")
    return Clip("Asset_Background_Menu", places, comment="menu screens; children laid out by the asset factory")


# The playing screen at 960 x 640 with a 5:3 board frame: board 708 x 432 at (126, 104),
# cell 46, outer frame 750 x 474 at (105, 83), top band centre y 41.
BX, BY, BW, BH, FR = 126, 104, 708, 432, 21


def board_frame():
    """mcBgGrid2, the board under the tiles: 5:3, top-left origin."""
    w, h = 500, 300
    defs = lin("bd", [(0, "#1a1247"), (1, "#0c0828")]) + rad("vig", [(0, "#000000", 0), (1, "#000000", 0.45)], r=0.75)
    body = (rrect(0, 0, w, h, 14, 'fill="url(#bd)" fill-opacity="0.94"') + rrect(0, 0, w, h, 14, 'fill="url(#vig)"')
            + rrect(1, 1, w - 2, h - 2, 13, 'fill="none" stroke="#6b4fc4" stroke-opacity="0.6" stroke-width="2"'))
    return svg(0, 0, w, h, body, defs)


def outer_frame():
    """mcBgGrid, the thick frame around the board; top-left origin."""
    w, h = BW + 2 * FR, BH + 2 * FR
    defs = (lin("gold", [(0, "#ffe9a8"), (0.5, "#d9a33a"), (1, "#8c5a12")])
            + lin("vio", [(0, "#9a6ff0"), (1, "#3a1a80")])
            + shadow_filter("sh", blur=10, dy=6, opacity=0.55, margin=0.04))
    body = (rrect(0, 0, w, h, 26, 'fill="url(#vio)" filter="url(#sh)"')
            + rrect(3, 3, w - 6, h - 6, 24, 'fill="none" stroke="url(#gold)" stroke-width="5"')
            + rrect(FR - 5, FR - 5, BW + 10, BH + 10, 16, 'fill="#0a0620" stroke="url(#gold)" stroke-width="3"')
            + rrect(10, 10, w - 20, 12, 6, 'fill="#FFFFFF" fill-opacity="0.18"'))
    for x in (14, w - 14):
        for y in (14, h - 14):
            body += circle(x, y, 5, 'fill="url(#gold)" stroke="#5a3a08" stroke-width="1.5"')
    return svg(0, 0, w, h, body, defs)


def spawn_strip():
    """mcBgGrid3, the band the pair travels in; top-left origin."""
    w, h = BW, 55
    defs = lin("st", [(0, "#4b2f9a", 0.85), (1, "#2a1a66", 0.85)])
    body = (rrect(0, 0, w, h, 12, 'fill="url(#st)"')
            + path("M16 %s L%s %s" % (f(h / 2), f(w - 16), f(h / 2)), 'stroke="#ffd27a" stroke-opacity="0.35" stroke-width="3" stroke-dasharray="2 14" stroke-linecap="round"')
            + rrect(0, h - 3, w, 3, 1.5, 'fill="#ffd27a" fill-opacity="0.5"'))
    return svg(0, 0, w, h, body, defs)


def next_ball_box():
    """mcContainerMovingBalls: the next-pair box; origin at the middle of its left edge.
    Its marker is the centre of the first preview ball (the second comes 1.5 balls on)."""
    h, w = 100, 226
    defs, body = panel(0, -h / 2, w, h, r=22, shadow=False)
    for cx in (60, 60 + 97.5):
        body += circle(cx, 0, 36, 'fill="#140a36" fill-opacity="0.75" stroke="#cdb8ff" stroke-opacity="0.5" stroke-width="2"')
    body += path("M%s -9 L%s 0 L%s 9" % (f(60 + 44), f(60 + 53), f(60 + 44)), 'fill="none" stroke="#ffd27a" stroke-width="4" stroke-linecap="round" stroke-linejoin="round"')
    return svg(0, -h / 2, w, h, body, defs)


def score_panel():
    """mcScorePanel: the band behind the score and level texts; centred."""
    w, h = 360, 52
    defs, body = panel(-w / 2, -h / 2, w, h, r=26, shadow=False)
    body += path("M0 %s L0 %s" % (f(-h * 0.3), f(h * 0.3)), 'stroke="#cdb8ff" stroke-opacity="0.35" stroke-width="2"')
    return svg(-w / 2, -h / 2, w, h, body, defs)


def side_rail():
    """mcLineAddRow / mcLineSourmeter: a full-height rail; origin at the top middle."""
    w, h = 26, 640
    defs = lin("rail", [(0, "#8f6cff", 0), (0.15, "#8f6cff", 0.55), (0.85, "#22d3ee", 0.55), (1, "#22d3ee", 0)])
    body = rrect(-3, 0, 6, h, 3, 'fill="url(#rail)"') + rrect(-8, 0, 16, h, 8, 'fill="url(#rail)" opacity="0.25"')
    for y in range(40, h, 60):
        body += circle(0, y, 4, 'fill="#FFFFFF" fill-opacity="0.55"')
    return svg(-w / 2, 0, w, h, body, defs)


def gauge(colour):
    """mcContainerAddRow / mcContainerSourmeter: the tube that holds a bar; centred, with
    the bar's box between its two markers."""
    w, h = 52, 474
    defs = (lin("g", [(0, "#6a45c8"), (1, "#33187a")], 0, 0, 1, 0) + lin("ch", [(0, "#07041a"), (1, "#1b0f45")], 0, 0, 1, 0))
    body = (rrect(-w / 2, -h / 2, w, h, w / 2, 'fill="url(#g)" stroke="#cdb8ff" stroke-width="3"')
            + rrect(-15, -h / 2 + 12, 30, h - 24, 15, 'fill="url(#ch)" stroke="#000000" stroke-opacity="0.5" stroke-width="2"')
            + rrect(-w / 2 + 6, -h / 2 + 20, 6, h - 40, 3, 'fill="#FFFFFF" fill-opacity="0.2"')
            + circle(0, -h / 2 - 0, 9, 'fill="%s" stroke="#FFFFFF" stroke-opacity="0.6" stroke-width="2"' % colour)
            + circle(0, h / 2, 9, 'fill="%s" stroke="#FFFFFF" stroke-opacity="0.6" stroke-width="2"' % colour))
    return svg(-w / 2, -h / 2 - 10, w, h + 20, body, defs), (-13, -h / 2 + 14), (13, h / 2 - 14)


def goal_box(h):
    """mcContainerFruit / mcContainerRemaining: the goal panel right of the board; centred."""
    w = 84
    defs, body = panel(-w / 2, -h / 2, w, h, r=20, shadow=False)
    body += rrect(-w / 2 + 8, -h / 2 + 8, w - 16, h - 16, 14, 'fill="#140a36" fill-opacity="0.45"')
    return svg(-w / 2, -h / 2, w, h, body, defs)


def playing_background():
    owner = "BgPlaying"
    places = []

    def add(name, cls, x, y, sx=1, sy=1, visible=None):
        places.append(Place(nested(cls), name=name, x=x, y=y, sx=sx, sy=sy, visible=visible))

    add("mcBgPlaying", part(owner, "BgPlaying", night_sky(W, H)), 0, 0)
    add("mcMiscCirclesCenter", part(owner, "CirclesCenter", circles_deco(290, "both", "#b48cff")), 0.5 * W, 0.4 * H)
    add("mcMiscCirclesLeft", part(owner, "CirclesLeft", circles_deco(224, "left")), 0, 0.5 * H)
    add("mcMiscCirclesRight", part(owner, "CirclesRight", circles_deco(224, "right", "#8fe9ff")), W, 0.6 * H)
    add("mcMiscMenu", part(owner, "MiscMenu", corner_deco(260, 192)), W, 0)
    add("mcMiscMenuDots", part(owner, "MiscMenuDots", dots_deco(300, 256, "br")), W, H)
    add("mcArrowsLeft", part(owner, "ArrowsLeft", arrows_deco(384, 44, "right")), 0, H - 44)
    add("mcArrowsRight", part(owner, "ArrowsRight", arrows_deco(384, 44, "left")), W, H - 44)
    add("mcLine", part(owner, "Line", line_deco(864, 30)), W - 864, H)
    rail = part(owner, "Rail", side_rail())
    add("mcLineAddRow", rail, 52.5, 0)
    add("mcLineSourmeter", rail, W - 52.5, 0)
    add("mcBgGrid", part(owner, "BgGrid", outer_frame()), BX - FR, BY - FR)
    add("mcBgGrid2", part(owner, "BgGrid2", board_frame()), BX, BY, BW / 500.0, BW / 500.0)  # uniform: the layout fits the 5:3 drawing itself
    add("mcBgGrid3", part(owner, "BgGrid3", spawn_strip()), BX, BY)
    for name, colour in (("mcContainerAddRow", "#ff4fa3"), ("mcContainerSourmeter", "#7dff6a")):
        g, lu, rd = gauge(colour)
        cls = part(owner, name[2:], g, [Place(nested("Art_Marker"), name="mcGizmoSourmeterLeftUp", x=lu[0], y=lu[1]),
                                        Place(nested("Art_Marker"), name="mcGizmoSourmeterRightDown", x=rd[0], y=rd[1])])
        add(name, cls, 52.5 if name == "mcContainerAddRow" else W - 52.5, BY + BH / 2)
    add("mcContainerFruit", part(owner, "ContainerFruit", goal_box(240)), W - 52.5, 0.5 * H, visible=False)
    add("mcContainerRemaining", part(owner, "ContainerRemaining", goal_box(368)), W - 52.5, 0.5 * H, visible=False)
    box = part(owner, "ContainerMovingBalls", next_ball_box(), [Place(nested("Art_Marker"), name="mcGizmo_NextBall", x=60, y=0)])
    add("mcContainerMovingBalls", box, BX - FR, 41, 0.52, 0.52)
    add("mcScorePanel", part(owner, "ScorePanel", score_panel()), 0.5 * W, 41)
    logo = part(owner, "LogoGlimmora", logo_glimmora_compact_svg())
    lw, lh = svg_size(logo_glimmora_compact_svg())
    ls = 52.0 / lh
    add("mcLogoGlimmora", logo, BX + BW + FR - lw * ls / 2, 41, ls, ls)
    tel = "Part_%s_LogoTelvari" % owner
    PARTS.append(Clip(tel, [Place(nested("Asset_Logo_Telvari"), name="logo")]))
    tw, th = TELVARI_SIZE
    add("mcLogoTelvari", tel, W - 80, H - 40, 64.0 / th, 64.0 / th, visible=False)
    names = [p.name for p in places]
    names += ["mcContainerMovingBalls/mcGizmo_NextBall",
              "mcContainerAddRow/mcGizmoSourmeterLeftUp", "mcContainerAddRow/mcGizmoSourmeterRightDown",
              "mcContainerSourmeter/mcGizmoSourmeterLeftUp", "mcContainerSourmeter/mcGizmoSourmeterRightDown"]
    inv("Asset_Background_Playing", "clip", children=names, origin="topleft:mcBgPlaying")
    return Clip("Asset_Background_Playing", places, comment="play screen; laid out by the asset factory, tiles added by it")


# =======================================================================================
# Windows of play: 720 x 440 (the board's proportions), centred. "mcBgWindow" covers the
# whole window and is stretched over the board; a card in the middle carries the texts.

WW, WH = 720, 440


def window_sheet():
    defs = lin("sheet", [(0, "#140a3a", 0.72), (1, "#07031a", 0.82)])
    body = (rrect(-WW / 2, -WH / 2, WW, WH, 18, 'fill="url(#sheet)"')
            + rrect(-WW / 2 + 1.5, -WH / 2 + 1.5, WW - 3, WH - 3, 17, 'fill="none" stroke="#cdb8ff" stroke-opacity="0.35" stroke-width="3"'))
    return svg(-WW / 2, -WH / 2, WW, WH, body, defs)


RIBBON_TOP = 16


def card(w, h, ribbon=64):
    """The window card: a panel with a title ribbon (ribbon px high; 0 for none) at its top."""
    defs, body = panel(-w / 2, -h / 2, w, h)
    if ribbon:
        body += rrect(-w / 2 + 18, -h / 2 + RIBBON_TOP, w - 36, ribbon, 18,
                      'fill="#1b0b4a" fill-opacity="0.45" stroke="#ffd27a" stroke-opacity="0.55" stroke-width="2"')
    m = 18
    return svg(-w / 2 - m, -h / 2 - m, w + 2 * m, h + 2 * m + 4, body, defs)


def win_title(card_h, ribbon=64, w=460, size=36, lines=1, value=""):
    """The title field "tfTitle", centred in the card's ribbon."""
    y = -card_h / 2 + RIBBON_TOP + ribbon / 2
    h = size * 1.3 * lines
    return Place(text(-w / 2, y - h / 2, w, h, value, size=size, align="center", multiline=lines > 1, wrap=lines > 1),
                 name="tfTitle")


def win_button(name, x, y, width=210):
    s = width / 300.0
    return Place(nested("Asset_Button_Menu"), name=name, x=x, y=y, sx=s, sy=s)


def window_clip(cls, cw, ch, places_after, children, comment, ribbon=64):
    places = [Place(nested("Part_Window_Sheet"), name="mcBgWindow"), Place(card(cw, ch, ribbon), name="card")] + places_after
    inv(cls, "clip", children=["mcBgWindow", "tfTitle:text"] + children, origin="center", aspect="1.64")
    return Clip(cls, places, comment=comment)


def trophy(y, s=1.0):
    cup = "M-34 -40 L34 -40 L30 -4 Q24 18 0 20 Q-24 18 -30 -4 Z M-8 20 L8 20 L10 34 L-10 34 Z M-26 34 L26 34 L26 44 L-26 44 Z"
    handles = "M-34 -30 Q-54 -28 -44 -8 Q-38 2 -28 2 M34 -30 Q54 -28 44 -8 Q38 2 28 2"
    defs = lin("gold", [(0, "#fff6c8"), (0.5, "#ffc93c"), (1, "#c77800")])
    body = (path(handles, 'fill="none" stroke="#7a4a00" stroke-width="12"') + path(handles, 'fill="none" stroke="url(#gold)" stroke-width="6"')
            + path(cup, 'fill="url(#gold)" stroke="#7a4a00" stroke-width="4" stroke-linejoin="round"')
            + path(poly_d(star_points(0, -12, 16, 7), True), 'fill="#FFFFFF"'))
    for sx, sy, r in ((-70, -40, 10), (66, -30, 8), (60, 30, 6)):
        body += path(poly_d(star_points(sx, sy, r, r * 0.25, 4), True), 'fill="#FFFFFF"')
    return Place(svg(-80, -56, 160, 106, body, defs), name="trophy", y=y, sx=s, sy=s)


def windows_library():
    PARTS.append(Clip("Part_Window_Sheet", [Place(window_sheet(), name="art")]))
    items = []
    items.append(window_clip("Asset_WindowTwoButtons", 500, 300,
                             [win_title(300, value="PAUSE"),
                              Place(svg(-150, -20, 300, 40, "".join(path(poly_d(star_points(x, 0, r, r * 0.25, 4), True), 'fill="#ffd27a" fill-opacity="%s"' % f(o))
                                                                   for x, r, o in ((-60, 9, 0.5), (0, 14, 0.85), (60, 9, 0.5)))), name="stars", y=-6),
                              win_button("btnText00", -118, 74), win_button("btnText01", 118, 74)],
                             ["btnText00", "btnText01"], "pause and game over"))
    items.append(window_clip("Asset_WindowOneButton", 460, 300,
                             [win_title(300, value="LEVEL COMPLETE"), trophy(-4, 0.8), win_button("btnText00", 0, 84)],
                             ["btnText00"], "level complete"))
    items.append(window_clip("Asset_WindowOneButtonSmall", 520, 370,
                             [win_title(370, ribbon=124, w=470, size=30, lines=3, value="CONGRATULATIONS"), trophy(20, 0.62),
                              win_button("btnText00", 0, 126, 190)],
                             ["btnText00"], "after the last level of a mode: a three-line title", ribbon=124))
    enter = [win_title(320, value="GAME OVER"),
             Place(text(-200, -66, 400, 34, "Enter Name", size=26, align="center"), name="tf00"),
             Place(svg(-170, -26, 340, 52, rrect(-168, -24, 336, 48, 14, 'fill="#FFFFFF" stroke="#ffd27a" stroke-width="3"')
                       + rrect(-164, -20, 328, 14, 7, 'fill="#000000" fill-opacity="0.08"')), name="fieldBox", y=-4),
             Place(text(-156, -21, 312, 36, "", size=28, color="#2a1466", align="center", input_=True), name="tfEnterText"),
             win_button("btnText00", 0, 90)]
    items.append(window_clip("Asset_WindowEnterScore", 500, 320, enter,
                             ["tf00:text", "tfEnterText:text", "btnText00"], "name entry"))
    items.append(window_clip("Asset_WindowObjective", 600, 368,
                             [win_title(368, ribbon=76, w=540, size=26, lines=2, value="OBJECTIVE"),
                              win_button("btnText00", 0, 124)],
                             ["btnText00"], "the goal's icons go at the origin", ribbon=76))
    items.append(help_window("Asset_HelpTapToDropBall", "TAP TO DROP", "tap"))
    items.append(help_window("Asset_HelpSwapBalls", "SWAP THE PAIR", "swap"))
    items.append(objective_sourmeter())
    return library("Windows of play, help pictures and the goal-bar icon", items)


def hand(x, y, s=1.0):
    """A pointing hand; its fingertip is at (x, y)."""
    d = ("M0 0 Q-2 -8 4 -8 Q10 -8 10 0 L10 16 Q12 10 18 12 Q22 14 22 20 Q26 16 30 20 Q32 23 32 28 Q36 26 38 30 "
         "L40 52 Q40 70 24 74 L8 74 Q-4 72 -10 58 L-22 34 Q-24 28 -18 26 Q-12 25 -8 32 L0 42 Z")
    return '<g transform="translate(%s %s) scale(%s) translate(-5 0)">%s%s</g>' % (
        f(x), f(y), f(s), path(d, 'fill="#2a1466" stroke="#2a1466" stroke-width="8" stroke-linejoin="round"'),
        path(d, 'fill="#fff1e0" stroke="#ffffff" stroke-width="1"'))


def ripple(x, y):
    return (circle(x, y, 14, 'fill="#FFFFFF" fill-opacity="0.25" stroke="#FFFFFF" stroke-opacity="0.8" stroke-width="3"')
            + circle(x, y, 26, 'fill="none" stroke="#FFFFFF" stroke-opacity="0.4" stroke-width="2.5"'))


def mini_ball(cls, x, y, d):
    s = d / 128.0
    return Place(nested(cls), x=x, y=y, sx=s, sy=s)


def mini_board(highlight_strip):
    """A small board: the pair's strip on top and three rows of cells."""
    body = rrect(-160, -78, 320, 156, 16, 'fill="#0c0828" stroke="#d9a33a" stroke-width="4"')
    strip_attr = ('fill="#ffd27a" fill-opacity="0.28" stroke="#ffd27a" stroke-width="3"' if highlight_strip
                  else 'fill="#4b2f9a" fill-opacity="0.85"')
    body += rrect(-150, -70, 300, 38, 10, strip_attr)
    for r in range(3):
        for c in range(8):
            body += rrect(-148 + c * 37.3, -26 + r * 33, 33, 30, 6, 'fill="#2b2170" stroke="#ffffff" stroke-opacity="0.12" stroke-width="1.5"')
    return svg(-164, -82, 328, 164, body)


def help_window(cls, title, kind):
    """A help picture shown as a window: title ribbon, a small board that shows the move,
    a hint line and one button."""
    w, h = 520, 400
    places = [Place(card(w, h), name="card"), win_title(h, w=460, size=30, value=title),
              Place(mini_board(kind == "swap"), name="board", y=-20)]
    bottom = [(-136, 2), (-99, 0), (-62, 1), (-25, 0), (12, 3), (49, 2), (86, 1), (123, 0)]
    for x, c in bottom:
        places.append(mini_ball("Asset_Ball_Normal_%d" % c, x + 1, -20 + 55, 26))
    for x, c in bottom[1:6:2]:
        places.append(mini_ball("Asset_Ball_Normal_%d" % ((c + 2) % 5), x + 1, -20 + 22, 26))
    if kind == "tap":
        places.append(mini_ball("Asset_Ball_Normal_3", -25, -71, 28))
        places.append(mini_ball("Asset_Ball_Normal_2", 12, -71, 28))
        arrow = path("M-6 -50 L-6 -12", 'stroke="#ffd27a" stroke-width="4" stroke-dasharray="5 5"') + \
            path("M-16 -20 L-6 -8 L4 -20", 'fill="none" stroke="#ffd27a" stroke-width="4" stroke-linecap="round" stroke-linejoin="round"')
        places.append(Place(svg(-30, -60, 60, 60, arrow), name="drop"))
        places.append(Place(svg(-40, -40, 120, 130, ripple(0, 0) + hand(0, 0, 0.85)), name="hand", x=110, y=-4))
        hint = "Tap the board to drop the pair"
    else:
        places.append(mini_ball("Asset_Ball_Normal_4", -25, -71, 28))
        places.append(mini_ball("Asset_Ball_Normal_1", 12, -71, 28))
        arr = "M-26 -10 L26 -10 L18 -18 M26 10 L-26 10 L-18 18"
        places.append(Place(svg(-40, -26, 80, 52, path(arr, 'fill="none" stroke="#2a1466" stroke-width="10" stroke-linecap="round" stroke-linejoin="round"')
                                + path(arr, 'fill="none" stroke="#ffd27a" stroke-width="5" stroke-linecap="round" stroke-linejoin="round"')),
                            name="swap", x=-6, y=-112))
        places.append(Place(svg(-40, -40, 120, 130, ripple(0, 0) + hand(0, 0, 0.85)), name="hand", x=100, y=-71))
        hint = "Tap the top strip to swap the balls"
    places.append(Place(text(-240, 74, 480, 34, hint, size=21, align="center"), name="hint"))
    places.append(win_button("btnText00", 0, 146, 190))
    inv(cls, "clip", children=["tfTitle:text", "btnText00"], origin="center")
    return Clip(cls, places, comment="help picture shown as a window with one button")


def objective_sourmeter():
    """The goal-bar goal: a bar two thirds full and a flag at its end; centred, 4:1."""
    w, h = 360, 90
    defs = (lin("fill", [(0, "#d8ff9a"), (0.5, "#5fd43a"), (1, "#1f7a18")])
            + lin("track", [(0, "#07041a"), (1, "#2a1a66")]))
    body = (rrect(-150, -20, 300, 40, 20, 'fill="url(#track)" stroke="#cdb8ff" stroke-width="3"')
            + rrect(-144, -14, 190, 28, 14, 'fill="url(#fill)"')
            + rrect(-138, -11, 178, 8, 4, 'fill="#FFFFFF" fill-opacity="0.5"'))
    for i in range(5):
        body += circle(-128 + i * 36, 0, 8, 'fill="#FFFFFF" fill-opacity="0.25"')
    body += (path("M150 -42 L150 36", 'stroke="#3b1d7a" stroke-width="7" stroke-linecap="round"')
             + path("M150 -42 L150 36", 'stroke="#ffe9a8" stroke-width="3.5" stroke-linecap="round"')
             + path("M152 -40 L176 -31 L152 -22 Z", 'fill="#ff4f7e" stroke="#5a0026" stroke-width="2" stroke-linejoin="round"'))
    inv("Asset_Objective_Sourmeter", "clip", origin="center")
    return Clip("Asset_Objective_Sourmeter", [Place(svg(-w / 2, -h / 2, w, h, body, defs), name="art")])


# =======================================================================================
# Panels of the menu screens, all centred.

def about_panel():
    w, h = 640, 400
    places = [Place(card(w, h, 0), name="card"),
              Place(svg(-80, -30, 160, 60, "".join(path(poly_d(star_points(x, 0, r, r * 0.25, 4), True), 'fill="#ffd27a" fill-opacity="%s"' % f(o))
                                                   for x, r, o in ((-50, 10, 0.6), (0, 16, 0.9), (50, 10, 0.6)))), name="stars", y=-160),
              Place(text(-280, -140, 560, 300, "Glimmora II", size=26, align="center", multiline=True, wrap=True), name="tf00")]
    inv("Asset_Window_About", "clip", children=["tf00:text"], origin="center")
    return Clip("Asset_Window_About", places)


def highscore_panel():
    w, h = 640, 400
    rows = 9
    row_h = 37
    top = -rows * row_h / 2
    places = [Place(card(w, h, 0), name="card")]
    stripes = ""
    for i in range(rows):
        y = top + i * row_h
        stripes += rrect(-290, y + 2, 580, row_h - 4, 12, 'fill="#FFFFFF" fill-opacity="%s"' % ("0.10" if i % 2 == 0 else "0.04"))
    medals = ""
    for i, col in enumerate(("#ffd23f", "#dfe6f2", "#e0925a")):
        medals += circle(-262, top + i * row_h + row_h / 2, 14, 'fill="%s" stroke="#3b1d7a" stroke-width="2"' % col)
    places.append(Place(svg(-300, top - 4, 600, rows * row_h + 8, stripes + medals), name="rows"))
    for i in range(rows):
        y = top + i * row_h + (row_h - 28) / 2
        colour = "#2a1466" if i < 3 else "#ffd27a"
        places.append(Place(text(-282, y, 40, 28, str(i + 1), size=20, color=colour, align="center"), name="rank%d" % (i + 1)))
    for i in range(rows):
        y = top + i * row_h + (row_h - 30) / 2
        places.append(Place(text(-228, y, 300, 30, "Empty", size=22, align="left"), name="tf%02d" % i))
    for i in range(rows):
        y = top + i * row_h + (row_h - 30) / 2
        places.append(Place(text(80, y, 196, 30, "0", size=22, color="#ffe9a8", align="right"), name="tf%02d" % (i + 9)))
    inv("Asset_Window_HighScoresNew", "clip", children=["tf%02d:text" % i for i in range(18)], origin="center")
    return Clip("Asset_Window_HighScoresNew", places)


def instruction_panel(n):
    w, h = 720, 480
    places = [Place(card(w, h, 0), name="card")]
    if n == 1:
        places.append(Place(text(-330, -212, 660, 40, "HOW TO PLAY", size=30, color="#ffd27a", align="center"), name="heading"))
        rows = [
            ("Asset_Ball_Normal_0", "Balls come in pairs. Tap the board to drop them, or let them fall at the left wall."),
            ("Asset_Ball_Normal_3", "Match 3 or more of one colour side by side, or 4 in a diagonal line."),
            ("Asset_Button_Swap", "Tap the strip above the board to swap the two balls of the pair."),
            ("Asset_Ball_Normal_6", "A new row rises from the bottom from time to time. Keep the top strip clear!"),
        ]
        y = -140
        for cls, txt in rows:
            if cls == "Asset_Button_Swap":
                places.append(mini_ball("Asset_Ball_Normal_2", -282, y, 40))
                places.append(mini_ball("Asset_Ball_Normal_4", -240, y, 40))
            else:
                for k in range(3):
                    places.append(mini_ball(cls, -296 + k * 34, y, 38))
            places.append(Place(text(-180, y - 26, 500, 64, txt, size=19, align="left", multiline=True, wrap=True, bold=False), name="line"))
            y += 92
    else:
        places.append(Place(text(-330, -212, 660, 40, "SPECIAL BALLS", size=30, color="#ffd27a", align="center"), name="heading"))
        items = [("Asset_Ball_X4_1", "Score x4"), ("Asset_Ball_X6_4", "Score x6"), ("Asset_Ball_Star_3", "Takes its colour"),
                 ("Asset_Ball_Tempo_2", "Slows the pair"), ("Asset_Ball_Bomb_0", "Clears 3 x 3"), ("Asset_Ball_Down_0", "Clears below"),
                 ("Asset_Ball_Side_0", "Clears the row"), ("Asset_Ball_Fruit_0", "Bring it down"), ("Asset_Gelatina2", "Clear the rocks"),
                 ("Asset_Rope", "Locked ball"), ("Asset_Ball_FixedBrick_0", "Fixed brick"), ("Asset_Ball_MovingBrick_0", "Falling brick")]
        for i, (cls, label) in enumerate(items):
            col, row = i % 3, i // 3
            x = -236 + col * 226
            y = -130 + row * 88
            if cls == "Asset_Rope":
                places.append(mini_ball("Asset_Ball_Normal_5", x - 70, y, 52))
            if cls == "Asset_Gelatina2":
                places.append(mini_ball("Asset_PlayingBlock_0_0", x - 70, y, 60))
            places.append(mini_ball(cls, x - 70, y, 60 if cls in ("Asset_Rope", "Asset_Gelatina2") else 56))
            places.append(Place(text(x - 34, y - 15, 170, 30, label, size=18, align="left", bold=False), name="label"))
    cls = "Asset_Panel_Instruction_%d" % n
    inv(cls, "clip", origin="center")
    return Clip(cls, places)


def text_clip(cls, align):
    """A text anchored at the origin. The game uses it two ways: scaled so the clip is a
    given height (the text then fills 0.8 of it), and unscaled with a font size of its
    own (screen titles, floating scores). The box is large so that big sizes are not cut
    off; its font size keeps the 0.8 ratio for the scaled use."""
    size, h = 128, 160
    w = 1800 if align == "center" else 1600
    x = {"left": 0, "center": -w / 2, "right": -w}[align]
    places = [Place(text(x, -h / 2, w, h, "", size=size, align=align), name="tfText")]
    inv(cls, "clip", children=["tfText:text"], anchor=align)
    return Clip(cls, places, comment="a text anchored at the origin: %s edge, centred vertically" % align)


def bar_clip(cls, length, thick, fill_stops, track_col, origin):
    """A bar of 100 frames from empty (1) to full (100), horizontal. origin "left-middle"
    or "topleft". The fill is a capsule grown from the left: a body stretched per frame
    between two end caps."""
    y0 = 0 if origin == "topleft" else -thick / 2
    r = thick / 2
    inset = max(2.0, thick * 0.14)
    fr = r - inset
    body_cls, cap_cls = "Part_%s_FillBody" % cls[6:], "Part_%s_FillCap" % cls[6:]
    grad = lin("fill", fill_stops, user=(0, -fr, 0, fr)) + lin("hl", [(0, "#FFFFFF", 0.65), (1, "#FFFFFF", 0.05)], user=(0, -fr, 0, 0))
    PARTS.append(Clip(body_cls, [Place(svg(0, -fr, 100, 2 * fr, rrect(0, -fr, 100, 2 * fr, 0, 'fill="url(#fill)"')
                                           + rrect(0, -fr * 0.8, 100, fr * 0.7, 0, 'fill="url(#hl)"'), grad), name="art")]))
    PARTS.append(Clip(cap_cls, [Place(svg(-fr, -fr, 2 * fr, 2 * fr, circle(0, 0, fr, 'fill="url(#fill)"')
                                          + ellipse(0, -fr * 0.45, fr * 0.8, fr * 0.35, 'fill="url(#hl)"'), grad), name="art")]))
    track_defs = lin("tr", [(0, "#05031a"), (1, track_col)])
    track = (rrect(0, y0, length, thick, r, 'fill="url(#tr)" stroke="#cdb8ff" stroke-opacity="0.8" stroke-width="2"')
             + rrect(r * 0.6, y0 + thick * 0.62, length - 1.2 * r, thick * 0.16, thick * 0.08, 'fill="#FFFFFF" fill-opacity="0.12"'))
    places = [Place(svg(-1, y0 - 1, length + 2, thick + 2, track, track_defs), name="track", depth=1)]
    cy = y0 + thick / 2
    run = length - 2 * r
    for fr_no in range(2, 101):
        ln = run * (fr_no - 1) / 99.0
        fs = str(fr_no)
        x0 = r
        places.append(Place(nested(cap_cls), frames=fs, depth=2, x=x0, y=cy))
        if ln > 0.01:
            places.append(Place(nested(body_cls), frames=fs, depth=3, x=x0, y=cy, sx=ln / 100.0))
        places.append(Place(nested(cap_cls), frames=fs, depth=4, x=x0 + ln, y=cy))
    inv(cls, "clip", frames=100, origin=origin)
    return Clip(cls, places, frames=100, comment="frame 1 empty, frame 100 full")


def ui_library():
    items = [marker_clip()]
    items.append(text_button("Asset_Button_Menu", 300, 84, "orange", 32, "MENU", comment="text button of menus and windows"))
    items.append(text_button("Asset_Button_SelLevel", 120, 90, "teal", 54, "1", shape="square", comment="level button"))
    items.append(icon_button("Asset_Menu_Button_Play", "play", "orange"))
    items.append(icon_button("Asset_Menu_Button_Back", "back", "orange"))
    items.append(icon_button("Asset_Button_ArrowLeft", "left", "orange"))
    items.append(icon_button("Asset_Button_ArrowRight", "right", "orange"))
    items.append(icon_button("Asset_Button_Leaderboard", "leaderboard", "teal"))
    items.append(icon_button("Asset_Button_Achievement", "achievement", "teal"))
    items.append(icon_button("Asset_Button_GooglePlayGames", "gamepad", "green", comment="game-service sign-in"))
    items.append(icon_button("Asset_Icon_Facebook", "share", "violet", comment="share (generic icon)"))
    items.append(icon_button("Asset_Icon_Twitter", "bubble", "violet", comment="post (generic icon)"))
    items.append(icon_button("Asset_Button_Pause", "pause", "violet"))
    items.append(icon_button("Asset_Button_Close", "close", "red"))
    items.append(mute_clip())
    items.append(swap_clip())
    items.append(text_clip("Asset_TextField_Left", "left"))
    items.append(text_clip("Asset_TextField_Center", "center"))
    items.append(text_clip("Asset_TextField_Right", "right"))
    items.append(bar_clip("Asset_SourmeterBar", 440, 28, [(0, "#f4ffb0"), (0.45, "#7be34a"), (1, "#1f8a3a")], "#2a1a66", "left-middle"))
    items.append(bar_clip("Asset_TimeBar", 600, 14, [(0, "#e0fbff"), (0.45, "#38c8f0"), (1, "#0d5fa8")], "#1a2a66", "topleft"))
    return library("Buttons, check box, bars and text clips", items)


def screens_library():
    items = []
    inv("Asset_Logo_GlimmoraII", "clip", origin="center")
    items.append(Clip("Asset_Logo_GlimmoraII", [Place(logo_glimmora_svg(), name="art")], comment="the game logo"))
    inv("Asset_Logo_Telvari", "clip", origin="center")
    items.append(Clip("Asset_Logo_Telvari", [Place(logo_telvari_svg(), name="art")], comment="the maker's logo"))
    items.append(menu_background())
    items.append(playing_background())
    items.append(about_panel())
    items.append(highscore_panel())
    items.append(instruction_panel(1))
    items.append(instruction_panel(2))
    return library("Logos, backgrounds and menu panels", items)


SOUNDS = [("Asset_Sound_ButtonClick", "button_click.ogg"), ("Asset_Sound_Fall", "fall.ogg"),
          ("Asset_Sound_Explode", "explode.ogg"), ("Asset_Sound_EndLevel", "end_level.ogg"),
          ("Asset_Sound_Music", "music.ogg")]


def sounds_library():
    items = []
    for cls, fn in SOUNDS:
        items.append('  <sound class="%s" file="../sounds/%s"/>' % (cls, fn))
        inv(cls, "sound")
    return library("Sounds (made by tools/sound/make_sounds.sh)", items)


def write(name, content):
    p = os.path.join(ART, name)
    with open(p, "w", encoding="utf-8") as fh:
        fh.write(content)
    print("wrote %s (%d KB)" % (os.path.relpath(p, ROOT), len(content) // 1024))


def write_inventory():
    lines = ["# Every class of the game's art library, with what the game reads of it.",
             "# Written by tools/art/make_art.py; checked by tests/platform/art_inventory_test.cpp.",
             "# <class> <clip|sound> [key=value ...]",
             "#   labels=a,b      frame labels the clip must carry",
             "#   children=a,b    named children on frame 1 (a/b: b inside a; a:text must be a text field)",
             "#   frames=N        the clip's frame count",
             "#   origin=O        where the registration point lies in the drawing: center, topleft, left-middle",
             "#                   (O:child: in that child's drawing, for backgrounds whose decorations overflow)",
             "#   anchor=A        a text clip's anchor: the text box's left edge, centre or right edge",
             "#   aspect=R        a window's width to height (its sheet \"mcBgWindow\" is stretched over the board)"]
    for cls, kind, req in INVENTORY:
        if cls.startswith("Art_"):
            continue
        parts = [cls, kind]
        for k in ("labels", "children", "frames", "origin", "anchor", "aspect"):
            if k in req:
                v = req[k]
                parts.append("%s=%s" % (k, ",".join(v) if isinstance(v, list) else v))
        lines.append(" ".join(parts))
    p = os.path.join(ROOT, "assets", "inventory.txt")
    with open(p, "w", encoding="utf-8") as fh:
        fh.write("\n".join(lines) + "\n")
    print("wrote assets/inventory.txt (%d classes)" % (len(lines) - 10))


def main():
    os.makedirs(ART, exist_ok=True)
    write("game_balls.xml", balls_library())
    write("game_tiles.xml", tiles_library())
    write("game_ui.xml", ui_library())
    write("game_windows.xml", windows_library())
    write("game_screens.xml", screens_library())
    write("game_sounds.xml", sounds_library())
    write("game_parts.xml", library("Pieces the classes above are built from", PARTS))
    write_inventory()


if __name__ == "__main__":
    main()
