// Goals and their panels, the objective, help and pause windows, and what the manager
// reports and hands back when a level ends.
#include <algorithm>
#include <cmath>

#include "engine/core/Zyfo_Make.h"
#include "engine/extensions/Zyfo_GameCenter.h"
#include "engine/extensions/Zyfo_Ganalytics.h"
#include "engine/media/Zyfo_Language.h"
#include "engine/stage/Zyfo_Stage.h"
#include "engine/system/debug/console/Zyfo_Console.h"
#include "engine/system/messenger/Zyfo_Messenger.h"
#include "game/core/ManagerNotifications.h"
#include "game/gameCenter/GameCenterID.h"
#include "game/gamePlay/AbstractMainManager.h"
#include "game/gamePlay/SettingsGamePlay.h"
#include "game/gamePlay/StatesPlaying.h"
#include "game/gamePlay/TypeGameModes.h"
#include "game/gamePlay/levels/AbstractLevel.h"
#include "game/lang/LangKeys.h"
#include "game/resources/DataResourcesPlaying.h"
#include "game/resources/GetAssets.h"
#include "game/utils/Utils.h"
#include "game/windowsTypes/WindowsType.h"
#include "platform/runtime.h"

namespace {

// The objective and help windows both fade in and fade out over this time; the pause window is
// shown and hidden without a fade.
constexpr double FADE_MS = 500;
// The help window opens on this counted frame.
constexpr int FRAME_SHOW_HELP = 6;
constexpr uint32_t WHITE = 0xFFFFFF;
const std::string FIRST_BUTTON = "btnText00";
const std::string SECOND_BUTTON = "btnText01";

// Drops the fraction, so 2.7 gives 2 and -2.7 gives -2. NaN and infinity become 0, because casting
// them to int is undefined; a finite value must still fit an int.
int cut(double v) { return std::isfinite(v) ? static_cast<int>(v) : 0; }

// Gives null for a null clip, for a clip without the named child, and for a child that is not a
// text field.
std::shared_ptr<rt::TextField> fieldOf(const std::shared_ptr<rt::MovieClip>& clip) {
    if (!clip) return nullptr;
    return std::dynamic_pointer_cast<rt::TextField>(clip->getChildByName(Utils::TF_TEXT));
}

void setCounter(const std::shared_ptr<rt::MovieClip>& clip, const std::string& text) {
    if (!clip) return;
    auto field = fieldOf(clip);
    // The fruit and gelatine counters are refreshed on each played frame, so a text that has not
    // changed is left alone instead of being set again.
    if (field && field->text() == text) return;
    Utils::setTextInTextField(field, text);
}

std::shared_ptr<rt::MovieClip> counterText(const std::string& text) {
    return GetAssets::getInstance()->getAssetTextField(text, DataResourcesPlaying::getInstance()->heightTexts(), WHITE,
                                                       "center");
}

// Positions are relative to the panel and x is 0 for all parts, so the panel's own x is their
// common axis. The callers count y downwards from the panel's top.
void putAt(const std::shared_ptr<rt::Sprite>& panel, const std::shared_ptr<rt::DisplayObject>& part, double y) {
    part->setX(0);
    part->setY(y);
    panel->addChild(part);
}

std::string text(const std::string& key) { return Zyfo_Language::getInstance()->getTextByKey(key); }

// The target of colour i; colours beyond the array's end have none.
int targetOf(const std::optional<std::vector<int>>& targets, int i) {
    // A goal without targets, or a colour outside the list, reads as 0, which the panel code
    // treats as nothing to collect.
    if (!targets || i < 0 || i >= static_cast<int>(targets->size())) return 0;
    return (*targets)[i];
}

}  // namespace

// ---------------------------------------------------------------- mode classes

void AbstractMainManager::createLevelFromCatalogue(const std::shared_ptr<AbstractLevel>& catalogue, int level) {
    _levelManager = catalogue;
    SettingsGamePlay::getInstance()->totalLevels = catalogue ? catalogue->getCantLevels() : 0;
    // A null catalogue passes on zero levels and null level data. The qualified name bypasses
    // virtual dispatch, so a subclass's own createLevel can call this helper without being entered
    // again.
    AbstractMainManager::createLevel(level, catalogue ? catalogue->getDataLevel(level) : nullptr);
}

// ---------------------------------------------------------------- goal test

bool AbstractMainManager::checkFinishLevel() {
    // The goals are alternatives: one that is met ends the level, even if others are still open.
    // This method sets FINISH_LEVEL but does not take it back; internalUpdate resets the state to
    // NORMAL at the start of each played step.
    const auto& config = levelConfig();
    if (!config) return false;
    if (config->winGelatines && _managerGelatinas && _managerGelatinas->isComplete())
        _stateLoop = StatesPlaying::FINISH_LEVEL;
    // The fruit manager is brought up to date here, before it is asked, so that a fruit caught on
    // this frame counts on this frame.
    if (config->cantFruits > 0 && _managerFruits) {
        _managerFruits->update();
        if (_managerFruits->isComplete()) _stateLoop = StatesPlaying::FINISH_LEVEL;
    }
    if (config->winFinishSourmeter > 0 && _sourmeterBar && _sourmeterBar->isMaxValue())
        _stateLoop = StatesPlaying::FINISH_LEVEL;
    // None left above 0 also holds for an empty list, so _remainingBalls must be filled from the
    // targets before the first test, or a level with this goal would be won at once.
    if (config->winBallsRemaining &&
        std::none_of(_remainingBalls.begin(), _remainingBalls.end(), [](int left) { return left > 0; }))
        _stateLoop = StatesPlaying::FINISH_LEVEL;
    return _stateLoop == StatesPlaying::FINISH_LEVEL;
}

void AbstractMainManager::actualizeRemainingBalls(const Zyfo_BallList& destroyed) {
    const auto& config = levelConfig();
    if (!config || !config->winBallsRemaining) return;
    bool changed = false;
    for (const auto& ball : destroyed) {
        if (!ball || !ball->isColorBall()) continue;
        const int colour = ball->getColor();
        // Surplus balls are skipped, so a count stops at 0. With 2 left of a colour and three of
        // it destroyed, the count goes 2, 1, 0 and the third ball changes nothing.
        if (colour < 0 || colour >= static_cast<int>(_remainingBalls.size()) || _remainingBalls[colour] <= 0) continue;
        --_remainingBalls[colour];
        changed = true;
    }
    // One refresh covers the whole list, and a list that lowered no count costs none.
    if (changed) refreshInterfazRemainingBalls();
}

// ---------------------------------------------------------------- panels

void AbstractMainManager::placePanel(const std::shared_ptr<rt::Sprite>& panel) {
    // The two markers are opposite corners of the panel area. With corners (10, 20) and (110, 220)
    // the area is 100 by 200, and a panel 100 high goes to x 60 and y 20 + 100 - 50 = 70.
    const auto& leftUp = _dataResources->gizmoFruitContainerLeftUp();
    const auto& rightDown = _dataResources->gizmoFruitContainerRightDown();
    const int left = leftUp ? cut(leftUp->x) : 0;
    const int top = leftUp ? cut(leftUp->y) : 0;
    const int w = rightDown ? cut(rightDown->x) - left : 0;
    const int h = rightDown ? cut(rightDown->y) - top : 0;
    // A panel taller than four fifths of the area is scaled down first. The vertical centring
    // below reads the height again, so it has to come after this step.
    if (panel->height() > 0.8 * h) GetAssets::scaleYFixed(panel, cut(0.8 * h));
    panel->setX(left + w / 2.0);
    panel->setY(top + h / 2.0 - panel->height() / 2);
}

void AbstractMainManager::createInterfazFruits() {
    const auto& config = levelConfig();
    // The existing panel marks the work as done, so a second call adds nothing. The same guard is
    // used by the other two panels.
    if (!config || config->cantFruits <= 0 || _panelFruits) return;
    _panelFruits = std::make_shared<rt::Sprite>();
    auto fruit = GetAssets::getInstance()->getTypeBall("Asset_Ball_Fruit_", 0);
    const double h = fruit->height();
    putAt(_panelFruits, fruit, h / 2);
    // The count may start above 0 if fruits were caught before the panel is built; without a fruit
    // manager it starts at 0.
    const int caught = _managerFruits ? _managerFruits->fruitsCaught() : 0;
    _tfRemainingFruits = counterText(std::to_string(caught) + "/" + std::to_string(config->cantFruits));
    putAt(_panelFruits, _tfRemainingFruits, 2 * h);
    // Placement measures the panel's height, so it must wait until all parts have been added.
    placePanel(_panelFruits);
    _layerInterface->addChild(_panelFruits);
}

void AbstractMainManager::refreshInterfazRemainingFruits() {
    const auto& config = levelConfig();
    if (!config || config->cantFruits <= 0 || !_managerFruits) return;
    setCounter(_tfRemainingFruits,
               std::to_string(_managerFruits->fruitsCaught()) + "/" + std::to_string(config->cantFruits));
}

void AbstractMainManager::createInterfazGelatines() {
    const auto& config = levelConfig();
    if (!config || !config->winGelatines || !_managerGelatinas || _panelGelatines) return;
    _panelGelatines = std::make_shared<rt::Sprite>();
    const int c1 = _managerGelatinas->getAmountOfGelatinesFromType(1);
    const int c2 = _managerGelatinas->getAmountOfGelatinesFromType(2);
    auto* assets = GetAssets::getInstance();
    // The first gelatine is drawn even when just the second type is present, because the second
    // group is laid out below it. With both drawings 40 high, the parts sit at 20 and 80 for type
    // 1, then at 140 and 200 for type 2.
    if (c1 > 0 || c2 > 0) {
        auto one = assets->getGelatina(1);
        const double h1 = one->height();
        putAt(_panelGelatines, one, h1 / 2);
        _tfRemainingGelatines1 = counterText(std::to_string(c1));
        putAt(_panelGelatines, _tfRemainingGelatines1, 2 * h1);
        if (c2 > 0) {
            auto two = assets->getGelatina(2);
            const double h2 = two->height();
            putAt(_panelGelatines, two, 3 * h1 + h2 / 2);
            _tfRemainingGelatines2 = counterText(std::to_string(c2));
            putAt(_panelGelatines, _tfRemainingGelatines2, 3 * h1 + 2 * h2);
        }
    }
    placePanel(_panelGelatines);
    _layerInterface->addChild(_panelGelatines);
}

void AbstractMainManager::refreshInterfazRemainingGelatines() {
    if (!_managerGelatinas) return;
    // A counter that was not built is null and is passed over by setCounter, so both types can be
    // refreshed without asking which ones the panel shows.
    setCounter(_tfRemainingGelatines1, std::to_string(_managerGelatinas->getAmountOfGelatinesFromType(1)));
    setCounter(_tfRemainingGelatines2, std::to_string(_managerGelatinas->getAmountOfGelatinesFromType(2)));
}

void AbstractMainManager::createInterfazRemainingBalls() {
    const auto& config = levelConfig();
    if (!config || !config->winBallsRemaining || _panelRemainingBalls) return;
    const auto& targets = config->winBallsRemaining;
    // The countdown works on a copy. The config keeps the starting targets, which later tell a
    // colour that has been counted down to 0 from one that had no target.
    _remainingBalls = *targets;
    _panelRemainingBalls = std::make_shared<rt::Sprite>();
    auto* assets = GetAssets::getInstance();
    const int colours = std::max(0, config->cantColors);
    _tfRemainingBalls.clear();
    // Colours without a target get a text too, though it is not put on the panel, so that the
    // index in this list stays equal to the colour.
    for (int i = 0; i < colours; ++i) _tfRemainingBalls.push_back(counterText(std::to_string(targetOf(targets, i))));
    const double unit = 1.5 * assets->getTypeBall("Asset_Ball_Normal_", 0)->width();
    double y = 0;
    for (int i = 0; i < colours; ++i) {
        // Skipping before y moves on leaves no gap for a colour without a target.
        if (targetOf(targets, i) <= 0) continue;
        auto ball = assets->getTypeBall("Asset_Ball_Normal_", i);
        const double h = ball->height();
        putAt(_panelRemainingBalls, ball, y + h / 2);
        putAt(_panelRemainingBalls, _tfRemainingBalls[i], y + 1.5 * h);
        // For balls 40 wide and 40 high, unit is 60: the first ball is at 20 with its text at 60,
        // y then becomes 60 + 60 = 120, and the next ball is at 140.
        y += 1.5 * h + unit;
    }
    placePanel(_panelRemainingBalls);
    _layerForeground->addChild(_panelRemainingBalls);
}

void AbstractMainManager::refreshInterfazRemainingBalls() {
    const auto& config = levelConfig();
    if (!config) return;
    // The texts follow the number of colours and the counts follow the length of the target list.
    // These can differ, so the shorter one limits the index.
    const size_t n = std::min(_tfRemainingBalls.size(), _remainingBalls.size());
    for (size_t i = 0; i < n; ++i)
        if (targetOf(config->winBallsRemaining, static_cast<int>(i)) > 0)
            setCounter(_tfRemainingBalls[i], std::to_string(_remainingBalls[i]));
}

// ---------------------------------------------------------------- windows

std::shared_ptr<Zyfo_GenericWindowBitmapButtonsWithText> AbstractMainManager::makeWindow(
    const std::string& id, const std::string& title, const std::shared_ptr<rt::MovieClip>& drawing,
    const std::vector<std::string>& buttonTexts,
    void (AbstractMainManager::*handler)(const std::string&, const std::shared_ptr<Zyfo_GenericButton>&)) {
    // The manager owns the window and the window holds this callback. A shared pointer in it would
    // make the two keep each other alive.
    std::weak_ptr<AbstractMainManager> weak = sharedAs<AbstractMainManager>();
    Zyfo_GenericWindowParams params(
        id, title, drawing, std::nullopt, buttonTexts, nullptr,
        [weak, handler](const std::string& event, const std::shared_ptr<Zyfo_GenericButton>& button) {
            // The manager object can still exist after it has been marked destroyed, so a live
            // pointer alone is not enough to let the event through.
            if (auto self = weak.lock(); self && !self->_managerDestroyed) ((*self).*handler)(event, button);
        });
    auto window = zyfo::make<Zyfo_GenericWindowBitmapButtonsWithText>(params, 0, 0);
    const auto& leftUp = _dataResources->gizmoGrillaLeftUp();
    const auto& rightDown = _dataResources->gizmoGrillaRightDown();
    // Centres the window on the playing grid: corners (20, 40) and (220, 340) give (120, 190). If
    // either marker is missing, the window keeps the position it was built with.
    if (leftUp && rightDown)
        window->setPosition(leftUp->x + (rightDown->x - leftUp->x) / 2, leftUp->y + (rightDown->y - leftUp->y) / 2);
    return window;
}

void AbstractMainManager::createMenuObjective() {
    if (_windowObjectives) return;
    int rocks1 = 0, rocks2 = 0;
    if (_managerGelatinas) {
        // The counts are read once, when the window is made, so the gelatines must be in place by
        // then. Without a gelatine manager both stay 0.
        rocks1 = _managerGelatinas->getAmountOfGelatinesFromType(1);
        rocks2 = _managerGelatinas->getAmountOfGelatinesFromType(2);
    }
    _windowObjectives =
        makeWindow(WindowsType::OBJECTIVE_PLAYING, "",
                   GetAssets::getInstance()->getWindowPlaying("objective", levelConfig(), rocks1, rocks2),
                   {text(LangKeys::GENERIC_BUTTON_START)}, &AbstractMainManager::callbackWindowsMenuObjective);
}

void AbstractMainManager::showMenuObjective() {
    if (!_windowObjectives) return;
    // While paused, update returns before it steps the board or the pair, so the level waits
    // behind the window.
    setPause(true);
    _objectiveClosing = false;
    // Made transparent before it is shown, so that it does not appear at full strength ahead of
    // the fade.
    _windowObjectives->setAlpha(0);
    _windowObjectives->show();
    rt::Tweener::to(_windowObjectives, FADE_MS, {{rt::Tweener::ALPHA, 1}}, rt::Ease::LINEAR);
}

void AbstractMainManager::callbackWindowsMenuObjective(const std::string& event,
                                                       const std::shared_ptr<Zyfo_GenericButton>& button) {
    // Pressing gives just the click; the action waits for the release. The three window callbacks
    // share this split.
    if (event == Zyfo_GenericButton::MOUSE_DOWN) {
        playSoundClick();
        return;
    }
    if (event != Zyfo_GenericButton::MOUSE_UP || !button || button->id() != FIRST_BUTTON) return;
    // A second release during the fade starts no second close.
    if (_objectiveClosing || !_windowObjectives || !_windowObjectives->isVisible()) return;
    _objectiveClosing = true;
    std::weak_ptr<AbstractMainManager> weak = sharedAs<AbstractMainManager>();
    // The release may come while the window is still fading in. That fade is stopped first, or two
    // tweens would drive the same alpha in opposite directions.
    rt::Tweener::killTweensOf(_windowObjectives.get());
    rt::Tweener::to(_windowObjectives, FADE_MS, {{rt::Tweener::ALPHA, 0}}, rt::Ease::LINEAR, [weak] {
        if (auto self = weak.lock(); self && !self->_managerDestroyed) self->onCompleteFadeOutMenuObjective();
    });
}

void AbstractMainManager::onCompleteFadeOutMenuObjective() {
    _objectiveClosing = false;
    // Hiding comes before the pause request below, because canShowPopUpPause refuses while the
    // objective window is visible.
    if (_windowObjectives) _windowObjectives->hide();
    if (_pauseAfterFade) {
        // Focus was lost during the fade: the level stays paused behind the pause window.
        _pauseAfterFade = false;
        onPressButtonPause();
        // If the pause window did not open after all, control goes on and the level starts, since
        // nothing would be on screen to end the pause.
        if (_windowPause && _windowPause->isVisible()) return;
    }
    playMusic();
    setPause(false);
}

void AbstractMainManager::createWindowHelp() {
    if (_windowHelp) return;
    // The first level gets the tap drawing and any other level the swap drawing; controlShowHelp
    // later opens the window at level index 0 or 4.
    auto drawing = GetAssets::getInstance()->getWindowHelp(_level == 0 ? "tap" : "swap");
    _windowHelp = makeWindow(WindowsType::HELP_PLAYING, "", drawing, {text(LangKeys::GENERIC_BUTTON_OK)},
                             &AbstractMainManager::callbackWindowsHelp);
    _contShowHelp = 0;
}

void AbstractMainManager::controlShowHelp() {
    const int mode = SettingsGamePlay::getInstance()->currentModeGame;
    if ((_level != 0 && _level != 4) || (mode != TypeGameModes::CLASSIC && mode != TypeGameModes::ADVENTURE)) return;
    // update calls this after its pause test, so paused frames are not counted. The count runs on
    // past the chosen frame, and the equality test therefore opens the window once per count.
    ++_contShowHelp;
    if (_contShowHelp == FRAME_SHOW_HELP) showWindowHelp();
}

void AbstractMainManager::showWindowHelp() {
    if (!_windowHelp) return;
    // This is reached from within update, so the frame in progress still runs to its end; the
    // pause takes hold from the next frame.
    setPause(true);
    _helpClosing = false;
    if (_spAlphaBg) _spAlphaBg->setVisible(true);
    _windowHelp->setAlpha(0);
    _windowHelp->setScaleX(0);
    _windowHelp->setScaleY(0);
    _windowHelp->show();
    rt::Tweener::to(_windowHelp, FADE_MS,
                    {{rt::Tweener::ALPHA, 1}, {rt::Tweener::SCALE_X, 1}, {rt::Tweener::SCALE_Y, 1}},
                    rt::Ease::LINEAR);
}

void AbstractMainManager::callbackWindowsHelp(const std::string& event,
                                              const std::shared_ptr<Zyfo_GenericButton>& button) {
    if (event == Zyfo_GenericButton::MOUSE_DOWN) {
        playSoundClick();
        return;
    }
    if (event != Zyfo_GenericButton::MOUSE_UP || !button || button->id() != FIRST_BUTTON) return;
    if (_helpClosing || !_windowHelp || !_windowHelp->isVisible()) return;
    _helpClosing = true;
    std::weak_ptr<AbstractMainManager> weak = sharedAs<AbstractMainManager>();
    // A release during the opening takes over from the alpha and scale reached so far, so the
    // window shrinks from its present size.
    rt::Tweener::killTweensOf(_windowHelp.get());
    rt::Tweener::to(_windowHelp, FADE_MS,
                    {{rt::Tweener::ALPHA, 0}, {rt::Tweener::SCALE_X, 0}, {rt::Tweener::SCALE_Y, 0}},
                    rt::Ease::LINEAR, [weak] {
                        if (auto self = weak.lock(); self && !self->_managerDestroyed)
                            self->onCompleteFadeOutWindowHelp();
                    });
}

void AbstractMainManager::onCompleteFadeOutWindowHelp() {
    _helpClosing = false;
    if (_spAlphaBg) _spAlphaBg->setVisible(false);
    if (_windowHelp) _windowHelp->hide();
    // A pause window opened meanwhile keeps the level paused until its Resume.
    if (_windowPause && _windowPause->isVisible()) return;
    playMusic();
    setPause(false);
}

// Besides building the window, this subscribes the manager to the message that the app is being
// paused. The callback is kept in a member because destroyWindows needs the same one to
// unsubscribe.
void AbstractMainManager::createMenuPause() {
    if (_windowPause) return;
    _windowPause = makeWindow(WindowsType::PAUSE_PLAYING, text(LangKeys::GENERIC_LABEL_PAUSE),
                              GetAssets::getInstance()->getWindowPlaying("2Buttons"),
                              {text(LangKeys::GENERIC_BUTTON_RESUME), text(LangKeys::GENERIC_BUTTON_MENU)},
                              &AbstractMainManager::callbackWindowsPause);
    // Tested apart from the window, so that one manager does not subscribe twice.
    if (!_focusLostCallback) {
        std::weak_ptr<AbstractMainManager> weak = sharedAs<AbstractMainManager>();
        _focusLostCallback = zyfoCallback(
            [weak](const std::any&) {
                if (auto self = weak.lock(); self && !self->_managerDestroyed) self->onFocusLost();
            },
            "AbstractMainManager::onFocusLost");
        Zyfo_Messenger::getInstance()->suscribe(PAUSE_APP_MESSAGE, _focusLostCallback);
    }
}

void AbstractMainManager::onFocusLost() {
    // During the closing fade the objective window is still visible and a pause request would be
    // refused, so the request is remembered here and carried out when the fade ends. Outside that
    // fade this handler does nothing.
    if (_objectiveClosing && _stateLoop == StatesPlaying::NORMAL) _pauseAfterFade = true;
}

void AbstractMainManager::onPressButtonPause() {
    if (canShowPopUpPause()) _windowPause->show();
}

bool AbstractMainManager::canShowPopUpPause() {
    // Only while the level is played: a Menu during the frames after a win (or after a
    // loss) would throw the result away.
    if (!_windowPause || _stateLoop != StatesPlaying::NORMAL) return false;
    // An open help window is not a reason to refuse, so the pause window can come up over it; the
    // help and Resume handlers allow for that overlap.
    if (_windowObjectives && _windowObjectives->isVisible()) return false;
    return !_windowPause->isVisible();
}

void AbstractMainManager::callbackWindowsPause(const std::string& event,
                                               const std::shared_ptr<Zyfo_GenericButton>& button) {
    if (event == Zyfo_GenericButton::MOUSE_DOWN) {
        playSoundClick();
        return;
    }
    if (event != Zyfo_GenericButton::MOUSE_UP || !button || !_windowPause || !_windowPause->isVisible()) return;
    if (button->id() == FIRST_BUTTON) {
        _windowPause->hide();
        // Resume goes back to what the pause window covered: an objective or help window
        // still up keeps the level paused until its own button closes it.
        const bool held =
            (_windowObjectives && _windowObjectives->isVisible()) || (_windowHelp && _windowHelp->isVisible());
        if (!held) setPause(false);
    } else if (button->id() == SECOND_BUTTON) {
        // Leaving is accepted once: a second release on Menu neither logs again nor calls the host
        // again.
        if (_leftToMenu) return;
        _leftToMenu = true;
        Zyfo_Ganalytics::getInstance()->logLeaveLevel(std::to_string(SettingsGamePlay::getInstance()->currentModeGame),
                                                      _level);
        // The host is held weakly; if it is already gone there is no one to tell and the call is
        // skipped.
        if (auto host = _statePlaying.lock()) host->gotoMenu();
    }
}

void AbstractMainManager::destroyWindows() {
    // The loop takes the addresses of the members, so that reset empties the members themselves
    // and the create methods can build new windows afterwards.
    for (auto* window : {&_windowPause, &_windowObjectives, &_windowHelp}) {
        if (!*window) continue;  // the help window exists only in the first levels
        // Running fades are stopped before the window is destroyed, so their completion handlers
        // do not act on it.
        rt::Tweener::killTweensOf(window->get());
        (*window)->destroy();
        window->reset();
    }
    // A fade stopped above does not reach the handler that clears its flag, and a flag left set
    // would make a new window ignore its button or pause the level unasked.
    _objectiveClosing = _helpClosing = _pauseAfterFade = false;
    if (_focusLostCallback) {
        Zyfo_Messenger::getInstance()->unsuscribe(PAUSE_APP_MESSAGE, _focusLostCallback);
        _focusLostCallback.reset();
    }
}

// ---------------------------------------------------------------- end of a level

int AbstractMainManager::modeForTables(const std::string& origin) const {
    // A mode is accepted only if it is a valid index in all three tables, so callers may index any
    // of them without another check. The result -1 tells them to skip the report.
    const int mode = SettingsGamePlay::getInstance()->currentModeGame;
    if (mode >= 0 && mode < static_cast<int>(ManagerNotifications::LEVELS_PER_PACK.size()) &&
        mode < static_cast<int>(GameCenterID::ACHIEVEMENT.size()) &&
        mode < static_cast<int>(GameCenterID::LEADERBOARDS.size()))
        return mode;
    Zyfo_Console::getInstance()->addLog(origin, "No game-service key for the mode " + std::to_string(mode),
                                        "Warning");
    return -1;
}

void AbstractMainManager::reportLevelWon() {
    const int mode = modeForTables("AbstractMainManager::reportLevelWon");
    if (mode < 0) return;
    // currentLevel counts from 0: for a pack of 10 levels, the achievement is reported when the
    // level with index 9 is won.
    if (SettingsGamePlay::getInstance()->currentLevel + 1 == ManagerNotifications::LEVELS_PER_PACK[mode])
        Zyfo_GameCenter::getInstance()->reportAchievement(GameCenterID::ACHIEVEMENT[mode], 100);
}

void AbstractMainManager::handBackWonLevel() {
    // update calls this after the extra frames that follow a win. Score and picture are stored
    // before the host is told, so that it finds them in the settings.
    SettingsGamePlay::getInstance()->currentScore = score();
    saveImage();
    if (auto host = _statePlaying.lock()) host->finishLevel();
}

void AbstractMainManager::handBackLostLevel() {
    const int mode = modeForTables("AbstractMainManager::handBackLostLevel");
    // A mode without a table entry costs just the leaderboard report; the score, the picture and
    // the call to the host still follow.
    if (mode >= 0) Zyfo_GameCenter::getInstance()->reportScoreForCategory(score(), GameCenterID::LEADERBOARDS[mode]);
    SettingsGamePlay::getInstance()->currentScore = score();
    saveImage();
    if (auto host = _statePlaying.lock()) host->gameOver();
}

void AbstractMainManager::saveImage() {
    auto root = Zyfo_Stage::stage();
    if (!root) return;
    // A root that is empty or has no finite size would give 0, so each side is raised to at least
    // one pixel.
    auto image = rt::BitmapData::create(std::max(1, cut(root->width())), std::max(1, cut(root->height())), true, 0);
    image->draw(*root);
    SettingsGamePlay::getInstance()->image = image;
}
