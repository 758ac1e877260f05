/*
 * Starts the application and then relays focus changes. The constructor makes the frame loop
 * first; construct then puts the root on the stage, hooks the focus events, registers the message
 * keys and starts the services one after another, ending with the text table and the
 * notifications. From then on each focus change becomes a messenger message for the game and an
 * analytics event. The order of the calls in construct matters, since later steps use what earlier
 * ones set up.
 */
#include "game/core/GlimmoraII_Android.h"

#include <cstdlib>

#include <nlohmann/json.hpp>

#include "engine/core/Zyfo_Make.h"
#include "engine/extensions/Zyfo_Facebook.h"
#include "engine/extensions/Zyfo_GameCenter.h"
#include "engine/extensions/Zyfo_Ganalytics.h"
#include "engine/extensions/Zyfo_RateBox.h"
#include "engine/release/Zyfo_TypeDevices.h"
#include "engine/release/Zyfo_TypePlatform.h"
#include "engine/system/debug/console/Zyfo_Console.h"
#include "engine/system/messenger/Zyfo_Messenger.h"
#include "game/core/GameLoop.h"
#include "game/core/ManagerNotifications.h"
#include "game/gameCenter/GameCenterID.h"
#include "game/states/StateInitApplication.h"
#include "platform/events.h"
#include "platform/library.h"
#include "platform/runtime.h"
#include "services/coreMobile/CoreMobileApi.h"
#include "services/facebookApi/FacebookApi.h"
#include "services/googleAnalytics/GoogleAnalyticsManager.h"
#include "services/googlePlayGames/GooglePlayGamesManager.h"
#include "services/rateBox/RateBoxClass.h"
#include "services/telvari/AdNetworksSetup.h"

// Built at the first call and shared afterwards. Callers get a reference to the static list, so it
// stays valid for the whole run.
const std::vector<std::pair<std::string, std::string>>& GlimmoraII_Android::gameServiceIds() {
    static const std::vector<std::pair<std::string, std::string>> ids = {
        {GameCenterID::ACHIEVEMENT_CLASSIC, "CgkIGlimmora2EAIQA"},
        {GameCenterID::ACHIEVEMENT_ADVENTURE, "CgkIGlimmora2EAIQB"},
        {GameCenterID::ACHIEVEMENT_PUZZLE, "CgkIGlimmora2EAIQC"},
        {GameCenterID::ACHIEVEMENT_ARCADE, "CgkIGlimmora2EAIQD"},
        {GameCenterID::ACHIEVEMENT_ACTION, "CgkIGlimmora2EAIQE"},
        {GameCenterID::LEADERBOARD_CLASSIC, "CgkIGlimmora2EAIQF"},
        {GameCenterID::LEADERBOARD_ADVENTURE, "CgkIGlimmora2EAIQG"},
        {GameCenterID::LEADERBOARD_PUZZLE, "CgkIGlimmora2EAIQH"},
        {GameCenterID::LEADERBOARD_ARCADE, "CgkIGlimmora2EAIQI"},
        {GameCenterID::LEADERBOARD_ACTION, "CgkIGlimmora2EAIQJ"},
    };
    return ids;
}

const std::string& GlimmoraII_Android::ratingPage() { return ManagerNotifications::FACEBOOK_URL_LINK_ANDROID; }

// The loop is built while the base class's arguments are evaluated, before any part of this object
// exists. That is why registerFontAndBuildLoop is static and must not rely on members.
GlimmoraII_Android::GlimmoraII_Android()
    : Zyfo_AbstractMain(registerFontAndBuildLoop(), STAGE_WIDTH, STAGE_HEIGHT) {}

GlimmoraII_Android::~GlimmoraII_Android() {
    // The focus listeners were added with this object as their key, so they are removed before its
    // address becomes invalid. The test covers a stage that no longer exists.
    if (const auto& stage = rt::Runtime::instance().stage()) stage->removeListenersOf(this);
}

std::shared_ptr<Zyfo_AbstractGameLoop> GlimmoraII_Android::registerFontAndBuildLoop() {
    // Our fonts, BankGothic among them, before any text field is made.
    rt::registerFonts(rt::assetsDir() + "/fonts");
    return zyfo::make<GameLoop>(Zyfo_TypePlatform::ANDROID, Zyfo_TypeDevices::ANDROID, GameLoop::FRAME_RATE);
}

// An unset variable gives null and counts as off. Only the exact text "1" switches the console on;
// "true" or "1 " does not.
bool GlimmoraII_Android::debugConsoleWanted() {
    const char* value = std::getenv(DEBUG_CONSOLE_VARIABLE.c_str());
    return value && std::string(value) == "1";
}

// The cast is unchecked. It holds because registerFontAndBuildLoop hands the base class a
// GameLoop; a different loop type there would break it.
std::shared_ptr<GameLoop> GlimmoraII_Android::gameLoop() const { return std::static_pointer_cast<GameLoop>(_gameLoop); }

void GlimmoraII_Android::construct() {
    Zyfo_AbstractMain::construct();
    const auto& stage = rt::Runtime::instance().stage();
    // The root of the application stands on the stage from the start: being added sets
    // up the engine's layers and input at once.
    if (!this->stage()) stage->addChild(sharedAs<rt::DisplayObject>());

    // The game's full screen is the desktop's 960x640 window (F11 switches).
    stage->displayState = "normal";
    stage->scaleMode = "noScale";
    stage->align = "TL";
    stage->quality = "high";

    // The stage stores these listeners, so a strong pointer in them would keep this object alive
    // and its destructor, which removes them, would not run. Each listener locks the weak pointer
    // and does nothing once the object is gone.
    std::weak_ptr<GlimmoraII_Android> weak = sharedAs<GlimmoraII_Android>();
    stage->addEventListener(rt::Event::DEACTIVATE, this, [weak](rt::Event& e) {
        if (auto self = weak.lock()) self->deactivate(e);
    });
    stage->addEventListener(rt::Event::ACTIVATE, this, [weak](rt::Event& e) {
        if (auto self = weak.lock()) self->activate(e);
    });

    auto* messenger = Zyfo_Messenger::getInstance();
    // These are the two keys that pauseApplication and activate send under; registering them here
    // comes before any focus handler can use them from a running game.
    messenger->registerKey(PAUSE_APP, true);
    messenger->registerKey(ACTIVATE, true);

    Zyfo_Console::getInstance()->setDebugEnabled(debugConsoleWanted());

    initialiceKivelo();
    initialiceAnalytics();
    // The networks and lists, then both ad switches of the device record.
    initialiceAdNetworks();
    initialiceRateBox();
    initialiceGameCenter();

    // Before the reminder, whose texts come from the table.
    StateInitApplication::createLanguajes();
    ManagerNotifications::getInstance()->startLocalNotificationSession(std::make_shared<CoreMobileApi>(), "", {});
}

// Passes an empty value, which pauseApplication ignores; losing focus and pausing are the same
// action here.
void GlimmoraII_Android::deactivate(rt::Event&) { pauseApplication({}); }

void GlimmoraII_Android::activate(rt::Event&) {
    // The payload is an empty JSON object because the key alone carries the meaning. The game is
    // told first and analytics second, as in pauseApplication.
    Zyfo_Messenger::getInstance()->sendMessage(ACTIVATE, nlohmann::json::object());
    Zyfo_Ganalytics::getInstance()->trackEvent("Session", "activate");
}

void GlimmoraII_Android::pauseApplication(const std::any&) {
    Zyfo_Messenger::getInstance()->sendMessage(PAUSE_APP, nlohmann::json::object());
    Zyfo_Ganalytics::getInstance()->trackEvent("Session", "deactivate");
}

void GlimmoraII_Android::initialiceKivelo() {
    // Analytics is not started yet, so the social service's support report is lost.
    Zyfo_Facebook::getInstance()->startSession(std::make_shared<FacebookApi>(), FACEBOOK_ID, {});
}

void GlimmoraII_Android::initialiceAnalytics() {
    Zyfo_Ganalytics::getInstance()->startSession(std::make_shared<GoogleAnalyticsManager>(), GOOGLE_ANALYTHICS_ID, {});
}

void GlimmoraII_Android::initialiceAdNetworks() {
    AdNetworksSetup::initialiceAdNetworks(AdNetworksSetup::serverFromEnvironment());
}

void GlimmoraII_Android::initialiceRateBox() {
    auto rateBox = std::make_shared<RateBoxClass>();
    // The page is set before startSession, so the box already knows where to lead when the manager
    // receives it.
    rateBox->setRatingPage(ratingPage());
    auto* manager = Zyfo_RateBox::getInstance();
    manager->startSession(rateBox, "", RATE_TITLE, RATE_MESSAGE);
    manager->disableAutoPromp();
}

void GlimmoraII_Android::initialiceGameCenter() {
    auto* manager = Zyfo_GameCenter::getInstance();
    manager->startSession(std::make_shared<GooglePlayGamesManager>(), "", {});
    // Maps the game's own keys to the service's identifiers, once the manager has its session. A
    // new achievement or leaderboard needs an entry in gameServiceIds to be mapped here.
    for (const auto& [key, serviceId] : gameServiceIds()) manager->addPropToDictionary(key, serviceId);
}
