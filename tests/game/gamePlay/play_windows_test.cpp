// The three windows of play and the pause flag they share: the objective window holds the
// level until its closing fade ends, the help window opens on the 6th played frame of the
// first levels, the pause window follows the pause button and a loss of focus, and only
// its Resume starts play again, unless the help window still holds the level. Snapshots
// of the three windows at 960 x 640.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/display/ui/Zyfo_GenericButtonWithBitmapText.h"
#include "engine/extensions/Zyfo_Ganalytics.h"
#include "game/gamePlay/StatesPlaying.h"
#include "game/gamePlay/levels/LevelsAction.h"
#include "game/gamePlay/levels/LevelsAdventure.h"
#include "game/gamePlay/levels/LevelsArcade.h"
#include "game/gamePlay/levels/LevelsClassic.h"
#include "game/gamePlay/levels/LevelsPuzzle.h"
#include "game/gamePlay/modes/PlayingModeAction.h"
#include "game/gamePlay/modes/PlayingModeAdventure.h"
#include "game/gamePlay/modes/PlayingModeArcade.h"
#include "game/gamePlay/modes/PlayingModeClassic.h"
#include "game/gamePlay/modes/PlayingModePuzzle.h"
#include "game/windowsTypes/WindowsType.h"
#include "tests/game/gamePlay/play_fixture.h"
#include "tests/game/gamePlay/play_staging.h"

namespace {

using namespace playstage;

// Frames of a 0.5 s fade at 24 frames per second.
constexpr int FADE_FRAMES = 12;

class PlayWindowsTest : public StagedFixture {
protected:
    static double pairX(const AbstractMainManager& m) { return m.movingBalls().at(0)->x(); }
    // Steps until the window is hidden; answers the frames.
    int stepUntilHidden(const Window& window) { return stepUntil([&] { return !window->isVisible(); }); }
    // When the closing window has gone, the level stays paused behind the pause window
    // until its Resume.
    void expectHeldUntilResume(AbstractMainManager& m, const Window& closing) {
        stepUntilHidden(closing);
        EXPECT_TRUE(m.windowPause()->isVisible());
        EXPECT_TRUE(m.pause());
        const double x = pairX(m);
        step(20);
        EXPECT_DOUBLE_EQ(pairX(m), x);
        release(m.windowPause(), 0);
        EXPECT_FALSE(m.pause());
    }
};

TEST_F(PlayWindowsTest, WindowsAreMadeAsTheLevelAsks) {
    LevelsClassic catalogue;
    auto m = makeLevel<PlayingModeClassic>(catalogue, 0);
    const auto& geometry = *DataResourcesPlaying::getInstance();
    const double cx = (geometry.gizmoGrillaLeftUp()->x + geometry.gizmoGrillaRightDown()->x) / 2;
    const double cy = (geometry.gizmoGrillaLeftUp()->y + geometry.gizmoGrillaRightDown()->y) / 2;
    struct Expect {
        Window window;
        std::string id;
        std::vector<std::string> labels;
    };
    for (const auto& e : {Expect{m->windowObjectives(), WindowsType::OBJECTIVE_PLAYING, {"Start"}},
                          Expect{m->windowHelp(), WindowsType::HELP_PLAYING, {"Ok"}},
                          Expect{m->windowPause(), WindowsType::PAUSE_PLAYING, {"Resume", "Menu"}}}) {
        SCOPED_TRACE(e.id);
        ASSERT_TRUE(e.window);
        EXPECT_EQ(e.window->id(), e.id);
        EXPECT_DOUBLE_EQ(e.window->x(), cx);
        EXPECT_DOUBLE_EQ(e.window->y(), cy);
        ASSERT_EQ(e.window->buttons().size(), e.labels.size());
        for (size_t i = 0; i < e.labels.size(); ++i) {
            auto* button = dynamic_cast<Zyfo_GenericButtonWithBitmapText*>(e.window->buttons()[i].get());
            ASSERT_TRUE(button);
            EXPECT_EQ(button->text(), e.labels[i]);
        }
    }
    EXPECT_TRUE(m->windowObjectives()->isVisible());
    EXPECT_EQ(m->windowObjectives()->layerType(), Zyfo_StageLayerTypes::INTERFACE);
    m->destroy();
    // The help window exists in the first six levels only.
    auto later = makeLevel<PlayingModeClassic>(catalogue, 6);
    EXPECT_FALSE(later->windowHelp());
}

TEST_F(PlayWindowsTest, ObjectiveWindowHoldsTheLevelUntilItsFadeEnds) {
    LevelsClassic catalogue;
    auto m = makeLevel<PlayingModeClassic>(catalogue, 1);
    auto objective = m->windowObjectives();
    EXPECT_TRUE(m->pause());
    EXPECT_DOUBLE_EQ(objective->alpha(), 0);
    const double x0 = pairX(*m);
    step(30);
    EXPECT_DOUBLE_EQ(objective->alpha(), 1) << "faded in";
    EXPECT_DOUBLE_EQ(pairX(*m), x0) << "nothing moves behind the objective window";
    // The pause button does nothing while the objective window shows.
    tapOn(m->buttonPause()->source());
    EXPECT_FALSE(m->windowPause()->isVisible());

    release(objective);
    step(FADE_FRAMES / 2);
    EXPECT_LT(objective->alpha(), 1);
    release(objective);  // a second release during the fade starts no second close
    tapOn(m->buttonPause()->source());
    EXPECT_FALSE(m->windowPause()->isVisible()) << "a fading objective window blocks the pause window";
    const int rest = stepUntilHidden(objective);
    EXPECT_EQ(FADE_FRAMES / 2 + rest, FADE_FRAMES);
    EXPECT_FALSE(m->pause());
    step(3);
    EXPECT_NE(pairX(*m), x0) << "the pair travels once the fade has ended";
}

// Help counts only at level index 0 or 4 of Classic and Adventure.
TEST_F(PlayWindowsTest, HelpOpensOnTheSixthPlayedFrameOfTheFirstLevels) {
    struct Case {
        int mode;
        int level;
        bool help;
    };
    const Case cases[] = {{0, 0, true},  {0, 4, true},  {1, 0, true},  {1, 4, true},  {0, 5, false},
                          {1, 2, false}, {2, 0, false}, {3, 4, false}, {4, 0, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE("mode " + std::to_string(c.mode) + " level " + std::to_string(c.level));
        SettingsGamePlay::getInstance()->currentModeGame = c.mode;
        std::shared_ptr<AbstractMainManager> m;
        switch (c.mode) {
            case 0: { LevelsClassic l; m = makeLevel<PlayingModeClassic>(l, c.level); } break;
            case 1: { LevelsAdventure l; m = makeLevel<PlayingModeAdventure>(l, c.level); } break;
            case 2: { LevelsPuzzle l; m = makeLevel<PlayingModePuzzle>(l, c.level); } break;
            case 3: { LevelsArcade l; m = makeLevel<PlayingModeArcade>(l, c.level); } break;
            default: { LevelsAction l; m = makeLevel<PlayingModeAction>(l, c.level); } break;
        }
        ASSERT_TRUE(m->windowHelp()) << "made at every level up to 5";
        step(10);
        EXPECT_EQ(m->contShowHelp(), 0) << "no count while the objective window holds the level";
        startPlay(*m);
        step(5);
        EXPECT_FALSE(m->windowHelp()->isVisible());
        const double before = pairX(*m);
        step();
        EXPECT_EQ(m->windowHelp()->isVisible(), c.help);
        EXPECT_EQ(m->pause(), c.help);
        EXPECT_EQ(m->spAlphaBg()->visible(), c.help);
        EXPECT_EQ(m->contShowHelp(), c.help ? 6 : 0);
        EXPECT_NE(pairX(*m), before) << "the step that opens the help window runs to its end";
        if (c.help) {
            const double opened = pairX(*m);
            step(20);
            EXPECT_DOUBLE_EQ(pairX(*m), opened);
            EXPECT_DOUBLE_EQ(m->windowHelp()->scaleX(), 1);
            release(m->windowHelp());
            release(m->windowHelp());
            EXPECT_EQ(stepUntilHidden(m->windowHelp()), FADE_FRAMES);
            EXPECT_FALSE(m->pause());
            EXPECT_FALSE(m->spAlphaBg()->visible());
            step(30);
            EXPECT_FALSE(m->windowHelp()->isVisible()) << "only once";
        }
        m->destroy();
    }
}

TEST_F(PlayWindowsTest, LossOfFocusPausesUntilResume) {
    LevelsClassic catalogue;
    auto m = makeLevel<PlayingModeClassic>(catalogue, 7);
    startPlay(*m);
    step(2);
    focusLost();
    EXPECT_TRUE(m->pause());
    EXPECT_TRUE(m->windowPause()->isVisible());
    const double x = pairX(*m);
    focusBack();
    step(20);
    EXPECT_TRUE(m->pause()) << "regaining focus does not resume";
    EXPECT_DOUBLE_EQ(pairX(*m), x);
    focusLost();  // a second loss opens nothing more
    release(m->windowPause(), 0);
    EXPECT_FALSE(m->windowPause()->isVisible());
    EXPECT_FALSE(m->pause());
    step(2);
    EXPECT_NE(pairX(*m), x);
    // The pause button does the same.
    tapOn(m->buttonPause()->source());
    EXPECT_TRUE(m->windowPause()->isVisible());
    EXPECT_TRUE(m->pause());
}

// Play never resumes by itself: a loss of focus during a closing fade keeps the level
// paused behind the pause window when the fade ends.
TEST_F(PlayWindowsTest, LossOfFocusDuringAClosingFadeKeepsThePause) {
    LevelsClassic catalogue;
    {
        auto m = makeLevel<PlayingModeClassic>(catalogue, 1);
        step(FADE_FRAMES);
        release(m->windowObjectives());
        step(3);
        focusLost();
        EXPECT_FALSE(m->windowPause()->isVisible()) << "the objective window still shows";
        EXPECT_TRUE(m->pauseAfterFade());
        expectHeldUntilResume(*m, m->windowObjectives());
        m->destroy();
    }
    {
        // The help window does not block the pause window; its fade's end leaves the
        // level paused behind it.
        auto m = makeLevel<PlayingModeClassic>(catalogue, 0);
        startPlay(*m);
        step(6);
        ASSERT_TRUE(m->windowHelp()->isVisible());
        release(m->windowHelp());
        step(3);
        focusLost();
        EXPECT_TRUE(m->windowPause()->isVisible());
        expectHeldUntilResume(*m, m->windowHelp());
        m->destroy();
    }
    {
        // Resume during the help window's closing fade: the fade's end starts play.
        auto m = makeLevel<PlayingModeClassic>(catalogue, 0);
        startPlay(*m);
        step(6);
        release(m->windowHelp());
        step(3);
        focusLost();
        release(m->windowPause(), 0);
        EXPECT_TRUE(m->pause()) << "the help window is still closing";
        EXPECT_EQ(3 + stepUntilHidden(m->windowHelp()), FADE_FRAMES);
        EXPECT_FALSE(m->pause());
        m->destroy();
    }
}

// Resume goes back to the level as the pause window found it: behind the help window the
// level stays paused, the window up, until its Ok, which then starts play as it does
// without a pause.
TEST_F(PlayWindowsTest, ResumeBehindTheHelpWindowKeepsTheLevelPausedUntilOk) {
    const std::vector<std::pair<std::string, std::function<void(AbstractMainManager&)>>> openings = {
        {"focus lost", [](AbstractMainManager&) { focusLost(); }},
        {"pause button", [this](AbstractMainManager& m) { tapOn(m.buttonPause()->source()); }},
    };
    LevelsClassic catalogue;
    for (const auto& [how, openPause] : openings) {
        SCOPED_TRACE(how);
        auto m = makeLevel<PlayingModeClassic>(catalogue, 0);
        startPlay(*m);
        step(6);
        ASSERT_TRUE(m->windowHelp()->isVisible());
        step(FADE_FRAMES);
        openPause(*m);
        ASSERT_TRUE(m->windowPause()->isVisible());
        const double x = pairX(*m);
        release(m->windowPause(), 0);
        EXPECT_FALSE(m->windowPause()->isVisible());
        EXPECT_TRUE(m->pause());
        step(20);
        EXPECT_DOUBLE_EQ(pairX(*m), x) << "nothing moves behind the help window";
        EXPECT_TRUE(m->windowHelp()->isVisible());
        EXPECT_DOUBLE_EQ(m->windowHelp()->alpha(), 1);
        EXPECT_TRUE(m->spAlphaBg()->visible());
        EXPECT_EQ(m->contShowHelp(), 6);

        release(m->windowHelp());
        EXPECT_EQ(stepUntilHidden(m->windowHelp()), FADE_FRAMES);
        EXPECT_FALSE(m->pause());
        EXPECT_FALSE(m->spAlphaBg()->visible());
        step(3);
        EXPECT_NE(pairX(*m), x) << "the pair travels once the help window has gone";
        m->destroy();
    }
}

TEST_F(PlayWindowsTest, MenuLeavesWithTheStartingScore) {
    LevelsClassic catalogue;
    auto m = makeLevel<PlayingModeClassic>(catalogue, 9, 500);
    startPlay(*m);
    clearBoard(*m);
    stageEvents(*m, 5);
    step(15);
    ASSERT_EQ(m->score(), 550);
    tapOn(m->buttonPause()->source());
    ASSERT_TRUE(m->windowPause()->isVisible());
    release(m->windowPause(), 1);
    release(m->windowPause(), 1);
    EXPECT_EQ(host->calls, std::vector<std::string>{"gotoMenu"});
    EXPECT_EQ(analytics->leaves, std::vector<std::string>{"0:9"});
    EXPECT_EQ(SettingsGamePlay::getInstance()->currentScore, 500);
    EXPECT_FALSE(SettingsGamePlay::getInstance()->image);
    EXPECT_TRUE(m->windowPause()->isVisible()) << "the window stays until the level is torn down";
}

// A win is never thrown away: no pause window, so no Menu, during the 28 frames.
TEST_F(PlayWindowsTest, NoMenuDuringTheFramesAfterAWin) {
    LevelsClassic catalogue;
    auto m = makeLevel<PlayingModeClassic>(catalogue, 1);
    startPlay(*m);
    clearBoard(*m);
    m->sourmeterBar()->setActualValue(m->levelConfig()->winFinishSourmeter - 1);
    stageEvents(*m, 1);
    for (int i = 0; i < 20 && m->stateLoop() == StatesPlaying::NORMAL; ++i) step();
    ASSERT_EQ(m->stateLoop(), StatesPlaying::FINISH_LEVEL);
    focusLost();
    tapOn(m->buttonPause()->source());
    EXPECT_FALSE(m->windowPause()->isVisible());
    step(AbstractMainManager::FRAMES_RUN_FINISH_LEVEL);
    EXPECT_EQ(host->calls, std::vector<std::string>{"finishLevel"});
}

// Teardown at any moment: fades cancelled, the level's subscriptions gone.
TEST_F(PlayWindowsTest, TeardownReturnsEveryCountToItsBaseline) {
    LevelsClassic catalogue;
    auto interfaceLayer = Zyfo_Stage::getLayerById(Zyfo_StageLayerTypes::INTERFACE);
    const int onInterface = interfaceLayer->numChildren();
    const std::function<void(AbstractMainManager&)> moments[] = {
        [](AbstractMainManager&) {},                                     // objective fading in
        [this](AbstractMainManager& m) {                                 // objective fading out
            step(FADE_FRAMES);
            release(m.windowObjectives());
            step(2);
        },
        [this](AbstractMainManager& m) {                                 // help growing, pause window up
            startPlay(m);
            step(6);
            focusLost();
        },
    };
    for (int level : {0, 8}) {
        for (const auto& moment : moments) {
            auto m = makeLevel<PlayingModeClassic>(catalogue, level);
            moment(*m);
            // Held here, so a fade left running would still be found.
            const std::vector<std::shared_ptr<rt::DisplayObject>> windows = {m->windowObjectives(), m->windowHelp(),
                                                                             m->windowPause()};
            m->destroy();
            m->destroy();
            EXPECT_EQ(counts(), baseline);
            for (const auto& w : windows) {
                if (w) {
                    EXPECT_FALSE(rt::Tweener::isTweening(w.get()));
                }
            }
            step(FADE_FRAMES + 2);
            focusLost();
            EXPECT_TRUE(host->calls.empty());
            EXPECT_EQ(interfaceLayer->numChildren(), onInterface);
        }
    }
}

TEST_F(PlayWindowsTest, SnapshotsOfTheThreeWindows) {
    LevelsAdventure catalogue;
    SettingsGamePlay::getInstance()->currentModeGame = 1;
    auto m = makeLevel<PlayingModeAdventure>(catalogue, 0, 1230);
    step(FADE_FRAMES + 1);
    save("play-window-objective-960x640.png");
    release(m->windowObjectives());
    stepUntilHidden(m->windowObjectives());
    step(6 + FADE_FRAMES + 1);
    ASSERT_TRUE(m->windowHelp()->isVisible());
    save("play-window-help-960x640.png");
    release(m->windowHelp());
    stepUntilHidden(m->windowHelp());
    tapOn(m->buttonPause()->source());
    ASSERT_TRUE(m->windowPause()->isVisible());
    step();
    save("play-window-pause-960x640.png");
}

}  // namespace
