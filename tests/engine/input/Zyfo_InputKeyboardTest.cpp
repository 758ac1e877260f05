/*
 * Presses and releases are injected into the runtime's stage, and the tests read what the keyboard
 * tracker makes of them: its held list, its answer to combinations and the calls to its
 * subscribers. KeyRecorder writes down each call together with the tracker's answers at that
 * moment, which shows whether the list changes before or after the delivery. The tracker is one
 * shared instance, so SetUp() resets the runtime and then connects the tracker to the stage, and
 * tests that subscribe recorders also take them off again. The last test needs no stage and
 * compares the key table with the codes the runtime gives for SDL keys.
 */
#include "engine/system/input/Zyfo_InputKeyboard.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include "engine/system/input/Zyfo_KeyCodes.h"
#include "platform/keys.h"
#include "platform/runtime.h"

using K = Zyfo_KeyCodes;
using Codes = std::vector<uint32_t>;

namespace {

// Writes what it hears, with what the tracker answered at that moment.
class KeyRecorder : public rt::Object, public IKeyPressed {
public:
    // The journal is held by reference and shared by the recorders of a test, so it shows the
    // order between them and has to outlive them.
    KeyRecorder(std::string name, std::vector<std::string>& j) : name(std::move(name)), journal(j) {}
    void onKeyDown(int k) override { note("down", k); }
    void onKeyUp(int k) override { note("up", k); }
    std::string name;
    std::vector<std::string>& journal;
    // Runs after the line is written, so a test can change the subscriptions in the middle of a
    // delivery.
    std::function<void(int)> onKey;

private:
    void note(const char* what, int k) {
        auto* kb = Zyfo_InputKeyboard::getInstance();
        std::string held;
        for (uint32_t c : kb->getPressedKeys()) held += (held.empty() ? "" : " ") + std::to_string(c);
        // A line reads, for example, A.down 16 held=yes [16]: the recorder, the event, the key,
        // whether that key is held, and the whole held list.
        journal.push_back(name + "." + what + " " + std::to_string(k) + " held=" +
                          (kb->isKeyDown(static_cast<uint32_t>(k)) ? "yes" : "no") + " [" + held + "]");
        if (onKey) onKey(k);
    }
};

class KeyboardTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The reset must come first, so that the stage fetched next is the one the tracker listens
        // to and the tests inject into.
        rt::Runtime::instance().resetForTests();
        stage = rt::Runtime::instance().stage();
        kb = Zyfo_InputKeyboard::getInstance();
        kb->init(stage);
    }
    void down(uint32_t k) { stage->injectKeyDown(k, 0); }
    void up(uint32_t k) { stage->injectKeyUp(k, 0); }

    std::shared_ptr<rt::Stage> stage;
    // Not owned: it points to the shared instance.
    Zyfo_InputKeyboard* kb = nullptr;
};

}  // namespace

// Scripts of presses (+k) and releases (-k) against the held list and a combination.
TEST_F(KeyboardTest, HeldListOrderUniquenessRepeatAndCombos) {
    // Key codes are positive, so the sign is free to tell a press from a release.
    struct Case {
        const char* name;
        std::vector<int> script;
        Codes held;
        bool ctrlShiftC;
    };
    // Kept as int, because the scripts negate them and an unsigned code would wrap around.
    const int S = K::KEY_SHIFT, C = K::KEY_CRTL, KC = K::KEY_C;
    const Case cases[] = {
        {"shift ctrl c", {+S, +C, +KC}, {16, 17, 67}, true},
        {"pressed in another order, held ascending", {+KC, +S, +C}, {16, 17, 67}, true},
        {"ctrl released", {+S, +C, +KC, -C}, {16, 67}, false},
        {"auto-repeat holds once, one release frees it", {+KC, +KC, +KC, -KC}, {}, false},
        {"release of a key not held changes nothing", {+S, -C}, {16}, false},
        {"combination with an extra key held", {+K::KEY_A, +S, +C, +KC}, {16, 17, 65, 67}, true},
    };
    for (const auto& c : cases) {
        // The cases share one tracker, so keys left from the case before must go first.
        kb->clearKeys();
        for (int step : c.script) step > 0 ? down(step) : up(-step);
        EXPECT_EQ(kb->getPressedKeys(), c.held) << c.name;
        // The combination is asked for in another order than the held list, so order must not
        // matter, and neither do further keys that are held.
        EXPECT_EQ(kb->isComboDown({K::KEY_CRTL, K::KEY_SHIFT, K::KEY_C}), c.ctrlShiftC) << c.name;
    }
    // A combination of no keys counts as down, as there is none that is missing.
    EXPECT_TRUE(kb->isComboDown({}));
    kb->clearKeys();
    EXPECT_TRUE(kb->getPressedKeys().empty());
    EXPECT_FALSE(kb->isKeyDown(K::KEY_SHIFT));
}

TEST_F(KeyboardTest, SubscribersHearTheEventBeforeTheListChanges) {
    std::vector<std::string> j;
    auto a = std::make_shared<KeyRecorder>("A", j);
    auto b = std::make_shared<KeyRecorder>("B", j);
    kb->suscribe(a);
    kb->suscribe(b);
    kb->suscribe(a);  // listed once
    kb->suscribe(nullptr);
    // The first press is heard with held=no, because the list changes after the delivery. The
    // repeat and the release are heard with held=yes for the same reason.
    down(K::KEY_SHIFT);
    down(K::KEY_SHIFT);  // repeat: heard again, held already
    up(K::KEY_SHIFT);
    EXPECT_EQ(j, (std::vector<std::string>{"A.down 16 held=no []", "B.down 16 held=no []", "A.down 16 held=yes [16]",
                                           "B.down 16 held=yes [16]", "A.up 16 held=yes [16]",
                                           "B.up 16 held=yes [16]"}));
    j.clear();
    // Removing a subscriber a second time, or null, must leave the others subscribed.
    kb->unsuscribe(a);
    kb->unsuscribe(a);
    kb->unsuscribe(nullptr);
    down(K::KEY_ENTER);
    EXPECT_EQ(j, (std::vector<std::string>{"B.down 13 held=no []"}));
    // Taken off before the journal it writes to goes out of scope.
    kb->unsuscribe(b);
}

// A handler that unsubscribes the next subscriber and subscribes a new one: the removed
// one is skipped, the new one first hears the next event.
TEST_F(KeyboardTest, DeliveryRunsOverASnapshot) {
    std::vector<std::string> j;
    auto a = std::make_shared<KeyRecorder>("A", j);
    auto b = std::make_shared<KeyRecorder>("B", j);
    auto c = std::make_shared<KeyRecorder>("C", j);
    kb->suscribe(a);
    kb->suscribe(b);
    // Runs during the delivery of the press, while B is still waiting for its turn.
    a->onKey = [&](int) {
        kb->unsuscribe(b);
        kb->suscribe(c);
        a->onKey = nullptr;
    };
    down(K::KEY_Q);
    up(K::KEY_Q);
    // B has no line at all, and C is missing from the press although it was subscribed during it;
    // it begins with the release.
    EXPECT_EQ(j, (std::vector<std::string>{"A.down 81 held=no []", "A.up 81 held=yes [81]", "C.up 81 held=yes [81]"}));
    kb->unsuscribe(a);
    kb->unsuscribe(c);
}

TEST_F(KeyboardTest, SecondInitIsIgnored) {
    // A stage of its own, not the one from SetUp(): keys injected there must not reach the
    // tracker, while the first stage still works.
    auto other = std::make_shared<rt::Stage>(100, 100);
    kb->init(other);
    other->injectKeyDown(K::KEY_A, 0);
    EXPECT_FALSE(kb->isKeyDown(K::KEY_A));
    down(K::KEY_B);
    EXPECT_TRUE(kb->isKeyDown(K::KEY_B));
}

// The engine's table speaks the runtime's codes: what a real keyboard produces.
TEST(Zyfo_KeyCodes, MatchTheRuntimeCodesOfRealKeys) {
    struct Case {
        // SDL's key codes are signed, the engine's are not.
        int32_t sdl;
        uint32_t engine;
    };
    // The two sets differ even for letters: SDLK_q is the code of the small letter, 113, and KEY_Q
    // is 81. Several SDL keys may share one engine code, as the left and right shift do.
    const Case cases[] = {
        {SDLK_q, K::KEY_Q},         {SDLK_a, K::KEY_A},         {SDLK_z, K::KEY_Z},
        {SDLK_c, K::KEY_C},         {SDLK_0, K::KEY_0},         {SDLK_9, K::KEY_9},
        {SDLK_KP_0, K::KEY_KEYPAD0}, {SDLK_KP_9, K::KEY_KEYPAD9}, {SDLK_KP_PERIOD, K::KEY_KEYPADDOT},
        {SDLK_KP_PLUS, K::KEY_PLUS}, {SDLK_KP_MINUS, K::KEY_MINUS}, {SDLK_KP_MULTIPLY, K::KEY_ASTERISK},
        {SDLK_KP_DIVIDE, K::KEY_BAR}, {SDLK_LSHIFT, K::KEY_SHIFT}, {SDLK_RSHIFT, K::KEY_SHIFT},
        {SDLK_LCTRL, K::KEY_CRTL},   {SDLK_LALT, K::KEY_ALTGR},   {SDLK_CAPSLOCK, K::KEY_CAPSLOCK},
        {SDLK_LEFT, K::KEY_LEFT},    {SDLK_UP, K::KEY_UP},        {SDLK_RIGHT, K::KEY_RIGHT},
        {SDLK_DOWN, K::KEY_DOWN},    {SDLK_PAGEUP, K::KEY_PGUP},  {SDLK_PAGEDOWN, K::KEY_PGDOWN},
        {SDLK_END, K::KEY_END},      {SDLK_HOME, K::KEY_HOME},    {SDLK_INSERT, K::KEY_INSERT},
        {SDLK_DELETE, K::KEY_DELETE}, {SDLK_NUMLOCKCLEAR, K::KEY_NUMLOCK}, {SDLK_TAB, K::KEY_TAB},
        {SDLK_BACKSPACE, K::KEY_BACKSPACE}, {SDLK_SPACE, K::KEY_SPACE}, {SDLK_RETURN, K::KEY_ENTER},
        {SDLK_COMMA, K::KEY_COMMA},  {SDLK_PERIOD, K::KEY_DOT},   {SDLK_MINUS, K::KEY_DASH},
    };
    // The message names the key, since all rows fail on the same line.
    for (const auto& c : cases) EXPECT_EQ(rt::keyCodeFromSdl(c.sdl), c.engine) << SDL_GetKeyName(c.sdl);
    // These two have no row in the table above, so only their numbers are checked. The name holds
    // a letter outside ASCII, so the file must be read in the right encoding.
    EXPECT_EQ(K::KEY_Ñ, 192u);
    EXPECT_EQ(K::KEY_MINOR_MAJOR, 226u);
}
