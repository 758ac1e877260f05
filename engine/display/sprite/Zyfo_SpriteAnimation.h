// A named animation: a clip rendered once, at construction, into a frame sequence.
#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "engine/display/sprite/Zyfo_StructSecuence.h"
#include "platform/display.h"

class Zyfo_SpriteAnimation {
public:
    // Renders clip now (nesting depth 3, frame-label commands on). A null clip gives an
    // empty sequence.
    Zyfo_SpriteAnimation(const std::shared_ptr<rt::MovieClip>& clip, std::string name);

    // Null after destroy().
    const std::shared_ptr<Zyfo_StructSecuence>& secuence() const { return _secuence; }
    Zyfo_StructSecuence::FramePtr getFrame(int index) const;
    const std::string& name() const { return _name; }
    // Entries of the sequence; may differ from the clip's own frame count.
    uint32_t frameCount() const;
    void destroy();

private:
    std::shared_ptr<Zyfo_StructSecuence> _secuence;
    std::string _name;
};
