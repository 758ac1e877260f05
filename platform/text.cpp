// Text fields: plain and html text, formats, measuring with pango, input editing; and the
// fonts they draw with.
#include <cairo.h>
#include <fontconfig/fontconfig.h>
#include <pango/pangocairo.h>
#include <pango/pangofc-fontmap.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstring>
#include <functional>
#include <list>
#include <optional>
#include <set>
#include <unordered_map>
#include <vector>

#include "platform/display.h"
#include "platform/library.h"
#include "platform/runtime.h"
#include "platform/text_layout.h"

namespace rt {

// =======================================================================================
// Fonts

namespace {

// Everything here except dirs stays null until the first registerFonts() call, which makes each
// piece once. The map points at config, and measure is a context of that map. The non-null config
// is what tells ensureFonts() that setup has run.
struct FontState {
    FcConfig* config = nullptr;
    PangoFontMap* map = nullptr;
    PangoContext* measure = nullptr;
    cairo_font_options_t* options = nullptr;
    // Directories already handed to fontconfig. registerFonts() tries each name once, so
    // registering the same one again costs no rescan and does not empty the measure cache.
    std::set<std::string> dirs;
};

// Allocated on first use and kept to the end of the process, so no destructor at exit pulls the
// fonts away from other static objects that may still draw or measure.
FontState& fontState() {
    static auto* s = new FontState();
    return *s;
}

// Makes text fit for both element content and quoted attributes. Going byte by byte is fine for
// UTF-8: the five special characters are ASCII, and bytes of longer sequences are all 0x80 or
// above, so they pass through unchanged.
std::string xmlEscape(const std::string& s) {
    std::string out;
    for (char c : s) {
        switch (c) {
            case '&': out += "&amp;"; break;
            case '<': out += "&lt;"; break;
            case '>': out += "&gt;"; break;
            case '"': out += "&quot;"; break;
            case '\'': out += "&apos;"; break;
            default: out += c;
        }
    }
    return out;
}

// Our fontconfig setup: no system configuration and no system fonts. The families the art
// names map onto the fonts we ship; everything else, and every missing glyph, falls back
// to DejaVu Sans. Faces without an italic or bold get a slanted or emboldened one.
std::string fontConfigXml() {
    std::string x = "<?xml version=\"1.0\"?>\n<!DOCTYPE fontconfig SYSTEM \"fonts.dtd\">\n<fontconfig>\n";
    x += "<cachedir prefix=\"xdg\">glimmora-fontconfig</cachedir>\n";
    // An alias with binding "same" gives the replacement the same match strength as the requested
    // name, so it counts as if the art had asked for it directly.
    auto alias = [&](const char* from, const char* to) {
        x += std::string("<alias binding=\"same\"><family>") + from + "</family><prefer><family>" + to +
             "</family></prefer></alias>\n";
    };
    alias("BankGothic", "Jura");
    alias("Bank Gothic", "Jura");
    alias("Cooper Black", "StayPuft");
    for (const char* f : {"_sans", "_serif", "_typewriter", "sans-serif", "serif", "monospace", "sans", "Arial",
                          "Arial Embed", "Helvetica", "Verdana", "Times New Roman", "Times", "Courier New"})
        alias(f, "DejaVu Sans");
    // Appended last, this family has the lowest priority in every request: it is chosen only when
    // no earlier family matches or has the glyph.
    x += "<match target=\"pattern\"><edit name=\"family\" mode=\"append_last\"><string>DejaVu Sans</string></edit></match>\n";
    // Applies when an italic or oblique was asked for but the chosen face is upright. The matrix
    // adds 0.2 of the height to x, so a point 10 units above the baseline moves 2 units right. The
    // slant is then set to oblique so that the result describes itself as slanted.
    x += "<match target=\"font\">"
         "<test name=\"slant\"><const>roman</const></test>"
         "<test target=\"pattern\" name=\"slant\" compare=\"not_eq\"><const>roman</const></test>"
         "<edit name=\"matrix\" mode=\"assign\"><times><name>matrix</name>"
         "<matrix><double>1</double><double>0.2</double><double>0</double><double>1</double></matrix>"
         "</times></edit>"
         "<edit name=\"slant\" mode=\"assign\" binding=\"strong\"><const>oblique</const></edit>"
         "</match>\n";
    // The same idea for weight: bold or heavier was asked for and the face found is medium or
    // lighter, so its outlines are thickened and its weight is reported as bold. A real bold face
    // fails the first test and is left as it is.
    x += "<match target=\"font\">"
         "<test name=\"weight\" compare=\"less_eq\"><const>medium</const></test>"
         "<test target=\"pattern\" name=\"weight\" compare=\"more_eq\"><const>bold</const></test>"
         "<edit name=\"embolden\" mode=\"assign\"><bool>true</bool></edit>"
         "<edit name=\"weight\" mode=\"assign\" binding=\"strong\"><const>bold</const></edit>"
         "</match>\n";
    x += "</fontconfig>\n";
    return x;
}

// Loads the shipped fonts only when nothing has been registered yet. A program that calls
// registerFonts() with its own directory first therefore does not get the default directory added
// here.
void ensureFonts() {
    if (!fontState().config) registerFonts(assetsDir() + "/fonts");
}

}  // namespace

// May be called again to add directories. The configuration and the font map are built on the
// first call; later calls add to them and then tell pango, because contexts and cached measures
// made earlier would otherwise go on using the old font set.
void registerFonts(const std::string& fontsDir) {
    FontState& s = fontState();
    if (!s.config) {
        s.config = FcConfigCreate();
        std::string xml = fontConfigXml();
        if (!FcConfigParseAndLoadFromMemory(s.config, reinterpret_cast<const FcChar8*>(xml.c_str()), FcTrue))
            trace("registerFonts: the font configuration does not parse");
        FcConfigBuildFonts(s.config);
    }
    // Set when the font set changed or the map is new. It guards the costly notifications below,
    // so a repeated call with a known directory leaves the caches alone.
    bool added = false;
    if (s.dirs.insert(fontsDir).second) {
        if (FcConfigAppFontAddDir(s.config, reinterpret_cast<const FcChar8*>(fontsDir.c_str())))
            added = true;
        else
            trace("registerFonts: cannot read the fonts in \"" + fontsDir + "\"");
    }
    FcConfigSetCurrent(s.config);
    if (!s.map) {
        s.options = cairo_font_options_create();
        cairo_font_options_set_antialias(s.options, CAIRO_ANTIALIAS_GRAY);
        cairo_font_options_set_hint_style(s.options, CAIRO_HINT_STYLE_SLIGHT);
        // With metrics hinting off, and glyph positions left unrounded below, advances keep their
        // fractions. A text's width then grows evenly with its size instead of jumping by whole
        // pixels per glyph.
        cairo_font_options_set_hint_metrics(s.options, CAIRO_HINT_METRICS_OFF);
        s.map = pango_cairo_font_map_new();
        pango_fc_font_map_set_config(PANGO_FC_FONT_MAP(s.map), s.config);
        s.measure = pango_font_map_create_context(s.map);
        // At 72 dots per inch one point equals one pixel, so a format size of 12 is 12 units of
        // the display and no conversion is needed between the two.
        pango_cairo_context_set_resolution(s.measure, 72);
        pango_cairo_context_set_font_options(s.measure, s.options);
        pango_context_set_round_glyph_positions(s.measure, FALSE);
        added = true;
    }
    if (added) {
        // Fonts added after pango started are seen only once the font map is told.
        pango_fc_font_map_config_changed(PANGO_FC_FONT_MAP(s.map));
        pango_context_changed(s.measure);
        textlayout::forgetMeasures();
        // The default map is the one librsvg draws SVG text with.
        PangoFontMap* def = pango_cairo_font_map_get_default();
        // The default map is some other class where pango's cairo backend is not built on
        // fontconfig; the cast and the calls below hold only for the fontconfig kind.
        if (def && PANGO_IS_FC_FONT_MAP(def)) {
            pango_fc_font_map_set_config(PANGO_FC_FONT_MAP(def), s.config);
            pango_fc_font_map_config_changed(PANGO_FC_FONT_MAP(def));
        }
    }
}

// =======================================================================================
// UTF-8 and UTF-16 positions

namespace {

// Decodes one code point at s[i]; advances i. Malformed bytes decode as U+FFFD.
uint32_t nextCodePoint(const std::string& s, size_t& i) {
    unsigned char c = s[i];
    if (c < 0x80) {
        ++i;
        return c;
    }
    // The number of continuation bytes, from the high bits of the lead byte: 110xxxxx gives 1,
    // 1110xxxx gives 2, 11110xxx gives 3. A stray continuation byte or any other lead gives -1.
    int n = (c >> 5) == 6 ? 1 : (c >> 4) == 14 ? 2 : (c >> 3) == 30 ? 3 : -1;
    // A sequence cut off by the end of the text is malformed too. One byte is consumed on every
    // failure, so the loops calling this always advance and pick up again at the next good
    // character: E2 28 41 reads as U+FFFD, then "(" and "A".
    if (n < 0 || i + n >= s.size()) {
        ++i;
        return 0xFFFD;
    }
    // The mask keeps the payload bits of the lead byte, and each further byte adds six. For E2 82
    // AC: 2, then 2 * 64 + 2 = 130, then 130 * 64 + 44 = 8364, which is U+20AC.
    uint32_t cp = c & (0x3F >> n);
    for (int k = 1; k <= n; ++k) {
        unsigned char d = s[i + k];
        if ((d & 0xC0) != 0x80) {
            ++i;
            return 0xFFFD;
        }
        cp = (cp << 6) | (d & 0x3F);
    }
    i += n + 1;
    return cp;
}

// Characters above U+FFFF take a surrogate pair in UTF-16. Caret positions, length() and maxChars
// all count in these units, while text_ is stored as UTF-8 bytes, so every edit converts between
// the two.
int utf16Units(uint32_t cp) { return cp > 0xFFFF ? 2 : 1; }

int utf16Length(const std::string& s) {
    int n = 0;
    for (size_t i = 0; i < s.size();) n += utf16Units(nextCodePoint(s, i));
    return n;
}

// Byte offset of UTF-16 index idx (clamped to the text).
size_t byteOffsetOf(const std::string& s, int idx) {
    // Steps by whole characters, so the result never lies inside a UTF-8 sequence. An index in the
    // middle of a surrogate pair lands after that character: in "a", an emoji, "b", index 2 gives
    // byte 5, as index 3 does.
    size_t i = 0;
    int n = 0;
    while (i < s.size() && n < idx) n += utf16Units(nextCodePoint(s, i));
    return i;
}

void appendUtf8(std::string& out, uint32_t cp) {
    // Surrogate halves and values past the Unicode range have no valid UTF-8 form. They can arrive
    // through a numeric entity such as &#xD800; and become the replacement character here.
    if (cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) cp = 0xFFFD;
    if (cp < 0x80) {
        out += char(cp);
    } else if (cp < 0x800) {
        out += char(0xC0 | (cp >> 6));
        out += char(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += char(0xE0 | (cp >> 12));
        out += char(0x80 | ((cp >> 6) & 0x3F));
        out += char(0x80 | (cp & 0x3F));
    } else {
        out += char(0xF0 | (cp >> 18));
        out += char(0x80 | ((cp >> 12) & 0x3F));
        out += char(0x80 | ((cp >> 6) & 0x3F));
        out += char(0x80 | (cp & 0x3F));
    }
}

// Valid UTF-8 with line ends as '\n' (pango refuses invalid UTF-8).
std::string cleanText(const std::string& s) {
    std::string out;
    out.reserve(s.size());
    for (size_t i = 0; i < s.size();) {
        uint32_t cp = nextCodePoint(s, i);
        if (cp == '\r') {
            // The pair "\r\n" is consumed together so that it makes one line end; a lone "\r"
            // makes one as well.
            if (i < s.size() && s[i] == '\n') ++i;
            cp = '\n';
        }
        // Zero characters cannot appear in markup. Dropping them also leaves '\0' free to mark the
        // end of the markup in measureKey().
        if (cp == 0) continue;
        appendUtf8(out, cp);
    }
    return out;
}

// =======================================================================================
// Markup

std::string colorHex(uint32_t rgb) {
    // Exactly '#', six digits and the terminator; the mask below keeps a colour with bits above 24
    // from needing more room.
    char buf[8];
    std::snprintf(buf, sizeof buf, "#%06X", rgb & 0xFFFFFF);
    return buf;
}

// Builds only the opening tag; the caller adds the text and the closing "</span>". Weight and
// style are written even when normal, and unset fields take defaults (size 12, black, "_sans"), so
// the outer span fixes the whole look and spans inside it override parts.
std::string spanFor(const TextFormat& f) {
    // A family that is not UTF-8 would make pango refuse the whole markup.
    std::string family = f.font.value_or("_sans");
    if (!g_utf8_validate(family.data(), gssize(family.size()), nullptr)) family = "_sans";
    std::string s = "<span font_family=\"" + xmlEscape(family) + "\"";
    double size = std::clamp(f.size.value_or(12), 1.0, 2000.0);
    // A bare number in pango markup counts 1024ths of a point, so size 12 is written as 12288.
    s += " size=\"" + std::to_string(int(std::lround(size * PANGO_SCALE))) + "\"";
    s += " foreground=\"" + colorHex(f.color.value_or(0)) + "\"";
    s += f.bold.value_or(false) ? " weight=\"bold\"" : " weight=\"normal\"";
    s += f.italic.value_or(false) ? " style=\"italic\"" : " style=\"normal\"";
    if (f.underline.value_or(false)) s += " underline=\"single\"";
    if (f.letterSpacing && std::isfinite(*f.letterSpacing))
        s += " letter_spacing=\"" + std::to_string(int(std::lround(*f.letterSpacing * PANGO_SCALE))) + "\"";
    return s + ">";
}

std::string lower(std::string s) {
    for (char& c : s) c = char(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

struct HtmlResult {
    bool ok = false;
    std::string markup;  // pango markup of the inner text
    std::string plain;
    // The alignment of the first <p> that names a valid one. It stands for the whole field, since
    // a layout has one alignment.
    std::optional<TextAlign> align;
};

// Translates the html subset (b, i, u, font color/size/face, br, p align, entities;
// other tags are kept out of the way, their content shown) into pango markup. Attributes
// that the whole-text format sets are left to it. Unterminated tags, stray '<', bad
// attribute syntax and closing tags that do not match make the text malformed; tags left
// open at the end are closed.
HtmlResult translateHtml(const std::string& html, const TextFormat& fixed, double baseSize) {
    HtmlResult r;
    struct Open {
        std::string name;
        // The font size in force inside this tag, which a relative size in a nested tag starts
        // from. With a base of 12, size="+2" gives 14, and another "+2" inside it gives 16.
        double size;
    };
    std::vector<Open> stack;
    // A closed paragraph owes a line end, which is written only once something follows.
    // "<p>a</p><p>b</p>" thus becomes "a\nb" with no empty line at the end.
    bool pendingBreak = false;
    auto flushBreak = [&] {
        if (pendingBreak) {
            r.markup += "\n";
            r.plain += "\n";
            pendingBreak = false;
        }
    };
    auto curSize = [&] { return stack.empty() ? baseSize : stack.back().size; };
    size_t i = 0, n = html.size();
    while (i < n) {
        char c = html[i];
        if (c == '<') {
            if (html.compare(i, 4, "<!--") == 0) {
                size_t e = html.find("-->", i + 4);
                if (e == std::string::npos) return {};
                i = e + 3;
                continue;
            }
            size_t j = i + 1;
            bool closing = j < n && html[j] == '/';
            if (closing) ++j;
            size_t nameStart = j;
            while (j < n && (std::isalnum(static_cast<unsigned char>(html[j])) || html[j] == '_' || html[j] == '-')) ++j;
            if (j == nameStart) return {};  // "<" that starts no tag
            std::string name = lower(html.substr(nameStart, j - nameStart));
            std::vector<std::pair<std::string, std::string>> attrs;
            bool selfClose = false;
            for (;;) {
                while (j < n && std::isspace(static_cast<unsigned char>(html[j]))) ++j;
                if (j >= n) return {};
                if (html[j] == '>') {
                    ++j;
                    break;
                }
                if (html[j] == '/' && j + 1 < n && html[j + 1] == '>') {
                    selfClose = true;
                    j += 2;
                    break;
                }
                // A closing tag may hold nothing but its name and spaces.
                if (closing) return {};
                size_t a = j;
                while (j < n && (std::isalnum(static_cast<unsigned char>(html[j])) || html[j] == '_' || html[j] == '-' ||
                                 html[j] == ':'))
                    ++j;
                // No name could be read here, as with a stray quote or '='. Stopping also keeps
                // the loop from going round without advancing.
                if (j == a) return {};
                std::string an = lower(html.substr(a, j - a));
                while (j < n && std::isspace(static_cast<unsigned char>(html[j]))) ++j;
                std::string av;
                if (j < n && html[j] == '=') {
                    ++j;
                    while (j < n && std::isspace(static_cast<unsigned char>(html[j]))) ++j;
                    if (j >= n) return {};
                    if (html[j] == '"' || html[j] == '\'') {
                        char q = html[j];
                        size_t e = html.find(q, j + 1);
                        if (e == std::string::npos) return {};
                        av = html.substr(j + 1, e - j - 1);
                        j = e + 1;
                    } else {
                        size_t b = j;
                        while (j < n && !std::isspace(static_cast<unsigned char>(html[j])) && html[j] != '>') ++j;
                        av = html.substr(b, j - b);
                    }
                }
                attrs.emplace_back(an, av);
            }
            i = j;
            // These tags have no content and are never put on the stack, so their closing forms
            // are skipped rather than taken for a mismatch.
            bool isVoid = name == "br" || name == "img" || name == "sbr";
            if (closing) {
                if (isVoid) continue;
                // Tags must close in the reverse order of opening: "<b><i>x</b></i>" is malformed,
                // because </b> arrives while i is on top.
                if (stack.empty() || stack.back().name != name) return {};
                stack.pop_back();
                r.markup += "</span>";
                if (name == "p") pendingBreak = true;
                continue;
            }
            if (name == "br" || name == "sbr") {
                flushBreak();
                r.markup += "\n";
                r.plain += "\n";
                continue;
            }
            if (isVoid) continue;
            std::string span = "<span";
            double size = curSize();
            if (name == "b" && !fixed.bold) span += " weight=\"bold\"";
            if (name == "i" && !fixed.italic) span += " style=\"italic\"";
            if (name == "u" && !fixed.underline) span += " underline=\"single\"";
            if (name == "p") {
                // A paragraph starts on a new line unless the text is empty or already at a line
                // start. Setting the flag before flushing merges this break with one owed by an
                // earlier </p>, so only one is written.
                if (pendingBreak || (!r.plain.empty() && r.plain.back() != '\n')) {
                    pendingBreak = true;
                    flushBreak();
                }
                for (auto& [an, av] : attrs)
                    if (an == "align" && !r.align) {
                        std::string v = lower(av);
                        if (v == "center") r.align = TextAlign::CENTER;
                        else if (v == "right") r.align = TextAlign::RIGHT;
                        else if (v == "justify") r.align = TextAlign::JUSTIFY;
                        else if (v == "left") r.align = TextAlign::LEFT;
                    }
            }
            if (name == "font") {
                for (auto& [an, av] : attrs) {
                    if (an == "color" && !fixed.color) {
                        std::string v = av;
                        if (!v.empty() && v[0] == '#') v = v.substr(1);
                        else if (v.size() > 2 && v[0] == '0' && (v[1] == 'x' || v[1] == 'X')) v = v.substr(2);
                        // Only six hex digits count, after an optional '#' or "0x"; any other
                        // colour is ignored and the surrounding one stays. Having passed this
                        // test, the value can go into the markup without escaping.
                        bool hex = v.size() == 6 && std::all_of(v.begin(), v.end(), [](char ch) {
                                       return std::isxdigit(static_cast<unsigned char>(ch));
                                   });
                        if (hex) span += " foreground=\"#" + v + "\"";
                    } else if (an == "size" && !fixed.size) {
                        char* end = nullptr;
                        double v = std::strtod(av.c_str(), &end);
                        if (end != av.c_str() && std::isfinite(v)) {
                            // A sign makes the number an offset from the enclosing size, and
                            // strtod has already read the sign into v, so adding is right for both
                            // '+' and '-'.
                            bool relative = !av.empty() && (av[0] == '+' || av[0] == '-');
                            size = std::clamp(relative ? size + v : v, 1.0, 2000.0);
                            span += " size=\"" + std::to_string(int(std::lround(size * PANGO_SCALE))) + "\"";
                        }
                    } else if (an == "face" && !fixed.font && !av.empty()) {
                        span += " font_family=\"" + xmlEscape(av) + "\"";
                    }
                }
            }
            // A self-closed tag such as "<b/>" encloses nothing, so no span is opened and nothing
            // is pushed that would need closing.
            if (selfClose) continue;
            // An owed line end goes out before the new span opens, so it belongs to the
            // surrounding style and not to the new tag's.
            flushBreak();
            stack.push_back({name, size});
            r.markup += span + ">";
            continue;
        }
        if (c == '&') {
            size_t semi = html.find(';', i + 1);
            uint32_t cp = 0;
            // The distance limit keeps a plain '&' from pairing with a semicolon far off in the
            // text. The longest code point forms, such as "#1114111" and "#x10FFFF", fit within
            // it.
            if (semi != std::string::npos && semi - i <= 10) {
                std::string ent = html.substr(i + 1, semi - i - 1);
                if (ent == "amp") cp = '&';
                else if (ent == "lt") cp = '<';
                else if (ent == "gt") cp = '>';
                else if (ent == "quot") cp = '"';
                else if (ent == "apos") cp = '\'';
                else if (ent == "nbsp") cp = 0xA0;
                else if (ent.size() > 1 && ent[0] == '#') {
                    bool hex = ent[1] == 'x' || ent[1] == 'X';
                    std::string digits = ent.substr(hex ? 2 : 1);
                    char* end = nullptr;
                    unsigned long v = digits.empty() ? 0 : std::strtoul(digits.c_str(), &end, hex ? 16 : 10);
                    // The whole of the digits must have been read and the value be in range.
                    // Otherwise cp stays 0, only the '&' is consumed, and the rest is shown as
                    // ordinary text: "&foo;" appears just as written.
                    if (end && !*end && v > 0 && v <= 0x10FFFF) cp = uint32_t(v);
                }
            }
            flushBreak();
            std::string ch;
            if (cp) {
                appendUtf8(ch, cp);
                i = semi + 1;
            } else {
                ch = "&";  // not an entity: the ampersand itself
                ++i;
            }
            r.plain += ch;
            r.markup += xmlEscape(ch);
            continue;
        }
        flushBreak();
        size_t j = i;
        while (j < n && html[j] != '<' && html[j] != '&') ++j;
        std::string run = html.substr(i, j - i);
        r.plain += run;
        r.markup += xmlEscape(run);
        i = j;
    }
    // pango refuses markup with unclosed spans, so every tag still open gets its end here.
    for (size_t k = 0; k < stack.size(); ++k) r.markup += "</span>";
    r.ok = true;
    return r;
}

// Decides for one character, reading the list afresh each time. With "A-Z^Q", 'B' is in the
// allowed set only and passes, while 'Q' is in both sets and is refused. An empty list allows
// everything.
bool allowedByRestrict(const std::string& restrict, uint32_t cp) {
    if (restrict.empty()) return true;
    // Ranges and characters; '^' switches to the excluded set, '\' escapes. A character is
    // allowed when the allowed set (all characters, when the list starts with '^') holds
    // it and the excluded set does not.
    std::vector<uint32_t> cps;
    // Kept beside cps so that an escaped '^' or '-' counts as the character itself and not as a
    // switch or a range.
    std::vector<bool> escaped;
    for (size_t i = 0; i < restrict.size();) {
        uint32_t c = nextCodePoint(restrict, i);
        bool esc = false;
        if (c == '\\' && i < restrict.size()) {
            c = nextCodePoint(restrict, i);
            esc = true;
        }
        cps.push_back(c);
        escaped.push_back(esc);
    }
    bool excluding = false;
    bool allowed = !cps.empty() && cps[0] == '^' && !escaped[0];
    bool sawInclude = false;
    bool inInclude = false, inExclude = false;
    for (size_t k = 0; k < cps.size(); ++k) {
        uint32_t c = cps[k];
        if (c == '^' && !escaped[k]) {
            excluding = !excluding;
            continue;
        }
        uint32_t lo = c, hi = c;
        // A range needs a character on both sides of the dash, so a dash at the start or end of
        // the list stands for itself. The ends may come in either order; min and max below sort
        // them.
        if (k + 2 < cps.size() && cps[k + 1] == '-' && !escaped[k + 1]) {
            hi = cps[k + 2];
            k += 2;
        }
        bool hit = cp >= std::min(lo, hi) && cp <= std::max(lo, hi);
        if (excluding) inExclude = inExclude || hit;
        else {
            sawInclude = true;
            inInclude = inInclude || hit;
        }
    }
    // Any listed character replaces the "all characters" start: "^a" allows everything but 'a',
    // while "^a^b" allows only 'b'.
    if (sawInclude) allowed = inInclude;
    return allowed && !inExclude;
}

}  // namespace

// =======================================================================================
// Layout helpers

namespace textlayout {

// The context belongs to the font state and is shared; callers must not release it.
PangoContext* measureContext() {
    ensureFonts();
    return fontState().measure;
}

const cairo_font_options_t* fontOptions() {
    ensureFonts();
    return fontState().options;
}

namespace {

// Everything a field's layout is made from (see createLayout).
struct LayoutInputs {
    std::string markup;
    std::optional<double> wrapWidth;  // pango units, when the text wraps
    TextAlign align = TextAlign::LEFT;
    std::optional<int> spacing;  // pango units
};

// Gathers all that decides the layout, so that createLayout() and measure() work from the same
// values and a measured size fits what is drawn. Anything new that affects the layout belongs
// here, in layoutOf() and in measureKey().
LayoutInputs layoutInputs(const TextField& tf) {
    LayoutInputs in;
    if (tf.displayAsPassword) {
        // One star for each UTF-16 unit, not each character, so a caret index is also the byte
        // index into the stars. caretByteIndex() relies on this.
        std::string stars(size_t(utf16Length(tf.text())), '*');
        in.markup = spanFor(tf.getTextFormat()) + stars + "</span>";
    } else {
        in.markup = tf.markup();
    }
    // The text keeps 2 units free on each side, as layoutOrigin() places it. A box 100 wide wraps
    // at 96, or 98304 pango units; the minimum of 1 keeps a tiny box from giving a zero or
    // negative width.
    if (tf.wordWrap) in.wrapWidth = std::max(1.0, tf.contentBounds().width - 4) * PANGO_SCALE;
    in.align = tf.shownAlign();
    TextFormat f = tf.getTextFormat();
    if (f.leading && std::isfinite(*f.leading)) in.spacing = int(*f.leading * PANGO_SCALE);
    return in;
}

// The caller owns the returned layout and must release it with g_object_unref.
PangoLayout* layoutOf(const LayoutInputs& in, PangoContext* ctx) {
    PangoLayout* layout = pango_layout_new(ctx);
    pango_layout_set_markup(layout, in.markup.c_str(), int(in.markup.size()));
    if (in.wrapWidth) {
        pango_layout_set_width(layout, int(*in.wrapWidth));
        // Breaks between words, and inside a word only when it is too long for a line by itself.
        pango_layout_set_wrap(layout, PANGO_WRAP_WORD_CHAR);
    }
    switch (in.align) {
        case TextAlign::CENTER: pango_layout_set_alignment(layout, PANGO_ALIGN_CENTER); break;
        case TextAlign::RIGHT: pango_layout_set_alignment(layout, PANGO_ALIGN_RIGHT); break;
        case TextAlign::JUSTIFY: pango_layout_set_justify(layout, TRUE); break;
        default: break;
    }
    if (in.spacing) pango_layout_set_spacing(layout, *in.spacing);
    return layout;
}

// The text, its format and its width as one key.
std::string measureKey(const LayoutInputs& in) {
    std::string key = in.markup;
    key += '\0';
    key += std::to_string(in.wrapWidth ? int(*in.wrapWidth) : -1);
    key += ' ';
    key += std::to_string(int(in.align));
    key += ' ';
    key += in.spacing ? std::to_string(*in.spacing) : "-";
    return key;
}

// The measures of the texts laid out last, most recent first, so that a text shown again
// and again (a score that pops up, a counter that comes back to a value) is laid out once.
// Emptied when the fonts change.
class MeasureCache {
public:
    static constexpr size_t CAPACITY = 256;

    static MeasureCache& instance() {
        static auto* c = new MeasureCache();
        return *c;
    }
    // A hit moves the entry to the front. splice() relinks the node without copying it, so the
    // iterators in index_ stay valid. The pointer returned is good only until the entry is evicted
    // or the cache cleared; measure() copies the value at once.
    const TextMeasure* find(const std::string& key) {
        auto it = index_.find(key);
        if (it == index_.end()) return nullptr;
        order_.splice(order_.begin(), order_, it->second);
        return &it->second->second;
    }
    void put(const std::string& key, const TextMeasure& m) {
        if (index_.count(key)) return;
        order_.emplace_front(key, m);
        index_[key] = order_.begin();
        if (order_.size() > CAPACITY) {
            // The index entry goes first, because its key is read from the list node that
            // pop_back() destroys.
            index_.erase(order_.back().first);
            order_.pop_back();
        }
    }
    void clear() {
        index_.clear();
        order_.clear();
    }
    size_t size() const { return order_.size(); }

private:
    std::list<std::pair<std::string, TextMeasure>> order_;
    std::unordered_map<std::string, std::list<std::pair<std::string, TextMeasure>>::iterator> index_;
};

bool gMeasureCaching = true;

}  // namespace

PangoLayout* createLayout(const TextField& tf, PangoContext* ctx) { return layoutOf(layoutInputs(tf), ctx); }

// Looks the text up by its inputs before any layout is made; on a miss it lays the text out, reads
// the size and drops the layout. Sizes come back in pixels, with their fractions.
TextMeasure measure(const TextField& tf) {
    const LayoutInputs in = layoutInputs(tf);
    const std::string key = gMeasureCaching ? measureKey(in) : std::string();
    auto& cache = MeasureCache::instance();
    if (gMeasureCaching)
        if (const TextMeasure* known = cache.find(key)) return *known;
    PangoLayout* layout = layoutOf(in, measureContext());
    PangoRectangle logical{};
    pango_layout_get_extents(layout, nullptr, &logical);
    TextMeasure m{logical.width / double(PANGO_SCALE), logical.height / double(PANGO_SCALE),
                  pango_layout_get_line_count(layout)};
    g_object_unref(layout);
    if (gMeasureCaching) cache.put(key, m);
    return m;
}

size_t measuredTexts() { return MeasureCache::instance().size(); }
void forgetMeasures() { MeasureCache::instance().clear(); }
// Clears the cache either way, so switching off leaves no old measures behind and switching on
// starts empty.
void setMeasureCaching(bool on) {
    gMeasureCaching = on;
    forgetMeasures();
}

// Where the layout's origin goes inside the box. Wrapped text has a width, so pango aligns its
// lines itself; unwrapped text has none, and the alignment is done here by moving the whole block.
// A box of 104 with text 60 wide has 40 to spare, so centred text starts at 2 + 20 = 22.
Point layoutOrigin(const TextField& tf, PangoLayout* layout) {
    Point o{2, 2};
    if (tf.wordWrap) return o;
    PangoRectangle logical{};
    pango_layout_get_extents(layout, nullptr, &logical);
    double w = logical.width / double(PANGO_SCALE);
    double room = tf.contentBounds().width - 4 - w;
    o.x -= logical.x / double(PANGO_SCALE);
    // Text wider than its box stays at the left edge whatever the alignment, so its beginning
    // remains visible.
    if (room > 0) {
        TextAlign a = tf.shownAlign();
        if (a == TextAlign::CENTER) o.x += room / 2;
        else if (a == TextAlign::RIGHT) o.x += room;
    }
    return o;
}

int caretByteIndex(const TextField& tf) {
    if (tf.displayAsPassword) return tf.caretIndex();
    return int(byteOffsetOf(tf.text(), tf.caretIndex()));
}

}  // namespace textlayout

// =======================================================================================
// TextField

TextField::TextField() { rebuildMarkup(); }
TextField::~TextField() = default;

// Starts over from the default format: what setTextFormat() applied to the old text is dropped.
// The caret goes to the end, and must be set after text_ because its range depends on it. No
// CHANGE event is sent, unlike for editing.
void TextField::setText(const std::string& t) {
    text_ = cleanText(t);
    htmlSource_.clear();
    html_ = false;
    textBase_ = defaultFormat_;
    applied_ = {};
    caret_ = utf16Length(text_);
    rebuildMarkup();
}

void TextField::appendText(const std::string& t) {
    if (html_) {
        std::string extra;
        // In html mode the new text is turned into source, with markup characters escaped, so "<"
        // appended here shows as a character. As open tags close only at the end, the text takes
        // on the style of any tag still open.
        for (char c : cleanText(t)) extra += c == '\n' ? std::string("<br/>") : xmlEscape(std::string(1, c));
        htmlSource_ += extra;
    } else {
        text_ += cleanText(t);
    }
    rebuildMarkup();
}

std::string TextField::htmlText() const {
    if (html_) return htmlSource_;
    std::string out;
    for (char c : text_) out += c == '\n' ? std::string("<br/>") : xmlEscape(std::string(1, c));
    return out;
}

// text_ is filled in by rebuildMarkup(), so the caret can be moved to the end only after it.
void TextField::setHtmlText(const std::string& html) {
    htmlSource_ = cleanText(html);
    html_ = true;
    textBase_ = defaultFormat_;
    applied_ = {};
    rebuildMarkup();
    caret_ = utf16Length(text_);
    // Equal text and source alone do not prove a failure, since html without tags or entities also
    // comes out unchanged. Parsing again tells the two apart; the base size of 12 is arbitrary
    // because sizes do not affect ok.
    if (!htmlAlign_ && text_ == htmlSource_ && !translateHtml(htmlSource_, applied_, 12).ok)
        trace("TextField: malformed htmlText shown as plain text: " + htmlSource_.substr(0, 80));
}

void TextField::setDefaultTextFormat(const TextFormat& f) {
    defaultFormat_ = f;
    // The format applies to text set from now on; an empty field shows it at once.
    if (text_.empty()) {
        textBase_ = f;
        rebuildMarkup();
    }
}

void TextField::setTextFormat(const TextFormat& f, int beginIndex, int endIndex) {
    int len = length();
    bool whole = beginIndex <= 0 && (endIndex < 0 || endIndex >= len);
    if (!whole) {
        trace("TextField::setTextFormat: only the whole text can take a format; range " + std::to_string(beginIndex) +
              ".." + std::to_string(endIndex) + " ignored");
        return;
    }
    // Later formats are merged into earlier ones, so setting only a colour leaves a size applied
    // before in place.
    applied_.merge(f);
    rebuildMarkup();
}

// textBase_ is the default format as it was when the text was set; applied_ is merged on top of
// it.
TextFormat TextField::getTextFormat() const {
    TextFormat f = textBase_;
    f.merge(applied_);
    return f;
}

TextAlign TextField::shownAlign() const {
    TextFormat f = getTextFormat();
    // A format applied to the whole text wins over the html's own <p align>, which in turn wins
    // over the default format.
    if (applied_.align) return *applied_.align;
    if (htmlAlign_) return *htmlAlign_;
    return f.align.value_or(TextAlign::LEFT);
}

// Every change of text or format ends here, so markup_, text_, the html alignment and the caret
// always agree. In html mode text_ is derived from htmlSource_; only applied_ is passed as fixed,
// so html attributes may override the default format but not one set with setTextFormat().
void TextField::rebuildMarkup() {
    TextFormat f = getTextFormat();
    std::string inner;
    htmlAlign_.reset();
    if (html_) {
        HtmlResult r = translateHtml(htmlSource_, applied_, f.size.value_or(12));
        if (r.ok) {
            text_ = r.plain;
            inner = r.markup;
            htmlAlign_ = r.align;
        } else {
            text_ = htmlSource_;
            inner = xmlEscape(htmlSource_);
        }
    } else {
        inner = xmlEscape(text_);
    }
    markup_ = spanFor(f) + inner + "</span>";
    // The new text may be shorter than the old one, as when html is replaced, and the caret must
    // stay within it.
    caret_ = std::clamp(caret_, 0, utf16Length(text_));
    touchContent();
    relayout();
}

void TextField::measure() const {
    // wordWrap, displayAsPassword and multiline can be changed without a setter noticing, so they
    // are read into the key on each call, one bit each, together with the box width and the
    // content version. A different key forces a new measurement.
    uint64_t key = std::hash<double>()(boxW_) ^ (contentVersion() * 0x9E3779B97F4A7C15ull) ^ (wordWrap ? 1 : 0) ^
                   (displayAsPassword ? 2 : 0) ^ (multiline ? 4 : 0);
    if (measured_ && key == measuredKey_) return;
    const textlayout::TextMeasure m = textlayout::measure(*this);
    textW_ = m.width;
    textH_ = m.height;
    lines_ = m.lines;
    measured_ = true;
    measuredKey_ = key;
}

// Fits the box to the text when autosizing, and otherwise only marks the measure as stale, so the
// cost of a layout is put off until a size is asked for. Wrapped text keeps its width and only its
// height follows.
void TextField::relayout() {
    measured_ = false;
    if (autoSize_ == AutoSize::NONE) return;
    measure();
    double oldW = boxW_;
    if (!wordWrap) boxW_ = std::ceil(textW_) + 4;
    boxH_ = std::ceil(textH_) + 4;
    // Moves the field so that its centre or right edge stays put. If the box grows from 50 to 80
    // at scale 1, a centred field moves 15 left and a right-aligned one 30. The growth is in local
    // units, so it is scaled to the parent's.
    double grow = (boxW_ - oldW) * scaleX();
    if (autoSize_ == AutoSize::CENTER) setX(x() - grow / 2);
    else if (autoSize_ == AutoSize::RIGHT) setX(x() - grow);
    measured_ = false;  // the box width is part of the layout
}

void TextField::setAutoSize(AutoSize a) {
    autoSize_ = a;
    touchContent();
    relayout();
}

double TextField::width() const { return DisplayObject::width(); }
double TextField::height() const { return DisplayObject::height(); }

// Takes a width in the parent's units: 200 at scale 2 makes a box 100 wide. A scale near zero
// cannot be divided by, so the call is then ignored. With autosize on and no wrapping, relayout()
// replaces this width by the text's.
void TextField::setWidth(double w) {
    double sx = std::abs(scaleX());
    if (sx < 1e-12 || !std::isfinite(w)) return;
    boxW_ = std::max(0.0, w / sx);
    touchContent();
    relayout();
}

void TextField::setHeight(double h) {
    double sy = std::abs(scaleY());
    if (sy < 1e-12 || !std::isfinite(h)) return;
    boxH_ = std::max(0.0, h / sy);
    touchContent();
    relayout();
}

Rectangle TextField::contentBounds() const { return {0, 0, boxW_, boxH_}; }
// The whole box takes the pointer, including the parts without glyphs.
bool TextField::hitContent(Point local) const { return contentBounds().contains(local.x, local.y); }

double TextField::textWidth() const {
    measure();
    return textW_;
}
double TextField::textHeight() const {
    measure();
    return textH_;
}
int TextField::numLines() const {
    measure();
    return lines_;
}
int TextField::length() const { return utf16Length(text_); }

// Only the end is used: the field keeps a caret and no selected range. The text does not change,
// so the markup need not be rebuilt.
void TextField::setSelection(int /*begin*/, int end) {
    caret_ = std::clamp(end, 0, length());
    touchContent();
}

// Inserts at the caret what passes the filters, as typing or pasting would. Characters that are
// not allowed are skipped one by one and do not use up room; when nothing is left, no event is
// sent.
void TextField::insertText(const std::string& utf8) {
    if (html_) {
        // Editing makes the field plain; its whole-text look stays.
        html_ = false;
        htmlSource_.clear();
    }
    std::string add;
    // Counted in UTF-16 units like length(). Text set by the program may already exceed maxChars;
    // room is then negative and the first accepted character ends the loop.
    int room = maxChars > 0 ? maxChars - length() : 1 << 30;
    std::string clean = cleanText(utf8);
    for (size_t i = 0; i < clean.size();) {
        uint32_t cp = nextCodePoint(clean, i);
        if (cp == '\n' && !multiline) continue;
        if (cp < 0x20 && cp != '\n' && cp != '\t') continue;
        if (!allowedByRestrict(restrict, cp)) continue;
        // Stops instead of skipping, so a paste is cut at the limit and later, shorter characters
        // do not slip in. With room for 1, an emoji of 2 units is left out whole rather than
        // split.
        if (utf16Units(cp) > room) break;
        room -= utf16Units(cp);
        appendUtf8(add, cp);
    }
    if (add.empty()) return;
    // The caret counts UTF-16 units, while insert() needs a byte position.
    size_t at = byteOffsetOf(text_, caret_);
    text_.insert(at, add);
    caret_ += utf16Length(add);
    rebuildMarkup();
    // Sent after the text, caret and markup are up to date, so a listener that reads the field or
    // sets its text sees a finished state.
    Event e(Event::CHANGE, true);
    dispatchEvent(e);
}

void TextField::backspace() {
    if (caret_ <= 0) return;
    if (html_) {
        html_ = false;
        htmlSource_.clear();
    }
    size_t end = byteOffsetOf(text_, caret_);
    size_t start = end;
    // Step back over one code point (and its continuation bytes).
    do {
        --start;
    } while (start > 0 && (static_cast<unsigned char>(text_[start]) & 0xC0) == 0x80);
    // nextCodePoint() advances the index it is given, so a copy is passed and start still marks
    // where to erase. For "aé" with the caret at 2, bytes 1 to 3 go and the caret moves back by
    // one unit.
    size_t tmp = start;
    int units = utf16Units(nextCodePoint(text_, tmp));
    text_.erase(start, end - start);
    caret_ -= units;
    rebuildMarkup();
    Event e(Event::CHANGE, true);
    dispatchEvent(e);
}

}  // namespace rt
