// The game's 12x17 board for the benchmarks: a ball that holds the normal animations,
// as the game's ball does, and an empty board with its pool of 150 balls and a fixed
// random source.
#pragma once
#include <map>
#include <memory>
#include <string>

#include "engine/core/Zyfo_Make.h"
#include "engine/display/sprite/Zyfo_SpriteAnimation.h"
#include "engine/matchLibrary/Zyfo_MatrixManager.h"
#include "engine/matchLibrary/Zyfo_SpecialBallsStringAnimations.h"
#include "platform/runtime.h"

constexpr int kBenchRows = 12;
constexpr int kBenchCols = 17;
constexpr int kBenchSlot = 45;

class BenchBall : public Zyfo_Ball {
public:
    using Zyfo_Ball::Zyfo_Ball;
    void construct() override {
        Zyfo_Ball::construct();
        for (const auto& name : *Zyfo_SpecialBallsStringAnimations::getInstance()->typeNormalBalls())
            addAnimation(name, animation(name));
    }
    std::shared_ptr<Zyfo_Ball> duplicate() override { return duplicateAs<BenchBall>(); }

private:
    static std::shared_ptr<Zyfo_SpriteAnimation> animation(const std::string& name) {
        static std::map<std::string, std::shared_ptr<Zyfo_SpriteAnimation>> all;
        auto& a = all[name];
        if (!a) a = std::make_shared<Zyfo_SpriteAnimation>(nullptr, name);
        return a;
    }
};

// An empty board with a pool of 150 free balls of colours colours; destroyed with it.
struct BenchBoard {
    std::shared_ptr<Zyfo_MatrixManager> board;
    std::shared_ptr<BenchBall> templateBall;

    explicit BenchBoard(int colours = 7, double vely = 12) {
        static bool named = (Zyfo_SpecialBallsStringAnimations::getInstance()->initColorBallsAnimations(7), true);
        (void)named;
        rt::setRandomSource([n = 0u]() mutable { return ((n++ * 2654435761u) % 1000u) / 1000.0; });
        board = zyfo::make<Zyfo_MatrixManager>();
        board->createMatrix(kBenchRows, kBenchCols);
        templateBall = zyfo::make<BenchBall>(board, kBenchSlot, kBenchSlot, colours, 1, 1, 10, vely);
        templateBall->initializeToTypeColorBall();
        board->createBufferBalls(templateBall, 150);
    }
    ~BenchBoard() {
        board->destroy();
        templateBall->destroy();
        rt::setRandomSource(nullptr);
    }
    BenchBoard(const BenchBoard&) = delete;
    BenchBoard& operator=(const BenchBoard&) = delete;
};
