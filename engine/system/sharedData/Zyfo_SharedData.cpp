/*
 * Reads, writes and clears named local stores, and warns the player when a save fails or when
 * saved data could not be read. saveData and readKeyData open their store through loadData, which
 * also passes it to noteSetAside to look for a set-aside copy. There are two windows, one for
 * failed saves and one for unreadable data, each with its own shown and waiting flags. Both go
 * through showWhenLayersExist, which puts the display off until the stage has its system layer.
 * The windows, flags and lists are shared by the whole run.
 */
#include "engine/system/sharedData/Zyfo_SharedData.h"

#include <algorithm>

#include "engine/core/Zyfo_Make.h"
#include "engine/release/Zyfo_ScreenDevice.h"
#include "engine/stage/Zyfo_Stage.h"
#include "engine/stage/Zyfo_StageLayerTypes.h"
#include "engine/system/debug/console/Zyfo_Console.h"
#include "engine/system/debug/console/Zyfo_ConsoleMessageTypes.h"
#include "engine/system/sharedData/Zyfo_SharedDataErrorMsg.h"
#include "engine/utils/Zyfo_StringTools.h"
#include "platform/events.h"
#include "platform/library.h"
#include "platform/store.h"
#include "platform/test_reset.h"

namespace {
void logError(const char* origin, const char* message) {
    Zyfo_Console::getInstance()->addLog(origin, message, Zyfo_ConsoleMessageTypes::ERROR);
}
}  // namespace

std::shared_ptr<Zyfo_SharedDataErrorMsg> Zyfo_SharedData::makeWindow(const std::string& id) {
    auto clip = rt::ArtLibrary::main()->createClip(Zyfo_SharedDataErrorMsg::ASSET_CLASS);
    auto window = zyfo::make<Zyfo_SharedDataErrorMsg>(id, clip);
    auto* screen = Zyfo_ScreenDevice::getInstance();
    // Dividing by 2.0 keeps the half: a width of 1025 gives 512.5.
    window->setPosition(screen->width() / 2.0, screen->height() / 2.0);
    return window;
}

void Zyfo_SharedData::saveData(const std::string& name, const std::string& key, const nlohmann::json& value) {
    registerReset();
    // Built once per run, before it can be needed, while nothing has failed yet.
    if (!_dataErrorMsg) _dataErrorMsg = makeWindow("idSharedDataErrorMsg");

    auto store = loadData(name);
    // loadData returns null both for an invalid name and for a store that did not open. Only the
    // first ends the call here; the second becomes a failed result below and so reaches the
    // player.
    if (!store && !Zyfo_StringTools::validateString(name)) {
        logError("Zyfo_SharedData::saveData", "There is no data to be saved.");
        return;
    }
    rt::FlushResult result;
    if (store) {
        store->set(key, value);
        // Flushed after every set, so a failure to write is known at once and can be reported by
        // this call.
        result = store->flush();
    } else {
        result = {false, 0, "the store " + name + " could not be opened"};
    }

    // One report per run: after the first failure one of the two flags is set, so later failures
    // add neither a window nor a log line here.
    if (!result.ok && !_hasShownErrorMsg && !_errorMsgWaiting) {
        showErrorMsg();
        Zyfo_Console::getInstance()->addLog("Zyfo_SharedData::saveData",
                                            "ERROR:" + result.message + " id:" + std::to_string(result.code),
                                            Zyfo_ConsoleMessageTypes::FRAMEWORK_ERROR);
    }
}

void Zyfo_SharedData::showErrorMsg() { showWhenLayersExist(_dataErrorMsg, _hasShownErrorMsg, _errorMsgWaiting, nullptr); }

// Shows the window now, or else leaves a frame listener that tries again. before, when given, runs
// just ahead of show, so the texts it sets are as fresh as possible. shown and waiting must
// outlive the listener, which keeps references to them.
void Zyfo_SharedData::showWhenLayersExist(const std::shared_ptr<Zyfo_SharedDataErrorMsg>& window, bool& shown,
                                          bool& waiting, void (*before)()) {
    if (Zyfo_Stage::getLayerById(Zyfo_StageLayerTypes::SYSTEM)) {
        if (before) before();
        window->show();
    }
    // Read back from the window, not assumed: if show did not make it visible, the code below
    // arranges another try.
    shown = window->isVisible();
    if (shown || waiting) return;
    // Before the stage layers exist (the sound switches are saved at start-up): the
    // window shows at the first frame that has them.
    waiting = true;
    // The flag's address serves as the listener's owner key. It differs between the two windows,
    // and resetRunForTests uses the same addresses to remove the listeners.
    const void* key = &waiting;
    // The window stores this listener, so a shared pointer captured in it would form a cycle and
    // keep the window alive.
    std::weak_ptr<Zyfo_SharedDataErrorMsg> weak = window;
    window->addEventListener(rt::Event::ENTER_FRAME, key, [weak, key, &shown, &waiting, before](rt::Event&) {
        auto self = weak.lock();
        if (!self || !Zyfo_Stage::getLayerById(Zyfo_StageLayerTypes::SYSTEM)) return;
        self->removeEventListener(rt::Event::ENTER_FRAME, key);
        // Cleared before the call below, which would otherwise return early and not listen again
        // if the window still failed to show.
        waiting = false;
        showWhenLayersExist(self, shown, waiting, before);
    });
}

void Zyfo_SharedData::resetRunForTests() {
    // The listeners are removed before the pointers are dropped, so a window still held elsewhere
    // cannot change the flags of the next run.
    for (auto* window : {&_dataErrorMsg, &_readErrorMsg}) {
        if (*window) {
            (*window)->removeEventListener(rt::Event::ENTER_FRAME, &_errorMsgWaiting);
            (*window)->removeEventListener(rt::Event::ENTER_FRAME, &_readErrorMsgWaiting);
        }
        *window = nullptr;
    }
    _hasShownErrorMsg = _errorMsgWaiting = _hasShownReadErrorMsg = _readErrorMsgWaiting = false;
    _progressStores.clear();
    _setAsideCopies.clear();
}

void Zyfo_SharedData::registerReset() {
    // The windows, the flags and the watched stores go back to a fresh run's between test
    // cases.
    static const bool registered = [] {
        // Runs once, as the initialiser of a static local, however many times registerReset is
        // called.
        rt::onResetForTests([] { resetRunForTests(); });
        return true;
    }();
    (void)registered;
}

void Zyfo_SharedData::watchProgressStores(const std::vector<std::string>& names) {
    registerReset();
    // Holds back the window while the stores are opened, so that two unreadable ones give a single
    // window listing both copies.
    _openingProgress = true;
    for (const auto& name : names) {
        if (!Zyfo_StringTools::validateString(name)) continue;
        // Inserted before the store is examined, because noteSetAside ignores names that are not
        // in this set.
        _progressStores.insert(name);
        if (auto store = rt::SharedObject::getLocal(name)) noteSetAside(*store);
    }
    _openingProgress = false;
    if (!_setAsideCopies.empty()) showReadErrorMsg();
}

void Zyfo_SharedData::noteSetAside(const rt::SharedObject& store) {
    registerReset();
    const std::string& copy = store.setAsidePath();
    if (copy.empty() || !_progressStores.count(store.name())) return;  // the platform has logged it
    // Each load of the same store reports the same path again; this check keeps it to one log line
    // and one line in the window.
    if (std::find(_setAsideCopies.begin(), _setAsideCopies.end(), copy) != _setAsideCopies.end()) return;
    _setAsideCopies.push_back(copy);
    Zyfo_Console::getInstance()->addLog("Zyfo_SharedData::loadData",
                                        "the saved data \"" + store.name() +
                                            "\" could not be read and starts empty; a copy was kept as " + copy,
                                        Zyfo_ConsoleMessageTypes::WARNING);
    if (!_openingProgress) showReadErrorMsg();
}

void Zyfo_SharedData::showReadErrorMsg() {
    if (_hasShownReadErrorMsg || _readErrorMsgWaiting) return;  // once per run; a waiting one names it too
    if (!_readErrorMsg) _readErrorMsg = makeWindow("idSharedDataReadErrorMsg");
    // fillReadErrorMsg is passed along, not called here, so copies noted while the window waits
    // are listed too.
    showWhenLayersExist(_readErrorMsg, _hasShownReadErrorMsg, _readErrorMsgWaiting, &fillReadErrorMsg);
}

void Zyfo_SharedData::fillReadErrorMsg() {
    std::string message = UNREADABLE_MESSAGE;
    for (const auto& copy : _setAsideCopies) message += "\n" + copy;
    _readErrorMsg->setTexts(UNREADABLE_TITLE, message);
}

nlohmann::json Zyfo_SharedData::readKeyData(const std::string& name, const std::string& key) {
    auto store = loadData(name);
    // Callers get a JSON null for an invalid name, a store that did not open and a missing key
    // alike. An invalid name is logged twice, by loadData and here.
    if (!store) {
        if (!Zyfo_StringTools::validateString(name))
            logError("Zyfo_SharedData::readKeyData", "There is no data to be readed.");
        return nullptr;
    }
    const nlohmann::json* value = store->find(key);
    return value ? *value : nlohmann::json();
}

std::shared_ptr<rt::SharedObject> Zyfo_SharedData::loadData(const std::string& name) {
    if (!Zyfo_StringTools::validateString(name)) {
        logError("Zyfo_SharedData::loadData", "You must provide a name for the data to be read or created");
        return nullptr;
    }
    auto store = rt::SharedObject::getLocal(name);
    if (store) noteSetAside(*store);
    return store;
}

void Zyfo_SharedData::clearData(const std::string& name) {
    if (!Zyfo_StringTools::validateString(name)) {
        logError("Zyfo_SharedData::clearData", "You must provide a name for the data to be cleared");
        return;
    }
    // Opens the store directly, not through loadData, so clearing unreadable data does not raise
    // the notice about it.
    if (auto store = rt::SharedObject::getLocal(name)) store->clear();
}
