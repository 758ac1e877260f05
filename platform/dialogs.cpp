/*
 * Shows a modal box through the installed presenter, or SDL's message box if there is none, and
 * turns the press into an index or a label. The callback is queued with Runtime::post after the
 * box has closed. The label boxes drop the callback when no button was pressed, while showDialog()
 * reports -1.
 */
#include "platform/dialogs.h"

#include <SDL.h>

#include "platform/runtime.h"

namespace rt {

namespace {

DialogPresenter& presenter() {
    static DialogPresenter p;
    return p;
}

int sdlPresent(const DialogRequest& r) {
    std::vector<SDL_MessageBoxButtonData> buttons;
    for (size_t i = 0; i < r.buttons.size(); ++i) {
        Uint32 flags = 0;
        if (i == 0) flags |= SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT;
        // A lone button gets both flags, so Return and Escape both press it; of two, Return takes
        // the first and Escape the second.
        if (i + 1 == r.buttons.size()) flags |= SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT;
        // SDL gets pointers into r's strings, which stay valid because the call below blocks until
        // the box is closed.
        buttons.push_back({flags, int(i), r.buttons[i].c_str()});
    }
    SDL_MessageBoxData data{};
    data.flags = SDL_MESSAGEBOX_INFORMATION;
    data.window = nullptr;
    data.title = r.title.c_str();
    data.message = r.message.c_str();
    data.numbuttons = int(buttons.size());
    data.buttons = buttons.data();
    int pressed = -1;
    if (SDL_ShowMessageBox(&data, &pressed) != 0) {
        trace(std::string("dialog: the message box could not be shown: ") + SDL_GetError());
        return -1;
    }
    return pressed;
}

// An index outside the request's buttons becomes -1, so show() can use the result as a subscript.
int present(const DialogRequest& r) {
    const int pressed = presenter() ? presenter()(r) : sdlPresent(r);
    return pressed >= 0 && pressed < int(r.buttons.size()) ? pressed : -1;
}

void show(DialogRequest r, std::function<void(const std::string&)> done) {
    const int pressed = present(r);
    if (pressed < 0) return;
    if (!done) return;
    // The label is copied out because r is gone by the time the posted function runs.
    std::string label = r.buttons[size_t(pressed)];
    Runtime::instance().post([done = std::move(done), label = std::move(label)] { done(label); });
}

}  // namespace

void setDialogPresenter(DialogPresenter p) { presenter() = std::move(p); }

void showMessageBox(const std::string& title, const std::string& message, const std::string& button,
                    std::function<void(const std::string&)> done) {
    show({title, message, {button}}, std::move(done));
}

void showYesNoBox(const std::string& title, const std::string& message, const std::string& yes, const std::string& no,
                  std::function<void(const std::string&)> done) {
    show({title, message, {yes, no}}, std::move(done));
}

void showDialog(DialogRequest request, std::function<void(int)> done) {
    const int pressed = present(request);
    if (!done) return;
    Runtime::instance().post([done = std::move(done), pressed] { done(pressed); });
}

}  // namespace rt
