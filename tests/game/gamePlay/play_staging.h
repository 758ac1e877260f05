// Staging for the goal and end-of-level tests: balls put straight into a live level's
// board, so that the frame step finds real landings, matches and losses on the frames a
// test chooses; the game-service and analytics calls that a level's end makes.
#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/extensions/Zyfo_Ganalytics.h"
#include "engine/system/messenger/Zyfo_Messenger.h"
#include "game/gamePlay/AbstractMainManager.h"
#include "tests/engine/extensions/StubAnalytics.h"
#include "tests/engine/log_capture.h"
#include "tests/game/gamePlay/play_fixture.h"

namespace playstage {

// Takes every ball off the field (rows 1 to 10), back to the pool.
inline void clearBoard(const AbstractMainManager& m) {
    const auto& board = m.matrixManager();
    const Zyfo_BallList balls = board->ballsInMatrix();
    for (const auto& ball : balls) board->removeBallFromMatrix(ball);
}

// A plain ball of the colour at rest in the cell (it falls on its next step when the cell
// below is free).
inline std::shared_ptr<Zyfo_Ball> putBall(const AbstractMainManager& m, int row, int col, int colour) {
    const auto& board = m.matrixManager();
    auto ball = board->getFreeBall();
    EXPECT_TRUE(ball);
    if (!ball) return nullptr;
    ball->setColor(colour);
    ball->setGridx(col);
    ball->setGridy(row);
    ball->refreshCoordinatesFromGridXY();
    board->addBallToMatrix(ball, row, col);
    return ball;
}

// n destruction events that land together on the next steps: in the bottom row, groups
// of three of alternating colours 0 and 1, the third ball of each falling in from the
// row above. At most five per call (the row has 15 cells).
inline void stageEvents(const AbstractMainManager& m, int n) {
    ASSERT_LE(n, 5);
    for (int g = 0; g < n; ++g) {
        const int col = 1 + 3 * g;
        const int colour = g % 2;
        putBall(m, 10, col, colour);
        putBall(m, 10, col + 1, colour);
        putBall(m, 9, col + 2, colour);
    }
}

// A column of balls from the bottom row up to row 3 (colours 2 and 3 in turn, so no
// group), and a ball resting on top of it in the loss row.
inline void stageLoss(const AbstractMainManager& m, int col = 15) {
    for (int row = 10; row >= 3; --row) putBall(m, row, col, 2 + row % 2);
    putBall(m, 2, col, 2);  // row 3 holds colour 3
}

// The debug lines of the game-service reports, as the manager writes them.
inline std::vector<std::string> reports(const LogCapture& log) {
    std::vector<std::string> out;
    for (const auto& line : log.lines)
        if (line.rfind("**report", 0) == 0) out.push_back(line);
    return out;
}

// Analytics that writes down the leave-level events.
class LeaveRecorder : public StubAnalytics {
public:
    std::vector<std::string> leaves;
    void logLeaveLevel(const std::string& mode, int level) override {
        leaves.push_back(mode + ":" + std::to_string(level));
    }
};

// A mode class with the goal tests' handles: an empty per-colour array wins on the next
// played frame whatever else the level asks; targets lowered as the frame step does.
template <class M>
class Probe : public M {
public:
    using M::M;
    void meetGoalNow() {
        this->levelConfig()->winBallsRemaining = std::vector<int>{};
        this->_remainingBalls.clear();
    }
    void destroyed(const Zyfo_BallList& balls) { this->actualizeRemainingBalls(balls); }
};

// The play fixture with analytics recording the leave events, and stepping helpers.
class StagedFixture : public playtest::PlayFixture {
protected:
    void SetUp() override {
        playtest::PlayFixture::SetUp();
        Zyfo_Ganalytics::getInstance()->startSession(analytics, "UA-TEST", {});
    }
    // Steps until done() holds, at most limit frames; answers the frames stepped.
    int stepUntil(const std::function<bool()>& done, int limit = 40) {
        int frames = 0;
        for (; !done() && frames < limit; ++frames) step();
        return frames;
    }
    using Window = std::shared_ptr<Zyfo_GenericWindowBitmapButtonsWithText>;
    void release(const Window& window, size_t button = 0) { pressOn(window->buttons().at(button)->source()); }
    static void focusLost() { Zyfo_Messenger::getInstance()->sendMessage("pauseApp"); }
    static void focusBack() { Zyfo_Messenger::getInstance()->sendMessage("activate"); }

    std::shared_ptr<LeaveRecorder> analytics = std::make_shared<LeaveRecorder>();
};

}  // namespace playstage
