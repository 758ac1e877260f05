// The rate-prompt service: the prompt that asks the player to rate the game, and the
// store's rating page.
//
// Callers go through Zyfo_RateBox::getInstance(), which forwards to the implementation
// given to its startSession only while that implementation reported itself supported.
// Prompt callbacks get Zyfo_RateBox::RATE_SUCCESS, RATE_DECLINED or RATE_NEVER_ASK.
#pragma once
#include <functional>
#include <memory>
#include <string>

class IRateBox {
public:
    using RateCallback = std::function<void(const std::string& code)>;
    static inline const std::string DEFAULT_RATE_LABEL = "Rate Now";
    static inline const std::string DEFAULT_LATER_LABEL = "Not Now";
    // With an acute accent (U+00B4), not an apostrophe.
    static inline const std::string DEFAULT_NEVER_LABEL = "Don\xC2\xB4t ask again";

    virtual ~IRateBox() = default;

    virtual bool isSupported() = 0;
    // The four numbers go to the prompt's creation unchanged.
    virtual void startSession(const std::shared_ptr<IRateBox>& impl, const std::string& appId,
                              const std::string& title, const std::string& message,
                              const std::string& rateLabel = DEFAULT_RATE_LABEL,
                              const std::string& laterLabel = DEFAULT_LATER_LABEL,
                              const std::string& neverLabel = DEFAULT_NEVER_LABEL, int launchesUntilPrompt = 5,
                              int eventsUntilPrompt = 0, int daysUntilPrompt = 0, int daysBeforeReminding = 1) = 0;
    virtual void incrementEventCount() = 0;
    virtual void showRatingDialog(const std::string& title, const std::string& message, RateCallback callback) = 0;
    virtual void showRatingsPageNow() = 0;
    virtual void resetRateBox() = 0;
    virtual void disableAutoPromp() = 0;
    virtual void enableAutoPromp() = 0;
    // The prompt, unless this version is rated or the player chose never.
    virtual void showRatingsDialogIfDontRate(const std::string& title, const std::string& message,
                                             RateCallback callback) = 0;
};
