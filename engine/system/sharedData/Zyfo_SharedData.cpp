#include "engine/system/sharedData/Zyfo_SharedData.h"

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

void Zyfo_SharedData::saveData(const std::string& name, const std::string& key, const nlohmann::json& value) {
    static const bool resettable = [] {
        rt::onResetForTests([] {
            _dataErrorMsg.reset();
            _hasShownErrorMsg = false;
            _errorMsgWaiting = false;
        });
        return true;
    }();
    (void)resettable;
    if (!_dataErrorMsg) {
        // Built once per run, before it can be needed, while nothing has failed yet.
        auto clip = rt::ArtLibrary::main()->createClip(Zyfo_SharedDataErrorMsg::ASSET_CLASS);
        _dataErrorMsg = zyfo::make<Zyfo_SharedDataErrorMsg>("idSharedDataErrorMsg", clip);
        auto* screen = Zyfo_ScreenDevice::getInstance();
        _dataErrorMsg->setPosition(screen->width() / 2.0, screen->height() / 2.0);
    }

    auto store = loadData(name);
    if (!store && !Zyfo_StringTools::validateString(name)) {
        logError("Zyfo_SharedData::saveData", "There is no data to be saved.");
        return;
    }
    rt::FlushResult result;
    if (store) {
        store->set(key, value);
        result = store->flush();
    } else {
        result = {false, 0, "the store " + name + " could not be opened"};
    }

    if (!result.ok && !_hasShownErrorMsg && !_errorMsgWaiting) {
        showErrorMsg();
        Zyfo_Console::getInstance()->addLog("Zyfo_SharedData::saveData",
                                            "ERROR:" + result.message + " id:" + std::to_string(result.code),
                                            Zyfo_ConsoleMessageTypes::FRAMEWORK_ERROR);
    }
}

void Zyfo_SharedData::showErrorMsg() {
    if (Zyfo_Stage::getLayerById(Zyfo_StageLayerTypes::SYSTEM)) _dataErrorMsg->show();
    _hasShownErrorMsg = _dataErrorMsg->isVisible();
    if (_hasShownErrorMsg || _errorMsgWaiting) return;
    // A save before the stage layers exist (the sound switches at start-up): the warning
    // shows at the first frame that has them.
    _errorMsgWaiting = true;
    const void* key = &_errorMsgWaiting;
    _dataErrorMsg->addEventListener(rt::Event::ENTER_FRAME, key, [key](rt::Event&) {
        if (!Zyfo_Stage::getLayerById(Zyfo_StageLayerTypes::SYSTEM)) return;
        _dataErrorMsg->removeEventListener(rt::Event::ENTER_FRAME, key);
        _errorMsgWaiting = false;
        showErrorMsg();
    });
}

nlohmann::json Zyfo_SharedData::readKeyData(const std::string& name, const std::string& key) {
    auto store = loadData(name);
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
    return rt::SharedObject::getLocal(name);
}

void Zyfo_SharedData::clearData(const std::string& name) {
    if (!Zyfo_StringTools::validateString(name)) {
        logError("Zyfo_SharedData::clearData", "You must provide a name for the data to be cleared");
        return;
    }
    if (auto store = rt::SharedObject::getLocal(name)) store->clear();
}
