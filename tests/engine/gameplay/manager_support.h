// Shared by the game manager tests: a runtime with a stage, the loop, stores in a temp
// directory and the "pauseApp" key; and a derived manager whose hooks build small bars,
// pools and controls and write down the order in which they run.
#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Zyfo_AbstractGameLoop.h"
#include "engine/core/Zyfo_Make.h"
#include "engine/display/sprite/Zyfo_AnimationLibrary.h"
#include "engine/display/ui/Zyfo_GenericCheckBox.h"
#include "engine/gameplay/match3/Zyfo_MatchGamesMainManager.h"
#include "engine/matchLibrary/ballType/Zyfo_TypeExplodeBall.h"
#include "engine/system/input/Zyfo_InputMouse.h"
#include "engine/system/messenger/Zyfo_Messenger.h"
#include "platform/library.h"
#include "platform/runtime.h"
#include "tests/engine/matchLibrary/board_builder.h"
#include "tests/engine/system/StoreTestSupport.h"

namespace managertest {

// A clip of n frames for the bars and controls.
inline std::shared_ptr<rt::MovieClip> clipOf(int frames) {
    // Only the frame count is set. Each call makes its own definition, so no two clips share one.
    auto def = std::make_shared<rt::ClipDefinition>();
    def->totalFrames = frames;
    return std::make_shared<rt::MovieClip>(def);
}

// Every ball animation: the animation library's where it has one, else an empty one.
inline void addBallArt(Zyfo_AnimatedSprite& sprite) {
    // The package is looked up once for the whole loop; it is null when nothing was registered
    // under that key, and then each missing name gets a probe animation.
    const auto& pkg = Zyfo_SpecialBallsStringAnimations::PACKAGE_BALLS;
    const auto package = Zyfo_AnimationLibrary::getInstance()->getAnimationBuffer(pkg);
    for (const auto& name : allBallNames()) {
        // Names the sprite already has are kept, so art added earlier is not replaced.
        if (sprite.hasAnimation(name)) continue;
        if (package && package->count(name))
            sprite.addAnimationFromLibrary(name, pkg, name);
        else
            sprite.addAnimation(name, probeAnimation(name));
    }
}

// The ball of a level, as the game's: it holds every ball animation.
class LevelBall : public Zyfo_Ball {
public:
    using Zyfo_Ball::Zyfo_Ball;
    // The base is built first, so that addBallArt() sees the animations it brought and only fills
    // the gaps.
    void construct() override {
        Zyfo_Ball::construct();
        addBallArt(*this);
    }
    // Copies are made as LevelBall, so a ball copied from the template has the template's type.
    std::shared_ptr<Zyfo_Ball> duplicate() override { return duplicateAs<LevelBall>(); }
};

// The explosion of the tests: holds every ball animation, finished at once.
class LevelExplode : public Zyfo_ExplodeBall {
public:
    using Zyfo_ExplodeBall::Zyfo_ExplodeBall;
    void construct() override {
        Zyfo_ExplodeBall::construct();
        addBallArt(*this);
    }
    // As with LevelBall, a copy keeps this type.
    std::shared_ptr<Zyfo_Ball> duplicate() override { return duplicateAs<LevelExplode>(); }
};

// What the tests tell the manager to build, set before it is made.
struct ManagerSetup {
    // x and y are what getX() and getY() answer; the explosion layer is moved there as well.
    int x = 30;
    int y = 40;
    // The answer of getCantBufferBalls().
    int pool = 60;
    // Used for both the width and the height of the template ball and the explosion.
    int cell = 50;
    // When false the hook still writes its journal line but makes nothing, so a test can run the
    // base without bars or, with the next flag, without buttons.
    bool makeBars = true;
    bool makeControls = true;
};

// Runs the real base manager with hooks that first add a line to the journal and then build a
// small part from the setup. Tests read the journal for the order of the calls, the counters for
// events, and the accessors for the base's protected members.
class ProbeManager : public Zyfo_MatchGamesMainManager {
public:
    // The setup is copied, so changing the caller's record afterwards has no effect on this
    // manager.
    explicit ProbeManager(ManagerSetup setup) : _setup(setup) {}

    // One line for each hook call, in the order of the calls. createManagerExplodeBalls() calls
    // getX() and getY() itself, so these two also appear right after its own line.
    std::vector<std::string> journal;
    int pausePresses = 0;
    int stops = 0;
    int plays = 0;
    int speedChanges = 0;
    // Set by getNewTempBall: whether the grid and the pool existed then.
    bool gridAtTemplate = false;
    // Starts at a value other than 0, so that an empty pool can be told from a hook that never
    // ran.
    size_t poolAtTemplate = 99;
    // Balls on the board when createProgressBarsAddRow() ran; it stays 0 if the hook was not
    // called.
    size_t ballsInPlayAtBars = 0;

    // Like the game: the board takes its step, then the base runs.
    void update() override {
        // The grid may be null or empty before a level has been filled, and then only the base is
        // stepped.
        if (matrixManager()->getMatrix() && !matrixManager()->getMatrix()->empty()) matrixManager()->updateAllBallsFromMatrix();
        Zyfo_MatchGamesMainManager::update();
    }
    int currentVelx() const { return _currentVelx; }
    int currentVely() const { return _currentVely; }
    const std::shared_ptr<Zyfo_ProgressTimeBar>& addRowBar() const { return _addRowBar; }
    const std::shared_ptr<Zyfo_ProgressTimeBar>& slowModeBar() const { return _slowModeBar; }
    const std::shared_ptr<Zyfo_ProgressBar>& sourmeterBar() const { return _sourmeterBar; }
    const std::shared_ptr<Zyfo_GenericButton>& buttonPause() const { return _buttonPause; }
    const std::shared_ptr<Zyfo_GenericButton>& buttonMute() const { return _buttonMute; }
    const std::shared_ptr<rt::TextField>& tfScore() const { return _tfScore; }
    const std::shared_ptr<Zyfo_ManagerShowScore>& managerShowScore() const { return _managerShowScore; }
    const std::shared_ptr<Zyfo_ManagerExplodeBalls>& managerExplodeBalls() const { return _managerExplodeBalls; }
    const std::shared_ptr<Zyfo_Ball>& tempBall() const { return _tempBall; }
    // A new list on each call, in the order background, middle, foreground, explosions, scores,
    // interface. Changing it does not change the manager.
    std::vector<std::shared_ptr<rt::Sprite>> layers() const {
        return {_layerBackground, _layerMiddle,           _layerForeground,
                _layerExplodeBalls, _layerManagerShowScore, _layerInterface};
    }
    const std::shared_ptr<rt::Sprite>& layerForeground() const { return _layerForeground; }
    const std::shared_ptr<rt::Sprite>& layerInterface() const { return _layerInterface; }
    const std::shared_ptr<rt::Sprite>& layerBackground() const { return _layerBackground; }
    // Resets the flag directly, without a mouse event.
    void clearDrop() { _flagMouseDown = false; }
    // Puts a test's own layer in place of the one held. The old one is only let go, not destroyed
    // here, and that is also so for the fruits below.
    void setJelly(std::shared_ptr<Zyfo_ManagerGelatinas> j) { _managerGelatinas = std::move(j); }
    void setFruits(std::shared_ptr<Zyfo_ManagerFallingFruits> f) { _managerFruits = std::move(f); }
    const std::shared_ptr<Zyfo_ManagerGelatinas>& jelly() const { return _managerGelatinas; }
    const std::shared_ptr<Zyfo_ManagerFallingFruits>& fruits() const { return _managerFruits; }

protected:
    int getX() override {
        journal.push_back("getX");
        return _setup.x;
    }
    int getY() override {
        journal.push_back("getY");
        return _setup.y;
    }
    std::shared_ptr<Zyfo_Ball> getNewTempBall() override {
        journal.push_back("getNewTempBall");
        // Tests the pointer before the contents, as this hook may run while there is no grid.
        gridAtTemplate = matrixManager()->getMatrix() && !matrixManager()->getMatrix()->empty();
        poolAtTemplate = matrixManager()->ballsBuffer().size();
        const auto& cfg = *levelConfig();
        // Colours and speeds come from the level record, so the level must be set before the base
        // asks for the template.
        auto ball = zyfo::make<LevelBall>(matrixManager(), _setup.cell, _setup.cell, cfg.cantColors, 1, 1, cfg.velx,
                                          cfg.vely);
        ball->initializeToTypeColorBall();
        return ball;
    }
    int getCantBufferBalls() override {
        journal.push_back("getCantBufferBalls");
        return _setup.pool;
    }
    std::shared_ptr<rt::DisplayObject> getAssetBrick(int col, int row) override {
        // The line names the column first, then the row, for example getAssetBrick(2,0). The
        // picture itself still comes from the base.
        journal.push_back("getAssetBrick(" + std::to_string(col) + "," + std::to_string(row) + ")");
        return Zyfo_MatchGamesMainManager::getAssetBrick(col, row);
    }
    void createProgressBarsAddRow() override {
        journal.push_back("createProgressBarsAddRow");
        // Taken before the early return, so the count is there even when no bars are made.
        ballsInPlayAtBars = matrixManager()->ballsInMatrix().size();
        if (!_setup.makeBars) return;
        // The manager holds the bar and the bar holds the callback. A shared pointer captured here
        // would close a circle and neither would be freed; with the weak one, a call after the
        // manager is gone does nothing.
        auto weak = weakSelf();
        _addRowBar = zyfo::make<Zyfo_ProgressTimeBar>(clipOf(100), 1, [weak] {
            if (auto self = weak.lock()) self->callbackFinishAddRowBar();
        });
        // Only this bar is started by its hook; the slow mode bar is made without being started.
        _addRowBar->start(levelConfig()->addRowFramesStart);
    }
    void createProgressBarsTempo() override {
        journal.push_back("createProgressBarsTempo");
        if (!_setup.makeBars) return;
        auto weak = weakSelf();
        _slowModeBar = zyfo::make<Zyfo_ProgressTimeBar>(clipOf(100), 2, [weak] {
            if (auto self = weak.lock()) self->finishSlowMode();
        });
    }
    void createProgressBarsSourmeter() override {
        journal.push_back("createProgressBarsSourmeter");
        if (!_setup.makeBars) return;
        // This bar has no callback, so it needs no pointer back to the manager.
        _sourmeterBar = std::make_shared<Zyfo_ProgressBar>(clipOf(20), levelConfig()->winFinishSourmeter);
    }
    void createInterfaz() override {
        journal.push_back("createInterfaz");
        _tfScore = std::make_shared<rt::TextField>();
        // The layers must already exist when this hook runs, because the field goes straight into
        // one.
        _layerInterface->addChild(_tfScore);
    }
    void createManagerScore() override {
        journal.push_back("createManagerScore");
        auto skin = std::make_shared<Zyfo_AnimatedScoreSkin>(0xFFFFFF, 20, "DejaVu Sans", 23, 33);
        // Ten labels: an eleventh score at the same time finds none free and is not shown.
        _managerShowScore = zyfo::make<Zyfo_ManagerShowScore>(_layerManagerShowScore, 10, skin);
    }
    void createManagerExplodeBalls() override {
        journal.push_back("createManagerExplodeBalls");
        auto templ = zyfo::make<LevelExplode>(matrixManager(), _setup.cell, _setup.cell, levelConfig()->cantColors);
        // The type needs the finished template as its argument, so it can only be set once the
        // template is made.
        templ->setTypeBall(zyfo::make<Zyfo_TypeExplodeBall>(
            templ, Zyfo_SpecialBallsStringAnimations::getInstance()->typeExplodeBalls(), false));
        _managerExplodeBalls = zyfo::make<Zyfo_ManagerExplodeBalls>(20, templ, _layerExplodeBalls);
        // The template is destroyed only after the pool has been built from it; the order must
        // stay so.
        templ->destroy();
        // An explosion takes the x and y of its ball, so the layer carries the board's offset:
        // with the default setup, a ball at x 75 explodes at 75 + 30 = 105 in the layer's parent.
        _layerExplodeBalls->setX(getX());
        _layerExplodeBalls->setY(getY());
    }
    void createButtonPause() override {
        journal.push_back("createButtonPause");
        if (!_setup.makeControls) return;
        // Weak for the same reason as in the bars: the manager owns the button that owns the
        // callback.
        auto weak = weakSelf();
        _buttonPause = zyfo::make<Zyfo_GenericButton>(
            BUTTON_PAUSE, clipOf(3), [weak](const std::string& type, const std::shared_ptr<Zyfo_GenericButton>& b) {
                if (auto self = weak.lock()) self->callbackPauseButton(type, b);
            });
    }
    void createButtonMute() override {
        journal.push_back("createButtonMute");
        if (!_setup.makeControls) return;
        auto weak = weakSelf();
        // The check box is kept through the pointer type of a plain button, so buttonMute() gives
        // a Zyfo_GenericButton.
        _buttonMute = zyfo::make<Zyfo_GenericCheckBox>(
            BUTTON_SOUND, clipOf(5), "",
            [weak](const std::string& type, const std::shared_ptr<Zyfo_GenericButton>& b) {
                if (auto self = weak.lock()) self->callbackMuteButton(type, b);
            });
    }
    // This hook and the three below only count their calls. No music is played or stopped.
    void onPressButtonPause() override { ++pausePresses; }
    void stopMusic() override { ++stops; }
    void playMusic() override { ++plays; }
    void onRefreshCurrentVel() override { ++speedChanges; }

protected:
    // The shared pointer made here is dropped on return, so the caller gets a reference that does
    // not keep the manager alive.
    std::weak_ptr<ProbeManager> weakSelf() { return sharedAs<ProbeManager>(); }
    void finishSlowMode() { callbackFinishSlowMode(); }
    ManagerSetup _setup;
};

// A level record over a code layout.
inline std::shared_ptr<Zyfo_MatchGamesLevelConfig> levelOf(const std::string& codes, int colours = 4) {
    // Fills only the fields the tests need; the others keep the defaults of the record.
    auto cfg = std::make_shared<Zyfo_MatchGamesLevelConfig>();
    cfg->matrixInt = BoardBuilder::codes(codes);
    // Rows give maxy and the first row gives maxx: a layout of 3 lines with 5 codes each gives 3
    // and 5. The layout must have at least one row, and the later rows are not measured.
    cfg->maxy = static_cast<int>(cfg->matrixInt->size());
    cfg->maxx = static_cast<int>(cfg->matrixInt->front().size());
    // The four speeds all differ, so a test can tell normal from slow and x from y by the number
    // alone.
    cfg->velx = 10;
    cfg->vely = 12;
    cfg->slowVelx = 5;
    cfg->slowVely = 6;
    cfg->cantColors = colours;
    return cfg;
}

// Gives each test a loop and a clock that stand still until stepAt() moves them, on top of the
// stores of the base fixture.
class ManagerFixture : public storetest::StoreFixture {
protected:
    // The time the runtime's clock answers, in milliseconds.
    int now = 0;
    std::shared_ptr<Zyfo_AbstractGameLoop> loop;

    void SetUp() override {
        storetest::StoreFixture::SetUp();
        // The function reads now through this fixture, so it must be taken out again before the
        // fixture goes away; TearDown() does that.
        rt::Runtime::instance().setClock([this] { return now; });
        initBallNamesLikeTheGame();
        loop = zyfo::make<Zyfo_AbstractGameLoop>(24);
        Zyfo_Messenger::getInstance()->registerKey("pauseApp", false);
    }
    void TearDown() override {
        // Undone in the reverse order of SetUp(): first the loop, which runs on the clock and the
        // stores, then the clock, then the base fixture.
        loop->destroy();
        rt::Runtime::instance().setClock(nullptr);
        storetest::StoreFixture::TearDown();
    }
    std::shared_ptr<ProbeManager> make(ManagerSetup setup = {}) { return zyfo::make<ProbeManager>(setup); }
    // One logic step of the loop at clock ms.
    void stepAt(int ms) {
        // The clock moves before the step, so everything that runs in the step reads the new time.
        now = ms;
        loop->nextFrame();
    }
    // How many children the middle layer of the stage has, for comparing before and after.
    static int onMiddle() { return Zyfo_Stage::getLayerById(Zyfo_StageLayerTypes::MIDDLE)->numChildren(); }
};

}  // namespace managertest
