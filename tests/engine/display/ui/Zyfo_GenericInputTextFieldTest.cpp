/*
 * Checks a wrapper that turns the focus and key events of an input text field into callbacks with
 * a type name. The tests inject text, keys and clicks through the stage and compare the journal
 * that the callback fills. Several of them let two listeners meet on one field, since the wrapper
 * adds no listener for an event kind the field already hears. The rest cover limits, plain text
 * and wrappers that are destroyed or were made without a field or a callback.
 */
#include "engine/display/ui/Zyfo_GenericInputTextField.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/Zyfo_Make.h"
#include "engine/log_capture.h"
#include "platform/keys.h"
#include "UiTestSupport.h"

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using namespace uitest;

namespace {

class InputFieldTest : public UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        tf = makeField("tfInput");
        tf->setType(rt::TextField::Type::INPUT);
        tf->setX(10);
        tf->setY(10);
        tf->setWidth(200);
        tf->setHeight(30);
        root->addChild(tf);
        input = wrap("cmd", journal);
    }
    // Puts another wrapper on the same field. The journal is held by reference and must outlive
    // the wrapper. An enterKey entry also carries the text at that moment, as in
    // "cmd:enterKey=abc".
    std::shared_ptr<Zyfo_GenericInputTextField> wrap(const std::string& id, Journal& j) {
        return zyfo::make<Zyfo_GenericInputTextField>(
            id, tf, [&j](const std::string& type, const std::shared_ptr<Zyfo_GenericInputTextField>& w) {
                j.push_back(w->id() + ":" + type + (type == "enterKey" ? "=" + w->text() : ""));
            });
    }
    void enter() { stage->injectKeyDown(rt::key::ENTER, 13); }

    std::shared_ptr<rt::TextField> tf;
    std::shared_ptr<Zyfo_GenericInputTextField> input;
};

}  // namespace

TEST_F(InputFieldTest, enterReportsOnceWithTheTypedText) {
    input->setFocus();
    stage->injectTextInput("abc");
    // A key press other than Enter is not reported and adds no character either: the text stays
    // abc, since characters come through injectTextInput.
    stage->injectKeyDown('D', 'd');
    enter();
    EXPECT_THAT(journal, ElementsAre("cmd:focusIn", "cmd:enterKey=abc"));
}

TEST_F(InputFieldTest, focusInAndOut) {
    input->setFocus();
    // The press takes the focus from the field, and focusOut is reported before the stage hears of
    // the press.
    click(600, 400);
    EXPECT_THAT(journal, ElementsAre("cmd:focusIn", "cmd:focusOut", "stage:down", "stage:up"));
}

TEST_F(InputFieldTest, setFocusOffTheStageDoesNothing) {
    root->removeChild(tf.get());
    input->setFocus();
    EXPECT_EQ(stage->focus(), nullptr);
    EXPECT_THAT(journal, IsEmpty());
}

TEST_F(InputFieldTest, maxCharsLimitsTheField) {
    // Zero is the field's starting value and means no limit.
    EXPECT_EQ(input->maxChars(), 0);
    input->setMaxChars(15);
    EXPECT_EQ(input->maxChars(), 15);
    EXPECT_EQ(tf->maxChars, 15);
    input->setFocus();
    // Sixteen letters against a limit of 15: the final p is dropped.
    stage->injectTextInput("abcdefghijklmnop");
    EXPECT_EQ(input->text(), "abcdefghijklmno");
}

TEST_F(InputFieldTest, textIsPlain) {
    // Unlike a button's caption, the text is not parsed as HTML, so the tags stay visible
    // characters.
    input->setText("<b>x</b>");
    EXPECT_EQ(tf->text(), "<b>x</b>");
    EXPECT_FALSE(tf->isHtml());
    EXPECT_EQ(input->text(), "<b>x</b>");
}

TEST_F(InputFieldTest, aSecondWrapperHearsNothingAndTheFirstKeepsWorking) {
    Journal other;
    // The first wrapper already holds the event kinds, so the second adds none. Destroying the
    // second must then not remove those of the first.
    auto second = wrap("second", other);
    input->setFocus();
    enter();
    second->destroy();
    enter();
    EXPECT_THAT(other, IsEmpty());
    EXPECT_THAT(journal, ElementsAre("cmd:focusIn", "cmd:enterKey=", "cmd:enterKey="));
}

TEST_F(InputFieldTest, aKindTheFieldAlreadyHearsIsNotAdded) {
    // The fixture's wrapper goes first, to free the key event for the foreign listener below.
    input->destroy();
    int otherCode = 0;
    tf->addEventListener(rt::KeyboardEvent::KEY_DOWN, this, [&](rt::Event&) { ++otherCode; });
    input = wrap("late", journal);
    input->setFocus();
    enter();
    EXPECT_EQ(otherCode, 1);
    // Only the occupied kind is skipped: focusIn is still reported, but Enter goes to the foreign
    // listener alone.
    EXPECT_THAT(journal, ElementsAre("late:focusIn"));
    tf->removeListenersOf(this);
}

TEST_F(InputFieldTest, afterDestroyNothingIsReported) {
    input->destroy();
    input->destroy();
    input->setFocus();
    enter();
    stage->setFocus(nullptr);
    EXPECT_THAT(journal, IsEmpty());
    // The field itself is left where it was; only the wrapper's hold on it ends, and maxChars()
    // then answers -1.
    EXPECT_EQ(tf->parent(), root.get());
    EXPECT_EQ(input->maxChars(), -1);
}

TEST(Zyfo_GenericInputTextFieldNull, nullFieldOrCallbackLeavesAnInertWrapper) {
    LogCapture log;
    auto noCallback = zyfo::make<Zyfo_GenericInputTextField>("a", std::make_shared<rt::TextField>(), nullptr);
    auto neither = zyfo::make<Zyfo_GenericInputTextField>("b", nullptr, nullptr);
    // With both missing only the field is reported, so it is checked before the callback.
    EXPECT_THAT(log.messages(),
                ElementsAre("Zyfo_GenericInputTextField::Zyfo_GenericInputTextField;Callback is null;Framework Error",
                            "Zyfo_GenericInputTextField::Zyfo_GenericInputTextField;TextField is null;Framework Error"));
    for (const auto& w : {noCallback, neither}) {
        // The id given to the constructor is not kept by a wrapper that could not be set up.
        EXPECT_EQ(w->id(), "");
        EXPECT_EQ(w->maxChars(), -1);
        EXPECT_EQ(w->text(), "");
        w->setText("x");
        w->setMaxChars(3);
        w->setFocus();
        w->destroy();
    }
}
