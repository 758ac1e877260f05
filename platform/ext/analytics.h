// The analytics extension: what the game's analytics service needs of the device's
// analytics library. A tracker is made from a tracking identifier and becomes the
// default tracker; every hit goes to the default tracker. Nothing comes back to the game.
//
// The game gets its extension from makeAnalyticsExtension() and never knows which one it
// has: the desktop one (hits as JSON lines in a local file), the fake of the tests or the
// null one (unsupported).
#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

namespace rt::ext {

class AnalyticsExtension {
public:
    // A text that may be absent (absent is not the same as ""). Numbers that may be absent
    // are NaN; extra fields that may be absent are null.
    using OptText = std::optional<std::string>;

    virtual ~AnalyticsExtension() = default;

    virtual bool isSupported() = 0;
    // Makes the tracker of trackingId the default tracker.
    virtual void createTracker(const std::string& trackingId) = 0;

    // Hits on the default tracker; without one they are dropped.
    virtual void event(const std::string& category, const std::string& action, const OptText& label, double value,
                       const nlohmann::json& extra) = 0;
    virtual void screenView(const std::string& name) = 0;
    virtual void social(const std::string& network, const std::string& action, const OptText& target,
                        const nlohmann::json& extra) = 0;
    virtual void transaction(const std::string& id, const std::string& affiliation, double revenue, double tax,
                             double shipping, const OptText& currencyCode, const nlohmann::json& extra) = 0;
    virtual void item(const std::string& transactionId, const std::string& name, const std::string& sku, double price,
                      const OptText& category, double quantity, const OptText& currencyCode,
                      const nlohmann::json& extra) = 0;
    virtual void exception(const std::string& description, bool fatal, const nlohmann::json& extra) = 0;
    virtual void timing(const std::string& category, double interval, const OptText& name, const OptText& label,
                        const nlohmann::json& extra) = 0;
};

// A new extension from the installed factory; the desktop one unless a test installed
// another. Never null: a factory that answers null gives the null extension.
std::shared_ptr<AnalyticsExtension> makeAnalyticsExtension();
// Installs the factory that makeAnalyticsExtension() uses; an empty function restores the
// desktop default.
void setAnalyticsExtensionFactory(std::function<std::shared_ptr<AnalyticsExtension>()> factory);

}  // namespace rt::ext
