/*
 * Keeps a list of watched objects and shows a stretch of it as rows, with a separate window per
 * watch made on demand. addWatch and removeWatch change the list and rebuild the rows from the
 * top, while the scroll handlers rebuild them from another first index. A row reports its button
 * and its list position to onRow, which finds, creates, shows or hides the window. Rows are thrown
 * away at each rebuild; windows last until their watch is removed.
 */
#include "engine/system/debug/console/Zyfo_ConsoleElement_Watch.h"

#include <algorithm>

#include "engine/core/Zyfo_Make.h"
#include "engine/system/debug/console/Zyfo_Console.h"
#include "engine/system/debug/console/Zyfo_ConsoleGenericConstants.h"
#include "engine/system/debug/console/Zyfo_ConsoleMessageTypes.h"
#include "platform/library.h"

namespace {
void error(const char* origin, const char* message) {
    Zyfo_Console::getInstance()->addLog(origin, message, Zyfo_ConsoleMessageTypes::ERROR);
}
}  // namespace

Zyfo_ConsoleElement_Watch::Zyfo_ConsoleElement_Watch(std::shared_ptr<rt::MovieClip> source)
    : _source(std::move(source)) {}

void Zyfo_ConsoleElement_Watch::construct() {
    rt::Object::construct();
    if (!_source) {
        Zyfo_Console::getInstance()->addLog("Constructor::Zyfo_ConsoleElement_Watch", "Source Null",
                                            Zyfo_ConsoleMessageTypes::FRAMEWORK_ERROR);
        // Without a source there is no scroll object and row returns null, so watches can still be
        // added but get no rows.
        return;
    }
    hideRows();
    _index = 0;
    // Weak for the handlers, because this object owns the scroll that stores them.
    std::weak_ptr<Zyfo_ConsoleElement_Watch> weak = sharedAs<Zyfo_ConsoleElement_Watch>();
    _scroll = zyfo::make<Zyfo_ConsoleScroll>(
        _source, BUTTON_BAR_UP, BUTTON_BAR_DOWN, BUTTON_BAR, SCROLL_BOUNDS, TOTAL_WATCH_VAR,
        [weak](int delta) {
            auto self = weak.lock();
            if (!self) return;
            // The sum may lie outside the list; updateRows clamps it when there are watches to
            // show.
            self->_index += delta;
            self->_scroll->placeThumb(true, self->_index, static_cast<int>(self->_watchElements.size()));
            self->updateRows(self->_index);
        },
        [weak](double y) {
            auto self = weak.lock();
            if (!self) return;
            self->updateRows(Zyfo_ConsoleScroll::dragIndex(y, static_cast<int>(self->_watchElements.size()),
                                                           TOTAL_WATCH_VAR, SCROLL_BOUNDS.y, SCROLL_BOUNDS.height));
        });
}

std::shared_ptr<rt::MovieClip> Zyfo_ConsoleElement_Watch::row(int r) const {
    if (!_source) return nullptr;
    return std::dynamic_pointer_cast<rt::MovieClip>(_source->getChildByName(WATCH_VAR_PREFIX + std::to_string(r)));
}

void Zyfo_ConsoleElement_Watch::hideRows() {
    for (int r = 0; r < TOTAL_WATCH_VAR; ++r)
        if (auto clip = row(r)) clip->setVisible(false);
}

void Zyfo_ConsoleElement_Watch::update() {
    // Iterates over a copy, so a window update that leads to a watch being added or removed cannot
    // invalidate the loop. The copied pointers also keep a window alive until the pass ends.
    const auto pass = _watchVarWindows;
    for (const auto& window : pass) window->update();
}

void Zyfo_ConsoleElement_Watch::addWatch(const std::shared_ptr<rt::Object>& object, const std::string& id,
                                         const std::vector<std::string>& vars) {
    const char* origin = "Zyfo_ConsoleElement_Watch::addWatch";
    if (!object || vars.empty()) {
        error(origin, "The parameters are null or invalid");
        return;
    }
    for (const auto& watch : _watchElements) {
        // Objects are compared by identity. The id is not checked, so two objects may be watched
        // under the same id.
        if (watch->toWatch() == object) {
            error(origin, "The object is already in the vector");
            return;
        }
    }
    _watchElements.push_back(std::make_shared<Zyfo_WatchObjectStruct>(object, id, vars));
    // Goes back to the top of the list, so a new watch beyond the twelfth is reached by scrolling.
    updateRows(0);
}

void Zyfo_ConsoleElement_Watch::removeWatch(const std::shared_ptr<rt::Object>& object) {
    const char* origin = "Zyfo_ConsoleElement_Watch::removeWatch";
    if (!object) {
        error(origin, "The parameters are null or invalid");
        return;
    }
    auto it = std::find_if(_watchElements.begin(), _watchElements.end(),
                           [&](const auto& watch) { return watch->toWatch() == object; });
    if (it == _watchElements.end()) {
        error(origin, "The object is not in the vector");
        return;
    }
    // This copy keeps the watch record alive after it leaves the list, until the function returns.
    auto watch = *it;
    if (auto window = windowOf(watch.get())) {
        // The window leaves the list before it is destroyed, so later update passes and windowOf
        // no longer find it.
        _watchVarWindows.erase(std::find(_watchVarWindows.begin(), _watchVarWindows.end(), window));
        window->destroy();
    }
    _watchElements.erase(it);
    // Positions after the removed watch move down by one: with 5 watches, removing position 2
    // turns 3 and 4 into 2 and 3. The rows carry positions as text, so they must be rebuilt.
    updateRows(0);
}

void Zyfo_ConsoleElement_Watch::updateRows(int start) {
    hideRows();
    for (const auto& r : _watchVars) r->destroy();
    _watchVars.clear();
    if (_watchElements.empty()) return;
    const int n = static_cast<int>(_watchElements.size());
    _index = Zyfo_ConsoleScroll::clampIndex(start, n, TOTAL_WATCH_VAR);
    std::weak_ptr<Zyfo_ConsoleElement_Watch> weak = sharedAs<Zyfo_ConsoleElement_Watch>();
    for (int r = 0; r < TOTAL_WATCH_VAR && _index + r < n; ++r) {
        auto clip = row(r);
        // A missing clip skips its watch; the following watches keep their own rows.
        if (!clip) continue;
        // The row gets its place in the whole list, not on the screen: with _index 3, row 2
        // carries "5".
        const int p = _index + r;
        _watchVars.push_back(zyfo::make<Zyfo_WatchObject>(
            clip, _watchElements[p], std::to_string(p), [weak](const std::string& action, const std::string& position) {
                if (auto self = weak.lock()) self->onRow(action, position);
            }));
        clip->setVisible(true);
    }
}

// Matches the record itself, not its id or position, so the answer stays right when positions
// shift. Null means that no window has been made for this watch yet.
std::shared_ptr<Zyfo_WatchObjectWindow> Zyfo_ConsoleElement_Watch::windowOf(const Zyfo_WatchObjectStruct* watch) const {
    for (const auto& window : _watchVarWindows)
        if (window->watch().get() == watch) return window;
    return nullptr;
}

void Zyfo_ConsoleElement_Watch::onRow(const std::string& action, const std::string& position) {
    // Reverses the std::to_string in updateRows; text without a leading number would make
    // std::stoul throw.
    const size_t p = std::stoul(position);
    if (p >= _watchElements.size()) return;
    const auto& watch = _watchElements[p];
    auto window = windowOf(watch.get());
    if (action == Zyfo_ConsoleGenericConstants::SHOW) {
        // The window is built at the first Show and reused afterwards, so a watch has at most one.
        if (!window) {
            window = zyfo::make<Zyfo_WatchObjectWindow>(
                position, rt::ArtLibrary::main()->createClip(Zyfo_WatchObjectWindow::CLIP_CLASS), watch);
            _watchVarWindows.push_back(window);
        }
        window->show();
    } else if (action == Zyfo_ConsoleGenericConstants::HIDE) {
        // The window stays in the list when hidden, so the next Show brings back the same one.
        // Hide before any Show does nothing.
        if (window) window->hide();
    }
}
