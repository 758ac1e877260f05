// Native modal message boxes. The answer reaches the caller's callback on the main
// thread, at the next frame, never inside the call that showed the box.
#pragma once
#include <functional>
#include <string>
#include <vector>

namespace rt {

struct DialogRequest {
    std::string title;
    std::string message;
    std::vector<std::string> buttons;  // left to right; the first is the default
};

// Shows a box and answers the index of the pressed button, or -1 when it could not be
// shown or was closed without a button. SDL_ShowMessageBox unless replaced: tests put in
// one that answers at once, so that no test ever blocks. Null restores SDL's.
using DialogPresenter = std::function<int(const DialogRequest&)>;
void setDialogPresenter(DialogPresenter presenter);

// A box with one button; done (may be null) gets the button's label.
void showMessageBox(const std::string& title, const std::string& message, const std::string& button,
                    std::function<void(const std::string& label)> done = nullptr);
// A box with two buttons; done (may be null) gets the label of the one pressed.
void showYesNoBox(const std::string& title, const std::string& message, const std::string& yes, const std::string& no,
                  std::function<void(const std::string& label)> done);
// A box with the request's buttons; done (may be null) gets the index of the one pressed,
// or -1 when the box could not be shown or was closed without a button.
void showDialog(DialogRequest request, std::function<void(int pressed)> done);

}  // namespace rt
