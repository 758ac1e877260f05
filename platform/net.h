// HTTP loading. Transfers run on worker threads (libcurl); their progress and results
// reach the loader's listeners on the main thread, between frames, and never inside the
// call that started them.
#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/events.h"

namespace rt {

// Form variables, in the order they are sent.
using URLVariables = std::vector<std::pair<std::string, std::string>>;

// Percent-encoding of one form value (application/x-www-form-urlencoded).
std::string urlEncode(const std::string& text);
// "a=1&b=x%20y" from variables.
std::string encodeVariables(const URLVariables& vars);
// url with query added to its query part (before any "#fragment").
std::string appendQuery(const std::string& url, const std::string& query);

struct URLRequest {
    enum class Method { GET, POST };
    URLRequest() = default;
    URLRequest(std::string url) : url(std::move(url)) {}  // NOLINT: a URL is a request
    std::string url;
    Method method = Method::GET;
    // Sent in the query for GET and as a form body for POST.
    URLVariables variables;
};

// The scheme of a URL in lower case ("" when it has none).
std::string urlScheme(const std::string& url);

class URLLoader : public EventDispatcher {
public:
    enum class DataFormat { TEXT, BINARY };

    struct Limits {
        long connectTimeoutMs = 10000;
        long totalTimeoutMs = 30000;
        long maxRedirects = 3;
        size_t maxBytes = 16 * 1024 * 1024;
    };
    // What new loaders start with.
    static Limits defaultLimits();
    static void setDefaultLimits(const Limits& limits);

    URLLoader();
    ~URLLoader() override;

    // Starts a transfer; a transfer still running is abandoned (its result dropped).
    // Then, on the main thread: PROGRESS while data arrives, HTTP_STATUS once the
    // response status is known, and COMPLETE (2xx) or IO_ERROR (failure, non-2xx status,
    // timeout, oversized answer). A URL that is not http or https gives SECURITY_ERROR.
    void load(const URLRequest& request);
    // Abandons the running transfer; no further events come from it.
    void close();

    DataFormat dataFormat = DataFormat::TEXT;
    Limits limits;

    // The answer: raw bytes (BINARY) or UTF-8 text (TEXT, invalid sequences replaced by
    // U+FFFD, a byte-order mark removed). Empty until COMPLETE.
    const std::string& data() const { return data_; }
    double bytesLoaded() const { return bytesLoaded_; }
    double bytesTotal() const { return bytesTotal_; }
    int status() const { return status_; }  // HTTP status of the last answer, 0 when none
    bool loading() const { return transfer_ != nullptr; }

    struct Transfer;  // shared with the worker thread

private:
    void finish(const std::shared_ptr<Transfer>& t);
    void progress(const std::shared_ptr<Transfer>& t, double loaded, double total);
    friend struct TransferTasks;
    std::shared_ptr<Transfer> transfer_;
    std::string data_;
    double bytesLoaded_ = 0;
    double bytesTotal_ = 0;
    int status_ = 0;
    uint64_t generation_ = 0;  // bumped by load and close
};

// Makes text valid UTF-8: a leading byte-order mark is removed and every invalid
// sequence becomes U+FFFD.
std::string decodeUtf8(const std::string& bytes);

}  // namespace rt
