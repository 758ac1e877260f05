// The rate prompt over the platform's rate-prompt extension. Every "activate" message
// counts a launch; a player who chose never is remembered in the store "ShareDataRateBox"
// under "WillNeverRate" (the number 1). Outcomes are reported to analytics under
// "RateBox"; nothing is written to the console log.
#pragma once
#include <memory>
#include <string>

#include "engine/extensions/IRateBox.h"
#include "engine/system/messenger/Zyfo_KeyRegister.h"
#include "platform/ext/rate.h"

class RateBoxClass : public IRateBox, public std::enable_shared_from_this<RateBoxClass> {
public:
    static inline const std::string SHARE_DATA_ID = "ShareDataRateBox";
    static inline const std::string WILL_NEVER_RATE = "WillNeverRate";
    static inline const std::string ANALYTICS_ID = "RateBox";

    RateBoxClass() = default;
    ~RateBoxClass() override;

    // The address of the game's rating page, given by the game before startSession.
    void setRatingPage(const std::string& url) { _ratingPage = url; }

    bool isSupported() override;
    void startSession(const std::shared_ptr<IRateBox>& impl, const std::string& appId, const std::string& title,
                      const std::string& message, const std::string& rateLabel = DEFAULT_RATE_LABEL,
                      const std::string& laterLabel = DEFAULT_LATER_LABEL,
                      const std::string& neverLabel = DEFAULT_NEVER_LABEL, int launchesUntilPrompt = 5,
                      int eventsUntilPrompt = 0, int daysUntilPrompt = 0, int daysBeforeReminding = 1) override;
    void incrementEventCount() override;
    void showRatingDialog(const std::string& title, const std::string& message, RateCallback callback) override;
    void showRatingsPageNow() override;
    void resetRateBox() override;
    void disableAutoPromp() override;
    void enableAutoPromp() override;
    void showRatingsDialogIfDontRate(const std::string& title, const std::string& message,
                                     RateCallback callback) override;

private:
    // The extension, made on the first need (the support question or the session start).
    const std::shared_ptr<rt::ext::RateExtension>& extension();
    void attachHandlers();

    std::shared_ptr<rt::ext::RateExtension> _extension;
    Zyfo_MessageCallbackPtr _launchCounter;
    RateCallback _callBack;
    std::string _ratingPage;
};
