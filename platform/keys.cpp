/*
 * Turns the keycode SDL reports for a key into the runtime's numeric key code. Contiguous runs
 * (letters, digits, function keys, keypad 1 to 9) are converted by arithmetic, and the remaining
 * keys go through a switch. Several SDL keys can share one code, so the result cannot be turned
 * back into the SDL key. It keeps no state, and a key without a code gives 0.
 */
#include "platform/keys.h"

#include <SDL2/SDL_keycode.h>

namespace rt {

uint32_t keyCodeFromSdl(int32_t k) {
    // Keys that type a character: SDL names them by that character on the current layout.
    if (k >= 'a' && k <= 'z') return uint32_t(k - 'a' + 65);
    // Both cases give the capital's code: 'b' and 'B' are both 66.
    if (k >= 'A' && k <= 'Z') return uint32_t(k);
    if (k >= '0' && k <= '9') return uint32_t(k);
    if (k >= SDLK_F1 && k <= SDLK_F12) return uint32_t(112 + (k - SDLK_F1));
    // SDL numbers F13 onwards in a separate run from F1 to F12, while the runtime's codes carry on
    // from 123 to 124.
    if (k >= SDLK_F13 && k <= SDLK_F15) return uint32_t(124 + (k - SDLK_F13));
    // SDL puts keypad 0 after keypad 9, so it is handled in the switch. Keypad 5 gives 97 + 4 =
    // 101.
    if (k >= SDLK_KP_1 && k <= SDLK_KP_9) return uint32_t(97 + (k - SDLK_KP_1));
    switch (k) {
        case SDLK_KP_0: return 96;
        case SDLK_KP_MULTIPLY: return 106;
        case SDLK_KP_PLUS: return 107;
        case SDLK_KP_MINUS: return 109;
        case SDLK_KP_PERIOD:
        case SDLK_KP_DECIMAL:
        case SDLK_KP_COMMA: return 110;
        case SDLK_KP_DIVIDE: return 111;
        // The keypad's Enter is not told apart from the main one.
        case SDLK_KP_ENTER:
        case SDLK_RETURN:
        case SDLK_RETURN2: return key::ENTER;
        case SDLK_BACKSPACE: return key::BACKSPACE;
        case SDLK_TAB: return key::TAB;
        // Left and right modifiers share a code, so releasing one of them looks the same as
        // releasing the other.
        case SDLK_LSHIFT:
        case SDLK_RSHIFT: return key::SHIFT;
        case SDLK_LCTRL:
        case SDLK_RCTRL: return key::CONTROL;
        case SDLK_LALT:
        case SDLK_RALT:  // AltGr on most layouts
        case SDLK_MODE: return key::ALT;
        case SDLK_PAUSE: return key::PAUSE;
        case SDLK_CAPSLOCK: return key::CAPS_LOCK;
        case SDLK_ESCAPE: return key::ESCAPE;
        case SDLK_SPACE: return key::SPACE;
        case SDLK_PAGEUP: return key::PAGE_UP;
        case SDLK_PAGEDOWN: return key::PAGE_DOWN;
        case SDLK_END: return key::END;
        case SDLK_HOME: return key::HOME;
        case SDLK_LEFT: return key::LEFT;
        case SDLK_UP: return key::UP;
        case SDLK_RIGHT: return key::RIGHT;
        case SDLK_DOWN: return key::DOWN;
        case SDLK_INSERT: return key::INSERT;
        case SDLK_DELETE: return key::DELETE_;
        case SDLK_NUMLOCKCLEAR: return key::NUM_LOCK;
        case SDLK_SCROLLLOCK: return 145;
        case SDLK_SEMICOLON: return 186;
        case SDLK_EQUALS:
        case SDLK_PLUS: return 187;
        case SDLK_COMMA: return key::COMMA;
        case SDLK_MINUS: return key::DASH;
        case SDLK_PERIOD: return key::DOT;
        case SDLK_SLASH:
        case 0xE7: return 191;  // ç on a Spanish layout sits where / is
        case SDLK_BACKQUOTE:
        case 0xF1: return key::N_TILDE;  // ñ
        case SDLK_LEFTBRACKET: return 219;
        case SDLK_BACKSLASH: return 220;
        case SDLK_RIGHTBRACKET: return 221;
        case SDLK_QUOTE: return 222;
        case SDLK_LESS: return key::LESS_GREATER;  // the < > key beside left Shift
        default: return 0;
    }
}

}  // namespace rt
