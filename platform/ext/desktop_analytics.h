// The desktop's analytics: every hit is appended as one JSON line to a file in the user
// data directory, next to the stores. Nothing goes over the network.
//
// A line holds "hit" (event, screenView, social, transaction, item, exception, timing),
// "tracker", "time" (ms since the epoch) and the hit's own fields under their argument
// names. An absent text or number leaves its field out, so an absent label is told apart
// from "" and an absent value from 0; extra fields that are null are left out as well.
//
// Every hit starts a line of its own: after a last line that was cut short (a full disk,
// a power loss) the next hit first closes that line. Such a line does not parse, and
// readers of the file skip it (readHits). Without a user data directory nothing is
// written anywhere, and one debug line says so.
//
// The file is capped: a hit that would take it past the cap first turns it into the old
// file (the file's name followed by ".1", replacing an older one) and starts a new one.
#pragma once
#include <cstddef>
#include <string>
#include <vector>

#include "platform/ext/analytics.h"

namespace rt::ext {

class DesktopAnalyticsExtension : public AnalyticsExtension {
public:
    static constexpr size_t DEFAULT_MAX_BYTES = 1024 * 1024;
    static constexpr const char* FILE_NAME = "analytics.jsonl";

    // path "" is the file FILE_NAME in the stores' directory, looked up at every hit (so it
    // follows a directory that tests set).
    explicit DesktopAnalyticsExtension(std::string path = "", size_t maxBytes = DEFAULT_MAX_BYTES);

    // The file hits go to now ("" when there is no user data directory), and the old file
    // it rolls over to.
    std::string path() const;
    std::string oldPath() const {
        const std::string file = path();
        return file.empty() ? file : file + ".1";
    }

    // The hits of a file, in order, without the lines that do not parse (cut short).
    static std::vector<nlohmann::json> readHits(const std::string& path);

    bool isSupported() override { return true; }
    void createTracker(const std::string& trackingId) override;
    void event(const std::string& category, const std::string& action, const OptText& label, double value,
               const nlohmann::json& extra) override;
    void screenView(const std::string& name) override;
    void social(const std::string& network, const std::string& action, const OptText& target,
                const nlohmann::json& extra) override;
    void transaction(const std::string& id, const std::string& affiliation, double revenue, double tax,
                     double shipping, const OptText& currencyCode, const nlohmann::json& extra) override;
    void item(const std::string& transactionId, const std::string& name, const std::string& sku, double price,
              const OptText& category, double quantity, const OptText& currencyCode,
              const nlohmann::json& extra) override;
    void exception(const std::string& description, bool fatal, const nlohmann::json& extra) override;
    void timing(const std::string& category, double interval, const OptText& name, const OptText& label,
                const nlohmann::json& extra) override;

private:
    // Adds the common fields and appends the line; dropped without a tracker.
    void write(const std::string& hit, nlohmann::json fields);

    std::string path_;
    size_t maxBytes_;
    std::string tracker_;
    bool hasTracker_ = false;
    bool failing_ = false;  // the last write failed (traced once until one succeeds)
    bool noDirectoryTraced_ = false;
};

}  // namespace rt::ext
