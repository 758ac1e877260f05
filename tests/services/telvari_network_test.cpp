// The cross-promotion network against a loopback server: turns and their events, the
// pictures (fetched once, kept, fetched again after a failure, refused when unusable,
// given up after a few failures), the remote games list, pictures that arrive after
// their request ended, and the games-list document.
#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <string>
#include <vector>

#include "engine/extensions/Zyfo_AdNetworksTypeEvents.h"
#include "tests/engine/extensions/ScriptAdNetwork.h"
#include "tests/engine/log_capture.h"
#include "tests/platform/loopback_server.h"
#include "tests/services/telvari_fixture.h"

namespace {

using namespace telvaritest;
using Ev = Zyfo_AdNetworksTypeEvents;
constexpr int A = Zyfo_AdNetworkTypes::AD_MOB;

// Every test sets up its server before its network, because the games list carries full picture
// addresses that need the server's port. Tests with special answers change routes before serve()
// or assign server themselves.
class Telvari : public TelvariFixture {
protected:
    // Pictures by path; every request is counted by path.
    std::map<std::string, testutil::HttpResponse> routes{
        {"/i/a.png", {200, pngBytes(100, 80, 0xFF3366CC)}},
        {"/i/b.png", {200, pngBytes(100, 80, 0xFFCC6633)}},
        {"/b/a.png", {200, pngBytes(640, 100, 0xFF33CC66)}},
    };
    // Empty until serve() or the test fills it; url(), requestsFor() and game() go through it, so
    // they can be used only after that.
    std::unique_ptr<testutil::LoopbackServer> server;

    void serve(int maxRequests = 64) {
        server = std::make_unique<testutil::LoopbackServer>(routes, maxRequests, 20000);
        ASSERT_TRUE(server->ok());
    }
    std::string url(const std::string& path) const { return server->url(path); }
    size_t requestsFor(const std::string& path) const {
        size_t n = 0;
        for (const auto& r : server->requests()) n += r.path == path;
        return n;
    }
    // The fields are the id, the picture address, the store link and raw attribute text for the
    // list entry, such as colorLine="0x590000". The link is built from the id, so a test can tell
    // from it which game was opened.
    Game game(const std::string& id, const std::string& path, const std::string& extra = "") {
        return {id, url(path), "https://store.example/" + id, extra};
    }
};

// Follows two games through three turns, A, B and A again, with one server request per picture at
// the end.
TEST_F(Telvari, InterstitialTurnsRotateAndAPictureIsFetchedOnce) {
    serve();
    makeNetwork(gamesList({game("A", "/i/a.png", "colorLine=\"0x590000\""), game("B", "/i/b.png")}, {}));
    EXPECT_TRUE(analytics->has("AdNetwork,Telvari,support"));

    mgr->showNextInterstitial(recorder());
    // Each turn records two events, first the one that names the game and then the general one, so
    // the named event is the last but one.
    EXPECT_EQ(analytics->events.back(), "AdNetwork,Telvari,load interstitial");
    EXPECT_EQ(analytics->events[analytics->events.size() - 2], "AdNetwork,Telvari,load interstitial:A");
    // Nothing is put up while the picture is still on its way; the window and the success code
    // come with the picture.
    EXPECT_EQ(systemChildren(), 0);
    ASSERT_TRUE(testutil::pumpUntil([&] { return !codes.empty(); }));
    EXPECT_EQ(codes, Strings{Ev::INTERSTITIAL_SUCCESS});
    EXPECT_EQ(systemChildren(), 1);
    EXPECT_TRUE(analytics->has("AdNetwork,Telvari,success interstitial:A"));
    ASSERT_TRUE(network->interstitialView());
    EXPECT_EQ(network->interstitialView()->game()->colorLine, 0x590000);

    // The checks look at the state after both calls: the last code is the close, and the system
    // layer is empty again.
    network->hideInterstitialAd();
    network->closeInterstitial();
    EXPECT_EQ(codes.back(), Ev::INTERSTITIAL_CLOSED);
    EXPECT_EQ(systemChildren(), 0);

    mgr->showNextInterstitial(recorder());  // B
    // Waits for the view and not for a code, since codes already holds the entries of A's first
    // turn and would end the wait at once.
    ASSERT_TRUE(testutil::pumpUntil([&] { return network->interstitialView() != nullptr; }));
    EXPECT_EQ(network->interstitialView()->game()->idGame, "B");
    // A again: its picture is kept, so the window and the success come within the call.
    codes.clear();
    // B's window is still up here, so this turn also replaces it. The single success code shows
    // that the replacement reports no close for B.
    mgr->showNextInterstitial(recorder());
    EXPECT_EQ(codes, Strings{Ev::INTERSTITIAL_SUCCESS});
    EXPECT_EQ(network->interstitialView()->game()->idGame, "A");
    // Lets any stray download reach the server before the requests are counted.
    settle();
    EXPECT_EQ(requestsFor("/i/a.png"), 1u);
    EXPECT_EQ(requestsFor("/i/b.png"), 1u);
}

TEST_F(Telvari, NoSecondDownloadWhileOneRunsAndAFailedPictureIsFetchedAgain) {
    // Atomic because the server's handler raises it while the test reads it. It is raised before
    // the comparison, so requests 1 to MAX_TRIES get a 500 and the next one gets the picture.
    std::atomic<int> asked{0};
    const std::string png = pngBytes(100, 80, 0xFF3366CC);
    server = std::make_unique<testutil::LoopbackServer>(
        [&](const testutil::HttpRequest&) {
            // The first load's three attempts fail; then the picture comes, slowly.
            testutil::HttpResponse r = ++asked <= Zyfo_ItemLoader::MAX_TRIES ? testutil::HttpResponse{500, "no"}
                                                                              : testutil::HttpResponse{200, png};
            r.delayMs = 30;
            return r;
        },
        32, 20000);
    makeNetwork(gamesList({game("A", "/i/a.png")}, {}));
    mgr->showNextInterstitial(recorder());
    // With a single game in the list the rotation comes straight back to it. The turn must neither
    // start a download nor record another load event.
    mgr->showNextInterstitial(recorder());  // the same game while its load runs
    EXPECT_EQ(eventCount("AdNetwork,Telvari,load interstitial"), 1u);
    settle();
    // One load with all its attempts used up gives exactly this count; a second download beside it
    // would push it higher.
    EXPECT_EQ(asked.load(), Zyfo_ItemLoader::MAX_TRIES);
    EXPECT_TRUE(codes.empty()) << "a failed picture shows and reports nothing";
    EXPECT_EQ(systemChildren(), 0);

    // Taken after the failed load, when the game's item is already counted, so an equal number
    // later means the item was used again and none was added.
    const int items = Zyfo_Loader::getInstance()->itemCount();
    mgr->showNextInterstitial(recorder());
    ASSERT_TRUE(testutil::pumpUntil([&] { return !codes.empty(); }));
    EXPECT_EQ(codes, Strings{Ev::INTERSTITIAL_SUCCESS});
    EXPECT_EQ(Zyfo_Loader::getInstance()->itemCount(), items) << "the game's item is loaded again";
}

// The three bad answers all arrive with status 200, so it is the content that gets refused and not
// the transfer.
TEST_F(Telvari, UnusablePicturesAreRefusedAndGivenUpAfterAFewTurns) {
    // Only the eight signature bytes are those of a PNG, so a check of the file's start alone
    // would let it through.
    routes["/i/bad.png"] = {200, "\x89PNG\r\n\x1a\nnot really"};
    // A header that claims a picture far beyond what is decoded.
    std::string huge = pngBytes(4, 4, 0xFF000000);
    // In a PNG the width is a big-endian number at bytes 16 to 19, after the signature (8), the
    // chunk length (4) and the chunk type (4). 0x000186A0 is 100000.
    huge[16] = 0x00, huge[17] = 0x01, huge[18] = 0x86, huge[19] = 0xA0;  // width 100000
    routes["/i/huge.png"] = {200, huge};
    routes["/i/page.xml"] = {200, "<library/>"};
    serve(128);
    LogCapture capture;
    makeNetwork(gamesList({game("Bad", "/i/bad.png"), game("Huge", "/i/huge.png"), game("Xml", "/i/page.xml")}, {}));
    // Three games in rotation get MAX_PICTURE_FAILURES + 2 turns each, two more than it takes to
    // give a game up, so the loop also covers turns after that point.
    for (int turn = 0; turn < 3 * (AdNetworkTelvari::MAX_PICTURE_FAILURES + 2); ++turn) {
        mgr->showNextInterstitial(recorder());
        // Each load has to end before the next turn, since a turn that finds the game's load still
        // running starts no new one and would add no failure.
        settle();
    }
    EXPECT_TRUE(codes.empty());
    EXPECT_EQ(systemChildren(), 0);
    for (const auto& g : network->listInterstitialGames()) {
        SCOPED_TRACE(g->idGame);
        EXPECT_EQ(g->failedLoads, AdNetworkTelvari::MAX_PICTURE_FAILURES);
        EXPECT_EQ(g->displayObject, nullptr);
    }
    // One request per failed load: an answer that arrives but is no picture is not retried within
    // the load, unlike the 500 answers in the test above.
    EXPECT_EQ(requestsFor("/i/page.xml"), size_t(AdNetworkTelvari::MAX_PICTURE_FAILURES));
    EXPECT_TRUE(capture.logged("AdNetworkTelvari::onPictureEnded;The picture of Xml is not a usable picture;Warning"));
    EXPECT_TRUE(capture.logged("AdNetworkTelvari::onPictureEnded;The picture of Bad is not asked for again;Warning"));
}

TEST_F(Telvari, TwoHundredTurnsAgainstAFailingServerKeepTheLoaderBounded) {
    // Nobody listens on this port, so each connection fails and no server is needed. The games are
    // written out in full because game() would ask the server for its address.
    const std::string dead = "http://127.0.0.1:" + std::to_string(testutil::LoopbackServer::closedPort());
    makeNetwork(gamesList({{"A", dead + "/a.png", "https://s.example/a", ""}, {"B", dead + "/b.png", "https://s.example/b", ""}},
                          {{"C", dead + "/c.png", "https://s.example/c", ""}}),
                dead + "/games.xml");
    // Counted once the network exists, so what its start adds is already in; the three items
    // allowed later are the pictures of A, B and C.
    const int afterStart = Zyfo_Loader::getInstance()->itemCount();
    for (int turn = 0; turn < 200; ++turn) {
        mgr->showNextInterstitial(recorder());
        mgr->showNextBanner();
        // Settles on turns 0, 20, 40 and so on, so the turns between them pile up on loads that
        // are still running.
        if (turn % 20 == 0) settle();
    }
    settle();
    EXPECT_LE(Zyfo_Loader::getInstance()->itemCount(), afterStart + 3) << "one item per game";
    EXPECT_EQ(Zyfo_Loader::getInstance()->runningCount(), 0);
    // Two interstitial games with at most MAX_PICTURE_FAILURES loads each; once both are given up,
    // further turns record no load.
    EXPECT_LE(eventCount("AdNetwork,Telvari,load interstitial"), size_t(2 * AdNetworkTelvari::MAX_PICTURE_FAILURES));
    EXPECT_EQ(network->listInterstitialGames().size(), 2u) << "the built-in list stays";
    EXPECT_TRUE(codes.empty());
}

TEST_F(Telvari, RemoteListIsFetchedOnceAndReplacesTheBuiltInOneWhole) {
    // The list names pictures on the same server, so it is built once the port is known.
    auto list = std::make_shared<std::string>();
    // The handler shares ownership of the list text and reads it at each request. The text is
    // still empty here and must be filled before makeNetwork() starts the fetch.
    server = std::make_unique<testutil::LoopbackServer>(
        [&, list](const testutil::HttpRequest& r) {
            if (r.path == "/games.xml") return testutil::HttpResponse{200, *list};
            auto it = routes.find(r.path);
            return it != routes.end() ? it->second : testutil::HttpResponse{404, "none"};
        },
        32, 20000);
    *list = gamesList({game("R1", "/i/b.png"), game("R2", "/i/a.png")}, {});  // no banners
    // The built-in list has a banner and the remote one has none, so a merge of the two would
    // leave BuiltBanner behind and fail the check below.
    makeNetwork(gamesList({game("Built", "/i/a.png")}, {game("BuiltBanner", "/b/a.png")}), url("/games.xml"));
    // A list has already been asked for, so this call must send nothing; the zero count for
    // /other.xml at the end proves it.
    network->loadXMLInHouseAdsFromURL(url("/other.xml"));
    // The built-in list holds one interstitial game and the remote one two, so the size tells when
    // the replacement has happened.
    ASSERT_TRUE(testutil::pumpUntil([&] { return network->listInterstitialGames().size() == 2; }));
    EXPECT_TRUE(network->listBannerGames().empty());
    mgr->showNextInterstitial(recorder());
    ASSERT_TRUE(testutil::pumpUntil([&] { return network->interstitialView() != nullptr; }));
    EXPECT_EQ(network->interstitialView()->game()->idGame, "R1");
    mgr->showNextBanner();
    EXPECT_EQ(systemChildren(), 1) << "no banner game: only the window";
    settle();
    EXPECT_EQ(requestsFor("/games.xml"), 1u);
    EXPECT_EQ(requestsFor("/other.xml"), 0u);
}

TEST_F(Telvari, ListErrorsLeaveTheBuiltInGames) {
    routes["/slow.xml"] = {200, "<games/>"};
    // Far longer than the 200 ms total limit set below, so this request ends by timeout.
    routes["/slow.xml"].delayMs = 5000;
    routes["/broken.xml"] = {200, "<games><interstitials>"};
    serve();
    rt::URLLoader::Limits quick;
    quick.connectTimeoutMs = 200;
    quick.totalTimeoutMs = 200;
    // This is a shared default, so it is set before the networks below start their requests.
    rt::URLLoader::setDefaultLimits(quick);
    const std::string builtIn = gamesList({game("Built", "/i/a.png")}, {game("BuiltBanner", "/b/a.png")});
    for (const std::string path : {"/missing.xml", "/slow.xml", "/broken.xml"}) {
        SCOPED_TRACE(path);
        auto other = zyfo::make<AdNetworkTelvari>(Zyfo_AdNetworkTypes::TELVARI, url(path), "",
                                                  std::vector<std::any>{builtIn});
        // Makes sure the list was really asked for; without this the built-in games would also be
        // there if no request had been sent.
        ASSERT_TRUE(testutil::pumpUntil([&] { return requestsFor(path) >= 1; }));
        settle();
        ASSERT_EQ(other->listInterstitialGames().size(), 1u);
        EXPECT_EQ(other->listInterstitialGames()[0]->idGame, "Built");
        EXPECT_EQ(other->listBannerGames().size(), 1u);
    }
}

TEST_F(Telvari, LatePicturesAreOnlyKept) {
    // The delay holds both pictures back until the gate is gone and AdMob has taken the banner's
    // place.
    for (auto* path : {"/i/a.png", "/b/a.png"}) routes[path].delayMs = 150;
    serve();
    makeNetwork(gamesList({game("A", "/i/a.png")}, {game("A", "/b/a.png", "anchorX=\"center\" anchorY=\"bottom\"")}));
    auto admob = zyfo::make<ScriptAdNetwork>(A, true, std::make_shared<Strings>());
    mgr->addAdNetwork(admob);

    // The gate asked and was left before the picture came.
    auto gate = std::make_shared<int>(0);
    // The gate stands for the screen that asks: once its last owner lets go, the request is over
    // and its recorder must hear nothing.
    mgr->showNextInterstitial(gate, recorder());
    gate.reset();
    // The banner's turn is taken by AdMob before the picture came.
    mgr->showNextBanner();
    mgr->showBannerByIdNetwork(A);
    settle();
    EXPECT_EQ(systemChildren(), 0) << "nothing over whatever screen is current";
    EXPECT_TRUE(codes.empty());
    EXPECT_FALSE(analytics->has("AdNetwork,Telvari,success interstitial"));
    ASSERT_TRUE(network->listInterstitialGames()[0]->displayObject) << "kept for the next turn";
    ASSERT_TRUE(network->listBannerGames()[0]->displayObject);

    // No pumping follows, so the success can only come from the picture kept on the game's record.
    mgr->showNextInterstitial(recorder());
    EXPECT_EQ(codes, Strings{Ev::INTERSTITIAL_SUCCESS});
    mgr->showNextBanner();
    EXPECT_EQ(systemChildren(), 2);
    EXPECT_EQ(network->bannerView()->game()->idGame, "A");
    // A hide while the banner is up takes it down; a banner turn with the switch off
    // shows nothing but still moves on.
    mgr->setCanShowBanner(false);
    mgr->showNextBanner();
    EXPECT_EQ(systemChildren(), 1);
    settle();
    // One request each over the late turn and the shown one, so the kept pictures were not fetched
    // again.
    EXPECT_EQ(requestsFor("/i/a.png"), 1u);
    EXPECT_EQ(requestsFor("/b/a.png"), 1u);
}

}  // namespace
