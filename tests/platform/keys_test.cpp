/*
 * Checks keyCodeFromSdl() against a table of SDL keycodes and the runtime codes they must become.
 * Several keys share a code: left and right modifiers do, and both Enter keys give 13. Keypad
 * digits have their own codes, 96 to 105, apart from the digit row.
 */
#include <gtest/gtest.h>

#include <SDL2/SDL_keycode.h>

#include "platform/keys.h"

using rt::keyCodeFromSdl;

TEST(KeyCodes, SdlKeysMapToTheRuntimeCodes) {
    // Letters give the upper-case code, so SDLK_a (97) becomes 65. A key without a runtime code
    // gives 0.
    struct Case {
        int32_t sdl;
        uint32_t code;
    } cases[] = {
        {SDLK_a, 65}, {SDLK_c, 67}, {SDLK_q, 81}, {SDLK_z, 90},
        {SDLK_0, 48}, {SDLK_5, 53}, {SDLK_9, 57},
        {SDLK_KP_0, 96}, {SDLK_KP_1, 97}, {SDLK_KP_9, 105},
        {SDLK_KP_MULTIPLY, 106}, {SDLK_KP_PLUS, 107}, {SDLK_KP_MINUS, 109}, {SDLK_KP_PERIOD, 110},
        {SDLK_KP_DIVIDE, 111}, {SDLK_KP_ENTER, 13},
        {SDLK_F1, 112}, {SDLK_F12, 123},
        {SDLK_LEFT, 37}, {SDLK_UP, 38}, {SDLK_RIGHT, 39}, {SDLK_DOWN, 40},
        {SDLK_LSHIFT, 16}, {SDLK_RSHIFT, 16}, {SDLK_LCTRL, 17}, {SDLK_RCTRL, 17},
        {SDLK_LALT, 18}, {SDLK_RALT, 18}, {SDLK_CAPSLOCK, 20},
        {0xF1 /* ñ */, 192}, {SDLK_COMMA, 188}, {SDLK_PERIOD, 190}, {SDLK_MINUS, 189}, {SDLK_LESS, 226},
        {SDLK_PAGEUP, 33}, {SDLK_PAGEDOWN, 34}, {SDLK_END, 35}, {SDLK_HOME, 36},
        {SDLK_INSERT, 45}, {SDLK_DELETE, 46}, {SDLK_NUMLOCKCLEAR, 144},
        {SDLK_TAB, 9}, {SDLK_BACKSPACE, 8}, {SDLK_SPACE, 32}, {SDLK_RETURN, 13}, {SDLK_ESCAPE, 27},
        {SDLK_UNKNOWN, 0}, {SDLK_VOLUMEUP, 0},
    };
    for (auto& c : cases) EXPECT_EQ(keyCodeFromSdl(c.sdl), c.code) << "SDL keycode " << c.sdl;
}
