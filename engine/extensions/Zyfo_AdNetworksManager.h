// The run's ad coordinator. The shell registers the networks the game has and gives the
// rotation lists (a built-in one, then the remote one once it arrives); the screens then
// ask only for the next banner and the next interstitial. Each of the three rotations
// (incentivized, interstitials, banners) is a list of network ids with its own index: a
// search skips ids without a usable network, a network that fails hands over to the
// following entry, and the interstitial result codes go to whoever asked last.
//
// The manager lives for the whole run and holds its networks. Its callbacks may be tied
// to their owner's lifetime (showNextInterstitial with an owner): once the owner is gone
// no code reaches it.
#pragma once
#include <any>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <pugixml.hpp>

#include "engine/core/ICommonBehaviour.h"
#include "engine/core/Zyfo_Singleton.h"
#include "engine/extensions/Zyfo_AbstractAdNetwork.h"
#include "platform/object.h"

class Zyfo_AdNetworksManager : public rt::Object, public ICommonBehaviour {
public:
    using InterstitialCallback = Zyfo_AbstractAdNetwork::InterstitialCallback;
    using VideoCallback = Zyfo_AbstractAdNetwork::VideoCallback;
    using NetworkPtr = std::shared_ptr<Zyfo_AbstractAdNetwork>;

    // What one rotation-list document gives. A frequency is none when the document does
    // not set it (absent, or a number outside the int range).
    struct RotationList {
        std::vector<int> incentivized;
        std::vector<int> interstitials;
        std::vector<int> banners;
        std::optional<int> frequent[3];
    };

    explicit Zyfo_AdNetworksManager(Zyfo_SingletonToken<Zyfo_AdNetworksManager>);
    ~Zyfo_AdNetworksManager() override;

    // The one manager; the first call makes it and subscribes it to the frame loop.
    static Zyfo_AdNetworksManager* getInstance();

    // The banner switch, set by the playing screen; the manager itself never reads it.
    bool canShowBanner() const { return _canShowBanner; }
    void setCanShowBanner(bool v) { _canShowBanner = v; }

    int frequentShowInterstitial() const { return _frequentShowInterstitial; }
    void setFrequentShowInterstitial(int v) { _frequentShowInterstitial = v; }
    int frequentShowInterstitial2() const { return _frequentShowInterstitial2; }
    void setFrequentShowInterstitial2(int v) { _frequentShowInterstitial2 = v; }
    int frequentShowInterstitial3() const { return _frequentShowInterstitial3; }
    void setFrequentShowInterstitial3(int v) { _frequentShowInterstitial3 = v; }

    // ---- registry ----
    bool containAdNetwork(int idNetwork) const;
    // The first registered network with that id, or null.
    NetworkPtr getAdNetwork(int idNetwork) const;
    // Appends the network unless it is null or its id is already registered.
    void addAdNetwork(const NetworkPtr& network);

    // ---- banners ----
    void setListBannersId(const std::vector<int>& ids);
    void showBannerByIdNetwork(int idNetwork);
    void showNextBanner();
    // A banner network's failure: the search goes on from the running count.
    void showNextBannerOnBannerFail();
    void hideActualBanner();
    void destroyActualBanner();
    void removeBannerByIdNetwork(int idNetwork);

    // ---- incentivized videos ----
    void setListIncentivizedId(const std::vector<int>& ids);
    void showIncentivizedByIdNetwork(int idNetwork, const VideoCallback& callback, const std::any& params);
    NetworkPtr getNextIncentivizedAdNetwork();
    void incrementIndexIncentivized();

    // ---- interstitials ----
    void setListInterstitialsId(const std::vector<int>& ids);
    void preloadInterstitialByIdNetwork(int idNetwork);
    void showInterstitialByIdNetwork(int idNetwork);
    // Ends any earlier request, then preloads at the entry where the next show starts.
    void preloadNextInterstitial();
    // Ends any earlier request and stores callback (also an empty one) as the receiver of
    // every interstitial code until the next request. FAILED and NOTHING arrive inside
    // the call; SUCCESS may too.
    void showNextInterstitial(InterstitialCallback callback = nullptr);
    // The same, with the callback tied to owner: once owner is gone it is dropped unheard.
    void showNextInterstitial(std::weak_ptr<const void> owner, InterstitialCallback callback);
    NetworkPtr getActualInterstitialAdNetwork() const;
    bool isNextInterstitialNothingToShow() const;
    void incrementIndexInterstitial();
    void moveIndexToRealAdNetwork();
    // An interstitial network's failure: the search goes on from the running count.
    void showNextInterstitialOnFail();
    // Ends the current request and hides the current interstitial.
    void hideInterstitial();

    // The serial of the current interstitial request. Every showNextInterstitial,
    // preloadNextInterstitial and hideInterstitial starts a new one, so a network can
    // tell whether a late result still belongs to the request that asked for it.
    int interstitialRequestSerial() const { return _interstitialRequestSerial; }
    // serial is the current request and its requester, when tied to an owner, still lives.
    bool isInterstitialRequestCurrent(int serial) const;

    // ---- rotation lists ----
    // The remote list: the first call of the run registers a text item with the engine
    // loader and reads it when it arrives; every later call does nothing.
    void loadXMLAdNetworkFromURL(const std::string& url);
    // Applies a rotation-list document (or its root element): the three lists replaced
    // whole, each index 0, the frequencies it sets.
    void loadAdNetwokListFromXML(const pugi::xml_node& list);
    // The same from text; false, changing nothing, when the text does not parse. A text
    // without markup empties the three lists.
    bool loadAdNetwokListFromText(const std::string& text);
    // What a rotation-list document gives, without applying it.
    static RotationList readAdNetworkList(const pugi::xml_node& list);
    // The loader id of the remote list, -1 until it is requested.
    int idUrlLoader() const { return _idUrlLoader; }

    // ---- banner position ----
    void tweenTo(int x, int y);
    void setX(int x);
    void setY(int y);
    int getX() const { return _x; }
    int getY() const { return _y; }
    bool inTweening() const { return _inTweening; }
    void setInTweening(bool v) { _inTweening = v; }
    bool visibleBanner() const { return _visibleBanner; }
    bool visibleInterstitial() const { return _visibleInterstitial; }

    // Rotation state, for tests and diagnostics.
    const std::vector<int>& listBannersId() const { return _listBannersId; }
    const std::vector<int>& listInterstitialId() const { return _listInterstitialId; }
    const std::vector<int>& listIncentivizedId() const { return _listIncentivizedId; }
    int indexBannerAdNetwork() const { return _indexBannerAdNetwork; }
    int indexInterstitialAdNetwork() const { return _indexInterstitialAdNetwork; }
    int indexIncentivizedAdNetwork() const { return _indexIncentivizedAdNetwork; }
    const NetworkPtr& actualBannerAdNetwork() const { return _actualBannerAdNetwork; }
    const NetworkPtr& actualInterstitialAdNetwork() const { return _actualInterstitialAdNetwork; }

    // One step of the eased banner move.
    void update() override;
    // Leaves the frame loop.
    void destroy() override;

private:
    NetworkPtr networkAt(const std::vector<int>& list, int index) const;
    static void advance(int& index, const std::vector<int>& list);
    bool usableInterstitial(const NetworkPtr& n) const;
    void bannerSearch(int start);
    void interstitialSearch(int start);
    void hideCurrentInterstitial();
    void storeCallback(InterstitialCallback callback, std::weak_ptr<const void> owner, bool tied);
    void startInterstitialRequest();
    // The relay every network gets: hands the code on to the stored callback.
    void callbackInterstitial(const std::string& code);
    void onItemComplete(int id, int status);

    std::vector<NetworkPtr> _listAdNetworks;
    int _indexIncentivizedAdNetwork = 0;
    std::vector<int> _listIncentivizedId;
    NetworkPtr _actualInterstitialAdNetwork;
    int _indexInterstitialAdNetwork = 0;
    std::vector<int> _listInterstitialId;
    bool _visibleInterstitial = false;
    NetworkPtr _actualBannerAdNetwork;
    int _indexBannerAdNetwork = 0;
    std::vector<int> _listBannersId;
    int _x = 0;
    int _y = 0;
    bool _visibleBanner = false;
    bool _inTweening = false;
    int _xTo = 0;
    int _yTo = 0;
    double _xActual = 0;
    double _yActual = 0;
    bool _canShowBanner = false;
    int _contBannerTries = 0;
    int _contInterstitialTries = 0;
    int _idUrlLoader = -1;
    InterstitialCallback _callbackCallInterstitial;
    std::weak_ptr<const void> _callbackOwner;
    bool _callbackTied = false;
    int _interstitialRequestSerial = 0;
    int _frequentShowInterstitial = 1;
    int _frequentShowInterstitial2 = 1;
    int _frequentShowInterstitial3 = 1;
};
