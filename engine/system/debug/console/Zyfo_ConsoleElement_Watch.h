// The console's watch list over the watch page "mcWatchTab": up to 12 rows of watches,
// each with a Show and a Hide button for the watch's own window. The windows are
// refreshed at every console tick, shown or hidden.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/ICommonBehaviour.h"
#include "engine/system/debug/console/Zyfo_ConsoleScroll.h"
#include "engine/system/debug/console/Zyfo_WatchObject.h"
#include "engine/system/debug/console/Zyfo_WatchObjectStruct.h"
#include "engine/system/debug/console/Zyfo_WatchObjectWindow.h"
#include "platform/display.h"

// Three lists work together here: the watches are the lasting data, the row objects mirror the
// visible part, and the windows belong to watches that have been opened. The scroll object exists
// only after construct has run with a source.
class Zyfo_ConsoleElement_Watch : public rt::Object, public ICommonBehaviour {
public:
    // The y and height also go to dragIndex to turn a thumb position into a first row; they span
    // 33.4 to 33.4 + 180.9 = 214.3.
    static inline const rt::Rectangle SCROLL_BOUNDS{414.5, 33.4, 0, 180.9};
    static inline const std::string BUTTON_BAR_UP = "mcWatchBarButtonUp";
    static inline const std::string BUTTON_BAR_DOWN = "mcWatchBarButtonDown";
    static inline const std::string BUTTON_BAR = "mcWatchBarButton";
    // Followed by the row number, so the clips are "mcWatchVar_0" to "mcWatchVar_11".
    static inline const std::string WATCH_VAR_PREFIX = "mcWatchVar_";
    static constexpr int TOTAL_WATCH_VAR = 12;

    explicit Zyfo_ConsoleElement_Watch(std::shared_ptr<rt::MovieClip> source);
    void construct() override;

    void update() override;
    void destroy() override {}

    // Needs an object and at least one variable name, and refuses an object already watched; a
    // refusal is logged as an error and leaves the list unchanged.
    void addWatch(const std::shared_ptr<rt::Object>& object, const std::string& id, const std::vector<std::string>& vars);
    void removeWatch(const std::shared_ptr<rt::Object>& object);

    int index() const { return _index; }
    const std::vector<std::shared_ptr<Zyfo_WatchObjectStruct>>& watches() const { return _watchElements; }
    const std::vector<std::shared_ptr<Zyfo_WatchObject>>& rows() const { return _watchVars; }
    const std::vector<std::shared_ptr<Zyfo_WatchObjectWindow>>& windows() const { return _watchVarWindows; }
    const std::shared_ptr<Zyfo_ConsoleScroll>& scroll() const { return _scroll; }

private:
    std::shared_ptr<rt::MovieClip> row(int r) const;
    void hideRows();
    void updateRows(int start);
    // The pointer serves for comparison only and takes no ownership.
    std::shared_ptr<Zyfo_WatchObjectWindow> windowOf(const Zyfo_WatchObjectStruct* watch) const;
    void onRow(const std::string& action, const std::string& position);

    std::shared_ptr<rt::MovieClip> _source;
    std::shared_ptr<Zyfo_ConsoleScroll> _scroll;
    // List position of the watch in the first row.
    int _index = 0;
    std::vector<std::shared_ptr<Zyfo_WatchObjectStruct>> _watchElements;
    // Replaced at every rebuild, so a row object should not be kept across calls that change or
    // scroll the list.
    std::vector<std::shared_ptr<Zyfo_WatchObject>> _watchVars;
    // In order of first opening, which need not match the order of the watches.
    std::vector<std::shared_ptr<Zyfo_WatchObjectWindow>> _watchVarWindows;
};
