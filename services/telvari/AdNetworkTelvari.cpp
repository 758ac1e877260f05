/*
 * Rotates through two lists of games and shows one picture per request, as an interstitial or as a
 * banner. init registers the picture listeners, applies the list given in the parameters and then
 * asks for the remote one, which replaces both lists when it arrives. A show call takes the next
 * game and either displays its picture at once or marks the request as waiting and starts the
 * load. onPictureEnded later stores the picture in the shared game data and shows it only if that
 * game is still the current one and its request still waits. Hiding clears the waiting mark, so a
 * late picture opens nothing.
 */
#include "services/telvari/AdNetworkTelvari.h"

#include "engine/core/Zyfo_Make.h"
#include "engine/extensions/Zyfo_AdNetworksManager.h"
#include "engine/extensions/Zyfo_AdNetworksTypeEvents.h"
#include "engine/extensions/Zyfo_Ganalytics.h"
#include "engine/loader/Zyfo_ItemLoader.h"
#include "engine/loader/Zyfo_Loader.h"
#include "engine/loader/Zyfo_TextLoader.h"
#include "engine/stage/Zyfo_Stage.h"
#include "engine/stage/Zyfo_StageLayerTypes.h"
#include "engine/system/debug/console/Zyfo_Console.h"
#include "engine/system/debug/console/Zyfo_ConsoleMessageTypes.h"
#include "engine/utils/Zyfo_NumberTools.h"
#include "engine/utils/Zyfo_SpriteTools.h"
#include "engine/utils/Zyfo_StringTools.h"
#include "engine/utils/Zyfo_WebTools.h"
#include "engine/utils/Zyfo_XMLTools.h"
#include "services/telvari/AdNetworkTelvariBanner.h"
#include "services/telvari/AdNetworkTelvariInterstitial.h"

namespace {

Zyfo_Ganalytics* analytics() { return Zyfo_Ganalytics::getInstance(); }
Zyfo_AdNetworksManager* manager() { return Zyfo_AdNetworksManager::getInstance(); }

void warn(const std::string& origin, const std::string& message) {
    Zyfo_Console::getInstance()->addLog("AdNetworkTelvari::" + origin, message, Zyfo_ConsoleMessageTypes::WARNING);
}

// A remote text as it may go into a log line: printable ASCII, at most 64 characters.
std::string printable(const std::string& text) {
    std::string out;
    for (unsigned char c : text) {
        // The length is tested before a byte is added: 64 bytes pass unchanged, while 65 give the
        // first 64 and three dots. A multi-byte UTF-8 character becomes one question mark per
        // byte.
        if (out.size() >= 64) return out + "...";
        out += (c >= 0x20 && c < 0x7F) ? static_cast<char>(c) : '?';
    }
    return out;
}

// A colour attribute: a number from 0 to 0xFFFFFF, its integer part kept; anything else
// (missing, no number, out of range) is 0.
int readColor(const pugi::xml_node& game, const char* name) {
    const auto attr = game.attribute(name);
    if (!attr) return 0;
    const auto number = Zyfo_XMLTools::readNumber(attr.value());
    // The upper bound is exclusive and tested before the fraction is dropped, so 16777215.5 still
    // passes and 16777216 gives 0.
    if (!number || *number < 0 || *number >= 0x1000000) return 0;
    return Zyfo_NumberTools::toInt(*number);
}

// An anchor attribute: one of the three words, otherwise the empty text.
std::string readAnchor(const pugi::xml_node& game, const char* name, const std::string& a, const std::string& b,
                       const std::string& c) {
    const std::string value = game.attribute(name).value();
    return value == a || value == b || value == c ? value : std::string();
}

// Sections of the same name are joined in document order, which is also the order of the turns.
AdNetworkTelvari::Games readSection(const pugi::xml_node& root, const char* section, bool interstitial) {
    AdNetworkTelvari::Games games;
    for (const auto& node : root.children(section)) {
        for (const auto& game : node.children("game")) {
            const auto id = game.attribute("idGame");
            const auto image = game.attribute("urlImage");
            const auto click = game.attribute("urlClick");
            // Only the presence of the three attributes is tested; an attribute that is there but
            // empty still lets the game in.
            if (!id || !image || !click) continue;
            auto data = std::make_shared<AdNetworkTelvariData>(id.value(), image.value(), click.value());
            if (interstitial) {
                data->colorLine = readColor(game, "colorLine");
                data->colorBg = readColor(game, "colorBg");
            } else {
                data->anchorX = readAnchor(game, "anchorX", AdNetworkTelvariData::ANCHOR_X_LEFT,
                                           AdNetworkTelvariData::ANCHOR_X_CENTER, AdNetworkTelvariData::ANCHOR_X_RIGHT);
                data->anchorY = readAnchor(game, "anchorY", AdNetworkTelvariData::ANCHOR_Y_TOP,
                                           AdNetworkTelvariData::ANCHOR_Y_CENTER, AdNetworkTelvariData::ANCHOR_Y_BOTTOM);
            }
            games.push_back(std::move(data));
        }
    }
    return games;
}

// The game takes its turn: the one at index, the index moved on with a wrap.
AdNetworkTelvari::GamePtr takeTurn(const AdNetworkTelvari::Games& games, int& index) {
    // The list must not be empty, since index 0 is read without a further test; both show calls
    // check this first. With three games and index 2, the third game is returned and the index
    // wraps to 0.
    if (index < 0 || index >= static_cast<int>(games.size())) index = 0;
    auto game = games[index];
    if (++index >= static_cast<int>(games.size())) index = 0;
    return game;
}

}  // namespace

AdNetworkTelvari::AdNetworkTelvari(int idNetwork, std::string id1, std::string id2, std::vector<std::any> params)
    : Zyfo_AbstractAdNetwork(idNetwork, std::move(id1), std::move(id2), std::move(params)) {}

// The listeners are registered under the addresses of these members, so they have to go before the
// members do.
AdNetworkTelvari::~AdNetworkTelvari() {
    auto* loader = Zyfo_Loader::getInstance();
    loader->removeItemCompleteListener(&_containerInterstitial);
    loader->removeItemCompleteListener(&_containerBanner);
    loader->removeItemCompleteListener(&_idUrlLoader);
}

void AdNetworkTelvari::init() {
    _idUrlLoader = -1;
    _isSupported = true;
    _containerInterstitial = std::make_shared<rt::Sprite>();
    _containerBanner = std::make_shared<rt::Sprite>();
    // The listeners hold only a weak pointer, so a registration in the loader does not keep the
    // network alive.
    std::weak_ptr<AdNetworkTelvari> weak = sharedAs<AdNetworkTelvari>();
    auto* loader = Zyfo_Loader::getInstance();
    loader->addItemCompleteListener(&_containerInterstitial, [weak](Zyfo_ItemCompleteEvent& e) {
        if (auto self = weak.lock()) self->onPictureEnded(e.id(), e.status(), Kind::INTERSTITIAL);
    });
    loader->addItemCompleteListener(&_containerBanner, [weak](Zyfo_ItemCompleteEvent& e) {
        if (auto self = weak.lock()) self->onPictureEnded(e.id(), e.status(), Kind::BANNER);
    });
    Zyfo_Console::getInstance()->addLog("TelvariAds Support", "", "Log");
    if (!_params.empty()) {
        // The pointer form of any_cast gives null on another type instead of throwing. The type
        // must match exactly: a string literal stored as const char* is taken for neither form and
        // leaves the lists empty.
        if (const auto* doc = std::any_cast<std::shared_ptr<pugi::xml_document>>(&_params[0]); doc && *doc)
            loadInHouseAdsListFromXML(**doc);
        else if (const auto* text = std::any_cast<std::string>(&_params[0]))
            loadInHouseAdsListFromText(*text);
    }
    // Comes after the built-in list, so that a remote list replaces it and not the other way
    // round.
    loadXMLInHouseAdsFromURL(_id1);
    analytics()->adNetworkSupport(AD_NETWORK_ID);
}

// ---- games lists ----

AdNetworkTelvari::GamesList AdNetworkTelvari::readGamesList(const pugi::xml_node& list) {
    GamesList out;
    const auto root = Zyfo_XMLTools::rootOf(list);
    // A document without a root gives two empty lists, and applying that result clears the games
    // held so far.
    if (!root) return out;
    out.interstitials = readSection(root, "interstitials", true);
    out.banners = readSection(root, "banners", false);
    return out;
}

void AdNetworkTelvari::loadInHouseAdsListFromXML(const pugi::xml_node& list) {
    GamesList read = readGamesList(list);
    setListInterstitialGames(std::move(read.interstitials));
    setListBannerGames(std::move(read.banners));
}

bool AdNetworkTelvari::loadInHouseAdsListFromText(const std::string& text) {
    pugi::xml_document doc;
    if (!Zyfo_XMLTools::parseDocument(text, doc)) return false;
    loadInHouseAdsListFromXML(doc);
    return true;
}

void AdNetworkTelvari::setListInterstitialGames(Games games) {
    _listInterstitialGames = std::move(games);
    // The old index belongs to the replaced list, so the turns start again at the first game. The
    // current game is a separate shared pointer and survives the replacement.
    _indexInterstitialGame = 0;
}

void AdNetworkTelvari::setListBannerGames(Games games) {
    _listBannerGames = std::move(games);
    _indexBannerGame = 0;
}

void AdNetworkTelvari::loadXMLInHouseAdsFromURL(const std::string& url) {
    // The id stays set after a failed load too, which is what limits the request to one. A blank
    // address returns before the id is set, so a later call with a usable one can still load.
    if (_idUrlLoader != -1) return;
    if (!Zyfo_StringTools::validateString(url)) {
        Zyfo_Console::getInstance()->addLog("TelvariAds", "no remote games list", "Log");
        return;
    }
    auto* loader = Zyfo_Loader::getInstance();
    _idUrlLoader = loader->addItem(std::make_shared<Zyfo_TextLoader>(url));
    std::weak_ptr<AdNetworkTelvari> weak = sharedAs<AdNetworkTelvari>();
    // Only an error of the list's own item ends the listening here. Other events go on to
    // onListEnded, which checks for itself whether the list is complete.
    loader->addItemCompleteListener(&_idUrlLoader, [weak](Zyfo_ItemCompleteEvent& e) {
        auto self = weak.lock();
        if (!self) return;
        if (e.id() == self->_idUrlLoader && e.status() == Zyfo_ItemStatusTypes::ERROR)
            Zyfo_Loader::getInstance()->removeItemCompleteListener(&self->_idUrlLoader);  // once per run
        else
            self->onListEnded();
    });
    loader->loadResources({_idUrlLoader});
}

void AdNetworkTelvari::onListEnded() {
    auto* loader = Zyfo_Loader::getInstance();
    if (!loader->checkCompleteStateByVector({_idUrlLoader})) return;
    // Removed before the text is applied, so later loader events cannot apply the list again and
    // restart the turns.
    loader->removeItemCompleteListener(&_idUrlLoader);
    if (auto text = loader->getTextById(_idUrlLoader)) loadInHouseAdsListFromText(*text);
}

// ---- pictures ----

void AdNetworkTelvari::track(const std::string& label, const AdNetworkTelvariData& game) {
    analytics()->trackEvent("AdNetwork", AD_NETWORK_ID, label + ":" + game.idGame);
}

// Starts or repeats the load of a game's picture. The caller sets its waiting mark first, so a
// load that ends during this call is still shown.
void AdNetworkTelvari::requestPicture(const GamePtr& game, Kind kind) {
    auto* loader = Zyfo_Loader::getInstance();
    // One download at a time per game, and none once it has failed too often.
    if (game->idUrlLoader != -1 && loader->isItemInProgress(game->idUrlLoader)) return;
    // With the limit of 3, a game whose count has reached 3 still takes its turn but starts no
    // load.
    if (game->failedLoads >= MAX_PICTURE_FAILURES) return;
    if (kind == Kind::INTERSTITIAL) {
        track("load interstitial", *game);
        analytics()->loadInterstitial(AD_NETWORK_ID);
    } else {
        track("load banner", *game);
        analytics()->loadBanner(AD_NETWORK_ID);
    }
    // The loader item is created once and its id kept, so a retry reloads the same item and
    // onPictureEnded can find the game by that id.
    if (game->idUrlLoader == -1) game->idUrlLoader = loader->addItem(std::make_shared<Zyfo_ItemLoader>(game->urlImage));
    loader->loadResources({game->idUrlLoader});
    // A load that could not even begin (an unusable address) counts as a failed one.
    if (!loader->isItemInProgress(game->idUrlLoader) &&
        loader->getStatusById(game->idUrlLoader) != Zyfo_ItemStatusTypes::COMPLETE)
        ++game->failedLoads;
}

// Handles the end of a load for one kind of ad; an id that belongs to no game of that kind is
// ignored.
void AdNetworkTelvari::onPictureEnded(int id, int status, Kind kind) {
    const Games& list = kind == Kind::INTERSTITIAL ? _listInterstitialGames : _listBannerGames;
    const GamePtr& actual = kind == Kind::INTERSTITIAL ? _actualInterstitialGame : _actualBannerGame;
    // The current game is looked at before the list, because the remote list may have replaced the
    // one it came from while its picture was loading.
    GamePtr game = actual && actual->idUrlLoader == id ? actual : nullptr;
    for (size_t i = 0; !game && i < list.size(); ++i)
        if (list[i]->idUrlLoader == id) game = list[i];
    // A game that already has its picture is left alone, so a repeated event cannot replace it or
    // count as a failure.
    if (!game || game->displayObject) return;

    auto* loader = Zyfo_Loader::getInstance();
    std::shared_ptr<rt::Bitmap> picture;
    if (status == Zyfo_ItemStatusTypes::COMPLETE) {
        // The cast gives null for content that is not a bitmap. Such content, like a bitmap
        // without data or with a zero side, is then counted as a failed load although the download
        // completed.
        picture = std::dynamic_pointer_cast<rt::Bitmap>(loader->getLoaderContentById(id));
        if (picture && (!picture->bitmapData() || picture->bitmapData()->width() <= 0 ||
                        picture->bitmapData()->height() <= 0))
            picture.reset();
        if (!picture) warn("onPictureEnded", "The picture of " + printable(game->idGame) + " is not a usable picture");
    }
    if (!picture) {
        // Testing for equality logs the warning when the count reaches the limit, for example from
        // 2 to 3, and not on earlier failures.
        if (++game->failedLoads == MAX_PICTURE_FAILURES)
            warn("onPictureEnded", "The picture of " + printable(game->idGame) + " is not asked for again");
        return;
    }
    game->displayObject = picture;
    if (game != actual) return;  // kept for the game's next turn
    if (kind == Kind::INTERSTITIAL) {
        // The serial taken at the request must still be the manager's current one; otherwise the
        // picture stays stored and no window opens.
        if (_waitingInterstitial && manager()->isInterstitialRequestCurrent(_interstitialSerial)) showWindow();
        // Needed for an outdated request, where showWindow, which clears the mark through
        // hideInterstitialAd, is not called.
        _waitingInterstitial = false;
    } else if (_waitingBanner) {
        showBanner();
    }
}

// ---- interstitials ----

void AdNetworkTelvari::showInterstitialAd(InterstitialCallback callback) {
    Zyfo_AbstractAdNetwork::showInterstitialAd(std::move(callback));
    _waitingInterstitial = false;
    if (_listInterstitialGames.empty()) return;
    // The turn is used up even if the picture is not there yet, so a game whose picture fails does
    // not hold back the next one.
    auto game = takeTurn(_listInterstitialGames, _indexInterstitialGame);
    _typeAdRequest = TYPE_AD_INTERSTITIAL;
    _actualInterstitialGame = game;
    // Remembered before any load starts, because onPictureEnded compares it when the picture
    // arrives.
    _interstitialSerial = manager()->interstitialRequestSerial();
    if (game->displayObject) {
        showWindow();
    } else {
        _waitingInterstitial = true;
        requestPicture(game, Kind::INTERSTITIAL);
    }
}

void AdNetworkTelvari::showWindow() {
    // The old view goes first: hiding also takes the container off the stage and empties it, so
    // doing it later would remove the new window.
    hideInterstitialAd();
    Zyfo_Stage::addElement(_containerInterstitial, Zyfo_StageLayerTypes::SYSTEM, true);
    auto game = _actualInterstitialGame;
    if (!game || !game->displayObject) return;
    track("success interstitial", *game);
    analytics()->successInterstitial(AD_NETWORK_ID);
    _bannerInterstitial = zyfo::make<AdNetworkTelvariInterstitial>(sharedAs<AdNetworkTelvari>(), game);
    _containerInterstitial->addChild(_bannerInterstitial);
    // Called last, when the view is in place. The local copy keeps the function alive even if the
    // callback starts another request that replaces the stored one.
    if (auto callback = _callbackInterstitial) callback(Zyfo_AdNetworksTypeEvents::INTERSTITIAL_SUCCESS);
}

void AdNetworkTelvari::hideInterstitialAd() {
    Zyfo_AbstractAdNetwork::hideInterstitialAd();
    _waitingInterstitial = false;
    // The move empties the member before destroy runs, so a hide called from within destroy finds
    // no view to destroy a second time.
    if (auto view = std::move(_bannerInterstitial)) view->destroy();
    _bannerInterstitial = nullptr;
    Zyfo_Stage::removeElement(_containerInterstitial, Zyfo_StageLayerTypes::SYSTEM);
    Zyfo_SpriteTools::cleanChildsMovieclip(_containerInterstitial);
}

void AdNetworkTelvari::closeInterstitial() {
    if (auto callback = _callbackInterstitial) callback(Zyfo_AdNetworksTypeEvents::INTERSTITIAL_CLOSED);
}

// ---- banners ----

void AdNetworkTelvari::showAd() {
    Zyfo_AbstractAdNetwork::showAd();
    // Ends the wait of an earlier turn, so its late picture is stored but not shown in place of
    // this one.
    _waitingBanner = false;
    if (_listBannerGames.empty()) return;
    auto game = takeTurn(_listBannerGames, _indexBannerGame);
    _typeAdRequest = TYPE_AD_BANNER;
    _actualBannerGame = game;
    if (game->displayObject) {
        showBanner();
    } else {
        _waitingBanner = true;
        requestPicture(game, Kind::BANNER);
    }
}

void AdNetworkTelvari::showBanner() {
    // Runs before the manager is asked, so a refusal leaves no earlier banner on the screen. It
    // also clears the waiting mark, which is why onPictureEnded does not do so for banners.
    hideAd();
    if (!manager()->canShowBanner()) return;
    Zyfo_Stage::addElement(_containerBanner, Zyfo_StageLayerTypes::SYSTEM, true);
    auto game = _actualBannerGame;
    if (!game || !game->displayObject) return;
    track("success banner", *game);
    analytics()->successBanner(AD_NETWORK_ID);
    _bannerWindow = zyfo::make<AdNetworkTelvariBanner>(sharedAs<AdNetworkTelvari>(), game);
    _containerBanner->addChild(_bannerWindow);
}

void AdNetworkTelvari::hideAd() {
    Zyfo_AbstractAdNetwork::hideAd();
    _waitingBanner = false;
    // Emptied before destroy for the same reason as in hideInterstitialAd.
    if (auto view = std::move(_bannerWindow)) view->destroy();
    _bannerWindow = nullptr;
    Zyfo_Stage::removeElement(_containerBanner, Zyfo_StageLayerTypes::SYSTEM);
    Zyfo_SpriteTools::cleanChildsMovieclip(_containerBanner);
}

void AdNetworkTelvari::removeAd() { hideAd(); }

// ---- presses ----

void AdNetworkTelvari::openGamePage(const AdNetworkTelvariData& game, const std::string& kind) {
    // The press is counted before the address is checked, so one that opens no page still appears
    // in analytics.
    track("click " + kind, game);
    // Any kind other than "interstitial" is counted as a banner click.
    if (kind == "interstitial")
        analytics()->clickInterstitial(AD_NETWORK_ID);
    else
        analytics()->clickBanner(AD_NETWORK_ID);
    if (!AdNetworkTelvariData::isOpenableUrl(game.urlClick)) {
        warn("openGamePage", "The page of " + printable(game.idGame) + " is not an http or https address");
        return;
    }
    Zyfo_WebTools::openPopup(game.urlClick);
}
