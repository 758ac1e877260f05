/*
 * Shows the levels of the chosen mode as a grid of numbered buttons and starts the one released.
 * The grid is sized from the stage, and its measured button height then gives the places of the
 * title and the Menu button, so createButtons must run before either is created. Levels beyond the
 * mode's stored unlock value are disabled. A release parses the button's id back into a level,
 * stores it in the shared run settings, logs the start and moves on to the interstitial state.
 */
#include "game/states/StateChooseLevel.h"

#include <algorithm>
#include <charconv>

#include "engine/core/Zyfo_Make.h"
#include "engine/display/ui/Zyfo_GenericButtonWithText.h"
#include "engine/extensions/Zyfo_Ganalytics.h"
#include "engine/media/Zyfo_Language.h"
#include "engine/shareData/Zyfo_ManagerUnlockLevels.h"
#include "game/gamePlay/SettingsGamePlay.h"
#include "game/lang/LangKeys.h"
#include "game/resources/GetAssets.h"
#include "game/states/StatePrincipalMenu.h"
#include "game/states/StateShowInterstitial.h"

StateChooseLevel::StateChooseLevel(std::shared_ptr<Zyfo_AbstractStateParameters> params)
    : StateBaseGMUI(std::move(params)) {}

// The result is the highest open index, itself included: a stored 0, or any negative value, opens
// just the first level, and a value past the end opens them all.
int StateChooseLevel::unlockedBound(int stored) { return std::clamp(stored, 0, LEVELS - 1); }

void StateChooseLevel::create() {
    Zyfo_Ganalytics::getInstance()->logScreenChooseLevel();
    _containerSource->addChild(GetAssets::getInstance()->getMenuBackGround(0, false));
    createButtons();
    const auto* language = Zyfo_Language::getInstance();
    createTitle(language->getTextByKey(LangKeys::GENERIC_LABEL_CHOOSE_LEVEL), _titleY);
    createButton(language->getTextByKey(LangKeys::GENERIC_BUTTON_MENU), _menuY, stateClassOf<StatePrincipalMenu>());
}

void StateChooseLevel::createButtons() {
    auto* assets = GetAssets::getInstance();
    const int W = assets->stageWidth(), H = assets->stageHeight();
    const int top = static_cast<int>(0.25 * H);
    const int bottom = static_cast<int>(0.75 * H);

    // 8 buttons, 2 for the margins and 7 gaps of half a button.
    int bw = static_cast<int>(W / 13.5);
    // 5 buttons and 4 gaps of 0.4 of a button.
    const int hmax = static_cast<int>((bottom - top) / 6.6);
    // A button is made at the wanted width just to measure it. If it is too tall for five rows,
    // the width is taken from a button made at the greatest height instead.
    if (assets->getButtonChooseLevelFixedWidth(bw)->height() > hmax)
        bw = static_cast<int>(assets->getButtonChooseLevelFixedHeight(hmax)->width());
    // x0 is the centre of the first column. With W 1080, bw is 80, the row spans 8 * 80 + 4 * 79 =
    // 956, x0 = 62 + 40 = 102 and dx = 876 / 7 cut to 125, putting the last column at 977.
    const int x0 = static_cast<int>((W - (8 * bw + 4 * (bw - 1))) / 2.0 + bw / 2.0);
    const int dx = static_cast<int>((W - 2 * x0) / 7.0);
    const int dy = static_cast<int>((bottom - top) / 4.0);

    const int mode = SettingsGamePlay::getInstance()->currentModeGame;
    const int bound = unlockedBound(Zyfo_ManagerUnlockLevels::getInstance()->getlevelUnlock(mode));
    auto callback = weakCallback(&StateChooseLevel::buttonsCallback);
    _buttons.clear();
    double lastHeight = 0;
    for (int r = 0; r < ROWS; ++r) {
        for (int c = 0; c < COLUMNS; ++c) {
            const int i = c + COLUMNS * r;
            auto clip = assets->getButtonChooseLevelFixedWidth(bw);
            // The id holds the zero-based level and the label is one higher, so level 0 shows as
            // 1.
            auto button =
                zyfo::make<Zyfo_GenericButtonWithText>(std::to_string(i), clip, std::to_string(i + 1), callback);
            _containerSource->addChild(clip);
            clip->setX(x0 + dx * c);
            clip->setY(top + dy * r);
            if (i > bound) button->setEnabled(false);
            _buttons.push_back(button);
            lastHeight = clip->height();
        }
    }
    // Title and Menu button are centred in the space above and below the grid. With H 800 and
    // buttons 60 high, top is 200 and dy 100, so the title goes to 85; the grid ends at 630 and
    // the Menu button goes to 715.
    _titleY = static_cast<int>((top - lastHeight / 2) * 0.5);
    const int yb = static_cast<int>(top + 4 * dy + lastHeight / 2);
    _menuY = static_cast<int>(yb + (H - yb) / 2.0);
}

void StateChooseLevel::buttonsCallback(const std::string& eventType, const std::shared_ptr<Zyfo_GenericButton>& button) {
    if (!clickedOnRelease(eventType) || !button) return;
    const std::string& id = button->id();
    int level = -1;
    const auto [end, error] = std::from_chars(id.data(), id.data() + id.size(), level);
    // The whole id must be a number within range; text left after the digits, as in 7x, is refused
    // like no digits at all.
    if (error != std::errc() || end != id.data() + id.size() || level < 0 || level >= LEVELS) return;
    auto* run = SettingsGamePlay::getInstance();
    run->currentLevel = level;
    Zyfo_Ganalytics::getInstance()->logStartGame(std::to_string(run->currentModeGame), level);
    goTo(stateClassOf<StateShowInterstitial>());
}

void StateChooseLevel::destroy() {
    StateBaseGMUI::destroy();
    for (auto& button : _buttons) {
        if (button) button->destroy();
        button.reset();
    }
}
