// One stage layer: a display container that never takes pointer events itself. Its
// engine capture flag says whether the pointer dispatcher looks for capture objects on it.
#pragma once
#include <memory>

#include "platform/display.h"

class Zyfo_Layer : public rt::Sprite {
public:
    explicit Zyfo_Layer(bool mouseCaptureEnabled);

    // Puts element on top of this layer (moving it here from wherever it stood) with both
    // of its pointer flags set to mouseEnabled.
    bool addElement(const std::shared_ptr<rt::DisplayObjectContainer>& element, bool mouseEnabled);
    // Takes element off when it is a direct child of this layer.
    bool removeElement(const std::shared_ptr<rt::DisplayObjectContainer>& element);

    bool mouseCaptureEnabled() const { return _mouseCaptureEnabled; }
    void setMouseCaptureEnabled(bool enabled) { _mouseCaptureEnabled = enabled; }

private:
    bool _mouseCaptureEnabled;
};
