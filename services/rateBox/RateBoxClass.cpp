/*
 * Drives the rate prompt through a platform extension that is made on first need and kept in one
 * member. Starting a session subscribes the launch counter, configures the extension and only then
 * attaches the outcome handlers. Each handler reports to analytics, may store the refusal, and
 * passes a result code to the callback of the latest dialog request. The calls that count events,
 * prompt, reset or switch the automatic prompt do nothing while no extension exists.
 */
#include "services/rateBox/RateBoxClass.h"

#include "engine/extensions/Zyfo_Ganalytics.h"
#include "engine/extensions/Zyfo_RateBox.h"
#include "engine/release/Zyfo_CurrentDevice.h"
#include "engine/release/Zyfo_TypeDevices.h"
#include "engine/system/messenger/Zyfo_Messenger.h"
#include "engine/system/sharedData/Zyfo_SharedData.h"

namespace {

void track(const std::string& action) { Zyfo_Ganalytics::getInstance()->trackEvent(RateBoxClass::ANALYTICS_ID, action); }

}  // namespace

RateBoxClass::~RateBoxClass() {
    if (_launchCounter) Zyfo_Messenger::getInstance()->unsuscribe("activate", _launchCounter);
}

// Creation is tried again on the next call if it gave null, so callers still have to test the
// result.
const std::shared_ptr<rt::ext::RateExtension>& RateBoxClass::extension() {
    if (!_extension) _extension = rt::ext::makeRateExtension();
    return _extension;
}

bool RateBoxClass::isSupported() {
    const auto& ext = extension();
    const bool supported = ext && ext->isSupported();
    track(supported ? "support" : "not support");
    return supported;
}

void RateBoxClass::startSession(const std::shared_ptr<IRateBox>&, const std::string& appId, const std::string& title,
                                const std::string& message, const std::string& rateLabel,
                                const std::string& laterLabel, const std::string& neverLabel,
                                int launchesUntilPrompt, int eventsUntilPrompt, int daysUntilPrompt,
                                int daysBeforeReminding) {
    // Without an extension nothing is subscribed, so launches are not counted either.
    if (!extension()) return;
    // A second session keeps the first subscription; subscribing again would count one "activate"
    // twice.
    if (!_launchCounter) {
        std::weak_ptr<RateBoxClass> weak = weak_from_this();
        _launchCounter = zyfoCallback(
            [weak](const std::any&) {
                auto self = weak.lock();
                if (self && self->_extension) self->_extension->incrementLaunchCount();
            },
            "RateBoxClass::countLaunch");
        Zyfo_Messenger::getInstance()->suscribe("activate", _launchCounter);
    }
    _extension->create({appId, title, message, rateLabel, laterLabel, neverLabel, launchesUntilPrompt,
                        eventsUntilPrompt, daysUntilPrompt, daysBeforeReminding, _ratingPage});
    attachHandlers();
    if (Zyfo_CurrentDevice::getInstance()->currentDevice() == Zyfo_TypeDevices::AMAZON)
        _extension->useAmazonAppStore();
}

// The handlers hold a weak pointer, because this object owns the extension that stores them and a
// shared one would form a cycle.
void RateBoxClass::attachHandlers() {
    std::weak_ptr<RateBoxClass> weak = weak_from_this();
    // An empty code means the outcome goes to analytics only and the callback is not called.
    auto on = [weak](std::string action, std::string code, bool never = false) {
        return [weak, action = std::move(action), code = std::move(code), never] {
            auto self = weak.lock();
            if (!self) return;
            track(action);
            // The refusal is stored before the callback runs, so a callback that asks again
            // already finds it.
            if (never) Zyfo_SharedData::saveData(SHARE_DATA_ID, WILL_NEVER_RATE, 1);
            if (auto callback = self->_callBack; callback && !code.empty()) callback(code);
        };
    };
    auto& e = *_extension;
    e.onDidRate = on("onDidRate", Zyfo_RateBox::RATE_SUCCESS);
    e.onDeclinedToRate = on("onDeclinedToRate", Zyfo_RateBox::RATE_DECLINED);
    e.onWillNeverRate = on("onWillNeverRate", Zyfo_RateBox::RATE_NEVER_ASK, true);
    e.onRateDisplayed = on("onRateDisplayed", "");
    e.onRateNotDisplayed = on("onRateNotDisplayed", "");
}

void RateBoxClass::incrementEventCount() {
    if (_extension) _extension->incrementEventCount();
}

void RateBoxClass::showRatingDialog(const std::string& title, const std::string& message, RateCallback callback) {
    if (!_extension) return;
    // Stored before the prompt opens, so an outcome reported during that call reaches the new
    // callback.
    _callBack = std::move(callback);
    _extension->showRatingPrompt(title, message);
    track("show rating dialog");
}

void RateBoxClass::showRatingsPageNow() {
    if (!_extension) return;
    _extension->showRatingPageNow();
    track("show rating page now");
}

void RateBoxClass::resetRateBox() {
    if (_extension) _extension->reset();
}

void RateBoxClass::disableAutoPromp() {
    if (_extension) _extension->setAutoPrompt(false);
}

void RateBoxClass::enableAutoPromp() {
    if (_extension) _extension->setAutoPrompt(true);
}

void RateBoxClass::showRatingsDialogIfDontRate(const std::string& title, const std::string& message,
                                               RateCallback callback) {
    if (!_extension || _extension->hasRatedCurrentVersion()) return;
    const nlohmann::json never = Zyfo_SharedData::readKeyData(SHARE_DATA_ID, WILL_NEVER_RATE);
    // The type is tested first because get<double> throws on a null or a text; a missing entry
    // therefore counts as not refused.
    if (never.is_number() && never.get<double>() == 1) return;
    showRatingDialog(title, message, std::move(callback));
}
