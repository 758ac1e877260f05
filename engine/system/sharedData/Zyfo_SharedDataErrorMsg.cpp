/*
 * Fits the warning window to the screen and to its texts. construct() scales the art from the
 * screen size, and setTexts() then shrinks the message type until the text fits its field. Both
 * return early when the window has no art.
 */
#include "engine/system/sharedData/Zyfo_SharedDataErrorMsg.h"

#include "engine/release/Zyfo_ScreenDevice.h"
#include "engine/stage/Zyfo_StageLayerTypes.h"

void Zyfo_SharedDataErrorMsg::construct() {
    Zyfo_SimpleWindow::construct();
    _layerType = Zyfo_StageLayerTypes::SYSTEM;
    if (!_source) return;  // the base has logged it
    auto* screen = Zyfo_ScreenDevice::getInstance();
    const int w = screen->width();
    const int h = screen->height();
    // Art without an extent (or a screen not known yet) keeps its drawn size.
    const double side = screen->isPortrait() ? _source->width() : _source->height();
    if (side <= 0 || w <= 0 || h <= 0) return;
    // On a 1280 by 720 landscape screen with art 400 high this is 720 * 0.7 / 400 = 1.26, used on
    // both axes to keep the proportions.
    const double scale = (screen->isPortrait() ? w : h) * 0.7 / side;
    _source->setScaleX(scale);
    _source->setScaleY(scale);
}

void Zyfo_SharedDataErrorMsg::setTexts(const std::string& title, const std::string& message) {
    if (!_source) return;
    if (auto field = std::dynamic_pointer_cast<rt::TextField>(_source->getChildByName("txtTitle")))
        field->setText(title);
    auto field = std::dynamic_pointer_cast<rt::TextField>(_source->getChildByName("txtMessage"));
    if (!field) return;
    field->setText(message);
    constexpr double SMALLEST = 10;
    rt::TextFormat format = field->getTextFormat();
    // Takes one off the size per pass and measures again. A format without a size starts at the
    // floor, so its text keeps the size it has.
    for (double size = format.size.value_or(SMALLEST); field->textHeight() > field->height() && size > SMALLEST;) {
        format.size = --size;
        field->setTextFormat(format);
    }
}
