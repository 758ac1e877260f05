/*
 * Builds the console panel's parts from the named children of one source clip and routes input
 * between them. Missing children leave their part out, and the forwarding methods check for that.
 * A changed type switch comes back through updateMsg, which refreshes the log view with the
 * current pause state. Button presses arrive in onButton, which sets that state or brings a page
 * to the front; entered text goes through onInput to executeCommand and out over the messenger.
 */
#include "engine/system/debug/console/Zyfo_ConsoleElementsController.h"

#include "engine/core/Zyfo_Make.h"
#include "engine/system/debug/console/Zyfo_Console.h"
#include "engine/system/debug/console/Zyfo_ConsoleGenericConstants.h"
#include "engine/system/debug/console/Zyfo_ConsoleMessageTypes.h"
#include "engine/system/messenger/Zyfo_Messenger.h"
#include "platform/runtime.h"

namespace {
// Cuts text at every separator, keeping empty pieces ("" gives one empty piece).
std::vector<std::string> cut(const std::string& text, char separator) {
    // The loop returns only after adding the rest of the text, so there is at least one piece;
    // executeCommand relies on that when it reads pieces[0].
    std::vector<std::string> pieces;
    size_t from = 0;
    for (;;) {
        const size_t at = text.find(separator, from);
        if (at == std::string::npos) {
            pieces.push_back(text.substr(from));
            return pieces;
        }
        pieces.push_back(text.substr(from, at - from));
        // May equal the text's length after a trailing separator; substr then gives an empty
        // piece, so "a,b," cut at ',' yields "a", "b" and "".
        from = at + 1;
    }
}
}  // namespace

Zyfo_ConsoleElementsController::Zyfo_ConsoleElementsController(std::shared_ptr<rt::MovieClip> source)
    : _source(std::move(source)) {}

// Gives null for a null parent and for a child that is not a movie clip, so construct can chain
// lookups and test just the result.
std::shared_ptr<rt::MovieClip> Zyfo_ConsoleElementsController::child(const std::shared_ptr<rt::MovieClip>& parent,
                                                                    const std::string& name) const {
    if (!parent) return nullptr;
    return std::dynamic_pointer_cast<rt::MovieClip>(parent->getChildByName(name));
}

void Zyfo_ConsoleElementsController::construct() {
    rt::Object::construct();
    if (!_source) {
        rt::trace("FrameWork.ERROR: source for 'ConsoleElementsController' is null");
        return;
    }
    _pausedLog = false;
    // The buttons, the input field and the type filter are owned by this object and store these
    // handlers, so the handlers hold it weakly to avoid a cycle.
    std::weak_ptr<Zyfo_ConsoleElementsController> weak = sharedAs<Zyfo_ConsoleElementsController>();
    auto buttonHandler = [weak](const std::string& type, const std::shared_ptr<Zyfo_GenericButton>& button) {
        if (auto self = weak.lock()) self->onButton(type, button);
    };
    // Returns null without a clip, which is why later uses of the buttons test them first.
    auto button = [&](const std::string& id, const std::shared_ptr<rt::MovieClip>& clip) {
        return clip ? zyfo::make<Zyfo_GenericButton>(id, clip, buttonHandler) : nullptr;
    };

    _buttonLogPause = button(BUTTON_LOG_PAUSE, child(_source, BUTTON_LOG_PAUSE));
    _buttonLogPlay = button(BUTTON_LOG_PLAY, child(_source, BUTTON_LOG_PLAY));
    // The log starts live, so only the pause button is offered.
    if (_buttonLogPlay) _buttonLogPlay->hide();

    _mcWindowElementsInputBox = child(_source, WINDOW_ELEMENTS_INPUT_BOX);
    auto field = _mcWindowElementsInputBox ? std::dynamic_pointer_cast<rt::TextField>(
                                                 _mcWindowElementsInputBox->getChildByName(Zyfo_ConsoleGenericConstants::MSG_TEXT))
                                           : nullptr;
    _inputTextField = zyfo::make<Zyfo_GenericInputTextField>(
        WINDOW_ELEMENTS_INPUT_BOX, field,
        [weak](const std::string& type, const std::shared_ptr<Zyfo_GenericInputTextField>& f) {
            if (auto self = weak.lock()) self->onInput(type, f);
        });
    _inputTextField->setText(COMMAND_HINT);

    _mcWindowElementsTypes = child(_source, WINDOW_ELEMENTS_TYPES);
    // Built before the log page, whose filter needs the type window to exist. The callback may run
    // before the log view is there; updateMsg allows for that.
    if (_mcWindowElementsTypes) {
        _typesWindow = zyfo::make<Zyfo_ConsoleElement_Type>(_mcWindowElementsTypes, [weak] {
            if (auto self = weak.lock()) self->updateMsg();
        });
    }
    _mcWindowElementsLogTab = child(_source, WINDOW_ELEMENTS_LOG_TAB);
    if (_mcWindowElementsLogTab) {
        // Stays an empty function when there is no type filter.
        Zyfo_ConsoleElement_Log::CheckList checks;
        if (_typesWindow) {
            // Held weakly, so the log view does not keep the type filter alive; once the filter is
            // gone, the map is empty.
            std::weak_ptr<Zyfo_ConsoleElement_Type> types = _typesWindow;
            checks = [types] {
                auto t = types.lock();
                return t ? t->getCheckBoxs() : std::map<std::string, bool>{};
            };
        }
        _logWindow = zyfo::make<Zyfo_ConsoleElement_Log>(_mcWindowElementsLogTab, checks);
        // Both pages name their tab clip "mcTabButton", so the button takes the page's name as its
        // id and onButton can tell the two apart.
        _tab1 = button(WINDOW_ELEMENTS_LOG_TAB, child(_mcWindowElementsLogTab, WINDOW_ELEMENTS_TAB_BUTTON));
    }
    _mcWindowElementsWatchTab = child(_source, WINDOW_ELEMENTS_WATCH_TAB);
    if (_mcWindowElementsWatchTab) {
        _watchWindow = zyfo::make<Zyfo_ConsoleElement_Watch>(_mcWindowElementsWatchTab);
        _tab2 = button(WINDOW_ELEMENTS_WATCH_TAB, child(_mcWindowElementsWatchTab, WINDOW_ELEMENTS_TAB_BUTTON));
    }
}

void Zyfo_ConsoleElementsController::update() {
    if (_watchWindow) _watchWindow->update();
}

void Zyfo_ConsoleElementsController::destroy() {
    if (_logWindow) _logWindow->destroy();
    if (_watchWindow) _watchWindow->destroy();
    if (_inputTextField) _inputTextField->destroy();
    // From here on onButton returns at once, since it needs the source.
    _source.reset();
    _mcWindowElementsTypes.reset();
    _mcWindowElementsLogTab.reset();
    _mcWindowElementsWatchTab.reset();
    _mcWindowElementsInputBox.reset();
}

// Runs for changed type switches as well as for outside calls, so a paused view still follows the
// filter.
void Zyfo_ConsoleElementsController::updateMsg() {
    if (_logWindow) _logWindow->updateLog(_pausedLog);
}

void Zyfo_ConsoleElementsController::updateTypes() {
    if (_typesWindow) _typesWindow->updateTypes(0);
}

void Zyfo_ConsoleElementsController::addWatch(const std::shared_ptr<rt::Object>& object, const std::string& id,
                                              const std::vector<std::string>& vars) {
    if (_watchWindow) _watchWindow->addWatch(object, id, vars);
}

void Zyfo_ConsoleElementsController::removeWatch(const std::shared_ptr<rt::Object>& object) {
    if (_watchWindow) _watchWindow->removeWatch(object);
}

// Shows one of the two buttons according to _pausedLog: resume while paused, pause while live.
void Zyfo_ConsoleElementsController::showLogControls() {
    if (_buttonLogPause) _pausedLog ? _buttonLogPause->hide() : _buttonLogPause->show();
    if (_buttonLogPlay) _pausedLog ? _buttonLogPlay->show() : _buttonLogPlay->hide();
}

// Leaves _pausedLog alone, so showLogControls restores the right button when the log page returns
// to the front.
void Zyfo_ConsoleElementsController::hideLogControls() {
    if (_buttonLogPause) _buttonLogPause->hide();
    if (_buttonLogPlay) _buttonLogPlay->hide();
}

void Zyfo_ConsoleElementsController::onButton(const std::string& type, const std::shared_ptr<Zyfo_GenericButton>& button) {
    if (type != Zyfo_GenericButton::MOUSE_DOWN || !_source) return;
    const std::string& id = button->id();
    const auto& log = _mcWindowElementsLogTab;
    const auto& watch = _mcWindowElementsWatchTab;
    // Child indexes can be compared and swapped only among children of the same parent, so both
    // pages must still sit directly in the source.
    const bool bothPages = log && watch && log->parent() == _source.get() && watch->parent() == _source.get();
    if (id == BUTTON_LOG_PAUSE) {
        // Changes the flag and the buttons only; the log view picks it up at the next updateMsg.
        _pausedLog = true;
        showLogControls();
    } else if (id == BUTTON_LOG_PLAY) {
        _pausedLog = false;
        showLogControls();
    } else if (id == WINDOW_ELEMENTS_LOG_TAB) {
        // The page with the higher child index lies in front. With the log at 2 and the watch page
        // at 5, a press swaps them; a second press finds 5 < 2 false and changes nothing.
        if (bothPages && _source->getChildIndex(log.get()) < _source->getChildIndex(watch.get())) {
            _source->swapChildren(log.get(), watch.get());
            showLogControls();
        }
    } else if (id == WINDOW_ELEMENTS_WATCH_TAB) {
        if (bothPages && _source->getChildIndex(watch.get()) < _source->getChildIndex(log.get())) {
            _source->swapChildren(log.get(), watch.get());
            // Pause and resume concern the log page, so they disappear while the watch page covers
            // it.
            hideLogControls();
        }
    }
}

void Zyfo_ConsoleElementsController::onInput(const std::string& type,
                                             const std::shared_ptr<Zyfo_GenericInputTextField>& field) {
    if (type == Zyfo_GenericInputTextField::EVENT_FOCUS_IN) {
        field->setText(COMMAND_PROMPT);
    } else if (type == Zyfo_GenericInputTextField::EVENT_FOCUS_OUT) {
        // Typed text that was not entered is replaced by the hint, and a new focus starts again
        // from "#".
        field->setText(COMMAND_HINT);
    } else if (type == Zyfo_GenericInputTextField::EVENT_ENTER_KEY) {
        // A copy, so the command runs on the entered text even if its handling changes the field.
        const std::string text = field->text();
        executeCommand(text);
        field->setText(COMMAND_PROMPT);
    }
}

void Zyfo_ConsoleElementsController::executeCommand(const std::string& text) {
    const auto pieces = cut(text, ':');
    // The emptiness test must come first, since "" and ":a" both give an empty first piece with no
    // character to read.
    if (pieces[0].empty() || pieces[0][0] != '#') {
        Zyfo_Console::getInstance()->addLog(
            "Zyfo_ConsoleElementsController::executeCommand",
            "The command is incorrect, the format must be '#key' or '#key:param_1,param_2,...,param_n'",
            Zyfo_ConsoleMessageTypes::FRAMEWORK_ERROR);
        return;
    }
    const std::string key = pieces[0].substr(1);
    std::vector<std::string> params;
    // "#key" sends no parameters, while "#key:" sends one empty parameter. For "#key:a,b:c" the
    // pieces are "#key", "a,b" and "c"; the parameters are "a" and "b", and "c" is ignored.
    if (pieces.size() > 1) params = cut(pieces[1], ',');
    // A receiver must cast the std::any back to std::vector<std::string> exactly; the vector is
    // there even when it is empty. A lone "#" is sent with an empty key.
    Zyfo_Messenger::getInstance()->sendMessage(key, std::any(params));
}
