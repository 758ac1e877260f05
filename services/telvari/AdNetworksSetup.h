// The game's side of the ad networks at start-up: the maker's server, the built-in lists
// and the one call the entry class makes.
//
// The maker's server is configuration of the edition: the environment variable
// GLIMMORA_AD_SERVER ("http://host[:port]", no path), read once at start. With it, both
// ad switches of the device record are on and the remote lists and the pictures come
// from it under the fixed paths below. Without it (or with an unusable value, logged as
// a Warning) both switches are off and nothing is requested.
#pragma once
#include <string>

class AdNetworksSetup {
public:
    AdNetworksSetup() = delete;

    static inline const std::string SERVER_VARIABLE = "GLIMMORA_AD_SERVER";
    static inline const std::string ROTATION_LIST_PATH = "/mobile/adconfig/glimmoraII_android_1_0_2.xml";
    static inline const std::string GAMES_LIST_PATH = "/mobile/houseads/glimmoraII_android_ha_1_0_2.xml";
    static inline const std::string INTERSTITIAL_PICTURE_PATH = "/mobile/banners/sorrelix_1000x800.png";
    static inline const std::string BANNER_PICTURE_PATH = "/mobile/banners/sorrelix_640x100.png";
    // The promoted game's store page; the campaign keys are added per section.
    static inline const std::string SORRELIX_STORE_PAGE = "https://play.google.com/store/apps/details?id=com.telvari.sorrelix";
    // The AdMob ad units of this edition (never used: the desktop has no AdMob).
    static inline const std::string ADMOB_ID_BANNER = "ca-app-pub-0000000000000000/0000000001";
    static inline const std::string ADMOB_ID_INTERSTITIAL = "ca-app-pub-0000000000000000/0000000002";

    // The server from the environment, without a trailing slash; "" when unset or not an
    // http or https address of a host (then with a Warning).
    static std::string serverFromEnvironment();
    // A server address as given, checked the same way.
    static std::string checkServer(const std::string& address);

    // The remote rotation list and games list on that server.
    static std::string telvariUrl(const std::string& server) { return server + ROTATION_LIST_PATH; }
    static std::string adsConfigUrl(const std::string& server) { return server + GAMES_LIST_PATH; }
    // The built-in games list (its pictures on server) and rotation list, as XML text.
    static std::string builtInGamesList(const std::string& server);
    static std::string builtInRotationList();

    // The whole start-up of the ad networks, in order: the AdMob adapter, the
    // cross-promotion network (built-in games list, then the remote one asked for), the
    // built-in rotation list, the remote rotation list, then both ad switches of the
    // device record. With an empty server nothing is asked for and both switches are
    // off. Answers whether ads are on.
    static bool initialiceAdNetworks(const std::string& server);
};
