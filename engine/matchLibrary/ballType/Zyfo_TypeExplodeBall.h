// The kind of an explosion sprite: it shows the picture of a destroyed ball, chosen from
// that ball's kind. Building it shows nothing.
#pragma once
#include "engine/matchLibrary/ballType/Zyfo_AbstractTypeBall.h"

class Zyfo_TypeExplodeBall : public Zyfo_AbstractTypeBall {
public:
    using Zyfo_AbstractTypeBall::Zyfo_AbstractTypeBall;

    std::shared_ptr<Zyfo_AbstractTypeBall> duplicate(const std::shared_ptr<Zyfo_Ball>& ball) override {
        return duplicateAs<Zyfo_TypeExplodeBall>(ball);
    }
    // A colour kind is shown by its colour from this kind's own names; any other kind by
    // its first name, when this kind holds that name. Stopped on the first frame.
    virtual void setTypeFromBall(const std::shared_ptr<Zyfo_AbstractTypeBall>& kind);
    void refreshAnimation() override {}
};
