/*
 * Checks the two controls that add state to a plain button: a check box that flips on release, and
 * a knob that is dragged within bounds. Both sets of tests work with injected pointer events and
 * read the clip's frame or position beside the journal. The check box part follows how the checked
 * state picks the frame, also when the box is disabled or the release falls elsewhere. The drag
 * part follows a press, the moves after it and the release, with the knob on a track at 100, 100,
 * so that stage points have to be converted.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/Zyfo_Make.h"
#include "engine/display/ui/Zyfo_GenericCheckBox.h"
#include "engine/display/ui/Zyfo_GenericCheckBoxWithText.h"
#include "engine/display/ui/Zyfo_GenericDragButton.h"
#include "engine/log_capture.h"
#include "UiTestSupport.h"

using ::testing::ElementsAre;
using namespace uitest;

namespace {

class CheckBoxTest : public UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        clip = makeClip();
        place(clip);
        // The callback notes the state and the frame as it finds them, which shows whether the
        // flip came before or after the call.
        box = zyfo::make<Zyfo_GenericCheckBox>("sound", clip, "sound",
                                               [this](const std::string& type, const auto& button) {
                                                   auto cb = std::dynamic_pointer_cast<Zyfo_GenericCheckBox>(button);
                                                   journal.push_back(type + (cb->checked() ? ":on" : ":off") + "@" +
                                                                     clip->currentLabel());
                                               });
    }
    void TearDown() override {
        box->destroy();
        UiFixture::TearDown();
    }
    std::shared_ptr<rt::MovieClip> clip;
    std::shared_ptr<Zyfo_GenericCheckBox> box;
};

}  // namespace

// A press leaves the over frame as it is, unlike on a plain button. The release flips the state
// and shows the matching over frame before the callback runs.
TEST_F(CheckBoxTest, startsUncheckedAndFlipsBeforeTheReleaseCallback) {
    EXPECT_FALSE(box->checked());
    EXPECT_EQ(box->value(), "sound");
    EXPECT_EQ(clip->currentLabel(), "mouse_normal");
    click(50, 20);
    EXPECT_EQ(clip->currentLabel(), "mouse_checked_over");
    move(600, 300);
    EXPECT_EQ(clip->currentLabel(), "mouse_checked");
    click(50, 20);
    EXPECT_EQ(clip->currentLabel(), "mouse_over");
    EXPECT_THAT(journal, ElementsAre("mouseOver:off@mouse_over", "mouseDown:off@mouse_over",
                                     "mouseUp:on@mouse_checked_over", "mouseOut:on@mouse_checked",
                                     "mouseOver:on@mouse_checked_over", "mouseDown:on@mouse_checked_over",
                                     "mouseUp:off@mouse_over"));
}

TEST_F(CheckBoxTest, settingCheckedShowsItsFrame) {
    box->setChecked(true);
    EXPECT_EQ(clip->currentLabel(), "mouse_checked");
    box->setChecked(false);
    EXPECT_EQ(clip->currentLabel(), "mouse_normal");
    // Setting the state in code changes the frame but calls nobody.
    EXPECT_TRUE(journal.empty());
}

TEST_F(CheckBoxTest, aReleaseAnywhereShowsTheStateWhateverTheFrame) {
    box->setChecked(true);
    // The clip is put on a frame that does not fit the state. A release on the empty stage then
    // picks the frame by the state alone: mouse_checked for frame 3 here, mouse_normal for frame 5
    // below.
    clip->gotoAndStop(3);
    click(600, 300);
    EXPECT_EQ(clip->currentLabel(), "mouse_checked");
    box->setChecked(false);
    clip->gotoAndStop(5);
    click(600, 300);
    EXPECT_EQ(clip->currentLabel(), "mouse_normal");
}

TEST_F(CheckBoxTest, disabledItShowsNormalAndKeepsItsState) {
    box->setChecked(true);
    box->setEnabled(false);
    // The disabled look hides the check mark, but the state behind it stays true.
    EXPECT_EQ(clip->currentLabel(), "mouse_normal");
    EXPECT_TRUE(box->checked());
    EXPECT_DOUBLE_EQ(clip->alpha(), 0.5);
    click(50, 20);  // on the disabled box: reaches the stage
    // The release reaches the box through the stage, and the frame follows the kept state again
    // even while disabled.
    EXPECT_EQ(clip->currentLabel(), "mouse_checked");
    EXPECT_TRUE(box->checked());
    EXPECT_THAT(journal, ElementsAre("stage:down", "stage:up"));
    // Enabling does not bring the checked frame back: from frame 1 the clip still shows
    // mouse_normal although the box is checked.
    clip->gotoAndStop(1);
    box->setEnabled(true);
    EXPECT_EQ(clip->currentLabel(), "mouse_normal");
}

TEST_F(CheckBoxTest, withTextSetsItsField) {
    LogCapture log;
    auto withField = makeClip(buttonLabels(), 5, 0, 100);
    auto tf = makeField("tfText", "drawn");
    withField->addChild(tf);
    auto a = zyfo::make<Zyfo_GenericCheckBoxWithText>("a", withField, "<b>Music</b>", "music");
    EXPECT_EQ(a->text(), "Music");
    EXPECT_EQ(a->value(), "music");
    EXPECT_FALSE(tf->mouseEnabled());
    a->setText("Sound");
    EXPECT_EQ(a->text(), "Sound");
    // This clip has no text field. The constructor and setText log one entry each, while text()
    // quietly answers an empty string.
    auto bare = zyfo::make<Zyfo_GenericCheckBoxWithText>("b", makeClip(), "x", "y");
    EXPECT_EQ(bare->text(), "");
    bare->setText("z");
    EXPECT_THAT(log.messages(),
                ElementsAre("Zyfo_GenericCheckBoxWithText::Zyfo_GenericCheckBoxWithText; The button textfield is "
                            "null;Framework Error",
                            "Zyfo_GenericCheckBoxWithText::text; The button textfield is null;Framework Error"));
    a->destroy();
    bare->destroy();
}

// The drag button: a 40 by 40 knob on a track.

namespace {

// The knob sits on a track at 100, 100, so its stage position is 100 more than its own x and y.
// Its bounds are 200 wide and 0 high, which lets x run from 0 to 200 and holds y at 0.
class DragTest : public UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        track = std::make_shared<rt::Sprite>();
        track->setX(100);
        track->setY(100);
        place(track);
        knob = makeClip(buttonLabels(), 5, 0, 0, 40, 40);
        track->addChild(knob);
        drag = zyfo::make<Zyfo_GenericDragButton>("knob", knob, rt::Rectangle{0, 0, 200, 0}, noting(journal));
    }
    void TearDown() override {
        drag->destroy();
        UiFixture::TearDown();
    }
    // Runs one update of the pointer dispatcher, which can report a drag as well as a move does.
    void step() { Zyfo_InputMouse::getInstance()->update(); }

    std::shared_ptr<rt::Sprite> track;
    std::shared_ptr<rt::MovieClip> knob;
    std::shared_ptr<Zyfo_GenericDragButton> drag;
};

}  // namespace

// Moves stay within the knob, so each one lands on it.
TEST_F(DragTest, followsThePointerAndReportsDrags) {
    down(110, 110);  // 10, 10 into the knob
    EXPECT_EQ(knob->currentLabel(), "mouse_down");
    journal.clear();
    move(130, 112);
    // The grip stays 10 into the knob: 130 - 100 - 10 = 20.
    EXPECT_DOUBLE_EQ(knob->x(), 20);
    EXPECT_DOUBLE_EQ(knob->y(), 0);  // held on the track
    step();
    step();  // the pointer stood still
    move(150, 110);
    move(170, 110);
    step();
    EXPECT_DOUBLE_EQ(knob->x(), 60);
    // Six calls give five reports: one for each of the three moves and one for each step that
    // follows a move. The step during which the pointer stood still adds none.
    EXPECT_THAT(journal, ElementsAre("knob:onDrag", "knob:onDrag", "knob:onDrag", "knob:onDrag", "knob:onDrag"));
    move(900, 110);
    // 900 - 100 - 10 would be 790; the right end of the bounds holds the knob at 200.
    EXPECT_DOUBLE_EQ(knob->x(), 200);
}

TEST_F(DragTest, aMoveOnTheKnobWhileDraggedIsNotStopped) {
    int stageMoves = 0;
    stage->addEventListener(rt::MouseEvent::MOUSE_MOVE, this, [&](rt::Event&) { ++stageMoves; });
    move(110, 110);
    // Before the press the button stops the move as usual. While dragging it lets the move
    // through, so the stage listener counts one.
    EXPECT_EQ(stageMoves, 0);
    down(110, 110);
    move(130, 110);
    EXPECT_EQ(stageMoves, 1);
    stage->removeListenersOf(this);
}

TEST_F(DragTest, releasedOnTheKnobReportsMouseUpTwice) {
    down(110, 110);
    move(130, 110);
    journal.clear();
    up(130, 110);
    // One report belongs to the release on the clip and the other to the end of the drag. The next
    // test, with the release off the knob, sees only the latter.
    EXPECT_THAT(journal, ElementsAre("knob:mouseUp", "knob:mouseUp"));
    EXPECT_EQ(knob->currentLabel(), "mouse_normal");
    move(150, 110);
    EXPECT_DOUBLE_EQ(knob->x(), 20);  // the drag has ended
}

TEST_F(DragTest, releasedElsewhereReportsMouseUpOnce) {
    down(110, 110);
    move(130, 400);  // the knob stays on its track, away from the pointer
    EXPECT_DOUBLE_EQ(knob->x(), 20);
    EXPECT_DOUBLE_EQ(knob->y(), 0);
    journal.clear();
    up(130, 400);
    // The release is not on the knob, so nothing stops it, and the stage subscriber is told before
    // the drag ends.
    EXPECT_THAT(journal, ElementsAre("stage:up", "knob:mouseUp"));
    move(170, 400);
    step();
    EXPECT_DOUBLE_EQ(knob->x(), 20);
    EXPECT_THAT(journal, ElementsAre("stage:up", "knob:mouseUp"));
}

TEST_F(DragTest, newBoundsTakeEffectAtTheNextPress) {
    down(110, 110);
    drag->setBounds({0, 0, 30, 0});
    move(130, 110);
    move(150, 110);
    // The bounds of the running drag still apply: 150 - 100 - 10 = 40, past the new limit of 30.
    EXPECT_DOUBLE_EQ(knob->x(), 40);
    up(150, 110);
    // The knob now covers stage x 140 to 180, so this press lands on it, again 10 in. It takes up
    // the new bounds, and the move to 170 asks for 60 but ends at 30.
    down(150, 110);
    move(170, 110);
    EXPECT_DOUBLE_EQ(knob->x(), 30);
    up(170, 110);
}

TEST_F(DragTest, destroyEndsTheDragAndTheMoveSubscription) {
    down(110, 110);
    // Destroyed in the middle of a drag, with no release. The move that follows must not shift the
    // knob, and no move subscription may be left.
    drag->destroy();
    move(130, 110);
    EXPECT_DOUBLE_EQ(knob->x(), 0);
    EXPECT_FALSE(Zyfo_InputMouse::getInstance()->unsuscribeMove(drag));
}
