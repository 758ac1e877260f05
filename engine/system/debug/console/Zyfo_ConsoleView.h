// What the console's log side asks of its window. The window side installs one view when
// it builds the window; without a view, showing, hiding and refreshing do nothing and the
// log call still records and writes.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "platform/object.h"

class Zyfo_ConsoleView {
public:
    virtual ~Zyfo_ConsoleView() = default;
    virtual void showWindow() = 0;
    virtual void hideWindow() = 0;
    // The panel's log view refresh (updateMsg), asked for at every log call. A view may
    // put it off while nobody can see the log view, as long as the view is up to date
    // once it is seen.
    virtual void refreshLog() = 0;
    // The type filter rebuilds its rows after a type was registered.
    virtual void rebuildTypeFilter() = 0;
    // All three loop operations are stored: the play, pause and step buttons become visible.
    virtual void showLoopButtons() = 0;
    // The watch list, reached through the panel.
    virtual void addWatch(const std::shared_ptr<rt::Object>& object, const std::string& id,
                          const std::vector<std::string>& vars) = 0;
    virtual void removeWatch(const std::shared_ptr<rt::Object>& object) = 0;
    // One tick of the console's timer: the watch windows are refreshed.
    virtual void tick() {}
    // The console's destroy: the bar, the panel and the control buttons go.
    virtual void destroyParts() {}
};
