// The game's playing manager: runs one level of any mode on the play screen, from its
// set-up to its teardown. On top of the base game manager (board, frame subscription,
// pause flag, score, add-row and slow-mode timing, six layers) it lays out the play
// screen, runs the travelling pair with its two preview balls and the swap strip, scores
// the landings, tests the goal and the loss, shows the objective, help and pause windows
// and hands the level back to its host state.
//
// Build with zyfo::make<Mode>(statePlaying): the base's construct() subscribes the manager
// and builds the board at getX(), getY(), which read the play-screen geometry the first
// state computed. A mode class then calls createLevel. One manager serves one level; the
// host state destroys it when it is left, which releases the board and everything the
// level put on the stage, the loop, the pointer and the bus.
//
// The class is written in four sources:
//   AbstractMainManager.cpp       construction, level set-up, the hooks, teardown
//   AbstractMainManager_Pair.cpp  the travelling pair, the previews, the swap, the tap
//   AbstractMainManager_Step.cpp  the frame step, landings, scoring, sounds
//   AbstractMainManager_Goals.cpp goals and their panels, the windows, the hand-back
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/display/sprite/Zyfo_GameObject.h"
#include "engine/display/ui/Zyfo_GenericButton.h"
#include "engine/display/ui/Zyfo_GenericWindowBitmapButtonsWithText.h"
#include "engine/gameplay/IStatePlaying.h"
#include "engine/gameplay/match3/Zyfo_MatchGamesMainManager.h"
#include "engine/matchLibrary/Zyfo_MatrixManager.h"
#include "game/gamePlay/Ball.h"
#include "platform/display.h"

class AbstractLevel;
class DataResourcesPlaying;

class AbstractMainManager : public Zyfo_MatchGamesMainManager {
public:
    // Frames played on between a won level and its hand-back.
    static constexpr int FRAMES_RUN_FINISH_LEVEL = 28;
    // Balls in the board's pool.
    static constexpr int LENGTH_BUFFER_BALLS = 150;
    static inline const std::string BUTTON_SWAP = "buttonSwap";

    // Keeps the host state (weakly: the state owns the manager) and the geometry record.
    explicit AbstractMainManager(const std::shared_ptr<IStatePlaying>& statePlaying);
    ~AbstractMainManager() override;

    // Lays out the play screen and builds the level from config; the level starts paused
    // behind the objective window. level is the 0-based index.
    void createLevel(int level, const std::shared_ptr<Zyfo_MatchGamesLevelConfig>& config) override;
    // Tears the level down, releases the board and leaves the loop, the pointer and the
    // bus. Safe to call again.
    void destroy() override;

    // The base's jelly refresh, then the jelly of rows 0 to the loss row hidden.
    void refreshMatrixGelatinas() override;
    // Called once by createLevel, each only when the record asks for it.
    void createManagerGelatinas();
    void createManagerFruits();

    // A press on the stage that no button took: a drop request, unless paused.
    void mouseDownStage(rt::Point position) override;

    // ---------------------------------------------------------------- frame step
    // The frame step (see AbstractMainManager_Step.cpp).
    void update() override;
    void playSoundExplode();
    void playSoundFall();
    void playSoundEndLevel();
    void playSoundClick();
    void playMusic() override;
    void stopMusic() override;

    // ---------------------------------------------------------------- goals and windows
    // The goal test; true when the loop state is FINISH_LEVEL afterwards.
    bool checkFinishLevel();
    // The goal panels and the windows' state, for reading.
    // A loss of focus came while the objective window was closing: the pause window opens
    // when the fade ends.
    bool pauseAfterFade() const { return _pauseAfterFade; }
    const std::shared_ptr<rt::Sprite>& panelFruits() const { return _panelFruits; }
    const std::shared_ptr<rt::Sprite>& panelGelatines() const { return _panelGelatines; }
    const std::shared_ptr<rt::Sprite>& panelRemainingBalls() const { return _panelRemainingBalls; }
    const std::shared_ptr<rt::MovieClip>& tfRemainingFruits() const { return _tfRemainingFruits; }
    const std::shared_ptr<rt::MovieClip>& tfRemainingGelatines1() const { return _tfRemainingGelatines1; }
    const std::shared_ptr<rt::MovieClip>& tfRemainingGelatines2() const { return _tfRemainingGelatines2; }
    const std::vector<std::shared_ptr<rt::MovieClip>>& tfRemainingBalls() const { return _tfRemainingBalls; }

    // ---------------------------------------------------------------- for reading
    // State for the host, the pieces and the tests; nothing here changes the level.
    const std::vector<std::shared_ptr<Ball>>& movingBalls() const { return _movingBall; }
    const std::vector<std::shared_ptr<Ball>>& nextBalls() const { return _nextBall; }
    const std::shared_ptr<Zyfo_GameObject>& containerMovingBall() const { return _containerMovingBall; }
    bool flagCreateMovingBall() const { return _flagCreateMovingBall; }
    int stateLoop() const { return _stateLoop; }
    int contFinish() const { return _contFinish; }
    int contShowHelp() const { return _contShowHelp; }
    const std::shared_ptr<Zyfo_GenericButton>& buttonSwap() const { return _buttonSwap; }
    const std::shared_ptr<Zyfo_GenericButton>& buttonPause() const { return _buttonPause; }
    const std::shared_ptr<Zyfo_GenericButton>& buttonMute() const { return _buttonMute; }
    const std::shared_ptr<Zyfo_GenericWindowBitmapButtonsWithText>& windowPause() const { return _windowPause; }
    const std::shared_ptr<Zyfo_GenericWindowBitmapButtonsWithText>& windowObjectives() const {
        return _windowObjectives;
    }
    const std::shared_ptr<Zyfo_GenericWindowBitmapButtonsWithText>& windowHelp() const { return _windowHelp; }
    const std::shared_ptr<rt::Shape>& spriteMask() const { return _spriteMask; }
    const std::shared_ptr<rt::Shape>& spAlphaBg() const { return _spAlphaBg; }
    const std::vector<int>& remainingBalls() const { return _remainingBalls; }
    const std::shared_ptr<AbstractLevel>& levelManager() const { return _levelManager; }
    const std::shared_ptr<Zyfo_ProgressTimeBar>& addRowBar() const { return _addRowBar; }
    const std::shared_ptr<Zyfo_ProgressTimeBar>& slowModeBar() const { return _slowModeBar; }
    const std::shared_ptr<Zyfo_ProgressBar>& sourmeterBar() const { return _sourmeterBar; }
    const std::shared_ptr<Zyfo_ManagerGelatinas>& managerGelatinas() const { return _managerGelatinas; }
    const std::shared_ptr<Zyfo_ManagerFallingFruits>& managerFruits() const { return _managerFruits; }
    const std::shared_ptr<Zyfo_ManagerExplodeBalls>& managerExplodeBalls() const { return _managerExplodeBalls; }
    const std::shared_ptr<Zyfo_ManagerShowScore>& managerShowScore() const { return _managerShowScore; }
    const std::shared_ptr<rt::TextField>& tfScore() const { return _tfScore; }
    const std::shared_ptr<rt::MovieClip>& tfLevel() const { return _tfLevel; }
    int currentVelx() const { return _currentVelx; }
    int currentVely() const { return _currentVely; }
    // The six layers, bottom to top.
    const std::shared_ptr<rt::Sprite>& layerBackground() const { return _layerBackground; }
    const std::shared_ptr<rt::Sprite>& layerMiddle() const { return _layerMiddle; }
    const std::shared_ptr<rt::Sprite>& layerForeground() const { return _layerForeground; }
    const std::shared_ptr<rt::Sprite>& layerExplodeBalls() const { return _layerExplodeBalls; }
    const std::shared_ptr<rt::Sprite>& layerManagerShowScore() const { return _layerManagerShowScore; }
    const std::shared_ptr<rt::Sprite>& layerInterface() const { return _layerInterface; }

protected:
    // ---------------------------------------------------------------- set-up hooks
    void initialice() override;
    // The board's origin: one cell left of the first column, three cells above the
    // first visible row.
    int getX() override;
    int getY() override;
    std::shared_ptr<Zyfo_Ball> getNewTempBall() override;
    int getCantBufferBalls() override { return LENGTH_BUFFER_BALLS; }
    void createProgressBarsAddRow() override;
    void createProgressBarsTempo() override;
    void createProgressBarsSourmeter() override;
    void createInterfaz() override;
    void createManagerScore() override;
    void createManagerExplodeBalls() override;
    void refreshTextScore() override;
    void createButtonPause() override;
    void createButtonMute() override;

    // ---------------------------------------------------------------- pair
    // Drops the pair into the board (when every slot holds a ball that starts to fall)
    // and asks for the next one. False when the drop is held back because a cell of the
    // strip under the pair is taken (a fruit passing through): keep the request for the
    // next frame then, and play no fall effect. True otherwise, with or without a pair.
    bool dropMovingBall();
    // The pair's step along the strip; a rebound of slot 0 from the left wall sets the
    // drop request.
    void updateMovingBalls();
    // The pair takes the current speeds.
    void onRefreshCurrentVel() override;
    // Makes the wanted pair from the previews once no board ball moves; the wish stays
    // otherwise. Nothing when no pair is wanted.
    void createMovingBall();

    // ---------------------------------------------------------------- frame step
    // The played part of the step.
    void internalUpdate();
    // The goal progress of one destruction event.
    void actualizateProgress(const Zyfo_BallList& destroyed);

    // ---------------------------------------------------------------- goals and windows
    void actualizeRemainingBalls(const Zyfo_BallList& destroyed);
    void refreshInterfazRemainingFruits();
    void refreshInterfazRemainingGelatines();
    void refreshInterfazRemainingBalls();
    void onPressButtonPause() override;
    // The mode classes' createLevel: keeps the catalogue, sets the run's level count and
    // builds the level from the catalogue's new record.
    void createLevelFromCatalogue(const std::shared_ptr<AbstractLevel>& catalogue, int level);
    // End-of-level reports, called by the frame step:
    //   on the frame the level is won: the pack's achievement when it is the pack's last level;
    //   FRAMES_RUN_FINISH_LEVEL frames later: score and snapshot to the run record, finishLevel();
    //   on the frame the level is lost: leaderboard score, score and snapshot, gameOver().
    void reportLevelWon();
    void handBackWonLevel();
    void handBackLostLevel();
    // Teardown of the windows (the destroy's step that destroys them): cancels their fades,
    // destroys the windows that were made and leaves the focus message.
    void destroyWindows();

    // ---------------------------------------------------------------- fields
    std::shared_ptr<AbstractLevel> _levelManager;
    std::shared_ptr<Zyfo_GameObject> _containerMovingBall;
    std::vector<std::shared_ptr<Ball>> _nextBall;
    std::vector<std::shared_ptr<Ball>> _movingBall;
    std::shared_ptr<rt::Shape> _spriteMask;
    int _contFinish = 0;
    int _stateLoop = 0;
    Zyfo_BallList _ballsToControlPlaying;
    std::weak_ptr<IStatePlaying> _statePlaying;
    bool _flagCreateMovingBall = false;
    std::shared_ptr<Zyfo_GenericWindowBitmapButtonsWithText> _windowPause;
    std::shared_ptr<Zyfo_GenericWindowBitmapButtonsWithText> _windowObjectives;
    std::shared_ptr<Zyfo_GenericWindowBitmapButtonsWithText> _windowHelp;
    std::shared_ptr<rt::MovieClip> _tfRemainingFruits;
    std::shared_ptr<rt::MovieClip> _tfRemainingGelatines1;
    std::shared_ptr<rt::MovieClip> _tfRemainingGelatines2;
    std::vector<int> _remainingBalls;
    std::vector<std::shared_ptr<rt::MovieClip>> _tfRemainingBalls;
    std::shared_ptr<Zyfo_GenericButton> _buttonSwap;
    int _contShowHelp = 0;
    std::shared_ptr<rt::Shape> _spAlphaBg;
    DataResourcesPlaying* _dataResources = nullptr;
    // The 0-based index given to createLevel.
    int _level = 0;
    // The level text clip ("Level: " and the level number).
    std::shared_ptr<rt::MovieClip> _tfLevel;
    // The goal panels (fruit and jelly on the interface layer, per-colour on the
    // foreground layer); null when the record has no such goal.
    std::shared_ptr<rt::Sprite> _panelFruits;
    std::shared_ptr<rt::Sprite> _panelGelatines;
    std::shared_ptr<rt::Sprite> _panelRemainingBalls;
    // Holder of the jelly layer's sprites, on the background layer.
    std::shared_ptr<rt::Sprite> _containerGelatinas;

private:
    // ---------------------------------------------------------------- set-up
    // The board's mask: the grid frame and the band of two ball sizes above it.
    void createMask();
    // The dimming sheet under the help window, hidden.
    void createAlphaBg();
    // The swap strip over the band above the visible board.
    void createButtonSwap();

    // ---------------------------------------------------------------- pair
    void createEmptyContainerForMovingBall();
    void createNextBall();
    void setNextColorBall();
    void tryToCreateMovingBall();
    void callbackButtonSwap(const std::string& event, const std::shared_ptr<Zyfo_GenericButton>& button);

    // ---------------------------------------------------------------- frame step
    void manageScore(const std::shared_ptr<Zyfo_Ball>& landed, int count);
    // One landed ball by its kind, then its destroyed balls reset and exploded.
    void controlLandedBall(const std::shared_ptr<Zyfo_Ball>& landed);
    // A colour ball's match (a star's whole colour, a time ball's slow mode); the
    // destroyed list. Without a match the ball becomes a plain ball of its colour.
    Zyfo_BallList controlLandedColorBall(const std::shared_ptr<Zyfo_Ball>& landed);
    // A bomb, down or side ball's area; the destroyed list. Other kinds: nothing.
    Zyfo_BallList controlLandedSpecialBall(const std::shared_ptr<Zyfo_Ball>& landed);

    // ---------------------------------------------------------------- goals and windows
    void createInterfazFruits();
    void createInterfazGelatines();
    void createInterfazRemainingBalls();
    void createMenuObjective();
    void showMenuObjective();
    void callbackWindowsMenuObjective(const std::string& event, const std::shared_ptr<Zyfo_GenericButton>& button);
    void onCompleteFadeOutMenuObjective();
    void createWindowHelp();
    void controlShowHelp();
    void showWindowHelp();
    void callbackWindowsHelp(const std::string& event, const std::shared_ptr<Zyfo_GenericButton>& button);
    void onCompleteFadeOutWindowHelp();
    void createMenuPause();
    bool canShowPopUpPause();
    void callbackWindowsPause(const std::string& event, const std::shared_ptr<Zyfo_GenericButton>& button);
    void saveImage();
    // A window made from a drawing, centred on the grid frame, reporting to handler.
    std::shared_ptr<Zyfo_GenericWindowBitmapButtonsWithText> makeWindow(
        const std::string& id, const std::string& title, const std::shared_ptr<rt::MovieClip>& drawing,
        const std::vector<std::string>& buttonTexts,
        void (AbstractMainManager::*handler)(const std::string&, const std::shared_ptr<Zyfo_GenericButton>&));
    // A panel scaled to the goal box's height cap and centred in the box.
    void placePanel(const std::shared_ptr<rt::Sprite>& panel);
    // The handler of "pauseApp" next to the base's: remembers a loss of focus during the
    // objective window's closing fade.
    void onFocusLost();
    // The run's mode id, when it indexes the per-mode tables (0 to 4); -1 (logged) otherwise.
    int modeForTables(const std::string& origin) const;
    bool _objectiveClosing = false;
    bool _helpClosing = false;
    bool _pauseAfterFade = false;
    bool _leftToMenu = false;
    Zyfo_MessageCallbackPtr _focusLostCallback;

    bool _managerDestroyed = false;
    // The pool had too few free balls for the wanted pair, and that was logged.
    bool _poolEmptyLogged = false;
};
