// A load item fetched over the network as raw bytes: a picture (a bitmap) or an asset
// file (its root clip and its named assets). A file that carries the scramble marker is
// unscrambled on arrival. Also the base of the text, local and sound items.
//
// Items are registered with Zyfo_Loader::addItem, which names them by id and alone starts
// them. Every start that begins a load ends with exactly one finish call, made from a
// platform event (never inside the start). A start that begins nothing (an invalid path,
// an item already loading, a local item that still holds its loader) answers false and
// makes no finish call, so the loader gives it no slot.
#pragma once
#include <any>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/loader/Zyfo_ItemStatusTypes.h"
#include "platform/display.h"
#include "platform/loader.h"
#include "platform/net.h"

class Zyfo_Loader;

class Zyfo_ItemLoader : public rt::Object {
public:
    // Attempts per start, the first included.
    static constexpr int MAX_TRIES = 3;
    // The seed of the scramble stream; every scrambled file we read was made with it.
    static constexpr int32_t SCRAMBLE_SEED = 742615389;

    using FinishCallback = std::function<void(const std::shared_ptr<Zyfo_ItemLoader>&)>;

    // expectedBytesTotal stands as the total until a load reports a total of its own, and
    // is never replaced once set.
    explicit Zyfo_ItemLoader(std::string path, int expectedBytesTotal = 0);
    ~Zyfo_ItemLoader() override;

    const std::string& getPath() const { return _path; }
    int getId() const { return _id; }
    int getStatus() const { return _status; }
    int getBytesTotal() const { return _bytesTotal; }
    int getBytesLoaded() const { return _bytesLoaded; }
    // What is known of the file read by the display loader; none without a display loader.
    std::optional<rt::LoaderInfo> getLoaderInfo() const;
    // Between a start that began a load and its finish call.
    bool isRunning() const { return _running; }

protected:
    friend class Zyfo_Loader;

    void setId(int id) { _id = id; }
    // Starts the item; false when nothing was begun.
    virtual bool load(FinishCallback finishCallback);
    // A new instance of the asset of that name in the loaded asset file (a clip as
    // shared_ptr<rt::MovieClip>, bitmap data as shared_ptr<rt::BitmapData>, a sound as
    // shared_ptr<rt::Sound>); empty, with a log, when there is none.
    virtual std::any getAsset(const std::string& name);
    // The display loader's content: a Bitmap for a picture, the root clip of an asset file.
    virtual rt::DisplayObjectPtr getContent() const;
    // Drops the loaded content: loaded bytes 0, status NONE (the total stays). An item
    // whose load is still running keeps it, and its finish call comes as usual.
    virtual void deleteContent();

    // A failed fetch or read: logged, retried while attempts remain, else ERROR.
    virtual void onLoadError();
    virtual void onLoadProgress(double bytesLoaded, double bytesTotal);

    // Ends the current start with status (COMPLETE or ERROR) and makes the finish call.
    void finish(int status);
    // A begun start: status LOADING unless keepStatus, the callback kept, attempt 1.
    void begin(FinishCallback finishCallback, bool keepStatus = false);
    std::weak_ptr<Zyfo_ItemLoader> weakSelf() { return sharedAs<Zyfo_ItemLoader>(); }
    // Progress reports go to onLoadProgress, I/O and security errors to onLoadError.
    void listenToProgressAndErrors(rt::EventDispatcher& source);
    // The URL loader's listeners for completion (handler given), progress and both errors.
    void listenToUrlLoader(std::function<void()> onComplete);
    void stopListeningToUrlLoader();
    // The display loader's listeners: completion, and I/O and security errors.
    void listenToLoader(std::function<void()> onComplete, std::function<void()> onError);
    void stopListeningToLoader();
    static void logError(const std::string& origin, const std::string& message);

    std::string _path;
    int _id = 0;
    int _status = Zyfo_ItemStatusTypes::NONE;
    int _bytesTotal = 0;
    int _bytesLoaded = 0;
    std::shared_ptr<rt::Loader> _loader;
    std::shared_ptr<rt::URLLoader> _urlLoader;
    FinishCallback _callBackFinish;
    int _tries = 0;

private:
    enum class Definition { NONE, CLIP, BITMAP, SOUND };

    static int32_t nextRandom(int32_t state);
    // Unscrambles data from position pos to the end.
    static std::string decrypt(const std::string& data, size_t pos);
    // The marker test; consumes the marker (pos 4) when data is long enough to carry one.
    static bool decryptNecessary(const std::string& data, size_t& pos);
    Definition getDefinition(const std::string& name) const;

    void onLoadComplete();
    void onEncryptedComplete();
    void onEncryptedError();

    bool _running = false;
};
