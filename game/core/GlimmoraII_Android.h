// The application's root object. Building it is the whole start-up: the font, the frame
// loop, the stage, the focus messages, the console, every mobile service in its order,
// the text table and the reminder. After that the game lives in the frame loop, whose
// first step builds StateInitApplication; the entry object only relays focus changes.
//
// Built once with zyfo::make<GlimmoraII_Android>() when a backend has made the runtime's
// stage (the SDL window or the headless one); it stands itself on that stage. It lives for
// the whole run.
//
// Identifiers and switches of this edition are the class constants below; the ad
// networks' server, ad units and lists are those of AdNetworksSetup.
#pragma once
#include <any>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Zyfo_AbstractMain.h"

class GameLoop;
namespace rt {
class Event;
}

class GlimmoraII_Android : public Zyfo_AbstractMain {
public:
    // The design size of the stage.
    static constexpr int STAGE_WIDTH = 960;
    static constexpr int STAGE_HEIGHT = 640;
    // The embedded font every text field of the game draws with.
    static inline const std::string FONT = "BankGothic";
    // The message keys of a lost and a regained focus.
    static inline const std::string PAUSE_APP = "pauseApp";
    static inline const std::string ACTIVATE = "activate";

    // Public identifiers of the edition.
    static inline const std::string GOOGLE_ANALYTHICS_ID = "UA-00000000-01";
    static inline const std::string FACEBOOK_ID = "000000000000000";
    // The game-service identifier of each leaderboard and achievement key, in the order
    // they are mapped: the achievements, then the leaderboards, Classic to Action.
    static const std::vector<std::pair<std::string, std::string>>& gameServiceIds();
    // Where the rate prompt's Rate Now leads.
    static const std::string& ratingPage();
    static inline const std::string RATE_TITLE = "Rate My App";
    static inline const std::string RATE_MESSAGE = "If you like this app, please rate it 5 stars!";

    // A development switch: with this environment variable set to 1 the debug console
    // stays available (Ctrl+Shift+C, and on every error). Off in the game.
    static inline const std::string DEBUG_CONSOLE_VARIABLE = "GLIMMORA_DEBUG_CONSOLE";

    GlimmoraII_Android();
    ~GlimmoraII_Android() override;

    // The stage, focus, console, services, text table and reminder, in that order.
    void construct() override;

    // The game's loop (for the program's own driver and the tests).
    std::shared_ptr<GameLoop> gameLoop() const;

private:
    // The font, then the loop (which records its first state, then the device record).
    static std::shared_ptr<Zyfo_AbstractGameLoop> registerFontAndBuildLoop();
    static bool debugConsoleWanted();

    void deactivate(rt::Event& event);
    void activate(rt::Event& event);
    void pauseApplication(const std::any& message);

    void initialiceKivelo();
    void initialiceAnalytics();
    void initialiceAdNetworks();
    void initialiceRateBox();
    void initialiceGameCenter();
};
