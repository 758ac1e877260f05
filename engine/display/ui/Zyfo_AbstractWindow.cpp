/*
 * Shows a clip as a window on a stage layer and wires its optional close and drag handles.
 * construct() adopts the clip and calls create(), which builds the handles; their callbacks lead
 * back to hide() and to the drag helper. _isVisible guards show() and hide(), so repeated calls do
 * nothing.
 */
#include "engine/display/ui/Zyfo_AbstractWindow.h"

#include "engine/core/Zyfo_Make.h"
#include "engine/display/ui/Zyfo_DragHelper.h"
#include "engine/stage/Zyfo_Stage.h"
#include "engine/system/debug/console/Zyfo_Console.h"

Zyfo_AbstractWindow::Zyfo_AbstractWindow(std::string id, std::shared_ptr<rt::MovieClip> source)
    : _id(std::move(id)), _source(std::move(source)) {}

// stopDrag compares the raw address only, so it can be called here, where no shared pointer to the
// window can be had.
Zyfo_AbstractWindow::~Zyfo_AbstractWindow() { Zyfo_DragHelper::stopDrag(this); }

void Zyfo_AbstractWindow::construct() {
    rt::Sprite::construct();
    if (!_source) {
        Zyfo_Console::getInstance()->addLog("Zyfo_AbstractWindow::Zyfo_AbstractWindow", "The source is null",
                                            "Framework Error");
        // A window without a clip ends with an empty id and no handles; create() must not run, as
        // makeHandle reads _source.
        _id.clear();
        return;
    }
    // Set before create(), which may therefore choose another layer; a value assigned in a
    // constructor would be overwritten here.
    _layerType = Zyfo_StageLayerTypes::INTERFACE;
    _isVisible = false;
    addChild(_source);
    create();
}

void Zyfo_AbstractWindow::create() {
    // The pointers name virtual methods, so a subclass's override is the one called.
    _btnClose = makeHandle(BUTTON_CLOSE, &Zyfo_AbstractWindow::onButtonClose);
    _btnDrag = makeHandle(BUTTON_DRAG, &Zyfo_AbstractWindow::onButtonDrag);
}

std::shared_ptr<Zyfo_GenericButton> Zyfo_AbstractWindow::makeHandle(
    const std::string& name,
    void (Zyfo_AbstractWindow::*handler)(const std::string&, const std::shared_ptr<Zyfo_GenericButton>&)) {
    auto clip = std::dynamic_pointer_cast<rt::MovieClip>(_source->getChildByName(name));
    if (!clip) return nullptr;
    // The window owns the button and the button holds this callback, so a strong pointer here
    // would keep both alive in a cycle.
    std::weak_ptr<Zyfo_AbstractWindow> weak = sharedAs<Zyfo_AbstractWindow>();
    return zyfo::make<Zyfo_GenericButton>(
        name, clip, [weak, handler](const std::string& type, const std::shared_ptr<Zyfo_GenericButton>& button) {
            if (auto self = weak.lock()) ((*self).*handler)(type, button);
        });
}

void Zyfo_AbstractWindow::setPosition(double x, double y) {
    setX(x);
    setY(y);
}

void Zyfo_AbstractWindow::enablePointer() {
    setMouseEnabled(true);
    setMouseChildren(true);
}

void Zyfo_AbstractWindow::show() {
    if (_isVisible) return;
    bool added = Zyfo_Stage::addElement(sharedAs<rt::DisplayObjectContainer>(), _layerType);
    enablePointer();
    // When the layer refuses the window this stays false, and a later show() tries again.
    _isVisible = added;
}

void Zyfo_AbstractWindow::hide() {
    if (!_isVisible) return;
    Zyfo_Stage::removeElement(sharedAs<rt::DisplayObjectContainer>(), _layerType);
    _isVisible = false;
}

void Zyfo_AbstractWindow::destroy() {
    hide();
    Zyfo_DragHelper::stopDrag(this);
    if (_btnClose) _btnClose->destroy();
    if (_btnDrag) _btnDrag->destroy();
}

void Zyfo_AbstractWindow::dragWindow() { Zyfo_DragHelper::startDrag(shared()); }

void Zyfo_AbstractWindow::releaseWindow() { Zyfo_DragHelper::stopDrag(this); }

void Zyfo_AbstractWindow::onButtonClose(const std::string& type, const std::shared_ptr<Zyfo_GenericButton>&) {
    if (type == Zyfo_GenericButton::MOUSE_UP) hide();
}

void Zyfo_AbstractWindow::onButtonDrag(const std::string& type, const std::shared_ptr<Zyfo_GenericButton>&) {
    if (type == Zyfo_GenericButton::MOUSE_DOWN) {
        dragWindow();
    } else if (type == Zyfo_GenericButton::MOUSE_UP) {
        releaseWindow();
    }
}
