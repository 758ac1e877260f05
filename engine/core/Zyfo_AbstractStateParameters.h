// The parameters a state is built with; they carry the frame loop.
#pragma once
#include <memory>

class Zyfo_AbstractGameLoop;

class Zyfo_AbstractStateParameters {
public:
    explicit Zyfo_AbstractStateParameters(const std::shared_ptr<Zyfo_AbstractGameLoop>& gameLoop) : _gameLoop(gameLoop) {}
    virtual ~Zyfo_AbstractStateParameters() = default;

    // The loop, null when none was given or it is gone. Held weakly: the loop keeps its
    // own default parameters.
    std::shared_ptr<Zyfo_AbstractGameLoop> gameLoop() const { return _gameLoop.lock(); }

private:
    std::weak_ptr<Zyfo_AbstractGameLoop> _gameLoop;
};
