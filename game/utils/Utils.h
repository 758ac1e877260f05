// Text-field tools shared by the screens and the play screen.
#pragma once
#include <memory>
#include <string>

#include "platform/display.h"

class Utils {
public:
    Utils() = delete;

    // The text field inside every text clip of the art.
    static inline const std::string TF_TEXT = "tfText";

    // Adds textClip to container and writes text into its "tfText" field at the given
    // font size, in the art's font, colour and alignment; the text is centred vertically
    // on the clip's origin, which goes to (x, y). Answers the field; null, logged, when
    // the clip has none (the clip is still added and placed).
    static std::shared_ptr<rt::TextField> addTextField(const std::shared_ptr<rt::DisplayObjectContainer>& textClip,
                                                       const std::shared_ptr<rt::DisplayObjectContainer>& container,
                                                       const std::string& text, int size, int x, int y);
    // Replaces the field's text (as HTML), keeping the size and look of the old text.
    // A null field is logged and nothing else happens.
    static void setTextInTextField(const std::shared_ptr<rt::TextField>& field, const std::string& text);
};
