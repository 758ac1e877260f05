/*
 * Decides at start-up whether ads run and supplies the ad manager with its networks and lists. A
 * server address, read from the environment or given directly, passes through checkServer(); an
 * empty result stands for "no ads" from there on. initialiceAdNetworks() still registers both
 * networks and the built-in lists in that case, but gives out no remote address and turns the
 * device's ad switches off.
 */
#include "services/telvari/AdNetworksSetup.h"

#include <cstdlib>
#include <memory>

#include <pugixml.hpp>

#include "engine/core/Zyfo_Make.h"
#include "engine/extensions/Zyfo_AdNetworkTypes.h"
#include "engine/extensions/Zyfo_AdNetworksManager.h"
#include "engine/release/Zyfo_CurrentDevice.h"
#include "engine/system/debug/console/Zyfo_Console.h"
#include "engine/system/debug/console/Zyfo_ConsoleMessageTypes.h"
#include "engine/utils/Zyfo_XMLTools.h"
#include "services/adMob/AdNetworkAdMob.h"
#include "services/telvari/AdNetworkTelvari.h"
#include "services/telvari/AdNetworkTelvariData.h"

std::string AdNetworksSetup::checkServer(const std::string& address) {
    std::string server = address;
    while (!server.empty() && server.back() == '/') server.pop_back();
    if (server.empty()) return {};
    // A host and port only: the paths are fixed.
    const size_t host = server.find("://");
    const bool bare = host != std::string::npos && server.find_first_of("/?#", host + 3) == std::string::npos;
    if (!bare || !AdNetworkTelvariData::isOpenableUrl(server)) {
        Zyfo_Console::getInstance()->addLog("AdNetworksSetup::checkServer",
                                            SERVER_VARIABLE + " is not an http or https address of a host: no ads",
                                            Zyfo_ConsoleMessageTypes::WARNING);
        return {};
    }
    return server;
}

std::string AdNetworksSetup::serverFromEnvironment() {
    // getenv() answers null for an unset variable, which must not reach the std::string
    // conversion.
    const char* value = std::getenv(SERVER_VARIABLE.c_str());
    return value ? checkServer(value) : std::string();
}

std::string AdNetworksSetup::builtInGamesList(const std::string& server) {
    // The ampersands are written as entities because the result is parsed as XML; after parsing,
    // the address holds plain ones. The campaign value tells clicks from the two sections apart.
    auto page = [](const std::string& campaign) {
        return SORRELIX_STORE_PAGE + "&amp;utm_source=glimmoraII&amp;utm_medium=crosspromotion&amp;utm_campaign=" +
               campaign;
    };
    return "<games><interstitials><game idGame=\"Sorrelix\" urlImage=\"" + server + INTERSTITIAL_PICTURE_PATH +
           "\" urlClick=\"" + page("interstitials") +
           "\" colorLine=\"0x590000\" colorBg=\"0x790000\"/></interstitials>"
           "<banners><game idGame=\"Sorrelix\" urlImage=\"" + server + BANNER_PICTURE_PATH + "\" urlClick=\"" +
           page("banners") + "\" anchorX=\"center\" anchorY=\"bottom\"/></banners></games>";
}

// Both sections name adMob twice for each telvari entry.
std::string AdNetworksSetup::builtInRotationList() {
    return "<adNetworks><interstitials frequent=\"3\" frequent2=\"2\" frequent3=\"1\">"
           "<adNetwork id=\"adMob\"/><adNetwork id=\"adMob\"/><adNetwork id=\"telvari\"/></interstitials>"
           "<banners><adNetwork id=\"adMob\"/><adNetwork id=\"adMob\"/><adNetwork id=\"telvari\"/></banners>"
           "</adNetworks>";
}

bool AdNetworksSetup::initialiceAdNetworks(const std::string& server) {
    // Held by a shared_ptr because std::any needs a copyable value and a pugi document can't be
    // copied.
    auto games = std::make_shared<pugi::xml_document>();
    Zyfo_XMLTools::parseDocument(builtInGamesList(server), *games);

    auto* manager = Zyfo_AdNetworksManager::getInstance();
    manager->addAdNetwork(zyfo::make<AdNetworkAdMob>(Zyfo_AdNetworkTypes::AD_MOB, ADMOB_ID_BANNER,
                                                     ADMOB_ID_INTERSTITIAL, std::vector<std::any>{}));
    manager->addAdNetwork(zyfo::make<AdNetworkTelvari>(Zyfo_AdNetworkTypes::TELVARI,
                                                       server.empty() ? std::string() : adsConfigUrl(server), "",
                                                       std::vector<std::any>{games}));
    // The built-in list is loaded before the remote one is asked for, so there is a rotation even
    // if no answer comes.
    manager->loadAdNetwokListFromText(builtInRotationList());
    if (!server.empty()) manager->loadXMLAdNetworkFromURL(telvariUrl(server));

    // Both switches are written in either case, so an earlier value can't survive a start without
    // a server.
    const bool on = !server.empty();
    Zyfo_CurrentDevice::getInstance()->setAllowBanners(on);
    Zyfo_CurrentDevice::getInstance()->setAllowInterstitials(on);
    return on;
}
