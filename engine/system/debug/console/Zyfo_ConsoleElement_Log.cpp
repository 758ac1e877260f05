/*
 * Shows a page of the console's messages on a fixed set of line clips. updateLog copies the
 * messages whose types are switched on into _msg, and rebuildLines puts those from _index onwards
 * on the clips, each with a button. The scroll callbacks only move _index and rebuild, and a press
 * on a line reaches onLine, which opens a window for that message. Everything after construct
 * works on the copy, so scrolling doesn't depend on what the console has since dropped.
 */
#include "engine/system/debug/console/Zyfo_ConsoleElement_Log.h"

#include "engine/core/Zyfo_Make.h"
#include "engine/system/debug/console/Zyfo_Console.h"
#include "engine/system/debug/console/Zyfo_ConsoleGenericConstants.h"
#include "engine/system/debug/console/Zyfo_ConsoleMessageTypes.h"
#include "platform/library.h"
#include "platform/runtime.h"

Zyfo_ConsoleElement_Log::Zyfo_ConsoleElement_Log(std::shared_ptr<rt::MovieClip> source, CheckList checkList)
    : _mcLog(std::move(source)), _checkList(std::move(checkList)) {}

void Zyfo_ConsoleElement_Log::construct() {
    rt::Object::construct();
    // When either is missing both are dropped: the null _mcLog makes updateLog return at once, so
    // _msg is never filled and the other methods find nothing to do.
    if (!_mcLog || !_checkList) {
        rt::trace("FrameWork.ERROR: source  or checker function in 'ConsoleLog' is NULL");
        _mcLog.reset();
        _checkList = nullptr;
        return;
    }
    hideLines();
    // The callbacks stored in _scroll, which this object owns, hold it weakly; a strong pointer
    // would form a cycle and keep both alive.
    std::weak_ptr<Zyfo_ConsoleElement_Log> weak = sharedAs<Zyfo_ConsoleElement_Log>();
    _scroll = zyfo::make<Zyfo_ConsoleScroll>(
        _mcLog, BAR_BUTTON_UP, BAR_BUTTON_DOWN, BAR_BUTTON, SCROLL_BOUNDS, TOTAL_MSG,
        [weak](int delta) {
            auto self = weak.lock();
            if (!self) return;
            // The sum may leave the valid range; rebuildLines clamps it when there is a list.
            self->_index += delta;
            self->placeThumb();
            self->rebuildLines();
        },
        [weak](double y) {
            auto self = weak.lock();
            if (!self) return;
            // Before the first updateLog there is nothing to scroll, so the thumb goes back.
            if (!self->_msg) {
                self->_scroll->resetThumb();
                return;
            }
            self->_index = Zyfo_ConsoleScroll::dragIndex(y, static_cast<int>(self->_msg->size()), TOTAL_MSG,
                                                         SCROLL_BOUNDS.y, SCROLL_BOUNDS.height);
            self->rebuildLines();
        });
}

namespace {
// The filter's switches, read once per pass. Messages in a row mostly share their type,
// so the last answer is kept.
class TypeSwitches {
public:
    explicit TypeSwitches(std::map<std::string, bool> checks) : _checks(std::move(checks)) {}
    bool shows(const std::string& type) {
        // _known keeps the first call from being answered by the initial values. A type absent
        // from the map counts as switched off.
        if (_known && type == _lastType) return _lastShown;
        auto it = _checks.find(type);
        _known = true;
        _lastType = type;
        _lastShown = it != _checks.end() && it->second;
        return _lastShown;
    }

private:
    std::map<std::string, bool> _checks;
    bool _known = false;
    std::string _lastType;
    bool _lastShown = false;
};
}  // namespace

template <class List>
std::vector<Zyfo_ConsoleMessage> Zyfo_ConsoleElement_Log::filter(const List& list) const {
    std::vector<Zyfo_ConsoleMessage> out;
    if (!_checkList) return out;
    TypeSwitches switches(_checkList());
    for (const auto& m : list)
        if (switches.shows(m.typeMessage())) out.push_back(m);
    return out;
}

// Narrows the kept copy in place. Messages removed here return only when an unpaused updateLog
// copies the console's list again, even if their type is switched back on before that.
void Zyfo_ConsoleElement_Log::filterShown() {
    if (!_msg) return;
    if (!_checkList) {
        _msg->clear();
        return;
    }
    TypeSwitches switches(_checkList());
    std::erase_if(*_msg, [&](const Zyfo_ConsoleMessage& m) { return !switches.shows(m.typeMessage()); });
}

void Zyfo_ConsoleElement_Log::updateLog(bool paused) {
    if (!_mcLog) return;
    // Pausing freezes the copy, though its filter still applies. A paused call with no copy yet
    // fetches one.
    if (paused && _msg) {
        filterShown();
    } else {
        const auto* list = Zyfo_Console::messages();
        if (!list) return;
        _msg = filter(*list);
    }
    const int n = static_cast<int>(_msg->size());
    // Jumps to the last page, so the newest message is on the bottom line. With 12 line clips and
    // 50 messages the index is 38 and the lines show positions 38 to 49.
    _index = n <= TOTAL_MSG ? 0 : n - TOTAL_MSG;
    // Just filtered with the present switches: the lines need not filter again.
    rebuildLines(false);
    placeThumb();
}

std::shared_ptr<rt::MovieClip> Zyfo_ConsoleElement_Log::line(int r) const {
    if (!_mcLog) return nullptr;
    return std::dynamic_pointer_cast<rt::MovieClip>(_mcLog->getChildByName(MC_MSG_PREFIX + std::to_string(r)));
}

void Zyfo_ConsoleElement_Log::hideLines() {
    for (int r = 0; r < TOTAL_MSG; ++r)
        if (auto clip = line(r)) clip->setVisible(false);
}

void Zyfo_ConsoleElement_Log::placeThumb() {
    if (_scroll) _scroll->placeThumb(_msg.has_value(), _index, _msg ? static_cast<int>(_msg->size()) : 0);
}

void Zyfo_ConsoleElement_Log::rebuildLines(bool refilter) {
    hideLines();
    // The old buttons carry positions in _msg that may no longer match their lines, so all are
    // replaced.
    for (const auto& button : _msgButton) button->destroy();
    _msgButton.clear();
    if (!_msg) return;
    if (refilter) filterShown();
    const int n = static_cast<int>(_msg->size());
    // Clamped after filtering, since the list may just have become shorter.
    _index = Zyfo_ConsoleScroll::clampIndex(_index, n, TOTAL_MSG);
    const auto* types = Zyfo_Console::messagesTypes();
    std::weak_ptr<Zyfo_ConsoleElement_Log> weak = sharedAs<Zyfo_ConsoleElement_Log>();
    for (int r = 0; r < TOTAL_MSG && _index + r < n; ++r) {
        const int p = _index + r;
        auto clip = line(r);
        if (!clip) {
            // A clip drawn without this line: said once, and the lines below it stay empty.
            if (!_reportedMissingLine) {
                // Set before logging, because addLog can refresh the log view and come back here;
                // the flag stops a second report. That refresh may also replace _msg, so the loop
                // must not go on afterwards.
                _reportedMissingLine = true;
                Zyfo_Console::getInstance()->addLog("Zyfo_ConsoleElement_Log::updateLog",
                                                    "The line clip " + MC_MSG_PREFIX + std::to_string(r) +
                                                        " does not exist",
                                                    Zyfo_ConsoleMessageTypes::FRAMEWORK_ERROR);
            }
            return;
        }
        // The button's id is the position in _msg, not the message's own number; onLine turns it
        // back into an index.
        _msgButton.push_back(zyfo::make<Zyfo_GenericButton>(
            std::to_string(p), clip, [weak](const std::string& type, const std::shared_ptr<Zyfo_GenericButton>& b) {
                if (auto self = weak.lock()) self->onLine(type, b);
            }));
        const auto& m = (*_msg)[p];
        if (auto tf = std::dynamic_pointer_cast<rt::TextField>(
                clip->getChildByName(Zyfo_ConsoleGenericConstants::MSG_TEXT))) {
            // Message number 7 from "Net" with text "ok" reads "7. Net :: ok".
            tf->setText(std::to_string(m.msgCount()) + ". " + m.origin() + " :: " + m.message());
            if (types) {
                for (const auto& type : *types) {
                    // The first registered type of that name gives the colour; a type never
                    // registered leaves the field's format alone.
                    if (type->id() != m.typeMessage()) continue;
                    rt::TextFormat format;
                    format.color = type->color();
                    tf->setTextFormat(format);
                    break;
                }
            }
        }
        clip->setVisible(true);
    }
}

// Keeps at most one window per position: pressing a line again closes its earlier window and opens
// a new one.
void Zyfo_ConsoleElement_Log::onLine(const std::string& type, const std::shared_ptr<Zyfo_GenericButton>& button) {
    if (type != Zyfo_GenericButton::MOUSE_DOWN || !_msg) return;
    const std::string id = button->id();
    for (auto it = _msgWindows.begin(); it != _msgWindows.end(); ++it) {
        if ((*it)->messageID() == id) {
            // The local pointer keeps the window alive past the erase, so destroy runs on a live
            // object that is already off the list. The erase invalidates the iterator, hence the
            // break.
            auto old = *it;
            _msgWindows.erase(it);
            old->destroy();
            break;
        }
    }
    const size_t p = std::stoul(id);
    std::optional<Zyfo_ConsoleMessage> message;
    // A position past the end leaves the message empty instead of reading outside the list.
    if (p < _msg->size()) message = (*_msg)[p];
    auto window = zyfo::make<Zyfo_ConsoleMessageWindow>(
        id, rt::ArtLibrary::main()->createClip(Zyfo_ConsoleMessageWindow::CLIP_CLASS), std::move(message));
    _msgWindows.push_back(window);
    window->show();
}
