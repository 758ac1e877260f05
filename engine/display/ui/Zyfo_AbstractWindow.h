// A window: a display container holding one clip drawn in the editor, shown on one stage
// layer. The clip's child "btnClose" (a release on it hides the window) and "btnDrag" (a
// press starts dragging the window, a release ends it) become buttons.
//
// Built with zyfo::make: create() runs in the second construction phase, so subclasses
// set what their create() needs in their C++ constructors.
#pragma once
#include <memory>
#include <string>

#include "engine/core/ICommonBehaviour.h"
#include "engine/core/IWindow.h"
#include "engine/display/ui/Zyfo_GenericButton.h"
#include "engine/stage/Zyfo_StageLayerTypes.h"
#include "platform/display.h"

class Zyfo_AbstractWindow : public rt::Sprite, public ICommonBehaviour, public IWindow {
public:
    static inline const std::string BUTTON_CLOSE = "btnClose";
    static inline const std::string BUTTON_DRAG = "btnDrag";

    Zyfo_AbstractWindow(std::string id, std::shared_ptr<rt::MovieClip> source);
    ~Zyfo_AbstractWindow() override;
    void construct() override;

    int layerType() const { return _layerType; }
    void setLayerType(int v) { _layerType = v; }

    bool isVisible() const { return _isVisible; }

    void setPosition(double x, double y);

    const std::string& id() const { return _id; }

    // Puts the window on top of its layer; it counts as visible only when the layer took
    // it.
    void show() override;
    void hide() override;

    void update() override {}
    void destroy() override;

protected:
    virtual void create();
    virtual void dragWindow();
    virtual void releaseWindow();
    virtual void onButtonClose(const std::string& type, const std::shared_ptr<Zyfo_GenericButton>& button);
    virtual void onButtonDrag(const std::string& type, const std::shared_ptr<Zyfo_GenericButton>& button);

    // Switches the window's and its children's pointer input on.
    void enablePointer();

    std::string _id;
    std::shared_ptr<Zyfo_GenericButton> _btnClose;
    std::shared_ptr<Zyfo_GenericButton> _btnDrag;
    std::shared_ptr<rt::MovieClip> _source;
    bool _isVisible = false;
    int _layerType = Zyfo_StageLayerTypes::INTERFACE;

private:
    std::shared_ptr<Zyfo_GenericButton> makeHandle(const std::string& name,
                                                   void (Zyfo_AbstractWindow::*handler)(
                                                       const std::string&, const std::shared_ptr<Zyfo_GenericButton>&));
};
