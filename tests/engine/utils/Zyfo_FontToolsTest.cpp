/*
 * Checks the text helpers on fields made in memory: setting HTML and plain text, the hook that can
 * take over the HTML setter, rendering a field into a clip, and the font checks. The hook is
 * static state shared by the whole program, so the fixture removes it after each test. Log lines
 * are compared exactly, which also proves where a call must stay silent.
 */
#include "engine/utils/Zyfo_FontTools.h"

#include <gtest/gtest.h>

#include "engine/stage/StageTestSupport.h"
#include "platform/library.h"

using F = Zyfo_FontTools;
using stagetest::LogTap;
using Lines = std::vector<std::string>;

namespace {
// The HTML and the plain setter both log this same line for a null field.
const std::string NULL_FIELD = "Zyfo_FontTools::setTextIntextField;TextField is null;Error";

class FontToolsTest : public ::testing::Test {
protected:
    // A hook left installed would take the texts of later tests and keep references to locals that
    // are gone. gtest runs this even after a failed assertion.
    void TearDown() override { F::callbackSetTextInTextField(nullptr); }
    std::shared_ptr<rt::TextField> field = std::make_shared<rt::TextField>();
};
}  // namespace

TEST_F(FontToolsTest, HtmlAndPlainSetters) {
    // The tags disappear and the entity becomes a plain ampersand, which shows that the text was
    // parsed as HTML.
    F::setTextInTextField(field, "<b>Score</b> &amp; more");
    EXPECT_EQ(field->text(), "Score & more");
    EXPECT_TRUE(field->isHtml());
    // The field was in HTML mode just before, yet the tags must now show up as ordinary
    // characters.
    F::setTextInTextFieldPlain(field, "<b>Score</b>");
    EXPECT_EQ(field->text(), "<b>Score</b>");

    LogTap tap;
    F::setTextInTextField(nullptr, "x");
    F::setTextInTextFieldPlain(nullptr, "x");
    EXPECT_EQ(tap.lines(), (Lines{NULL_FIELD, NULL_FIELD}));
}

TEST_F(FontToolsTest, InstalledHookReplacesTheHtmlSetterOnly) {
    std::vector<std::pair<rt::TextField*, std::string>> calls;
    LogTap tap;  // builds the console, whose window sets its own texts, before the hook
    F::callbackSetTextInTextField([&](const std::shared_ptr<rt::TextField>& f, const std::string& t) {
        calls.emplace_back(f.get(), t);
    });
    // The hook is asked before the null check, so it receives the null field and no error is
    // logged.
    F::setTextInTextField(nullptr, "a");
    F::setTextInTextField(field, "b");
    EXPECT_EQ(calls, (std::vector<std::pair<rt::TextField*, std::string>>{{nullptr, "a"}, {field.get(), "b"}}));
    // The hook did not touch the field, and its text is still empty because the built-in setter
    // did not run as well.
    EXPECT_EQ(field->text(), "");
    F::setTextInTextFieldPlain(field, "plain");  // never consults the hook
    EXPECT_EQ(field->text(), "plain");
    EXPECT_EQ(calls.size(), 2u);
    EXPECT_TRUE(tap.lines().empty());

    // A null callback brings the built-in HTML setter back.
    F::callbackSetTextInTextField(nullptr);
    F::setTextInTextField(field, "<i>back</i>");
    EXPECT_EQ(field->text(), "back");
}

TEST_F(FontToolsTest, TextOfAClipGoesToItsTfTextField) {
    auto clip = std::make_shared<rt::MovieClip>();
    field->setName("tfText");
    clip->addChild(field);
    F::setTextInTextfieldMC(clip, "<b>Go</b>");
    EXPECT_EQ(field->text(), "Go");

    // Has a child with the right name but the wrong class. This, a clip without children and a
    // null clip are all passed over without a log line.
    auto notAField = std::make_shared<rt::MovieClip>();
    auto sprite = std::make_shared<rt::Sprite>();
    sprite->setName("tfText");
    notAField->addChild(sprite);
    LogTap tap;
    F::setTextInTextfieldMC(notAField, "x");
    F::setTextInTextfieldMC(std::make_shared<rt::MovieClip>(), "x");
    F::setTextInTextfieldMC(nullptr, "x");
    EXPECT_TRUE(tap.lines().empty());
}

TEST_F(FontToolsTest, RenderPutsASnapshotInTheTargetAndHidesTheField) {
    field->setX(10);
    field->setY(20);
    field->setWidth(60);
    field->setHeight(20);
    auto target = std::make_shared<rt::MovieClip>();
    // The offsets are added to the field's position: 10 + 3 gives 13 and 20 - 4 gives 16.
    F::renderTextFieldInMovieClip(field, "Hello", target, std::vector<rt::Filter>{rt::Filter{}}, 3, -4);
    EXPECT_EQ(field->text(), "Hello");
    EXPECT_FALSE(field->visible());
    // A filter was passed in, but none may remain on the field.
    EXPECT_TRUE(field->filters.empty());
    EXPECT_EQ(target->x(), 13);
    EXPECT_EQ(target->y(), 16);
    ASSERT_EQ(target->numChildren(), 1);
    EXPECT_NE(std::dynamic_pointer_cast<rt::Bitmap>(target->getChildAt(0)), nullptr);

    // Without a target only the field's changes remain.
    auto other = std::make_shared<rt::TextField>();
    other->setWidth(40);
    other->setHeight(20);
    F::renderTextFieldInMovieClip(other, "x");
    EXPECT_FALSE(other->visible());
    EXPECT_EQ(other->text(), "x");
    F::renderTextFieldInMovieClip(nullptr, "x", target);
    // A null field leaves the target as it was, with the bitmap from the first call.
    EXPECT_EQ(target->numChildren(), 1);
}

TEST_F(FontToolsTest, FormatGivesTheEmbeddedCooperBlack) {
    rt::TextFormat start;
    start.font = "_sans";
    start.size = 18;
    field->setDefaultTextFormat(start);
    field->setText("abc");
    F::formatTextField(field);
    EXPECT_TRUE(field->embedFonts);
    EXPECT_EQ(field->defaultTextFormat().font, std::optional<std::string>("Cooper Black"));
    // The default format applies to text set later, while this one belongs to the text already
    // there; both have to change.
    EXPECT_EQ(field->getTextFormat().font, std::optional<std::string>("Cooper Black"));
    // The size of 18 set above survives, as just the font is replaced.
    EXPECT_EQ(field->getTextFormat().size, std::optional<double>(18));

    LogTap tap;
    F::formatTextField(nullptr);
    EXPECT_EQ(tap.lines(), (Lines{"Zyfo_FontTools::formatTextField;TextField is null;Error"}));
}

TEST_F(FontToolsTest, ExistFontCountsOnlyTheApplicationsFonts) {
    // Loads the fonts from the assets folder first, so that the names below can be found.
    rt::registerFonts(rt::assetsDir() + "/fonts");
    EXPECT_TRUE(F::existFont("Cooper Black"));
    EXPECT_TRUE(F::existFont("BankGothic"));
    EXPECT_TRUE(F::existFont("DejaVu Sans"));    // shipped under its own name
    EXPECT_FALSE(F::existFont("Arial"));         // drawn with the fallback only
    EXPECT_FALSE(F::existFont("Comic Sans MS"));
    EXPECT_FALSE(F::existFont(""));
}
