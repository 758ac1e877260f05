// The ad manager: the three rotations over scripted networks (skips, the NOTHING slot,
// fallbacks, codes to the latest requester), the rotation-list document, the remote list
// and the eased banner move.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Zyfo_Make.h"
#include "engine/extensions/Zyfo_AdNetworkTypes.h"
#include "engine/extensions/Zyfo_AdNetworksManager.h"
#include "engine/extensions/Zyfo_AdNetworksTypeEvents.h"
#include "engine/loader/Zyfo_Loader.h"
#include "tests/engine/extensions/ScriptAdNetwork.h"
#include "tests/platform/loopback_server.h"
#include "tests/platform/pump.h"

namespace {

// The ids show up as numbers in the shared log: A is written as 0 and T as 4, so "show:4" means
// that T was asked.
constexpr int A = Zyfo_AdNetworkTypes::AD_MOB;
constexpr int T = Zyfo_AdNetworkTypes::TELVARI;
constexpr int IAD = Zyfo_AdNetworkTypes::IAD;  // never has a network
constexpr int N = Zyfo_AdNetworkTypes::NOTHING;
using Ev = Zyfo_AdNetworksTypeEvents;

using Strings = std::vector<std::string>;

// Registers two scripted networks with the one manager instance. Since the manager keeps the first
// network registered under an id, a test relies on starting with a manager that does not hold
// these ids yet; otherwise its own networks would not be the ones asked.
class AdManager : public ::testing::Test {
protected:
    void SetUp() override {
        mgr = Zyfo_AdNetworksManager::getInstance();
        admob = zyfo::make<ScriptAdNetwork>(A, true, log);
        telvari = zyfo::make<ScriptAdNetwork>(T, true, log);
        mgr->addAdNetwork(admob);
        mgr->addAdNetwork(telvari);
    }
    // The callback writes into this fixture's codes, so it must not be called after the test has
    // ended.
    Zyfo_AdNetworksManager::InterstitialCallback recorder() {
        return [this](const std::string& code) { codes.push_back(code); };
    }

    Zyfo_AdNetworksManager* mgr = nullptr;
    // One list for both networks, so that the order of calls between them can be compared. It is
    // shared because the networks hold it too, and it exists before SetUp() passes it on.
    std::shared_ptr<Strings> log = std::make_shared<Strings>();
    std::shared_ptr<ScriptAdNetwork> admob, telvari;
    Strings codes;
};

struct RotationCase {
    const char* name;
    std::vector<int> list;
    bool admobSupported, telvariSupported;
    // Number of steps the rotation is moved forward before the request.
    int startIndex;
    // How many of the following shows of each network fail; a failing show goes straight back into
    // the manager for the next entry.
    int admobFailures, telvariFailures;
    Strings asked;  // the shows, in order
    // Where the rotation stands after the request, which is where the next one starts.
    int finalIndex;
    Strings codes;
};

// One request looks at each list entry at most once. For A, A, T with two AdMob failures it asks
// index 0, 1 and 2, T answers, and the index wraps to 0. If T fails as well, the search ends
// without a code. An empty list reports failure at once, whereas a list whose networks are all
// unsupported reports nothing.
TEST_F(AdManager, InterstitialRotationTable) {
    const std::string S = Ev::INTERSTITIAL_SUCCESS;
    const RotationCase cases[] = {
        {"first network answers", {A, A, T}, true, true, 0, 0, 0, {"show:0"}, 1, {S}},
        {"two failures fall back to the third", {A, A, T}, true, true, 0, 2, 0, {"show:0", "show:0", "show:4"}, 0, {S}},
        {"every entry fails: no code", {A, A, T}, true, true, 0, 2, 1, {"show:0", "show:0", "show:4"}, 0, {}},
        {"fallback wraps round the list", {A, A, T}, true, true, 2, 0, 1, {"show:4", "show:0"}, 1, {S}},
        {"null AdMob is skipped", {A, A, T}, false, true, 0, 0, 0, {"show:4"}, 0, {S}},
        {"nothing supported: nothing asked", {A, T}, false, false, 0, 0, 0, {}, 0, {}},
        {"NOTHING first: code, one step", {N, A}, true, true, 0, 0, 0, {}, 1, {Ev::INTERSTITIAL_NOTHING}},
        {"NOTHING later is skipped", {IAD, N, A}, true, true, 0, 0, 0, {"show:0"}, 0, {S}},
        {"only NOTHING: no code", {N}, true, true, 0, 0, 0, {}, 0, {}},
        {"empty list fails at once", {}, true, true, 0, 0, 0, {}, 0, {Ev::INTERSTITIAL_FAILED}},
        {"an id without network is skipped", {IAD, T}, true, true, 0, 0, 0, {"show:4"}, 0, {S}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The rows share the manager and the networks, so support and failure counts are set anew
        // for each row.
        admob->setSupported(c.admobSupported);
        telvari->setSupported(c.telvariSupported);
        admob->failInterstitials = c.admobFailures;
        telvari->failInterstitials = c.telvariFailures;
        // Setting a list puts the index back to 0, so the loop below counts from the first entry.
        mgr->setListInterstitialsId(c.list);
        for (int i = 0; i < c.startIndex; ++i) mgr->incrementIndexInterstitial();
        log->clear();
        codes.clear();
        mgr->showNextInterstitial(recorder());
        Strings shows;
        // Other calls on the networks land in the same log, so only the shows are picked out for
        // comparison.
        for (const auto& l : *log)
            if (l.starts_with("show:")) shows.push_back(l);
        EXPECT_EQ(shows, c.asked);
        EXPECT_EQ(mgr->indexInterstitialAdNetwork(), c.finalIndex);
        EXPECT_EQ(codes, c.codes);
        // Once every entry was looked at, a further failure report does nothing.
        log->clear();
        // This applies to rows in which each entry was really asked, such as three shows for A, A,
        // T. An empty list is excluded because 0 shows would match its size of 0.
        if (c.list.size() > 0 && c.asked.size() == c.list.size()) {
            mgr->showNextInterstitialOnFail();
            EXPECT_TRUE(log->empty());
        }
    }
}

// A NOTHING entry at the current index uses up a whole request: the caller gets its code, no
// network is asked, and the index goes to 1. The second request asks A and wraps back to 0.
TEST_F(AdManager, NothingSlotThenTheNextCallAsksTheNetwork) {
    mgr->setListInterstitialsId({N, A});
    EXPECT_TRUE(mgr->isNextInterstitialNothingToShow());
    mgr->showNextInterstitial(recorder());
    EXPECT_EQ(codes, Strings{Ev::INTERSTITIAL_NOTHING});
    EXPECT_EQ(mgr->indexInterstitialAdNetwork(), 1);
    mgr->showNextInterstitial(recorder());
    EXPECT_EQ(log->back(), "show:0");
    EXPECT_EQ(mgr->indexInterstitialAdNetwork(), 0);

    mgr->setListInterstitialsId({N, N, T});
    // Steps over the NOTHING entries to the first real one, here from 0 to 2. A list of two
    // NOTHING entries has no real one, so the two steps lead from 0 to 1 and back to 0.
    mgr->moveIndexToRealAdNetwork();
    EXPECT_EQ(mgr->indexInterstitialAdNetwork(), 2);
    mgr->setListInterstitialsId({N, N});
    mgr->moveIndexToRealAdNetwork();
    EXPECT_EQ(mgr->indexInterstitialAdNetwork(), 0) << "at most list-length steps";
}

TEST_F(AdManager, EachRequestReplacesTheStoredCallback) {
    mgr->setListInterstitialsId({T});
    // Without an immediate success the requests stay open, and the test decides when a code is
    // reported.
    telvari->answerShows = false;
    Strings first, second;
    mgr->showNextInterstitial([&](const std::string& c) { first.push_back(c); });
    mgr->showNextInterstitial([&](const std::string& c) { second.push_back(c); });
    telvari->report(Ev::INTERSTITIAL_CLOSED);
    EXPECT_TRUE(first.empty());
    EXPECT_EQ(second, Strings{Ev::INTERSTITIAL_CLOSED}) << "codes reach the latest requester";
    mgr->showNextInterstitial();  // an empty callback replaces it too
    telvari->report(Ev::INTERSTITIAL_CLOSED);
    EXPECT_EQ(second.size(), 1u);
}

// Written without the fixture so that no network is registered. The lists are filled, yet the
// request still reports failure, unlike the case where networks are registered but unsupported,
// which gives no code. The indices stay at 0.
TEST(AdManagerAlone, EmptyRegistryAnswersFailedAndBannerAndPreloadDoNothing) {
    auto* mgr = Zyfo_AdNetworksManager::getInstance();
    mgr->setListInterstitialsId({A, T});
    mgr->setListBannersId({A});
    Strings codes;
    mgr->showNextInterstitial([&](const std::string& c) { codes.push_back(c); });
    EXPECT_EQ(codes, Strings{Ev::INTERSTITIAL_FAILED});
    mgr->preloadNextInterstitial();
    mgr->showNextBanner();
    EXPECT_EQ(mgr->indexInterstitialAdNetwork(), 0);
    EXPECT_EQ(mgr->indexBannerAdNetwork(), 0);
}

// The callback lives only as long as the owner passed along with it. The owner's value plays no
// part, just its lifetime, so the manager must not keep it alive.
TEST_F(AdManager, CallbackTiedToAnOwnerIsDroppedOnceTheOwnerIsGone) {
    mgr->setListInterstitialsId({T});
    telvari->answerShows = false;
    auto owner = std::make_shared<int>(0);
    mgr->showNextInterstitial(owner, recorder());
    const int serial = mgr->interstitialRequestSerial();
    EXPECT_TRUE(mgr->isInterstitialRequestCurrent(serial));
    telvari->report(Ev::INTERSTITIAL_SUCCESS);
    // Drops the last reference to the owner. From here on the request no longer counts as current,
    // and the later code is not delivered.
    owner.reset();
    EXPECT_FALSE(mgr->isInterstitialRequestCurrent(serial));
    telvari->report(Ev::INTERSTITIAL_CLOSED);
    EXPECT_EQ(codes, Strings{Ev::INTERSTITIAL_SUCCESS});
}

// A caller reads the serial after its request and can later ask whether that request is still the
// one in force. A preload, a new show and a hide each end it.
TEST_F(AdManager, RequestSerialEndsWithEachNewRequestOrHide) {
    mgr->setListInterstitialsId({A});
    mgr->showNextInterstitial(recorder());
    int serial = mgr->interstitialRequestSerial();
    mgr->preloadNextInterstitial();
    EXPECT_FALSE(mgr->isInterstitialRequestCurrent(serial));
    mgr->showNextInterstitial(recorder());
    serial = mgr->interstitialRequestSerial();
    EXPECT_TRUE(mgr->isInterstitialRequestCurrent(serial));
    mgr->hideInterstitial();
    EXPECT_FALSE(mgr->isInterstitialRequestCurrent(serial));
    EXPECT_EQ(log->back(), "hideInterstitial:0");
}

// The preload passes index 0, whose network is unsupported, and index 1, which has no network, and
// stops on T at index 2 without stepping past it. The following show therefore asks the same
// network and only then moves on to 3.
TEST_F(AdManager, PreloadStaysOnThePreloadedEntryAndTheShowStartsThere) {
    admob->setSupported(false);
    mgr->setListInterstitialsId({A, IAD, T, A});
    mgr->preloadNextInterstitial();
    EXPECT_EQ(*log, Strings{"preload:4"});
    EXPECT_EQ(mgr->indexInterstitialAdNetwork(), 2);
    EXPECT_EQ(mgr->actualInterstitialAdNetwork(), telvari);
    mgr->showNextInterstitial(recorder());
    EXPECT_EQ(log->back(), "show:4");
    EXPECT_EQ(mgr->indexInterstitialAdNetwork(), 3);

    // A preload whose first entry has no network preloads nothing.
    log->clear();
    // The list above began with A, which is registered though unsupported, so the search went on.
    // Here the first entry has no network at all, and T behind it is not reached.
    mgr->setListInterstitialsId({N, T});
    mgr->preloadNextInterstitial();
    mgr->setListInterstitialsId({IAD, T});
    mgr->preloadNextInterstitial();
    EXPECT_TRUE(log->empty());
    EXPECT_EQ(mgr->indexInterstitialAdNetwork(), 0);
}

TEST_F(AdManager, BannerRotationHidesTheLastAndFallsBack) {
    mgr->setListBannersId({A, A, T});
    mgr->setCanShowBanner(true);
    Strings shown;
    for (int i = 0; i < 4; ++i) {
        mgr->showNextBanner();
        // A request may first hide the showing banner, so the last log entry is the one that names
        // the new banner.
        shown.push_back(log->back());
    }
    EXPECT_EQ(shown, (Strings{"banner:0", "banner:0", "banner:4", "banner:0"}));
    EXPECT_TRUE(mgr->visibleBanner());

    // The showing network is hidden before the next one; a failure moves on.
    log->clear();
    admob->failBanners = 1;  // index 1: AdMob fails, the cross-promotion takes over
    // The showing AdMob banner is hidden, then AdMob at index 1 is asked and fails. The fallback
    // hides it once more and asks T at index 2, which gives the four entries below.
    mgr->showNextBanner();
    EXPECT_EQ(*log, (Strings{"hideBanner:0", "banner:0", "hideBanner:0", "banner:4"}));
    EXPECT_EQ(mgr->actualBannerAdNetwork(), telvari);
    mgr->destroyActualBanner();
    EXPECT_EQ(log->back(), "removeBanner:4");
    EXPECT_FALSE(mgr->visibleBanner());

    // A NOTHING slot first leaves the banner on screen; later it is skipped.
    log->clear();
    mgr->setListBannersId({N, A});
    // The NOTHING entry uses up this request, as with interstitials: the index moves to 1 and no
    // network is called.
    mgr->showNextBanner();
    EXPECT_TRUE(log->empty());
    EXPECT_EQ(mgr->indexBannerAdNetwork(), 1);
    mgr->setListBannersId({IAD, N, A});
    mgr->showNextBanner();
    EXPECT_EQ(log->back(), "banner:0");
    EXPECT_EQ(mgr->indexBannerAdNetwork(), 0);

    // A search that runs out on an unsupported network hides the banner, shows none.
    log->clear();
    admob->setSupported(false);
    mgr->setListBannersId({IAD, A});
    telvari->setSupported(true);
    // Puts T on screen by its id instead of through the rotation, so there is a banner to hide
    // when the search below finds nothing to show.
    mgr->showBannerByIdNetwork(T);
    mgr->showNextBanner();
    EXPECT_EQ(*log, (Strings{"banner:4", "hideBanner:4"}));
    EXPECT_EQ(mgr->actualBannerAdNetwork(), nullptr);
}

// A second network with a known id is ignored rather than replacing the first, and a null network
// is ignored as well.
TEST_F(AdManager, RegistryKeepsTheFirstNetworkOfAnId) {
    auto other = zyfo::make<ScriptAdNetwork>(A, true, log);
    mgr->addAdNetwork(other);
    mgr->addAdNetwork(nullptr);
    EXPECT_EQ(mgr->getAdNetwork(A), admob);
    EXPECT_TRUE(mgr->containAdNetwork(T));
    EXPECT_FALSE(mgr->containAdNetwork(IAD));
}

// The scripted networks offer nothing incentivized, so the search through the list ends with null.
// A request for an id without a network is still answered, exactly once and inside the call, with
// no reward and no extra data.
TEST_F(AdManager, IncentivizedNeverFindsAReadyNetwork) {
    mgr->setListIncentivizedId({T, T});
    EXPECT_EQ(mgr->getNextIncentivizedAdNetwork(), nullptr);
    int calls = 0;
    mgr->showIncentivizedByIdNetwork(IAD, [&](bool shown, int amount, const std::any& extra) {
        ++calls;
        EXPECT_FALSE(shown);
        EXPECT_EQ(amount, 0);
        EXPECT_FALSE(extra.has_value());
    }, {});
    EXPECT_EQ(calls, 1);
}

struct ListCase {
    const char* name;
    std::string text;
    // Whether the text is accepted. If it is not, the lists and the index must stay as they were.
    bool parses;
    std::vector<int> incentivized, interstitials, banners;
    int f1, f2, f3;  // the frequencies after reading, from 3, 2, 1
};

// An accepted document replaces all three lists, so a section it lacks becomes empty. Frequencies
// behave differently: an attribute that is absent leaves the present value alone.
TEST_F(AdManager, RotationListDocumentTable) {
    const std::string builtIn =
        "<adNetworks><interstitials frequent=\"3\" frequent2=\"2\" frequent3=\"1\">"
        "<adNetwork id=\"adMob\"/><adNetwork id=\"adMob\"/><adNetwork id=\"telvari\"/></interstitials>"
        "<banners><adNetwork id=\"adMob\"/><adNetwork id=\"adMob\"/><adNetwork id=\"telvari\"/></banners>"
        "</adNetworks>";
    const std::vector<int> AAT = {A, A, T};
    // Each section knows its own words, with exact case: "adMob" is dropped from incentivized,
    // "AdMob" from interstitials, and "nothing" is kept for interstitials and banners only.
    // Frequencies are cut towards zero, so "2.9" gives 2 and "-3.7" gives -3; " 0x10 " is read as
    // 16, and unreadable or empty text gives 0. When a section is repeated, the later frequency
    // wins while the ids are appended.
    const ListCase cases[] = {
        {"built-in", builtIn, true, {}, AAT, AAT, 3, 2, 1},
        {"any root name, other children ignored",
         "<x><other/><banners><adNetwork id=\"telvari\"/><other id=\"adMob\"/></banners></x>", true, {}, {}, {T}, 3, 2,
         1},
        {"words by section, with case",
         "<r><incentivized><adNetwork id=\"adMob\"/><adNetwork id=\"vungle\"/><adNetwork id=\"nothing\"/>"
         "</incentivized><interstitials><adNetwork id=\"AdMob\"/><adNetwork id=\"supersonic\"/>"
         "<adNetwork id=\"nothing\"/><adNetwork/><adNetwork id=\"revMob\"/></interstitials>"
         "<banners><adNetwork id=\"heyzap\"/><adNetwork id=\"iAd\"/><adNetwork id=\"nothing\"/></banners></r>",
         true, {Zyfo_AdNetworkTypes::VUNGLE}, {Zyfo_AdNetworkTypes::SUPERSONIC, N}, {IAD, N}, 3, 2, 1},
        {"repeated sections join; frequencies in document order",
         "<r><interstitials frequent=\"5\"><adNetwork id=\"adMob\"/></interstitials>"
         "<interstitials frequent=\"2.9\" frequent3=\"x\"><adNetwork id=\"telvari\"/></interstitials></r>",
         true, {}, {A, T}, {}, 2, 2, 0},
        {"frequency forms", "<r><interstitials frequent=\" 0x10 \" frequent2=\"-3.7\" frequent3=\"\"/></r>", true, {}, {},
         {}, 16, -3, 0},
        {"a frequency beyond the int range counts as absent",
         "<r><interstitials frequent=\"1e30\" frequent2=\"-99999999999\" frequent3=\"7\"/></r>", true, {}, {}, {}, 3, 2,
         7},
        {"empty text empties the lists", "", true, {}, {}, {}, 3, 2, 1},
        {"text without markup empties the lists", "no lists today", true, {}, {}, {}, 3, 2, 1},
        {"broken markup changes nothing", "<r><banners></r>", false, {}, AAT, AAT, 3, 2, 1},
        {"two roots change nothing", "<r/><r/>", false, {}, AAT, AAT, 3, 2, 1},
        {"text beside the root changes nothing", "<r/>tail", false, {}, AAT, AAT, 3, 2, 1},
        {"a lone comment changes nothing", "<!-- none -->", false, {}, AAT, AAT, 3, 2, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Puts the built-in lists back before each row, so a row that must change nothing has
        // known contents to compare with.
        ASSERT_TRUE(mgr->loadAdNetwokListFromText(builtIn));
        // Moves the index to 1 so that the check below can tell the outcomes apart: an accepted
        // text resets it to 0, a refused one leaves it at 1.
        mgr->incrementIndexInterstitial();
        EXPECT_EQ(mgr->loadAdNetwokListFromText(c.text), c.parses);
        EXPECT_EQ(mgr->listIncentivizedId(), c.incentivized);
        EXPECT_EQ(mgr->listInterstitialId(), c.interstitials);
        EXPECT_EQ(mgr->listBannersId(), c.banners);
        EXPECT_EQ(mgr->frequentShowInterstitial(), c.f1);
        EXPECT_EQ(mgr->frequentShowInterstitial2(), c.f2);
        EXPECT_EQ(mgr->frequentShowInterstitial3(), c.f3);
        EXPECT_EQ(mgr->indexInterstitialAdNetwork(), c.parses ? 0 : 1);
        mgr->setFrequentShowInterstitial(3);
        mgr->setFrequentShowInterstitial2(2);
        mgr->setFrequentShowInterstitial3(1);
    }
}

TEST_F(AdManager, RemoteListIsFetchedOnceAndReplacesTheBuiltInOne) {
    testutil::LoopbackServer server(
        {{"/rot.xml", {200, "<r><interstitials frequent=\"4\"><adNetwork id=\"telvari\"/></interstitials></r>"}}}, 8,
        10000);
    ASSERT_TRUE(server.ok());
    mgr->setListInterstitialsId({A, A, T});
    mgr->setListBannersId({A, A, T});
    mgr->loadXMLAdNetworkFromURL(server.url("/rot.xml"));
    // A second address is ignored once a load has been started, so this request must never reach
    // the server.
    mgr->loadXMLAdNetworkFromURL(server.url("/other.xml"));
    // The document arrives while events are being pumped, not inside the call, so the test has to
    // wait for the list to change.
    ASSERT_TRUE(testutil::pumpUntil([&] { return mgr->listInterstitialId() == std::vector<int>{T}; }));
    EXPECT_TRUE(mgr->listBannersId().empty()) << "a document without banners empties them";
    EXPECT_EQ(mgr->frequentShowInterstitial(), 4);
    // Goes on pumping so that a second request, if one had been started, would have time to arrive
    // and be counted.
    testutil::pumpFor(50);
    EXPECT_EQ(server.requests().size(), 1u);
}

// The move advances by one step per update() and must end exactly on its target, not merely close
// to it.
TEST_F(AdManager, EasedBannerMoveReachesItsTargetAndMovesTheBanner) {
    mgr->setListBannersId({T});
    // A banner has to be showing first, because the move is passed on to the network that is
    // currently up.
    mgr->showNextBanner();
    mgr->tweenTo(100, -40);
    int steps = 0;
    // The limit of 200 keeps the loop from running forever if the move never ends; a normal move
    // has to finish in fewer than 60 steps.
    while (mgr->inTweening() && steps < 200) {
        mgr->update();
        ++steps;
    }
    EXPECT_FALSE(mgr->inTweening());
    EXPECT_LT(steps, 60);
    EXPECT_EQ(mgr->getX(), 100);
    EXPECT_EQ(mgr->getY(), -40);
    // The network must receive the same final position as the manager reports.
    EXPECT_EQ(telvari->x(), 100);
    EXPECT_EQ(telvari->y(), -40);
}

}  // namespace
