/*
 * Checks the windows built over a drawn clip: which named children become texts and buttons, and
 * how showing, hiding, dragging and destroying behave. A test draws a clip with panel(), adds
 * children under numbered names, builds the window over it and then drives it with simulated
 * pointer input in stage coordinates. The callbacks handed over by params() write to the fixture's
 * journal, so the order of reports is compared as a list of strings. Layers are reached through
 * static calls on the stage, so a test destroys its windows at the end to leave nothing on a layer
 * for the next one.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <set>

#include "engine/core/Zyfo_Make.h"
#include "engine/display/ui/Zyfo_GenericButtonWithBitmapText.h"
#include "engine/display/ui/Zyfo_GenericWindow.h"
#include "engine/display/ui/Zyfo_GenericWindowBitmapButtonsWithText.h"
#include "engine/display/ui/Zyfo_SimpleWindow.h"
#include "engine/display/ui/Zyfo_SystemWindow.h"
#include "engine/log_capture.h"
#include "UiTestSupport.h"

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using namespace uitest;

namespace {

// Child names carry a two-digit index, so 3 gives "03" and 10 gives "10"; the same form is used
// for tf, btn and btnText children.
std::string nn(int i) { return (i < 10 ? "0" : "") + std::to_string(i); }

// A window clip: a 400 by 300 panel with a drag bar at the top (0..200 by 0..30) and a
// close box at 350, 0.
std::shared_ptr<rt::MovieClip> panel() {
    auto clip = makeClip({}, 1, 0, 0, 400, 300);
    auto drag = makeClip(buttonLabels(), 5, 0, 0, 200, 30);
    drag->setName("btnDrag");
    clip->addChild(drag);
    auto close = makeClip(buttonLabels(), 5, 350, 0, 40, 40);
    close->setName("btnClose");
    clip->addChild(close);
    return clip;
}

// Gives null both for a missing child and for a child of another type, since the cast fails
// quietly. The tests dereference the result directly, so ask only for fields they added
// themselves.
std::shared_ptr<rt::TextField> field(const rt::MovieClip& clip, const std::string& name) {
    return std::dynamic_pointer_cast<rt::TextField>(clip.getChildByName(name));
}

// The index is the stacking position within the layer: 0 is the bottom, and a higher number is
// drawn above it.
int layerIndex(const rt::DisplayObject& obj, int layer) {
    return Zyfo_Stage::getLayerById(layer)->getChildIndex(&obj);
}

class WindowTest : public UiFixture {
protected:
    // The three callbacks are told apart in the journal by their prefix: "close:" plus the window
    // id, the button entries written by noting(), and "drag:on" or "drag:off". They refer to the
    // fixture's journal, so the window must not call them after the fixture is gone.
    Zyfo_GenericWindowParams params(std::shared_ptr<rt::MovieClip> clip, std::string title = "Title",
                                    Zyfo_GenericWindowParams::TextList texts = std::nullopt,
                                    Zyfo_GenericWindowParams::TextList buttonTexts = std::nullopt) {
        return Zyfo_GenericWindowParams(
            "GameOver", std::move(title), std::move(clip), std::move(texts), std::move(buttonTexts),
            [this](const std::shared_ptr<Zyfo_GenericWindow>& w) { journal.push_back("close:" + w->id()); },
            noting(journal), [this](bool dragging) { journal.push_back(dragging ? "drag:on" : "drag:off"); });
    }
};

}  // namespace

// Filling needs both a text and an unbroken run of fields. With children 0, 1, 3 and eleven texts,
// tf00 and tf01 are filled, the search stops at the absent tf02, and tf03 keeps what was drawn.
TEST_F(WindowTest, numberedTextsAreReadUpToTheFirstMissingIndex) {
    const struct {
        std::set<int> children;
        int texts;
        // Indices whose field should show its text; a child outside this set must still read
        // "drawn".
        std::set<int> filled;
    } cases[] = {
        {{}, 11, {}},
        {{0, 1}, 0, {}},
        {{0, 1}, 1, {0}},
        {{0, 1, 3}, 3, {0, 1}},
        {{0, 1, 3}, 11, {0, 1}},
        {{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, 11, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10}},
    };
    for (const auto& c : cases) {
        auto clip = panel();
        for (int i : c.children) clip->addChild(makeField("tf" + nn(i), "drawn"));
        std::vector<std::string> texts;
        for (int i = 0; i < c.texts; ++i) texts.push_back("T" + std::to_string(i));
        auto w = zyfo::make<Zyfo_GenericWindow>(params(clip, "Title", texts));
        for (int i : c.children) {
            std::string want = c.filled.count(i) ? "T" + std::to_string(i) : "drawn";
            EXPECT_EQ(field(*clip, "tf" + nn(i))->text(), want) << "tf" << nn(i) << " of " << c.texts;
        }
        w->destroy();
    }
}

// The number of texts limits the text buttons, while the plain buttons run to the first gap. One
// text for two btnText children makes btnText00 alone, and btn03 is left out because btn02 does
// not exist.
TEST_F(WindowTest, textButtonsWhileThereAreTextsThenPlainButtons) {
    auto clip = panel();
    for (int i = 0; i < 2; ++i) {
        auto b = makeClip(buttonLabels(), 5, 0, 100 + 50 * i);
        b->setName("btnText" + nn(i));
        b->addChild(makeField("tfText", "drawn"));
        clip->addChild(b);
    }
    for (int i : {0, 1, 3}) {
        auto b = makeClip(buttonLabels(), 5, 200, 100 + 50 * i);
        b->setName("btn" + nn(i));
        clip->addChild(b);
    }
    auto w = zyfo::make<Zyfo_GenericWindow>(params(clip, "Title", std::nullopt, std::vector<std::string>{"Retry"}));
    std::vector<std::string> ids;
    for (const auto& b : w->buttons()) ids.push_back(b->id());
    EXPECT_THAT(ids, ElementsAre("btnText00", "btn00", "btn01"));
    auto first = std::dynamic_pointer_cast<Zyfo_GenericButtonWithText>(w->buttons()[0]);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->text(), "Retry");
    // The text child without a text is left as it was drawn: no mouse listener is attached and its
    // field is unchanged.
    auto second = std::dynamic_pointer_cast<rt::MovieClip>(clip->getChildByName("btnText01"));
    EXPECT_FALSE(second->hasEventListener(rt::MouseEvent::MOUSE_DOWN));
    EXPECT_EQ(field(*second, "tfText")->text(), "drawn");

    w->show();
    // The first point lies on btnText00, placed at 0, 100; the second lies on btn01, placed at
    // 200, 150. Moving to the second point is what produces the mouseOut of the first button, and
    // btn01 gets none because the pointer stays there.
    click(50, 120);
    click(250, 170);
    EXPECT_THAT(journal, ElementsAre("btnText00:mouseOver", "btnText00:mouseDown", "btnText00:mouseUp",
                                     "btnText00:mouseOut", "btn01:mouseOver", "btn01:mouseDown", "btn01:mouseUp"));
    w->destroy();
    // The clip outlives the window here through the test's own pointer, so destroy() has to take
    // its listeners off the clip's children.
    EXPECT_FALSE(clip->getChildByName("btn00")->hasEventListener(rt::MouseEvent::MOUSE_DOWN));
}

// Leaving the button texts out altogether makes no text button, even though a child with the right
// name is present.
TEST_F(WindowTest, withoutButtonTextsNoTextButtonIsMade) {
    auto clip = panel();
    auto b = makeClip();
    b->setName("btnText00");
    clip->addChild(b);
    auto w = zyfo::make<Zyfo_GenericWindow>(params(clip));
    EXPECT_THAT(w->buttons(), IsEmpty());
    w->destroy();
}

// The names match but the types are swapped: tf00 is a clip and btn00 is a text field. Each
// mismatch is logged and construction goes on.
TEST_F(WindowTest, childrenOfTheWrongKindLog) {
    LogCapture log;
    auto clip = panel();
    auto notAField = makeClip();
    notAField->setName("tf00");
    clip->addChild(notAField);
    clip->addChild(makeField("btn00"));
    auto w = zyfo::make<Zyfo_GenericWindow>(params(clip, "Title", std::vector<std::string>{"a"}));
    EXPECT_THAT(log.messages(), ElementsAre("Zyfo_FontTools::setTextIntextField;TextField is null;Error",
                                            "Zyfo_GenericButton::prepareButton;The source is null;Framework Error"));
    // The button is still made and listed although its source was refused, so the list size does
    // not prove that a button is usable.
    EXPECT_EQ(w->buttons().size(), 1u);
    w->destroy();
}

// Markup is stripped from the title before it is shown. A title of nothing but spaces counts as
// blank, and then the field is not touched at all, so it also stays selectable.
TEST_F(WindowTest, theTitleIsSetUnlessBlank) {
    const struct {
        const char* title;
        const char* shown;
    } cases[] = {{"<b>Game Over</b>", "Game Over"}, {"   ", "drawn"}, {"", "drawn"}};
    for (const auto& c : cases) {
        auto clip = panel();
        auto tf = makeField("tfTitle", "drawn");
        clip->addChild(tf);
        auto w = zyfo::make<Zyfo_GenericWindow>(params(clip, c.title));
        EXPECT_EQ(tf->text(), c.shown) << c.title;
        EXPECT_EQ(tf->selectable, std::string(c.shown) == "drawn") << c.title;
        w->destroy();
    }
}

TEST_F(WindowTest, showPutsTheWindowOnItsLayerOnce) {
    auto a = zyfo::make<Zyfo_GenericWindow>(params(panel()));
    auto b = zyfo::make<Zyfo_SimpleWindow>("b", panel());
    EXPECT_FALSE(a->isVisible());
    EXPECT_EQ(a->layerType(), Zyfo_StageLayerTypes::INTERFACE);
    a->show();
    b->show();
    a->show();  // already shown: stays under b
    EXPECT_TRUE(a->isVisible());
    EXPECT_TRUE(a->mouseEnabled());
    EXPECT_TRUE(a->mouseChildren());
    EXPECT_EQ(layerIndex(*a, 4), 0);
    EXPECT_EQ(layerIndex(*b, 4), 1);
    // Moving the window after it is shown changes its own coordinates, not its place in the layer.
    a->setPosition(30, 40);
    EXPECT_DOUBLE_EQ(a->x(), 30);
    EXPECT_DOUBLE_EQ(a->y(), 40);
    a->destroy();
    b->destroy();
    EXPECT_EQ(Zyfo_Stage::getLayerById(4)->numChildren(), 0);
}

// Being visible follows from really being placed on a layer, not from the call to show(). A
// refused show leaves the window without a parent, and the same window can be shown later once its
// layer type is valid.
TEST_F(WindowTest, aWindowTheLayerRefusedIsNotVisible) {
    auto w = zyfo::make<Zyfo_SimpleWindow>("w", panel());
    w->setLayerType(9);
    w->show();
    EXPECT_FALSE(w->isVisible());
    EXPECT_EQ(w->parent(), nullptr);
    w->setLayerType(Zyfo_StageLayerTypes::FOREGROUND);
    w->show();
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(layerIndex(*w, 3), 0);
    w->destroy();
}

// The callback is tied to the hide itself and not to a change of state, so its receiver must cope
// with repeated calls.
TEST_F(WindowTest, closeCallbackOnEveryHide) {
    auto w = zyfo::make<Zyfo_GenericWindow>(params(panel()));
    w->show();
    click(370, 20);  // on btnClose
    EXPECT_FALSE(w->isVisible());
    EXPECT_EQ(w->parent(), nullptr);
    EXPECT_THAT(journal, ElementsAre("close:GameOver"));
    // The window is already off its layer, yet the second hide reports again, which makes two
    // entries.
    w->hide();
    EXPECT_THAT(journal, ElementsAre("close:GameOver", "close:GameOver"));
    journal.clear();
    w->show();
    // Destroying a shown window reports its closing once and takes it off the layer.
    w->destroy();
    EXPECT_THAT(journal, ElementsAre("close:GameOver"));
    EXPECT_EQ(w->parent(), nullptr);
}

TEST_F(WindowTest, theDragHandleMovesTheWindowAndReports) {
    auto w = zyfo::make<Zyfo_GenericWindow>(params(panel()));
    w->setPosition(100, 100);
    w->show();
    // With the window at 100, 100 the drag bar covers 100..300 by 100..130 on the stage, so this
    // press lands on it. The window then follows the pointer's total travel: 190 - 150 = 40 and
    // 120 - 110 = 10 give 140, 110.
    down(150, 110);
    move(170, 115);
    move(190, 120);
    EXPECT_DOUBLE_EQ(w->x(), 140);
    EXPECT_DOUBLE_EQ(w->y(), 110);
    up(190, 120);
    // After the release the pointer no longer moves the window, and the two moves before it led to
    // a single "drag:on".
    move(300, 300);
    EXPECT_DOUBLE_EQ(w->x(), 140);
    EXPECT_THAT(journal, ElementsAre("drag:on", "drag:off"));
    w->destroy();
}

TEST_F(WindowTest, aSimpleWindowCloses) {
    auto w = zyfo::make<Zyfo_SimpleWindow>("s", panel());
    w->show();
    click(370, 20);
    EXPECT_FALSE(w->isVisible());
    EXPECT_EQ(w->parent(), nullptr);
    w->destroy();
}

// A system window ignores the layer type it is given and uses layer 6. Unlike the generic window,
// a repeated show raises it: a goes from index 0 to 1 and b drops to 0.
TEST_F(WindowTest, aSystemWindowGoesToTheTopOfSystemOnEveryShow) {
    LogCapture log;
    auto a = zyfo::make<Zyfo_SystemWindow>("a", panel());
    auto b = zyfo::make<Zyfo_SystemWindow>("b", panel());
    a->setLayerType(Zyfo_StageLayerTypes::BACKGROUND);
    a->show();
    b->show();
    EXPECT_EQ(layerIndex(*a, 6), 0);
    a->show();
    EXPECT_EQ(layerIndex(*a, 6), 1);
    EXPECT_EQ(layerIndex(*b, 6), 0);
    // isVisible() answers false here even though the window is on its layer, so parent() is what
    // tells whether a system window is up.
    EXPECT_FALSE(a->isVisible());
    EXPECT_TRUE(a->mouseEnabled());
    a->hide();
    EXPECT_EQ(a->parent(), nullptr);
    // Hiding a window that is already off its layer is allowed and logs nothing.
    a->hide();
    EXPECT_THAT(log.messages(), IsEmpty());
    a->destroy();
    b->destroy();
    EXPECT_EQ(Zyfo_Stage::getLayerById(6)->numChildren(), 0);
}

// Construction does not fail on a null clip. It logs one error and stops early, so not even the id
// passed in the parameters is kept, and destroy() must still work on the result.
TEST_F(WindowTest, aNullClipLogsAndLeavesAnEmptyWindow) {
    LogCapture log;
    auto w = zyfo::make<Zyfo_GenericWindow>(params(nullptr));
    EXPECT_THAT(log.messages(),
                ElementsAre("Zyfo_AbstractWindow::Zyfo_AbstractWindow;The source is null;Framework Error"));
    EXPECT_EQ(w->id(), "");
    EXPECT_EQ(w->numChildren(), 0);
    EXPECT_THAT(w->buttons(), IsEmpty());
    w->destroy();
}

TEST_F(WindowTest, theBitmapVariantMakesItsTextButtonsWithItsOffsets) {
    auto clip = panel();
    auto b = makeClip();
    b->setName("btnText00");
    b->addChild(makeField("tfText"));
    clip->addChild(b);
    auto w = zyfo::make<Zyfo_GenericWindowBitmapButtonsWithText>(
        params(clip, "T", std::nullopt, std::vector<std::string>{"Next"}), 6, 9);
    ASSERT_EQ(w->buttons().size(), 1u);
    auto button = std::dynamic_pointer_cast<Zyfo_GenericButtonWithBitmapText>(w->buttons()[0]);
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->offsetX(), 6);
    EXPECT_EQ(button->offsetY(), 9);
    EXPECT_EQ(button->text(), "Next");
    // The offsets are handed to the buttons when they are made. Changing the window's offset
    // afterwards does not reach an existing button, which keeps 6.
    w->setOffsetX(1);
    EXPECT_EQ(button->offsetX(), 6);
    w->destroy();
}
