/*
 * Covers the screen with a framed advert and turns presses on its picture or close button into
 * calls on the ad network. create() draws the background first, then adds the picture and the
 * close clip above it, and both buttons report to the one callBackButton(), which tells them apart
 * by id. The network is held weakly and the game record is shared, so destroy() returns the
 * picture by taking it out of this view's clip.
 */
#include "services/telvari/AdNetworkTelvariInterstitial.h"

#include "engine/core/Zyfo_Make.h"
#include "engine/release/Zyfo_ScreenDevice.h"
#include "platform/library.h"
#include "services/telvari/AdNetworkTelvari.h"
#include "services/telvari/AdNetworkTelvariPicture.h"

AdNetworkTelvariInterstitial::AdNetworkTelvariInterstitial(std::shared_ptr<AdNetworkTelvari> network,
                                                           std::shared_ptr<AdNetworkTelvariData> game)
    : _network(network), _game(std::move(game)) {}

void AdNetworkTelvariInterstitial::construct() {
    rt::Sprite::construct();
    create();
}

void AdNetworkTelvariInterstitial::create() {
    if (!_game || !_game->displayObject) return;
    auto* screen = Zyfo_ScreenDevice::getInstance();
    const double W = screen->width(), H = screen->height();
    // Width in portrait, height otherwise; the picture and the close clip are sized from it, so
    // they keep their proportions when the device is turned.
    const double S = screen->isPortrait() ? W : H;

    auto& g = graphics();
    g.beginFill(0x000000);
    g.drawRect(0, 0, W, H);
    g.endFill();
    // The line style is set after the black rectangle, which therefore has no outline and shows at
    // the rounded corners. The inset of 3 is half the line's 6, so the stroke runs from the
    // screen's edge to 6 inside it.
    g.lineStyle(6, static_cast<uint32_t>(_game->colorLine), 1);
    g.beginFill(static_cast<uint32_t>(_game->colorBg));
    g.drawRoundRect(3, 3, W - 6, H - 6, 12, 12);
    g.endFill();

    std::weak_ptr<AdNetworkTelvariInterstitial> weak = sharedAs<AdNetworkTelvariInterstitial>();
    auto callback = [weak](const std::string& type, const std::shared_ptr<Zyfo_GenericButton>& button) {
        if (auto self = weak.lock()) self->callBackButton(type, button);
    };

    _containerImage = AdNetworkTelvariPicture::centredIn(_game->displayObject);
    // The picture is brought to 80% of S in width, up or down: with S 640, one of 1000 x 800 gets
    // 0.512 and becomes 512 x 409.6. A zero width leaves the scale alone, avoiding the division.
    const double w = _game->displayObject->width();
    if (w > 0) {
        const double scale = 0.8 * S / w;
        _containerImage->setScaleX(scale);
        _containerImage->setScaleY(scale);
    }
    _buttonImage = zyfo::make<Zyfo_GenericButton>(ID_INTERSTITIAL_BUTTON, _containerImage, callback);
    _containerImage->setX(W / 2);
    _containerImage->setY(H / 2);
    addChild(_containerImage);

    _closeClip = rt::ArtLibrary::main()->createClip(CLOSE_CLASS);
    if (_closeClip) {
        // On a 960 x 640 landscape screen the side is 76.8, which puts the clip at x 883.2, y
        // 76.8.
        const double side = 0.12 * S;
        _closeClip->setWidth(side);
        _closeClip->setHeight(side);
        _closeClip->setX(W - side);
        _closeClip->setY(side);
    }
    _buttonClose = zyfo::make<Zyfo_GenericButton>(ID_CLOSE_BUTTON, _closeClip, callback);
    if (_closeClip) addChild(_closeClip);
}

void AdNetworkTelvariInterstitial::callBackButton(const std::string& type,
                                                  const std::shared_ptr<Zyfo_GenericButton>& button) {
    // Reacts to the press itself, unlike the banner, which waits for the release.
    if (type != Zyfo_GenericButton::MOUSE_DOWN || !button) return;
    // The close button destroys this view; it stays alive until the callback returns.
    auto self = sharedAs<AdNetworkTelvariInterstitial>();
    // Local owners keep the network and the record alive for the calls below, even if closing
    // drops this view's own references.
    auto network = _network.lock();
    auto game = _game;
    if (!network || !game) return;
    if (button->id() == ID_INTERSTITIAL_BUTTON) {
        network->openGamePage(*game, "interstitial");
    } else if (button->id() == ID_CLOSE_BUTTON) {
        network->hideInterstitialAd();
        network->closeInterstitial();
    }
}

void AdNetworkTelvariInterstitial::destroy() {
    if (auto close = std::move(_buttonClose)) close->destroy();
    _buttonClose = nullptr;
    // create() builds the picture part only for a record that has a picture, so this part is
    // undone under the same condition.
    if (_game && _game->displayObject) {
        if (auto button = std::move(_buttonImage)) button->destroy();
        _buttonImage = nullptr;
        if (_containerImage) {
            _containerImage->removeChild(_game->displayObject.get());
            removeChild(_containerImage.get());
        }
    }
}
