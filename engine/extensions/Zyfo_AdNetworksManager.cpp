/*
 * Rotates banners, interstitials and incentivized videos over the registered ad networks. Each
 * kind has a list of network ids and an index to the slot whose turn it is; a search starts there,
 * passes slots whose network is absent or unsupported, and leaves the index after the slot it ends
 * on. The lists come from setters or from XML, given directly or loaded from a URL, and may name
 * networks that were not registered. Interstitial codes travel from the network through
 * callbackInterstitial() to the one stored callback. The frame loop calls update(), which eases
 * the banner towards the target set by tweenTo().
 */
#include "engine/extensions/Zyfo_AdNetworksManager.h"

#include <cmath>
#include <climits>
#include <cstring>

#include "engine/core/Zyfo_AbstractGameLoop.h"
#include "engine/extensions/Zyfo_AdNetworkTypes.h"
#include "engine/extensions/Zyfo_AdNetworksTypeEvents.h"
#include "engine/loader/Zyfo_Loader.h"
#include "engine/loader/Zyfo_TextLoader.h"
#include "engine/utils/Zyfo_NumberTools.h"
#include "engine/utils/Zyfo_XMLTools.h"

namespace {

// The words of a rotation list and the sections that take each (incentivized,
// interstitials, banners); matched with case.
struct Word {
    const char* word;
    int id;
    bool in[3];
};
// A word that its section does not take adds no slot: "heyzap" counts under interstitials but is
// dropped under banners.
constexpr Word kWords[] = {
    {"adMob", Zyfo_AdNetworkTypes::AD_MOB, {false, true, true}},
    {"adColony", Zyfo_AdNetworkTypes::AD_COLONY, {true, true, true}},
    {"iAd", Zyfo_AdNetworkTypes::IAD, {false, true, true}},
    {"telvari", Zyfo_AdNetworkTypes::TELVARI, {true, true, true}},
    {"heyzap", Zyfo_AdNetworkTypes::HEYZAP, {true, true, false}},
    {"chartboost", Zyfo_AdNetworkTypes::CHARTBOOST, {true, true, false}},
    {"pellatro", Zyfo_AdNetworkTypes::PELLATRO, {false, true, true}},
    {"adBuddiz", Zyfo_AdNetworkTypes::AD_BUDDIZ, {false, true, false}},
    {"vux", Zyfo_AdNetworkTypes::VUX, {false, true, false}},
    {"vungle", Zyfo_AdNetworkTypes::VUNGLE, {true, true, false}},
    {"ogury", Zyfo_AdNetworkTypes::OGURY, {false, true, false}},
    {"appNext", Zyfo_AdNetworkTypes::APP_NEXT, {false, true, false}},
    {"appLovin", Zyfo_AdNetworkTypes::APP_LOVIN, {false, true, true}},
    {"universal", Zyfo_AdNetworkTypes::UNIVERSAL, {false, true, true}},
    {"aerServ", Zyfo_AdNetworkTypes::AERSERV, {false, true, true}},
    {"supersonic", Zyfo_AdNetworkTypes::SUPERSONIC, {true, true, false}},
    {"nothing", Zyfo_AdNetworkTypes::NOTHING, {false, true, true}},
};
// The order must stay that of Word::in, because readSection() uses one section number for both.
constexpr const char* kSections[] = {"incentivized", "interstitials", "banners"};
constexpr const char* kFrequencies[] = {"frequent", "frequent2", "frequent3"};

// The slots of every section of that name under root, in document order.
std::vector<int> readSection(const pugi::xml_node& root, int section) {
    std::vector<int> ids;
    for (const auto& node : root.children(kSections[section])) {
        for (const auto& slot : node.children("adNetwork")) {
            const auto id = slot.attribute("id");
            if (!id) continue;
            for (const auto& w : kWords) {
                if (w.in[section] && std::strcmp(w.word, id.value()) == 0) {
                    // Ids are kept even when repeated or without a registered network, so a
                    // network named twice gets two turns in each round.
                    ids.push_back(w.id);
                    break;
                }
            }
        }
    }
    return ids;
}

}  // namespace

Zyfo_AdNetworksManager::Zyfo_AdNetworksManager(Zyfo_SingletonToken<Zyfo_AdNetworksManager>) {}

// The listener captures this, so it must not outlive the manager.
Zyfo_AdNetworksManager::~Zyfo_AdNetworksManager() { Zyfo_Loader::getInstance()->removeItemCompleteListener(this); }

Zyfo_AdNetworksManager* Zyfo_AdNetworksManager::getInstance() {
    // Owned by a shared_ptr (the frame loop's list holds it) that is never freed.
    static Zyfo_SingletonSlot<Zyfo_AdNetworksManager> slot;
    if (auto* instance = slot.get()) return instance;
    auto* holder = new std::shared_ptr<Zyfo_AdNetworksManager>(
        std::make_shared<Zyfo_AdNetworksManager>(Zyfo_SingletonToken<Zyfo_AdNetworksManager>{}));
    Zyfo_AbstractGameLoop::suscribeElement(*holder);
    return slot.publish(holder->get(), holder);
}

// ---- registry ----

bool Zyfo_AdNetworksManager::containAdNetwork(int idNetwork) const { return getAdNetwork(idNetwork) != nullptr; }

// A linear search by id that gives null when there is no match; the rotation relies on that null
// to pass a slot.
Zyfo_AdNetworksManager::NetworkPtr Zyfo_AdNetworksManager::getAdNetwork(int idNetwork) const {
    for (const auto& n : _listAdNetworks)
        if (n->idNetwork() == idNetwork) return n;
    return nullptr;
}

void Zyfo_AdNetworksManager::addAdNetwork(const NetworkPtr& network) {
    // Lookups go by id alone, so a second network with an id already taken is ignored and the
    // first one stays.
    if (!network || containAdNetwork(network->idNetwork())) return;
    _listAdNetworks.push_back(network);
}

// ---- searches ----

Zyfo_AdNetworksManager::NetworkPtr Zyfo_AdNetworksManager::networkAt(const std::vector<int>& list, int index) const {
    if (index < 0 || index >= static_cast<int>(list.size())) return nullptr;
    return getAdNetwork(list[index]);
}

// Wraps at the end of the list: with three slots, index 2 becomes 3 and then 0. On an empty list
// the index ends at 0, so the increment methods can be called before a list is set.
void Zyfo_AdNetworksManager::advance(int& index, const std::vector<int>& list) {
    ++index;
    if (index >= static_cast<int>(list.size())) index = 0;
}

bool Zyfo_AdNetworksManager::usableInterstitial(const NetworkPtr& n) const {
    return n && n->isSupported() && n->canUseInterstitial();
}

// start is the number of slots already tried in this round; 0 begins a new one. With the list iAd,
// adMob and only adMob registered, the first slot gives null, the index moves to 1, the second try
// finds adMob, and the index wraps to 0 before the banner is shown.
void Zyfo_AdNetworksManager::bannerSearch(int start) {
    const int length = static_cast<int>(_listBannersId.size());
    NetworkPtr n = networkAt(_listBannersId, _indexBannerAdNetwork);
    _contBannerTries = start + 1;
    while (!(n && n->isSupported()) && _contBannerTries < length) {
        // A NOTHING slot uses up the turn only when it is the first one tried. Reached later in
        // the round, it is passed like a slot without a network. With the list nothing, adMob, one
        // call shows nothing and the next shows adMob.
        if (_listBannersId[_indexBannerAdNetwork] == Zyfo_AdNetworkTypes::NOTHING && _contBannerTries == 1) {
            advance(_indexBannerAdNetwork, _listBannersId);
            return;
        }
        advance(_indexBannerAdNetwork, _listBannersId);
        n = networkAt(_listBannersId, _indexBannerAdNetwork);
        ++_contBannerTries;
    }
    advance(_indexBannerAdNetwork, _listBannersId);
    if (n) showBannerByIdNetwork(n->idNetwork());
}

// Works as bannerSearch() does, but a network must also allow interstitials to stop the search.
// The try count is kept in a member so that showNextInterstitialOnFail() can go on from it.
void Zyfo_AdNetworksManager::interstitialSearch(int start) {
    const int length = static_cast<int>(_listInterstitialId.size());
    NetworkPtr n = networkAt(_listInterstitialId, _indexInterstitialAdNetwork);
    _contInterstitialTries = start + 1;
    while (!usableInterstitial(n) && _contInterstitialTries < length) {
        if (_listInterstitialId[_indexInterstitialAdNetwork] == Zyfo_AdNetworkTypes::NOTHING &&
            _contInterstitialTries == 1) {
            // The index moves before the callback runs, because the receiver may ask for the next
            // interstitial at once and must then start at the following slot.
            advance(_indexInterstitialAdNetwork, _listInterstitialId);
            callbackInterstitial(Zyfo_AdNetworksTypeEvents::INTERSTITIAL_NOTHING);
            return;
        }
        advance(_indexInterstitialAdNetwork, _listInterstitialId);
        n = networkAt(_listInterstitialId, _indexInterstitialAdNetwork);
        ++_contInterstitialTries;
    }
    advance(_indexInterstitialAdNetwork, _listInterstitialId);
    if (n) showInterstitialByIdNetwork(n->idNetwork());
}

// ---- banners ----

void Zyfo_AdNetworksManager::setListBannersId(const std::vector<int>& ids) {
    _listBannersId = ids;
    _indexBannerAdNetwork = 0;
}

void Zyfo_AdNetworksManager::showBannerByIdNetwork(int idNetwork) {
    // The old banner is hidden while _actualBannerAdNetwork still points to it; after the
    // assignment below it could no longer be reached from here.
    hideActualBanner();
    auto n = getAdNetwork(idNetwork);
    if (n && n->isSupported()) {
        _actualBannerAdNetwork = n;
        n->showAd();
        // The network takes over the manager's position, which may have changed while another
        // banner, or none, was current.
        n->setX(_x);
        n->setY(_y);
        _visibleBanner = true;
    } else {
        _actualBannerAdNetwork = nullptr;
    }
}

void Zyfo_AdNetworksManager::showNextBanner() {
    if (_listBannersId.empty() || _listAdNetworks.empty()) return;
    bannerSearch(0);
}

void Zyfo_AdNetworksManager::showNextBannerOnBannerFail() {
    // Continues the round instead of starting a new one, so a run of failing networks ends once
    // the count reaches the list's length. With three slots and a first try that failed, the
    // search resumes with count 2 and can reach two more slots.
    if (_contBannerTries < static_cast<int>(_listBannersId.size())) bannerSearch(_contBannerTries);
}

void Zyfo_AdNetworksManager::hideActualBanner() {
    if (auto n = _actualBannerAdNetwork; n && n->isSupported()) {
        n->hideAd();
        _visibleBanner = false;
    }
}

void Zyfo_AdNetworksManager::destroyActualBanner() {
    if (auto n = _actualBannerAdNetwork; n && n->isSupported()) {
        n->removeAd();
        _visibleBanner = false;
    }
}

void Zyfo_AdNetworksManager::removeBannerByIdNetwork(int) {
    if (auto n = _actualBannerAdNetwork) n->removeAd();
}

// ---- incentivized videos ----

void Zyfo_AdNetworksManager::setListIncentivizedId(const std::vector<int>& ids) {
    _listIncentivizedId = ids;
    _indexIncentivizedAdNetwork = 0;
}

// When the network is missing or unsupported, the callback gets (false, 0, empty) at once, so the
// caller still has an answer.
void Zyfo_AdNetworksManager::showIncentivizedByIdNetwork(int idNetwork, const VideoCallback& callback,
                                                         const std::any& params) {
    auto n = getAdNetwork(idNetwork);
    if (n && n->isSupported()) {
        n->showVideoForVirtualCurrency(callback, params);
    } else if (callback) {
        callback(false, 0, std::any());
    }
}

// Returns the network without starting its video. If none is ready, the loop makes one full turn
// back to the starting slot and the index then moves on by one: with three slots and index 0 it
// ends at 1, and the result is null.
Zyfo_AdNetworksManager::NetworkPtr Zyfo_AdNetworksManager::getNextIncentivizedAdNetwork() {
    if (_listIncentivizedId.empty() || _listAdNetworks.empty()) return nullptr;
    const int length = static_cast<int>(_listIncentivizedId.size());
    auto ready = [](const NetworkPtr& n) { return n && n->isSupported() && n->isVideoForVirtualCurrencyReady(); };
    NetworkPtr n = networkAt(_listIncentivizedId, _indexIncentivizedAdNetwork);
    int count = 0;
    while (!ready(n) && count < length) {
        advance(_indexIncentivizedAdNetwork, _listIncentivizedId);
        n = networkAt(_listIncentivizedId, _indexIncentivizedAdNetwork);
        ++count;
    }
    advance(_indexIncentivizedAdNetwork, _listIncentivizedId);
    // Checked again because the loop also ends when the count runs out, with n possibly not ready.
    return ready(n) ? n : nullptr;
}

void Zyfo_AdNetworksManager::incrementIndexIncentivized() {
    advance(_indexIncentivizedAdNetwork, _listIncentivizedId);
}

// ---- interstitials ----

void Zyfo_AdNetworksManager::setListInterstitialsId(const std::vector<int>& ids) {
    _listInterstitialId = ids;
    _indexInterstitialAdNetwork = 0;
}

// Only makes the network current and starts its preload; _visibleInterstitial is not touched.
void Zyfo_AdNetworksManager::preloadInterstitialByIdNetwork(int idNetwork) {
    auto n = getAdNetwork(idNetwork);
    if (n && n->isSupported()) {
        _actualInterstitialAdNetwork = n;
        n->preloadInterstitialAd();
    } else {
        _actualInterstitialAdNetwork = nullptr;
    }
}

void Zyfo_AdNetworksManager::showInterstitialByIdNetwork(int idNetwork) {
    // The inner hide is used here, not hideInterstitial(), which would raise the serial and make
    // the request now being served look outdated.
    hideCurrentInterstitial();
    auto n = getAdNetwork(idNetwork);
    if (n && n->isSupported()) {
        // The state is set before the call, so it is already in place if the network reports a
        // code while still inside showInterstitialAd().
        _actualInterstitialAdNetwork = n;
        _visibleInterstitial = true;
        n->showInterstitialAd([this](const std::string& code) { callbackInterstitial(code); });
    } else {
        _actualInterstitialAdNetwork = nullptr;
    }
}

void Zyfo_AdNetworksManager::preloadNextInterstitial() {
    // Raised even when nothing can be preloaded, so a serial taken earlier is no longer current
    // after this call.
    ++_interstitialRequestSerial;
    if (_listInterstitialId.empty() || _listAdNetworks.empty()) return;
    const int length = static_cast<int>(_listInterstitialId.size());
    NetworkPtr n = networkAt(_listInterstitialId, _indexInterstitialAdNetwork);
    _contInterstitialTries = 1;
    // A slot without a registered network, as NOTHING normally is, ends the preload here and keeps
    // its turn for the next show.
    if (!n) return;
    // The index stays on the entry preloaded, where the next show starts.
    int index = _indexInterstitialAdNetwork;
    while (!usableInterstitial(n) && _contInterstitialTries < length) {
        advance(index, _listInterstitialId);
        n = networkAt(_listInterstitialId, index);
        ++_contInterstitialTries;
    }
    _indexInterstitialAdNetwork = index;
    if (n) preloadInterstitialByIdNetwork(n->idNetwork());
}

// tied has to be stored apart from the owner: an empty weak_ptr also reports expired, so without
// the flag a callback given with no owner would look like one whose owner is gone.
void Zyfo_AdNetworksManager::storeCallback(InterstitialCallback callback, std::weak_ptr<const void> owner, bool tied) {
    ++_interstitialRequestSerial;
    _callbackCallInterstitial = std::move(callback);
    _callbackOwner = std::move(owner);
    _callbackTied = tied;
}

void Zyfo_AdNetworksManager::showNextInterstitial(InterstitialCallback callback) {
    storeCallback(std::move(callback), {}, false);
    startInterstitialRequest();
}

void Zyfo_AdNetworksManager::showNextInterstitial(std::weak_ptr<const void> owner, InterstitialCallback callback) {
    storeCallback(std::move(callback), std::move(owner), true);
    startInterstitialRequest();
}

void Zyfo_AdNetworksManager::startInterstitialRequest() {
    if (_listInterstitialId.empty() || _listAdNetworks.empty()) {
        // With no list or no network there is nothing to search, so the failure is reported
        // directly.
        callbackInterstitial(Zyfo_AdNetworksTypeEvents::INTERSTITIAL_FAILED);
        return;
    }
    interstitialSearch(0);
}

// For callers that kept a serial and act later: it goes stale with the next show, preload or
// hideInterstitial(). If 4 was kept and hideInterstitial() raises the serial to 5, the answer is
// false. A tied request also ends with its owner.
bool Zyfo_AdNetworksManager::isInterstitialRequestCurrent(int serial) const {
    if (serial != _interstitialRequestSerial) return false;
    return !_callbackTied || !_callbackOwner.expired();
}

void Zyfo_AdNetworksManager::callbackInterstitial(const std::string& code) {
    if (!_callbackCallInterstitial) return;
    // The owner is checked at delivery, since it may have died between the request and the code;
    // the callback is then dropped without being called.
    if (_callbackTied && _callbackOwner.expired()) {
        _callbackCallInterstitial = nullptr;
        return;
    }
    // Calling the copy matters because a new request replaces the stored function, which would
    // otherwise be destroyed while it runs.
    auto callback = _callbackCallInterstitial;  // a receiver may ask for the next one
    callback(code);
}

// Gives the network at the rotation index, the one whose turn is next, and not
// _actualInterstitialAdNetwork. It is null for a slot without a registered network.
Zyfo_AdNetworksManager::NetworkPtr Zyfo_AdNetworksManager::getActualInterstitialAdNetwork() const {
    return networkAt(_listInterstitialId, _indexInterstitialAdNetwork);
}

bool Zyfo_AdNetworksManager::isNextInterstitialNothingToShow() const {
    return _indexInterstitialAdNetwork < static_cast<int>(_listInterstitialId.size()) &&
           _listInterstitialId[_indexInterstitialAdNetwork] == Zyfo_AdNetworkTypes::NOTHING;
}

void Zyfo_AdNetworksManager::incrementIndexInterstitial() {
    advance(_indexInterstitialAdNetwork, _listInterstitialId);
}

// Passes NOTHING slots only; a word whose network is not registered still stops it. The step limit
// ends the loop when the whole list is NOTHING. With nothing, nothing, adMob and index 0, the
// index ends at 2.
void Zyfo_AdNetworksManager::moveIndexToRealAdNetwork() {
    const int length = static_cast<int>(_listInterstitialId.size());
    for (int step = 0; step < length && isNextInterstitialNothingToShow(); ++step)
        advance(_indexInterstitialAdNetwork, _listInterstitialId);
}

// Goes on with the round of the last search, under the same stored callback and serial, until as
// many tries were made as the list has slots.
void Zyfo_AdNetworksManager::showNextInterstitialOnFail() {
    if (_contInterstitialTries < static_cast<int>(_listInterstitialId.size()))
        interstitialSearch(_contInterstitialTries);
}

void Zyfo_AdNetworksManager::hideCurrentInterstitial() {
    if (auto n = _actualInterstitialAdNetwork; n && n->isSupported()) {
        n->hideInterstitialAd();
        _visibleInterstitial = false;
    }
}

// Raising the serial also outdates a request that has not shown anything yet.
void Zyfo_AdNetworksManager::hideInterstitial() {
    ++_interstitialRequestSerial;
    hideCurrentInterstitial();
}

// ---- rotation lists ----

Zyfo_AdNetworksManager::RotationList Zyfo_AdNetworksManager::readAdNetworkList(const pugi::xml_node& list) {
    RotationList out;
    const auto root = Zyfo_XMLTools::rootOf(list);
    if (!root) return out;
    out.incentivized = readSection(root, 0);
    // Attributes are read from every interstitials section, so a later section overrides an
    // earlier one. Text that is not a number gives 0, while a missing attribute leaves the value
    // unset.
    for (const auto& section : root.children(kSections[1])) {
        for (int i = 0; i < 3; ++i) {
            const auto attr = section.attribute(kFrequencies[i]);
            if (!attr) continue;
            const auto number = Zyfo_XMLTools::readNumber(attr.value());
            if (!number) {
                out.frequent[i] = 0;
            } else if (std::trunc(*number) >= static_cast<double>(INT_MIN) &&
                       std::trunc(*number) <= static_cast<double>(INT_MAX)) {
                out.frequent[i] = Zyfo_NumberTools::toInt(*number);
            }
            // A number beyond the int range counts as absent.
        }
    }
    out.interstitials = readSection(root, 1);
    out.banners = readSection(root, 2);
    return out;
}

// The three lists are replaced even by empty ones, and their indexes return to 0. A frequency
// changes only if the XML gave one, so the earlier number otherwise stays.
void Zyfo_AdNetworksManager::loadAdNetwokListFromXML(const pugi::xml_node& list) {
    const RotationList read = readAdNetworkList(list);
    setListIncentivizedId(read.incentivized);
    if (read.frequent[0]) _frequentShowInterstitial = *read.frequent[0];
    if (read.frequent[1]) _frequentShowInterstitial2 = *read.frequent[1];
    if (read.frequent[2]) _frequentShowInterstitial3 = *read.frequent[2];
    setListInterstitialsId(read.interstitials);
    setListBannersId(read.banners);
}

bool Zyfo_AdNetworksManager::loadAdNetwokListFromText(const std::string& text) {
    pugi::xml_document doc;
    // Text that does not parse leaves the current lists and frequencies as they were.
    if (!Zyfo_XMLTools::parseDocument(text, doc)) return false;
    loadAdNetwokListFromXML(doc);
    return true;
}

void Zyfo_AdNetworksManager::loadXMLAdNetworkFromURL(const std::string& url) {
    // The id is not reset after success or failure, so later calls do nothing, whatever URL they
    // give.
    if (_idUrlLoader != -1) return;
    auto* loader = Zyfo_Loader::getInstance();
    _idUrlLoader = loader->addItem(std::make_shared<Zyfo_TextLoader>(url));
    // Added before loading starts, so a completion reported during loadResources() is not missed.
    loader->addItemCompleteListener(this, [this](Zyfo_ItemCompleteEvent& e) { onItemComplete(e.id(), e.status()); });
    loader->loadResources({_idUrlLoader});
}

void Zyfo_AdNetworksManager::onItemComplete(int id, int status) {
    auto* loader = Zyfo_Loader::getInstance();
    // The listener also hears of other items, so the state of this manager's own item is checked
    // and not just the event's id.
    if (loader->checkCompleteStateByVector({_idUrlLoader})) {
        loader->removeItemCompleteListener(this);
        if (auto text = loader->getTextById(_idUrlLoader)) loadAdNetwokListFromText(*text);
    } else if (id == _idUrlLoader && status == Zyfo_ItemStatusTypes::ERROR) {
        // Lists are asked for once per run: the built-in one stays.
        loader->removeItemCompleteListener(this);
    }
}

// ---- banner position ----

void Zyfo_AdNetworksManager::tweenTo(int x, int y) {
    _xTo = x;
    _yTo = y;
    _xActual = _x;
    _yActual = _y;
    _inTweening = true;
}

void Zyfo_AdNetworksManager::setX(int x) {
    _x = x;
    if (_actualBannerAdNetwork) _actualBannerAdNetwork->setX(x);
}

void Zyfo_AdNetworksManager::setY(int y) {
    _y = y;
    if (_actualBannerAdNetwork) _actualBannerAdNetwork->setY(y);
}

void Zyfo_AdNetworksManager::update() {
    if (!_inTweening) return;
    // Each frame covers 15% of the distance left: from 0 to 100, _xActual becomes 15 and then
    // 27.75. The steps keep shrinking, so the target would not be reached exactly without the snap
    // below.
    _xActual += 0.15 * (_xTo - _xActual);
    _yActual += 0.15 * (_yTo - _yActual);
    setX(Zyfo_NumberTools::toInt(_xActual));
    setY(Zyfo_NumberTools::toInt(_yActual));
    // Each axis snaps by itself once less than 2 away; the tween goes on until both rest on their
    // targets.
    if (std::fabs(_xTo - _xActual) < 2) {
        setX(_xTo);
        _xActual = _x;
    }
    if (std::fabs(_yTo - _yActual) < 2) {
        setY(_yTo);
        _yActual = _y;
    }
    if (_x == _xTo && _y == _yTo) _inTweening = false;
}

void Zyfo_AdNetworksManager::destroy() {
    // Leaving the frame loop stops update(), and with it a banner tween still under way.
    if (auto self = sharedAs<ICommonBehaviour>()) Zyfo_AbstractGameLoop::unsuscribeElement(self);
}
