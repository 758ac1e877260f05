// The engine's single registry of load items. An item registered with addItem is named
// from then on by its id, its position in the registry (0, 1, 2, ... in order of
// registration; items are never removed). Loads are requested by lists of ids: at most
// getMaxSimultaneousLoaders() run at once and the rest wait in a first-in, first-out
// queue. Every finished load, success or failure, is announced to the listeners of
// ITEM_COMPLETE as a Zyfo_ItemCompleteEvent, after the next waiting item was started.
//
// Listeners use the dispatcher's registration, keyed by their owner:
//   Zyfo_Loader::getInstance()->addItemCompleteListener(this, [](Zyfo_ItemCompleteEvent& e) {...});
#pragma once
#include <any>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Zyfo_Singleton.h"
#include "engine/loader/Zyfo_ItemCompleteEvent.h"
#include "engine/loader/Zyfo_ItemLoader.h"
#include "engine/loader/Zyfo_ItemStatusTypes.h"
#include "platform/display.h"
#include "platform/events.h"
#include "platform/sound.h"

class Zyfo_Loader : public rt::EventDispatcher {
public:
    static inline const std::string ITEM_COMPLETE = "ZYFO_LOADER_ITEM_COMPLETE";

    explicit Zyfo_Loader(Zyfo_SingletonToken<Zyfo_Loader>) {}

    static Zyfo_Loader* getInstance();

    // Raising the limit starts waiting items at once; lowering it stops nothing, but
    // finishing loads give their slots up until the count is back under the limit.
    void setMaxSimultaneousLoaders(uint32_t limit);
    uint32_t getMaxSimultaneousLoaders() const { return _maxSimultaneousLoaders; }

    // Registers the item, sets its id and answers it; nothing is loaded. -1, with a log,
    // for null.
    int addItem(std::shared_ptr<Zyfo_ItemLoader> item);
    // Starts or queues the items, in list order. An id listed twice, or an item already
    // complete, is loaded again; a start that begins nothing takes no slot.
    void loadResources(const std::vector<int>& ids);

    // The item's status; -1 for an invalid id.
    int getStatusById(int id);
    // Without a name: a loaded picture. With one: that bitmap of the asset file, in a new
    // Bitmap.
    std::shared_ptr<rt::Bitmap> getBitmapById(int id, const std::string& name = "");
    // Without a name: the root clip of a loaded asset file. With one: a new clip of it.
    std::shared_ptr<rt::MovieClip> getMovieClipById(int id, const std::string& name = "");
    // Our asset files define no fonts (fonts are registered by family name), so this
    // answers null once the checks and the name's lookup are done.
    std::shared_ptr<rt::Object> getFontById(int id, const std::string& name = "");
    // Without a name: a sound item's sound. With one: a sound of the asset file.
    std::shared_ptr<rt::Sound> getSoundById(int id, const std::string& name = "");
    // A text item's whole text.
    std::optional<std::string> getTextById(int id);
    std::optional<std::string> getPathById(int id);
    int getBytesTotalById(int id);
    int getBytesLoadedById(int id);
    // The named assets in the order of the names: bitmap data in a new Bitmap, clips and
    // sounds as they are (shared_ptr<rt::MovieClip>, shared_ptr<rt::Sound>), a text item's
    // text as std::string; an empty std::any where there is none.
    std::optional<std::vector<std::any>> getAssetVectorById(int id, const std::vector<std::string>& names);
    std::optional<std::vector<std::shared_ptr<rt::Bitmap>>> getBitmapVectorById(int id,
                                                                               const std::vector<std::string>& names);
    std::optional<std::vector<std::shared_ptr<rt::MovieClip>>> getMovieClipVectorById(
        int id, const std::vector<std::string>& names);
    std::optional<std::vector<std::shared_ptr<rt::Sound>>> getSoundVectorById(int id,
                                                                             const std::vector<std::string>& names);
    // Mean of bytes loaded * 100 / bytes total over the valid ids (an item with a total of
    // 0 counts as 0); 0 when no id is valid. Not clamped.
    double getPercentByVector(const std::vector<int>& ids);
    void deleteItemContentByVector(const std::vector<int>& ids);
    // True when every item is COMPLETE (so true for an empty list).
    bool checkCompleteStateByVector(const std::vector<int>& ids);
    std::optional<rt::LoaderInfo> getLoaderInfoById(int id);
    // A remote or local item's display content, whatever its status; the same object for
    // the same load.
    rt::DisplayObjectPtr getLoaderContentById(int id);

    using ItemCompleteListener = std::function<void(Zyfo_ItemCompleteEvent&)>;
    // ITEM_COMPLETE listeners keyed by their owner: adding again with the same key does
    // nothing, removing a key that is not registered does nothing.
    void addItemCompleteListener(rt::ListenerKey key, ItemCompleteListener listener);
    void removeItemCompleteListener(rt::ListenerKey key);

    // Number of registered items; ids run from 0 to this minus 1.
    int itemCount() const { return static_cast<int>(_itemsLoader.size()); }
    // Whether the item is loading (started, finish not yet come) or waiting in the queue;
    // false for an invalid id. Logs nothing.
    bool isItemInProgress(int id) const;
    // Slots taken and items waiting; for tests and diagnostics.
    int runningCount() const { return _dynamicCounter; }
    int waitingCount() const { return static_cast<int>(_waitingQueue.size()); }

private:
    bool validId(int id) const { return id >= 0 && id < itemCount(); }
    // Logs an invalid id for the operation; answers whether id is valid.
    bool checkId(int id, const char* operation) const;
    // Logs an item that is not COMPLETE as a Warning; answers whether it is.
    bool checkComplete(int id, const char* operation) const;
    bool start(const std::shared_ptr<Zyfo_ItemLoader>& item);
    // The single getter for each name, after checking only the id.
    template <class T>
    std::optional<std::vector<T>> collect(int id, const std::vector<std::string>& names, const char* operation,
                                          T (Zyfo_Loader::*getter)(int, const std::string&));
    void onItemLoaderFinish(const std::shared_ptr<Zyfo_ItemLoader>& item);

    std::vector<std::shared_ptr<Zyfo_ItemLoader>> _itemsLoader;
    uint32_t _maxSimultaneousLoaders = 5;
    int _dynamicCounter = 0;
    std::deque<std::shared_ptr<Zyfo_ItemLoader>> _waitingQueue;
};
