// A small HTTP/1.1 server for tests: it listens on 127.0.0.1 on a port the system picks,
// answers each connection on a thread of its own from a handler (which must therefore be
// safe to call from several threads), and stops by itself after a number of requests or
// a lifetime, whichever comes first (and in its destructor).
//
//   testutil::LoopbackServer server({{"/list.xml", {200, "<list/>"}}});
//   loader->load(server.url("/list.xml"));
#pragma once
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <cctype>
#include <chrono>
#include <cstring>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace testutil {

// Header names are map keys, so when a name is repeated the last value wins.
struct HttpRequest {
    std::string method;
    std::string path;   // without the query
    std::string query;  // after '?', "" when none
    std::map<std::string, std::string> headers;  // names in lower case
    std::string body;
};

struct HttpResponse {
    // Not explicit, so a route can be written as {200, "<list/>"}; the remaining fields then keep
    // their defaults.
    HttpResponse(int status = 200, std::string body = "") : status(status), body(std::move(body)) {}
    int status = 200;
    std::string body;
    std::string contentType = "text/plain";
    std::vector<std::pair<std::string, std::string>> headers;  // extra headers (Location...)
    int delayMs = 0;  // wait this long before answering
    // Announce the whole body's length but send only this many bytes, then close.
    size_t truncateAt = std::string::npos;
    // Without a Content-Length the body simply runs until the connection closes.
    bool sendLength = true;
};

// One thread accepts connections and starts a further thread for each. They share the request log
// under a mutex and the stop flag as an atomic; the handler and the deadline are set before the
// first thread starts and are not changed after.
class LoopbackServer {
public:
    using Handler = std::function<HttpResponse(const HttpRequest&)>;

    explicit LoopbackServer(Handler handler, int maxRequests = 64, int lifetimeMs = 30000)
        : handler_(std::move(handler)), maxRequests_(maxRequests),
          deadline_(std::chrono::steady_clock::now() + std::chrono::milliseconds(lifetimeMs)) {
        fd_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        int one = 1;
        ::setsockopt(fd_, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        addr.sin_port = 0;
        // On failure the port stays 0 and no thread starts, so ok() returns false and the
        // destructor has nothing to join.
        if (fd_ < 0 || ::bind(fd_, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 || ::listen(fd_, 16) != 0) {
            if (fd_ >= 0) ::close(fd_);
            fd_ = -1;
            return;
        }
        socklen_t len = sizeof addr;
        ::getsockname(fd_, reinterpret_cast<sockaddr*>(&addr), &len);
        // Binding to port 0 let the system choose, so the real number is read back here, converted
        // from network byte order.
        port_ = ntohs(addr.sin_port);
        // Started last, when every member it uses is ready.
        thread_ = std::thread([this] { serve(); });
    }
    // Serves fixed answers by path; any other path gets a 404.
    explicit LoopbackServer(std::map<std::string, HttpResponse> routes, int maxRequests = 64, int lifetimeMs = 30000)
        : LoopbackServer(
              [routes = std::move(routes)](const HttpRequest& r) {
                  // The captured map is only read, so connection threads can look things up at the
                  // same time without a lock. The response is returned as a copy.
                  auto it = routes.find(r.path);
                  return it != routes.end() ? it->second : HttpResponse{404, "not found"};
              },
              maxRequests, lifetimeMs) {}

    // The order matters: the accepting thread is joined first because it appends to connections_,
    // then the connection threads, and the listening socket is closed when nobody polls it any
    // more.
    ~LoopbackServer() {
        stop_ = true;
        if (thread_.joinable()) thread_.join();
        for (auto& t : connections_) t.join();
        if (fd_ >= 0) ::close(fd_);
    }
    LoopbackServer(const LoopbackServer&) = delete;
    LoopbackServer& operator=(const LoopbackServer&) = delete;

    bool ok() const { return port_ != 0; }
    int port() const { return port_; }
    std::string url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port_) + path; }
    // Returns a copy made under the lock, so the caller can go through it while connections are
    // still adding entries.
    std::vector<HttpRequest> requests() const {
        std::lock_guard<std::mutex> lock(m_);
        return requests_;
    }

    // A loopback port on which nothing listens (bound, then closed at once).
    static int closedPort() {
        int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
        socklen_t len = sizeof addr;
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);
        ::close(fd);
        // The number stays readable after the close, since it was stored in addr. The system could
        // hand the port to another process later, so use it soon.
        return ntohs(addr.sin_port);
    }

private:
    // Checked in every waiting loop, which is how both the destructor and the lifetime end work in
    // progress.
    bool expired() const { return stop_ || std::chrono::steady_clock::now() >= deadline_; }

    void serve() {
        int served = 0;
        // Counts accepted connections, whether or not they send a usable request. Once the limit
        // is reached accepting ends, but running connections go on and the listening socket stays
        // open until destruction, so later clients may connect without being answered.
        while (!expired() && served < maxRequests_) {
            pollfd p{fd_, POLLIN, 0};
            // Waiting in 20 ms slices lets the loop notice a stop soon; a blocking accept would
            // hold up the destructor.
            if (::poll(&p, 1, 20) <= 0) continue;
            int c = ::accept4(fd_, nullptr, nullptr, SOCK_CLOEXEC);
            if (c < 0) continue;
            ++served;
            // The descriptor is captured by value and closed after handle() returns, so handle()
            // can return early at any point without closing it.
            connections_.emplace_back([this, c] {
                handle(c);
                ::close(c);
            });
        }
    }

    // Reads until pred says enough, the peer closes, or 2 s pass; bounded in size.
    bool readMore(int c, std::string& buf) {
        pollfd p{c, POLLIN, 0};
        for (int waited = 0; waited < 2000 && !expired(); waited += 20) {
            if (::poll(&p, 1, 20) <= 0) continue;
            char tmp[4096];
            ssize_t n = ::recv(c, tmp, sizeof tmp, 0);
            if (n <= 0) return false;
            buf.append(tmp, size_t(n));
            return buf.size() < (1u << 20);
        }
        return false;
    }

    void handle(int c) {
        std::string buf;
        size_t headerEnd;
        // The blank line ending the headers may arrive split across chunks, so the whole buffer is
        // searched again after each read.
        while ((headerEnd = buf.find("\r\n\r\n")) == std::string::npos)
            if (!readMore(c, buf)) return;
        HttpRequest req;
        std::string head = buf.substr(0, headerEnd);
        size_t lineEnd = head.find("\r\n");
        std::string requestLine = head.substr(0, lineEnd);
        // The target lies between the first and the last space: "GET /a?b=1 HTTP/1.1" gives method
        // GET, path /a and query b=1. A line with fewer than two spaces is dropped without an
        // answer.
        size_t sp1 = requestLine.find(' '), sp2 = requestLine.rfind(' ');
        if (sp1 == std::string::npos || sp2 <= sp1) return;
        req.method = requestLine.substr(0, sp1);
        std::string target = requestLine.substr(sp1 + 1, sp2 - sp1 - 1);
        size_t q = target.find('?');
        req.path = target.substr(0, q);
        if (q != std::string::npos) req.query = target.substr(q + 1);
        // With no line break there are no header lines, and starting at the end skips the loop.
        size_t pos = lineEnd == std::string::npos ? head.size() : lineEnd + 2;
        while (pos < head.size()) {
            size_t e = head.find("\r\n", pos);
            if (e == std::string::npos) e = head.size();
            std::string line = head.substr(pos, e - pos);
            size_t colon = line.find(':');
            if (colon != std::string::npos) {
                std::string name = line.substr(0, colon);
                // Lower case makes the content-length lookup below work however the client spells
                // it. The cast is needed because tolower is undefined for negative char values.
                for (auto& ch : name) ch = char(std::tolower(static_cast<unsigned char>(ch)));
                size_t v = line.find_first_not_of(' ', colon + 1);
                req.headers[name] = v == std::string::npos ? "" : line.substr(v);
            }
            pos = e + 2;
        }
        size_t contentLength = 0;
        if (auto it = req.headers.find("content-length"); it != req.headers.end())
            contentLength = std::stoul(it->second);
        // The reads may have gone past the headers, so the body starts with what is already
        // buffered and only the remainder is awaited.
        req.body = buf.substr(headerEnd + 4);
        while (req.body.size() < contentLength) {
            std::string more;
            // If the rest does not come, the request is still recorded and answered with the
            // partial body.
            if (!readMore(c, more)) break;
            req.body += more;
        }
        {
            // Recorded before the handler runs, so a request is in the log by the time its answer
            // arrives. The lock is released first, so a slow handler does not block other
            // connections or requests().
            std::lock_guard<std::mutex> lock(m_);
            requests_.push_back(req);
        }
        HttpResponse res = handler_(req);
        // Sleeps in 10 ms steps so that a long delay cannot hold up the destructor; after expiry
        // the connection closes with no answer.
        for (int waited = 0; waited < res.delayMs && !expired(); waited += 10)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        if (expired()) return;
        std::string out = "HTTP/1.1 " + std::to_string(res.status) + " " + reason(res.status) + "\r\n";
        out += "Content-Type: " + res.contentType + "\r\n";
        if (res.sendLength) out += "Content-Length: " + std::to_string(res.body.size()) + "\r\n";
        out += "Connection: close\r\n";
        for (const auto& [k, v] : res.headers) out += k + ": " + v + "\r\n";
        out += "\r\n";
        // The length header above still states the full size: a 10-byte body with truncateAt 4
        // announces 10 and sends 4. The default npos is never below the size, so the whole body
        // goes out.
        out += res.truncateAt < res.body.size() ? res.body.substr(0, res.truncateAt) : res.body;
        size_t sent = 0;
        while (sent < out.size()) {
            // send may take only part of the data, hence the loop. MSG_NOSIGNAL turns a client
            // that has hung up into an error return instead of a SIGPIPE that would end the test
            // process.
            ssize_t n = ::send(c, out.data() + sent, out.size() - sent, MSG_NOSIGNAL);
            if (n <= 0) break;
            sent += size_t(n);
        }
    }

    static const char* reason(int status) {
        switch (status) {
            case 200: return "OK";
            case 301: return "Moved Permanently";
            case 302: return "Found";
            case 404: return "Not Found";
            case 500: return "Internal Server Error";
            default: return "Status";
        }
    }

    Handler handler_;
    int maxRequests_;
    std::chrono::steady_clock::time_point deadline_;
    int fd_ = -1;
    int port_ = 0;
    std::atomic<bool> stop_{false};
    std::thread thread_;
    std::vector<std::thread> connections_;  // touched by the accepting thread only
    // Guards requests_, and is mutable so that the const requests() can lock it.
    mutable std::mutex m_;
    std::vector<HttpRequest> requests_;
};

}  // namespace testutil
