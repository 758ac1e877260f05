/*
 * Shows the main menu and turns its button clicks into screen changes, store pages, sign-in and
 * sharing. create() builds the buttons on _background and then puts that background in a window.
 * Which buttons exist depends on platform, device and the social switch, so a button member may be
 * null and shared code has to test for it. Clicks all arrive in buttonsCallback(), which decides
 * by button id. Answers from sign-in and share dialogs come later and reach the state through weak
 * pointers, so they are dropped once it is gone.
 */
#include "game/states/StatePrincipalMenu.h"

#include "platform/render.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Zyfo_AbstractGameLoop.h"
#include "engine/core/Zyfo_Make.h"
#include "engine/display/ui/Zyfo_GenericButtonWithBitmapText.h"
#include "engine/display/ui/Zyfo_SimpleWindow.h"
#include "engine/extensions/Zyfo_CoreMobile.h"
#include "engine/extensions/Zyfo_Facebook.h"
#include "engine/extensions/Zyfo_GameCenter.h"
#include "engine/extensions/Zyfo_Ganalytics.h"
#include "engine/extensions/Zyfo_RateBox.h"
#include "engine/media/Zyfo_Language.h"
#include "engine/release/Zyfo_CurrentDevice.h"
#include "engine/release/Zyfo_TypeDevices.h"
#include "engine/release/Zyfo_TypePlatform.h"
#include "engine/utils/Zyfo_WebTools.h"
#include "game/core/ManagerNotifications.h"
#include "game/gamePlay/SettingsGamePlay.h"
#include "game/lang/LangKeys.h"
#include "game/resources/DataResources.h"
#include "game/resources/GetAssets.h"
#include "game/resources/ScreenParametersDevice.h"
#include "game/states/StateAbout.h"
#include "game/states/StateBaseGMUI.h"
#include "game/states/StateChooseGameMode.h"
#include "game/states/StateHighScore.h"
#include "game/states/StateInstructions.h"
#include "game/states/StateShowInterstitial.h"
#include "game/windowsTypes/WindowsType.h"
#include "platform/test_reset.h"

namespace {
// Class-wide values that tests put back between cases.
[[maybe_unused]] const bool keptForTests = (rt::keepForTests(StatePrincipalMenu::canShowSocialButtons), true);
}  // namespace


namespace {
const std::string UI_EVENTS = "uiEvents";
const std::string CLICK = "click";

std::string text(const std::string& key) { return Zyfo_Language::getInstance()->getTextByKey(key); }

// Menu clicks share one category and action in the statistics; only the label tells them apart.
void track(const std::string& label) { Zyfo_Ganalytics::getInstance()->trackEvent(UI_EVENTS, CLICK, label); }
}  // namespace

StatePrincipalMenu::StatePrincipalMenu(std::shared_ptr<Zyfo_AbstractStateParameters> params)
    : Zyfo_AbstractState(std::move(params)) {}

StatePrincipalMenu::~StatePrincipalMenu() = default;

void StatePrincipalMenu::create() {
    Zyfo_Ganalytics::getInstance()->logScreenPrincipalMenu();
    // Creates _background, which the window below is built around, so it must run first.
    createButtons();
    _window = zyfo::make<Zyfo_SimpleWindow>(WindowsType::PRINCIPAL_MENU, _background);
    _window->show();
}

// Gives every button the same handler. The weak pointer keeps a button from owning the state that
// owns it, and a click after the state is gone does nothing.
std::function<void(const std::string&, const std::shared_ptr<Zyfo_GenericButton>&)> StatePrincipalMenu::callback() {
    std::weak_ptr<StatePrincipalMenu> weak = sharedAs<StatePrincipalMenu>();
    return [weak](const std::string& type, const std::shared_ptr<Zyfo_GenericButton>& button) {
        if (auto self = weak.lock()) self->buttonsCallback(type, button);
    };
}

// Places a button by grid cell, c for the column and r for the row, counted from 0. Both may be
// fractions or negative: with yThreeColumn 400 and deltaYThreeColumn 100, r 1.5 gives y 550 and r
// -0.5 gives y 350, half a step above the first row.
std::shared_ptr<Zyfo_GenericButtonWithBitmapText> StatePrincipalMenu::makeTextButton(const std::string& id,
                                                                                     const std::string& key, double c,
                                                                                     double r) {
    const auto* grid = DataResources::getInstance();
    auto clip = GetAssets::getInstance()->getMenuButtonFixedWidth(grid->widthButton);
    auto button = zyfo::make<Zyfo_GenericButtonWithBitmapText>(id, clip, text(key), callback(),
                                                               ScreenParametersDevice::BUTTONS_OFFSET_X,
                                                               ScreenParametersDevice::BUTTONS_OFFSET_Y);
    _background->addChild(clip);
    clip->setX(grid->xThreeColumn + c * grid->deltaXThreeColumn);
    clip->setY(grid->yThreeColumn + r * grid->deltaYThreeColumn);
    return button;
}

// Unlike makeTextButton(), takes a position in the background's coordinates instead of a cell,
// since the icon row does not follow the grid.
std::shared_ptr<Zyfo_GenericButton> StatePrincipalMenu::makeIconButton(const std::string& id,
                                                                       const std::shared_ptr<rt::MovieClip>& clip,
                                                                       double x, double y) {
    auto button = zyfo::make<Zyfo_GenericButton>(id, clip, callback());
    _background->addChild(clip);
    clip->setX(x);
    clip->setY(y);
    return button;
}

// Draws the menu background with one button on it into a bitmap of stage size that is dropped on
// return. No member is changed and nothing goes on the stage, so any lasting effect lies in what
// the assets and the renderer keep from a first drawing.
void StatePrincipalMenu::drawArtOnce() {
    auto* assets = GetAssets::getInstance();
    auto background = assets->getMenuBackGround(PERC_STAGEX_BUTTON, true);
    background->addChild(assets->getMenuButtonFixedWidth(DataResources::getInstance()->widthButton));
    auto scratch = rt::BitmapData::create(assets->stageWidth(), assets->stageHeight(), true, 0);
    rt::renderDisplayObject(*background, *scratch, rt::Matrix{}, true);
}

// Makes the text buttons on the grid, then the icon row in the space below them. The row's sizes
// and height come from a finished text button, so the two parts cannot be swapped, and the
// correction at the end needs the complete row.
void StatePrincipalMenu::createButtons() {
    auto* assets = GetAssets::getInstance();
    _background = assets->getMenuBackGround(PERC_STAGEX_BUTTON, true);
    const auto* grid = DataResources::getInstance();
    const auto* device = Zyfo_CurrentDevice::getInstance();
    const int platform = device->currentPlatform();
    const int deviceId = device->currentDevice();
    const bool ios = platform == Zyfo_TypePlatform::IOS;
    const bool android = platform == Zyfo_TypePlatform::ANDROID;
    const bool web = platform == Zyfo_TypePlatform::WEB;

    // Made in this order; the cells follow the grid.
    if (web && deviceId == Zyfo_TypeDevices::PELLATRO) {
        // This device gets its three buttons stacked in the middle column, Play on top. No
        // high-score button is made, so _buttonHighScores stays null.
        _buttonInstructions = makeTextButton(BUTTON_INSTRUCTIONS, LangKeys::GENERIC_BUTTON_INSTRUCTIONS, 1, 1.5);
        _buttonAbout = makeTextButton(BUTTON_ABOUT, LangKeys::GENERIC_BUTTON_ABOUT, 1, 0.5);
        _buttonPlay = makeTextButton(BUTTON_PLAY, LangKeys::GENERIC_BUTTON_PLAY, 1, -0.5);
    } else {
        _buttonInstructions = makeTextButton(BUTTON_INSTRUCTIONS, LangKeys::GENERIC_BUTTON_INSTRUCTIONS, 0, 0);
        _buttonAbout = makeTextButton(BUTTON_ABOUT, LangKeys::GENERIC_BUTTON_ABOUT, 1, 1);
        _buttonHighScores = makeTextButton(BUTTON_HIGH_SCORES, LangKeys::GENERIC_BUTTON_HIGHSCORES, 2, 0);
        _buttonPlay = makeTextButton(BUTTON_PLAY, LangKeys::GENERIC_BUTTON_PLAY, 1, 0);
    }
    _buttonMoreGames = makeTextButton(BUTTON_MOREGAMES, LangKeys::GENERIC_BUTTON_MOREGAMES, 0, 1);
    // Android devices outside these three get no rate button; its cell at column 2, row 1 stays
    // empty.
    const bool rateStore = deviceId == Zyfo_TypeDevices::ANDROID || deviceId == Zyfo_TypeDevices::AMAZON ||
                           deviceId == Zyfo_TypeDevices::MERIVANT;
    if (ios || web || (android && rateStore))
        _buttonRateGame = makeTextButton(BUTTON_RATE_GAME, LangKeys::GENERIC_BUTTON_RATE_GAME, 2, 1);

    // The row unit of the icons.
    const int bh = static_cast<int>(_buttonInstructions->source()->height());
    // Half a button below the second row, which is that row's lower edge when the clips are
    // centred on their position. With yThreeColumn 400, a row step of 100 and bh 60, y0 is 530.
    const int y0 = static_cast<int>(grid->yThreeColumn + grid->deltaYThreeColumn + bh / 2.0);
    // Sets the icons 65 percent of the way down the remaining space: on a stage 800 high, 530 +
    // 270 * 0.65 is 705.5, cut to 705.
    const int rowY = static_cast<int>(y0 + (assets->stageHeight() - y0) * 0.65);
    const double middle = grid->xThreeColumn + grid->deltaXThreeColumn;

    // Narrower than the rate button's condition: Amazon devices and the web get no game service
    // buttons.
    const bool gameServices =
        ios || (android && (deviceId == Zyfo_TypeDevices::ANDROID || deviceId == Zyfo_TypeDevices::MERIVANT));
    if (gameServices) {
        // With bh 60, half is 36 and s is 72, so the two icons stand 57.6 to the left and right of
        // the middle column.
        const int half = static_cast<int>(0.6 * bh);
        const double s = 2.0 * half;
        _buttonLeaderboard =
            makeIconButton(BUTTON_LEADERBOARD, assets->getLeaderBoardButton(half), middle - 0.8 * s, rowY);
        _buttonAchievement =
            makeIconButton(BUTTON_ACHIEVEMENT, assets->getAchievementButton(half), middle + 0.8 * s, rowY);
        // Stands between the two icons on the same row. The refresh below shows either this button
        // or the icons, so they do not compete for the space.
        _buttonGooglePlayGames = makeIconButton(
            BUTTON_GOOGLE_PLAY_GAMES, assets->getGooglePlayGamesButton(static_cast<int>(1.5 * bh)), middle, rowY);
        // Needs all three buttons to exist, as it calls the icons without testing them.
        refreshGameCenterButtons();
    }

    if (canShowSocialButtons) {
        // Halving, cutting and doubling keeps the size even: bh 60 gives 48, and bh 59 gives 2 *
        // 23 = 46.
        const int t = 2 * static_cast<int>(0.4 * bh);
        // Forces the icon to t by t, whatever the proportions of its art. The holder takes the
        // position and leaves the icon's own scaling alone.
        auto square = [&](const std::string& className) {
            auto icon = assets->getAsset(className);
            icon->setWidth(t);
            icon->setHeight(t);
            auto holder = std::make_shared<rt::MovieClip>();
            holder->addChild(icon);
            return holder;
        };
        // The pair is centred on the first grid column, 1.2 icon sizes to each side, which leaves
        // 1.4 icon sizes between their edges.
        _buttonFacebook = makeIconButton(BUTTON_FACEBOOK, square("Asset_Icon_Facebook"), grid->xThreeColumn - 1.2 * t,
                                         rowY);
        _buttonTwitter = makeIconButton(BUTTON_TWITTER, square("Asset_Icon_Twitter"), grid->xThreeColumn + 1.2 * t,
                                        rowY);
    }
    keepRowOnScreen(assets->stageHeight());
}

// Finds how far the lowest button of the row reaches past screenHeight and lifts every existing
// one by that amount, so they stay on one line. Buttons count whether shown or hidden, because the
// sign-in button and the icons can change places later without a new layout.
void StatePrincipalMenu::keepRowOnScreen(int screenHeight) {
    // On wide screens the row's ratio puts the sign-in button partly below the bottom
    // edge; the whole row then moves up just enough to show it.
    const std::shared_ptr<Zyfo_GenericButton> row[] = {_buttonLeaderboard, _buttonAchievement, _buttonGooglePlayGames,
                                                       _buttonFacebook, _buttonTwitter};
    // Starts at 0, so a row that fits gives no negative overflow and is not pulled down to the
    // edge.
    double overflow = 0;
    for (const auto& b : row)
        if (b) {
            // Measured in the background's coordinates, the ones the buttons are placed in;
            // screenHeight has to be in the same units.
            const rt::Rectangle r = b->source()->getBounds(_background.get());
            overflow = std::max(overflow, r.y + r.height - screenHeight);
        }
    if (overflow <= 0) return;
    // Rounded up so that no fraction stays below the edge: a lowest point of 812.4 on a screen of
    // 800 moves the row by 13.
    const int shift = static_cast<int>(std::ceil(overflow));
    for (const auto& b : row)
        if (b) b->source()->setY(b->source()->y() - shift);
}

void StatePrincipalMenu::refreshGameCenterButtons() {
    // The three game service buttons are made together, so testing this one covers the icons as
    // well.
    if (!_buttonGooglePlayGames) return;
    // On iOS the icons show even before sign-in; elsewhere the sign-in button takes their place
    // until isLogin() is true.
    const bool icons = Zyfo_GameCenter::getInstance()->isLogin() ||
                       Zyfo_CurrentDevice::getInstance()->currentPlatform() == Zyfo_TypePlatform::IOS;
    for (const auto& icon : {_buttonLeaderboard, _buttonAchievement}) icons ? icon->show() : icon->hide();
    icons ? _buttonGooglePlayGames->hide() : _buttonGooglePlayGames->show();
}

// The answer may come after the menu was left, hence the weak pointer: a late one then finds no
// state and is ignored.
void StatePrincipalMenu::signIn() {
    std::weak_ptr<StatePrincipalMenu> weak = sharedAs<StatePrincipalMenu>();
    Zyfo_GameCenter::getInstance()->login([weak](int code) {
        if (auto self = weak.lock()) self->_callBackLogin(code);
    });
}

std::string StatePrincipalMenu::moreGamesUrl(int platform) {
    switch (platform) {
        case Zyfo_TypePlatform::ANDROID: return MORE_GAMES_URL_ANDROID;
        case Zyfo_TypePlatform::IOS: return MORE_GAMES_URL_IOS;
        case Zyfo_TypePlatform::BLACKBERRY: return MORE_GAMES_URL_BLACKBERRY;
        // Platforms without a page, the web among them, get an empty address, which the click
        // handler takes as nothing to open.
        default: return "";
    }
}

// Reacts to completed clicks only, then picks the action by id. Screen changes are skipped when
// there is no game loop; the other actions do not need one.
void StatePrincipalMenu::buttonsCallback(const std::string& eventType, const std::shared_ptr<Zyfo_GenericButton>& button) {
    if (!StateBaseGMUI::clickedOnRelease(eventType) || !button) return;
    auto loop = gameLoop();
    auto* gameCenter = Zyfo_GameCenter::getInstance();
    const std::string& id = button->id();
    if (id == BUTTON_PLAY) {
        auto* run = SettingsGamePlay::getInstance();
        // A new game starts from a clean run record. This happens before the mode is chosen, so
        // the level and score of an earlier game do not reach the next screens.
        run->currentLevel = 0;
        run->currentScore = 0;
        StateShowInterstitial::contShow = 0;
        if (loop) loop->changeState(stateClassOf<StateChooseGameMode>());
    } else if (id == BUTTON_INSTRUCTIONS) {
        if (loop) loop->changeState(stateClassOf<StateInstructions>());
    } else if (id == BUTTON_ABOUT) {
        if (loop) loop->changeState(stateClassOf<StateAbout>());
    } else if (id == BUTTON_HIGH_SCORES) {
        if (loop) loop->changeState(stateClassOf<StateHighScore>());
    } else if (id == BUTTON_MOREGAMES) {
        // The click is counted even where the platform has no page to open.
        track("Button More Games");
        const std::string url = moreGamesUrl(Zyfo_CurrentDevice::getInstance()->currentPlatform());
        if (!url.empty()) Zyfo_WebTools::openPopup(url);
    } else if (id == BUTTON_RATE_GAME) {
        track("Button Rate Me");
        Zyfo_RateBox::getInstance()->showRatingsPageNow();
    } else if (id == BUTTON_LEADERBOARD || id == BUTTON_ACHIEVEMENT) {
        // Reached without a sign-in on iOS, where the icons are always shown. This click then only
        // signs in: _callBackLogin() refreshes the buttons and opens nothing, so the list needs a
        // second click.
        if (!gameCenter->isLogin()) {
            signIn();
        } else if (id == BUTTON_LEADERBOARD) {
            track("Button LeaderBoard");
            gameCenter->showLeaderboardForCategory("");
        } else {
            track("Button Achievement");
            gameCenter->showAchievements();
        }
    } else if (id == BUTTON_GOOGLE_PLAY_GAMES) {
        track("Button Login GPG");
        signIn();
    } else if (id == BUTTON_FACEBOOK || id == BUTTON_TWITTER) {
        const bool facebook = id == BUTTON_FACEBOOK;
        track(facebook ? "Button Facebook" : "Button Twitter");
        // Both share dialogs answer through a callback, possibly after the menu is gone, so
        // neither lambda may keep the state alive.
        std::weak_ptr<StatePrincipalMenu> weak = sharedAs<StatePrincipalMenu>();
        if (facebook) {
            Zyfo_Facebook::getInstance()->facebookShareDialog(
                text(LangKeys::GENERIC_LABEL_SOCIAL), "", "", "", ManagerNotifications::FACEBOOK_URL_LINK,
                ManagerNotifications::FACEBOOK_URL_IMAGE, [weak](const std::string& code) {
                    if (auto self = weak.lock()) self->callBackFacebookPost(code);
                });
        } else {
            Zyfo_Facebook::getInstance()->twitterText(text(LangKeys::GENERIC_LABEL_SOCIAL),
                                                      [weak](const std::string& code) {
                                                          if (auto self = weak.lock()) self->callBackTwitterPost(code);
                                                      });
        }
    }
}

// The code is ignored because the refresh asks the game centre itself whether the player is signed
// in. A failed attempt therefore leaves the sign-in button showing.
void StatePrincipalMenu::_callBackLogin(int) { refreshGameCenterButtons(); }

// Tells the player how a share ended and answers true only for a finished one, which is what the
// two callers count. A cancelled dialog gets the same apology as a failed or unsupported one. Any
// other code shows nothing and answers false.
bool StatePrincipalMenu::answerShareResult(const std::string& code) {
    auto* dialogs = Zyfo_CoreMobile::getInstance();
    if (code == Zyfo_Facebook::FB_DIALOG_CANCELED || code == Zyfo_Facebook::FB_DIALOG_FAILED ||
        code == Zyfo_Facebook::FB_NOT_SUPPORT) {
        dialogs->showModalConfirmationDialog(text(LangKeys::GENERIC_LABEL_SORRY),
                                             text(LangKeys::GENERIC_LABEL_SOCIAL_PROBLEM_ERROR),
                                             text(LangKeys::GENERIC_BUTTON_OK));
    } else if (code == Zyfo_Facebook::FB_DIALOG_FINISHED) {
        dialogs->showModalConfirmationDialog(text(LangKeys::GENERIC_LABEL_SOCIAL_THANKS), "",
                                             text(LangKeys::GENERIC_BUTTON_OK));
        return true;
    }
    return false;
}

void StatePrincipalMenu::callBackFacebookPost(const std::string& code) {
    // The dialog is shown in every known case, but the event is sent only when the share was
    // finished.
    if (answerShareResult(code)) Zyfo_Ganalytics::getInstance()->trackEvent("Kivelo", "Facebook Post Succeed", "");
}

void StatePrincipalMenu::callBackTwitterPost(const std::string& code) {
    if (answerShareResult(code)) Zyfo_Ganalytics::getInstance()->trackEvent("Kivelo", "Twitter Post Succeed", "");
}

// Looks a button up by id. A button this device did not get is in the table as null, so the caller
// receives null both for it and for an unknown id.
std::shared_ptr<Zyfo_GenericButton> StatePrincipalMenu::button(const std::string& id) const {
    const std::pair<const std::string*, std::shared_ptr<Zyfo_GenericButton>> all[] = {
        {&BUTTON_INSTRUCTIONS, _buttonInstructions}, {&BUTTON_PLAY, _buttonPlay},
        {&BUTTON_HIGH_SCORES, _buttonHighScores},    {&BUTTON_MOREGAMES, _buttonMoreGames},
        {&BUTTON_ABOUT, _buttonAbout},               {&BUTTON_RATE_GAME, _buttonRateGame},
        {&BUTTON_LEADERBOARD, _buttonLeaderboard},   {&BUTTON_ACHIEVEMENT, _buttonAchievement},
        {&BUTTON_GOOGLE_PLAY_GAMES, _buttonGooglePlayGames}, {&BUTTON_FACEBOOK, _buttonFacebook},
        {&BUTTON_TWITTER, _buttonTwitter}};
    // The names are held as pointers to the id constants, so the comparison has to go through them
    // to compare the text and not the addresses.
    for (const auto& [name, b] : all)
        if (*name == id) return b;
    return nullptr;
}

// Ends the window before the buttons that sit on its background, and the base last. Each member is
// emptied after its destroy, so a second call finds nothing left to end here.
void StatePrincipalMenu::destroy() {
    if (_window) {
        _window->destroy();
        _window.reset();
    }
    // The text buttons and the icon buttons are walked in separate lists, since a braced list in a
    // range-for needs one element type. The null test covers the buttons this platform did not
    // get.
    for (auto* b : {&_buttonInstructions, &_buttonPlay, &_buttonHighScores, &_buttonMoreGames, &_buttonAbout,
                    &_buttonRateGame}) {
        if (*b) (*b)->destroy();
        b->reset();
    }
    for (auto* b : {&_buttonLeaderboard, &_buttonAchievement, &_buttonGooglePlayGames, &_buttonFacebook,
                    &_buttonTwitter}) {
        if (*b) (*b)->destroy();
        b->reset();
    }
    // Pairs with signIn(), which hands the game centre a callback meant for this menu.
    Zyfo_GameCenter::getInstance()->resetCallbackLogin();
    Zyfo_AbstractState::destroy();
}
