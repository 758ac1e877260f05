// The cross-promotion banner: the game's picture alone, never wider than the screen,
// anchored by the game's record; a release on it opens the store page. Built with
// zyfo::make; destroy() gives the picture back to the game's record.
//
// The banner keeps to a band: a picture that would be taller than a fifth of the screen
// once fitted to its width is scaled to that height instead and centred across the
// screen, whatever its horizontal anchor; its vertical anchor still places it.
#pragma once
#include <memory>
#include <string>

#include "engine/display/ui/Zyfo_GenericButton.h"
#include "platform/display.h"
#include "services/telvari/AdNetworkTelvariData.h"

class AdNetworkTelvari;

class AdNetworkTelvariBanner : public rt::Sprite {
public:
    static inline const std::string ID_BANNER_BUTTON = "bannerButton";
    // The tallest a banner may be, as a share of the screen's height.
    static constexpr double MAX_HEIGHT_SHARE = 0.2;

    AdNetworkTelvariBanner(std::shared_ptr<AdNetworkTelvari> network, std::shared_ptr<AdNetworkTelvariData> game);
    void construct() override;
    void destroy();

    const std::shared_ptr<rt::MovieClip>& pictureContainer() const { return _containerImage; }
    const std::shared_ptr<AdNetworkTelvariData>& game() const { return _game; }

protected:
    void create();
    void callBackButton(const std::string& type, const std::shared_ptr<Zyfo_GenericButton>& button);

private:
    std::weak_ptr<AdNetworkTelvari> _network;
    std::shared_ptr<AdNetworkTelvariData> _game;
    std::shared_ptr<rt::MovieClip> _containerImage;
    std::shared_ptr<Zyfo_GenericButton> _buttonImage;
};
