/*
 * Chooses once, in create, between going straight to play and waiting for an ad, then lets two
 * inputs run the wait. update moves the dots and watches the time, while callbackInterstitial
 * takes the ad manager's result codes. They meet in flags that the codes set and update reads.
 * Once destroy has set _destroyed, late codes do nothing.
 */
#include "game/states/StateShowInterstitial.h"

#include <cstdlib>

#include "engine/core/Zyfo_AbstractGameLoop.h"
#include "engine/core/Zyfo_StateClass.h"
#include "engine/display/ui/Zyfo_GenericButton.h"
#include "engine/extensions/Zyfo_AdNetworksManager.h"
#include "engine/extensions/Zyfo_AdNetworksTypeEvents.h"
#include "engine/extensions/Zyfo_Ganalytics.h"
#include "engine/media/Zyfo_Language.h"
#include "engine/release/Zyfo_CurrentDevice.h"
#include "game/gamePlay/SettingsGamePlay.h"
#include "game/lang/LangKeys.h"
#include "game/resources/DataResources.h"
#include "game/resources/GetAssets.h"
#include "game/states/StatePlayingGame.h"
#include "game/utils/Utils.h"
#include "platform/display.h"
#include "platform/runtime.h"
#include "platform/test_reset.h"

namespace {
// Class-wide values that tests put back between cases.
[[maybe_unused]] const bool keptForTests = (rt::keepForTests(StateShowInterstitial::contShow),
                                            rt::keepForTests(StateShowInterstitial::TIME_COUNTDOWN),
                                            rt::keepForTests(StateShowInterstitial::FIRST_TIME), true);
}  // namespace


namespace {
// update wraps its index into these steps with % 4, so the number of entries and that 4 must
// change together.
const char* const DOTS[] = {".", "..", "...", ""};
}

StateShowInterstitial::StateShowInterstitial(std::shared_ptr<Zyfo_AbstractStateParameters> params)
    : StateBaseGMUI(std::move(params)) {}

StateShowInterstitial::~StateShowInterstitial() { rt::Tweener::killTweensOf(this); }

// Tested from the highest level down, so the first match wins: levels below 8 use the first
// setting, 8 to 14 the second, 15 and up the third.
int StateShowInterstitial::frequencyForLevel(int level) {
    auto* ads = Zyfo_AdNetworksManager::getInstance();
    if (level >= 15) return ads->frequentShowInterstitial3();
    if (level >= 8) return ads->frequentShowInterstitial2();
    return ads->frequentShowInterstitial();
}

// The zero test prevents a division by zero, and widening to long long lets even the lowest int
// lose its sign. With frequency 3, counts 0, 3 and 6 pass while 1, 2, 4 and 5 do not.
bool StateShowInterstitial::isShowPass(int count, int frequency) {
    if (frequency == 0) return false;
    return static_cast<long long>(count) % std::llabs(static_cast<long long>(frequency)) == 0;
}

void StateShowInterstitial::create() {
    const int frequency = frequencyForLevel(SettingsGamePlay::getInstance()->currentLevel);
    _successInterstitial = false;
    if (!Zyfo_CurrentDevice::getInstance()->allowInterstitials() || FIRST_TIME) {
        gotoPlaying();
        return;
    }
    if (!isShowPass(contShow, frequency)) {
        gotoPlaying();
        // Skipped passes count too; otherwise a count of 1 with frequency 3 would stay at 1 and
        // never come due.
        ++contShow;
        return;
    }
    auto* ads = Zyfo_AdNetworksManager::getInstance();
    if (ads->isNextInterstitialNothingToShow()) {
        // The index moves on but contShow stays, so with the same frequency the next pass is due
        // again.
        ads->incrementIndexInterstitial();
        gotoPlaying();
        return;
    }
    requestInterstitial();
    buildWaitingScreen();
    ++contShow;
}

void StateShowInterstitial::requestInterstitial() {
    auto* analytics = Zyfo_Ganalytics::getInstance();
    analytics->logScreenShowInterstitial();
    analytics->trackEvent("AdNetwork", "show interstitial");
    // Stays false on passes that go straight to play, which keeps update out of its waiting part.
    _allowInterstitial = true;
    _contDots = 0;
    _indDot = 0;
    std::weak_ptr<StateShowInterstitial> weak = sharedAs<StateShowInterstitial>();
    Zyfo_AdNetworksManager::getInstance()->showNextInterstitial(weak, [weak](const std::string& code) {
        if (auto self = weak.lock()) self->callbackInterstitial(code);
    });
}

void StateShowInterstitial::buildWaitingScreen() {
    auto* assets = GetAssets::getInstance();
    const int b = DataResources::getInstance()->heightButton;
    const int w = assets->stageWidth();
    const int h = assets->stageHeight();
    _containerSource->addChild(assets->getMenuBackGround(0, false));
    _timeStart = rt::getTimer();

    _loadingText = Zyfo_Language::getInstance()->getTextByKey(LangKeys::GENERIC_LABEL_LOADING);
    _textTitle = Utils::addTextField(assets->getAssetTextFieldLeft(), _containerSource, _loadingText,
                                     static_cast<int>(0.8 * b), static_cast<int>(0.4 * w), h / 2);
    if (_textTitle) {
        rt::TextFormat format = _textTitle->getTextFormat();
        // Left alignment keeps the start of the text in place while the dots change its length.
        format.align = rt::TextAlign::LEFT;
        _textTitle->setTextFormat(format);
        _textTitle->setDefaultTextFormat(format);
    }
    createButtonIcon(assets->getButtonPlay(), static_cast<int>(2.5 * b), stateClassOf<StatePlayingGame>(), h / 2);
    if (_mcButtonBack) _mcButtonBack->setVisible(false);
}

void StateShowInterstitial::update() {
    StateBaseGMUI::update();
    if (!_allowInterstitial || _destroyed) return;
    ++_contDots;
    // The text is rebuilt from _loadingText, so dots do not pile up: update 10 shows one, update
    // 20 two, update 30 three.
    if (_contDots % 10 == 0) {
        if (_textTitle) Utils::setTextInTextField(_textTitle, _loadingText + DOTS[_indDot]);
        _indDot = (_indDot + 1) % 4;
    }
    const double elapsed = rt::getTimer() - _timeStart;
    // The cast drops the fraction, so with 6 the count is 0 just after 5000 ms: 6 - 5.001 = 0.999
    // becomes 0.
    const int secondsLeft = static_cast<int>(TIME_COUNTDOWN - elapsed / 1000.0);
    if (secondsLeft <= 0 || _successInterstitial) {
        hideTitle();
        // This branch runs again on later updates; the closed flag stops the icon from returning
        // after a close has hidden it.
        if (!_interstitalClosed && _mcButtonBack) _mcButtonBack->setVisible(true);
    }
}

void StateShowInterstitial::callbackInterstitial(const std::string& code) {
    if (_destroyed) return;
    if (code == Zyfo_AdNetworksTypeEvents::INTERSTITIAL_SUCCESS) {
        _successInterstitial = true;
    } else if (code == Zyfo_AdNetworksTypeEvents::INTERSTITIAL_NOTHING ||
               code == Zyfo_AdNetworksTypeEvents::INTERSTITIAL_FAILED) {
        if (!StatePlayingGame::PLAYING_STATE) gotoPlaying();
    } else if (code == Zyfo_AdNetworksTypeEvents::INTERSTITIAL_CLOSED && !_interstitalClosed) {
        // Set before the delay starts, so a repeated close code cannot queue a second one.
        _interstitalClosed = true;
        hideTitle();
        if (_mcButtonBack) _mcButtonBack->setVisible(false);
        std::weak_ptr<StateShowInterstitial> weak = sharedAs<StateShowInterstitial>();
        rt::Tweener::delayedCall(
            CLOSED_DELAY_MS,
            [weak] {
                if (auto self = weak.lock()) self->gotoPlayingState();
            },
            this);
    }
}

void StateShowInterstitial::gotoPlayingState() {
    if (_destroyed || StatePlayingGame::PLAYING_STATE) return;
    gotoPlaying();
}

void StateShowInterstitial::gotoPlaying() { goTo(stateClassOf<StatePlayingGame>()); }

void StateShowInterstitial::destroy() {
    _destroyed = true;
    rt::Tweener::killTweensOf(this);
    // Cleared only now, after create has read it. The first gate left contShow untouched, so the
    // second starts from the same count.
    FIRST_TIME = false;
    StateBaseGMUI::destroy();
}
