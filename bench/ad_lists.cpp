// Reading the remote ad lists: a rotation list and a games list of n entries parsed
// strictly and read, as happens once per run when each arrives (the remote answers are
// capped by the URL loader's size limit, 16 MB).
#include <benchmark/benchmark.h>

#include <string>

#include "engine/extensions/Zyfo_AdNetworksManager.h"
#include "engine/utils/Zyfo_XMLTools.h"
#include "services/telvari/AdNetworkTelvari.h"

namespace {

// Builds two XML texts in memory and times how long each takes to become a list. Each benchmark
// makes its text once, outside the timed loop, then every round parses that text into a document
// and hands the document to the matching reader. The two benchmarks share no state.
std::string rotationList(int n) {
    std::string xml = "<adNetworks><interstitials frequent=\"3\" frequent2=\"2\" frequent3=\"1\">";
    // The remainder is zero for every third entry, so n = 3 gives telvari, adMob, adMob.
    for (int i = 0; i < n; ++i) xml += i % 3 ? "<adNetwork id=\"adMob\"/>" : "<adNetwork id=\"telvari\"/>";
    xml += "</interstitials><banners>";
    for (int i = 0; i < n; ++i) xml += "<adNetwork id=\"adMob\"/>";
    return xml + "</banners></adNetworks>";
}

std::string gamesList(int n) {
    std::string xml = "<games><interstitials>";
    for (int i = 0; i < n; ++i)
        xml += "<game idGame=\"G" + std::to_string(i) + "\" urlImage=\"http://ads.example/mobile/banners/g" +
               std::to_string(i) + ".png\" urlClick=\"https://play.example/store?id=g" + std::to_string(i) +
               "\" colorLine=\"0x590000\" colorBg=\"0x790000\"/>";
    xml += "</interstitials><banners>";
    for (int i = 0; i < n; ++i)
        xml += "<game idGame=\"B" + std::to_string(i) + "\" urlImage=\"http://ads.example/b.png\" "
               "urlClick=\"https://play.example/b\" anchorX=\"center\" anchorY=\"bottom\"/>";
    return xml + "</banners></games>";
}

void BM_ReadRotationList(benchmark::State& state) {
    const std::string text = rotationList(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        // A new document each round puts building and freeing the tree inside the measured time.
        pugi::xml_document doc;
        benchmark::DoNotOptimize(Zyfo_XMLTools::parseDocument(text, doc));
        auto list = Zyfo_AdNetworksManager::readAdNetworkList(doc);
        benchmark::DoNotOptimize(list.interstitials.data());
    }
    // The whole text counts once per round, which gives a rate that can be compared between sizes.
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_ReadRotationList)->Arg(3)->Arg(1000)->Arg(100000)->Unit(benchmark::kMicrosecond);

void BM_ReadGamesList(benchmark::State& state) {
    const std::string text = gamesList(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        pugi::xml_document doc;
        benchmark::DoNotOptimize(Zyfo_XMLTools::parseDocument(text, doc));
        auto games = AdNetworkTelvari::readGamesList(doc);
        benchmark::DoNotOptimize(games.interstitials.data());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_ReadGamesList)->Arg(1)->Arg(1000)->Arg(50000)->Unit(benchmark::kMicrosecond);

}  // namespace
