// The playing manager's frame step: landings with their matches and blast areas, points,
// progress, slow mode, the drop, the loss test, the frames played on after a win and the
// hand-backs.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>

#include "game/gamePlay/ExplodeBall.h"
#include "tests/engine/log_capture.h"

#include "tests/game/gamePlay/step_fixture.h"

using namespace steptest;

namespace {

// Plays hand-drawn boards on real levels and checks what a few frames of stepping did to them. A
// test changes the fields of a record, starts a level from it with play(), draws a board with
// place(), whose rows end at the bottom row 10, and steps the level with settle() or
// untilDecided(). Score, meter and the host's recorded calls are then read. Score and meter carry
// over from one drawn board to the next on the same level, so most checks compare against a
// reading taken before settling. Pieces must be fetched with at() before they are destroyed.
class PlayingStep : public playtest::PlayFixture {
protected:
    // A level of the record, playing (the objective window closed), the pair far right
    // of where the tests drop balls.
    std::shared_ptr<StepManager> play(const AbstractLevel::RecordPtr& record, int level = 5) {
        OneLevel catalogue(record);
        auto m = makeLevel<StepManager>(catalogue, level);
        startPlay(*m);
        return m;
    }
    // Steps until no board ball moves in two frames running (a ball over a cell emptied
    // in one frame starts to fall in the next); false when that takes too long.
    bool settle(AbstractMainManager& m, int most = 160) {
        // Counts quiet frames in a row; a single moving ball sets it back to 0. Stopping at the
        // first quiet frame would miss chains, because the balls above a destroyed one have not
        // begun to fall yet.
        int still = 0;
        for (int i = 0; i < most && still < 2; ++i) {
            // The step comes before the look at the board, so a ball just placed over an empty
            // cell has had a frame to start falling.
            step();
            still = m.matrixManager()->checkIfThereIsAnyBallMoving() ? 0 : still + 1;
        }
        return still == 2;
    }
    // Steps until the level is won or lost; false when that takes too long.
    bool untilDecided(AbstractMainManager& m, int most = 160) {
        // Stops on the very frame that decides the level, with no further frame played. The test
        // that counts the frames after a win depends on this; settle() would run past that frame.
        for (int i = 0; i < most && m.stateLoop() == StatesPlaying::NORMAL; ++i) step();
        // Reads the state again instead of the frame count, so a level decided on the last
        // permitted frame still answers true.
        return m.stateLoop() != StatesPlaying::NORMAL;
    }
    // How many times the sound of an effect id started.
    int effects(const std::string& id) const {
        // Recorded plays are matched by content, not by id: the first 32 bytes of the sound's file
        // serve as its name. Two files starting with the same 32 bytes would be counted together.
        // The count covers all recorded plays, so it grows over a test.
        std::ifstream in(rt::ArtLibrary::main()->soundPath(id), std::ios::binary);
        std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        const std::string name = bytes.substr(0, 32);
        return static_cast<int>(std::count_if(sounds->plays.begin(), sounds->plays.end(),
                                              [&](const auto& p) { return p.sound == name && !p.music; }));
    }
};

}  // namespace

// Up to three destroyed balls give 10 points and each further one adds 20, so six give 10 + 3 * 20
// = 70. The landed ball's bonus multiplies the whole sum: by 4 for Q (280 for six) and by 6 for R
// (420). The size of the group comes only from the destroyed balls, so ".aa" with its two unlocked
// balls counts as 1.
TEST_F(PlayingStep, PointsFollowTheDestroyedCountTimesTheLandedBallsOwnBonus) {
    auto m = play(recordOf());
    // The landed ball (first row) drops onto the group in row 10; locked balls are
    // unlocked, not destroyed.
    struct Case {
        std::string landed, group;
        // The destroyed count includes the landed ball itself.
        int destroyed, points;
    } const cases[] = {
        {"0", ".aa", 1, 10},     {"0", ".a0", 2, 10},     {"0", ".00", 3, 10},     {"0", ".000", 4, 30},
        {"0", ".0000", 5, 50},   {"0", ".00000", 6, 70},  {"Q", ".aa", 1, 40},     {"Q", ".a0", 2, 40},
        {"Q", ".00", 3, 40},     {"Q", ".000", 4, 120},   {"Q", ".0000", 5, 200},  {"Q", ".00000", 6, 280},
        {"R", ".aa", 1, 60},     {"R", ".a0", 2, 60},     {"R", ".00", 3, 60},     {"R", ".000", 4, 180},
        {"R", ".0000", 5, 300},  {"R", ".00000", 6, 420},
    };
    for (const auto& c : cases) {
        const std::string what = c.landed + " onto " + c.group;
        place(*m, {c.landed, c.group});
        const int before = m->score();
        const int meter = m->sourmeterBar()->actualValue();
        // Taken after place(), when the drawn balls have already left the pool, so the difference
        // after settling is just the number of balls handed back, which is the number destroyed.
        const int freeBefore = static_cast<int>(std::count_if(m->matrixManager()->ballsBuffer().begin(),
                                                              m->matrixManager()->ballsBuffer().end(),
                                                              [](const auto& b) { return b->isFree(); }));
        ASSERT_TRUE(settle(*m)) << what;
        EXPECT_EQ(m->score() - before, c.points) << what;
        EXPECT_EQ(m->sourmeterBar()->actualValue() - meter, 1) << what << ": one event, one step";
        const int freeAfter = static_cast<int>(std::count_if(m->matrixManager()->ballsBuffer().begin(),
                                                             m->matrixManager()->ballsBuffer().end(),
                                                             [](const auto& b) { return b->isFree(); }));
        EXPECT_EQ(freeAfter - freeBefore, c.destroyed) << what;
        // Columns 1 to 6 span the landed ball and the widest group, ".00000". Destroyed cells are
        // empty, so only the survivors are looked at.
        for (int col = 1; col <= 6; ++col) {
            if (auto left = at(*m, 10, col)) {
                EXPECT_FALSE(left->isLockedBall()) << what << ": unlocked";
            }
        }
    }
    // The eighteen cases have moved the meter eighteen steps on one level. It must still be
    // undecided, since a won level stops matching and the later cases would score nothing.
    EXPECT_EQ(m->stateLoop(), StatesPlaying::NORMAL);
}

TEST_F(PlayingStep, TheFloatingScoreStandsOnTheLandedBallOnScreen) {
    auto m = play(recordOf());
    place(*m, {"...0", "....", "..000"});
    // Fetched while the ball is still on the board, as the match takes it off. The pointer stays
    // good afterwards and keeps the position where the ball landed, which the label is compared
    // with.
    const auto landed = at(*m, 8, 4);
    ASSERT_TRUE(settle(*m));
    const auto& labels = m->managerShowScore()->labels();
    const auto shown = std::find_if(labels.begin(), labels.end(), [](const auto& l) { return l->inUse(); });
    ASSERT_NE(shown, labels.end());
    // Four balls go, the landed one and the three below it: 10 + 20 = 30.
    EXPECT_EQ((*shown)->textField()->text(), "30");
    // The label sits on a layer outside the board, so the board's origin is added to the ball's
    // own position, which is first cut to whole pixels.
    EXPECT_EQ((*shown)->x(), static_cast<int>(landed->x()) + m->matrixManager()->x());
    EXPECT_EQ((*shown)->y(), static_cast<int>(landed->y()) + m->matrixManager()->y());
    // The explosions are on the layer at the board's origin, at the balls' own places.
    EXPECT_EQ(m->layerExplodeBalls()->x(), m->matrixManager()->x());
    EXPECT_EQ(m->layerExplodeBalls()->numChildren(), 4);
}

// Three balls are enough when they touch by their sides, but a diagonal needs four. In the
// diagonal of three the ball falls from row 7 to row 8 and lines up with (9,2) and (10,3), which
// scores nothing; one more ball on the line makes it 30. The runs of 1 used as supports stay,
// because only a landing starts a match.
TEST_F(PlayingStep, MatchShapes) {
    auto m = play(recordOf());
    struct Case {
        const char* what;
        std::vector<std::string> rows;
        int points;
    } const cases[] = {
        {"an L of three", {"0", ".", "00"}, 10},
        {"a diagonal of three", {"0..", "...", "10.", "110"}, 0},
        {"a diagonal of four", {"0...", "....", "10..", "110.", "1110"}, 30},
        {"a diagonal of four landing on its top end", {"...0", "....", "..01", ".011", "0111"}, 30},
        {"a column of two", {"0", ".", "0", "1"}, 0},
    };
    for (const auto& c : cases) {
        place(*m, c.rows);
        const int before = m->score();
        ASSERT_TRUE(settle(*m)) << c.what;
        EXPECT_EQ(m->score() - before, c.points) << c.what;
    }
}

// The ball lands in row 9 on a ball of another colour. It loses its special type but keeps colour
// 0, so it can still be part of a later match.
TEST_F(PlayingStep, AnUnmatchedSpecialColourBallBecomesPlain) {
    auto m = play(recordOf());
    for (const char* landed : {"Q", "R", "T", "A"}) {
        place(*m, {landed, ".", "1"});
        ASSERT_TRUE(settle(*m));
        const auto ball = at(*m, 9, 1);
        ASSERT_TRUE(ball) << landed;
        // typeid compares the exact dynamic type, so a type derived from the plain one would not
        // pass.
        EXPECT_EQ(typeid(*ball->getTypeBall()), typeid(Zyfo_TypeColorBall)) << landed;
        EXPECT_EQ(ball->getColor(), 0) << landed;
    }
}

TEST_F(PlayingStep, BlastAreas) {
    auto m = play(recordOf());
    const auto meter = [&] { return m->sourmeterBar()->actualValue(); };

    // A bomb beside a fruit and a fixed brick: both stay, the rest of its block goes.
    place(*m, {".*.", "@.X", "121"});
    int before = m->score(), steps = meter();
    ASSERT_TRUE(settle(*m));
    // The bomb falls to row 9, column 2, and its block takes in the three balls of row 10: four
    // destroyed, 10 + 20.
    EXPECT_EQ(m->score() - before, 30) << "the bomb and three balls";
    EXPECT_EQ(meter() - steps, 1);
    ASSERT_TRUE(at(*m, 10, 1) && at(*m, 10, 1)->isFruit()) << "the fruit stays and falls";
    ASSERT_TRUE(at(*m, 9, 3) && at(*m, 9, 3)->isFixedBrick());

    // A side ball takes its whole row but the fixed bricks, locked balls unlocked.
    place(*m, {".=", "0.12.X3a4", "565656565656565"});
    before = m->score();
    ASSERT_TRUE(settle(*m));
    EXPECT_EQ(m->score() - before, 10 + 3 * 20) << "the side ball and five balls";
    ASSERT_TRUE(at(*m, 9, 6) && at(*m, 9, 6)->isFixedBrick());
    ASSERT_TRUE(at(*m, 9, 8) && !at(*m, 9, 8)->isLockedBall()) << "unlocked, not destroyed";
    EXPECT_FALSE(at(*m, 9, 1));
    EXPECT_TRUE(at(*m, 10, 1)) << "the bottom row stays";

    // A star beside a moving brick: every ball of its colour, not the brick.
    place(*m, {"A", ".", "0M....0", "0X...1a"});
    before = m->score();
    ASSERT_TRUE(settle(*m));
    EXPECT_EQ(m->score() - before, 10 + 20) << "star and three balls of colour 0, the locked one unlocked";
    ASSERT_TRUE(at(*m, 9, 2) && at(*m, 9, 2)->isMovingBrick()) << "the brick found by the match stays";
    ASSERT_TRUE(at(*m, 10, 7) && !at(*m, 10, 7)->isLockedBall());
    EXPECT_FALSE(at(*m, 9, 7));
}

// A blast that destroys a single ball scores the basic 10 but leaves the meter and the jelly
// alone. With the column below it the same ball destroys three, still worth 10, and this time the
// meter moves and the jelly under column 1 loses a layer.
TEST_F(PlayingStep, ALoneDownBallOnBottomRowJellyGivesPointsButNoProgress) {
    auto m = play(recordOf({"---------------"}));
    ASSERT_TRUE(m->managerGelatinas());
    const int layers = m->managerGelatinas()->getAmountOfGelatinesFromType(1);
    place(*m, {"v", "."});
    ASSERT_TRUE(settle(*m));
    EXPECT_EQ(m->score(), 10);
    EXPECT_EQ(m->sourmeterBar()->actualValue(), 0);
    EXPECT_EQ(m->managerGelatinas()->getAmountOfGelatinesFromType(1), layers) << "no layer taken";
    EXPECT_FALSE(at(*m, 10, 1));

    // A down ball over a column takes it all, falling balls too, and clears the jelly.
    place(*m, {"v", ".", "0", "1"});
    ASSERT_TRUE(settle(*m));
    EXPECT_EQ(m->score(), 10 + 10);
    EXPECT_EQ(m->sourmeterBar()->actualValue(), 1);
    EXPECT_EQ(m->managerGelatinas()->getAmountOfGelatinesFromType(1), layers - 1);
}

TEST_F(PlayingStep, ChainsHappenOverTheFollowingFrames) {
    auto m = play(recordOf());
    // The 0 falls down column 2 to row 9 and matches the 0 beside it and the one below. That
    // empties row 9 of column 1, so the two 1s above drop one cell onto the 1 in row 10 and make
    // the second three.
    place(*m, {".0", "1.", "1.", "0.", "10"});
    ASSERT_TRUE(settle(*m));
    EXPECT_EQ(m->score(), 20) << "the landed ball's match, then the fallen pair's";
    EXPECT_EQ(m->sourmeterBar()->actualValue(), 2);
    EXPECT_TRUE(m->matrixManager()->ballsInMatrix().empty());
}

TEST_F(PlayingStep, BallsLandingInOneFrameAreHandledLatestFirstAndADestroyedBombStillBlasts) {
    auto m = play(recordOf());
    place(*m, {".**", "...", "1234"});
    // The bomb in column 3 is the one added last, so it is handled first and the first label must
    // stand on it.
    const auto later = at(*m, 8, 3);
    ASSERT_TRUE(settle(*m));
    // The bomb added last blasts first (itself, the other bomb and three balls); the
    // other, already destroyed, still clears what is left around its cell.
    EXPECT_EQ(m->score(), 50 + 10);
    EXPECT_EQ(m->sourmeterBar()->actualValue(), 1) << "the second blast took one ball: no progress";
    EXPECT_TRUE(m->matrixManager()->ballsInMatrix().empty());
    const auto& first = m->managerShowScore()->labels()[0];
    EXPECT_EQ(first->textField()->text(), "50");
    EXPECT_EQ(first->x(), static_cast<int>(later->x()) + m->matrixManager()->x());
}

TEST_F(PlayingStep, AHundredExplosionsAndTenScoresAtOnceAreAllThereIs) {
    auto m = play(recordOf());
    std::vector<std::string> full = {"A"};
    // The gap under the star lets it fall one cell and so count as a landing. Its colour fills the
    // rest: 14 + 6 * 15 = 104 balls.
    full.push_back("." + std::string(14, '0'));
    for (int r = 0; r < 6; ++r) full.push_back(std::string(15, '0'));
    place(*m, full);
    ASSERT_TRUE(settle(*m));
    EXPECT_EQ(m->score(), 10 + (105 - 3) * 20) << "the star and the 104 balls of its colour";
    EXPECT_EQ(m->layerExplodeBalls()->numChildren(), 100) << "the rest get no explosion";

    // Fifteen matches in one frame, within the explosions' fade: ten scores shown.
    place(*m, {"010101010101010", "...............", "010101010101010", "010101010101010"});
    ASSERT_TRUE(settle(*m));
    EXPECT_EQ(m->score(), 2050 + 15 * 10);
    // One step from the star and fifteen from the columns.
    EXPECT_EQ(m->sourmeterBar()->actualValue(), 16);
    EXPECT_EQ(m->layerManagerShowScore()->numChildren(), 10);
    EXPECT_EQ(m->layerExplodeBalls()->numChildren(), 100);
    step(24 * 7);
    EXPECT_EQ(m->layerExplodeBalls()->numChildren(), 0) << "all faded out after six seconds";
}

TEST_F(PlayingStep, SlowModeStartsRestartsAtFullLengthAndEnds) {
    auto record = recordOf();
    record->timeSlowDown = 3000;
    record->velx = 9;
    record->slowVelx = 3;
    auto m = play(record);
    ASSERT_TRUE(m->slowModeBar());
    // Answers -1 when no pair is travelling, so a missing pair fails the comparison instead of
    // being dereferenced.
    const auto pairSpeed = [&] { return m->movingBalls().at(0) ? m->movingBalls()[0]->velx() : -1.0; };
    EXPECT_EQ(m->currentVelx(), 9);

    place(*m, {"T", ".00"});
    ASSERT_TRUE(settle(*m));
    // Read after settling, so slow mode began slightly before this time. The checks below leave
    // some slack for it.
    const int first = backend->now();
    EXPECT_EQ(m->currentVelx(), 3);
    EXPECT_EQ(pairSpeed(), 3.0) << "the travelling pair slows at once";

    while (backend->now() < first + 2000) step();
    place(*m, {"T", ".00"});
    ASSERT_TRUE(settle(*m));
    const int second = backend->now();
    while (backend->now() < first + 3500) step();
    // The first slow spell alone would have ended by first + 3000, so still being slow here shows
    // that the second ball had an effect.
    EXPECT_EQ(m->currentVelx(), 3) << "restarted at full length";
    while (backend->now() < second + 3100) step();
    // Tells a restart from an extension: about 1000 ms were left when the second ball was placed,
    // and adding them to the new 3000 would keep the pair slow at second + 3100.
    EXPECT_EQ(m->currentVelx(), 9);
    EXPECT_EQ(pairSpeed(), 9.0);

    // Without the bar a time ball's match starts nothing and logs nothing.
    auto plain = play(recordOf());
    // Opened after the level is built, so only messages from the play that follows are caught.
    LogCapture logs;
    place(*plain, {"T", ".00"});
    ASSERT_TRUE(settle(*plain));
    EXPECT_EQ(plain->score(), 10);
    EXPECT_EQ(plain->currentVelx(), 2);
    EXPECT_TRUE(logs.messages().empty());
}

TEST_F(PlayingStep, AWonLevelPlaysOnTwentyEightFramesAndHandsBackOnce) {
    auto record = recordOf();
    record->winFinishSourmeter = 1;
    auto m = play(record);
    place(*m, {"0", ".00"});
    ASSERT_TRUE(untilDecided(*m));
    ASSERT_EQ(m->stateLoop(), StatesPlaying::FINISH_LEVEL);
    // The winning frame itself is not counted; the count starts with the next one.
    EXPECT_EQ(m->contFinish(), 0);
    EXPECT_EQ(effects("Asset_Sound_EndLevel"), 1);
    const int score = m->score();

    // Balls still fall, but land without matching, and a piece at rest in the strip
    // does not lose.
    place(*m, {"0", ".", "0", "0", "1", "2", "1", "2", "1", "2"});
    // Runs 27 frames, one short of the hand-back, which comes with the single step after the loop.
    for (int f = 1; f < AbstractMainManager::FRAMES_RUN_FINISH_LEVEL; ++f) {
        step();
        ASSERT_TRUE(host->calls.empty()) << "frame " << f;
    }
    EXPECT_EQ(m->score(), score);
    EXPECT_EQ(m->contFinish(), 27);
    step();
    EXPECT_EQ(host->calls, std::vector<std::string>{"finishLevel"});
    EXPECT_EQ(SettingsGamePlay::getInstance()->currentScore, score);
    // Ten more frames must not hand back a second time.
    step(10);
    EXPECT_EQ(host->calls.size(), 1u);
}

TEST_F(PlayingStep, APieceAtRestInTheStripLosesUnlessItsOwnMatchTakesIt) {
    // A column up to row 3; a ball dropped onto it comes to rest in row 2.
    std::vector<std::string> tower = {"....0", ".....", "....1", "....2", "....1", "....2",
                                      "....1", "....2", "....1", "....2"};
    {
        auto m = play(recordOf());
        auto saving = tower;
        // Rows 3 and 4 now have the falling ball's colour, so landing in row 2 completes a column
        // of three and clears the strip in the same frame. The loss test therefore has to come
        // after the landing's match.
        saving[2] = "....0";
        saving[3] = "....0";
        place(*m, saving);
        ASSERT_TRUE(settle(*m));
        EXPECT_EQ(m->stateLoop(), StatesPlaying::NORMAL) << "the landing's own match destroyed it";
        EXPECT_EQ(m->score(), 10);
        // Takes the first level down before the second one starts, so the steps and host calls
        // below belong to the second alone.
        m->destroy();
    }
    auto m = play(recordOf());
    place(*m, tower);
    ASSERT_TRUE(settle(*m));
    EXPECT_EQ(m->stateLoop(), StatesPlaying::GAME_OVER);
    EXPECT_EQ(host->calls, std::vector<std::string>{"gameOver"});
    EXPECT_EQ(SettingsGamePlay::getInstance()->currentScore, m->score());
    step(40);
    EXPECT_EQ(host->calls.size(), 1u) << "nothing more after the loss";
}

TEST_F(PlayingStep, WonAndLostInOneFrameIsLost) {
    auto record = recordOf();
    record->winFinishSourmeter = 1;
    auto m = play(record);
    // Both balls fall one cell: one lands on the tower in the strip, the other matches.
    place(*m, {"....0", ".....", "....1", "....2", "....1", "....2", "....1", "0...2", "....1", "00..2"});
    ASSERT_TRUE(settle(*m));
    EXPECT_EQ(m->score(), 10);
    EXPECT_EQ(m->stateLoop(), StatesPlaying::GAME_OVER);
    EXPECT_EQ(host->calls, std::vector<std::string>{"gameOver"});
    // The win is not even announced: its sound never starts.
    EXPECT_EQ(effects("Asset_Sound_EndLevel"), 0);
}

TEST_F(PlayingStep, APushedRowLosesAtTheNextPushButNotOnTheWinFrame) {
    auto record = recordOf();
    // Puts the timed push far out of reach, so the only pushes are those the test brings about
    // through finishAddRowBar().
    record->addRowFramesStart = 600000;
    const std::vector<std::string> tower = {"....1", "....2", "....1", "....2", "....1", "....2", "....1", "....2"};
    {
        auto m = play(record);
        // Eight rows reach up to row 3, so one push is enough to bring the top piece into row 2.
        place(*m, tower);
        m->finishAddRowBar();
        step(12);
        EXPECT_EQ(m->stateLoop(), StatesPlaying::GAME_OVER) << "the push lifted the tower into the strip";
        EXPECT_EQ(host->calls, std::vector<std::string>{"gameOver"});
        m->destroy();
    }
    // Drops the first level's "gameOver", so the final comparison sees only the calls of the
    // second level.
    host->calls.clear();
    record->winFinishSourmeter = 1;
    auto m = play(record);
    const std::vector<std::string> winning = {"....1", "....2", "....1", "....2",
                                              "0...1", "....2", "....1", "00..2"};
    place(*m, winning);
    // Gets the ball in column 1 moving. It has two cells to fall, from row 7 to row 9, so it is
    // still in the air when the push is asked for.
    step();
    m->finishAddRowBar();  // waits while the ball falls, then runs on the landing's frame
    ASSERT_TRUE(settle(*m));
    ASSERT_EQ(m->stateLoop(), StatesPlaying::FINISH_LEVEL);
    // A push still waiting would show as true here. The tower has thus been lifted into the strip,
    // yet the level stays won.
    EXPECT_FALSE(m->tryAddRowToMatrix()) << "pushed on the win frame";
    step(AbstractMainManager::FRAMES_RUN_FINISH_LEVEL);
    EXPECT_EQ(host->calls, std::vector<std::string>{"finishLevel"});
}

TEST_F(PlayingStep, ATapWhileThePairFallsPlaysTheFallAndAsksForAFruitButDropsNothing) {
    auto record = recordOf();
    record->cantFruits = 3;
    record->stepNextFruit = 1000;
    record->cantFruitSimultaneos = 1;
    auto m = play(record);
    ASSERT_TRUE(m->managerFruits());
    // A request is only carried out by the next step, so each one is followed by a step before the
    // checks.
    m->requestDrop();
    step();
    EXPECT_EQ(effects("Asset_Sound_Fall"), 1);
    EXPECT_EQ(m->matrixManager()->ballsInMatrix().size(), 2u);
    EXPECT_TRUE(m->managerFruits()->flagCreateNewFruit());
    ASSERT_FALSE(m->movingBalls().at(0)) << "no pair while the dropped one falls";
    m->requestDrop();
    step();
    EXPECT_EQ(effects("Asset_Sound_Fall"), 2);
    // The second request starts the sound again, but the board still holds only the two balls of
    // the first drop.
    EXPECT_EQ(m->matrixManager()->ballsInMatrix().size(), 2u);
    ASSERT_TRUE(settle(*m));
    // The new pair is not there as soon as the board is quiet; it takes one more frame.
    step();
    EXPECT_TRUE(m->movingBalls().at(0)) << "the next pair once the board is at rest";
}

TEST_F(PlayingStep, ExplosionsShowTheDestroyedBallsOwnKindsAtTheirPlaces) {
    auto m = play(recordOf());
    place(*m, {"Q", ".", "00"});
    const auto landed = at(*m, 8, 1);
    ASSERT_TRUE(settle(*m));
    std::vector<std::string> shown;
    for (const auto& child : m->layerExplodeBalls()->children()) {
        auto sprite = std::dynamic_pointer_cast<ExplodeBall>(child);
        ASSERT_TRUE(sprite);
        shown.push_back(sprite->getCurrentAnimationName());
        // Positions can be compared directly because the explosion layer has the same origin as
        // the board. The Q falls one cell, so this is its place in row 9, not the one it was drawn
        // in.
        if (shown.back() == "bonus1Ball_0") {
            EXPECT_EQ(sprite->x(), landed->x());
            EXPECT_EQ(sprite->y(), landed->y());
        }
    }
    // Sorted so that the comparison does not depend on the order in which the explosions were
    // added.
    std::sort(shown.begin(), shown.end());
    EXPECT_EQ(shown, (std::vector<std::string>{"bonus1Ball_0", "normalBall_0", "normalBall_0"}));
    EXPECT_EQ(landed->scaleX(), 1.0) << "back in the pool with its normal look";
    EXPECT_EQ(landed->rotation(), 0.0);
}

TEST_F(PlayingStep, TheFruitCollectorStepsOnlyInPlayedFrames) {
    auto record = recordOf();
    record->cantFruits = 2;
    record->stepNextFruit = 1000;
    record->cantFruitSimultaneos = 1;
    auto m = play(record);
    place(*m, {"@"});
    const auto fruit = at(*m, 10, 1);
    step(3);
    // The fruit lies on the bottom row from the start, and its counter goes up by one per played
    // frame.
    EXPECT_EQ(fruit->tempCont(), 3);
    m->setPause(true);
    step(5);
    EXPECT_EQ(fruit->tempCont(), 3) << "paused";
    m->setPause(false);
    // Sets the state directly, without a match that would change the board. Five frames stay well
    // short of the 28 after which the level is handed back.
    m->setStateLoop(StatesPlaying::FINISH_LEVEL);
    step(5);
    EXPECT_EQ(fruit->tempCont(), 3) << "in the frames after a win";
}
