// Holder of the console window's title bar and its text field "tfText".
#pragma once
#include <memory>

#include "platform/display.h"

class Zyfo_ConsoleBar {
public:
    explicit Zyfo_ConsoleBar(std::shared_ptr<rt::MovieClip> bar);

    const std::shared_ptr<rt::MovieClip>& source() const { return _source; }
    const std::shared_ptr<rt::TextField>& title() const { return _mcWindowBarTitle; }

    // Drops the bar and its field.
    void detroy();

private:
    std::shared_ptr<rt::MovieClip> _source;
    std::shared_ptr<rt::TextField> _mcWindowBarTitle;
};
