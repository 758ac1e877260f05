/*
 * Drives pointer, keyboard, focus and text input through the stage's inject calls on one small
 * display tree, and checks which object is the target and in what order listeners hear each event.
 * Scene builds the tree and a clock the case controls, record() turns events into one string to
 * compare, and the table cases ask hitTarget() directly. The runtime is a single shared instance:
 * Scene resets it before taking the stage and again when destroyed, so a case has one Scene at a
 * time and makes it first.
 */
#include <gtest/gtest.h>

#include "platform/display.h"
#include "platform/keys.h"
#include "platform/runtime.h"

using namespace rt;

namespace {

// Only its address matters, as the key under which listeners are registered; the value is not
// read.
int listenerKey;

// x and y place the rectangle inside the sprite and do not move the sprite. The button therefore
// sits at x 0 of the panel, with its drawing starting at 30.
std::shared_ptr<Sprite> filledSprite(const std::string& name, double x, double y, double w, double h) {
    auto s = std::make_shared<Sprite>();
    s->setName(name);
    s->graphics().beginFill(0x808080);
    s->graphics().drawRect(x, y, w, h);
    return s;
}

// stage
//  +- back    (0..100 x 0..100, own graphics)
//  +- panel   (at x 50, no graphics of its own)
//      +- shape   (panel 0..20, stage 50..70)
//      +- button  (panel 30..50, stage 80..100)
//          +- label (a shape over the button's left half)
struct Scene {
    std::shared_ptr<Stage> stage;
    std::shared_ptr<Sprite> back, panel, button;
    std::shared_ptr<Shape> shape, label;
    // In milliseconds. Time stands still unless a case changes this, so click timing does not
    // depend on how fast the test runs.
    int clock = 0;
    Scene() {
        Runtime::instance().resetForTests();
        // The lambda keeps a pointer to this Scene, so a Scene must stay where it was built and
        // the destructor must take the clock away.
        Runtime::instance().setClock([this] { return clock; });
        stage = Runtime::instance().stage();
        back = filledSprite("back", 0, 0, 100, 100);
        panel = std::make_shared<Sprite>();
        panel->setName("panel");
        panel->setX(50);
        shape = std::make_shared<Shape>();
        shape->setName("shape");
        shape->graphics().beginFill(0);
        shape->graphics().drawRect(0, 0, 20, 20);
        button = filledSprite("button", 30, 0, 20, 20);
        label = std::make_shared<Shape>();
        label->setName("label");
        label->graphics().beginFill(0);
        label->graphics().drawRect(30, 0, 10, 20);
        // Added first, so back lies below the panel and is hit only where nothing above it takes
        // the pointer.
        stage->addChild(back);
        stage->addChild(panel);
        panel->addChild(shape);
        panel->addChild(button);
        button->addChild(label);
    }
    ~Scene() {
        Runtime::instance().setClock(nullptr);
        Runtime::instance().resetForTests();
    }
    // hitTarget() gives the stage, not null, when nothing is hit. The stage is compared by pointer
    // and reported under a fixed word.
    std::string targetAt(double x, double y) {
        auto* t = stage->hitTarget(x, y);
        return t == stage.get() ? "stage" : t->name();
    }
    // Records "<type>@<currentTarget>" for each listed type on each listed object.
    void record(std::string& log, std::initializer_list<EventDispatcher*> on, std::initializer_list<const char*> types) {
        // The log is held by reference and must live as long as events are injected. currentTarget
        // is the object whose listener is running, so an event that bubbles leaves one entry for
        // each recorded object it passes.
        for (auto* d : on)
            for (const char* t : types)
                d->addEventListener(t, &listenerKey, [&log, this](Event& e) {
                    auto* cur = static_cast<DisplayObject*>(e.currentTarget());
                    log += e.type() + "@" + (cur == stage.get() ? std::string("stage") : cur->name()) + " ";
                });
    }
};

}  // namespace

// setup changes a fresh Scene before the point is tested, so rows do not affect each other.
struct TargetCase {
    const char* name;
    std::function<void(Scene&)> setup;
    double x, y;
    const char* expected;
};
// Lets gtest print the row's name instead of the raw bytes of the struct.
void PrintTo(const TargetCase& c, std::ostream* os) { *os << c.name; }

class PointerTarget : public ::testing::TestWithParam<TargetCase> {};

TEST_P(PointerTarget, TopmostVisibleObjectThatTakesPointerEvents) {
    Scene s;
    GetParam().setup(s);
    EXPECT_EQ(s.targetAt(GetParam().x, GetParam().y), GetParam().expected) << GetParam().name;
}

// Names become part of the test names, so they must be unique and use only letters, digits and
// underscores. At y 10, x 10 is over back alone, 60 is over the shape, 85 is over the label and
// the button under it, and 95 is over the button beside the label. In the scaled row, y 90 divided
// by 5 is 18, inside the button's height of 20.
INSTANTIATE_TEST_SUITE_P(
    Table, PointerTarget,
    ::testing::Values(
        TargetCase{"background", [](Scene&) {}, 10, 10, "back"},
        TargetCase{"shape_goes_to_its_container", [](Scene&) {}, 60, 10, "panel"},
        TargetCase{"button_own_graphics", [](Scene&) {}, 95, 10, "button"},
        TargetCase{"shape_inside_button_goes_to_button", [](Scene&) {}, 85, 10, "button"},
        TargetCase{"nothing_is_the_stage", [](Scene&) {}, 300, 300, "stage"},
        TargetCase{"button_not_enabled_lets_through", [](Scene& s) { s.button->setMouseEnabled(false); }, 95, 10, "back"},
        TargetCase{"button_not_enabled_label_lets_through", [](Scene& s) { s.button->setMouseEnabled(false); }, 85, 10, "back"},
        TargetCase{"panel_no_mouse_children_takes_hit", [](Scene& s) { s.panel->setMouseChildren(false); }, 95, 10, "panel"},
        TargetCase{"panel_no_mouse_children_nor_enabled", [](Scene& s) {
            // With children off the panel would take the hit for them; with itself off too, the
            // whole branch lets the pointer through.
            s.panel->setMouseChildren(false); s.panel->setMouseEnabled(false); }, 95, 10, "back"},
        TargetCase{"panel_not_enabled_still_has_button", [](Scene& s) { s.panel->setMouseEnabled(false); }, 95, 10, "button"},
        TargetCase{"panel_not_enabled_shape_lets_through", [](Scene& s) { s.panel->setMouseEnabled(false); }, 60, 10, "back"},
        TargetCase{"invisible_button", [](Scene& s) { s.button->setVisible(false); }, 95, 10, "back"},
        TargetCase{"invisible_panel", [](Scene& s) { s.panel->setVisible(false); }, 60, 10, "back"},
        TargetCase{"invisible_label_still_button_graphics", [](Scene& s) { s.label->setVisible(false); }, 95, 10, "button"},
        TargetCase{"background_disabled_is_stage", [](Scene& s) { s.back->setMouseEnabled(false); }, 10, 10, "stage"},
        TargetCase{"scaled_panel", [](Scene& s) { s.panel->setScaleY(5); }, 95, 90, "button"},
        TargetCase{"outside_the_mask", [](Scene& s) {
            // The mask covers x 0 to 90, so the button's part at 95 is cut away and back is hit.
            auto m = filledSprite("mask", 0, 0, 90, 100); s.stage->addChild(m); s.panel->mask = m; }, 95, 10, "back"},
        TargetCase{"inside_the_mask", [](Scene& s) {
            // The mask is the topmost child at 85, yet the button is the target: an object in use
            // as a mask takes no hit itself.
            auto m = filledSprite("mask", 0, 0, 90, 100); s.stage->addChild(m); s.panel->mask = m; }, 85, 10, "button"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(PointerEvents, PressReleaseClickAndStageCoordinates) {
    Scene s;
    std::string log;
    s.record(log, {s.button.get(), s.back.get(), s.stage.get()},
             {MouseEvent::MOUSE_DOWN, MouseEvent::MOUSE_UP, MouseEvent::CLICK});
    double localX = -1, stageX = -1;
    // Registered under &s, because record() has already used listenerKey for this type on the
    // button.
    s.button->addEventListener(MouseEvent::MOUSE_DOWN, &s, [&](Event& e) {
        auto& m = static_cast<MouseEvent&>(e);
        localX = m.localX;
        stageX = m.stageX;
        EXPECT_TRUE(m.buttonDown);
    });
    s.stage->injectMouseDown(95.5, 10.25);
    EXPECT_EQ(stageX, 95.5);
    // 95.5 less the panel's 50; the button adds nothing, as its own x is 0.
    EXPECT_EQ(localX, 45.5);
    // Back is recorded as well but stays silent: it is a sibling of the panel, not on the button's
    // path to the stage.
    EXPECT_EQ(log, "mouseDown@button mouseDown@stage ");
    log.clear();
    s.stage->injectMouseUp(96, 11);
    // The release bubbles all the way to the stage before the click starts.
    EXPECT_EQ(log, "mouseUp@button mouseUp@stage click@button click@stage ");
    log.clear();
    // Press on one object, release on another: no click.
    s.stage->injectMouseDown(95, 10);
    s.stage->injectMouseUp(10, 10);
    EXPECT_EQ(log, "mouseDown@button mouseDown@stage mouseUp@back mouseUp@stage ");
}

TEST(PointerEvents, StopPropagationKeepsTheStageFromHearing) {
    Scene s;
    std::string log;
    s.record(log, {s.stage.get()}, {MouseEvent::MOUSE_DOWN, MouseEvent::MOUSE_UP});
    s.button->addEventListener(MouseEvent::MOUSE_DOWN, &listenerKey, [](Event& e) { e.stopPropagation(); });
    s.stage->injectMouseDown(95, 10);
    EXPECT_EQ(log, "");
    s.stage->injectMouseUp(95, 10);
    // Stopping applied to that one press only; the release is a new event and reaches the stage.
    EXPECT_EQ(log, "mouseUp@stage ");
}

TEST(PointerEvents, DoubleClickOnlyWhereEnabled) {
    struct Case {
        const char* name;
        bool onStage;  // the empty stage, else the button
        bool enabled;
        // Time from the first click to the second. 200 counts as a double click and 900 does not,
        // so the limit lies between them.
        int gapMs;
        // In a double click the second click is replaced: the log has click then doubleClick, not
        // two clicks followed by it.
        const char* expected;
    } cases[] = {
        {"enabled, quick", false, true, 200, "click doubleClick "},
        {"enabled, slow", false, true, 900, "click click "},
        {"not enabled", false, false, 200, "click click "},
        {"stage switched on", true, true, 200, "click doubleClick "},
        {"stage off", true, false, 200, "click click "},
    };
    for (auto& c : cases) {
        // A new Scene for each row, so the last click of one row cannot pair with the first of the
        // next.
        Scene s;
        std::string log;
        s.button->setDoubleClickEnabled(c.enabled);
        s.stage->doubleClickEnabled = c.enabled;
        EventDispatcher* target = c.onStage ? static_cast<EventDispatcher*>(s.stage.get()) : s.button.get();
        target->addEventListener(MouseEvent::CLICK, &listenerKey, [&](Event& e) {
            // Counts only events aimed at the object itself and ignores those bubbling up from a
            // child.
            if (e.target() == target) log += e.type() + " ";
        });
        target->addEventListener(MouseEvent::DOUBLE_CLICK, &listenerKey, [&](Event& e) {
            if (e.target() == target) log += e.type() + " ";
        });
        // 500 is beyond every drawing, so the stage itself is hit; 95 is on the button, clear of
        // its label.
        double x = c.onStage ? 500 : 95;
        s.clock = 1000;
        s.stage->injectMouseDown(x, 10);
        s.stage->injectMouseUp(x, 10);
        s.clock += c.gapMs;
        s.stage->injectMouseDown(x, 10);
        s.stage->injectMouseUp(x, 10);
        EXPECT_EQ(log, c.expected) << c.name;
    }
}

TEST(PointerEvents, OverOutAndRollWhenTheObjectUnderThePointerChanges) {
    Scene s;
    std::string log;
    s.record(log, {s.back.get(), s.panel.get(), s.button.get()},
             {MouseEvent::MOUSE_OVER, MouseEvent::MOUSE_OUT, MouseEvent::ROLL_OVER, MouseEvent::ROLL_OUT});
    s.stage->injectMouseMove(10, 10);
    EXPECT_EQ(log, "mouseOver@back rollOver@back ");
    log.clear();
    s.stage->injectMouseMove(12, 12);  // same object: nothing
    EXPECT_EQ(log, "");
    s.stage->injectMouseMove(95, 10);
    // Over and out bubble, so the panel hears the button's mouseOver. Roll events go to each
    // object newly entered, the outer one first.
    EXPECT_EQ(log, "mouseOut@back rollOut@back mouseOver@button mouseOver@panel rollOver@panel rollOver@button ");
    log.clear();
    s.stage->injectMouseMove(60, 10);  // onto the panel's shape: still inside the panel
    // The panel hears the button's mouseOut and then its own mouseOver, but no roll event, since
    // the pointer never left its area.
    EXPECT_EQ(log, "mouseOut@button mouseOut@panel rollOut@button mouseOver@panel ");
    log.clear();
    s.stage->injectMouseMove(500, 500);
    // Now the panel is left as well, and its rollOut follows.
    EXPECT_EQ(log, "mouseOut@panel rollOut@panel ");
}

TEST(PointerEvents, MoveAndWheelCarryPositionAndDelta) {
    Scene s;
    double x = 0, y = 0;
    int delta = 0;
    s.stage->addEventListener(MouseEvent::MOUSE_MOVE, &listenerKey, [&](Event& e) {
        x = static_cast<MouseEvent&>(e).stageX;
        y = static_cast<MouseEvent&>(e).stageY;
    });
    s.stage->addEventListener(MouseEvent::MOUSE_WHEEL, &listenerKey, [&](Event& e) { delta = static_cast<MouseEvent&>(e).delta; });
    s.stage->injectMouseMove(12.75, 3.5);
    EXPECT_EQ(x, 12.75);
    EXPECT_EQ(y, 3.5);
    EXPECT_EQ(s.stage->pointerX(), 12.75);
    EXPECT_EQ(s.back->mouseX(), 12.75);
    // Local positions may be negative: 12.75 - 50 = -37.25, left of the panel.
    EXPECT_EQ(s.button->mouseX(), 12.75 - 50);
    s.stage->injectMouseWheel(95, 10, -3);
    // The delta arrives with its sign and size unchanged.
    EXPECT_EQ(delta, -3);
}

TEST(Keyboard, KeysGoToTheFocusThenBubbleToTheStage) {
    Scene s;
    std::string log;
    s.record(log, {s.button.get(), s.panel.get(), s.stage.get()},
             {KeyboardEvent::KEY_DOWN, KeyboardEvent::KEY_UP, FocusEvent::FOCUS_IN, FocusEvent::FOCUS_OUT});
    uint32_t code = 0;
    s.stage->addEventListener(KeyboardEvent::KEY_DOWN, &s, [&](Event& e) { code = static_cast<KeyboardEvent&>(e).keyCode; });
    s.stage->injectKeyDown(key::ENTER, 13);
    // With no focus set, the stage is the target of keys.
    EXPECT_EQ(log, "keyDown@stage ");
    EXPECT_EQ(code, 13u);
    log.clear();
    s.stage->setFocus(s.button.get());
    EXPECT_EQ(log, "focusIn@button focusIn@panel focusIn@stage ");
    log.clear();
    s.stage->injectKeyDown(65, 'a');
    s.stage->injectKeyUp(65, 'a');
    EXPECT_EQ(log, "keyDown@button keyDown@panel keyDown@stage keyUp@button keyUp@panel keyUp@stage ");
    log.clear();
    s.stage->setFocus(s.panel.get());
    // The old focus hears focusOut through its whole path before the new one hears focusIn.
    EXPECT_EQ(log, "focusOut@button focusOut@panel focusOut@stage focusIn@panel focusIn@stage ");
    log.clear();
    // An object taken off the stage no longer has the focus.
    s.stage->removeChild(s.panel.get());
    EXPECT_EQ(s.stage->focus(), nullptr);
    s.stage->injectKeyDown(66, 'b');
    // The exact string also shows that taking the focused object away sent no focusOut to the
    // recorded objects.
    EXPECT_EQ(log, "keyDown@stage ");
    // Focus can only go to an object on the stage.
    s.stage->setFocus(s.button.get());
    // The button is still a child of the panel, but the panel itself is off the stage, so the
    // request changes nothing.
    EXPECT_EQ(s.stage->focus(), nullptr);
}

TEST(StageProps, SizesAndResize) {
    Scene s;
    int resized = 0;
    s.stage->addEventListener(Event::RESIZE, &listenerKey, [&](Event&) { ++resized; });
    EXPECT_EQ(s.stage->fullScreenWidth(), 960);
    s.stage->setStageSize(960, 640);
    // Setting the size the stage already has sends no resize event.
    EXPECT_EQ(resized, 0);
    s.stage->setStageSize(1024, 768);
    EXPECT_EQ(resized, 1);
    EXPECT_EQ(s.stage->stageWidth(), 1024);
    s.stage->setFrameRate(-1);
    // A negative rate is not taken over; the rate reads 24.
    EXPECT_EQ(s.stage->frameRate(), 24);
}

TEST(TextInput, PressFocusesAnInputFieldTypingAndBackspaceEditIt) {
    Scene s;
    auto field = std::make_shared<TextField>();
    field->setName("field");
    field->setType(TextField::Type::INPUT);
    // The field covers stage x 200 to 300 and the label 400 to 500, so the presses at 210 and 410
    // hit one each.
    field->setX(200);
    field->setWidth(100);
    field->setHeight(20);
    s.stage->addChild(field);
    auto label = std::make_shared<TextField>();  // a plain dynamic field
    label->setName("label");
    label->setX(400);
    label->setWidth(100);
    label->setHeight(20);
    s.stage->addChild(label);
    std::string log;
    s.record(log, {field.get()}, {FocusEvent::FOCUS_IN, FocusEvent::FOCUS_OUT, TextEvent::TEXT_INPUT});

    s.stage->injectTextInput("lost");  // nothing has the focus yet
    EXPECT_EQ(field->text(), "");
    s.stage->injectMouseDown(210, 10);
    s.stage->injectMouseUp(210, 10);
    EXPECT_EQ(s.stage->focus(), field.get());
    EXPECT_EQ(log, "focusIn@field ");
    log.clear();
    s.stage->injectTextInput("abc");
    s.stage->injectTextInput("ñ");
    EXPECT_EQ(field->text(), "abcñ");
    s.stage->injectKeyDown(key::BACKSPACE, 8);
    s.stage->injectKeyUp(key::BACKSPACE, 8);
    // "ñ" takes two bytes in UTF-8; backspace removes the whole character, not its last byte.
    EXPECT_EQ(field->text(), "abc");
    // Two entries for the two typed texts: backspace edits the field without a textInput event.
    EXPECT_EQ(log, "textInput@field textInput@field ");
    log.clear();

    // A listener can keep typed text out.
    field->addEventListener(TextEvent::TEXT_INPUT, &s, [](Event& e) {
        // The event goes out before the text changes, so preventing its default keeps the
        // character from being added.
        if (static_cast<TextEvent&>(e).text == "x") e.preventDefault();
    });
    s.stage->injectTextInput("x");
    EXPECT_EQ(field->text(), "abc");
    log.clear();

    // A press on a dynamic field is a press elsewhere.
    s.stage->injectMouseDown(410, 10);
    // The press alone takes the focus away; no release is needed.
    EXPECT_EQ(s.stage->focus(), nullptr);
    EXPECT_EQ(log, "focusOut@field ");
    s.stage->injectTextInput("z");
    s.stage->injectKeyDown(key::BACKSPACE, 8);
    // Without a focus, neither typed text nor backspace reaches the field.
    EXPECT_EQ(field->text(), "abc");

    // A press elsewhere leaves a focus that is not a text field alone.
    s.stage->setFocus(s.button.get());
    s.stage->injectMouseDown(10, 10);
    EXPECT_EQ(s.stage->focus(), s.button.get());
}
