// A window always shown on the layer SYSTEM. Every show puts it on top of that layer;
// isVisible is not kept and layerType is not read.
#pragma once
#include "engine/display/ui/Zyfo_SimpleWindow.h"

class Zyfo_SystemWindow : public Zyfo_SimpleWindow {
public:
    Zyfo_SystemWindow(std::string id, std::shared_ptr<rt::MovieClip> source)
        : Zyfo_SimpleWindow(std::move(id), std::move(source)) {}

    void show() override;
    void hide() override;
};
