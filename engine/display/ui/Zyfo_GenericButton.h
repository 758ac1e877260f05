// A control over a timeline clip drawn in the editor with the frame labels
// "mouse_normal", "mouse_over" and "mouse_down" (each optional). It shows the labelled
// frames as the pointer passes, presses and releases, and reports every pointer event on
// the clip to one callback as (event type, control). Handled events are stopped, so the
// stage never hears a press or release on a control.
//
// A control acts only on presses that began while it was on the screen: when a press
// changes the screen, its release over a control that came with the new screen is not
// that control's release; it reaches the stage as a release anywhere.
//
// A control is not a display object: the caller places and removes the clip. Built with
// zyfo::make; the owner calls destroy().
#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "engine/core/ICommonBehaviour.h"
#include "engine/system/input/IMouseStage.h"
#include "platform/display.h"
#include "platform/object.h"

class Zyfo_GenericButton : public rt::Object, public ICommonBehaviour, public IMouseStage {
public:
    using Callback = std::function<void(const std::string& type, const std::shared_ptr<Zyfo_GenericButton>& button)>;

    static constexpr double DEFAULT_DISABLED_ALPHA = 0.5;
    static inline const std::string FRAME_MOUSE_NORMAL = "mouse_normal";
    static inline const std::string FRAME_MOUSE_OVER = "mouse_over";
    static inline const std::string FRAME_MOUSE_DOWN = "mouse_down";

    // Event types given to the callback.
    static inline const std::string MOUSE_OVER = "mouseOver";
    static inline const std::string MOUSE_OUT = "mouseOut";
    static inline const std::string MOUSE_DOWN = "mouseDown";
    static inline const std::string MOUSE_UP = "mouseUp";
    static inline const std::string MOUSE_MOVE = "mouseMove";

    Zyfo_GenericButton(std::string id, std::shared_ptr<rt::MovieClip> source, Callback callback = nullptr);
    ~Zyfo_GenericButton() override;
    void construct() override;

    const std::shared_ptr<rt::MovieClip>& source() const { return _source; }

    // The last position set through the control (0 until set), not the clip's.
    int y() const { return _y; }
    void setY(int v);
    int x() const { return _x; }
    void setX(int v);

    void mouseDownStage(rt::Point p) override;
    void mouseUpStage(rt::Point p) override;

    // Whether the clip takes pointer input.
    bool enabled() const;
    virtual void setEnabled(bool value);

    double disabledAlpha() const { return _disabledAlpha; }
    void setDisabledAlpha(double v) { _disabledAlpha = v; }

    bool tabEnabled() const { return _tabEnabled; }
    void setTabEnabled(bool v) { _tabEnabled = v; }

    const std::string& id() const { return _id; }

    void destroy() override;
    void update() override {}

    // The clip exists and is visible.
    bool visible() const { return _source && _source->visible(); }
    void show();
    void hide();

    bool stopPropagation() const { return _stopPropagation; }
    void setStopPropagation(bool v) { _stopPropagation = v; }

protected:
    virtual void prepareButton();
    void addListeners();
    void removeListeners();
    bool existFrameLabel(const std::string& label);
    // Goes to the labelled frame and stops there, when the clip has that label.
    void showFrame(const std::string& label);
    virtual void mouseEvents(rt::Event& event);
    void callCallback(const std::string& type);

    virtual void onMouseOver();
    virtual void onMouseOut();
    virtual void onMouseDown();
    virtual void onMouseUp();
    virtual void onMouseMove() {}

    void deactivateChildrens(rt::DisplayObjectContainer& obj);
    void deactivateChildrensRecursive(rt::DisplayObjectContainer& obj);

    std::shared_ptr<rt::MovieClip> _source;
    std::string _id;
    Callback _eventCallback;
    double _disabledAlpha = DEFAULT_DISABLED_ALPHA;
    bool _stopPropagation = true;
    bool _isInMouseDown = false;
    int _x = 0;
    int _y = 0;

private:
    // Notes the press under way, if any, as the clip comes onto the stage.
    void noteArrival();
    // Whether the press under way began before the clip came onto the stage.
    bool arrivedDuringThisPress() const;

    // The clip whose listeners carry this control's key, kept to remove them.
    std::weak_ptr<rt::MovieClip> _listenedClip;
    bool _tabEnabled = false;
    bool _subscribed = false;
    // The stage's number of the press under way when the clip came onto the stage; 0
    // when no press was under way.
    uint64_t _arrivalPress = 0;
};
