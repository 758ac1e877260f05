// The base game manager of a falling-ball board game: runs one level. It owns the board,
// the six display containers of a level on stage layer MIDDLE (background, middle,
// foreground, explosions, floating scores, interface, bottom to top), the add-row and
// slow-mode bars, the progress meter, the pause and mute controls, the score and
// explosion pools, and tears down the jelly layer and the fruit manager that the derived
// manager sets.
//
// Everything that depends on art and layout is left to protected hooks, called in a fixed
// order from construct() and createLevel. A derived manager overrides the hooks, runs its
// own step in update() before calling the base update(), and tears its own parts down
// in destroy() before calling the base destroy(). Built with zyfo::make: construct()
// subscribes the manager to the frame loop (before anything of its level), to stage
// presses and to the "pauseApp" message, which must be registered already.
#pragma once
#include <memory>
#include <string>

#include "engine/core/ICommonBehaviour.h"
#include "engine/display/ui/Zyfo_GenericButton.h"
#include "engine/gameplay/Zyfo_ManagerExplodeBalls.h"
#include "engine/gameplay/match3/Zyfo_ManagerFallingFruits.h"
#include "engine/gameplay/match3/Zyfo_ManagerGelatinas.h"
#include "engine/gameplay/match3/Zyfo_MatchGamesLevelConfig.h"
#include "engine/gameplay/showScore/Zyfo_ManagerShowScore.h"
#include "engine/matchLibrary/Zyfo_MatrixManager.h"
#include "engine/progressBar/Zyfo_ProgressBar.h"
#include "engine/progressBar/Zyfo_ProgressTimeBar.h"
#include "engine/system/input/IMouseStage.h"
#include "engine/system/messenger/Zyfo_KeyRegister.h"
#include "platform/display.h"
#include "platform/object.h"

class Zyfo_MatchGamesMainManager : public rt::Object, public ICommonBehaviour, public IMouseStage {
public:
    static inline const std::string BUTTON_PAUSE = "buttonPause";
    static inline const std::string BUTTON_SOUND = "buttonSound";
    static inline const std::string PAUSE_APP_MESSAGE = "pauseApp";

    Zyfo_MatchGamesMainManager() = default;
    ~Zyfo_MatchGamesMainManager() override = default;

    // initialice(), then createMatrixManager().
    void construct() override;

    // Builds the level from config (kept as the level record); level is not read here.
    virtual void createLevel(int level, const std::shared_ptr<Zyfo_MatchGamesLevelConfig>& config);

    // Refreshes the jelly layer when there is one; update() calls it every step.
    virtual void refreshMatrixGelatinas();

    int score() const { return _score; }
    // Stores the score and, with a score text, shows it.
    void setScore(int value);

    // A press on the stage requests a drop; the position is not read.
    void mouseDownStage(rt::Point p) override;
    void mouseUpStage(rt::Point p) override;

    // Serves a pending add-row, then refreshes the jelly layer.
    void update() override;
    // Tears the level down and leaves the loop, the pointer and the message bus. Safe to
    // call again.
    void destroy() override;

    // On "mouseUp": pause on, then onPressButtonPause().
    void callbackPauseButton(const std::string& type, const std::shared_ptr<Zyfo_GenericButton>& button);
    // On "mouseUp": sound off or on by the check box's state.
    void callbackMuteButton(const std::string& type, const std::shared_ptr<Zyfo_GenericButton>& button);
    // Finish callback of the add-row bar: requests a row.
    void callbackFinishAddRowBar();
    // Serves a pending row once no board ball moves: the bar restarts, the row is pushed
    // in from the bottom and the request cleared.
    void addRowToMatrixAndRestart();
    // Starts slow mode for the record's timeSlowDown, from the full time again when it
    // already runs. Without a slow-mode bar it logs a Warning and does nothing.
    void initSlowMode();

    void switchPause() { setPause(!_pause); }
    bool pause() const { return _pause; }
    // A new value pauses or resumes both time bars and calls stopMusic or playMusic; the
    // same value does nothing.
    void setPause(bool value);
    virtual void stopMusic() {}
    virtual void playMusic() {}

    const std::shared_ptr<Zyfo_MatrixManager>& matrixManager() const { return _matrixManager; }
    void setMatrixManager(std::shared_ptr<Zyfo_MatrixManager> m) { _matrixManager = std::move(m); }
    const std::shared_ptr<Zyfo_MatchGamesLevelConfig>& levelConfig() const { return _levelConfig; }
    void setLevelConfig(std::shared_ptr<Zyfo_MatchGamesLevelConfig> c) { _levelConfig = std::move(c); }

    // Pending requests, for reading.
    bool tryAddRowToMatrix() const { return _tryAddRowToMatrix; }
    bool flagMouseDown() const { return _flagMouseDown; }

protected:
    virtual void initialice();
    virtual void createMatrixManager();
    // One piece of brick art on the foreground container per brick-marker cell.
    void drawFixedTopetines();
    virtual std::shared_ptr<rt::DisplayObject> getAssetBrick(int col, int row);
    virtual int getX() { return 0; }
    virtual int getY() { return 0; }
    virtual int getCantBufferBalls() { return -1; }
    virtual std::shared_ptr<Zyfo_Ball> getNewTempBall() { return nullptr; }
    // Fills the board from the object layout, the code layout or from the bottom.
    void onFillMatrix();
    virtual void createProgressBarsAddRow() {}
    virtual void createProgressBarsTempo() {}
    virtual void createProgressBarsSourmeter() {}
    virtual void createInterfaz() {}
    virtual void createManagerScore() {}
    virtual void createManagerExplodeBalls() {}
    virtual void createButtonPause() {}
    virtual void createButtonMute() {}
    // "Score: " and the score, into the score text.
    virtual void refreshTextScore();
    virtual void onPressButtonPause() {}
    // Finish callback of the slow-mode bar: normal speeds again.
    void callbackFinishSlowMode();
    virtual void onRefreshCurrentVel() {}

    int _currentVelx = 0;
    int _currentVely = 0;
    std::shared_ptr<Zyfo_Ball> _tempBall;
    std::shared_ptr<Zyfo_ManagerShowScore> _managerShowScore;
    std::shared_ptr<Zyfo_ManagerExplodeBalls> _managerExplodeBalls;
    bool _flagMouseDown = false;
    std::shared_ptr<rt::Sprite> _layerBackground;
    std::shared_ptr<rt::Sprite> _layerMiddle;
    std::shared_ptr<rt::Sprite> _layerForeground;
    std::shared_ptr<rt::Sprite> _layerInterface;
    std::shared_ptr<rt::Sprite> _layerManagerShowScore;
    std::shared_ptr<rt::Sprite> _layerExplodeBalls;
    std::shared_ptr<rt::TextField> _tfScore;
    std::shared_ptr<Zyfo_ProgressBar> _sourmeterBar;
    std::shared_ptr<Zyfo_ProgressTimeBar> _slowModeBar;
    std::shared_ptr<Zyfo_ProgressTimeBar> _addRowBar;
    std::shared_ptr<Zyfo_GenericButton> _buttonPause;
    std::shared_ptr<Zyfo_GenericButton> _buttonMute;
    std::shared_ptr<Zyfo_ManagerGelatinas> _managerGelatinas;
    std::shared_ptr<Zyfo_ManagerFallingFruits> _managerFruits;

private:
    // Handler of "pauseApp": the pause button's release without a button.
    void pauseApp(const std::any& message);
    // Effects switch and check box in line with the sound manager's mute state.
    void refreshMuteState();
    // Takes a clip out of a container when it is there.
    static void takeOut(const std::shared_ptr<rt::DisplayObjectContainer>& container,
                        const std::shared_ptr<rt::DisplayObject>& clip);

    std::shared_ptr<Zyfo_MatrixManager> _matrixManager;
    bool _pause = false;
    std::shared_ptr<Zyfo_MatchGamesLevelConfig> _levelConfig;
    int _score = 0;
    bool _tryAddRowToMatrix = false;
    Zyfo_MessageCallbackPtr _pauseAppCallback;
    bool _destroyed = false;
};
