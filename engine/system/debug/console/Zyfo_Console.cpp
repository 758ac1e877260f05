#include "engine/system/debug/console/Zyfo_Console.h"

#include <optional>

#include "engine/system/debug/console/Zyfo_ConsoleMessageTypes.h"
#include "engine/system/debug/console/Zyfo_ConsoleView.h"
#include "engine/system/debug/console/Zyfo_ConsoleWindow.h"
#include "engine/system/input/Zyfo_InputKeyboard.h"
#include "engine/system/input/Zyfo_KeyCodes.h"
#include "engine/utils/Zyfo_StringTools.h"
#include "platform/runtime.h"

namespace {
// The published console: set only once it is fully built. Never freed, so nothing that
// runs at exit can find it gone.
Zyfo_SingletonSlot<Zyfo_Console> s_slot;
// The console while its own building runs: a log made then reaches it.
Zyfo_Console* s_building = nullptr;

std::optional<std::deque<Zyfo_ConsoleMessage>> s_messages;
std::optional<std::vector<std::shared_ptr<Zyfo_ConsoleType>>> s_types;

// Sets a flag for the life of a scope.
class FlagScope {
public:
    explicit FlagScope(bool& flag) : flag_(flag), old_(flag) { flag_ = true; }
    ~FlagScope() { flag_ = old_; }
    FlagScope(const FlagScope&) = delete;
    FlagScope& operator=(const FlagScope&) = delete;

private:
    bool& flag_;
    bool old_;
};
}  // namespace

Zyfo_Console::Zyfo_Console(Zyfo_SingletonToken<Zyfo_Console>) {}

Zyfo_Console::~Zyfo_Console() = default;

Zyfo_Console* Zyfo_Console::getInstance() {
    if (auto* instance = s_slot.get()) return instance;
    if (s_building) return s_building;
    static const bool resettable = [] {
        // The class-wide lists go back to unmade between test cases.
        rt::onResetForTests([] {
            s_messages.reset();
            s_types.reset();
        });
        return true;
    }();
    (void)resettable;
    auto* holder = new std::shared_ptr<Zyfo_Console>(rt::make<Zyfo_Console>(Zyfo_SingletonToken<Zyfo_Console>{}));
    return s_slot.publish(holder->get(), holder);
}

void Zyfo_Console::construct() {
    rt::Object::construct();
    s_building = this;
    // The window with its bar and panel. Without the console clip nothing more is built:
    // no types, timer or shortcut, and watch and debugging stay off.
    auto window = Zyfo_ConsoleWindow::build(this);
    if (!window) {
        s_building = nullptr;
        return;
    }
    setView(window);
    _msgCount = 0;
    window->makeButtons();
    addMessageType(Zyfo_ConsoleMessageTypes::LOG, Zyfo_ConsoleMessageTypes::LOG_COLOR);
    addMessageType(Zyfo_ConsoleMessageTypes::ERROR, Zyfo_ConsoleMessageTypes::ERROR_COLOR);
    addMessageType(Zyfo_ConsoleMessageTypes::NETWORKING_INPUT, Zyfo_ConsoleMessageTypes::NETWORKING_INPUT_COLOR);
    addMessageType(Zyfo_ConsoleMessageTypes::NETWORKING_OUTPUT, Zyfo_ConsoleMessageTypes::NETWORKING_OUTPUT_COLOR);
    addMessageType(Zyfo_ConsoleMessageTypes::FRAMEWORK_ERROR, Zyfo_ConsoleMessageTypes::FRAMEWORK_ERROR_COLOR);
    addMessageType(Zyfo_ConsoleMessageTypes::WARNING, Zyfo_ConsoleMessageTypes::WARNING_COLOR);
    window->startTimer();
    _shortcut = {Zyfo_KeyCodes::KEY_CRTL, Zyfo_KeyCodes::KEY_SHIFT, Zyfo_KeyCodes::KEY_C};
    _watchEnabled = true;
    _debugEnabled = true;
    s_building = nullptr;
}

const std::deque<Zyfo_ConsoleMessage>* Zyfo_Console::messages() { return s_messages ? &*s_messages : nullptr; }

const std::vector<std::shared_ptr<Zyfo_ConsoleType>>* Zyfo_Console::messagesTypes() {
    return s_types ? &*s_types : nullptr;
}

void Zyfo_Console::destroy() {
    if (_view) _view->destroyParts();
}

// One tick of the console's timer, also while the frame loop is paused.
void Zyfo_Console::update() {
    testShortcut();
    if (_view) _view->tick();
}

void Zyfo_Console::show() {
    if (_view && _debugEnabled) _view->showWindow();
}

void Zyfo_Console::hide() {
    if (_view) _view->hideWindow();
}

void Zyfo_Console::refreshLogView() {
    if (_view) _view->refreshLog();
}

void Zyfo_Console::clearLog() {
    if (!s_messages) return;
    s_messages->clear();
    FlagScope guard(_inLog);
    refreshLogView();
}

void Zyfo_Console::addLog(const std::string& origin, const std::string& message, const std::string& type) {
    if (!s_messages) s_messages.emplace();
    if (s_messages->size() >= static_cast<size_t>(TOTAL_MSG)) s_messages->pop_front();
    s_messages->emplace_back(origin, message, type, _msgCount);
    // A call nested in the show or the refresh below (the window, the stage or the log
    // view logging while they work) records and writes only, so it cannot recurse.
    const bool nested = _inLog;
    if (!nested && (type == Zyfo_ConsoleMessageTypes::ERROR || type == Zyfo_ConsoleMessageTypes::FRAMEWORK_ERROR)) {
        FlagScope guard(_inLog);
        show();
    }
    ++_msgCount;
    if (!nested) {
        FlagScope guard(_inLog);
        refreshLogView();
    }
    rt::trace(origin + ";" + message + ";" + type);
}

std::string Zyfo_Console::addMessageType(const std::string& name, uint32_t color) {
    if (!Zyfo_StringTools::validateString(name)) {
        addLog("Zyfo_Console:addMessageType", "Invalid type string", Zyfo_ConsoleMessageTypes::ERROR);
        return Zyfo_ConsoleMessageTypes::LOG;
    }
    if (!s_types) s_types.emplace();
    s_types->push_back(std::make_shared<Zyfo_ConsoleType>(name, color));
    if (_view) _view->rebuildTypeFilter();
    return name;
}

void Zyfo_Console::addWatch(const std::shared_ptr<rt::Object>& object, const std::string& id,
                            const std::vector<std::string>& vars) {
    if (!_watchEnabled) {
        addLog("Console::addWatch", "Watch is disabled", Zyfo_ConsoleMessageTypes::FRAMEWORK_ERROR);
        return;
    }
    if (_view) _view->addWatch(object, id, vars);
}

void Zyfo_Console::removeWatch(const std::shared_ptr<rt::Object>& object) {
    if (!_watchEnabled) {
        addLog("Console::removeWatch", "Watch is disabled", Zyfo_ConsoleMessageTypes::FRAMEWORK_ERROR);
        return;
    }
    if (_view) _view->removeWatch(object);
}

void Zyfo_Console::setShortcut(const std::vector<uint32_t>& keys) {
    if (keys.empty()) return;
    _shortcut = keys;
}

void Zyfo_Console::setGameloopControl(LoopControl play, LoopControl pause, LoopControl nextStep) {
    if (play) _playGameloop = std::move(play);
    if (pause) _pauseGameloop = std::move(pause);
    if (nextStep) _nextStepGameloop = std::move(nextStep);
    if (hasGameloopControl() && _view) _view->showLoopButtons();
}

void Zyfo_Console::testShortcut() {
    if (!_shortcut.empty() && Zyfo_InputKeyboard::getInstance()->isComboDown(_shortcut)) show();
}

void Zyfo_Console::setView(std::shared_ptr<Zyfo_ConsoleView> view) { _view = std::move(view); }
