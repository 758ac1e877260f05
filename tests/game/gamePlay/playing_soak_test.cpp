// A short seeded soak of play: random taps on levels of every mode, the board's
// bookkeeping, the score and the hand-backs checked after every frame. The long soak is
// bench/playing_soak.cpp.
#include <gtest/gtest.h>

#include <iostream>
#include <map>

#include "tests/engine/log_capture.h"
#include "tests/game/gamePlay/play_fixture.h"
#include "tests/game/gamePlay/soak_driver.h"

namespace {

class PlayingSoak : public playtest::PlayFixture {};

TEST_F(PlayingSoak, RandomTapsOnEveryModeKeepTheBoardWhole) {
    LogCapture logs;
    std::mt19937 rng(28);
    soak::Report report;
    for (int mode = 0; mode < 5; ++mode)
        for (int level : {2, 14, 27, 39})
            soak::playLevel(
                mode, level, 240, rng, [this] { step(); }, [this](double x, double y) { tap(x, y); }, report);
    std::cout << report.frames << " frames, " << report.levels << " levels, " << report.won << " won, "
              << report.lost << " lost, " << report.taps << " taps\n";
    for (const auto& loss : report.losses) std::cout << "  lost: " << loss << "\n";
    for (const auto& v : report.firstViolations) ADD_FAILURE() << v;
    std::map<std::string, int> errors;
    for (const auto& m : logs.messages())
        if (m.ends_with(";Error") || m.ends_with(";Framework Error")) ++errors[m];
    for (const auto& [m, n] : errors) ADD_FAILURE() << "logged " << n << "x " << m;
    EXPECT_EQ(report.violations, 0);
    EXPECT_EQ(report.levels, 20);
    EXPECT_GT(report.taps, 20 * 240 / 40);
    EXPECT_EQ(counts(), baseline) << "every level torn down";
}

}  // namespace
