// Text layout with pango, shared by the text field (measuring) and the renderer (drawing).
// Internal to the platform.
#pragma once
#include <pango/pango.h>

#include <cstddef>

#include "platform/display.h"

namespace rt::textlayout {

// The context that text fields measure with: our fonts only (registered on first use),
// 72 dpi so that a size in points is a size in pixels, no hinting of metrics.
PangoContext* measureContext();
// Font options every text surface draws with; pass to pango_cairo_context_set_font_options.
const struct _cairo_font_options* fontOptions();

// The layout of a field's shown text: its markup, wrapping at the box width when wordWrap,
// its alignment. The caller unrefs it.
PangoLayout* createLayout(const TextField& tf, PangoContext* ctx);
// The extent of a field's laid-out text and its number of lines.
struct TextMeasure {
    double width = 0, height = 0;
    int lines = 0;
};
// Measures the field's text as createLayout lays it out. The measures of the last few
// hundred texts (by markup, format, wrapping width, alignment and spacing) are kept, so a
// text and format measured before is not laid out again.
TextMeasure measure(const TextField& tf);
// How many measures are kept, and forgetting them (the fonts changed).
size_t measuredTexts();
void forgetMeasures();
// Off lays every text out again each time it is measured (to compare); on by default.
void setMeasureCaching(bool on);

// Where the layout's origin lies in the field's box (the 2 px gutter and the alignment of a
// layout that does not wrap).
Point layoutOrigin(const TextField& tf, PangoLayout* layout);
// Byte index in the layout's text of the field's caret.
int caretByteIndex(const TextField& tf);

}  // namespace rt::textlayout
