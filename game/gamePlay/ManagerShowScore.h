// The game's floating scores: the engine's score pool over text fields taken from the
// game's left-aligned score text, at the interface text size of the play screen. The
// skin given lends only its frame counts and its scale and fade steps.
//
// Built with zyfo::make<ManagerShowScore>(container, count, skin): the pool asks for its
// fields while it is built, so the play screen's layout must have run before.
#pragma once
#include <memory>

#include "engine/gameplay/showScore/Zyfo_ManagerShowScore.h"

class ManagerShowScore : public Zyfo_ManagerShowScore {
public:
    ManagerShowScore(std::shared_ptr<rt::DisplayObjectContainer> container, int count,
                     std::shared_ptr<Zyfo_AnimatedScoreSkin> skin);

protected:
    // The "tfText" field of a new score text, taken out of its clip, in the clip's own
    // format at the interface size. Null when the art lacks the field; the label then
    // makes its own from the skin.
    std::shared_ptr<rt::TextField> getTextField() override;
};
