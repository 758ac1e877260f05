// The interstitial gate before a level. It decides whether this pass shows an
// interstitial: most passes go straight on to play. On a pass with one it asks the ad
// manager for the next interstitial and shows a waiting screen (the menu background, a
// "Loading" text with cycling dots and, once the ad is up or the wait has run out, a
// play icon). Play follows when the ad is closed, when the ad manager has nothing to show,
// or on a release of the play icon. Esc does nothing here.
//
// The pass counter is class-wide; the main menu's Play sets it back to 0. The first pass
// of the run and a pass that meets an empty rotation slot are not counted.
//
// The ad manager keeps the gate's callback after the gate is gone; the callback holds
// the gate weakly and does nothing once the gate is destroyed, and destroy cancels the
// delayed step after a close.
#pragma once
#include <memory>
#include <string>

#include "game/states/StateBaseGMUI.h"

class StateShowInterstitial : public StateBaseGMUI {
public:
    // The gate's pass counter; the main menu's Play sets it back to 0.
    static inline int contShow = 0;
    // Seconds until the play icon shows when no ad has come up.
    static inline int TIME_COUNTDOWN = 6;
    // True until the first gate of the run has been destroyed.
    static inline bool FIRST_TIME = true;
    // The wait after a close before play starts.
    static constexpr double CLOSED_DELAY_MS = 50;

    explicit StateShowInterstitial(std::shared_ptr<Zyfo_AbstractStateParameters> params);
    ~StateShowInterstitial() override;

    void update() override;
    void destroy() override;

    void callbackInterstitial(const std::string& code);
    // The delayed step after a close: play, unless a playing state exists already.
    void gotoPlayingState();

    // The frequency the rotation list gives for the 0-based level.
    static int frequencyForLevel(int level);
    // Whether the count is a multiple of the frequency: never for 0, by its absolute value
    // when negative.
    static bool isShowPass(int count, int frequency);

    bool allowInterstitial() const { return _allowInterstitial; }
    bool interstitialClosed() const { return _interstitalClosed; }

protected:
    void create() override;

private:
    void requestInterstitial();
    void buildWaitingScreen();
    void gotoPlaying();

    int _timeStart = 0;
    int _contDots = 0;
    int _indDot = 0;
    bool _successInterstitial = false;
    bool _allowInterstitial = false;
    bool _interstitalClosed = false;
    bool _destroyed = false;
    std::string _loadingText;
};
