// The cross-promotion interstitial: a full-screen frame in the game's colours, the game's
// picture in the middle (a press opens its store page) and a close button. Sizes follow
// the device's screen. Built with zyfo::make; destroy() gives the picture back to the
// game's record.
#pragma once
#include <memory>
#include <string>

#include "engine/display/ui/Zyfo_GenericButton.h"
#include "platform/display.h"
#include "services/telvari/AdNetworkTelvariData.h"

class AdNetworkTelvari;

class AdNetworkTelvariInterstitial : public rt::Sprite {
public:
    static inline const std::string CLOSE_CLASS = "Asset_Button_Close";
    static inline const std::string ID_INTERSTITIAL_BUTTON = "interstitialButton";
    static inline const std::string ID_CLOSE_BUTTON = "closeButton";

    AdNetworkTelvariInterstitial(std::shared_ptr<AdNetworkTelvari> network, std::shared_ptr<AdNetworkTelvariData> game);
    void construct() override;
    void destroy();

    const std::shared_ptr<rt::MovieClip>& pictureContainer() const { return _containerImage; }
    const std::shared_ptr<rt::MovieClip>& closeClip() const { return _closeClip; }
    const std::shared_ptr<AdNetworkTelvariData>& game() const { return _game; }

protected:
    void create();
    void callBackButton(const std::string& type, const std::shared_ptr<Zyfo_GenericButton>& button);

private:
    std::weak_ptr<AdNetworkTelvari> _network;
    std::shared_ptr<AdNetworkTelvariData> _game;
    std::shared_ptr<rt::MovieClip> _containerImage;
    std::shared_ptr<Zyfo_GenericButton> _buttonImage;
    std::shared_ptr<rt::MovieClip> _closeClip;
    std::shared_ptr<Zyfo_GenericButton> _buttonClose;
};
