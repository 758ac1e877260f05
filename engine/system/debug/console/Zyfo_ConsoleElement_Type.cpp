/*
 * Shows the registered message types as check-box rows and keeps their switches in the console's
 * own type objects, not in the boxes. updateTypes rebuilds the visible rows from a first index,
 * which the scroll handlers derive from a step or a thumb position. A released box reaches
 * onCheckBox, which stores the state in the type and then runs the action callback; getCheckBoxs
 * reads the same switches back. The rows stay hidden until updateTypes first runs.
 */
#include "engine/system/debug/console/Zyfo_ConsoleElement_Type.h"

#include "engine/core/Zyfo_Make.h"
#include "engine/system/debug/console/Zyfo_Console.h"
#include "engine/system/debug/console/Zyfo_ConsoleMessageTypes.h"

Zyfo_ConsoleElement_Type::Zyfo_ConsoleElement_Type(std::shared_ptr<rt::MovieClip> source,
                                                   std::function<void()> actionCallback)
    : _source(std::move(source)), _actionCallback(std::move(actionCallback)) {}

void Zyfo_ConsoleElement_Type::construct() {
    rt::Object::construct();
    if (!_source || !_actionCallback) {
        Zyfo_Console::getInstance()->addLog("Constructor ConsoleTypes", "source or actionCallback null ",
                                            Zyfo_ConsoleMessageTypes::FRAMEWORK_ERROR);
        // With the source dropped, updateTypes returns at once and row finds no clip, so the
        // object does nothing from here on.
        _source.reset();
        _actionCallback = nullptr;
        return;
    }
    // The scroll object is owned by this one and holds both handlers; a strong pointer in them
    // would form a cycle that keeps both alive.
    std::weak_ptr<Zyfo_ConsoleElement_Type> weak = sharedAs<Zyfo_ConsoleElement_Type>();
    _scroll = zyfo::make<Zyfo_ConsoleScroll>(
        _source, BAR_BUTTON_UP, BAR_BUTTON_DOWN, BAR_BUTTON, SCROLL_BOUNDS, MAX_TYPES,
        [weak](int delta) {
            auto self = weak.lock();
            if (!self) return;
            // The step is added unclamped; updateTypes then brings _index back into range.
            self->_index += delta;
            const int n = self->_types ? static_cast<int>(self->_types->size()) : 0;
            self->_scroll->placeThumb(self->_types != nullptr, self->_index, n);
            self->updateTypes(self->_index);
        },
        [weak](double y) {
            auto self = weak.lock();
            if (!self) return;
            // _types is null until updateTypes has found a list, so there is nothing to drag
            // through yet.
            if (!self->_types) {
                self->_scroll->resetThumb();
                return;
            }
            const auto& t = SCROLL_BOUNDS;
            self->updateTypes(Zyfo_ConsoleScroll::dragIndex(y, static_cast<int>(self->_types->size()), MAX_TYPES,
                                                            t.y, t.height));
        });
    hideRows();
}

std::shared_ptr<rt::MovieClip> Zyfo_ConsoleElement_Type::row(int r) const {
    if (!_source) return nullptr;
    return std::dynamic_pointer_cast<rt::MovieClip>(_source->getChildByName(TYPE_PREFIX + std::to_string(r)));
}

void Zyfo_ConsoleElement_Type::hideRows() {
    for (int r = 0; r < MAX_TYPES; ++r)
        if (auto clip = row(r)) clip->setVisible(false);
}

void Zyfo_ConsoleElement_Type::updateTypes(int start) {
    if (!_source) return;
    hideRows();
    // The old boxes sit on the same row clips, so they are destroyed before new ones are built
    // there.
    for (const auto& box : _typeCheckboxs) box->destroy();
    _typeCheckboxs.clear();
    _types = Zyfo_Console::messagesTypes();
    const int n = _types ? static_cast<int>(_types->size()) : 0;
    _index = Zyfo_ConsoleScroll::clampIndex(start, n, MAX_TYPES);
    if (!_types) return;
    std::weak_ptr<Zyfo_ConsoleElement_Type> weak = sharedAs<Zyfo_ConsoleElement_Type>();
    // With 4 types and _index 0, rows 0 to 3 are filled and rows 4 to 14 stay hidden.
    for (int r = 0; r < MAX_TYPES && _index + r < n; ++r) {
        auto clip = row(r);
        if (!clip) continue;
        const auto& type = (*_types)[_index + r];
        clip->setVisible(true);
        auto box = zyfo::make<Zyfo_GenericCheckBoxWithText>(
            type->id(), clip, type->id(), "",
            [weak](const std::string& event, const std::shared_ptr<Zyfo_GenericButton>& b) {
                if (auto self = weak.lock()) self->onCheckBox(event, b);
            });
        // The state comes from the type, so a switch survives its row being scrolled away and
        // rebuilt.
        box->setChecked(type->value());
        _typeCheckboxs.push_back(box);
    }
}

void Zyfo_ConsoleElement_Type::onCheckBox(const std::string& event, const std::shared_ptr<Zyfo_GenericButton>& b) {
    if (event != Zyfo_GenericButton::MOUSE_UP) return;
    auto box = std::dynamic_pointer_cast<Zyfo_GenericCheckBoxWithText>(b);
    const auto* types = Zyfo_Console::messagesTypes();
    if (!box || !types) return;
    for (const auto& type : *types) {
        if (type->id() == box->id()) {
            type->setValue(box->checked());
            break;
        }
    }
    // The local copy keeps the function alive while it runs, even if the member is changed
    // meanwhile.
    if (auto callback = _actionCallback) callback();
}

// Reads the console's list rather than the boxes, so types scrolled out of view count too. Without
// a list the map is empty.
std::map<std::string, bool> Zyfo_ConsoleElement_Type::getCheckBoxs() const {
    std::map<std::string, bool> out;
    if (const auto* types = Zyfo_Console::messagesTypes())
        for (const auto& type : *types) out[type->id()] = type->value();
    return out;
}

void Zyfo_ConsoleElement_Type::destroy() {
    for (const auto& box : _typeCheckboxs) box->destroy();
    _typeCheckboxs.clear();
    if (_scroll) _scroll->destroy();
}
