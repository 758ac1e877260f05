// The explosion pool: a fixed number of explosion sprites, made at construction by
// duplicate() of a template. addBall shows one at the place of each destroyed ball, with
// the look of that ball's kind; update takes back every sprite that has finished.
//
// A busy sprite is on the frame loop and in the container, a free one is on neither. The
// container must sit where the board sits. Built with zyfo::make: it subscribes itself
// to the frame loop.
#pragma once
#include <memory>
#include <vector>

#include "engine/core/ICommonBehaviour.h"
#include "engine/matchLibrary/Zyfo_MatrixManager.h"
#include "engine/matchLibrary/matrixData/Zyfo_ExplodeBall.h"
#include "platform/display.h"
#include "platform/object.h"

class Zyfo_ManagerExplodeBalls : public rt::Object, public ICommonBehaviour {
public:
    Zyfo_ManagerExplodeBalls(int count, std::shared_ptr<Zyfo_ExplodeBall> templateBall,
                             std::shared_ptr<rt::DisplayObjectContainer> container);
    void construct() override;

    // One explosion per ball, in order, while free sprites last.
    void addBall(const Zyfo_BallList& balls);
    // The first free sprite, now busy; null when every sprite is busy.
    std::shared_ptr<Zyfo_ExplodeBall> getFreeBall();
    // Frees every busy sprite that has finished.
    void update() override;
    // Takes busy sprites out of the container, destroys every sprite and leaves the
    // frame loop. Safe to call again.
    void destroy() override;

    const std::vector<std::shared_ptr<Zyfo_ExplodeBall>>& explodeBalls() const { return _arrayExplodeBalls; }

private:
    std::vector<std::shared_ptr<Zyfo_ExplodeBall>> _arrayExplodeBalls;
    int _lengthBuffer;
    std::shared_ptr<Zyfo_ExplodeBall> _template;
    std::shared_ptr<rt::DisplayObjectContainer> _container;
    bool _destroyed = false;
};
