// Ad lists from anywhere: every input either parses or is refused, and what the rotation
// list and the games list readers take from a parsed document is well formed: rotation
// slots are known network ids, games carry their required texts, colours and anchors lie
// in their ranges.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "engine/extensions/Zyfo_AdNetworkTypes.h"
#include "engine/extensions/Zyfo_AdNetworksManager.h"
#include "engine/utils/Zyfo_XMLTools.h"
#include "platform/runtime.h"
#include "services/telvari/AdNetworkTelvari.h"

namespace {

void checkIds(const std::vector<int>& ids) {
    for (int id : ids)
        if (id != Zyfo_AdNetworkTypes::NOTHING && (id < 0 || id > Zyfo_AdNetworkTypes::SUPERSONIC)) std::abort();
}

void checkGames(const AdNetworkTelvari::Games& games, bool interstitial) {
    for (const auto& g : games) {
        if (!g || g->displayObject || g->idUrlLoader != -1) std::abort();
        if (interstitial && (g->colorLine < 0 || g->colorLine > 0xFFFFFF || g->colorBg < 0 || g->colorBg > 0xFFFFFF))
            std::abort();
        if (!interstitial) {
            const auto& x = g->anchorX;
            const auto& y = g->anchorY;
            if (!(x.empty() || x == "left" || x == "center" || x == "right")) std::abort();
            if (!(y.empty() || y == "top" || y == "center" || y == "bottom")) std::abort();
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static bool once = [] {
        rt::setTraceSink([](const std::string&) {});
        return true;
    }();
    (void)once;
    const std::string text(reinterpret_cast<const char*>(data), size);
    pugi::xml_document doc;
    if (!Zyfo_XMLTools::parseDocument(text, doc)) {
        if (doc.first_child()) std::abort();  // a refused text leaves nothing behind
        return 0;
    }
    const auto rotation = Zyfo_AdNetworksManager::readAdNetworkList(doc);
    checkIds(rotation.incentivized);
    checkIds(rotation.interstitials);
    checkIds(rotation.banners);
    for (const auto& w : rotation.incentivized)
        if (w == Zyfo_AdNetworkTypes::AD_MOB || w == Zyfo_AdNetworkTypes::NOTHING) std::abort();
    const auto games = AdNetworkTelvari::readGamesList(doc);
    checkGames(games.interstitials, true);
    checkGames(games.banners, false);
    return 0;
}
