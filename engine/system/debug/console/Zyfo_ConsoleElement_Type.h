// The console's type filter: up to 15 check-box rows, one per registered message type in
// registration order, over the panel child "mcTypes". A click on a box sets that type's
// switch and lets the panel refresh the log view.
#pragma once
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/ICommonBehaviour.h"
#include "engine/display/ui/Zyfo_GenericCheckBoxWithText.h"
#include "engine/system/debug/console/Zyfo_ConsoleScroll.h"
#include "engine/system/debug/console/Zyfo_ConsoleType.h"
#include "platform/display.h"

class Zyfo_ConsoleElement_Type : public rt::Object, public ICommonBehaviour {
public:
    static inline const rt::Rectangle SCROLL_BOUNDS{102.5, 17.85, 0, 218.1};
    static inline const std::string BAR_BUTTON_UP = "mcTypeBarButtonUp";
    static inline const std::string BAR_BUTTON_DOWN = "mcTypeBarButtonDown";
    static inline const std::string BAR_BUTTON = "mcTypeBarButton";
    static inline const std::string TYPE_PREFIX = "mcType_";
    static constexpr int MAX_TYPES = 15;

    Zyfo_ConsoleElement_Type(std::shared_ptr<rt::MovieClip> source, std::function<void()> actionCallback);
    void construct() override;

    // Rebuilds the rows from type `start` (held by the scroll scheme).
    void updateTypes(int start = 0);
    // A new map from type name to switch, filled in registration order (a name registered
    // twice: the later entry decides).
    std::map<std::string, bool> getCheckBoxs() const;

    int index() const { return _index; }
    const std::vector<std::shared_ptr<Zyfo_GenericCheckBoxWithText>>& checkBoxes() const { return _typeCheckboxs; }
    const std::shared_ptr<Zyfo_ConsoleScroll>& scroll() const { return _scroll; }

    void update() override {}
    void destroy() override;

private:
    std::shared_ptr<rt::MovieClip> row(int r) const;
    void hideRows();
    void onCheckBox(const std::string& type, const std::shared_ptr<Zyfo_GenericButton>& box);

    std::shared_ptr<rt::MovieClip> _source;
    std::shared_ptr<Zyfo_ConsoleScroll> _scroll;
    const std::vector<std::shared_ptr<Zyfo_ConsoleType>>* _types = nullptr;
    int _index = 0;
    std::vector<std::shared_ptr<Zyfo_GenericCheckBoxWithText>> _typeCheckboxs;
    std::function<void()> _actionCallback;
};
