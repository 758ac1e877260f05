/*
 * Sets up one ad network, ties it to the frame loop and keeps the callbacks of its ad requests.
 * The two show methods here only store the callback and mark the network visible; displaying
 * something and reporting a code is left to the subclass.
 */
#include "engine/extensions/Zyfo_AbstractAdNetwork.h"

#include "engine/core/Zyfo_AbstractGameLoop.h"

Zyfo_AbstractAdNetwork::Zyfo_AbstractAdNetwork(int idNetwork, std::string id1, std::string id2,
                                               std::vector<std::any> params)
    : _idNetwork(idNetwork), _id1(std::move(id1)), _id2(std::move(id2)), _params(std::move(params)) {}

void Zyfo_AbstractAdNetwork::construct() {
    rt::Object::construct();
    _canUseInterstitial = true;
    Zyfo_AbstractGameLoop::suscribeElement(sharedAs<ICommonBehaviour>());
    // Cleared before init(), so a subclass that does not set it stays unsupported.
    _isSupported = false;
    init();
}

void Zyfo_AbstractAdNetwork::showVideoForVirtualCurrency(VideoCallback callback, const std::any&) {
    _callbackVideoForVirtulCurrency = std::move(callback);
    _visible = true;
}

void Zyfo_AbstractAdNetwork::showInterstitialAd(InterstitialCallback callback) {
    _callbackInterstitial = std::move(callback);
    _visible = true;
}

void Zyfo_AbstractAdNetwork::destroy() {
    if (auto self = sharedAs<ICommonBehaviour>()) Zyfo_AbstractGameLoop::unsuscribeElement(self);
}
