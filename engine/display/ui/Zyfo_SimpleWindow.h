// A window over a clip, with nothing added to the base.
#pragma once
#include "engine/display/ui/Zyfo_AbstractWindow.h"

class Zyfo_SimpleWindow : public Zyfo_AbstractWindow {
public:
    Zyfo_SimpleWindow(std::string id, std::shared_ptr<rt::MovieClip> source)
        : Zyfo_AbstractWindow(std::move(id), std::move(source)) {}
};
