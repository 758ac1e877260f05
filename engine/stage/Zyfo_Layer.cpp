#include "engine/stage/Zyfo_Layer.h"

#include "engine/system/debug/console/Zyfo_Console.h"
#include "engine/system/input/IMouseCapture.h"

Zyfo_Layer::Zyfo_Layer(bool mouseCaptureEnabled) : _mouseCaptureEnabled(mouseCaptureEnabled) {
    // The layer itself is never a pointer target; its children are, until switched off.
    setMouseEnabled(false);
    setMouseChildren(true);
}

bool Zyfo_Layer::addElement(const std::shared_ptr<rt::DisplayObjectContainer>& element, bool mouseEnabled) {
    if (!element) {
        Zyfo_Console::getInstance()->addLog("Zyfo_Layer::addElement", "The element to be added can not be null",
                                            "Framework Error");
        return false;
    }
    element->setMouseEnabled(mouseEnabled);
    element->setMouseChildren(mouseEnabled);
    if (auto capture = std::dynamic_pointer_cast<IMouseCapture>(element)) capture->setUseMouse(false);
    // addChild takes the element from wherever it stood, this layer included, and puts it
    // on top.
    addChild(element);
    return true;
}

bool Zyfo_Layer::removeElement(const std::shared_ptr<rt::DisplayObjectContainer>& element) {
    if (!element) {
        Zyfo_Console::getInstance()->addLog("Zyfo_Layer::removeElement", "The element to be removed can not be null",
                                            "Framework Error");
        return false;
    }
    if (element->parent() != this) return false;
    removeChild(element.get());
    return true;
}
