/*
 * Checks how a button turns pointer events on its clip into frame changes and callbacks, and which
 * of those events still reach the stage. Most tests inject moves, presses and releases at stage
 * points and then compare one journal, written by both the buttons and a stage subscriber, so its
 * order shows who heard what first. Presses that change the screen, buttons destroyed in their own
 * callback, clips without labels and a null clip are covered as well. The last tests take the text
 * variants and check that a caption survives the frame changes.
 */
#include "engine/display/ui/Zyfo_GenericButton.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/Zyfo_Make.h"
#include "engine/display/ui/Zyfo_GenericButtonWithBitmapText.h"
#include "engine/display/ui/Zyfo_GenericButtonWithText.h"
#include "engine/log_capture.h"
#include "UiTestSupport.h"

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using namespace uitest;

namespace {

// Two buttons in one row, a over x 0 to 100 and b over 200 to 300, both 40 high. They note into
// the journal that the stage subscriber also uses.
class ButtonTest : public UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        clipA = makeClip(buttonLabels(), 5, 0, 0);
        clipB = makeClip(buttonLabels(), 5, 200, 0);
        place(clipA);
        place(clipB);
        a = zyfo::make<Zyfo_GenericButton>("a", clipA, noting(journal));
        b = zyfo::make<Zyfo_GenericButton>("b", clipB, noting(journal));
    }
    // Runs after tests that have already destroyed a button, so it relies on destroy being
    // repeatable.
    void TearDown() override {
        a->destroy();
        b->destroy();
        UiFixture::TearDown();
    }

    std::shared_ptr<rt::MovieClip> clipA, clipB;
    std::shared_ptr<Zyfo_GenericButton> a, b;
};

}  // namespace

TEST_F(ButtonTest, preparedAtRestWithInertChildren) {
    auto fresh = makeClip();
    auto child = makeClip();
    fresh->addChild(child);
    // Frame 3 is mouse_down. Leaving the clip there shows that making the button brings it back to
    // its normal frame.
    fresh->gotoAndStop(3);
    auto button = zyfo::make<Zyfo_GenericButton>("x", fresh);
    EXPECT_EQ(fresh->currentLabel(), "mouse_normal");
    EXPECT_TRUE(button->enabled());
    EXPECT_FALSE(button->tabEnabled());
    EXPECT_TRUE(fresh->buttonMode);
    EXPECT_FALSE(child->mouseEnabled());
    EXPECT_FALSE(fresh->mouseChildren());
    EXPECT_TRUE(button->visible());
    button->destroy();
}

TEST_F(ButtonTest, pressAndReleaseOnTheButton) {
    move(50, 20);
    EXPECT_EQ(clipA->currentLabel(), "mouse_over");
    down(50, 20);
    EXPECT_EQ(clipA->currentLabel(), "mouse_down");
    up(50, 20);
    // The release shows the normal frame although the pointer is still on the button; the over
    // frame is not brought back.
    EXPECT_EQ(clipA->currentLabel(), "mouse_normal");
    EXPECT_THAT(journal, ElementsAre("a:mouseOver", "a:mouseMove", "a:mouseDown", "a:mouseUp"));
}

// A child added after the button was made must be switched off again at each event, before the
// callback runs. The callback therefore notes both the frame and the child's state as it finds
// them.
TEST_F(ButtonTest, hookThenInertChildrenThenCallbackThenStop) {
    auto newChild = makeClip();  // as a new frame would bring in
    clipA->addChild(newChild);
    std::vector<std::string> seen;
    auto button = zyfo::make<Zyfo_GenericButton>(
        "c", clipA, [&](const std::string& type, const std::shared_ptr<Zyfo_GenericButton>&) {
            seen.push_back(type + "@" + clipA->currentLabel() + (newChild->mouseEnabled() ? "+live" : "+inert"));
        });
    // Both buttons listened on the same clip. Destroying the first must leave the listeners of the
    // second in place.
    a->destroy();
    int stageHeard = 0;
    // The listener refers to a local counter, so it is taken off again by its owner, this, before
    // the test ends.
    stage->addEventListener(rt::MouseEvent::MOUSE_DOWN, this, [&](rt::Event&) { ++stageHeard; });
    // Switched on by hand before each event, as otherwise the first event would hide whether the
    // later ones do it too.
    newChild->setMouseEnabled(true);
    move(50, 20);
    newChild->setMouseEnabled(true);
    down(50, 20);
    EXPECT_THAT(seen, ElementsAre("mouseOver@mouse_over+inert", "mouseMove@mouse_over+inert",
                                  "mouseDown@mouse_down+inert"));
    EXPECT_EQ(stageHeard, 0);
    stage->removeListenersOf(this);
    button->destroy();
}

TEST_F(ButtonTest, pressOnAReleaseOnB) {
    // A press without an earlier move first reports mouseOver for what lies under it, but no
    // mouseMove.
    down(50, 20);
    move(250, 20);
    up(250, 20);
    // The press on a gets no mouseUp of its own: a returns to normal through mouseOut, and b
    // reports the release that lands on it.
    EXPECT_THAT(journal, ElementsAre("a:mouseOver", "a:mouseDown", "a:mouseOut", "b:mouseOver", "b:mouseMove",
                                     "b:mouseUp"));
    EXPECT_EQ(clipA->currentLabel(), "mouse_normal");
}

// A press whose callback changes the screen: the press's control goes and another takes
// its place under the pointer, built before or after its clip is placed.
TEST_F(ButtonTest, aControlThatCameAfterThePressBeganDoesNotTakeItsRelease) {
    for (bool placedFirst : {false, true}) {
        SCOPED_TRACE(placedFirst ? "clip placed, then control made" : "control made, then clip placed");
        journal.clear();
        auto clipP = makeClip(buttonLabels(), 5, 0, 100);
        auto clipN = makeClip(buttonLabels(), 5, 0, 100);
        place(clipP);
        // Declared outside the callback, which fills it during the press, so that the new control
        // lives on after the callback returns.
        std::shared_ptr<Zyfo_GenericButton> next;
        auto pressed = zyfo::make<Zyfo_GenericButton>("p", clipP, [&](const std::string& type, const auto&) {
            journal.push_back("p:" + type);
            if (type != "mouseDown") return;
            // The clip leaves the stage in the middle of its own press, and its successor takes
            // the same spot before the release comes.
            Zyfo_Stage::removeElement(clipP);
            if (placedFirst) place(clipN);
            next = zyfo::make<Zyfo_GenericButton>("n", clipN, noting(journal));
            if (!placedFirst) place(clipN);
        });
        down(50, 120);
        up(50, 120);
        // The newcomer hears mouseOver but not the release. Nothing stops that release, so it
        // reaches the stage.
        EXPECT_THAT(journal, ElementsAre("p:mouseOver", "p:mouseDown", "p:mouseOut", "n:mouseOver", "stage:up"));
        EXPECT_EQ(clipN->currentLabel(), "mouse_normal");
        // The next press began with the control on the screen.
        journal.clear();
        click(50, 120);
        EXPECT_THAT(journal, ElementsAre("n:mouseDown", "n:mouseUp"));
        // Takes the pointer off the spot, so that the press of the next round starts with a
        // mouseOver again.
        move(600, 300);
        pressed->destroy();
        next->destroy();
        Zyfo_Stage::removeElement(clipN);
    }
}

// A control that was on the screen before such a press still takes its release.
TEST_F(ButtonTest, aPressThatChangesTheScreenStillEndsOnAControlThatStayed) {
    // The old button is ended first, or its listeners on clipA would go on writing into the
    // journal.
    a->destroy();
    a = zyfo::make<Zyfo_GenericButton>("a", clipA, [&](const std::string& type, const auto&) {
        if (type == "mouseDown") Zyfo_Stage::removeElement(clipA);
    });
    down(50, 20);
    move(250, 20);
    up(250, 20);
    // The new callback of a writes nothing, so the journal holds only b, which was on the screen
    // when the press began.
    EXPECT_THAT(journal, ElementsAre("b:mouseOver", "b:mouseMove", "b:mouseUp"));
}

TEST_F(ButtonTest, releaseOutside) {
    down(50, 20);
    EXPECT_EQ(clipA->currentLabel(), "mouse_down");
    move(500, 500);
    EXPECT_EQ(clipA->currentLabel(), "mouse_normal");
    up(500, 500);
    // The release finds no button under it: the stage hears it, and a learns of the end only
    // through mouseOut.
    EXPECT_THAT(journal, ElementsAre("a:mouseOver", "a:mouseDown", "a:mouseOut", "stage:up"));
}

TEST_F(ButtonTest, stageSubscribersNeverSeeAPressOnAButton) {
    click(50, 20);
    EXPECT_THAT(journal, ElementsAre("a:mouseOver", "a:mouseDown", "a:mouseUp"));
    journal.clear();
    click(600, 300);
    // The pointer was still on a, so the press elsewhere first reports that it left.
    EXPECT_THAT(journal, ElementsAre("a:mouseOut", "stage:down", "stage:up"));
}

TEST_F(ButtonTest, withoutStopPropagationTheStageHearsAfterTheCallback) {
    a->setStopPropagation(false);
    click(50, 20);
    // The callback still comes before the stage, as the event meets the clip on its way up.
    EXPECT_THAT(journal, ElementsAre("a:mouseOver", "a:mouseDown", "stage:down", "a:mouseUp", "stage:up"));
}

TEST_F(ButtonTest, aDisabledButtonReportsNothing) {
    a->setEnabled(false);
    EXPECT_FALSE(a->enabled());
    // Half transparency is the default look of a disabled button. Enabling sets the alpha back to
    // 1, and setDisabledAlpha replaces the 0.5 for that button.
    EXPECT_DOUBLE_EQ(clipA->alpha(), 0.5);
    move(50, 20);
    click(50, 20);
    EXPECT_THAT(journal, ElementsAre("stage:down", "stage:up"));
    EXPECT_EQ(clipA->currentLabel(), "mouse_normal");
    a->setEnabled(true);
    EXPECT_DOUBLE_EQ(clipA->alpha(), 1.0);
    b->setDisabledAlpha(0.25);
    b->setEnabled(false);
    EXPECT_DOUBLE_EQ(clipB->alpha(), 0.25);
}

// Missing labels are no error: the clip stays on the frame it had, nothing is logged and the
// callbacks come as usual.
TEST_F(ButtonTest, aClipWithoutLabelsStillReportsEverything) {
    LogCapture log;
    auto plain = makeClip({}, 3, 0, 100);
    plain->gotoAndStop(2);
    place(plain);
    auto button = zyfo::make<Zyfo_GenericButton>("p", plain, noting(journal));
    move(50, 120);
    click(50, 120);
    move(600, 300);
    EXPECT_THAT(journal, ElementsAre("p:mouseOver", "p:mouseMove", "p:mouseDown", "p:mouseUp", "p:mouseOut"));
    EXPECT_EQ(plain->currentFrame(), 2);
    EXPECT_THAT(log.messages(), IsEmpty());
    button->destroy();
}

// mouseUpStage is called directly, as for a release anywhere on the stage. The over and down
// frames fall back to normal, while a checked frame stays as it is.
TEST_F(ButtonTest, aReleaseAnywhereResetsAnOverOrDownLook) {
    const struct {
        int frame;
        const char* after;
    } cases[] = {{2, "mouse_normal"}, {3, "mouse_normal"}, {4, "mouse_checked"}};
    for (const auto& c : cases) {
        clipA->gotoAndStop(c.frame);
        a->mouseUpStage({0, 0});
        EXPECT_EQ(clipA->currentLabel(), c.after) << c.frame;
    }
    clipA->gotoAndStop(2);
    // A press elsewhere changes nothing; only the release resets the look.
    a->mouseDownStage({0, 0});
    EXPECT_EQ(clipA->currentLabel(), "mouse_over");
}

TEST_F(ButtonTest, hiddenClipGetsNoEvents) {
    a->hide();
    EXPECT_FALSE(a->visible());
    click(50, 20);
    EXPECT_THAT(journal, ElementsAre("stage:down", "stage:up"));
    a->show();
    EXPECT_TRUE(a->visible());
}

TEST_F(ButtonTest, positionIsTheOneSetThroughTheControl) {
    // Moving the clip directly goes unnoticed by the control, which answers with the position last
    // set through it. The setters below write both.
    clipA->setX(30);
    EXPECT_EQ(a->x(), 0);
    a->setX(12);
    a->setY(7);
    EXPECT_EQ(a->x(), 12);
    EXPECT_EQ(a->y(), 7);
    EXPECT_DOUBLE_EQ(clipA->x(), 12);
    EXPECT_DOUBLE_EQ(clipA->y(), 7);
}

TEST_F(ButtonTest, destroyEndsListenersAndSubscription) {
    a->destroy();
    a->destroy();
    EXPECT_FALSE(a->visible());
    EXPECT_EQ(a->source(), nullptr);
    EXPECT_FALSE(clipA->hasEventListener(rt::MouseEvent::MOUSE_DOWN));
    // False means there was no subscription left to end.
    EXPECT_FALSE(Zyfo_InputMouse::getInstance()->unsuscribeStage(a));
    // destroy lets go of the clip but does not take it off its layer; that is left to whoever
    // placed it.
    EXPECT_EQ(clipA->parent(), Zyfo_Stage::getLayerById(Zyfo_StageLayerTypes::INTERFACE).get());
    click(50, 20);
    EXPECT_THAT(journal, ElementsAre("stage:down", "stage:up"));
}

TEST_F(ButtonTest, aCallbackMayDestroyItsButton) {
    auto clip = makeClip(buttonLabels(), 5, 0, 100);
    place(clip);
    std::shared_ptr<Zyfo_GenericButton> button;
    button = zyfo::make<Zyfo_GenericButton>("d", clip, [&](const std::string& type, const auto& self) {
        journal.push_back(type);
        if (type == "mouseDown") self->destroy();
    });
    std::weak_ptr<Zyfo_GenericButton> weak = button;
    // Drops the test's own reference. If the weak pointer has expired after the click, destroy
    // also ended what the listeners and the subscription held.
    button.reset();
    click(50, 120);
    EXPECT_TRUE(weak.expired());
    EXPECT_THAT(journal, ElementsAre("mouseOver", "mouseDown", "stage:up"));
}

// Making a button without a clip logs once, and each later call must do nothing instead of
// reaching for the clip.
TEST(Zyfo_GenericButtonNull, aNullClipLogsAndStaysInert) {
    LogCapture log;
    auto button = zyfo::make<Zyfo_GenericButton>("n", nullptr);
    EXPECT_THAT(log.messages(), ElementsAre("Zyfo_GenericButton::prepareButton;The source is null;Framework Error"));
    EXPECT_FALSE(button->visible());
    EXPECT_FALSE(button->enabled());
    EXPECT_FALSE(Zyfo_InputMouse::getInstance()->unsuscribeStage(button));
    button->setX(3);
    button->destroy();
}

// Text buttons.

TEST_F(ButtonTest, aTextButtonSetsItsTextAsHtml) {
    auto clip = makeClip(buttonLabels(), 5, 0, 100);
    auto tf = makeField("tfText", "drawn");
    clip->addChild(tf);
    auto button = zyfo::make<Zyfo_GenericButtonWithText>("t", clip, "<b>Play</b>");
    // The caption is given as HTML, but text() answers the plain text without tags.
    EXPECT_EQ(button->text(), "Play");
    EXPECT_TRUE(tf->isHtml());
    EXPECT_FALSE(tf->mouseEnabled());
    EXPECT_EQ(clip->currentLabel(), "mouse_normal");
    button->setText("<i>Go</i>");
    EXPECT_EQ(button->text(), "Go");
    button->destroy();
}

// A frame change writes the caption again, and the plain text must not be read as HTML a second
// time. In the fourth case the shown text is itself <b>Hi</b>; parsed again it would shrink to Hi.
// In the last one &lt; would turn into a bare <.
TEST_F(ButtonTest, aTextButtonKeepsThePlainTextAcrossFrameChanges) {
    const struct {
        const char* given;
        const char* shown;
    } cases[] = {{"<b>Play</b>", "Play"},
                 {"Tom &amp; Jerry", "Tom & Jerry"},
                 {"1 &lt; 2 &gt; 0", "1 < 2 > 0"},
                 {"&lt;b&gt;Hi&lt;/b&gt;", "<b>Hi</b>"},
                 {"&amp;lt;", "&lt;"}};
    for (const auto& c : cases) {
        auto clip = makeClip(buttonLabels(), 5, 0, 100);
        place(clip);
        auto tf = makeField("tfText");
        clip->addChild(tf);
        auto button = zyfo::make<Zyfo_GenericButtonWithText>("t", clip, c.given);
        move(50, 120);
        EXPECT_EQ(clip->currentLabel(), "mouse_over");
        EXPECT_EQ(button->text(), c.shown) << c.given;
        // A shown tag may stand in the field's HTML only in escaped form, and the bold of the
        // first case is not kept either.
        EXPECT_EQ(tf->htmlText().find("<b>"), std::string::npos) << tf->htmlText();
        click(50, 120);
        move(600, 300);
        EXPECT_EQ(button->text(), c.shown) << c.given;
        button->destroy();
        // Clears the spot, so that the clip of the next case gets the pointer.
        Zyfo_Stage::removeElement(clip);
    }
}

TEST_F(ButtonTest, aTextButtonWithoutItsFieldLogsAndWorks) {
    LogCapture log;
    auto clip = makeClip(buttonLabels(), 5, 0, 100);
    place(clip);
    auto button = zyfo::make<Zyfo_GenericButtonWithBitmapText>("t", clip, "Play", noting(journal), 4, 5);
    EXPECT_EQ(button->text(), "");
    button->setText("x");
    // One entry comes from the constructor and one from setText. Reading text() without a field
    // answers an empty string and logs nothing.
    EXPECT_THAT(log.messages(),
                ElementsAre("Zyfo_GenericButtonWithText::Zyfo_GenericButtonWithText; The button textfield is null;"
                            "Framework Error",
                            "Zyfo_GenericButtonWithText::text; The button textfield is null;Framework Error"));
    click(50, 120);
    EXPECT_THAT(journal, ElementsAre("t:mouseOver", "t:mouseDown", "t:mouseUp"));
    EXPECT_EQ(clip->currentLabel(), "mouse_normal");
    button->destroy();
}
