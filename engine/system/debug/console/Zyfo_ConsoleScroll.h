// The scroll scheme shared by the console's three lists (type filter, log view, watch
// list): a column of R row clips over n entries from position i, an up and a down button
// and a thumb dragged along a vertical track (x, top T, length L) in the clip that holds
// it.
#pragma once
#include <functional>
#include <memory>
#include <string>

#include "engine/display/ui/Zyfo_GenericButton.h"
#include "engine/display/ui/Zyfo_GenericDragButton.h"
#include "platform/display.h"
#include "platform/geom.h"

class Zyfo_ConsoleScroll : public rt::Object {
public:
    // The first position shown for n entries in R rows: i held in 0..n-R, or 0 when
    // everything fits.
    static int clampIndex(int i, int n, int rows);
    // The thumb's y for position i (not clamped) of n entries.
    static double thumbY(int i, int n, int rows, double top, double length);
    // The position a thumb at y stands for: the nearest whole number, halves upward.
    static int dragIndex(double y, int n, int rows, double top, double length);

    // delta is +1 for the down button, -1 for the up button; y is the dragged thumb's y.
    using StepHandler = std::function<void(int delta)>;
    using DragHandler = std::function<void(double y)>;

    // Makes the buttons over the children up, down and thumb of holder; a missing child
    // gives no button. The thumb starts at the top of its track.
    Zyfo_ConsoleScroll(std::shared_ptr<rt::MovieClip> holder, const std::string& up, const std::string& down,
                       const std::string& thumb, rt::Rectangle track, int rows, StepHandler onStep,
                       DragHandler onDrag);
    void construct() override;

    // Puts the thumb for position i of n entries; with no list (hasList false) nothing.
    void placeThumb(bool hasList, int i, int n);
    // Puts the thumb back at the top of its track.
    void resetThumb();

    int rows() const { return _rows; }
    const rt::Rectangle& track() const { return _track; }
    const std::shared_ptr<rt::MovieClip>& thumbClip() const { return _thumbClip; }
    const std::shared_ptr<Zyfo_GenericButton>& upButton() const { return _up; }
    const std::shared_ptr<Zyfo_GenericButton>& downButton() const { return _down; }
    const std::shared_ptr<Zyfo_GenericDragButton>& thumbButton() const { return _thumb; }

    void destroy();

private:
    void onButton(const std::string& type, const std::shared_ptr<Zyfo_GenericButton>& button);

    std::shared_ptr<rt::MovieClip> _holder;
    std::string _upName, _downName, _thumbName;
    rt::Rectangle _track;
    int _rows;
    StepHandler _onStep;
    DragHandler _onDrag;
    std::shared_ptr<rt::MovieClip> _thumbClip;
    std::shared_ptr<Zyfo_GenericButton> _up;
    std::shared_ptr<Zyfo_GenericButton> _down;
    std::shared_ptr<Zyfo_GenericDragButton> _thumb;
};
