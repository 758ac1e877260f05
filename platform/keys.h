// The runtime's numeric key codes (the same numbers the engine's key table uses).
#pragma once
#include <cstdint>

namespace rt {

// Key code for an SDL keycode (SDL_Keycode), 0 when the key has none.
uint32_t keyCodeFromSdl(int32_t sdlKeycode);

namespace key {
constexpr uint32_t BACKSPACE = 8, TAB = 9, ENTER = 13, SHIFT = 16, CONTROL = 17, ALT = 18, PAUSE = 19,
                   CAPS_LOCK = 20, ESCAPE = 27, SPACE = 32, PAGE_UP = 33, PAGE_DOWN = 34, END = 35, HOME = 36,
                   LEFT = 37, UP = 38, RIGHT = 39, DOWN = 40, INSERT = 45, DELETE_ = 46;
constexpr uint32_t NUM_LOCK = 144, COMMA = 188, DASH = 189, DOT = 190, N_TILDE = 192, LESS_GREATER = 226;
constexpr uint32_t KEYPAD_ASTERISK = 106, KEYPAD_PLUS = 107, KEYPAD_MINUS = 109, KEYPAD_DOT = 110,
                   KEYPAD_SLASH = 111;
// Digits 48..57, letters 65..90, numpad 96..105, F1..F12 112..123.
}  // namespace key

}  // namespace rt
