// High-score tables and unlocked levels over the named local stores.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/shareData/Zyfo_ManagerHighScores.h"
#include "engine/shareData/Zyfo_ManagerUnlockLevels.h"
#include "engine/system/sharedData/Zyfo_SharedData.h"
#include "tests/engine/system/StoreTestSupport.h"

using nlohmann::json;

namespace {

// Tables of 9 places are the base for these tests. The manager is a singleton whose maximum some
// tests change, so SetUp sets it again each time.
class HighScoresTest : public storetest::StoreFixture {
protected:
    void SetUp() override {
        StoreFixture::SetUp();
        scores = Zyfo_ManagerHighScores::getInstance();
        scores->setMaxScores(9);
    }
    // Reads the raw JSON without going through the manager, so a test can tell what was stored
    // from what the manager reports. Mode 3 is found under the key "Mode3".
    static json stored(int mode) { return Zyfo_SharedData::readKeyData("HighScores", "Mode" + std::to_string(mode)); }
    // Writes raw JSON past the manager, which lets a test plant values that saveScore would not
    // produce.
    static void store(int mode, const json& value) {
        Zyfo_SharedData::saveData("HighScores", "Mode" + std::to_string(mode), value);
    }
    // "name:score" of each entry.
    static std::vector<std::string> rows(const std::vector<Zyfo_HighScoreData>& table) {
        std::vector<std::string> out;
        for (const auto& e : table) out.push_back(e.name + ":" + std::to_string(e.score));
        return out;
    }
    static std::vector<std::string> empties(int n) { return std::vector<std::string>(size_t(n), "Empty:0"); }
    // The head is taken by value and padded in place, so the result has head.size() + emptyCount
    // rows: three names and 6 empties make a table of 9.
    static std::vector<std::string> with(std::vector<std::string> head, int emptyCount) {
        for (int i = 0; i < emptyCount; ++i) head.push_back("Empty:0");
        return head;
    }

    Zyfo_ManagerHighScores* scores = nullptr;
};

TEST_F(HighScoresTest, AScoreGoesBeforeTheFirstStrictlyLowerOne) {
    // The place is the index saveScore must return, with -1 for a refused score. canSaveScore must
    // agree, answering true exactly when the place is not negative.
    struct Case {
        int32_t score;
        int place;
        std::vector<std::string> after;
    };
    const std::vector<std::string> start = with({"Ann:500", "Bob:300", "Cid:300"}, 6);
    // A score of 300 passes Ann, Bob and Cid, since an equal score is not lower, and stops at the
    // first empty entry, place 3. A score of 0 finds nothing below it, because the empties also
    // hold 0, and is refused. Each accepted score pushes one empty off the end, so the 6 empties
    // become 5.
    const std::vector<Case> cases = {
        {300, 3, with({"Ann:500", "Bob:300", "Cid:300", "New:300"}, 5)},
        {301, 1, with({"Ann:500", "New:301", "Bob:300", "Cid:300"}, 5)},
        {501, 0, with({"New:501", "Ann:500", "Bob:300", "Cid:300"}, 5)},
        {500, 1, with({"Ann:500", "New:500", "Bob:300", "Cid:300"}, 5)},
        {1, 3, with({"Ann:500", "Bob:300", "Cid:300", "New:1"}, 5)},
        {0, -1, start},
        {-7, -1, start},
    };
    // Every case has a mode of its own, so it starts without a table and its result is still there
    // to be read again after the restart.
    for (int mode = 0; mode < int(cases.size()); ++mode) {
        const Case& c = cases[size_t(mode)];
        SCOPED_TRACE("score " + std::to_string(c.score));
        ASSERT_EQ(scores->saveScore(mode, "Ann", 500), 0);
        ASSERT_EQ(scores->saveScore(mode, "Bob", 300), 1);
        // Cid ties with Bob and lands behind him: among equal scores the earlier one keeps the
        // better place.
        ASSERT_EQ(scores->saveScore(mode, "Cid", 300), 2);
        ASSERT_EQ(rows(scores->getHighScoresTable(mode)), start);

        // This has to be asked before the save, which changes the table the answer depends on.
        EXPECT_EQ(scores->canSaveScore(mode, c.score), c.place >= 0);
        EXPECT_EQ(scores->saveScore(mode, "New", c.score), c.place);
        EXPECT_EQ(rows(scores->getHighScoresTable(mode)), c.after);
    }
    // Every table was written to disk as it changed.
    restart();
    for (int mode = 0; mode < int(cases.size()); ++mode)
        EXPECT_EQ(rows(scores->getHighScoresTable(mode)), cases[size_t(mode)].after);
    // Stored as records of name and score under "Mode" + the mode.
    EXPECT_EQ(stored(1)[1], (json{{"name", "New"}, {"score", 301}}));
}

TEST_F(HighScoresTest, WithNoTableYet) {
    // canSaveScore takes anything and creates nothing.
    EXPECT_TRUE(scores->canSaveScore(3, 0));
    EXPECT_TRUE(scores->canSaveScore(3, -100));
    // Null shows that the two questions above left no table behind. If they had stored one, the
    // save below would meet a table of zeros and be refused.
    EXPECT_TRUE(stored(3).is_null());
    // The first save takes place 0 whatever the score, above empty entries.
    EXPECT_EQ(scores->saveScore(3, "", 0), 0);
    // The empty name is kept as given and not replaced by the filler name, hence ":0".
    EXPECT_EQ(rows(scores->getHighScoresTable(3)), with({":0"}, 8));
    // The same question was answered with true before the table existed. Now all 9 scores are 0
    // and none is strictly lower.
    EXPECT_FALSE(scores->canSaveScore(3, 0));

    // Reading a table stores an empty one, which a score of 0 then cannot enter.
    EXPECT_EQ(rows(scores->getHighScoresTable(4)), empties(9));
    EXPECT_EQ(stored(4).size(), 9u);
    EXPECT_FALSE(scores->canSaveScore(4, 0));
    EXPECT_EQ(scores->saveScore(4, "Zed", 0), -1);
    EXPECT_TRUE(scores->canSaveScore(4, 1));

    // The filler name is written into the stored records when a table is created, so modes 5 and 6
    // hold "---" on disk and still show it after the restart.
    scores->setEmptyName("---");
    EXPECT_EQ(scores->getNamesTable(5), std::vector<std::string>(9, "---"));
    EXPECT_EQ(scores->getScoreTable(6), std::vector<std::string>(9, "0"));
    EXPECT_EQ(stored(6).size(), 9u);
    restart();
    EXPECT_EQ(scores->getNamesTable(6), std::vector<std::string>(9, "---"));
    EXPECT_EQ(stored(5)[8], (json{{"name", "---"}, {"score", 0}}));
}

TEST_F(HighScoresTest, NamesAndScoresFollowTheTable) {
    scores->saveScore(0, "Ann", 500);
    // Names are stored untouched: neither trimmed at the ends nor cut to a length.
    scores->saveScore(0, "  Bob the longest name of all  ", 7);
    // The largest 32-bit score must sort first and come through the conversion to text without
    // wrapping.
    scores->saveScore(0, "Cid", 2147483647);
    EXPECT_EQ(scores->getNamesTable(0),
              (std::vector<std::string>{"Cid", "Ann", "  Bob the longest name of all  ", "Empty", "Empty", "Empty",
                                        "Empty", "Empty", "Empty"}));
    EXPECT_EQ(scores->getScoreTable(0),
              (std::vector<std::string>{"2147483647", "500", "7", "0", "0", "0", "0", "0", "0"}));
}

TEST_F(HighScoresTest, AReturnedTableIsACopy) {
    scores->saveScore(0, "Ann", 500);
    auto table = scores->getHighScoresTable(0);
    table[0].name = "Mallory";
    table[0].score = 99999;
    // Neither the edits nor the clearing may reach the manager, so both its own view and the
    // stored JSON are checked afterwards.
    table.clear();
    EXPECT_EQ(rows(scores->getHighScoresTable(0)), with({"Ann:500"}, 8));
    EXPECT_EQ(stored(0)[0], (json{{"name", "Ann"}, {"score", 500}}));
}

TEST_F(HighScoresTest, ATableCreatedWithNoPlacesTakesNothing) {
    // The maximum must be 0 before either mode is touched, since a table takes its length when it
    // is created. Reading creates the table of mode 0 and saving that of mode 1. Without the read,
    // canSaveScore(0, 10) would find no table and answer true.
    scores->setMaxScores(0);
    EXPECT_TRUE(scores->getHighScoresTable(0).empty());
    EXPECT_EQ(scores->saveScore(1, "Ann", 10), -1);
    EXPECT_FALSE(scores->canSaveScore(0, 10));
}

TEST_F(HighScoresTest, AStoredTableKeepsItsLengthWhateverTheMaximumSaysLater) {
    // Made with 9 places (the game's maximum), then read and saved under other maximums,
    // also after a restart, which brings the maximum back to its default of 10.
    ASSERT_EQ(scores->saveScore(0, "Ann", 500), 0);
    ASSERT_EQ(scores->saveScore(0, "Bob", 300), 1);
    // Each case builds on the table the previous one left, so their order matters. For instance,
    // Dee goes in at place 3 and is then pushed down by Eve, which is why Fay, with an equal score
    // of 1, lands at 5.
    struct Case {
        int maxScores;
        bool restartFirst;
        const char* name;
        int32_t score;
        int place;
    };
    // The last case lands below the sixth place: a table longer than the maximum takes it.
    const Case cases[] = {{10, true, "Cid", 400, 1}, {10, false, "Dee", 1, 3}, {6, true, "Eve", 200, 3},
                          {6, false, "Fay", 1, 5}, {6, false, "Gus", 1, 6}};
    std::vector<std::string> expected = with({"Ann:500", "Bob:300"}, 7);
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " with the maximum at " + std::to_string(c.maxScores));
        if (c.restartFirst) restart();
        // Set after the restart, so that the case's maximum applies whatever the restart did to
        // the old one.
        scores->setMaxScores(c.maxScores);
        EXPECT_EQ(rows(scores->getHighScoresTable(0)), expected);
        EXPECT_EQ(scores->getNamesTable(0).size(), 9u);
        EXPECT_EQ(scores->getScoreTable(0).size(), 9u);
        EXPECT_TRUE(scores->canSaveScore(0, c.score));
        EXPECT_EQ(scores->saveScore(0, c.name, c.score), c.place);
        // The expected list is kept by the same rule: insert at the place, then drop the last row.
        // The length therefore stays 9 throughout.
        expected.insert(expected.begin() + c.place, std::string(c.name) + ":" + std::to_string(c.score));
        expected.pop_back();
        EXPECT_EQ(stored(0).size(), 9u);
        EXPECT_EQ(rows(scores->getHighScoresTable(0)), expected);
    }
    // A full table of 9 still refuses what does not beat its last entry.
    scores->setMaxScores(10);
    // Two named entries and five saves fill 7 of the 9 places, so the last is still empty and
    // holds a score of 0.
    EXPECT_EQ(rows(scores->getHighScoresTable(0)).back(), "Empty:0");
    EXPECT_FALSE(scores->canSaveScore(0, 0));
    EXPECT_EQ(scores->saveScore(0, "Hal", 0), -1);
    // A table made under the new maximum takes that length.
    EXPECT_EQ(scores->getHighScoresTable(1).size(), 10u);
}

TEST_F(HighScoresTest, ACorruptStoredTableIsPaddedOrTreatedAsAbsent) {
    // An absent table accepts any first score, while a present one applies the usual comparison. A
    // savedLength of 0 marks the one case where a table exists but can never take a score.
    struct Case {
        const char* what;
        json value;
        bool absent;                     // treated as no table
        std::vector<std::string> table;  // as read, when not absent
        size_t savedLength;              // after a save into it
    };
    // An entry counts only with a text name and an integer score that fits 32 bits. Entries with a
    // missing field, a score of "7", 7.5, true or 9000000000, or no record at all are dropped,
    // which leaves only G of the ten. A list with broken entries is filled up to 9 places, whereas
    // the sound list of one entry keeps its length of 1.
    const std::vector<Case> cases = {
        {"a text", "500,300", true, {}, 9},
        {"a record", json{{"name", "Ann"}, {"score", 5}}, true, {}, 9},
        {"a number", 42, true, {}, 9},
        // Well-formed lists of any length are tables of that length.
        {"an empty list", json::array(), false, {}, 0},
        {"short", json::array({json{{"name", "Ann"}, {"score", 0}}}), false, {"Ann:0"}, 1},
        {"broken entries",
         json::array({json{{"score", 10}}, json{{"name", "B"}}, json{{"name", 5}, {"score", 3}},
                      json{{"name", "C"}, {"score", "7"}}, json{{"name", "D"}, {"score", 7.5}}, 42, nullptr,
                      json{{"name", "E"}, {"score", 9000000000LL}}, json{{"name", "F"}, {"score", true}},
                      json{{"name", "G"}, {"score", 20}}}),
         false,
         with({"G:20"}, 8),
         9},
        {"one broken entry of two",
         json::array({json{{"name", "Ann"}, {"score", 50}}, json{{"name", "Bob"}, {"score", "40"}}}),
         false,
         with({"Ann:50"}, 8),
         9},
    };
    // Modes are handed out in threes, so the third case, "a number", uses modes 6, 7 and 8.
    int mode = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // One mode to read, one to save into, one for canSaveScore, each over the same data.
        for (int m = mode; m < mode + 3; ++m) store(m, c.value);
        restart();
        // Nothing has read this mode since the restart, so the answer comes from the planted data.
        // A score of 1 beats an empty or zero entry in every case except the list with no places.
        EXPECT_EQ(scores->canSaveScore(mode + 2, 1), c.savedLength > 0);
        if (c.absent) {
            // Accepting a negative score proves that the value was taken for no table at all,
            // because a table of empties would refuse -5.
            EXPECT_EQ(scores->canSaveScore(mode + 2, -5), true);
            EXPECT_EQ(rows(scores->getHighScoresTable(mode)), empties(9));
            EXPECT_EQ(scores->saveScore(mode + 1, "New", 1), 0);
            EXPECT_EQ(rows(scores->getHighScoresTable(mode + 1)), with({"New:1"}, 8));
        } else {
            EXPECT_EQ(rows(scores->getHighScoresTable(mode)), c.table);
            // In the "short" case the new score pushes out Ann's 0 and the table stays one entry
            // long. The empty list has no place to give, so the save is refused.
            EXPECT_EQ(scores->saveScore(mode + 1, "New", 1) >= 0, c.savedLength > 0);
            EXPECT_EQ(scores->getHighScoresTable(mode + 1).size(), c.savedLength);
            if (c.savedLength > 0) {
                EXPECT_EQ(stored(mode + 1).size(), c.savedLength);
            }
        }
        mode += 3;
    }
}

class UnlockLevelsTest : public storetest::StoreFixture {
protected:
    static json stored(int mode) { return Zyfo_SharedData::readKeyData("LevelUnlock", "Mode" + std::to_string(mode)); }
};

TEST_F(UnlockLevelsTest, OnlyAStrictlyGreaterLevelIsSaved) {
    // The before value is the raw JSON and unlockedBefore what the manager makes of it, 0 when the
    // JSON is unusable.
    struct Case {
        const char* what;
        json before;  // null: nothing stored
        int32_t unlockedBefore;
        int32_t level;
        bool saved;
        int32_t unlockedAfter;
    };
    // Unusable values read as 0 but do not count as a saved level: over a stored true, even level
    // 0 is written, just as when nothing is stored. A real is refused even when whole, like 7.0.
    // The last value is 2 to the power 32, which a plain cut to 32 bits would turn into 0.
    const std::vector<Case> cases = {
        {"nothing stored", nullptr, 0, 0, true, 0},
        {"nothing stored, high level", nullptr, 0, 11, true, 11},
        {"lower", 5, 5, 3, false, 5},
        {"equal", 5, 5, 5, false, 5},
        {"greater", 5, 5, 6, true, 6},
        {"a text", "7", 0, 2, true, 2},
        {"a real", 7.0, 0, 2, true, 2},
        {"a Boolean", true, 0, 0, true, 0},
        {"a list", json::array({9}), 0, 1, true, 1},
        {"beyond 32 bits", 4294967296LL, 0, 3, true, 3},
    };
    auto* unlock = Zyfo_ManagerUnlockLevels::getInstance();
    for (int mode = 0; mode < int(cases.size()); ++mode) {
        const Case& c = cases[size_t(mode)];
        SCOPED_TRACE(c.what);
        if (!c.before.is_null()) {
            Zyfo_SharedData::saveData("LevelUnlock", "Mode" + std::to_string(mode), c.before);
            restart();
        }
        EXPECT_EQ(unlock->getlevelUnlock(mode), c.unlockedBefore);
        EXPECT_EQ(unlock->checkSaveLevel(c.level, mode), c.saved);
        EXPECT_EQ(unlock->getlevelUnlock(mode), c.unlockedAfter);
        // A refused level must leave the stored JSON exactly as it was.
        EXPECT_EQ(stored(mode), c.saved ? json(c.level) : c.before);
    }
    restart();
    // Mode 4 is the "greater" case, where 6 replaced 5; the new level has to survive the restart.
    EXPECT_EQ(unlock->getlevelUnlock(4), 6);
}

TEST_F(UnlockLevelsTest, TheLevelComesFirstAndTheModeNamesTheKey) {
    auto* unlock = Zyfo_ManagerUnlockLevels::getInstance();
    EXPECT_EQ(unlock->getlevelUnlock(1), 0);
    // Level and mode differ on purpose. With the arguments swapped, the value 1 would end up under
    // "Mode6", which the checks below rule out.
    EXPECT_TRUE(unlock->checkSaveLevel(6, 1));
    EXPECT_EQ(stored(1), json(6));
    EXPECT_TRUE(stored(6).is_null());
    EXPECT_EQ(unlock->getlevelUnlock(1), 6);
    EXPECT_EQ(unlock->getlevelUnlock(6), 0);
}

}  // namespace
