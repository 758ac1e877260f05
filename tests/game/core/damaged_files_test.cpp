// The game started over damaged files: an analytics file whose last line was cut short,
// no user data directory at all, and saved progress that does not parse.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/shareData/Zyfo_ManagerHighScores.h"
#include "engine/stage/Zyfo_Stage.h"
#include "engine/stage/Zyfo_StageLayerTypes.h"
#include "engine/system/sharedData/Zyfo_SharedData.h"
#include "engine/system/sharedData/Zyfo_SharedDataErrorMsg.h"
#include "game/states/StateHighScore.h"
#include "game/states/StateInitApplication.h"
#include "game/states/StatePrincipalMenu.h"
#include "platform/ext/desktop_analytics.h"
#include "tests/game/core/entry_fixture.h"
#include "tests/game/states/player.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// SetUp points the store directory at dir before a test body runs, so a test first writes its
// damaged file there and then starts the game, which meets it at start-up. player is null until
// startWithTheAnalyticsFile() has run.
class DamagedFiles : public entrytest::EntryFixture {
protected:
    // The fakes, but the desktop's own analytics file.
    void startWithTheAnalyticsFile() {
        installFakes(true);
        // Must follow installFakes(), which sets an analytics factory too; the other way round the
        // fake would answer and the file would stay untouched.
        rt::ext::setAnalyticsExtensionFactory(nullptr);
        startGame();
        // The backend is lent as a raw pointer. player belongs to the derived class, so it is
        // destroyed before the backend it was given.
        player = std::make_unique<flowtest::Player>(
            [this] { return std::shared_ptr<Zyfo_AbstractGameLoop>(loop()); }, backend.get());
    }
    std::vector<std::string> fileLines(const std::string& path) const {
        std::ifstream in(path, std::ios::binary);
        std::vector<std::string> lines;
        // getline also returns a last line that has no newline, so a cut line counts as a line.
        for (std::string line; std::getline(in, line);) lines.push_back(line);
        return lines;
    }
    std::unique_ptr<flowtest::Player> player;
};

TEST_F(DamagedFiles, AfterACutAnalyticsLineEveryNewHitReadsAsJson) {
    const std::string file = dir.file(rt::ext::DesktopAnalyticsExtension::FILE_NAME);
    const std::string whole = R"({"hit":"screenView","tracker":"UA-1","name":"Screen Playing","time":1798344300})";
    // Ends inside the time number and gets no newline below: a hit appended straight after it
    // would share its line, and neither would parse.
    const std::string cut = R"({"hit":"event","tracker":"UA-1","category":"Game","action":"start level","time":17983)";
    std::ofstream(file, std::ios::binary) << whole << "\n" << cut;
    startWithTheAnalyticsFile();
    ASSERT_TRUE(player->stepUntil([&] { return !!player->current<StatePrincipalMenu>(); }, 24 * 4));

    const auto lines = fileLines(file);
    // Two lines were there before the start, so more than five means at least four new ones.
    ASSERT_GT(lines.size(), 5u);
    EXPECT_EQ(lines[0], whole);
    EXPECT_EQ(lines[1], cut) << "the cut line stays as it was, apart";
    for (size_t i = 0; i < lines.size(); ++i) {
        // With exceptions off a failed parse gives a discarded value, whose is_object() is false;
        // index 1, the cut line, is the one place where that is expected.
        const json hit = json::parse(lines[i], nullptr, false);
        EXPECT_EQ(hit.is_object(), i != 1) << i << ": " << lines[i];
    }
    const auto hits = rt::ext::DesktopAnalyticsExtension::readHits(file);
    // Reading skips the cut line, so hits[1] is lines[2], the first hit this run wrote.
    ASSERT_EQ(hits.size(), lines.size() - 1);
    EXPECT_EQ(hits[1]["name"], "Start Session");
}

TEST_F(DamagedFiles, WithoutAUserDataDirectoryNothingIsWrittenAndOneLineSaysSo) {
    // An empty directory joined to the file name with a slash gives this root path. Its state is
    // noted beforehand so that a file already there does not fail the test.
    const bool rootHadOne = fs::exists("/analytics.jsonl");
    const auto cwd = fs::current_path();
    // A file written to a relative path would now land in dir, where the is_empty check below
    // finds it.
    fs::current_path(dir.path());
    rt::SharedObject::setNoDirectoryForTests();
    startWithTheAnalyticsFile();
    const bool menu = player->stepUntil([&] { return !!player->current<StatePrincipalMenu>(); }, 24 * 4);
    // Put back before the assert, which leaves the test on failure and would keep the process in a
    // directory about to be removed.
    fs::current_path(cwd);
    ASSERT_TRUE(menu);
    int said = 0;
    for (const auto& line : journalOf("log:analytics:")) said += line.find("no user data directory") != std::string::npos;
    EXPECT_EQ(said, 1);
    EXPECT_EQ(journalOf("log:analytics:").size(), 1u) << "no other analytics line";
    EXPECT_EQ(fs::exists("/analytics.jsonl"), rootHadOne);
    EXPECT_TRUE(fs::is_empty(dir.path()));
}

// Unreadable high scores: moved aside, the player told once at start-up where the copy
// is, and the game goes on with an empty table.
TEST_F(DamagedFiles, ACorruptHighScoresFileIsToldOnceAtStartUpAndTheGamePlaysOn) {
    const std::string scores = R"({"Mode0":[{"name":"Ann","score":900},{"name":"Bo)";
    std::ofstream(dir.file("HighScores.json"), std::ios::binary) << scores;
    startWithTheAnalyticsFile();
    backend->step(1);
    ASSERT_TRUE(player->current<StateInitApplication>());
    const auto notice = Zyfo_SharedData::readErrorMsg();
    ASSERT_TRUE(notice && notice->isVisible()) << "told at start-up";
    auto* system = Zyfo_Stage::getLayerById(Zyfo_StageLayerTypes::SYSTEM).get();
    EXPECT_EQ(notice->parent(), system);

    std::vector<fs::path> copies;
    for (const auto& e : fs::directory_iterator(dir.path()))
        if (e.path().filename().string().rfind("HighScores.json.corrupt-", 0) == 0) copies.push_back(e.path());
    ASSERT_EQ(copies.size(), 1u);
    std::ifstream in(copies[0], std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), scores);
    auto art = std::dynamic_pointer_cast<rt::DisplayObjectContainer>(notice->getChildAt(0));
    auto message = std::dynamic_pointer_cast<rt::TextField>(art->getChildByName("txtMessage"));
    ASSERT_NE(message, nullptr);
    EXPECT_NE(message->text().find(copies[0].string()), std::string::npos) << message->text();
    EXPECT_EQ(journalOf("log:Zyfo_SharedData::loadData;").size(), 1u);

    // Up over the splash and the menu until its OK, and never again.
    ASSERT_TRUE(player->stepUntil([&] { return !!player->current<StatePrincipalMenu>(); }, 24 * 4));
    backend->step();
    EXPECT_TRUE(notice->isVisible());
    save(*backend, "damaged-progress-notice.png");
    ASSERT_TRUE(player->tapOn(art->getChildByName("btnClose")));
    backend->step();
    EXPECT_FALSE(notice->isVisible());
    // The OK takes the notice off the layer, not just out of sight.
    EXPECT_EQ(system->numChildren(), 0);

    ASSERT_TRUE(player->tapButton(player->current<StatePrincipalMenu>()->button(StatePrincipalMenu::BUTTON_HIGH_SCORES)));
    ASSERT_TRUE(player->stepUntil([&] { return !!player->current<StateHighScore>(); }, 3));
    backend->step(3);
    // Nothing is salvaged from the damaged text: its first entry, with 900, was whole, yet the
    // table holds only defaults.
    for (const auto& entry : Zyfo_ManagerHighScores::getInstance()->getHighScoresTable(0))
        EXPECT_EQ(entry, Zyfo_HighScoreData("Empty", 0));
    EXPECT_FALSE(notice->isVisible());
    EXPECT_EQ(system->numChildren(), 0);
    EXPECT_TRUE(fs::exists(dir.file("HighScores.json"))) << "the new table is saved";
    EXPECT_TRUE(fs::exists(copies[0]));
}

}  // namespace
