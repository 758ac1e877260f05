/*
 * Turns presses on two buttons and drags of a thumb into calls of the owner's handlers, and maps a
 * list position to the thumb's y and back. The position and the entry count are not stored here:
 * the owner passes them in. A step does not move the thumb by itself; that takes a call of
 * placeThumb.
 */
#include "engine/system/debug/console/Zyfo_ConsoleScroll.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Zyfo_Make.h"
#include "engine/system/debug/console/Zyfo_ConsoleGenericConstants.h"

// With 30 entries in 10 rows, 25 becomes 20, the last start that fills every row, and -1 becomes
// 0.
int Zyfo_ConsoleScroll::clampIndex(int i, int n, int rows) {
    if (n > rows) return std::clamp(i, 0, n - rows);
    return 0;
}

double Zyfo_ConsoleScroll::thumbY(int i, int n, int rows, double top, double length) {
    const int span = n - rows;
    if (span <= 0) return top;
    // The last position gives the exact end of the track, free of rounding. With top 50, length
    // 100, 30 entries and 10 rows, position 5 gives 50 + 100 * 5 / 20 = 75.
    if (i >= span) return top + length;
    return std::clamp(top + length * i / span, top, top + length);
}

int Zyfo_ConsoleScroll::dragIndex(double y, int n, int rows, double top, double length) {
    if (length == 0) return 0;
    const double v = (n - rows) * (y - top) / length;
    // Converting NaN or infinity to int is undefined. On the same track y 77.5 gives 5.5 and so 6.
    // With fewer entries than rows the result can be negative, which clampIndex turns into 0.
    if (!std::isfinite(v)) return 0;
    return static_cast<int>(std::floor(v + 0.5));
}

Zyfo_ConsoleScroll::Zyfo_ConsoleScroll(std::shared_ptr<rt::MovieClip> holder, const std::string& up,
                                       const std::string& down, const std::string& thumb, rt::Rectangle track,
                                       int rows, StepHandler onStep, DragHandler onDrag)
    : _holder(std::move(holder)), _upName(up), _downName(down), _thumbName(thumb), _track(track), _rows(rows),
      _onStep(std::move(onStep)), _onDrag(std::move(onDrag)) {}

void Zyfo_ConsoleScroll::construct() {
    rt::Object::construct();
    if (!_holder) return;
    auto clipOf = [this](const std::string& name) {
        return std::dynamic_pointer_cast<rt::MovieClip>(_holder->getChildByName(name));
    };
    // The handlers hold the scroll weakly, because it owns the buttons they are given to.
    std::weak_ptr<Zyfo_ConsoleScroll> weak = sharedAs<Zyfo_ConsoleScroll>();
    auto handler = [weak](const std::string& type, const std::shared_ptr<Zyfo_GenericButton>& button) {
        if (auto self = weak.lock()) self->onButton(type, button);
    };
    _thumbClip = clipOf(_thumbName);
    resetThumb();
    if (_thumbClip)
        _thumb = zyfo::make<Zyfo_GenericDragButton>(Zyfo_ConsoleGenericConstants::MIDDLE_ID, _thumbClip, _track,
                                                    handler);
    if (auto clip = clipOf(_upName)) _up = zyfo::make<Zyfo_GenericButton>(Zyfo_ConsoleGenericConstants::UP_ID, clip, handler);
    if (auto clip = clipOf(_downName))
        _down = zyfo::make<Zyfo_GenericButton>(Zyfo_ConsoleGenericConstants::DOWN_ID, clip, handler);
}

void Zyfo_ConsoleScroll::resetThumb() {
    if (_thumbClip) _thumbClip->setY(_track.y);
}

void Zyfo_ConsoleScroll::placeThumb(bool hasList, int i, int n) {
    if (!hasList || !_thumbClip) return;
    _thumbClip->setY(thumbY(i, n, _rows, _track.y, _track.height));
}

void Zyfo_ConsoleScroll::onButton(const std::string& type, const std::shared_ptr<Zyfo_GenericButton>& button) {
    const std::string& id = button->id();
    if (id == Zyfo_ConsoleGenericConstants::MIDDLE_ID) {
        if (type == Zyfo_GenericDragButton::MOUSE_DRAG && _onDrag && _thumbClip) _onDrag(_thumbClip->y());
        // The thumb's events end here, so a press on it never counts as a step.
        return;
    }
    if (type != Zyfo_GenericButton::MOUSE_DOWN || !_onStep) return;
    if (id == Zyfo_ConsoleGenericConstants::DOWN_ID) _onStep(1);
    if (id == Zyfo_ConsoleGenericConstants::UP_ID) _onStep(-1);
}

void Zyfo_ConsoleScroll::destroy() {
    if (_up) _up->destroy();
    if (_down) _down->destroy();
    if (_thumb) _thumb->destroy();
    _up.reset();
    _down.reset();
    _thumb.reset();
    // onButton tests both handlers, so an event arriving after this does nothing.
    _onStep = nullptr;
    _onDrag = nullptr;
}
