// The pointer dispatcher: hands the stage's pointer events to stage subscribers (presses
// and releases, at once), move subscribers (the latest move, at most once per logic step,
// from update) and the capture object under the pointer.
#pragma once
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/ICommonBehaviour.h"
#include "engine/core/IPause.h"
#include "engine/core/Zyfo_Singleton.h"
#include "engine/system/input/IMouseCapture.h"
#include "engine/system/input/IMouseMove.h"
#include "engine/system/input/IMouseStage.h"
#include "platform/display.h"
#include "platform/geom.h"

class Zyfo_InputMouse : public rt::Object, public ICommonBehaviour, public IPause {
public:
    explicit Zyfo_InputMouse(Zyfo_SingletonToken<Zyfo_InputMouse>);
    ~Zyfo_InputMouse() override;

    // The single dispatcher; the first call builds it and puts it on the loop's pause list.
    static Zyfo_InputMouse* getInstance();

    // Starts listening to the stage's pointer events.
    void init(const std::shared_ptr<rt::Stage>& stage);
    void init(rt::Stage* stage);

    void pause() override;
    void unpause() override;
    bool paused() const { return _pause; }

    // The last known pointer position; empty before the first event.
    std::optional<rt::Point> lastMousePosition() const { return _lastMousePosition; }

    void destroy() override {}
    // Delivers the stored move and tests the hover focus; once per logic step.
    void update() override;

    // Each answers false for a null subscriber, a subscribe of one already listed and an
    // unsubscribe of one not listed.
    bool suscribeMove(const std::shared_ptr<IMouseMove>& subscriber);
    bool unsuscribeMove(const std::shared_ptr<IMouseMove>& subscriber);
    bool suscribeStage(const std::shared_ptr<IMouseStage>& subscriber);
    bool unsuscribeStage(const std::shared_ptr<IMouseStage>& subscriber);
    // How many are listed, for reading.
    int stageSuscriberCount() const { return static_cast<int>(_stageSuscribers.size()); }

protected:
    void create();

private:
    enum class Kind { MOVE, DOWN, UP, DOUBLE_CLICK, WHEEL };
    void onPointer(Kind kind, rt::Event& e);
    void propagate(Kind kind, rt::Point p);
    std::shared_ptr<IMouseCapture> hitTest(const std::vector<std::shared_ptr<IMouseCapture>>& list, rt::Point p);
    static bool hits(IMouseCapture& obj, rt::Point p);

    std::weak_ptr<rt::Stage> _stage;
    std::shared_ptr<IMouseCapture> _focusOver;
    std::optional<rt::Point> _moveEvent;
    std::optional<rt::Point> _lastMousePosition;
    std::vector<std::shared_ptr<IMouseMove>> _moveSuscribers;
    std::vector<std::shared_ptr<IMouseStage>> _stageSuscribers;
    bool _pause = false;
};
