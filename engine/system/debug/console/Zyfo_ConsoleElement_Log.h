// The console's log view: six lines of the filtered messages over the log page
// "mcLogTab", live or frozen, showing the newest page after every refresh. A press on a
// line opens the message's detail window.
#pragma once
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/ICommonBehaviour.h"
#include "engine/display/ui/Zyfo_GenericButton.h"
#include "engine/system/debug/console/Zyfo_ConsoleMessage.h"
#include "engine/system/debug/console/Zyfo_ConsoleMessageWindow.h"
#include "engine/system/debug/console/Zyfo_ConsoleScroll.h"
#include "platform/display.h"

class Zyfo_ConsoleElement_Log : public rt::Object, public ICommonBehaviour {
public:
    using CheckList = std::function<std::map<std::string, bool>()>;

    static inline const std::string MC_MSG_PREFIX = "mcTextMsg_";
    static inline const std::string BAR_BUTTON_UP = "mcLogBarButtonUp";
    static inline const std::string BAR_BUTTON_DOWN = "mcLogBarButtonDown";
    static inline const std::string BAR_BUTTON = "mcLogBarButton";
    static constexpr int TOTAL_MSG = 6;
    static inline const rt::Rectangle SCROLL_BOUNDS{414.55, 51.6, 0, 161.1};

    Zyfo_ConsoleElement_Log(std::shared_ptr<rt::MovieClip> source, CheckList checkList);
    void construct() override;

    void update() override {}
    void destroy() override {}

    // Refreshes the view: paused, the shown list is filtered again; live, it becomes the
    // filter of the console's list. Then the newest page is shown.
    void updateLog(bool paused);

    int index() const { return _index; }
    // The shown list; empty before the first refresh.
    const std::optional<std::vector<Zyfo_ConsoleMessage>>& shown() const { return _msg; }
    const std::vector<std::shared_ptr<Zyfo_GenericButton>>& lineButtons() const { return _msgButton; }
    const std::vector<std::shared_ptr<Zyfo_ConsoleMessageWindow>>& messageWindows() const { return _msgWindows; }
    const std::shared_ptr<Zyfo_ConsoleScroll>& scroll() const { return _scroll; }

private:
    // The messages, in order, whose type the filter switches on; unregistered types drop.
    template <class List>
    std::vector<Zyfo_ConsoleMessage> filter(const List& list) const;
    // The shown list filtered again, in place.
    void filterShown();
    std::shared_ptr<rt::MovieClip> line(int r) const;
    void hideLines();
    // Filters the shown list again first (so a switch changed since the last refresh
    // also counts when scrolling) unless refilter is false.
    void rebuildLines(bool refilter = true);
    void placeThumb();
    void onLine(const std::string& type, const std::shared_ptr<Zyfo_GenericButton>& button);

    int _index = 0;
    std::shared_ptr<rt::MovieClip> _mcLog;
    std::shared_ptr<Zyfo_ConsoleScroll> _scroll;
    std::optional<std::vector<Zyfo_ConsoleMessage>> _msg;
    std::vector<std::shared_ptr<Zyfo_ConsoleMessageWindow>> _msgWindows;
    std::vector<std::shared_ptr<Zyfo_GenericButton>> _msgButton;
    CheckList _checkList;
    bool _reportedMissingLine = false;
};
