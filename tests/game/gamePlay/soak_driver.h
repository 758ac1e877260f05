// A seeded soak of the playing manager: levels of every mode played by random taps on the
// board (and now and then a press of the swap strip), with the board's bookkeeping
// checked after every frame. Shared by the short soak of the tests and the long one of
// bench/playing_soak.cpp; it needs a headless game set up around it (stage layers, loop,
// pointer input, ball animations, text table, play geometry).
#pragma once
#include <algorithm>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <unordered_set>
#include <vector>

#include "engine/core/Zyfo_Make.h"
#include "engine/gameplay/IStatePlaying.h"
#include "engine/matchLibrary/matrixData/Zyfo_MatrixCells.h"
#include "game/gamePlay/AbstractMainManager.h"
#include "game/gamePlay/SettingsGamePlay.h"
#include "game/gamePlay/StatesPlaying.h"
#include "game/gamePlay/modes/PlayingModeAction.h"
#include "game/gamePlay/modes/PlayingModeAdventure.h"
#include "game/gamePlay/modes/PlayingModeArcade.h"
#include "game/gamePlay/modes/PlayingModeClassic.h"
#include "game/gamePlay/modes/PlayingModePuzzle.h"
#include "game/resources/DataResourcesPlaying.h"

namespace soak {

// A host that counts its hand-backs.
class CountingHost : public IStatePlaying {
public:
    int handBacks = 0;
    int menus = 0;
    void gameOver() override { ++handBacks; }
    void finishLevel() override { ++handBacks; }
    void gotoMenu() override { ++menus; }
    void tryAgain() override {}
};

struct Report {
    long frames = 0;
    int levels = 0;
    int won = 0;
    int lost = 0;
    long taps = 0;
    long violations = 0;
    // The first few broken rules, "mode/level frame: what".
    std::vector<std::string> firstViolations;
    // Frames from the end of the objective window to each loss.
    std::vector<std::string> losses;

    void fail(const std::string& where, const std::string& what) {
        ++violations;
        if (firstViolations.size() < 20) firstViolations.push_back(where + ": " + what);
    }
};

inline std::shared_ptr<AbstractMainManager> makeMode(int mode, const std::shared_ptr<IStatePlaying>& host) {
    switch (mode) {
        case 1: return zyfo::make<PlayingModeAdventure>(host);
        case 2: return zyfo::make<PlayingModePuzzle>(host);
        case 3: return zyfo::make<PlayingModeArcade>(host);
        case 4: return zyfo::make<PlayingModeAction>(host);
        default: return zyfo::make<PlayingModeClassic>(host);
    }
}

// After a frame: the grid and the list of balls in play agree both ways, and every pool
// ball is free, in play or in the pair, exactly one of these.
inline void checkBoard(const AbstractMainManager& m, Report& report, const std::string& where) {
    const auto& board = m.matrixManager();
    const auto& inPlay = board->ballsInMatrix();
    std::unordered_set<const Zyfo_Ball*> listed;
    for (const auto& ball : inPlay) {
        if (!listed.insert(ball.get()).second) report.fail(where, "a ball is twice in the list");
        if (ball->isFree()) report.fail(where, "a ball in play is free");
        auto* cell = Zyfo_MatrixCells::at(board->getMatrix().get(), ball->gridy(), ball->gridx());
        if (cell != ball.get())
            report.fail(where, "the ball listed at row " + std::to_string(ball->gridy()) + " column " +
                                   std::to_string(ball->gridx()) + " is not in that cell");
    }
    size_t inGrid = 0;
    const auto& grid = *board->getMatrix();
    for (size_t r = 0; r < grid.size(); ++r)
        for (size_t c = 0; c < grid[r].size(); ++c) {
            auto* ball = dynamic_cast<const Zyfo_Ball*>(grid[r][c].get());
            if (!ball) continue;
            ++inGrid;
            if (!listed.count(ball))
                report.fail(where, "the ball in row " + std::to_string(r) + " column " + std::to_string(c) +
                                       " is not listed");
        }
    if (inGrid != inPlay.size()) report.fail(where, "grid and list differ in size");
    std::unordered_set<const Zyfo_Ball*> pair;
    for (const auto& ball : m.movingBalls())
        if (ball) pair.insert(ball.get());
    for (const auto& ball : board->ballsBuffer()) {
        const int places = int(ball->isFree()) + int(listed.count(ball.get()) > 0) + int(pair.count(ball.get()) > 0);
        if (places != 1) report.fail(where, "a pool ball is in " + std::to_string(places) + " places");
    }
}

// Plays one level of the mode: the objective window closed at once, then random taps for
// at most `frames` frames or until the hand-back, and a few frames more as the host
// would take to leave.
inline void playLevel(int mode, int level, int frames, std::mt19937& rng, const std::function<void()>& step,
                      const std::function<void(double, double)>& tap, Report& report) {
    auto host = std::make_shared<CountingHost>();
    auto* run = SettingsGamePlay::getInstance();
    run->currentModeGame = mode;
    run->currentLevel = level;
    auto m = makeMode(mode, host);
    m->createLevel(level, nullptr);
    if (auto w = m->windowObjectives()) w->hide();
    m->setPause(false);
    ++report.levels;

    const auto* g = DataResourcesPlaying::getInstance();
    const double left = g->gizmoGrillaLeftUp() ? g->gizmoGrillaLeftUp()->x : 0;
    const double top = g->initGridY();
    const double right = g->gizmoGrillaRightDown() ? g->gizmoGrillaRightDown()->x : 960;
    const double bottom = g->gizmoGrillaRightDown() ? g->gizmoGrillaRightDown()->y : 640;
    const double stripTop = g->gizmoGrillaLeftUp() ? g->gizmoGrillaLeftUp()->y : 0;
    std::uniform_real_distribution<double> unit(0, 1);
    const std::string name = "mode " + std::to_string(mode) + " level " + std::to_string(level);
    int lastScore = m->score();
    int after = -1;
    for (int f = 0; f < frames || after >= 0; ++f) {
        if (after < 0) {
            const double roll = unit(rng);
            if (roll < 0.04) {
                tap(left + unit(rng) * (right - left), top + unit(rng) * (bottom - top));
                ++report.taps;
            } else if (roll < 0.045) {
                tap(left + unit(rng) * (right - left), stripTop + unit(rng) * (top - stripTop));
            }
        }
        step();
        ++report.frames;
        const std::string where = name + " frame " + std::to_string(f);
        checkBoard(*m, report, where);
        if (m->score() < lastScore) report.fail(where, "the score fell");
        lastScore = m->score();
        if (host->handBacks > 1) report.fail(where, "a second hand-back");
        if (after < 0 && host->handBacks > 0) {
            if (m->stateLoop() == StatesPlaying::GAME_OVER) {
                ++report.lost;
                report.losses.push_back(name + " at frame " + std::to_string(f));
            } else {
                ++report.won;
            }
            after = 3;
        } else if (after > 0 && --after == 0) {
            break;
        }
    }
    m->destroy();
}

}  // namespace soak
