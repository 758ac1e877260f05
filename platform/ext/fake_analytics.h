// The analytics extension of the tests: answers the support question it is told to and
// writes down every call, in order, as one text line each:
//   "name(arg,arg,...)" with texts as they are, an absent text as null and a present one
//   in single quotes, numbers as %g (NaN for an absent one), extra fields as JSON.
#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/ext/analytics.h"
#include "platform/ext/fake_calls.h"

namespace rt::ext {

class FakeAnalyticsExtension : public AnalyticsExtension, public FakeCalls {
public:
    bool supported = true;
    int supportQuestions = 0;

    // Makes a fake and installs a factory that answers it; setAnalyticsExtensionFactory({})
    // restores the desktop one.
    static std::shared_ptr<FakeAnalyticsExtension> install() {
        auto fake = std::make_shared<FakeAnalyticsExtension>();
        setAnalyticsExtensionFactory([fake] { return fake; });
        return fake;
    }

    bool isSupported() override {
        ++supportQuestions;
        record("isSupported", {});
        return supported;
    }
    void createTracker(const std::string& trackingId) override { record("createTracker", {trackingId}); }
    void event(const std::string& category, const std::string& action, const OptText& label, double value,
               const nlohmann::json& extra) override {
        record("event", {category, action, opt(label), num(value), extra.dump()});
    }
    void screenView(const std::string& name) override { record("screenView", {name}); }
    void social(const std::string& network, const std::string& action, const OptText& target,
                const nlohmann::json& extra) override {
        record("social", {network, action, opt(target), extra.dump()});
    }
    void transaction(const std::string& id, const std::string& affiliation, double revenue, double tax,
                     double shipping, const OptText& currencyCode, const nlohmann::json& extra) override {
        record("transaction", {id, affiliation, num(revenue), num(tax), num(shipping), opt(currencyCode), extra.dump()});
    }
    void item(const std::string& transactionId, const std::string& name, const std::string& sku, double price,
              const OptText& category, double quantity, const OptText& currencyCode,
              const nlohmann::json& extra) override {
        record("item",
               {transactionId, name, sku, num(price), opt(category), num(quantity), opt(currencyCode), extra.dump()});
    }
    void exception(const std::string& description, bool fatal, const nlohmann::json& extra) override {
        record("exception", {description, fatal ? "true" : "false", extra.dump()});
    }
    void timing(const std::string& category, double interval, const OptText& name, const OptText& label,
                const nlohmann::json& extra) override {
        record("timing", {category, num(interval), opt(name), opt(label), extra.dump()});
    }
};

}  // namespace rt::ext
