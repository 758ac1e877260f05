/*
 * Turns analytics hits into JSON lines and appends them to a size-capped local file. Each hit
 * method collects its own fields, leaving out absent ones, and hands them to write(), which adds
 * the common fields, rolls the file over when needed and appends. createTracker() has to come
 * first, since write() drops hits until then. The file is opened and closed for every hit, so no
 * handle is kept between calls. Failures are traced and never reported to the caller.
 */
#include "platform/ext/desktop_analytics.h"

#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <system_error>

#include "platform/runtime.h"
#include "platform/store.h"

namespace rt::ext {

namespace {

using nlohmann::json;

void putText(json& j, const char* key, const AnalyticsExtension::OptText& text) {
    if (text) j[key] = *text;
}

// NaN marks an absent number. Infinities are left out too, because JSON has no form for either and
// the library would write null.
void putNumber(json& j, const char* key, double value) {
    if (std::isfinite(value)) j[key] = value;
}

// Only null counts as absent: an empty object is still written as "extra".
void putExtra(json& j, const json& extra) {
    if (!extra.is_null()) j["extra"] = extra;
}

long long wallClockMs() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

}  // namespace

DesktopAnalyticsExtension::DesktopAnalyticsExtension(std::string path, size_t maxBytes)
    : path_(std::move(path)), maxBytes_(maxBytes) {}

// Worked out anew on each call; write() takes an empty answer to mean that there is nowhere to
// write.
std::string DesktopAnalyticsExtension::path() const {
    if (!path_.empty()) return path_;
    const std::string dir = SharedObject::directory();
    return dir.empty() ? std::string() : dir + "/" + FILE_NAME;
}

void DesktopAnalyticsExtension::createTracker(const std::string& trackingId) {
    tracker_ = trackingId;
    // A separate flag, so that even an empty tracking identifier counts as a tracker.
    hasTracker_ = true;
}

void DesktopAnalyticsExtension::event(const std::string& category, const std::string& action, const OptText& label,
                                      double value, const json& extra) {
    // A braced list of key and value pairs becomes a JSON object, to which the optional fields are
    // then added.
    json j{{"category", category}, {"action", action}};
    putText(j, "label", label);
    putNumber(j, "value", value);
    putExtra(j, extra);
    write("event", std::move(j));
}

void DesktopAnalyticsExtension::screenView(const std::string& name) { write("screenView", json{{"name", name}}); }

void DesktopAnalyticsExtension::social(const std::string& network, const std::string& action, const OptText& target,
                                       const json& extra) {
    json j{{"network", network}, {"action", action}};
    putText(j, "target", target);
    putExtra(j, extra);
    write("social", std::move(j));
}

void DesktopAnalyticsExtension::transaction(const std::string& id, const std::string& affiliation, double revenue,
                                            double tax, double shipping, const OptText& currencyCode,
                                            const json& extra) {
    json j{{"id", id}, {"affiliation", affiliation}};
    putNumber(j, "revenue", revenue);
    putNumber(j, "tax", tax);
    putNumber(j, "shipping", shipping);
    putText(j, "currencyCode", currencyCode);
    putExtra(j, extra);
    write("transaction", std::move(j));
}

void DesktopAnalyticsExtension::item(const std::string& transactionId, const std::string& name,
                                     const std::string& sku, double price, const OptText& category, double quantity,
                                     const OptText& currencyCode, const json& extra) {
    json j{{"transactionId", transactionId}, {"name", name}, {"sku", sku}};
    putNumber(j, "price", price);
    putText(j, "category", category);
    putNumber(j, "quantity", quantity);
    putText(j, "currencyCode", currencyCode);
    putExtra(j, extra);
    write("item", std::move(j));
}

void DesktopAnalyticsExtension::exception(const std::string& description, bool fatal, const json& extra) {
    json j{{"description", description}, {"fatal", fatal}};
    putExtra(j, extra);
    write("exception", std::move(j));
}

void DesktopAnalyticsExtension::timing(const std::string& category, double interval, const OptText& name,
                                       const OptText& label, const json& extra) {
    json j{{"category", category}};
    putNumber(j, "interval", interval);
    putText(j, "name", name);
    putText(j, "label", label);
    putExtra(j, extra);
    write("timing", std::move(j));
}

namespace {

// Whether the file's last byte is a line break (an empty file counts as one): a line cut
// short by a full disk or a power loss is closed before the next hit goes after it.
bool endsWithLineBreak(std::FILE* f) {
    if (std::fseek(f, 0, SEEK_END) != 0) return true;
    const long size = std::ftell(f);
    // An empty file has no last byte to step back to. A failed seek is treated the same way, so no
    // extra line break is added.
    if (size <= 0 || std::fseek(f, -1, SEEK_END) != 0) return true;
    return std::fgetc(f) == '\n';
}

}  // namespace

void DesktopAnalyticsExtension::write(const std::string& hit, json fields) {
    if (!hasTracker_) return;
    const std::string file = path();
    if (file.empty()) {
        // The flag is never reset, so the message appears at most once per extension object.
        if (!noDirectoryTraced_)
            trace("analytics: there is no user data directory; the hits of this run are not written");
        noDirectoryTraced_ = true;
        return;
    }
    // No hit method uses these three names for a field of its own, so nothing is overwritten.
    fields["hit"] = hit;
    fields["tracker"] = tracker_;
    fields["time"] = wallClockMs();
    // Texts that are not valid UTF-8 are written with replacement characters.
    std::string line = fields.dump(-1, ' ', false, json::error_handler_t::replace) + "\n";
    // Such a line would not fit even in a new file, so it is dropped before the current file is
    // rolled over for it.
    if (line.size() > maxBytes_) {
        trace("analytics: a hit of " + std::to_string(line.size()) + " bytes is over the file cap and is dropped");
        return;
    }
    std::error_code ec;
    std::filesystem::create_directories(std::filesystem::path(file).parent_path(), ec);
    const auto size = std::filesystem::file_size(file, ec);
    // The extra byte leaves room for the line break that may have to close a cut-off last line.
    // With a cap of 100 and a file of 60 bytes, a line of 39 is appended (60 + 39 + 1 = 100),
    // while a line of 40 gives 101 and rolls the file over first. When the file does not exist
    // yet, file_size() sets ec and there is nothing to rename.
    if (!ec && size + line.size() + 1 > maxBytes_) std::filesystem::rename(file, oldPath(), ec);
    // Read and append: writes always go to the end, whatever was read.
    std::FILE* f = std::fopen(file.c_str(), "a+b");
    if (f && !endsWithLineBreak(f)) line.insert(line.begin(), '\n');
    bool ok = f && std::fwrite(line.data(), 1, line.size(), f) == line.size();
    // Buffered bytes may reach the disk only on closing, so a failure here counts as a failed
    // write.
    if (f && std::fclose(f) != 0) ok = false;
    // Traces only the first failure in a row; a successful write clears the flag, and the next
    // failure is traced again.
    if (!ok && !failing_) trace("analytics: cannot write " + file);
    failing_ = !ok;
}

std::vector<json> DesktopAnalyticsExtension::readHits(const std::string& path) {
    std::vector<json> hits;
    std::ifstream in(path, std::ios::binary);
    for (std::string line; std::getline(in, line);) {
        // With exceptions turned off, a broken line yields a discarded value, which is not an
        // object and is skipped like any other non-object. A file that cannot be opened gives an
        // empty list.
        json hit = json::parse(line, nullptr, false);
        if (hit.is_object()) hits.push_back(std::move(hit));
    }
    return hits;
}

}  // namespace rt::ext
