/*
 * Stands between the game and a rate-prompt implementation. startSession records the
 * implementation it was given and, separately, the last one it started; active() compares the two
 * before any call is passed on. Calls made while they differ are dropped.
 */
#include "engine/extensions/Zyfo_RateBox.h"

Zyfo_RateBox::Zyfo_RateBox(Zyfo_SingletonToken<Zyfo_RateBox>) {}

Zyfo_RateBox* Zyfo_RateBox::getInstance() {
    static Zyfo_SingletonSlot<Zyfo_RateBox> slot;
    if (auto* instance = slot.get()) return instance;
    return slot.publish(new Zyfo_RateBox(Zyfo_SingletonToken<Zyfo_RateBox>{}));
}

// Supported alone is not enough: after a later startSession with null or an unsupported
// implementation the flag is still true, but _rateBox no longer equals _started, so the answer is
// null.
std::shared_ptr<IRateBox> Zyfo_RateBox::active() const {
    return _isSupported && _rateBox && _rateBox == _started ? _rateBox : nullptr;
}

bool Zyfo_RateBox::isSupported() { return _isSupported; }

void Zyfo_RateBox::startSession(const std::shared_ptr<IRateBox>& impl, const std::string& appId,
                                const std::string& title, const std::string& message, const std::string& rateLabel,
                                const std::string& laterLabel, const std::string& neverLabel,
                                int launchesUntilPrompt, int eventsUntilPrompt, int daysUntilPrompt,
                                int daysBeforeReminding) {
    // Replaced even when impl is refused below, which is what stops calls from reaching the
    // earlier implementation.
    _rateBox = impl;
    if (impl && impl->isSupported()) {
        // Flag and _started are set before the implementation starts, so calls it makes back into
        // the manager already get through.
        _isSupported = true;
        _started = impl;
        impl->startSession(impl, appId, title, message, rateLabel, laterLabel, neverLabel, launchesUntilPrompt,
                           eventsUntilPrompt, daysUntilPrompt, daysBeforeReminding);
    }
}

// Every other operation is handed on unchanged.
#define ZYFO_FORWARD(call) \
    if (auto r = active()) r->call

void Zyfo_RateBox::incrementEventCount() { ZYFO_FORWARD(incrementEventCount()); }
void Zyfo_RateBox::showRatingDialog(const std::string& title, const std::string& message, RateCallback callback) {
    // Without an active implementation the callback is neither moved nor called.
    ZYFO_FORWARD(showRatingDialog(title, message, std::move(callback)));
}
void Zyfo_RateBox::showRatingsPageNow() { ZYFO_FORWARD(showRatingsPageNow()); }
void Zyfo_RateBox::resetRateBox() { ZYFO_FORWARD(resetRateBox()); }
void Zyfo_RateBox::disableAutoPromp() { ZYFO_FORWARD(disableAutoPromp()); }
void Zyfo_RateBox::enableAutoPromp() { ZYFO_FORWARD(enableAutoPromp()); }
void Zyfo_RateBox::showRatingsDialogIfDontRate(const std::string& title, const std::string& message,
                                               RateCallback callback) {
    ZYFO_FORWARD(showRatingsDialogIfDontRate(title, message, std::move(callback)));
}

#undef ZYFO_FORWARD
