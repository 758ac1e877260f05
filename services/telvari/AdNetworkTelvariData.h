// One promoted game of the cross-promotion network: its picture address, the address
// a press opens, the colours of the interstitial frame or the anchors of the banner, and
// the picture once it has arrived (kept for every later turn).
#pragma once
#include <memory>
#include <string>

#include "platform/display.h"

class AdNetworkTelvariData {
public:
    static inline const std::string ANCHOR_X_LEFT = "left";
    static inline const std::string ANCHOR_X_CENTER = "center";
    static inline const std::string ANCHOR_X_RIGHT = "right";
    static inline const std::string ANCHOR_Y_TOP = "top";
    static inline const std::string ANCHOR_Y_CENTER = "center";
    static inline const std::string ANCHOR_Y_BOTTOM = "bottom";

    // Longest click address that is opened.
    static constexpr size_t MAX_URL_LENGTH = 2048;

    AdNetworkTelvariData(std::string idGame, std::string urlImage, std::string urlClick)
        : idGame(std::move(idGame)), urlImage(std::move(urlImage)), urlClick(std::move(urlClick)) {}

    // Whether url may be handed to the browser: an http or https address with a host, at
    // most MAX_URL_LENGTH long, without blanks or control characters.
    static bool isOpenableUrl(const std::string& url);

    std::string idGame;
    std::string urlImage;
    std::string urlClick;
    // The loader item of this game's picture; -1 before the first request. Every later
    // request loads the same item again.
    int idUrlLoader = -1;
    bool visible = false;
    // The picture, once it has arrived.
    rt::DisplayObjectPtr displayObject;
    int colorLine = 0xFFFFFF;
    int colorBg = 0;
    std::string anchorX = ANCHOR_X_CENTER;
    std::string anchorY = ANCHOR_Y_BOTTOM;
    // Picture loads that ended without a usable picture.
    int failedLoads = 0;
};
