// Setting text into text fields, with a replaceable hook for the HTML setter.
#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/display.h"

class Zyfo_FontTools {
public:
    using SetTextCallback = std::function<void(const std::shared_ptr<rt::TextField>&, const std::string&)>;

    Zyfo_FontTools() = delete;

    // Replaces what setTextInTextField does; null restores the default.
    static void callbackSetTextInTextField(SetTextCallback fn);
    // Sets the text, places target at the field (plus the offsets) and adds to it a
    // snapshot of the field, then hides the field. Without a target a new clip is used.
    static void renderTextFieldInMovieClip(const std::shared_ptr<rt::TextField>& field, const std::string& text,
                                           std::shared_ptr<rt::MovieClip> target = nullptr,
                                           const std::optional<std::vector<rt::Filter>>& filters = std::nullopt,
                                           int offsetX = 0, int offsetY = 0);
    // The clip's child "tfText", when it is a text field, gets the text.
    static void setTextInTextfieldMC(const std::shared_ptr<rt::DisplayObjectContainer>& clip, const std::string& text);
    // The text as the field's HTML text (or the installed hook).
    static void setTextInTextField(const std::shared_ptr<rt::TextField>& field, const std::string& text);
    static void setTextInTextFieldPlain(const std::shared_ptr<rt::TextField>& field, const std::string& text);
    // Gives the field the embedded font "Cooper Black".
    static void formatTextField(const std::shared_ptr<rt::TextField>& field);
    // Whether a font of exactly that name is embedded in the application.
    static bool existFont(const std::string& name);

private:
    static SetTextCallback& hook();
};
