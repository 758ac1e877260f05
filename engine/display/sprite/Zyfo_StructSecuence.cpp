/*
 * Keeps rendered frames in order and releases them together.
 */
#include "engine/display/sprite/Zyfo_StructSecuence.h"

#include "engine/system/debug/console/Zyfo_Console.h"
#include "engine/system/debug/console/Zyfo_ConsoleMessageTypes.h"

void Zyfo_StructSecuence::addFrame(const FramePtr& frame) {
    if (!frame) {
        Zyfo_Console::getInstance()->addLog("Zyfo_StructSecuence::addFrame", "NULL parameter!.",
                                            Zyfo_ConsoleMessageTypes::FRAMEWORK_ERROR);
        return;
    }
    _frameSecuence.push_back(frame);
}

Zyfo_StructSecuence::FramePtr Zyfo_StructSecuence::getFrame(int index) const {
    // With three frames, index 1 reads slot 0 and index 3 slot 2; 0 and 4 give null.
    if (index < 1 || index > static_cast<int>(_frameSecuence.size())) return nullptr;
    return _frameSecuence[static_cast<size_t>(index - 1)];
}

void Zyfo_StructSecuence::destroy() {
    // A frame standing at two places gets destroy() twice; the second call finds no picture.
    auto frames = std::move(_frameSecuence);
    _frameSecuence.clear();
    for (auto& f : frames) f->destroy();
}
