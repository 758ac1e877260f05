// The main menu, the hub of the game: six text buttons on the menu background's grid
// (Instructions, Play, High Score, More Games, About, Rate Game), the game-services row
// (leaderboard and achievement icons, or the sign-in button) and, when switched on, the
// share row. A plain state: everything lies in its background clip, which a window puts
// on the INTERFACE layer.
//
// The callbacks it gives to game services and to the social service hold the menu weakly,
// so a result that comes after the menu is gone reaches nothing.
#pragma once
#include <functional>
#include <memory>
#include <string>

#include "engine/core/Zyfo_AbstractState.h"
#include "platform/display.h"

class Zyfo_GenericButton;
class Zyfo_GenericButtonWithBitmapText;
class Zyfo_SimpleWindow;

class StatePrincipalMenu : public Zyfo_AbstractState {
public:
    // Share of the screen width given to menu-button art.
    static constexpr double PERC_STAGEX_BUTTON = 0.25;

    // Draws the menu's background with a text button on it, as the menu shows them, into a
    // picture that is thrown away: the work a vector prerender records to draw the menu's
    // art ahead (see StateShowLogo).
    static void drawArtOnce();

    static inline const std::string BUTTON_INSTRUCTIONS = "buttonInstructions";
    static inline const std::string BUTTON_PLAY = "buttonPlay";
    static inline const std::string BUTTON_HIGH_SCORES = "buttonHighScores";
    static inline const std::string BUTTON_MOREGAMES = "buttonMoreGames";
    static inline const std::string BUTTON_ABOUT = "buttonAbout";
    static inline const std::string BUTTON_RATE_GAME = "buttonRateGame";
    static inline const std::string BUTTON_LEADERBOARD = "buttonLeaderboard";
    static inline const std::string BUTTON_ACHIEVEMENT = "buttonAchievement";
    static inline const std::string BUTTON_GOOGLE_PLAY_GAMES = "buttonGooglePlayGames";
    static inline const std::string BUTTON_FACEBOOK = "buttonFacebook";
    static inline const std::string BUTTON_TWITTER = "buttonTwitter";

    // The maker's page in each platform's store, opened by More Games.
    static inline const std::string MORE_GAMES_URL_ANDROID =
        "https://play.google.com/store/apps/developer?id=Telvari+Games";
    static inline const std::string MORE_GAMES_URL_IOS = "https://itunes.apple.com/artist/telvari-games/id0000000000";
    static inline const std::string MORE_GAMES_URL_BLACKBERRY = "https://appworld.blackberry.com/webstore/vendor/00000";

    // The share row's switch; off in this build.
    static inline bool canShowSocialButtons = false;

    explicit StatePrincipalMenu(std::shared_ptr<Zyfo_AbstractStateParameters> params);
    ~StatePrincipalMenu() override;

    // The window first (it takes the background and every button off the layer), then
    // each button made, then the sign-in callback is released from game services.
    void destroy() override;

    // The button of that id, null when it was not made; for the game's tests and tools.
    std::shared_ptr<Zyfo_GenericButton> button(const std::string& id) const;
    const std::shared_ptr<rt::MovieClip>& background() const { return _background; }

    // The maker's store page for the platform; "" where there is none (the web).
    static std::string moreGamesUrl(int platform);

protected:
    void create() override;
    void createButtons();
    // Signed in or on iOS: the two icons; otherwise the sign-in button.
    void refreshGameCenterButtons();
    void buttonsCallback(const std::string& eventType, const std::shared_ptr<Zyfo_GenericButton>& button);
    void _callBackLogin(int code);
    void callBackFacebookPost(const std::string& code);
    void callBackTwitterPost(const std::string& code);

private:
    std::shared_ptr<Zyfo_GenericButtonWithBitmapText> makeTextButton(const std::string& id, const std::string& key,
                                                                     double c, double r);
    std::shared_ptr<Zyfo_GenericButton> makeIconButton(const std::string& id, const std::shared_ptr<rt::MovieClip>& clip,
                                                       double x, double y);
    // Answers a share result with the apology or the thank-you dialog; true for the thanks.
    static bool answerShareResult(const std::string& code);
    // The control callback of every button, holding the menu weakly.
    std::function<void(const std::string&, const std::shared_ptr<Zyfo_GenericButton>&)> callback();
    void signIn();
    // Moves the services and share row up when it would reach below the screen.
    void keepRowOnScreen(int screenHeight);

    std::shared_ptr<rt::MovieClip> _background;
    std::shared_ptr<Zyfo_SimpleWindow> _window;
    std::shared_ptr<Zyfo_GenericButtonWithBitmapText> _buttonInstructions;
    std::shared_ptr<Zyfo_GenericButtonWithBitmapText> _buttonPlay;
    std::shared_ptr<Zyfo_GenericButtonWithBitmapText> _buttonHighScores;
    std::shared_ptr<Zyfo_GenericButtonWithBitmapText> _buttonMoreGames;
    std::shared_ptr<Zyfo_GenericButtonWithBitmapText> _buttonAbout;
    std::shared_ptr<Zyfo_GenericButtonWithBitmapText> _buttonRateGame;
    std::shared_ptr<Zyfo_GenericButton> _buttonLeaderboard;
    std::shared_ptr<Zyfo_GenericButton> _buttonAchievement;
    std::shared_ptr<Zyfo_GenericButton> _buttonGooglePlayGames;
    std::shared_ptr<Zyfo_GenericButton> _buttonFacebook;
    std::shared_ptr<Zyfo_GenericButton> _buttonTwitter;
};
