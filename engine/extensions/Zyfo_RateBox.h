// The run's rate-prompt manager. startSession keeps the implementation and asks it once
// whether it is supported; only then is the manager supported (for the rest of the run)
// and calls are handed on with the same arguments. Otherwise every call does nothing: no
// prompt, no analytics, no callback.
#pragma once
#include <memory>
#include <string>

#include "engine/core/Zyfo_Singleton.h"
#include "engine/extensions/IRateBox.h"

class Zyfo_RateBox : public IRateBox {
public:
    static inline const std::string RATE_SUCCESS = "RATE_SUCCESS";
    static inline const std::string RATE_DECLINED = "RATE_DECLINED";
    static inline const std::string RATE_NEVER_ASK = "RATE_NEVER_ASK";

    explicit Zyfo_RateBox(Zyfo_SingletonToken<Zyfo_RateBox>);

    static Zyfo_RateBox* getInstance();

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
    // The implementation when calls may go to it: supported, and the one whose session was
    // started. Callers keep the answer for the length of their call.
    std::shared_ptr<IRateBox> active() const;

    std::shared_ptr<IRateBox> _rateBox;
    std::shared_ptr<IRateBox> _started;
    bool _isSupported = false;
};
