/*
 * Drives the URL loader against a small HTTP server on the loopback interface and compares the
 * events it sends, their order and the data it keeps. A load delivers nothing while load() runs:
 * its results wait in the main thread's task queue, so each loading test starts a load and then
 * calls pumpUntil or pumpFor to let the events through. A Recorder attached to the loader turns
 * those events into a list of strings that a test can compare whole. The lifetime tests at the end
 * use plain listeners, because there the loader goes away before or during delivery.
 */
#include "platform/net.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "platform/loopback_server.h"
#include "platform/pump.h"
#include "platform/runtime.h"

using rt::URLLoader;
using rt::URLRequest;
using testutil::HttpRequest;
using testutil::HttpResponse;
using testutil::LoopbackServer;

namespace {

using testutil::pumpFor;
using testutil::pumpUntil;

// What a loader told its listeners, in order.
struct Recorder {
    // Registers one handler for five event types, with this as the owner key that the destructor
    // uses to remove them. The handler tells events apart by class, so a status is stored with its
    // number: a 404 load leaves "httpStatus:404", "ioError".
    explicit Recorder(URLLoader& l) : loader(l) {
        for (const char* type : {rt::Event::COMPLETE, rt::ProgressEvent::PROGRESS, rt::HTTPStatusEvent::HTTP_STATUS,
                                 rt::ErrorEvent::IO_ERROR, rt::ErrorEvent::SECURITY_ERROR}) {
            l.addEventListener(type, this, [this](rt::Event& e) {
                if (auto* s = dynamic_cast<rt::HTTPStatusEvent*>(&e)) {
                    events.push_back("httpStatus:" + std::to_string(s->status));
                } else if (auto* p = dynamic_cast<rt::ProgressEvent*>(&e)) {
                    // Progress is counted apart from events, since the number of reports depends
                    // on how the body arrives and would upset the exact comparisons of the list.
                    ++progress;
                    lastLoaded = p->bytesLoaded;
                    lastTotal = p->bytesTotal;
                } else if (auto* err = dynamic_cast<rt::ErrorEvent*>(&e)) {
                    events.push_back(err->type());
                    errorText = err->text;
                } else {
                    events.push_back(e.type());
                }
            });
        }
    }
    // The handlers capture this, so they must be off the loader before the recorder goes. The
    // loader is held by reference and has to outlive the recorder; the tests get that by declaring
    // the recorder second.
    ~Recorder() { loader.removeListenersOf(this); }
    // A status alone does not end a load; one of the three final events must be in the list. The
    // list is kept from load to load, so a test that loads again has to clear it first, or this
    // answers true at once.
    bool ended() const {
        for (const auto& e : events)
            if (e == "complete" || e == "ioError" || e == "securityError") return true;
        return false;
    }
    URLLoader& loader;
    std::vector<std::string> events;
    int progress = 0;
    double lastLoaded = 0, lastTotal = 0;
    std::string errorText;
};

// The outcomes test falls back on this for paths missing from its route table. /hop/3 makes three
// redirects (to 2, 1 and 0) before the 200.
HttpResponse hops(const HttpRequest& r) {
    // /hop/N redirects to /hop/N-1; /hop/0 answers.
    if (r.path.rfind("/hop/", 0) == 0) {
        // Skips the five characters of "/hop/"; std::stoi throws if no number follows.
        int n = std::stoi(r.path.substr(5));
        if (n == 0) return {200, "landed"};
        HttpResponse res{302, ""};
        // The target is a path without a host, so the loader has to resolve it against the address
        // it asked.
        res.headers.push_back({"Location", "/hop/" + std::to_string(n - 1)});
        return res;
    }
    if (r.path == "/to-file") {
        HttpResponse res{302, ""};
        res.headers.push_back({"Location", "file:///etc/passwd"});
        return res;
    }
    return {404, "not found"};
}

// The trace sink captures this, so TearDown takes it out before the fixture and its list are
// destroyed.
class URLLoaderTest : public ::testing::Test {
protected:
    void SetUp() override { rt::setTraceSink([this](const std::string& l) { traces.push_back(l); }); }
    void TearDown() override { rt::setTraceSink(nullptr); }
    std::vector<std::string> traces;
};

// ---- outcomes of one load ---------------------------------------------------

TEST_F(URLLoaderTest, OutcomesAgainstALoopbackServer) {
    // Three times the 100 KiB cap that the loads below are given.
    std::string big(300 * 1024, 'x');
    std::map<std::string, HttpResponse> routes = {
        {"/ok", {200, "hello"}},
        {"/missing", {404, "nope"}},
        {"/error", {500, "boom"}},
        {"/empty", {200, ""}},
        {"/big", {200, big}},
    };
    HttpResponse slow{200, "late"};
    // Three times the 500 ms total timeout below, so the load ends before any status is seen.
    slow.delayMs = 1500;
    routes["/slow"] = slow;
    HttpResponse cut{200, std::string(1000, 'c')};
    // The transfer stops after 100 of 1000 bytes. The status has arrived by then, so it is
    // reported before the error, and the partial body is not left in data().
    cut.truncateAt = 100;
    routes["/truncated"] = cut;
    HttpResponse unannounced{200, big};
    // With no length announced, the cap can be noticed only by counting bytes as they come in.
    unannounced.sendLength = false;
    routes["/big-unannounced"] = unannounced;
    // The handler reads routes by reference, so the table is complete before the server starts and
    // is declared first to outlive it.
    LoopbackServer server([&](const HttpRequest& r) {
        auto it = routes.find(r.path);
        return it != routes.end() ? it->second : hops(r);
    });
    ASSERT_TRUE(server.ok());
    const std::string closed = "http://127.0.0.1:" + std::to_string(LoopbackServer::closedPort()) + "/x";

    struct Case {
        const char* what;
        std::string url;
        std::vector<std::string> events;
        std::string data;
    };
    // A status appears when the loader has a final answer to report. With /hop/4 it follows three
    // redirects, to 3, 2 and 1; the 302 from /hop/1 is one too many, so that status is reported
    // and then the error. The redirect to a file ends in securityError with no status at all.
    const std::vector<Case> cases = {
        {"200", server.url("/ok"), {"httpStatus:200", "complete"}, "hello"},
        {"404", server.url("/missing"), {"httpStatus:404", "ioError"}, ""},
        {"500", server.url("/error"), {"httpStatus:500", "ioError"}, ""},
        {"empty body", server.url("/empty"), {"httpStatus:200", "complete"}, ""},
        {"slow past the total timeout", server.url("/slow"), {"ioError"}, ""},
        {"truncated", server.url("/truncated"), {"httpStatus:200", "ioError"}, ""},
        {"over the size cap", server.url("/big"), {"httpStatus:200", "ioError"}, ""},
        {"over the size cap with no length given", server.url("/big-unannounced"), {"httpStatus:200", "ioError"}, ""},
        {"closed port", closed, {"ioError"}, ""},
        {"three redirects", server.url("/hop/3"), {"httpStatus:200", "complete"}, "landed"},
        {"four redirects", server.url("/hop/4"), {"httpStatus:302", "ioError"}, ""},
        {"redirect to a file", server.url("/to-file"), {"securityError"}, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto loader = rt::make<URLLoader>();
        loader->limits.totalTimeoutMs = 500;
        loader->limits.maxBytes = 100 * 1024;
        Recorder rec(*loader);
        loader->load(c.url);
        EXPECT_TRUE(rec.events.empty()) << "nothing arrives inside load()";
        EXPECT_TRUE(loader->loading());
        ASSERT_TRUE(pumpUntil([&] { return rec.ended(); }));
        EXPECT_EQ(rec.events, c.events);
        EXPECT_EQ(loader->data(), c.data);
        EXPECT_FALSE(loader->loading());
        // A failure text has to name the address that was asked for, even when the error came
        // after redirects to other addresses.
        if (c.events.back() != "complete") {
            EXPECT_NE(rec.errorText.find(c.url), std::string::npos) << rec.errorText;
        }
    }
}

// A refused address reports through the queue just like a network failure, so callers see one
// order of events for both. The empty string and the relative path have no scheme to accept and
// are refused the same way.
TEST_F(URLLoaderTest, OnlyHttpAndHttpsAreLoadedAndTheRefusalComesLater) {
    const std::vector<std::string> urls = {"file:///etc/passwd", "ftp://127.0.0.1/x", "javascript:alert(1)", "",
                                           "relative/path.xml",  "data:text/plain,hi", "gopher://h/"};
    for (const auto& url : urls) {
        SCOPED_TRACE(url);
        auto loader = rt::make<URLLoader>();
        Recorder rec(*loader);
        loader->load(url);
        EXPECT_TRUE(rec.events.empty());
        ASSERT_TRUE(pumpUntil([&] { return rec.ended(); }));
        EXPECT_EQ(rec.events, std::vector<std::string>{"securityError"});
    }
    // The scheme comes back in lower case, so upper-case addresses compare equal to "https".
    EXPECT_EQ(rt::urlScheme("HTTPS://Example.com"), "https");
}

TEST_F(URLLoaderTest, TextIsDecodedAsUtf8AndBinaryIsKeptAsIs) {
    // The zero byte is added as a one-character string because a literal would end at it. The 17
    // raw bytes become 16 as text: the three-byte mark goes and the lone FF grows into a
    // three-byte replacement character.
    const std::string raw = std::string("\xEF\xBB\xBF") + "caf\xC3\xA9 \xFF ok" + std::string(1, '\0') + "end";
    LoopbackServer server({{"/t", {200, raw}}});
    auto loader = rt::make<URLLoader>();
    Recorder rec(*loader);

    loader->load(server.url("/t"));
    ASSERT_TRUE(pumpUntil([&] { return rec.ended(); }));
    EXPECT_EQ(loader->data(), "caf\xC3\xA9 \xEF\xBF\xBD ok" + std::string(1, '\0') + "end");

    // Without this the "complete" of the first load would satisfy ended() before the second has
    // answered.
    rec.events.clear();
    loader->dataFormat = URLLoader::DataFormat::BINARY;
    loader->load(server.url("/t"));
    ASSERT_TRUE(pumpUntil([&] { return rec.ended(); }));
    EXPECT_EQ(loader->data(), raw);
    EXPECT_EQ(loader->bytesLoaded(), double(raw.size()));
    EXPECT_EQ(loader->bytesTotal(), double(raw.size()));
}

TEST(DecodeUtf8, InvalidSequencesBecomeReplacementCharacters) {
    const std::string R = "\xEF\xBF\xBD";
    // The number of replacements matters: C0 AF gives two, one for each byte, while the surrogate
    // and the value past the range give one for the whole sequence. "a\x80" is split from "b"
    // because the b would otherwise be read as another hex digit.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"plain", "plain"},
        {"\xEF\xBB\xBFx", "x"},                       // byte-order mark dropped
        {"\xC3\xA9", "\xC3\xA9"},                     // two-byte form kept
        {"\xF0\x9F\x98\x80", "\xF0\x9F\x98\x80"},     // four-byte form kept
        {"a\x80" "b", "a" + R + "b"},                 // stray continuation byte
        {"\xC3", R},                                  // cut short at the end
        {"\xC0\xAF", R + R},                          // overlong
        {"\xED\xA0\x80", R},                          // surrogate
        {"\xF4\x90\x80\x80", R},                      // past U+10FFFF
    };
    for (const auto& [in, out] : cases) EXPECT_EQ(rt::decodeUtf8(in), out) << in;
}

// ---- one loader, several loads ---------------------------------------------

TEST_F(URLLoaderTest, LoadsAgainAfterAnErrorAndANewLoadReplacesARunningOne) {
    HttpResponse slow{200, "late"};
    slow.delayMs = 400;
    LoopbackServer server({{"/ok", {200, "fine"}}, {"/slow", slow}});
    auto loader = rt::make<URLLoader>();
    Recorder rec(*loader);

    loader->load(server.url("/missing"));
    ASSERT_TRUE(pumpUntil([&] { return rec.ended(); }));
    EXPECT_EQ(rec.events.back(), "ioError");

    rec.events.clear();
    loader->load(server.url("/ok"));
    ASSERT_TRUE(pumpUntil([&] { return rec.ended(); }));
    EXPECT_EQ(rec.events, (std::vector<std::string>{"httpStatus:200", "complete"}));
    EXPECT_EQ(loader->data(), "fine");
    EXPECT_EQ(loader->status(), 200);

    rec.events.clear();
    loader->load(server.url("/slow"));
    loader->load(server.url("/ok"));  // the slow one is abandoned
    ASSERT_TRUE(pumpUntil([&] { return rec.ended(); }));
    // The abandoned answer is due 400 ms after its request, so 600 ms more of pumping would bring
    // in a late event if one were still delivered.
    pumpFor(600);
    EXPECT_EQ(rec.events, (std::vector<std::string>{"httpStatus:200", "complete"}));
    EXPECT_EQ(loader->data(), "fine");
}

TEST_F(URLLoaderTest, ProgressReportsBytesAndTheTotal) {
    const std::string body(200 * 1024, 'p');
    LoopbackServer server({{"/p", {200, body}}});
    auto loader = rt::make<URLLoader>();
    Recorder rec(*loader);
    loader->load(server.url("/p"));
    ASSERT_TRUE(pumpUntil([&] { return rec.ended(); }));
    // How many reports come depends on the transfer, so only the last one is checked for exact
    // figures.
    EXPECT_GE(rec.progress, 1);
    EXPECT_EQ(rec.lastLoaded, double(body.size()));
    EXPECT_EQ(rec.lastTotal, double(body.size()));
    EXPECT_EQ(rec.events.back(), "complete");
}

TEST_F(URLLoaderTest, FormVariablesGoInTheQueryOrTheBody) {
    LoopbackServer server({{"/form", {200, "ok"}}});
    const rt::URLVariables vars = {{"name", "Ann Lee"}, {"score", "300"}, {"odd", "a&b=c"}};
    // A space becomes +, and the & and = inside a value become %26 and %3D so they cannot split
    // it. The pairs keep the order they were given in.
    const std::string encoded = "name=Ann+Lee&score=300&odd=a%26b%3Dc";
    struct Case {
        URLRequest::Method method;
        std::string path;
        std::string query, body;
    };
    const std::vector<Case> cases = {
        {URLRequest::Method::GET, "/form", encoded, ""},
        {URLRequest::Method::GET, "/form?x=1", "x=1&" + encoded, ""},
        {URLRequest::Method::POST, "/form", "", encoded},
    };
    for (size_t i = 0; i < cases.size(); ++i) {
        const auto& c = cases[i];
        auto loader = rt::make<URLLoader>();
        Recorder rec(*loader);
        URLRequest req(server.url(c.path));
        req.method = c.method;
        req.variables = vars;
        loader->load(req);
        ASSERT_TRUE(pumpUntil([&] { return rec.ended(); }));
        // The server keeps its requests across the cases, so i + 1 shows that each load sent
        // exactly one. It also guards the back() below.
        ASSERT_EQ(server.requests().size(), i + 1);
        const HttpRequest seen = server.requests().back();
        EXPECT_EQ(seen.method, c.method == URLRequest::Method::POST ? "POST" : "GET");
        EXPECT_EQ(seen.path, "/form");
        EXPECT_EQ(seen.query, c.query);
        EXPECT_EQ(seen.body, c.body);
        if (c.method == URLRequest::Method::POST) {
            EXPECT_EQ(seen.headers.at("content-type"), "application/x-www-form-urlencoded");
        }
    }
}

// ---- lifetime --------------------------------------------------------------

TEST_F(URLLoaderTest, LoaderDestroyedOrClosedDuringATransferHearsNothing) {
    HttpResponse slow{200, "late"};
    slow.delayMs = 300;
    LoopbackServer server({{"/slow", slow}});
    // Declared before the loaders because their handlers write to it by reference; its address
    // also serves as the owner key.
    int heard = 0;
    {
        auto loader = rt::make<URLLoader>();
        loader->addEventListener(rt::Event::COMPLETE, &heard, [&](rt::Event&) { ++heard; });
        loader->load(server.url("/slow"));
    }  // destroyed while the worker waits for the answer
    auto closed = rt::make<URLLoader>();
    closed->addEventListener(rt::Event::COMPLETE, &heard, [&](rt::Event&) { ++heard; });
    closed->load(server.url("/slow"));
    closed->close();
    EXPECT_FALSE(closed->loading());
    // Longer than both 300 ms answers even if the server gives them one after the other.
    pumpFor(800);
    EXPECT_EQ(heard, 0);
}

TEST_F(URLLoaderTest, AListenerMayDropTheLastReferenceToTheLoader) {
    LoopbackServer server({{"/ok", {200, "x"}}});
    auto loader = rt::make<URLLoader>();
    // Lets the test see the loader's end without keeping it alive.
    std::weak_ptr<URLLoader> weak = loader;
    int complete = 0;
    // The status comes before "complete", so this drops the test's only strong reference in the
    // middle of delivery. The count of 1 below shows that the loader lives until the remaining
    // event is sent, and the expired weak pointer that nothing holds it afterwards.
    loader->addEventListener(rt::HTTPStatusEvent::HTTP_STATUS, &complete, [&](rt::Event&) { loader.reset(); });
    loader->addEventListener(rt::Event::COMPLETE, &complete, [&](rt::Event&) { ++complete; });
    loader->load(server.url("/ok"));
    ASSERT_TRUE(pumpUntil([&] { return weak.expired(); }));
    EXPECT_EQ(complete, 1);  // the dispatch in progress ends normally
}

}  // namespace
