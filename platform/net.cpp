/*
 * Fetches http and https addresses on worker threads and reports the outcome as events on the main
 * thread. URLLoader::load() fills a Transfer and gives it to Workers, where runTransfer() drives
 * curl while onData() gathers the body and onProgress() watches for cancelling. Results come back
 * through TransferTasks as runtime tasks, which call progress() and finish() only while the loader
 * still holds that same transfer. close() cuts this tie, and both load() and the destructor go
 * through it. The text helpers in between build queries and form bodies and repair UTF-8.
 */
#include "platform/net.h"

#include <curl/curl.h>

#include <atomic>
#include <chrono>
#include <list>
#include <mutex>
#include <thread>

#include "platform/runtime.h"
#include "platform/test_reset.h"

namespace rt {

// One transfer. The worker owns the curl handle and writes the outcome; the main thread
// reads it only in the task the worker posts when it is done. owner is touched on the
// main thread only: the loader clears it when it lets the transfer go.
struct URLLoader::Transfer {
    URLLoader* owner = nullptr;
    // Atomic because the main thread sets it while the worker polls it from curl's callbacks.
    std::atomic<bool> cancelled{false};
    // request
    std::string url;
    bool post = false;
    std::string form;
    Limits limits;
    // outcome
    std::string body;
    long status = 0;
    CURLcode code = CURLE_OK;
    bool security = false;
    bool tooLarge = false;
    std::string error;
    // worker-side progress throttle
    std::chrono::steady_clock::time_point lastProgress{};
    curl_off_t lastLoaded = -1;
};

namespace {

using Transfer = URLLoader::Transfer;

URLLoader::Limits& defaults() {
    static URLLoader::Limits l;
    static const bool kept = (keepForTests(l), true);
    (void)kept;
    return l;
}

// The worker threads of the process. At exit it cancels what still runs and joins it,
// before the runtime (built first, so destroyed later) goes away.
class Workers {
public:
    static Workers& instance() {
        static Workers w;
        return w;
    }
    void start(std::shared_ptr<Transfer> t, void (*fn)(std::shared_ptr<Transfer>)) {
        std::lock_guard<std::mutex> lock(m_);
        reapLocked();
        // A list keeps its elements in place when others come or go, so the worker may hold a
        // pointer to its slot's done flag. The lock is held until the thread is stored, so
        // reapLocked() cannot meet a finished slot without its thread.
        auto& slot = threads_.emplace_back();
        slot.transfer = t;
        auto* done = &slot.done;
        slot.thread = std::thread([t, fn, done] {
            fn(t);
            done->store(true);
        });
    }
    ~Workers() {
        std::list<Slot> all;
        {
            std::lock_guard<std::mutex> lock(m_);
            all.swap(threads_);
        }
        // All are cancelled before the first join, so that the waits overlap instead of adding up.
        // Swapping the list moved no slot, so the done pointers still hold.
        for (auto& s : all) s.transfer->cancelled = true;
        for (auto& s : all)
            if (s.thread.joinable()) s.thread.join();
        curl_global_cleanup();
    }

private:
    Workers() {
        (void)Runtime::instance();
        // Done once before a worker exists, because curl's global set-up should not be left to
        // several threads making their first handle.
        curl_global_init(CURL_GLOBAL_DEFAULT);
    }
    struct Slot {
        std::thread thread;
        std::shared_ptr<Transfer> transfer;
        std::atomic<bool> done{false};
    };
    // The caller holds m_. Only slots whose flag is set are joined, and setting it is the last
    // step of the thread's function, so the join hardly waits.
    void reapLocked() {
        for (auto it = threads_.begin(); it != threads_.end();) {
            if (it->done.load()) {
                it->thread.join();
                it = threads_.erase(it);
            } else {
                ++it;
            }
        }
    }
    std::mutex m_;
    std::list<Slot> threads_;
};

size_t onData(char* ptr, size_t size, size_t nmemb, void* user) {
    auto* t = static_cast<Transfer*>(user);
    const size_t n = size * nmemb;
    if (t->cancelled) return 0;
    // The limit is tested before the chunk is added: with maxBytes 100 and 90 bytes held, 10 more
    // fit, while 11 end the transfer. Returning a count other than n makes curl stop with a write
    // error.
    if (t->body.size() + n > t->limits.maxBytes) {
        t->tooLarge = true;
        return 0;
    }
    t->body.append(ptr, n);
    return n;
}

}  // namespace

struct TransferTasks {
    static void post(const std::shared_ptr<Transfer>& t) {
        Runtime::instance().post([t] {
            // owner is null once close() has run, so a task queued before that does nothing.
            URLLoader* owner = t->owner;
            if (owner && owner->transfer_ == t) owner->finish(t);
        });
    }
    static void postProgress(const std::shared_ptr<Transfer>& t, double loaded, double total) {
        Runtime::instance().post([t, loaded, total] {
            URLLoader* owner = t->owner;
            if (owner && owner->transfer_ == t) owner->progress(t, loaded, total);
        });
    }
};

namespace {

// The worker: holds its own reference to the transfer, so the loader may go away.
struct Worker {
    std::shared_ptr<Transfer> t;
    static int onProgress(void* user, curl_off_t dltotal, curl_off_t dlnow, curl_off_t, curl_off_t) {
        auto* w = static_cast<Worker*>(user);
        Transfer& t = *w->t;
        if (t.cancelled) return 1;
        auto now = std::chrono::steady_clock::now();
        // At most one report in 50 ms, and only when the count has moved, so a fast transfer does
        // not flood the main thread's queue. The last bytes may go unreported here; finish() makes
        // up for that.
        if (dlnow != t.lastLoaded && dlnow > 0 && now - t.lastProgress >= std::chrono::milliseconds(50)) {
            t.lastProgress = now;
            t.lastLoaded = dlnow;
            TransferTasks::postProgress(w->t, double(dlnow), double(dltotal));
        }
        return 0;
    }
};

void runTransfer(std::shared_ptr<Transfer> t) {
    Worker w{t};
    char errbuf[CURL_ERROR_SIZE] = {0};
    CURL* c = curl_easy_init();
    if (!c) {
        t->code = CURLE_FAILED_INIT;
        t->error = "the transfer could not be set up";
        TransferTasks::post(t);
        return;
    }
    curl_easy_setopt(c, CURLOPT_URL, t->url.c_str());
    curl_easy_setopt(c, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(c, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(c, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(c, CURLOPT_MAXREDIRS, t->limits.maxRedirects);
    curl_easy_setopt(c, CURLOPT_CONNECTTIMEOUT_MS, t->limits.connectTimeoutMs);
    curl_easy_setopt(c, CURLOPT_TIMEOUT_MS, t->limits.totalTimeoutMs);
    // Catches a size the server announces; onData() counts what really arrives.
    curl_easy_setopt(c, CURLOPT_MAXFILESIZE_LARGE, curl_off_t(t->limits.maxBytes));
    // Keeps curl from using signals for its timeouts, which do not go well with several threads.
    curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(c, CURLOPT_USERAGENT, "GlimmoraII");
    curl_easy_setopt(c, CURLOPT_ERRORBUFFER, errbuf);
    curl_easy_setopt(c, CURLOPT_WRITEFUNCTION, onData);
    curl_easy_setopt(c, CURLOPT_WRITEDATA, t.get());
    curl_easy_setopt(c, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(c, CURLOPT_XFERINFOFUNCTION, &Worker::onProgress);
    curl_easy_setopt(c, CURLOPT_XFERINFODATA, &w);
    if (t->post) {
        curl_easy_setopt(c, CURLOPT_POST, 1L);
        curl_easy_setopt(c, CURLOPT_POSTFIELDSIZE_LARGE, curl_off_t(t->form.size()));
        // Must follow the size option: curl copies the form during this call and would otherwise
        // measure it with strlen().
        curl_easy_setopt(c, CURLOPT_COPYPOSTFIELDS, t->form.c_str());
    }
    t->code = curl_easy_perform(c);
    curl_easy_getinfo(c, CURLINFO_RESPONSE_CODE, &t->status);
    curl_easy_cleanup(c);
    // The main thread has let this transfer go, so nobody waits for an outcome.
    if (t->cancelled) return;
    if (t->code == CURLE_UNSUPPORTED_PROTOCOL) t->security = true;
    if (t->tooLarge || t->code == CURLE_FILESIZE_EXCEEDED) {
        t->tooLarge = true;
        t->error = "the answer is larger than " + std::to_string(t->limits.maxBytes) + " bytes";
    } else if (t->code != CURLE_OK) {
        t->error = errbuf[0] ? errbuf : curl_easy_strerror(t->code);
    }
    TransferTasks::post(t);
}

}  // namespace

// Form encoding, byte by byte: "a b&é" in UTF-8 gives "a+b%26%C3%A9". The bytes are read as
// unsigned so that 0xC3 >> 4 is 12 and can index hex; a negative char could not.
std::string urlEncode(const std::string& text) {
    static const char* hex = "0123456789ABCDEF";
    std::string out;
    for (unsigned char c : text) {
        if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '_' ||
            c == '.' || c == '~') {
            out += char(c);
        } else if (c == ' ') {
            out += '+';
        } else {
            out += '%';
            out += hex[c >> 4];
            out += hex[c & 15];
        }
    }
    return out;
}

std::string encodeVariables(const URLVariables& vars) {
    std::string out;
    for (const auto& [k, v] : vars) {
        // Each pair leaves at least "=" behind, so out is empty only before the first one.
        if (!out.empty()) out += '&';
        out += urlEncode(k) + "=" + urlEncode(v);
    }
    return out;
}

// Puts the query before any fragment: "/p?a=1#top" with "b=2" gives "/p?a=1&b=2#top". Only the
// part before '#' decides between '?' and '&'.
std::string appendQuery(const std::string& url, const std::string& query) {
    if (query.empty()) return url;
    const size_t hash = url.find('#');
    std::string out = url.substr(0, hash);
    out += (out.find('?') == std::string::npos ? "?" : "&") + query;
    if (hash != std::string::npos) out += url.substr(hash);
    return out;
}

// Gives the scheme in lower case, "HTTP:" as "http", or "" when the text before the first colon
// cannot be one, as in "img/a:b".
std::string urlScheme(const std::string& url) {
    size_t colon = url.find(':');
    if (colon == std::string::npos || colon == 0) return "";
    std::string s;
    for (size_t i = 0; i < colon; ++i) {
        char c = url[i];
        bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
                  (i > 0 && ((c >= '0' && c <= '9') || c == '+' || c == '-' || c == '.'));
        if (!ok) return "";
        s += char(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    }
    return s;
}

// Copies valid UTF-8 unchanged, without a leading byte-order mark, and puts U+FFFD for what is
// broken. cp is worked out for the checks alone: E2 82 AC gives 2, then 2 << 6 | 2 = 130, then 130
// << 6 | 0x2C = 0x20AC.
std::string decodeUtf8(const std::string& in) {
    std::string out;
    out.reserve(in.size());
    size_t i = 0;
    if (in.compare(0, 3, "\xEF\xBB\xBF") == 0) i = 3;
    const auto* s = reinterpret_cast<const unsigned char*>(in.data());
    const size_t n = in.size();
    while (i < n) {
        unsigned char c = s[i];
        size_t len = 0;
        uint32_t cp = 0;
        if (c < 0x80) {
            out += char(c);
            ++i;
            continue;
        } else if (c >= 0xC2 && c <= 0xDF) {
            len = 2, cp = c & 0x1F;
        } else if (c >= 0xE0 && c <= 0xEF) {
            len = 3, cp = c & 0x0F;
        } else if (c >= 0xF0 && c <= 0xF4) {
            len = 4, cp = c & 0x07;
        }
        bool ok = len > 0 && i + len <= n;
        for (size_t k = 1; ok && k < len; ++k) {
            if ((s[i + k] & 0xC0) != 0x80) ok = false;
            else cp = (cp << 6) | (s[i + k] & 0x3F);
        }
        if (ok) {
            // overlong forms, surrogates and values past U+10FFFF are invalid
            if ((len == 3 && cp < 0x800) || (len == 4 && (cp < 0x10000 || cp > 0x10FFFF)) ||
                (cp >= 0xD800 && cp <= 0xDFFF))
                ok = false;
        }
        if (ok) {
            out.append(in, i, len);
            i += len;
        } else {
            // E2 82 41 becomes one U+FFFD and then "A": the loop below skips 82 but stops at 41. A
            // stray continuation byte has len 0, so each one gets a mark of its own.
            out += "\xEF\xBF\xBD";
            ++i;
            // skip the continuation bytes of this broken sequence
            while (i < n && (s[i] & 0xC0) == 0x80 && len > 1) {
                ++i;
                --len;
            }
        }
    }
    return out;
}

URLLoader::Limits URLLoader::defaultLimits() { return defaults(); }
void URLLoader::setDefaultLimits(const Limits& l) { defaults() = l; }

URLLoader::URLLoader() : limits(defaults()) {}

URLLoader::~URLLoader() { close(); }

void URLLoader::close() {
    // Raised even without a transfer, because finish() has already released it when its listeners
    // run, and this number is how it learns that one of them closed or loaded again.
    ++generation_;
    if (!transfer_) return;
    transfer_->cancelled = true;
    transfer_->owner = nullptr;
    transfer_.reset();
}

void URLLoader::load(const URLRequest& request) {
    close();
    data_.clear();
    bytesLoaded_ = bytesTotal_ = 0;
    status_ = 0;
    auto t = std::make_shared<Transfer>();
    t->owner = this;
    t->limits = limits;
    t->url = request.url;
    const std::string form = encodeVariables(request.variables);
    if (request.method == URLRequest::Method::POST) {
        t->post = true;
        t->form = form;
    } else {
        t->url = appendQuery(t->url, form);
    }
    // Set before anything is posted or started, because the posted task acts only when transfer_
    // is this transfer.
    transfer_ = t;
    const std::string scheme = urlScheme(request.url);
    if (scheme != "http" && scheme != "https") {
        t->security = true;
        t->error = "only http and https addresses may be loaded";
        TransferTasks::post(t);
        return;
    }
    Workers::instance().start(t, runTransfer);
}

void URLLoader::progress(const std::shared_ptr<Transfer>&, double loaded, double total) {
    auto keep = weak_from_this().lock();
    bytesLoaded_ = loaded;
    // curl gives a total of 0 while the size is unknown, and the old value then stays.
    if (total > 0) bytesTotal_ = total;
    ProgressEvent e(ProgressEvent::PROGRESS, bytesLoaded_, bytesTotal_);
    dispatchEvent(e);
}

void URLLoader::finish(const std::shared_ptr<Transfer>& t) {
    auto keep = weak_from_this().lock();  // a listener may drop the last reference
    // Released before the events, so that a listener may call load() at once without cancelling
    // this finished transfer. The caller's task still holds t.
    transfer_.reset();
    t->owner = nullptr;
    // A listener that loads again or closes ends this transfer's events.
    const uint64_t gen = generation_;
    auto superseded = [this, gen] { return generation_ != gen; };
    if (t->security) {
        trace("URLLoader: refused " + t->url + ": " + t->error);
        ErrorEvent e(ErrorEvent::SECURITY_ERROR, t->error + ": " + t->url, 2048);
        dispatchEvent(e);
        return;
    }
    if (t->status != 0) {
        status_ = int(t->status);
        HTTPStatusEvent e(HTTPStatusEvent::HTTP_STATUS, status_);
        dispatchEvent(e);
        if (superseded()) return;
    }
    const bool okStatus = t->status >= 200 && t->status < 300;
    if (t->code == CURLE_OK && okStatus) {
        // Measured before the body is decoded or moved away, since decoding can change the length.
        const double size = double(t->body.size());
        data_ = dataFormat == DataFormat::TEXT ? decodeUtf8(t->body) : std::move(t->body);
        // Fills in the report that the 50 ms throttle may have held back, and supplies a total
        // when the server named none.
        if (bytesLoaded_ != size || bytesTotal_ == 0) {
            bytesLoaded_ = size;
            if (bytesTotal_ == 0) bytesTotal_ = size;
            ProgressEvent p(ProgressEvent::PROGRESS, bytesLoaded_, bytesTotal_);
            dispatchEvent(p);
            if (superseded()) return;
        }
        Event e(Event::COMPLETE);
        dispatchEvent(e);
        return;
    }
    std::string text;
    int id = 0;
    // The event's id is the HTTP status when the transfer itself went through, so 404 for a
    // missing page, and curl's own error code otherwise.
    if (t->code == CURLE_OK) {
        text = "the server answered " + std::to_string(t->status);
        id = int(t->status);
    } else {
        text = t->error;
        id = int(t->code);
    }
    trace("URLLoader: " + t->url + ": " + text);
    ErrorEvent e(ErrorEvent::IO_ERROR, text + ": " + t->url, id);
    dispatchEvent(e);
}

}  // namespace rt
