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
//
// A store file that does not parse is moved aside by the platform and the store starts
// empty. For the stores that hold the player's progress (watchProgressStores) the player
// is told, once per run: the same window, with texts of its own that name where the copy
// was kept. Any other store only logs it.
#pragma once
#include <memory>
#include <set>
#include <string>
#include <vector>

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

    // Marks the named stores as the player's progress and opens them: one whose file
    // could not be read, now or at a later opening in the run, tells the player that it was
    // set aside and where. The notice names every copy found before it shows (at once, or
    // at the first frame that has the stage layers); it shows once per run.
    static void watchProgressStores(const std::vector<std::string>& names);

    static inline const std::string UNREADABLE_TITLE = "SAVE DAMAGED";
    static inline const std::string UNREADABLE_MESSAGE =
        "Your saved progress could not be read, so the game starts without it. A copy of it was kept:";

    // Engine-internal: the warning window (null before the first saveData of the run)
    // and whether it has really been shown.
    static const std::shared_ptr<Zyfo_SharedDataErrorMsg>& dataErrorMsg() { return _dataErrorMsg; }
    static bool hasShownErrorMsg() { return _hasShownErrorMsg; }
    // The same for the notice of progress set aside (null until a copy was found).
    static const std::shared_ptr<Zyfo_SharedDataErrorMsg>& readErrorMsg() { return _readErrorMsg; }
    static bool hasShownReadErrorMsg() { return _hasShownReadErrorMsg; }

private:
    // Forgets both windows, what they showed and the progress stores, as at the start of a
    // run; registered (once, by registerReset) to run between test cases.
    static void resetRunForTests();
    static void registerReset();
    // Opens store name, creating it when it does not exist yet; null, with an Error, for
    // a name that is not valid.
    static std::shared_ptr<rt::SharedObject> loadData(const std::string& name);
    // The window over a new instance of the warning art, with its origin at the centre of
    // the screen.
    static std::shared_ptr<Zyfo_SharedDataErrorMsg> makeWindow(const std::string& id);
    // Shows the warning now, or once the stage layers exist.
    static void showErrorMsg();
    // Shows window now, or at the first frame that has the stage layers; shown says
    // whether it has been, waiting whether it waits for them. before runs right before.
    static void showWhenLayersExist(const std::shared_ptr<Zyfo_SharedDataErrorMsg>& window, bool& shown,
                                    bool& waiting, void (*before)());
    // Notes a store whose file was set aside, for the notice when it is the player's
    // progress.
    static void noteSetAside(const rt::SharedObject& store);
    static void showReadErrorMsg();
    static void fillReadErrorMsg();

    static inline std::shared_ptr<Zyfo_SharedDataErrorMsg> _dataErrorMsg;
    static inline bool _hasShownErrorMsg = false;
    static inline bool _errorMsgWaiting = false;  // a failed save waits for the layers

    static inline std::set<std::string> _progressStores;
    static inline std::vector<std::string> _setAsideCopies;  // named in the notice
    static inline std::shared_ptr<Zyfo_SharedDataErrorMsg> _readErrorMsg;
    static inline bool _hasShownReadErrorMsg = false;
    static inline bool _readErrorMsgWaiting = false;
    static inline bool _openingProgress = false;  // watchProgressStores gathers before it shows
};
