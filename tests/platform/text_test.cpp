// Text fields: the html subset, formats, measuring and input editing.
#include <gtest/gtest.h>
#include <pango/pangocairo.h>

#include <iterator>
#include <string>
#include <tuple>
#include <vector>

#include "platform/display.h"
#include "glib_log_capture.h"
#include "platform/text_layout.h"
#include "trace_capture.h"

using namespace rt;

namespace {

// Gives each test its own field with the default format already set. The format goes in before any
// text because new text takes its look from the default, so a test that asks for nothing else
// measures 20 point BankGothic.
std::shared_ptr<TextField> field(const std::string& font = "BankGothic", double size = 20) {
    auto tf = make<TextField>();
    TextFormat f;
    f.font = font;
    f.size = size;
    tf->setDefaultTextFormat(f);
    return tf;
}

// One source string with what it must turn into. An empty inMarkup is found at position 0 of
// whatever markup comes out, so such a case checks only the plain text and the source.
struct HtmlCase {
    const char* html;
    const char* text;        // the plain text shown
    const char* inMarkup;    // a piece the pango markup must hold ("" for none)
};

}  // namespace

TEST(TextHtml, SubsetTranslatesToPangoMarkup) {
    // Pango sizes are in 1024ths of a point: size 30 gives 30720, and "+4" adds to the field's
    // default of 20, so 24 * 1024 = 24576. A paragraph break falls between paragraphs but not
    // after the last. An unknown entity or a bare ampersand stays in the text as typed and is
    // escaped again in the markup.
    const HtmlCase cases[] = {
        {"<b>Bold</b> plain", "Bold plain", "weight=\"bold\">Bold</span>"},
        {"<i>it</i><u>un</u>", "itun", "style=\"italic\">it</span><span underline=\"single\">un"},
        {"<font color=\"#FF8800\" size=\"30\" face=\"Cooper Black\">x</font>", "x",
         "foreground=\"#FF8800\" size=\"30720\" font_family=\"Cooper Black\">x"},
        {"<FONT COLOR='#00ff00'>caps</FONT>", "caps", "foreground=\"#00ff00\""},
        {"<font size=\"+4\">rel</font>", "rel", "size=\"24576\""},
        {"a<br>b<br/>c", "a\nb\nc", "a\nb\nc"},
        {"<p>one</p><p>two</p>", "one\ntwo", ""},
        {"&lt;tag&gt; &amp; &quot;q&quot; &#65;&#x42; &nbsp;", "<tag> & \"q\" AB \xC2\xA0", "&lt;tag&gt; &amp;"},
        {"Tom & Jerry &unknown; &", "Tom & Jerry &unknown; &", "Tom &amp; Jerry"},
        {"<textformat leading=\"2\"><a href=\"x\">link</a></textformat>", "link", ""},
        {"<b>left open", "left open", "weight=\"bold\">left open</span>"},
        {"<!-- note -->after", "after", ""},
    };
    for (const auto& c : cases) {
        auto tf = field();
        tf->setHtmlText(c.html);
        EXPECT_TRUE(tf->isHtml());
        EXPECT_EQ(tf->text(), c.text) << c.html;
        EXPECT_NE(tf->markup().find(c.inMarkup), std::string::npos) << c.html << "\n" << tf->markup();
        // The source comes back exactly as it was set, not rebuilt from the parsed text.
        EXPECT_EQ(tf->htmlText(), c.html);
    }
}

TEST(TextHtml, MalformedMarkupShowsAsPlainText) {
    // The first and the last entry are lenient cases that must parse; the others must be refused
    // as a whole.
    const char* cases[] = {"<b>unclosed tag", "a < b", "<b>crossed<i></b></i>", "</b>stray close", "<font color=\"#fff>x</font>",
                           "<b", "<!-- never ends", "<p align=center x>y</p>"};
    for (const char* html : cases) {
        auto tf = field();
        // The sink has to be in place before the text is set, and a new capture for each case
        // keeps one case's "malformed" line from satisfying the next.
        TraceCapture tc;
        tf->setHtmlText(html);
        // The std::string makes this compare characters; two const char pointers would compare
        // addresses.
        if (std::string(html) == "<b>unclosed tag" || std::string(html) == "<p align=center x>y</p>") {
            // Tags left open are closed, bare attributes are fine: not malformed.
            EXPECT_FALSE(tc.contains("malformed")) << html;
            continue;
        }
        // A refused source is shown literally, tags included, rather than cut at the point where
        // parsing stopped.
        EXPECT_EQ(tf->text(), html) << html;
        EXPECT_TRUE(tc.contains("malformed")) << html;
        EXPECT_GE(tf->numLines(), 1);
        EXPECT_GT(tf->textWidth(), 0) << html;  // never an empty field
    }
}

TEST(TextHtml, ParagraphAlignAndWholeTextFormat) {
    auto tf = field();
    tf->setHtmlText("<p align=\"center\"><font size=\"10\" color=\"#FF0000\">Hi</font></p>");
    EXPECT_EQ(tf->shownAlign(), TextAlign::CENTER);
    TextFormat big;
    big.size = 40;
    big.align = TextAlign::RIGHT;
    tf->setTextFormat(big);
    // The whole-text format wins over the markup's own size and alignment; the colour stays.
    EXPECT_EQ(tf->shownAlign(), TextAlign::RIGHT);
    // The markup's own size was 10 * 1024 = 10240. It must be gone from the spans, since an inner
    // size would override the 40 set for the whole text.
    EXPECT_EQ(tf->markup().find("size=\"10240\""), std::string::npos) << tf->markup();
    EXPECT_NE(tf->markup().find("foreground=\"#FF0000\""), std::string::npos);
    EXPECT_EQ(tf->getTextFormat().size, 40);
    // The new format named no font, so the one from the default format shows through: fields left
    // unset do not erase what was there.
    EXPECT_EQ(tf->getTextFormat().font, "BankGothic");
    // New text starts again from the default format.
    tf->setText("plain");
    EXPECT_EQ(tf->getTextFormat().size, 20);
    // A range that is not the whole text is refused with a line.
    TraceCapture tc;
    // The range 1 to 2 covers one letter of "plain", so the call changes nothing and the size is
    // still 20.
    tf->setTextFormat(big, 1, 2);
    EXPECT_EQ(tf->getTextFormat().size, 20);
    EXPECT_TRUE(tc.contains("whole text"));
}

TEST(TextMeasure, SizesFollowTextFontAndWrapping) {
    auto shortT = field(), longT = field(), bigT = field("BankGothic", 40);
    shortT->setText("Score");
    longT->setText("Score Score");
    bigT->setText("Score");
    EXPECT_GT(shortT->textWidth(), 20);
    EXPECT_GT(longT->textWidth(), shortT->textWidth() * 1.8);
    // Double the font size should give about double the width; the margin of 15 percent allows for
    // glyph advances that do not scale exactly.
    EXPECT_NEAR(bigT->textWidth(), shortT->textWidth() * 2, shortT->textWidth() * 0.15);
    EXPECT_GT(bigT->textHeight(), shortT->textHeight() * 1.7);
    EXPECT_EQ(shortT->numLines(), 1);
    EXPECT_EQ(shortT->length(), 5);

    auto wrap = field();
    wrap->setWidth(60);
    wrap->wordWrap = true;
    wrap->multiline = true;
    wrap->setText("one two three four five six");
    EXPECT_GT(wrap->numLines(), 2);
    // Wrapping must keep the longest line within the width of 60, not just break the text
    // somewhere.
    EXPECT_LE(wrap->textWidth(), 60);

    auto lines = field();
    lines->setText("a\nb\r\nc");
    // A carriage return with its line feed counts as one break, so there are three lines and not
    // four.
    EXPECT_EQ(lines->text(), "a\nb\nc");
    EXPECT_EQ(lines->numLines(), 3);

    auto sized = field();
    sized->setX(100);
    sized->setAutoSize(TextField::AutoSize::CENTER);
    sized->setText("Centre");
    // An auto-sized field is as wide as its text plus 4 in all. The centre to keep is 150: x of
    // 100 plus half of a starting width of 100.
    EXPECT_NEAR(sized->width(), sized->textWidth() + 4, 1);
    EXPECT_NEAR(sized->x() + sized->width() / 2, 100 + 50, 1);  // grew about its centre
}

TEST(TextMeasure, AFamilyThatIsNotUtf8FallsBackToTheDefaultFont) {
    GlibLogCapture pango;
    // The byte C3 opens a two-byte UTF-8 sequence, but the G after it cannot continue one, so the
    // name is invalid. The hex escape ends at the G because G is no hex digit.
    auto bad = field("Bank\xc3Gothic"), plain = field("_sans");
    bad->setText("Score");
    plain->setText("Score");
    EXPECT_NE(bad->markup().find("font_family=\"_sans\""), std::string::npos) << bad->markup();
    EXPECT_GT(bad->textWidth(), 20);
    // Exact equality is right here, as both fields end up laid out in the same family.
    EXPECT_DOUBLE_EQ(bad->textWidth(), plain->textWidth());
    EXPECT_EQ(pango.count(), 0);
}

TEST(TextMeasure, ATextAndFormatMeasuredBeforeIsNotLaidOutAgainAndMeasuresTheSame) {
    struct Case {
        const char* text;
        double size;
        bool bold, wrap, password;
        double width;
        TextAlign align;
    };
    // Neighbouring cases share a text but differ in bold, size, width or alignment. A cache key
    // that left out bold, for example, would hand the second case the first one's measure and also
    // bring the count below seven.
    const Case cases[] = {{"60", 30, false, false, false, 100, TextAlign::LEFT},
                          {"60", 30, true, false, false, 100, TextAlign::LEFT},
                          {"60", 31, false, false, false, 100, TextAlign::CENTER},
                          {"one two three four five six", 20, false, true, false, 60, TextAlign::LEFT},
                          {"one two three four five six", 20, false, true, false, 90, TextAlign::RIGHT},
                          {"secret", 20, false, false, true, 100, TextAlign::LEFT},
                          {"a\nb", 12, false, false, false, 100, TextAlign::JUSTIFY}};
    auto make = [](const Case& c) {
        auto tf = field("BankGothic", c.size);
        TextFormat f = tf->defaultTextFormat();
        f.bold = c.bold;
        f.align = c.align;
        tf->setDefaultTextFormat(f);
        tf->setWidth(c.width);
        tf->wordWrap = c.wrap;
        tf->multiline = true;
        tf->displayAsPassword = c.password;
        tf->setText(c.text);
        return tf;
    };
    // With caching off every value comes from a real layout, which gives the reference for later,
    // and nothing may be stored meanwhile.
    textlayout::setMeasureCaching(false);
    std::vector<std::tuple<double, double, int>> laidOut;
    for (const auto& c : cases) {
        auto tf = make(c);
        laidOut.emplace_back(tf->textWidth(), tf->textHeight(), tf->numLines());
    }
    EXPECT_EQ(textlayout::measuredTexts(), 0u);
    textlayout::setMeasureCaching(true);
    // The first round fills the cache and the second must be answered from it. Fourteen fields,
    // each asked for three values, still leave seven entries.
    for (int round = 0; round < 2; ++round)
        for (size_t i = 0; i < std::size(cases); ++i) {
            auto tf = make(cases[i]);
            EXPECT_EQ(std::make_tuple(tf->textWidth(), tf->textHeight(), tf->numLines()), laidOut[i])
                << cases[i].text << " in round " << round;
        }
    // One measure per text and format, whatever the number of fields and rounds.
    EXPECT_EQ(textlayout::measuredTexts(), std::size(cases));

    // A few hundred are kept: the oldest go first.
    auto counter = field();
    // These 400 texts and the seven before them overflow the limit of 256. The lower bound of 200
    // tells dropping the oldest from emptying the cache when full, which would leave only about
    // 150.
    for (int n = 0; n < 400; ++n) {
        counter->setText(std::to_string(n));
        EXPECT_GT(counter->textWidth(), 0);
    }
    EXPECT_LE(textlayout::measuredTexts(), 256u);
    EXPECT_GT(textlayout::measuredTexts(), 200u);
    textlayout::forgetMeasures();
}

TEST(TextMeasure, OurFontsResolveByFamilyName) {
    struct Case {
        const char* family;
        const char* real;
    };
    const Case cases[] = {{"BankGothic", "Jura"}, {"Cooper Black", "StayPuft"}, {"_sans", "DejaVu Sans"},
                          {"Arial Embed", "DejaVu Sans"}, {"Some Font We Lack", "DejaVu Sans"}};
    for (const auto& c : cases) {
        // The comma ends the family part, so that "Black" in "Cooper Black" is not read as a
        // weight. The family is then set again to the plain name.
        PangoFontDescription* d = pango_font_description_from_string((std::string(c.family) + ", 20").c_str());
        pango_font_description_set_family(d, c.family);
        PangoFont* font = pango_font_map_load_font(pango_context_get_font_map(textlayout::measureContext()),
                                                   textlayout::measureContext(), d);
        ASSERT_TRUE(font) << c.family;
        PangoFontDescription* got = pango_font_describe(font);
        // The family string belongs to the description, so it is compared before that is freed.
        EXPECT_STREQ(pango_font_description_get_family(got), c.real) << c.family;
        pango_font_description_free(got);
        g_object_unref(font);
        pango_font_description_free(d);
    }
    // Glyphs the display face lacks come from the fallback: no boxes.
    auto tf = field();
    tf->setText("Score: 1234 \xC3\xA9\xE2\x82\xAC \xE2\x86\x92");
    // The caller owns the layout and releases it below. Counting unknown glyphs makes Pango lay
    // the text out, which shows whether any character found no font.
    PangoLayout* layout = textlayout::createLayout(*tf, textlayout::measureContext());
    EXPECT_EQ(pango_layout_get_unknown_glyphs_count(layout), 0);
    g_object_unref(layout);
}

TEST(TextInput, EditingHonoursCaretMaxCharsAndRestrict) {
    auto tf = field();
    tf->setType(TextField::Type::INPUT);
    int changes = 0;
    tf->addEventListener(Event::CHANGE, &changes, [&](Event&) { ++changes; });
    tf->insertText("ab");
    tf->insertText("\xC3\xA9");          // é: one UTF-16 unit
    tf->insertText("\xF0\x9F\x98\x80");  // an emoji: two units
    EXPECT_EQ(tf->text(), "ab\xC3\xA9\xF0\x9F\x98\x80");
    // Length and caret count UTF-16 units, not bytes or characters: 2 + 1 + 2 = 5.
    EXPECT_EQ(tf->length(), 5);
    EXPECT_EQ(tf->caretIndex(), 5);
    // Each backspace takes a whole character: the first removes both units of the emoji, the
    // second the accented letter. With three inserts that makes five changes.
    tf->backspace();
    tf->backspace();
    EXPECT_EQ(tf->text(), "ab");
    EXPECT_EQ(changes, 5);

    // An empty selection places the caret, here between a and b, and the insert moves it on to 2.
    tf->setSelection(1, 1);
    tf->insertText("X");
    EXPECT_EQ(tf->text(), "aXb");
    EXPECT_EQ(tf->caretIndex(), 2);

    tf->maxChars = 5;
    // Three units are in and five allowed, so only "12" fits, and it goes in at the caret before
    // the b.
    tf->insertText("12345");
    EXPECT_EQ(tf->length(), 5);
    EXPECT_EQ(tf->text(), "aX12b");
    int before = changes;
    tf->insertText("more");
    EXPECT_EQ(changes, before);  // nothing went in: no CHANGE

    struct R {
        const char* restrict;
        const char* typed;
        const char* kept;
    };
    // A leading caret allows everything but what follows, a later one takes characters out again,
    // so "a-z^x" drops only the x. The space in "A-Z a-z" is itself allowed, and the last entry
    // reads as an escaped, literal hyphen.
    const R rs[] = {{"0-9", "a1b2", "12"}, {"A-Z a-z", "Hi 5!", "Hi "}, {"^0-9", "a1b2", "ab"},
                    {"a-z^x", "xyz", "yz"}, {"\\-", "a-b", "-"}};
    for (const auto& r : rs) {
        auto in = field();
        in->restrict = r.restrict;
        in->insertText(r.typed);
        EXPECT_EQ(in->text(), r.kept) << r.restrict;
    }
    auto single = field();
    // A single-line field drops the line break but keeps the text on both sides of it; the break
    // is accepted once multiline is set.
    single->insertText("one\ntwo");
    EXPECT_EQ(single->text(), "onetwo");
    single->multiline = true;
    single->insertText("\nthree");
    EXPECT_EQ(single->text(), "onetwo\nthree");
}
