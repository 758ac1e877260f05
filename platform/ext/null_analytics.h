// The analytics extension of a device without analytics: unsupported, does nothing.
#pragma once
#include "platform/ext/analytics.h"

namespace rt::ext {

// Takes the place of a null pointer, so that code holding an AnalyticsExtension can call it
// without a check; whatever is sent is dropped and no state is kept.
class NullAnalyticsExtension : public AnalyticsExtension {
public:
    bool isSupported() override { return false; }
    // Parameters stay unnamed because no body reads them, but their types must still match the
    // base: override makes the compiler reject a method whose signature has drifted.
    void createTracker(const std::string&) override {}
    void event(const std::string&, const std::string&, const OptText&, double, const nlohmann::json&) override {}
    void screenView(const std::string&) override {}
    void social(const std::string&, const std::string&, const OptText&, const nlohmann::json&) override {}
    void transaction(const std::string&, const std::string&, double, double, double, const OptText&,
                     const nlohmann::json&) override {}
    void item(const std::string&, const std::string&, const std::string&, double, const OptText&, double,
              const OptText&, const nlohmann::json&) override {}
    void exception(const std::string&, bool, const nlohmann::json&) override {}
    void timing(const std::string&, double, const OptText&, const OptText&, const nlohmann::json&) override {}
};

}  // namespace rt::ext
