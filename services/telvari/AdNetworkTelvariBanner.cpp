/*
 * Puts a promoted game's picture on screen as a press target and passes a release on it to the ad
 * network. construct() leads to create(), which wraps the picture from the shared game record in a
 * clip, makes the button on that clip, then scales and anchors it; callBackButton() receives the
 * button's events. The picture belongs to the record, so destroy() detaches it and a later view
 * can hold it again.
 */
#include "services/telvari/AdNetworkTelvariBanner.h"

#include "engine/core/Zyfo_Make.h"
#include "engine/release/Zyfo_ScreenDevice.h"
#include "services/telvari/AdNetworkTelvari.h"
#include "services/telvari/AdNetworkTelvariPicture.h"

AdNetworkTelvariBanner::AdNetworkTelvariBanner(std::shared_ptr<AdNetworkTelvari> network,
                                               std::shared_ptr<AdNetworkTelvariData> game)
    : _network(network), _game(std::move(game)) {}

void AdNetworkTelvariBanner::construct() {
    rt::Sprite::construct();
    create();
}

void AdNetworkTelvariBanner::create() {
    if (!_game || !_game->displayObject) return;
    auto* screen = Zyfo_ScreenDevice::getInstance();
    const double W = screen->width(), H = screen->height();

    _containerImage = AdNetworkTelvariPicture::centredIn(_game->displayObject);
    // The banner owns the button, so a strong capture here would let the two keep each other
    // alive.
    std::weak_ptr<AdNetworkTelvariBanner> weak = sharedAs<AdNetworkTelvariBanner>();
    _buttonImage = zyfo::make<Zyfo_GenericButton>(
        ID_BANNER_BUTTON, _containerImage, [weak](const std::string& type, const std::shared_ptr<Zyfo_GenericButton>& b) {
            if (auto self = weak.lock()) self->callBackButton(type, b);
        });
    addChild(_containerImage);

    const double width = _containerImage->width(), height = _containerImage->height();
    // Fitting to the width shrinks but does not enlarge: a picture 960 wide on a screen 480 wide
    // gets 0.5, one 320 wide stays at 1. A zero width also gives 1, which avoids the division.
    double fit = width > 0 && W / width < 1 ? W / width : 1;
    // A picture of any other shape (a square, a page) keeps to the band: it would
    // otherwise lie over the whole game, and every tap would open the store page.
    const double band = H * MAX_HEIGHT_SHARE;
    const bool bandHigh = height * fit > band && height > 0;
    if (bandHigh) fit = band / height;
    if (fit != 1) {
        _containerImage->setScaleX(fit);
        _containerImage->setScaleY(fit);
    }
    // Read again because the anchors need the scaled size; the halves come from the picture being
    // centred on the clip's origin. An 800 x 800 picture on a 480 x 800 screen shrinks to 160 x
    // 160 and, anchored to the bottom, stands at x 240, y 720.
    const double w = _containerImage->width(), h = _containerImage->height();
    if (bandHigh) _containerImage->setX(W / 2);
    else if (_game->anchorX == AdNetworkTelvariData::ANCHOR_X_LEFT) _containerImage->setX(w / 2);
    else if (_game->anchorX == AdNetworkTelvariData::ANCHOR_X_CENTER) _containerImage->setX(W / 2);
    else if (_game->anchorX == AdNetworkTelvariData::ANCHOR_X_RIGHT) _containerImage->setX(W - w / 2);
    if (_game->anchorY == AdNetworkTelvariData::ANCHOR_Y_TOP) _containerImage->setY(h / 2);
    else if (_game->anchorY == AdNetworkTelvariData::ANCHOR_Y_CENTER) _containerImage->setY(H / 2);
    else if (_game->anchorY == AdNetworkTelvariData::ANCHOR_Y_BOTTOM) _containerImage->setY(H - h / 2);
}

void AdNetworkTelvariBanner::callBackButton(const std::string& type, const std::shared_ptr<Zyfo_GenericButton>& button) {
    if (type != Zyfo_GenericButton::MOUSE_UP || !button || button->id() != ID_BANNER_BUTTON) return;
    auto self = sharedAs<AdNetworkTelvariBanner>();
    auto network = _network.lock();
    if (network && _game) network->openGamePage(*_game, "banner");
}

void AdNetworkTelvariBanner::destroy() {
    if (!_game || !_game->displayObject) return;
    // The local pointer keeps the button alive through its own destroy() while the member is
    // already null.
    if (auto button = std::move(_buttonImage)) button->destroy();
    _buttonImage = nullptr;
    if (_containerImage) {
        _containerImage->removeChild(_game->displayObject.get());
        removeChild(_containerImage.get());
    }
}
