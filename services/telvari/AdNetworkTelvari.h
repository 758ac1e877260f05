// The maker's own cross-promotion network: full-screen interstitials and banners that
// show a picture of one of the maker's other games; a press opens that game's store page.
// Which games, in which order, comes from a games list: a built-in one given at
// construction (params[0], a pugi::xml_document held by shared_ptr, or its text as a
// std::string) and the remote one at id1, fetched once per run. id2 is not used.
//
// Pictures go through the engine loader: one item per game, loaded again after a
// failure (never while its load is still running), and given up after MAX_PICTURE_FAILURES
// failed loads. A picture that arrives after its request ended (another turn, a hide, a
// screen that has been left) is only kept for the game's next turn.
//
// The views stand on the SYSTEM layer, in two containers of their own.
#pragma once
#include <any>
#include <memory>
#include <string>
#include <vector>

#include <pugixml.hpp>

#include "engine/extensions/Zyfo_AbstractAdNetwork.h"
#include "platform/display.h"
#include "services/telvari/AdNetworkTelvariData.h"

class AdNetworkTelvariInterstitial;
class AdNetworkTelvariBanner;

class AdNetworkTelvari : public Zyfo_AbstractAdNetwork {
public:
    static inline const std::string AD_NETWORK_ID = "Telvari";
    static constexpr int MAX_PICTURE_FAILURES = 3;

    using GamePtr = std::shared_ptr<AdNetworkTelvariData>;
    using Games = std::vector<GamePtr>;
    struct GamesList {
        Games interstitials;
        Games banners;
    };

    AdNetworkTelvari(int idNetwork, std::string id1, std::string id2, std::vector<std::any> params);
    ~AdNetworkTelvari() override;

    void init() override;
    void showInterstitialAd(InterstitialCallback callback) override;
    void hideInterstitialAd() override;
    void showAd() override;
    void hideAd() override;
    void removeAd() override;

    // The remote games list, once per network; a blank url asks for nothing.
    void loadXMLInHouseAdsFromURL(const std::string& url);
    // Replaces both lists of games with those of the document (or its root element).
    void loadInHouseAdsListFromXML(const pugi::xml_node& list);
    // The same from text; false, changing nothing, when the text does not parse. A text
    // without markup empties both lists.
    bool loadInHouseAdsListFromText(const std::string& text);
    // What a games-list document gives, without applying it.
    static GamesList readGamesList(const pugi::xml_node& list);
    void setListInterstitialGames(Games games);
    void setListBannerGames(Games games);
    // Reports INTERSTITIAL_CLOSED to the stored callback.
    void closeInterstitial();

    // A press on a view: the events, then the game's page in the browser when its
    // address may be opened (otherwise a Warning). kind is "interstitial" or "banner".
    void openGamePage(const AdNetworkTelvariData& game, const std::string& kind);

    const Games& listInterstitialGames() const { return _listInterstitialGames; }
    const Games& listBannerGames() const { return _listBannerGames; }
    const GamePtr& actualInterstitialGame() const { return _actualInterstitialGame; }
    const GamePtr& actualBannerGame() const { return _actualBannerGame; }
    const std::shared_ptr<AdNetworkTelvariInterstitial>& interstitialView() const { return _bannerInterstitial; }
    const std::shared_ptr<AdNetworkTelvariBanner>& bannerView() const { return _bannerWindow; }
    const std::shared_ptr<rt::Sprite>& containerInterstitial() const { return _containerInterstitial; }
    const std::shared_ptr<rt::Sprite>& containerBanner() const { return _containerBanner; }
    int idUrlLoader() const { return _idUrlLoader; }

private:
    enum class Kind { INTERSTITIAL, BANNER };
    void requestPicture(const GamePtr& game, Kind kind);
    void onPictureEnded(int id, int status, Kind kind);
    void onListEnded();
    void showWindow();
    void showBanner();
    void track(const std::string& label, const AdNetworkTelvariData& game);

    int _idUrlLoader = -1;
    int _indexInterstitialGame = 0;
    int _indexBannerGame = 0;
    GamePtr _actualInterstitialGame;
    GamePtr _actualBannerGame;
    std::shared_ptr<rt::Sprite> _containerInterstitial;
    std::shared_ptr<rt::Sprite> _containerBanner;
    std::shared_ptr<AdNetworkTelvariInterstitial> _bannerInterstitial;
    std::shared_ptr<AdNetworkTelvariBanner> _bannerWindow;
    Games _listInterstitialGames;
    Games _listBannerGames;
    // A turn whose picture is still on its way, and the interstitial request it serves.
    bool _waitingInterstitial = false;
    int _interstitialSerial = -1;
    bool _waitingBanner = false;
};
