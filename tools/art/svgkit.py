"""Small helpers for writing the game's art library: SVG snippets, path glyphs and the
library XML (clips, placements, labels, sounds). Python 3 standard library only."""

from xml.sax.saxutils import escape, quoteattr


def f(v):
    """A number as short SVG text."""
    if isinstance(v, int):
        return str(v)
    s = "%.3f" % v
    s = s.rstrip("0").rstrip(".")
    return "0" if s in ("-0", "") else s


def svg(x, y, w, h, body, defs=""):
    d = "<defs>%s</defs>" % defs if defs else ""
    return '<svg viewBox="%s %s %s %s">%s%s</svg>' % (f(x), f(y), f(w), f(h), d, body)


def lin(id_, stops, x1=0, y1=0, x2=0, y2=1, user=None):
    """A linear gradient; stops are (offset, colour[, opacity]). user=(x1,y1,x2,y2) in user units."""
    if user:
        x1, y1, x2, y2 = user
        units = ' gradientUnits="userSpaceOnUse"'
    else:
        units = ""
    return '<linearGradient id="%s" x1="%s" y1="%s" x2="%s" y2="%s"%s>%s</linearGradient>' % (
        id_, f(x1), f(y1), f(x2), f(y2), units, _stops(stops))


def rad(id_, stops, cx=0.5, cy=0.5, r=0.5, fx=None, fy=None, user=False):
    units = ' gradientUnits="userSpaceOnUse"' if user else ""
    foc = ""
    if fx is not None:
        foc = ' fx="%s" fy="%s"' % (f(fx), f(fy))
    return '<radialGradient id="%s" cx="%s" cy="%s" r="%s"%s%s>%s</radialGradient>' % (
        id_, f(cx), f(cy), f(r), foc, units, _stops(stops))


def _stops(stops):
    out = []
    for s in stops:
        op = ' stop-opacity="%s"' % f(s[2]) if len(s) > 2 else ""
        out.append('<stop offset="%s" stop-color="%s"%s/>' % (f(s[0]), s[1], op))
    return "".join(out)


def shadow_filter(id_, blur=6, dy=4, opacity=0.45, margin=0.3):
    m = f(margin * 100)
    return ('<filter id="%s" x="-%s%%" y="-%s%%" width="%s%%" height="%s%%">'
            '<feGaussianBlur in="SourceAlpha" stdDeviation="%s"/>'
            '<feOffset dy="%s" result="b"/>'
            '<feComponentTransfer in="b" result="s"><feFuncA type="linear" slope="%s"/></feComponentTransfer>'
            '<feMerge><feMergeNode in="s"/><feMergeNode in="SourceGraphic"/></feMerge></filter>') % (
        id_, m, m, f(100 + 2 * margin * 100), f(100 + 2 * margin * 100), f(blur), f(dy), f(opacity))


def blur_filter(id_, blur, margin=0.5):
    m = f(margin * 100)
    return ('<filter id="%s" x="-%s%%" y="-%s%%" width="%s%%" height="%s%%">'
            '<feGaussianBlur stdDeviation="%s"/></filter>') % (
        id_, m, m, f(100 + 2 * margin * 100), f(100 + 2 * margin * 100), f(blur))


def rrect(x, y, w, h, r, attrs):
    return '<rect x="%s" y="%s" width="%s" height="%s" rx="%s" %s/>' % (f(x), f(y), f(w), f(h), f(r), attrs)


def circle(cx, cy, r, attrs):
    return '<circle cx="%s" cy="%s" r="%s" %s/>' % (f(cx), f(cy), f(r), attrs)


def ellipse(cx, cy, rx, ry, attrs):
    return '<ellipse cx="%s" cy="%s" rx="%s" ry="%s" %s/>' % (f(cx), f(cy), f(rx), f(ry), attrs)


def path(d, attrs):
    return '<path d="%s" %s/>' % (d, attrs)


def poly_d(points, closed=False):
    d = "M" + " L".join("%s %s" % (f(x), f(y)) for x, y in points)
    return d + (" Z" if closed else "")


def star_points(cx, cy, r_out, r_in, n=5, rot=-90):
    import math
    pts = []
    for i in range(2 * n):
        r = r_out if i % 2 == 0 else r_in
        a = math.radians(rot + i * 180.0 / n)
        pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return pts


# ---------------------------------------------------------------------------------------
# Path glyphs: a small geometric alphabet drawn as strokes on a 10 x 14 cell (y down), so
# that logos and ball marks need no font at render time.

GLYPHS = {
    "G": (10, [[(9, 3.2), (7.6, 1), (2.4, 1), (1, 3), (1, 11), (2.4, 13), (7.6, 13), (9, 11), (9, 7.6), (5.6, 7.6)]]),
    "L": (9, [[(1, 1), (1, 13), (8, 13)]]),
    "I": (2, [[(1, 1), (1, 13)]]),
    "M": (12, [[(1, 13), (1, 1), (6, 8), (11, 1), (11, 13)]]),
    "O": (10, [[(2.4, 1), (7.6, 1), (9, 3), (9, 11), (7.6, 13), (2.4, 13), (1, 11), (1, 3), (2.4, 1)]]),
    "R": (10, [[(1, 13), (1, 1), (7.6, 1), (9, 2.6), (9, 5.6), (7.6, 7.2), (1, 7.2)], [(5.2, 7.2), (9, 13)]]),
    "A": (10, [[(1, 13), (1, 4), (3.6, 1), (6.4, 1), (9, 4), (9, 13)], [(1, 8.6), (9, 8.6)]]),
    "T": (10, [[(0.6, 1), (9.4, 1)], [(5, 1), (5, 13)]]),
    "E": (9, [[(8.4, 1), (1, 1), (1, 13), (8.4, 13)], [(1, 7), (6.8, 7)]]),
    "V": (10, [[(1, 1), (5, 13), (9, 1)]]),
    "x": (8, [[(1, 5), (7, 13)], [(7, 5), (1, 13)]]),
    "4": (10, [[(6.6, 13), (6.6, 1), (1, 9.4), (9, 9.4)]]),
    "6": (10, [[(8.2, 1.6), (4.4, 1.2), (1.4, 4.6), (1.2, 10.6), (2.8, 13), (7.2, 13), (8.8, 11.2),
                (8.8, 8.6), (7.2, 6.8), (1.4, 7.4)]]),
    " ": (5, []),
}


def glyph_paths(text, x0=0.0, y0=0.0, scale=1.0, gap=2.2):
    """Path data of a text in the glyph alphabet, and its advance width."""
    parts = []
    x = x0
    for ch in text:
        w, strokes = GLYPHS[ch]
        for s in strokes:
            parts.append(poly_d([(x + px * scale, y0 + py * scale) for px, py in s]))
        x += (w + gap) * scale
    return " ".join(parts), x - x0 - gap * scale


def glyph_width(text, scale=1.0, gap=2.2):
    return glyph_paths(text, 0, 0, scale, gap)[1]


# ---------------------------------------------------------------------------------------
# Library XML


class Place:
    def __init__(self, content, name=None, x=0, y=0, sx=1, sy=1, rotation=0, frames=None, depth=None,
                 alpha=None, visible=None, mouse=None):
        self.content, self.name, self.x, self.y = content, name, x, y
        self.sx, self.sy, self.rotation = sx, sy, rotation
        self.frames, self.depth, self.alpha, self.visible, self.mouse = frames, depth, alpha, visible, mouse

    def xml(self, default_depth):
        a = ['depth="%d"' % (self.depth if self.depth is not None else default_depth)]
        if self.frames:
            a.append('frames="%s"' % self.frames)
        if self.name:
            a.append('name=%s' % quoteattr(self.name))
        if self.x:
            a.append('x="%s"' % f(self.x))
        if self.y:
            a.append('y="%s"' % f(self.y))
        if self.sx != 1:
            a.append('scaleX="%s"' % f(self.sx))
        if self.sy != 1:
            a.append('scaleY="%s"' % f(self.sy))
        if self.rotation:
            a.append('rotation="%s"' % f(self.rotation))
        if self.alpha is not None:
            a.append('alpha="%s"' % f(self.alpha))
        if self.visible is False:
            a.append('visible="false"')
        if self.mouse is False:
            a.append('mouseEnabled="false"')
        return "    <place %s>%s</place>" % (" ".join(a), self.content)


def nested(cls):
    return '<clip class=%s/>' % quoteattr(cls)


def text(x, y, w, h, value="", size=24, color="#FFFFFF", align="left", font="BankGothic", bold=True,
         multiline=False, wrap=False, input_=False, html=False):
    a = ['x="%s"' % f(x), 'y="%s"' % f(y), 'width="%s"' % f(w), 'height="%s"' % f(h),
         'font=%s' % quoteattr(font), 'size="%s"' % f(size), 'color="%s"' % color, 'align="%s"' % align]
    if bold:
        a.append('bold="true"')
    if multiline:
        a.append('multiline="true"')
    if wrap:
        a.append('wordWrap="true"')
    if input_:
        a.append('input="true" selectable="true"')
    if html:
        a.append('html="true"')
        return "<text %s>%s</text>" % (" ".join(a), value)
    return "<text %s>%s</text>" % (" ".join(a), escape(value))


class Clip:
    def __init__(self, cls, places=None, frames=None, labels=None, stop=True, comment=None):
        self.cls = cls
        self.places = places or []
        self.frames = frames
        self.labels = labels or []  # (frame, name)
        self.stop = stop
        self.comment = comment

    def xml(self):
        head = '  <clip class=%s%s>' % (quoteattr(self.cls), ' frames="%d"' % self.frames if self.frames else "")
        lines = []
        if self.comment:
            lines.append("  <!-- %s -->" % self.comment)
        lines.append(head)
        for fr, name in self.labels:
            lines.append('    <label frame="%d" name="%s"/>' % (fr, name))
        if self.stop:
            lines.append('    <action frame="1" do="stop"/>')
        for i, p in enumerate(self.places):
            lines.append(p.xml(i + 1))
        lines.append("  </clip>")
        return "\n".join(lines)


def library(title, items):
    out = ['<?xml version="1.0" encoding="UTF-8"?>',
           "<!-- %s. Written by tools/art/make_art.py: edit the script, not this file. -->" % title,
           "<library>"]
    for it in items:
        out.append(it if isinstance(it, str) else it.xml())
    out.append("</library>")
    return "\n".join(out) + "\n"
