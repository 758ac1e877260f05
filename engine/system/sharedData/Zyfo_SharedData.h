// The engine's door to persistent storage: static operations over the platform's named
// local stores (one per name, the same in-memory store for the whole run).
//
// Values are JSON values (null, bool, 32-bit ints, reals, texts, lists, records); ints and
// reals stay apart and a key that was never saved reads as null, while a saved false, 0
// or "" reads back as itself. Every save is written to disk at once; the first failed
// write of a run shows a warning window on the SYSTEM layer and logs one Framework Error.
// A write that fails before the stage layers exist shows the warning at the first frame
// that has them.
// A failed write leaves the value in memory, so reads in the same run still see it.
#pragma once
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

namespace rt {
class SharedObject;
}
class Zyfo_SharedDataErrorMsg;

class Zyfo_SharedData {
public:
    Zyfo_SharedData() = delete;

    // Sets key to value in store name and writes the store to disk. A name that fails
    // validateString logs two Errors and saves nothing.
    static void saveData(const std::string& name, const std::string& key, const nlohmann::json& value);
    // The value under key in store name; null when absent or when the name is not valid.
    static nlohmann::json readKeyData(const std::string& name, const std::string& key);
    // Removes every key of store name, in memory and on disk. Never shows the warning.
    static void clearData(const std::string& name);

    // Engine-internal: the warning window (null before the first saveData of the run)
    // and whether it has really been shown.
    static const std::shared_ptr<Zyfo_SharedDataErrorMsg>& dataErrorMsg() { return _dataErrorMsg; }
    static bool hasShownErrorMsg() { return _hasShownErrorMsg; }

private:
    // Opens store name, creating it when it does not exist yet; null, with an Error, for
    // a name that is not valid.
    static std::shared_ptr<rt::SharedObject> loadData(const std::string& name);
    // Shows the warning now, or once the stage layers exist.
    static void showErrorMsg();

    static inline std::shared_ptr<Zyfo_SharedDataErrorMsg> _dataErrorMsg;
    static inline bool _hasShownErrorMsg = false;
    static inline bool _errorMsgWaiting = false;  // a failed save waits for the layers
};
