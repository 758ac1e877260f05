/*
 * Builds the console's window over one clip and links it to the console in both directions. Button
 * presses and timer ticks go to the console through a raw pointer; requests from the console come
 * in through the view methods and are mostly passed on to the panel. Log refreshes are held back
 * by two flags, one for a closed window and one for a refresh already running. makeButtons and
 * startTimer are separate steps after build, and the view methods test for parts that are not
 * there.
 */
#include "engine/system/debug/console/Zyfo_ConsoleWindow.h"

#include "engine/core/Zyfo_Make.h"
#include "engine/stage/Zyfo_Stage.h"
#include "engine/system/debug/console/Zyfo_Console.h"
#include "engine/utils/Zyfo_UtilsConverter.h"
#include "platform/events.h"
#include "platform/library.h"

// The caller has to handle null. The console pointer is kept but not owned, so the console must
// stay alive as long as presses and ticks can arrive.
std::shared_ptr<Zyfo_ConsoleWindow> Zyfo_ConsoleWindow::build(Zyfo_Console* console) {
    auto clip = rt::ArtLibrary::main()->createClip(CLIP_CLASS);
    if (!clip) {
        rt::trace("Framework.ERROR: There is not source for the console.");
        return nullptr;
    }
    return zyfo::make<Zyfo_ConsoleWindow>(console, std::move(clip));
}

Zyfo_ConsoleWindow::Zyfo_ConsoleWindow(Zyfo_Console* console, std::shared_ptr<rt::MovieClip> source)
    : _console(console), _source(std::move(source)) {}

Zyfo_ConsoleWindow::~Zyfo_ConsoleWindow() {
    // timer() hands out shared ownership, so the timer may outlive the window. It is stopped and
    // its listeners registered under this window are taken off.
    if (_timer) {
        _timer->stop();
        _timer->removeListenersOf(this);
    }
}

std::shared_ptr<rt::MovieClip> Zyfo_ConsoleWindow::child(const std::string& name) const {
    return _source ? std::dynamic_pointer_cast<rt::MovieClip>(_source->getChildByName(name)) : nullptr;
}

void Zyfo_ConsoleWindow::construct() {
    rt::Object::construct();
    _windowConsole = zyfo::make<Zyfo_SystemWindow>(WINDOW_ID, _source);
    _mcWindowBar = child(WINDOW_BAR);
    _mcWindowElements = child(WINDOW_ELEMENTS);
    // A weak pointer to itself needs a shared owner, which a constructor does not have yet, so the
    // wiring is done here. The window owns the button, and a strong capture in the button's
    // handler would tie the two in a ring.
    std::weak_ptr<Zyfo_ConsoleWindow> weak = sharedAs<Zyfo_ConsoleWindow>();
    if (auto clip = child(WINDOW_BAR_COLAPSE)) {
        _buttonColapse = zyfo::make<Zyfo_GenericButton>(
            WINDOW_BAR_COLAPSE, clip, [weak](const std::string& type, const std::shared_ptr<Zyfo_GenericButton>&) {
                if (auto self = weak.lock()) self->onColapse(type);
            });
    }
    _windowBarController = std::make_shared<Zyfo_ConsoleBar>(_mcWindowBar);
    _windowElementController = zyfo::make<Zyfo_ConsoleElementsController>(_mcWindowElements);
}

void Zyfo_ConsoleWindow::makeButtons() {
    std::weak_ptr<Zyfo_ConsoleWindow> weak = sharedAs<Zyfo_ConsoleWindow>();
    auto handler = [weak](const std::string& type, const std::shared_ptr<Zyfo_GenericButton>& button) {
        if (auto self = weak.lock()) self->onControl(type, button);
    };
    // A missing clip gives a null button, which is why every later use of these buttons tests for
    // null first.
    auto make = [&](const std::string& id, const std::shared_ptr<rt::MovieClip>& clip, bool enabled, bool visible) {
        if (!clip) return std::shared_ptr<Zyfo_GenericButton>();
        auto button = zyfo::make<Zyfo_GenericButton>(id, clip, handler);
        button->setEnabled(enabled);
        visible ? button->show() : button->hide();
        return button;
    };
    _gameLoopNextStepMC = child(GAMELOOP_NEXT_STEP);
    // The starting state is that of a running loop: of the three loop buttons only pause is
    // enabled. All three stay hidden until showLoopButtons.
    _gameloopNextStep = make(GAMELOOP_NEXT_STEP, _gameLoopNextStepMC, false, false);
    _gameLoopPauseMC = child(GAMELOOP_PAUSE);
    _gameloopPause = make(GAMELOOP_PAUSE, _gameLoopPauseMC, true, false);
    _gameLoopPlayMC = child(GAMELOOP_PLAY);
    _gameloopPlay = make(GAMELOOP_PLAY, _gameLoopPlayMC, false, false);
    _msgsClearButtonMC = child(MESSAGES_CLEAR_BUTTON);
    _msgsClearButton = make(MESSAGES_CLEAR_BUTTON, _msgsClearButtonMC, true, true);
}

void Zyfo_ConsoleWindow::startTimer() {
    _timer = std::make_shared<rt::Timer>(Zyfo_UtilsConverter::frameToMillosecondInOneSecond(24));
    std::weak_ptr<Zyfo_ConsoleWindow> weak = sharedAs<Zyfo_ConsoleWindow>();
    // The tick goes to the console and not to this window's own tick, which updates just the
    // panel.
    _timer->addEventListener(rt::TimerEvent::TIMER, this, [weak](rt::Event&) {
        if (auto self = weak.lock()) self->_console->update();
    });
    _timer->start();
}

void Zyfo_ConsoleWindow::showWindow() {
    // Before the stage layers exist the stage would refuse and log, and that log would
    // ask for the window again: the request is dropped.
    if (!_windowConsole || !Zyfo_Stage::getLayerById(Zyfo_StageLayerTypes::SYSTEM)) return;
    // The show must come before the refresh: refreshLog tests isOpen, and on a closed window it
    // would only set the stale flag again.
    _windowConsole->show();
    // The log view shows what was logged while the window was closed.
    if (_logStale) refreshLog();
}

void Zyfo_ConsoleWindow::hideWindow() {
    // A window without a parent is already off the stage, so a repeated hide does nothing.
    if (!_windowConsole || !_windowConsole->parent()) return;
    _windowConsole->hide();
}

bool Zyfo_ConsoleWindow::isOpen() const { return _windowConsole && _windowConsole->parent(); }

void Zyfo_ConsoleWindow::refreshLog() {
    // Nobody sees the log view of a closed window: its refresh waits for the next show, so
    // a log call costs the same however long the log is. A refresh asked for while one
    // runs (the view logging) is dropped.
    if (!isOpen()) {
        // One flag is enough for any number of skipped refreshes, because a single updateMsg makes
        // up for them all.
        _logStale = true;
        return;
    }
    if (_refreshingLog || !_windowElementController) return;
    // Cleared before the update runs, so that a skip recorded during it, should the window close
    // meanwhile, is not wiped out.
    _logStale = false;
    _refreshingLog = true;
    _windowElementController->updateMsg();
    _refreshingLog = false;
}

void Zyfo_ConsoleWindow::rebuildTypeFilter() {
    if (_windowElementController) _windowElementController->updateTypes();
}

void Zyfo_ConsoleWindow::showLoopButtons() {
    // This has to come after makeButtons, which creates the three buttons hidden. Enabled states
    // are left as they are.
    for (const auto& button : {_gameloopPlay, _gameloopPause, _gameloopNextStep})
        if (button) button->show();
}

void Zyfo_ConsoleWindow::addWatch(const std::shared_ptr<rt::Object>& object, const std::string& id,
                                  const std::vector<std::string>& vars) {
    if (_windowElementController) _windowElementController->addWatch(object, id, vars);
}

void Zyfo_ConsoleWindow::removeWatch(const std::shared_ptr<rt::Object>& object) {
    if (_windowElementController) _windowElementController->removeWatch(object);
}

void Zyfo_ConsoleWindow::tick() {
    if (_windowElementController) _windowElementController->update();
}

// Dropping the panel turns the later watch, filter and tick calls into no-ops, since each tests
// for it. The system window, the collapse button and the timer are not touched; the timer is
// stopped in the destructor. A later press on the collapse button returns early because the
// elements clip is gone.
void Zyfo_ConsoleWindow::destroyParts() {
    if (_windowBarController) _windowBarController->detroy();
    if (_windowElementController) _windowElementController->destroy();
    for (const auto& button : {_msgsClearButton, _gameloopPlay, _gameloopPause, _gameloopNextStep})
        if (button) button->destroy();
    _windowBarController.reset();
    _windowElementController.reset();
    _msgsClearButton.reset();
    _gameloopPlay.reset();
    _gameloopPause.reset();
    _gameloopNextStep.reset();
    _mcWindowBar.reset();
    _mcWindowElements.reset();
    _gameLoopPlayMC.reset();
    _gameLoopPauseMC.reset();
    _gameLoopNextStepMC.reset();
    _msgsClearButtonMC.reset();
}

void Zyfo_ConsoleWindow::onColapse(const std::string& type) {
    if (type != Zyfo_GenericButton::MOUSE_DOWN || !_mcWindowElements) return;
    // The clip's own visibility is the only record of the collapsed state. A press on an open
    // panel hides it and moves the buttons to y 6; the next press shows it and moves them back to
    // 27.6.
    const bool visible = !_mcWindowElements->visible();
    _mcWindowElements->setVisible(visible);
    const double y = visible ? GAMELOOP_SHOW_Y : GAMELOOP_CLOSE_Y;
    // The loop clips move together or not at all, while the clear button's clip moves on its own.
    if (_gameLoopPlayMC && _gameLoopPauseMC && _gameLoopNextStepMC) {
        _gameLoopPlayMC->setY(y);
        _gameLoopPauseMC->setY(y);
        _gameLoopNextStepMC->setY(y);
    }
    if (_msgsClearButtonMC) _msgsClearButtonMC->setY(y);
}

void Zyfo_ConsoleWindow::onControl(const std::string& type, const std::shared_ptr<Zyfo_GenericButton>& button) {
    if (type != Zyfo_GenericButton::MOUSE_DOWN) return;
    const std::string& id = button->id();
    auto enable = [](const std::shared_ptr<Zyfo_GenericButton>& b, bool on) {
        if (b) b->setEnabled(on);
    };
    // A step leaves the loop paused, so play is enabled and pause disabled, just as after a pause.
    // The step button itself is left as it is, ready for the next step.
    if (id == GAMELOOP_NEXT_STEP) {
        enable(_gameloopPlay, true);
        enable(_gameloopPause, false);
        _console->nextStepGameloop();
    } else if (id == GAMELOOP_PAUSE) {
        // Pause and play are mirror images: pausing enables play and next step, and playing brings
        // back the starting state with only pause enabled. The buttons are switched before the
        // console is called.
        enable(_gameloopPlay, true);
        enable(_gameloopPause, false);
        enable(_gameloopNextStep, true);
        _console->pauseGameloop();
    } else if (id == GAMELOOP_PLAY) {
        enable(_gameloopPlay, false);
        enable(_gameloopPause, true);
        enable(_gameloopNextStep, false);
        _console->playGameloop();
    } else if (id == MESSAGES_CLEAR_BUTTON) {
        _console->clearLog();
    }
}
