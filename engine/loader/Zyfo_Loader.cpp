/*
 * Keeps load items in a registry and shares out a limited number of load slots among them. An item
 * gets its id from addItem, and loadResources either starts it or puts it in the waiting queue. A
 * finished load comes back through onItemLoaderFinish, which passes the slot on or frees it and
 * then tells the listeners. The counter of taken slots and the queue are shared by these two
 * methods and setMaxSimultaneousLoaders, so the three must agree on when a slot is taken. Typed
 * content can be read only once the item is COMPLETE; status, byte counts and display content can
 * be asked for earlier.
 */
#include "engine/loader/Zyfo_Loader.h"

#include <algorithm>

#include "engine/loader/Zyfo_SoundLoader.h"
#include "engine/loader/Zyfo_TextLoader.h"
#include "engine/system/debug/console/Zyfo_Console.h"
#include "engine/system/debug/console/Zyfo_ConsoleMessageTypes.h"

namespace {
void log(const char* operation, const std::string& message, const char* type) {
    Zyfo_Console::getInstance()->addLog(std::string("Zyfo_Loader::") + operation, message, type);
}
constexpr const char* FRAMEWORK_ERROR = Zyfo_ConsoleMessageTypes::FRAMEWORK_ERROR;
constexpr const char* WARNING = Zyfo_ConsoleMessageTypes::WARNING;
}  // namespace

Zyfo_Loader* Zyfo_Loader::getInstance() {
    // Owned by a shared_ptr (items and listeners reach it) that is never freed.
    static Zyfo_SingletonSlot<Zyfo_Loader> slot;
    if (auto* instance = slot.get()) return instance;
    auto* holder = new std::shared_ptr<Zyfo_Loader>(std::make_shared<Zyfo_Loader>(Zyfo_SingletonToken<Zyfo_Loader>{}));
    return slot.publish(holder->get(), holder);
}

bool Zyfo_Loader::checkId(int id, const char* operation) const {
    if (validId(id)) return true;
    log(operation, "Item loader ID " + std::to_string(id) + " is out of range", FRAMEWORK_ERROR);
    return false;
}

// Indexes the registry without a range check, so checkId has to come first; the getters rely on
// the short circuit of || for that order.
bool Zyfo_Loader::checkComplete(int id, const char* operation) const {
    if (_itemsLoader[id]->getStatus() == Zyfo_ItemStatusTypes::COMPLETE) return true;
    log(operation, "Item ID " + std::to_string(id) + " is not fully loaded", WARNING);
    return false;
}

bool Zyfo_Loader::isItemInProgress(int id) const {
    if (!validId(id)) return false;
    // The running test spares the search through the queue. The search compares shared pointers,
    // so it finds this very item and not another one with the same path.
    const auto& item = _itemsLoader[id];
    return item->isRunning() || std::find(_waitingQueue.begin(), _waitingQueue.end(), item) != _waitingQueue.end();
}

// ---- registry and queue ----

int Zyfo_Loader::addItem(std::shared_ptr<Zyfo_ItemLoader> item) {
    if (!item) {
        log("addItem", "The item is null", FRAMEWORK_ERROR);
        return -1;
    }
    _itemsLoader.push_back(item);
    // The item is already in the list, so itemCount() - 1 is its own index: the first item gets 0,
    // the third gets 2.
    item->setId(itemCount() - 1);
    return item->getId();
}

bool Zyfo_Loader::start(const std::shared_ptr<Zyfo_ItemLoader>& item) {
    // The callback captures this as a raw pointer, which holds because the instance is never
    // freed. The result says whether a load began, and callers take or pass on a slot only when it
    // is true.
    return item->load([this](const std::shared_ptr<Zyfo_ItemLoader>& finished) { onItemLoaderFinish(finished); });
}

void Zyfo_Loader::loadResources(const std::vector<int>& ids) {
    for (int id : ids) {
        if (!checkId(id, "loadResources")) continue;
        const auto item = _itemsLoader[id];
        // The limit is widened to a signed 64-bit value, so the signed counter is not converted to
        // unsigned and a very large limit keeps its value. With nothing running, a limit of 5 and
        // seven ids whose loads take a while, five start and two wait.
        if (_dynamicCounter < static_cast<int64_t>(_maxSimultaneousLoaders)) {
            // A start that begins nothing will never give its slot back, so it takes none.
            if (start(item)) ++_dynamicCounter;
        } else {
            _waitingQueue.push_back(item);
        }
    }
}

void Zyfo_Loader::onItemLoaderFinish(const std::shared_ptr<Zyfo_ItemLoader>& item) {
    if (!item) return;
    // Read before a waiting item is started: the queue may hold this same item again, and a new
    // start could change the status that the event has to report.
    const int status = item->getStatus();
    if (status == Zyfo_ItemStatusTypes::ERROR) {
        log("onItemLoaderFinish", "Error loading item ID " + std::to_string(item->getId()), FRAMEWORK_ERROR);
    } else if (status != Zyfo_ItemStatusTypes::COMPLETE) {
        // Any other status does not end a load, so no slot moves and no event goes out.
        return;
    }
    // The finished load's slot passes to the head of the queue, or to the first waiting
    // item that begins a load; when none does, or the count is over the limit, it is freed.
    bool passed = false;
    // The counter still includes the load that has just finished, hence <= and not <. If the limit
    // drops from 5 to 2 with five running, the next three finishes fail this test and bring the
    // count to 4, 3 and 2; the one after that passes its slot on and the count stays at 2.
    if (_dynamicCounter <= static_cast<int64_t>(_maxSimultaneousLoaders)) {
        while (!passed && !_waitingQueue.empty()) {
            const auto next = _waitingQueue.front();
            // Taken off the queue before its start, so an item that begins nothing is dropped and
            // the loop moves on to the next one.
            _waitingQueue.pop_front();
            passed = start(next);
        }
    }
    if (!passed && _dynamicCounter > 0) --_dynamicCounter;

    // Sent last, so a listener that calls loadResources finds the slot already passed on or freed.
    Zyfo_ItemCompleteEvent event(ITEM_COMPLETE, item->getId(), status);
    dispatchEvent(event);
}

void Zyfo_Loader::setMaxSimultaneousLoaders(uint32_t limit) {
    if (limit > _maxSimultaneousLoaders) {
        // Compares with the new limit, as the member still holds the old one here. Going from 2 to
        // 4 with two running and three waiting starts two items, if their loads begin, and leaves
        // one in the queue.
        while (!_waitingQueue.empty() && _dynamicCounter < static_cast<int64_t>(limit)) {
            const auto next = _waitingQueue.front();
            _waitingQueue.pop_front();
            if (start(next)) ++_dynamicCounter;
        }
    }
    _maxSimultaneousLoaders = limit;
}

// ---- listeners ----

void Zyfo_Loader::addItemCompleteListener(rt::ListenerKey key, ItemCompleteListener listener) {
    // Calling an empty std::function throws, so one is never registered.
    if (!listener) return;
    addEventListener(ITEM_COMPLETE, key, [listener = std::move(listener)](rt::Event& e) {
        if (auto* event = dynamic_cast<Zyfo_ItemCompleteEvent*>(&e)) listener(*event);
    });
}

void Zyfo_Loader::removeItemCompleteListener(rt::ListenerKey key) { removeEventListener(ITEM_COMPLETE, key); }

// ---- state of the items ----

int Zyfo_Loader::getStatusById(int id) {
    if (!checkId(id, "getStatusById")) return -1;
    return _itemsLoader[id]->getStatus();
}

std::optional<std::string> Zyfo_Loader::getPathById(int id) {
    if (!checkId(id, "getPathById")) return std::nullopt;
    return _itemsLoader[id]->getPath();
}

int Zyfo_Loader::getBytesTotalById(int id) {
    if (!checkId(id, "getBytesTotalById")) return -1;
    return _itemsLoader[id]->getBytesTotal();
}

int Zyfo_Loader::getBytesLoadedById(int id) {
    if (!checkId(id, "getBytesLoadedById")) return -1;
    return _itemsLoader[id]->getBytesLoaded();
}

std::optional<rt::LoaderInfo> Zyfo_Loader::getLoaderInfoById(int id) {
    // There is no completeness check here, so the info can be asked for while the item is still
    // loading.
    if (!checkId(id, "getLoaderInfoById")) return std::nullopt;
    return _itemsLoader[id]->getLoaderInfo();
}

rt::DisplayObjectPtr Zyfo_Loader::getLoaderContentById(int id) {
    if (!checkId(id, "getLoaderContentById")) return nullptr;
    return _itemsLoader[id]->getContent();
}

double Zyfo_Loader::getPercentByVector(const std::vector<int>& ids) {
    double sum = 0;
    int count = 0;
    for (int id : ids) {
        if (!checkId(id, "getPercentByVector")) continue;
        const auto& item = _itemsLoader[id];
        // Guards the division; the item still raises count below. Items weigh the same whatever
        // their size: one at 50 of 100 bytes and one at 1000 of 1000 give (50 + 100) / 2 = 75.
        if (item->getBytesTotal() != 0)
            sum += static_cast<double>(item->getBytesLoaded()) * 100.0 / static_cast<double>(item->getBytesTotal());
        ++count;
    }
    return count == 0 ? 0.0 : sum / count;
}

void Zyfo_Loader::deleteItemContentByVector(const std::vector<int>& ids) {
    // What is dropped depends on the item: a running Zyfo_SoundLoader ignores the call, and a
    // Zyfo_TextLoader keeps its text.
    for (int id : ids)
        if (checkId(id, "deleteItemContentByVector")) _itemsLoader[id]->deleteContent();
}

bool Zyfo_Loader::checkCompleteStateByVector(const std::vector<int>& ids) {
    for (int id : ids) {
        // An invalid id makes the whole answer false, whereas getPercentByVector skips it. The
        // first failure ends the pass, so later ids are neither checked nor logged.
        if (!checkId(id, "checkCompleteStateByVector")) return false;
        if (_itemsLoader[id]->getStatus() != Zyfo_ItemStatusTypes::COMPLETE) return false;
    }
    return true;
}

// ---- content ----

std::shared_ptr<rt::Bitmap> Zyfo_Loader::getBitmapById(int id, const std::string& name) {
    if (!checkId(id, "getBitmapById") || !checkComplete(id, "getBitmapById")) return nullptr;
    const auto& item = _itemsLoader[id];
    // The cast gives null when the content is of another kind, for instance a clip.
    if (name.empty()) return std::dynamic_pointer_cast<rt::Bitmap>(item->getContent());
    const std::any asset = item->getAsset(name);
    // Given a pointer, any_cast answers null for another type instead of throwing. It matches the
    // stored type exactly, so the asset must be held as this very shared_ptr type.
    if (const auto* data = std::any_cast<std::shared_ptr<rt::BitmapData>>(&asset))
        return rt::make<rt::Bitmap>(*data);
    return nullptr;
}

std::shared_ptr<rt::MovieClip> Zyfo_Loader::getMovieClipById(int id, const std::string& name) {
    if (!checkId(id, "getMovieClipById") || !checkComplete(id, "getMovieClipById")) return nullptr;
    const auto& item = _itemsLoader[id];
    if (name.empty()) return std::dynamic_pointer_cast<rt::MovieClip>(item->getContent());
    const std::any asset = item->getAsset(name);
    if (const auto* clip = std::any_cast<std::shared_ptr<rt::MovieClip>>(&asset)) return *clip;
    return nullptr;
}

std::shared_ptr<rt::Object> Zyfo_Loader::getFontById(int id, const std::string& name) {
    if (!checkId(id, "getFontById") || !checkComplete(id, "getFontById")) return nullptr;
    if (!name.empty()) _itemsLoader[id]->getAsset(name);  // logs a name the file lacks
    return nullptr;
}

std::shared_ptr<rt::Sound> Zyfo_Loader::getSoundById(int id, const std::string& name) {
    if (!checkId(id, "getSoundById") || !checkComplete(id, "getSoundById")) return nullptr;
    const auto& item = _itemsLoader[id];
    if (!name.empty()) {
        const std::any asset = item->getAsset(name);
        if (const auto* sound = std::any_cast<std::shared_ptr<rt::Sound>>(&asset)) return *sound;
        return nullptr;
    }
    // Only a Zyfo_SoundLoader has a sound of its own to give without a name. Other items are
    // logged and answer null.
    if (auto* soundItem = dynamic_cast<Zyfo_SoundLoader*>(item.get())) return soundItem->getSound();
    log("getSoundById",
        "Sound ID " + std::to_string(id) +
            " is not a sound file: a sound of this item must be packed inside an asset file and asked for by name",
        FRAMEWORK_ERROR);
    return nullptr;
}

std::optional<std::string> Zyfo_Loader::getTextById(int id) {
    if (!checkId(id, "getTextById") || !checkComplete(id, "getTextById")) return std::nullopt;
    if (auto* textItem = dynamic_cast<Zyfo_TextLoader*>(_itemsLoader[id].get())) return textItem->getText();
    log("getTextById", "Text ID " + std::to_string(id) + " must be loaded with a Zyfo_TextLoader", FRAMEWORK_ERROR);
    return std::nullopt;
}

std::optional<std::vector<std::any>> Zyfo_Loader::getAssetVectorById(int id, const std::vector<std::string>& names) {
    if (!checkId(id, "getAssetVectorById") || !checkComplete(id, "getAssetVectorById")) return std::nullopt;
    std::vector<std::any> out;
    out.reserve(names.size());
    for (const auto& name : names) {
        std::any asset = _itemsLoader[id]->getAsset(name);
        // The pointer looks inside asset itself, so the new Bitmap is built from it before the
        // assignment replaces what asset holds.
        if (const auto* data = std::any_cast<std::shared_ptr<rt::BitmapData>>(&asset))
            asset = rt::make<rt::Bitmap>(*data);
        // Pushed even when empty, so that out[i] belongs to names[i].
        out.push_back(std::move(asset));
    }
    return out;
}

// The getter repeats the checks for each name. An item that is not COMPLETE therefore gives a list
// of nulls with one warning per name, while an invalid id gives nullopt and a single log.
template <class T>
std::optional<std::vector<T>> Zyfo_Loader::collect(int id, const std::vector<std::string>& names, const char* operation,
                                                   T (Zyfo_Loader::*getter)(int, const std::string&)) {
    if (!checkId(id, operation)) return std::nullopt;
    std::vector<T> out;
    out.reserve(names.size());
    for (const auto& name : names) out.push_back((this->*getter)(id, name));
    return out;
}

std::optional<std::vector<std::shared_ptr<rt::Bitmap>>> Zyfo_Loader::getBitmapVectorById(
    int id, const std::vector<std::string>& names) {
    return collect(id, names, "getBitmapVectorById", &Zyfo_Loader::getBitmapById);
}

std::optional<std::vector<std::shared_ptr<rt::MovieClip>>> Zyfo_Loader::getMovieClipVectorById(
    int id, const std::vector<std::string>& names) {
    return collect(id, names, "getMovieClipVectorById", &Zyfo_Loader::getMovieClipById);
}

std::optional<std::vector<std::shared_ptr<rt::Sound>>> Zyfo_Loader::getSoundVectorById(
    int id, const std::vector<std::string>& names) {
    return collect(id, names, "getSoundVectorById", &Zyfo_Loader::getSoundById);
}
