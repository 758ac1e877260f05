// The cross-promotion games-list document and the click addresses that may be opened.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/engine/log_capture.h"
#include "tests/services/telvari_fixture.h"

namespace {

using namespace telvaritest;

// "id/colorLine/colorBg" for interstitials, "id/anchorX/anchorY" for banners.
Strings interstitials(const AdNetworkTelvari& n) {
    // Colours are printed in decimal, so 0x590000 in a list appears here as 5832704.
    Strings out;
    for (const auto& g : n.listInterstitialGames())
        out.push_back(g->idGame + "/" + std::to_string(g->colorLine) + "/" + std::to_string(g->colorBg));
    return out;
}
// An anchor that was not accepted leaves its place empty: a banner B with neither anchor reads
// "B//".
Strings banners(const AdNetworkTelvari& n) {
    Strings out;
    for (const auto& g : n.listBannerGames()) out.push_back(g->idGame + "/" + g->anchorX + "/" + g->anchorY);
    return out;
}

// The flag is the expected return value of the load, and the two lists are what the network must
// hold afterwards, whether or not the load succeeded.
struct ListCase {
    const char* name;
    std::string text;
    bool parses;
    Strings interstitials, banners;
};

class GamesList : public TelvariFixture {};

TEST_F(GamesList, DocumentTable) {
    // The two addresses are required along with idGame, so a row that leaves out this text is
    // testing a missing attribute.
    const std::string g = "urlImage=\"http://h/p.png\" urlClick=\"https://s/x\"";
    const std::string builtIn = "<games><interstitials><game idGame=\"Sorrelix\" " + g +
                                " colorLine=\"0x590000\" colorBg=\"0x790000\"/></interstitials><banners>"
                                "<game idGame=\"Sorrelix\" " + g + " anchorX=\"center\" anchorY=\"bottom\"/>"
                                "</banners></games>";
    // The rows that fail to parse expect exactly these lists, as a failed load must leave the
    // earlier games in place.
    const Strings builtInI = {"Sorrelix/5832704/7929856"}, builtInB = {"Sorrelix/center/bottom"};
    // Two kinds of bad text differ here: text with no markup at all is accepted and empties both
    // lists, while malformed markup is refused and keeps them. Colours run from 0 to 0xFFFFFF with
    // fractions cut off, so 65280.9 gives 65280 and 0x1000000, one past the end, gives 0. Each
    // anchor is judged by its own axis: "top" is refused for X while "center" beside it is kept
    // for Y.
    const ListCase cases[] = {
        {"built-in", builtIn, true, builtInI, builtInB},
        {"any root, other children and attributes ignored",
         "<x><other/><interstitials><game idGame=\"A\" " + g + " colorLine=\"255\" anchorX=\"left\" more=\"1\"/>"
         "<other idGame=\"Z\" " + g + "/></interstitials></x>",
         true, {"A/255/0"}, {}},
        {"a game lacking a required attribute is skipped",
         "<r><interstitials><game idGame=\"A\" urlImage=\"u\"/><game idGame=\"B\" " + g + "/></interstitials>"
         "<banners><game urlImage=\"u\" urlClick=\"c\"/></banners></r>",
         true, {"B/0/0"}, {}},
        {"colours: decimal, hexadecimal, fraction; missing, word or out of range give 0",
         "<r><interstitials><game idGame=\"A\" " + g + " colorLine=\"65280.9\" colorBg=\"0xFFFFFF\"/>"
         "<game idGame=\"B\" " + g + " colorLine=\"red\" colorBg=\"0x1000000\"/>"
         "<game idGame=\"C\" " + g + " colorLine=\"-1\"/></interstitials></r>",
         true, {"A/65280/16777215", "B/0/0", "C/0/0"}, {}},
        {"anchors: the three words of each axis, with case; others give the empty text",
         "<r><banners><game idGame=\"A\" " + g + " anchorX=\"right\" anchorY=\"top\"/>"
         "<game idGame=\"B\" " + g + " anchorX=\"middle\" anchorY=\"Bottom\"/><game idGame=\"C\" " + g + "/>"
         "<game idGame=\"D\" " + g + " anchorX=\"top\" anchorY=\"center\"/></banners></r>",
         true, {}, {"A/right/top", "B//", "C//", "D//center"}},
        {"repeated sections join in document order",
         "<r><banners><game idGame=\"B1\" " + g + "/></banners><interstitials><game idGame=\"I1\" " + g +
             "/></interstitials><banners><game idGame=\"B2\" " + g + "/></banners></r>",
         true, {"I1/0/0"}, {"B1//", "B2//"}},
        {"empty text empties both lists", "", true, {}, {}},
        {"text without markup empties both lists", "maintenance", true, {}, {}},
        {"broken markup changes nothing", "<games><banners>", false, builtInI, builtInB},
        {"two roots change nothing", "<games/><games/>", false, builtInI, builtInB},
        {"text beside the root changes nothing", "junk<games/>", false, builtInI, builtInB},
    };
    makeNetwork(builtIn);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Reloading the built-in list before each row gives the rows that change nothing a known
        // state to compare with, instead of what the previous row left.
        ASSERT_TRUE(network->loadInHouseAdsListFromText(builtIn));
        EXPECT_EQ(network->loadInHouseAdsListFromText(c.text), c.parses);
        EXPECT_EQ(interstitials(*network), c.interstitials);
        EXPECT_EQ(banners(*network), c.banners);
    }
}

TEST_F(GamesList, OnlySaneWebAddressesAreOpened) {
    // The path alone uses up the whole permitted length, so the 18 characters before it put the
    // address over the limit.
    const std::string longUrl = "https://s.example/" + std::string(AdNetworkTelvariData::MAX_URL_LENGTH, 'a');
    const struct {
        std::string url;
        bool opened;
    } cases[] = {
        {"https://play.example/store/apps/details?id=a&utm_source=glimmoraII", true},
        {"HTTP://EXAMPLE.COM/", true},
        {"javascript:alert(1)", false},
        {"file:///etc/passwd", false},
        {"market://details?id=a", false},
        {"//example.com/x", false},
        {"http:///x", false},
        {"http://", false},
        {"http://exa mple.com", false},
        {"http://example.com/\x01", false},
        {"http://example.com/\n", false},
        {"", false},
        {longUrl, false},
    };
    // An empty list is enough, because openGamePage works on the game handed to it.
    makeNetwork("<games/>");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.url.substr(0, 60));
        opened.clear();
        // A new capture for each row keeps the warning of an earlier address from being counted
        // for this one.
        LogCapture capture;
        // The control character in the id shows how the two outputs differ: the warning prints it
        // as a question mark, while the analytics event keeps it unchanged.
        AdNetworkTelvariData game("G\x07", "http://h/p.png", c.url);
        network->openGamePage(game, "banner");
        EXPECT_EQ(opened.size(), c.opened ? 1u : 0u);
        EXPECT_EQ(capture.logged("AdNetworkTelvari::openGamePage;The page of G? is not an http or https address;Warning"),
                  !c.opened);
        // The click is tracked for every row, including those whose address is refused.
        EXPECT_TRUE(analytics->has("AdNetwork,Telvari,click banner:G\x07"));
    }
}

}  // namespace
