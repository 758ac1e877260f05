// The base of one ad network: its id, two identifiers and set-up parameters whose
// meaning is the subclass's, a supported flag, the interstitial callback, and the
// banner, interstitial and incentivized-video operations the ad manager calls.
//
// Built with zyfo::make<Subclass>(idNetwork, id1, id2, params): construct() stores the
// arguments, subscribes the network to the frame loop and runs init() last, so the
// subclass decides its support before anything can register it. A subclass's own
// constructor work goes in its construct() override, after the base's.
#pragma once
#include <any>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/ICommonBehaviour.h"
#include "platform/object.h"

class Zyfo_AbstractAdNetwork : public rt::Object, public ICommonBehaviour {
public:
    using InterstitialCallback = std::function<void(const std::string& code)>;
    // (shown, amount, details); the engine only ever passes (false, 0, none).
    using VideoCallback = std::function<void(bool, int, const std::any&)>;

    static constexpr int TYPE_AD_BANNER = 0;
    static constexpr int TYPE_AD_INTERSTITIAL = 1;

    Zyfo_AbstractAdNetwork(int idNetwork, std::string id1, std::string id2, std::vector<std::any> params);
    void construct() override;

    virtual void init() {}
    virtual void refreshAd() {}
    virtual void showVideoForVirtualCurrency(VideoCallback callback, const std::any& params);
    virtual bool isVideoForVirtualCurrencyReady() { return false; }
    virtual bool isInterstitialReady() { return false; }
    // Keeps the callback, visible.
    virtual void showInterstitialAd(InterstitialCallback callback);
    virtual void preloadInterstitialAd() {}
    virtual void hideInterstitialAd() { _visible = false; }
    virtual void showAd() { _visible = true; }
    virtual void hideAd() { _visible = false; }
    virtual void removeAd() {}
    // Leaves the frame loop.
    void destroy() override;
    void update() override {}

    int x() const { return _x; }
    void setX(int v) { _x = v; }
    int y() const { return _y; }
    void setY(int v) { _y = v; }
    const std::string& id1() const { return _id1; }
    void setId1(std::string v) { _id1 = std::move(v); }
    const std::string& id2() const { return _id2; }
    void setId2(std::string v) { _id2 = std::move(v); }
    int idNetwork() const { return _idNetwork; }
    void setIdNetwork(int v) { _idNetwork = v; }
    bool visible() const { return _visible; }
    void setVisible(bool v) { _visible = v; }
    bool isSupported() const { return _isSupported; }
    bool canUseInterstitial() const { return _canUseInterstitial; }

protected:
    bool _isSupported = false;
    bool _visible = false;
    int _idNetwork;
    std::string _id1;
    std::string _id2;
    int _x = 0;
    int _y = 0;
    std::vector<std::any> _params;
    int _typeAdRequest = TYPE_AD_BANNER;
    bool _canUseInterstitial = true;
    InterstitialCallback _callbackInterstitial;
    VideoCallback _callbackVideoForVirtulCurrency;
};
