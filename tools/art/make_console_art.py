#!/usr/bin/env python3
"""Writes assets/art/engine_console.xml: the debug console's clips ConsoleMC, WatchMsgMC and
WatchVarMC, a light developer panel with a dark title bar.

    python3 tools/art/make_console_art.py

Every clip has its registration point at its top-left corner. The scroll tracks sit where
the console's lists put their thumbs (type filter x 102.5 from y 17.85 over 218.1, log view
x 414.55 from 51.6 over 161.1, watch list x 414.5 from 33.4 over 180.9)."""
import os
from xml.sax.saxutils import escape, quoteattr

INK = "#1C2630"
BAR = "#263544"
BODY = "#F5F7FA"
EDGE = "#8796A5"
FACE = ("#E3E8EE", "#D3E3F6", "#B7CFEC")  # normal, over, down
FACE_EDGE = ("#9AA7B4", "#5B8FCF", "#3E74B8")
ACCENT = "#2F7BD3"

out = []


def w(line=""):
    out.append(line)


def svg(x, y, wd, ht, body):
    return '<svg viewBox="%s %s %s %s" width="%s" height="%s">%s</svg>' % (x, y, wd, ht, wd, ht, body)


def place(depth, content, frames=None, name=None, x=0, y=0, mouse=True, visible=True):
    a = ['depth="%d"' % depth]
    if frames:
        a.append('frames="%s"' % frames)
    if name:
        a.append('name="%s"' % name)
    if x:
        a.append('x="%s"' % x)
    if y:
        a.append('y="%s"' % y)
    if not mouse:
        a.append('mouseEnabled="false"')
    if not visible:
        a.append('visible="false"')
    w("    <place %s>%s</place>" % (" ".join(a), content))


def text(x, y, wd, ht, s, size=11, color=INK, bold=False, align="left", extra=""):
    b = ' bold="true"' if bold else ""
    return '<text x="%s" y="%s" width="%s" height="%s" font="_sans" size="%s" color="%s" align="%s"%s%s>%s</text>' % (
        x, y, wd, ht, size, color, align, b, extra, escape(s))


def clip_open(cls, frames, comment):
    w("  <!-- %s -->" % comment)
    w('  <clip class="%s" frames="%d">' % (cls, frames))


def clip_close():
    w("  </clip>")


def button_faces(wd, ht, icon="", rx=3):
    """Three faces of a small button: svg bodies with the icon drawn on top."""
    faces = []
    for i in range(3):
        faces.append('<rect x="0.5" y="0.5" width="%s" height="%s" rx="%s" fill="%s" stroke="%s"/>%s' % (
            wd - 1, ht - 1, rx, FACE[i], FACE_EDGE[i], icon))
    return faces


def button_clip(cls, wd, ht, icon="", label=None, comment=""):
    """A button: frames 1-3 labelled mouse_normal, mouse_over, mouse_down."""
    clip_open(cls, 3, comment or cls)
    for f, lab in enumerate(("mouse_normal", "mouse_over", "mouse_down"), 1):
        w('    <label frame="%d" name="%s"/>' % (f, lab))
    w('    <action frame="1">stop</action>')
    for f, body in enumerate(button_faces(wd, ht, icon), 1):
        place(1, svg(0, 0, wd, ht, body), frames=str(f), name="face")
    if label:
        place(2, text(0, 1, wd, ht - 2, label, size=10, bold=True, align="center"), name="label", mouse=False)
    clip_close()


def still_clip(cls, comment):
    clip_open(cls, 1, comment)
    w('    <action frame="1">stop</action>')


# ---- small pieces -----------------------------------------------------------------------
ICON_PLAY = '<path d="M8 4 L14 8 L8 12 Z" fill="%s"/>' % INK
ICON_PAUSE = '<rect x="7" y="4" width="2.5" height="8" fill="%s"/><rect x="11" y="4" width="2.5" height="8" fill="%s"/>' % (INK, INK)
ICON_STEP = '<path d="M6 4 L11.5 8 L6 12 Z" fill="%s"/><rect x="12.5" y="4" width="2" height="8" fill="%s"/>' % (INK, INK)
ICON_COLLAPSE = '<rect x="4" y="7" width="8" height="2" fill="%s"/>' % INK
ICON_CLOSE = '<path d="M4.5 4.5 L11.5 11.5 M11.5 4.5 L4.5 11.5" stroke="%s" stroke-width="1.8"/>' % INK
ICON_UP = '<path d="M3 %s L6 %s L9 %s Z" fill="%s"/>'
ICON_DOWN = '<path d="M3 %s L6 %s L9 %s Z" fill="%s"/>'


def arrow(cls, ht, up):
    mid = ht / 2.0
    if up:
        icon = ICON_UP % (mid + 2, mid - 2, mid + 2, INK)
    else:
        icon = ICON_DOWN % (mid - 2, mid + 2, mid - 2, INK)
    button_clip(cls, 12, ht, icon, comment="scroll button, %d high" % ht)


def thumb(cls, ht):
    clip_open(cls, 3, "scroll thumb, %d high" % ht)
    for f, lab in enumerate(("mouse_normal", "mouse_over", "mouse_down"), 1):
        w('    <label frame="%d" name="%s"/>' % (f, lab))
    w('    <action frame="1">stop</action>')
    fills = ("#A9B6C3", "#7FA6D6", ACCENT)
    for f in range(3):
        place(1, svg(0, 0, 12, ht, '<rect x="1.5" y="0.5" width="9" height="%s" rx="4" fill="%s"/>' % (ht - 1, fills[f])),
              frames=str(f + 1), name="face")
    clip_close()


w('<?xml version="1.0" encoding="UTF-8"?>')
w("<!-- The debug console: written by tools/art/make_console_art.py; edit the script, not this file. -->")
w("<library>")

button_clip("Console_Btn_Play", 20, 16, ICON_PLAY, comment="loop button: play")
button_clip("Console_Btn_Pause", 20, 16, ICON_PAUSE, comment="loop button: pause")
button_clip("Console_Btn_Step", 20, 16, ICON_STEP, comment="loop button: one step")
button_clip("Console_Btn_Clear", 44, 16, label="Clear", comment="clear the log")
button_clip("Console_Btn_Collapse", 16, 16, ICON_COLLAPSE, comment="collapse or open the panel")
button_clip("Console_Btn_Close", 16, 16, ICON_CLOSE, comment="close a window")
button_clip("Console_Btn_LogPause", 70, 16, label="Pause log", comment="freeze the log view")
button_clip("Console_Btn_LogPlay", 70, 16, label="Resume log", comment="let the log view run again")
for ht in (11, 13, 14):
    arrow("Console_Btn_Up_%d" % ht, ht, True)
    arrow("Console_Btn_Down_%d" % ht, ht, False)
thumb("Console_Thumb_12", 12)
thumb("Console_Thumb_56", 56)

# Drag handles: nearly clear strips that take the pointer (the window drags by them).
DRAG_SIZES = ((290, 26), (344, 24))
for wd, ht in DRAG_SIZES:
    still_clip("Console_Drag_%dx%d" % (wd, ht), "drag handle over a title strip")
    place(1, svg(0, 0, wd, ht, '<rect width="%s" height="%s" fill="%s" fill-opacity="0.01"/>' % (wd, ht, BAR)), name="area")
    clip_close()


def drag_strip(depth, x, y, wd, ht):
    place(depth, '<clip class="Console_Drag_%dx%d"/>' % (wd, ht), name="btnDrag", x=x, y=y)


# Tab buttons: the page's name on a tab.
for cls, label in (("Console_Tab_Log", "Log"), ("Console_Tab_Watch", "Watch")):
    clip_open(cls, 3, "tab button: " + label)
    for f, lab in enumerate(("mouse_normal", "mouse_over", "mouse_down"), 1):
        w('    <label frame="%d" name="%s"/>' % (f, lab))
    w('    <action frame="1">stop</action>')
    for f, fill in enumerate(("#FFFFFF", "#EAF2FC", "#D3E3F6"), 1):
        place(1, svg(0, 0, 58, 21, '<path d="M0.5 21 L0.5 4 Q0.5 0.5 4 0.5 L54 0.5 Q57.5 0.5 57.5 4 L57.5 21" fill="%s" stroke="%s"/>' % (fill, EDGE)),
              frames=str(f), name="face")
    place(2, text(0, 3, 58, 16, label, size=11, bold=True, align="center"), name="label", mouse=False)
    clip_close()

# The button-with-text clip of the watch rows: stops at 2 and 10, its text never takes the
# pointer.
clip_open("Console_TextButton", 10, "text button (watch rows): normal 2, over 6, down 10")
w('    <label frame="2" name="mouse_normal"/>')
w('    <label frame="6" name="mouse_over"/>')
w('    <label frame="10" name="mouse_down"/>')
w('    <action frame="2">stop</action>')
w('    <action frame="10">stop</action>')
faces = button_faces(48, 16)
place(1, svg(0, 0, 48, 16, faces[0]), frames="1-5", name="face")
place(1, svg(0, 0, 48, 16, faces[1]), frames="6-9", name="face")
place(1, svg(0, 0, 48, 16, faces[2]), frames="10", name="face")
place(2, text(0, 1, 48, 14, "Show", size=10, bold=True, align="center"), name="tfText", mouse=False)
clip_close()

# The type check box: stops at 2, 11, 21 and 31; its text never takes the pointer.
clip_open("Console_TypeCheckBox", 31, "type check box: normal 2, over 11, checked 21, checked and over 31")
for f, lab in ((2, "mouse_normal"), (11, "mouse_over"), (21, "mouse_checked"), (31, "mouse_checked_over")):
    w('    <label frame="%d" name="%s"/>' % (f, lab))
    w('    <action frame="%d">stop</action>' % f)
TICK = '<path d="M4.5 8.5 L6.8 10.8 L10.8 5.6" stroke="#FFFFFF" stroke-width="1.8" fill="none"/>'


def box(fill, stroke, tick, row):
    return ('<rect x="0" y="0" width="98" height="16" rx="2" fill="%s"/>'
            '<rect x="2.5" y="3" width="10" height="10" rx="2" fill="%s" stroke="%s"/>%s') % (
        row, fill, stroke, TICK if tick else "")


place(1, svg(0, 0, 98, 16, box("#FFFFFF", EDGE, False, "#FFFFFF")), frames="1-10", name="face")
place(1, svg(0, 0, 98, 16, box("#FFFFFF", ACCENT, False, "#EAF2FC")), frames="11-20", name="face")
place(1, svg(0, 0, 98, 16, box(ACCENT, ACCENT, True, "#FFFFFF")), frames="21-30", name="face")
place(1, svg(0, 0, 98, 16, box(ACCENT, ACCENT, True, "#EAF2FC")), frames="31", name="face")
place(2, text(15, 1.5, 84, 14, "Type", size=9), name="tfText", mouse=False)
clip_close()

# The message box: one line of the log view; its text never takes the pointer.
clip_open("Console_MessageBox", 3, "log line: hover and press shades")
for f, lab in enumerate(("mouse_normal", "mouse_over", "mouse_down"), 1):
    w('    <label frame="%d" name="%s"/>' % (f, lab))
w('    <action frame="1">stop</action>')
for f, (fill, edge) in enumerate((("#FFFFFF", "#DDE3E9"), ("#EEF4FB", "#9DBDE3"), ("#DCE8F7", "#5B8FCF")), 1):
    place(1, svg(0, 0, 408, 41, '<rect x="0.5" y="0.5" width="407" height="40" rx="2" fill="%s" stroke="%s"/>' % (fill, edge)),
          frames=str(f), name="face")
place(2, text(4, 2, 400, 37, "", size=11, extra=' multiline="true" wordWrap="true"'), name="tfText", mouse=False)
clip_close()

# A watch row: its label, Show and Hide.
still_clip("Console_WatchRow", "watch row: label, Show, Hide")
place(1, svg(0, 0, 408, 20, '<rect x="0.5" y="0.5" width="407" height="19" rx="2" fill="#FFFFFF" stroke="#DDE3E9"/>'), name="bg")
place(2, text(5, 2, 290, 16, "", size=11), name="tfText", mouse=False)
place(3, '<clip class="Console_TextButton"/>', name="mcButtonShow", x=304, y=2)
place(4, '<clip class="Console_TextButton"/>', name="mcButtonHide", x=356, y=2)
clip_close()

# The title bar.
still_clip("Console_Bar", "title bar, 560 x 26")
place(1, svg(0, 0, 560, 26, '<path d="M0 26 L0 5 Q0 0 5 0 L555 0 Q560 0 560 5 L560 26 Z" fill="%s"/>' % BAR), name="bg")
place(2, text(10, 5, 220, 17, "Console", size=12, color="#FFFFFF", bold=True), name="tfText", mouse=False)
clip_close()


def scroll_column(depth, x, up_y, up_h, track_top, track_len, thumb_h, down_h, names):
    up, down, th = names
    place(depth, svg(0, 0, 12, track_len + thumb_h, '<rect x="3.5" y="0" width="5" height="%s" rx="2.5" fill="#E4E9EF"/>' % (track_len + thumb_h)),
          name="track", x=x, y=track_top, mouse=False)
    place(depth + 1, '<clip class="Console_Btn_Up_%d"/>' % up_h, name=up, x=x, y=up_y)
    place(depth + 2, '<clip class="Console_Btn_Down_%d"/>' % down_h, name=down, x=x,
          y=round(track_top + track_len + thumb_h + 1.5, 2))
    place(depth + 3, '<clip class="Console_Thumb_%d"/>' % thumb_h, name=th, x=x, y=track_top)


# The type filter: 15 rows and its scroll column.
still_clip("Console_Types", "type filter, 116 x 264")
place(1, svg(0, 0, 116, 264, '<rect x="0.5" y="0.5" width="115" height="263" rx="3" fill="#FFFFFF" stroke="%s"/>' % EDGE), name="bg")
for i in range(15):
    place(10 + i, '<clip class="Console_TypeCheckBox"/>', name="mcType_%d" % i, x=2, y=round(2 + 17.4 * i, 2))
scroll_column(40, 102.5, 2, 14, 17.85, 218.1, 12, 11, ("mcTypeBarButtonUp", "mcTypeBarButtonDown", "mcTypeBarButton"))
clip_close()

PAGE_BODY = '<rect x="0.5" y="0.5" width="431" height="267" rx="3" fill="#FFFFFF" stroke="%s"/>' % EDGE

# The log page: its tab, six lines and the scroll column.
still_clip("Console_LogPage", "log page, 432 x 290 with its tab")
place(1, svg(0, 0, 432, 268, PAGE_BODY), name="bg", y=22)
place(2, '<clip class="Console_Tab_Log"/>', name="mcTabButton", x=0, y=2)
for i in range(6):
    place(10 + i, '<clip class="Console_MessageBox"/>', name="mcTextMsg_%d" % i, x=4, y=28 + 43 * i)
scroll_column(30, 414.55, 34, 14, 51.6, 161.1, 56, 14, ("mcLogBarButtonUp", "mcLogBarButtonDown", "mcLogBarButton"))
clip_close()

# The watch page: its tab, twelve rows and the scroll column.
still_clip("Console_WatchPage", "watch page, 432 x 290 with its tab")
place(1, svg(0, 0, 432, 268, PAGE_BODY), name="bg", y=22)
place(2, '<clip class="Console_Tab_Watch"/>', name="mcTabButton", x=62, y=2)
for i in range(12):
    place(10 + i, '<clip class="Console_WatchRow"/>', name="mcWatchVar_%d" % i, x=4, y=26 + 22 * i)
place(30, text(4, 26, 408, 16, "", size=11), name="hint", mouse=False)
scroll_column(40, 414.5, 22, 11, 33.4, 180.9, 56, 13, ("mcWatchBarButtonUp", "mcWatchBarButtonDown", "mcWatchBarButton"))
clip_close()

# The panel under the bar: type filter, the two pages (log in front), log controls and the
# command line.
still_clip("Console_Panel", "panel, 560 x 318, under the bar")
place(1, svg(0, 0, 560, 318, '<path d="M0.5 0 L0.5 313 Q0.5 317.5 5 317.5 L555 317.5 Q559.5 317.5 559.5 313 L559.5 0" fill="%s" stroke="%s"/>'
             '<rect x="1" y="0" width="558" height="22" fill="#E4E9EF"/>' % (BODY, BAR)), name="bg")
place(2, text(8, 4, 100, 16, "TYPES", size=10, color="#5A6978", bold=True), name="typesTitle", mouse=False)
place(3, '<clip class="Console_Types"/>', name="mcTypes", x=4, y=24)
place(4, '<clip class="Console_WatchPage"/>', name="mcWatchTab", x=124, y=0)
place(5, '<clip class="Console_LogPage"/>', name="mcLogTab", x=124, y=0)
place(6, '<clip class="Console_Btn_LogPause"/>', name="mcButtonLogPause", x=434, y=3)
place(7, '<clip class="Console_Btn_LogPlay"/>', name="mcButtonLogPlay", x=434, y=3)
place(8, '<clip class="Console_CommandBox"/>', name="mcCommandInputbox", x=4, y=292)
clip_close()

still_clip("Console_CommandBox", "command line, 552 x 22")
place(1, svg(0, 0, 552, 22, '<rect x="0.5" y="0.5" width="551" height="21" rx="3" fill="#FFFFFF" stroke="%s"/>'
             '<path d="M7 7 L11 11 L7 15" stroke="%s" stroke-width="1.6" fill="none"/>' % (EDGE, ACCENT)), name="bg")
place(2, text(16, 3, 530, 17, "", size=11, extra=' input="true"'), name="tfText")
clip_close()

# The console window itself.
still_clip("ConsoleMC", "the debug console window, 560 x 344; the buttons sit at y 27.6 (panel open) or 6 (closed)")
place(1, '<clip class="Console_Panel"/>', name="mcWindowElements", x=0, y=26)
place(2, '<clip class="Console_Bar"/>', name="mcWindowBar")
drag_strip(3, 0, 0, 290, 26)
place(4, '<clip class="Console_Btn_Play"/>', name="mcGameLoopPlay", x=300, y=27.6)
place(5, '<clip class="Console_Btn_Pause"/>', name="mcGameLoopPause", x=324, y=27.6)
place(6, '<clip class="Console_Btn_Step"/>', name="mcGameLoopNextStep", x=348, y=27.6)
place(7, '<clip class="Console_Btn_Clear"/>', name="mcButtonClear", x=376, y=27.6)
place(8, '<clip class="Console_Btn_Collapse"/>', name="mcColapse", x=516, y=5)
place(9, '<clip class="Console_Btn_Close"/>', name="btnClose", x=538, y=5)
clip_close()


def detail(cls, comment, x0, y0, title_hint):
    still_clip(cls, comment)
    W, H = 372, 220
    place(1, svg(0, 0, W, H, '<rect x="0.5" y="0.5" width="%d" height="%d" rx="5" fill="%s" stroke="%s"/>'
                 '<path d="M0.5 24 L0.5 5 Q0.5 0.5 5 0.5 L%s 0.5 Q%s 0.5 %s 5 L%s 24 Z" fill="%s"/>' % (
                     W - 1, H - 1, BODY, BAR, W - 5, W - 0.5, W - 0.5, W - 0.5, BAR)), name="bg", x=x0, y=y0)
    drag_strip(2, x0, y0, W - 28, 24)
    place(3, text(x0 + 9, y0 + 4, W - 40, 17, title_hint, size=11, color="#FFFFFF", bold=True), name="tfText", mouse=False)
    place(4, svg(0, 0, W - 16, H - 40, '<rect x="0.5" y="0.5" width="%d" height="%d" rx="3" fill="#FFFFFF" stroke="#C9D2DB"/>' % (W - 17, H - 41)),
          name="well", x=x0 + 8, y=y0 + 32, mouse=False)
    place(5, text(x0 + 14, y0 + 36, W - 28, H - 48, "", size=11, extra=' multiline="true" wordWrap="true"'),
          name="tfTextVars", mouse=False)
    place(6, '<clip class="Console_Btn_Close"/>', name="btnClose", x=x0 + W - 22, y=y0 + 4)
    clip_close()


detail("WatchMsgMC", "a logged message: origin in the title, text below; beside the console", 572, 8, "origin")
detail("WatchVarMC", "a watch: its label in the title, one line per value below; beside the console", 572, 240, "watch")

w("</library>")

path = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "assets", "art", "engine_console.xml")
with open(os.path.normpath(path), "w") as f:
    f.write("\n".join(out) + "\n")
print("wrote", os.path.normpath(path))
