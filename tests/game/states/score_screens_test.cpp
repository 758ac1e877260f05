// Game over, name entry and high scores: which scores enter a table and where, what the
// name field takes and how a name is shown, Retry, the high-score screen's modes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/shareData/Zyfo_ManagerHighScores.h"
#include "engine/system/sharedData/Zyfo_SharedData.h"
#include "game/gamePlay/SettingsGamePlay.h"
#include "platform/keys.h"
#include "tests/game/states/flow_fixture.h"

namespace {

class Scores : public flowtest::FlowFixture {
protected:
    Zyfo_ManagerHighScores* tables() const { return Zyfo_ManagerHighScores::getInstance(); }
    void fill(int mode, const std::vector<int>& scores) {
        // The name is made from the score, so an entry can be recognised after others have moved
        // it: 700 is stored as "P700".
        for (int s : scores) tables()->saveScore(mode, "P" + std::to_string(s), s);
    }
    // A lost level of the mode with the score, as the host hands it over.
    void lose(int mode, int score) {
        // The run must be set before the change of state, because the game-over screen decides
        // while it is built. Afterwards it either has a window or has already asked for name
        // entry, and callers that want to type must step once more.
        auto* run = SettingsGamePlay::getInstance();
        run->currentModeGame = mode;
        run->currentLevel = 2;
        run->currentScore = score;
        goTo<StateGameOver>();
    }
    // Types into the name field and ends the entry with Enter.
    void enterName(const std::string& typed) {
        auto entry = current<StateEnterScore>();
        // A failed assertion leaves only this helper, and the test goes on. Callers step before
        // calling, so that name entry is the current state, and step again to reach the high
        // scores.
        ASSERT_TRUE(entry && entry->nameField());
        backend->typeText(typed);
        backend->keyDown(rt::key::ENTER);
        backend->keyUp(rt::key::ENTER);
    }
    std::shared_ptr<rt::TextField> panelText(int k) const {
        auto screen = current<StateHighScore>();
        // The fields are numbered by column: 0 to 8 are the names and 9 to 17 the scores, so the
        // score beside name k is field 9 + k. The high-score screen must be current, as the
        // pointer is not checked.
        return std::dynamic_pointer_cast<rt::TextField>(screen->panel()->getChildByName(StateHighScore::fieldName(k)));
    }
    std::string title() const { return current<StateHighScore>()->textTitle()->text(); }
    void escape() {
        backend->keyDown(rt::key::ESCAPE);
        backend->keyUp(rt::key::ESCAPE);
    }
};

TEST_F(Scores, FiveHundredAgainstFiveHundredAndOne) {
    // Nine entries fill the table, so 500 is the score to beat: 500 itself stays out and 501 takes
    // the ninth place.
    fill(0, {900, 880, 860, 840, 820, 800, 780, 760, 500});
    lose(0, 500);
    ASSERT_TRUE(current<StateGameOver>()->window()) << "a tie with the last entry does not enter";
    save("game-over.png");
    lose(0, 501);
    EXPECT_FALSE(current<StateGameOver>()->window()) << "no window when the score enters";
    EXPECT_TRUE(queued<StateEnterScore>());
    step();  // the game-over screen without a window is destroyed
    ASSERT_TRUE(current<StateEnterScore>());
    save("enter-name.png");
    enterName("Nine");
    step();
    const auto table = tables()->getHighScoresTable(0);
    ASSERT_EQ(table.size(), 9u);
    EXPECT_EQ(table[8].name, "Nine");
    EXPECT_EQ(table[8].score, 501);
    EXPECT_EQ(table[7].score, 760) << "the old ninth is gone";
}

TEST_F(Scores, AnEqualScoreGoesBelowTheEntriesItEquals) {
    fill(1, {900, 800, 700, 600});
    // The 700 goes in after the stored 700 at index 2, so it lands at index 3 and moves the 600 to
    // index 4.
    lose(1, 700);
    step();
    enterName("Tie");
    step();
    const auto table = tables()->getHighScoresTable(1);
    EXPECT_EQ(table[2].name, "P700");
    EXPECT_EQ(table[3].name, "Tie");
    EXPECT_EQ(table[4].name, "P600");
}

TEST_F(Scores, FirstGameOverOfAModeEntersEvenWithZero) {
    // No table is stored for this mode yet, which is what lets a score of 0 in. The same score is
    // refused at the end of the test, when the table exists.
    lose(2, 0);
    EXPECT_TRUE(queued<StateEnterScore>());
    step();
    // Ok with an empty field stores an empty name.
    auto entry = current<StateEnterScore>();
    tapOn(entry->window()->buttons().front()->source());
    step();
    auto table = tables()->getHighScoresTable(2);
    ASSERT_EQ(table.size(), 9u);
    EXPECT_EQ(table[0].name, "");
    EXPECT_EQ(table[0].score, 0);
    // Unused rows carry the word "Empty", which sets them apart from the player's entry with no
    // name in row 0.
    for (size_t i = 1; i < table.size(); ++i) EXPECT_EQ(table[i].name, "Empty");
    lose(2, 0);
    EXPECT_TRUE(current<StateGameOver>()->window()) << "once a table is stored, 0 never enters";
}

TEST_F(Scores, ViewingATableStoresItEmpty) {
    // The static mode chooses the table the screen shows, so it is set before the screen is built.
    // Just opening the screen writes that table, and the rule for a mode's first game over no
    // longer applies.
    StateHighScore::modeSelected = 3;
    goTo<StateHighScore>();
    EXPECT_FALSE(Zyfo_SharedData::readKeyData("HighScores", "Mode3").is_null());
    lose(3, 0);
    EXPECT_TRUE(current<StateGameOver>()->window());
}

TEST_F(Scores, RetryPlaysTheSameLevelFromZeroWithoutTheGate) {
    // A full table that 10 cannot enter keeps the game-over window open; otherwise there would be
    // no buttons to tap.
    fill(0, {900, 880, 860, 840, 820, 800, 780, 760, 740});
    lose(0, 10);
    auto over = current<StateGameOver>();
    ASSERT_TRUE(over->window());
    // Button 1 is Retry and button 0 is Menu; the order is part of what this test relies on.
    tapOn(over->window()->buttons().at(1)->source());
    EXPECT_TRUE(queued<StatePlayingGame>());
    step();
    auto* run = SettingsGamePlay::getInstance();
    EXPECT_EQ(run->currentScore, 0);
    EXPECT_EQ(run->currentLevel, 2);
    // No interstitial has been shown on the way back into the level.
    EXPECT_EQ(shows(), 0);
    EXPECT_TRUE(level());
    // Menu, and Esc standing for it.
    lose(0, 10);
    tapOn(current<StateGameOver>()->window()->buttons().at(0)->source());
    EXPECT_TRUE(queued<StatePrincipalMenu>());
    lose(0, 10);
    escape();
    EXPECT_TRUE(queued<StatePrincipalMenu>());
}

TEST_F(Scores, NameIsStoredAsTypedAndShownAsTyped) {
    lose(0, 120);
    step();
    // A tag and an ampersand would change or vanish if the name were escaped when stored or read
    // as markup when shown.
    enterName("<b>&");
    step();
    ASSERT_TRUE(current<StateHighScore>());
    EXPECT_EQ(tables()->getHighScoresTable(0)[0].name, "<b>&");
    EXPECT_EQ(panelText(0)->text(), "<b>&");
    EXPECT_EQ(panelText(9)->text(), "120");
    EXPECT_EQ(title(), "High Scores - Classic");
    save("high-scores.png");
}

TEST_F(Scores, NameFieldLimitsAndEndsOnce) {
    struct Case {
        const char* typed;
        const char* stored;
    };
    // The limit of 15 counts characters and not bytes, so the four-byte character still leaves
    // room for x's up to 15 in all. The tab, \x01 and \x7F are dropped, which leaves "abcd". The
    // literals are split after \x01 and \x7F because the c or d that follows is a hex digit and
    // would join the escape.
    const Case cases[] = {
        {"abcdefghijklmnopqrst", "abcdefghijklmno"},
        {"\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9", "\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9"},
        {"a\tb\x01""c\x7F""d", "abcd"},
        {"\xF0\x9F\x98\x80xxxxxxxxxxxxxxxx", "\xF0\x9F\x98\x80xxxxxxxxxxxxxx"},
        {"", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        EXPECT_EQ(StateEnterScore::cleanName(c.typed), c.stored);
    }
    // Typed into the field, then Enter and Ok in one frame: one entry.
    lose(4, 50);
    step();
    // Held here so that the Ok button can still be tapped after Enter has ended the entry.
    auto entry = current<StateEnterScore>();
    backend->typeText("Sixteen chars!!!");
    EXPECT_EQ(entry->nameField()->text(), "Sixteen chars!!") << "15 at most";
    backend->keyDown(rt::key::ESCAPE);
    backend->keyUp(rt::key::ESCAPE);
    EXPECT_FALSE(loop->requestedState()) << "Esc does nothing in name entry";
    backend->keyDown(rt::key::ENTER);
    backend->keyUp(rt::key::ENTER);
    tapOn(entry->window()->buttons().front()->source());
    step();
    const auto table = tables()->getHighScoresTable(4);
    // The name is in row 0 and row 1 is still "Empty", so Ok after Enter stored no second entry.
    EXPECT_EQ(table[0].name, "Sixteen chars!!");
    EXPECT_EQ(table[1].name, "Empty");
}

// Clicks beside the name field, on its window and on the picture of the board behind it,
// leave the keyboard with the field: what is typed next shows in it, and Enter stores it.
TEST_F(Scores, ClicksBesideTheNameFieldLeaveItTheKeyboard) {
    lose(0, 300);
    step();
    auto entry = current<StateEnterScore>();
    ASSERT_TRUE(entry && entry->nameField());
    auto field = entry->nameField();
    auto stage = rt::Runtime::instance().stage();
    // Taken in the stage's coordinates, the same ones the clicks use, so 8 past an edge is just
    // outside the field.
    const rt::Rectangle box = field->getBounds(stage.get());
    const struct {
        const char* where;
        double x, y;
    } clicks[] = {{"right of the field", box.x + box.width + 8, box.y + box.height / 2},
                  {"above the field", box.x + box.width / 2, box.y - 8},
                  {"the board behind the window", 40, 40}};
    std::string typed;
    for (const auto& c : clicks) {
        SCOPED_TRACE(c.where);
        // Makes sure the point really misses the field; a click on the field itself would keep the
        // focus anyway and prove nothing.
        ASSERT_NE(stage->hitTarget(c.x, c.y), field.get());
        tap(c.x, c.y);
        EXPECT_EQ(stage->focus(), field.get());
        step();
        backend->typeText("ab");
        // The field must hold "ab", "abab" and then "ababab": each click leaves the earlier text
        // in place and the new letters go to its end.
        typed += "ab";
        EXPECT_EQ(field->text(), typed);
    }
    save("enter-name-after-clicks.png");
    backend->keyDown(rt::key::ENTER);
    backend->keyUp(rt::key::ENTER);
    step();
    ASSERT_TRUE(current<StateHighScore>());
    EXPECT_EQ(tables()->getHighScoresTable(0)[0].name, "ababab");
}

TEST_F(Scores, AdventureEntryOpensAdventureAndTheMenuKeepsIt) {
    lose(1, 77);
    step();
    enterName("Ada");
    step();
    EXPECT_EQ(title(), "High Scores - Adventure");
    escape();  // Esc stands for Menu here
    step();
    ASSERT_TRUE(current<StatePrincipalMenu>());
    // The screen is opened from the menu with no mode set, so the title shows that the mode chosen
    // by the last entry is kept.
    goTo<StateHighScore>();
    EXPECT_EQ(title(), "High Scores - Adventure");
}

TEST_F(Scores, ArrowsStepThroughTheModesWithoutWrapping) {
    fill(2, {12345});
    goTo<StateHighScore>();
    auto screen = current<StateHighScore>();
    const size_t clicks = sounds->plays.size();
    // Classic is the first mode, so the left arrow has nowhere to go and the mode stays 0.
    tapOn(screen->arrowLeft());
    EXPECT_EQ(StateHighScore::modeSelected, 0);
    EXPECT_GT(sounds->plays.size(), clicks) << "only the click";
    // Five taps for four further modes: the index runs 1, 2, 3, 4 and 4 again, so the repeated
    // last title shows that the right end holds.
    const std::vector<std::string> titles = {"Adventure", "Puzzle", "Arcade", "Action", "Action"};
    for (const auto& expected : titles) {
        tapOn(screen->arrowRight());
        EXPECT_EQ(title(), "High Scores - " + expected);
        if (expected == "Puzzle") {
            EXPECT_EQ(panelText(0)->text(), "P12345");
            EXPECT_EQ(panelText(9)->text(), "12345") << "no grouping";
        }
    }
    EXPECT_EQ(StateHighScore::modeSelected, 4);
}

// A mode id outside the five plays Classic and stores under Classic's keys only.
TEST_F(Scores, ModeSevenEndToEndIsClassic) {
    auto* run = SettingsGamePlay::getInstance();
    run->currentModeGame = 7;
    run->currentLevel = 3;
    goTo<StatePlayingGame>();
    // The host rewrites the mode as it is built, so the game over, the name entry and the table
    // that follow all work with 0.
    EXPECT_EQ(run->currentModeGame, 0);
    ASSERT_TRUE(playUntilLost(24 * 600));
    step();
    enterName("Seven");
    step();
    ASSERT_TRUE(current<StateHighScore>());
    EXPECT_EQ(title(), "High Scores - Classic");
    // Nothing may be written under the run's first mode number, neither scores nor unlocked
    // levels.
    EXPECT_TRUE(Zyfo_SharedData::readKeyData("HighScores", "Mode7").is_null());
    EXPECT_TRUE(Zyfo_SharedData::readKeyData("LevelUnlock", "Mode7").is_null());
    EXPECT_EQ(tables()->getHighScoresTable(0)[0].name, "Seven");
}

// A table stored under another size keeps its length; the panel shows what fits.
TEST_F(Scores, PanelReadsTheRowsOfTheTableItGets) {
    for (int rows : {12, 4}) {
        SCOPED_TRACE(rows);
        tables()->setMaxScores(rows);
        // Each size gets a mode of its own, so the second pass starts with a table that is not
        // stored yet and takes the length of 4.
        StateHighScore::modeSelected = rows == 12 ? 0 : 1;
        fill(StateHighScore::modeSelected, {1000 + rows});
        // The size goes back to 9 before the screen opens, so the stored table and the current
        // setting disagree while the panel is filled.
        tables()->setMaxScores(9);
        goTo<StateHighScore>();
        EXPECT_EQ(panelText(0)->text(), "P" + std::to_string(1000 + rows));
        // Were the score fields placed by the table's length, the first score would land in field
        // 12 or 4; it must be in field 9 for both.
        EXPECT_EQ(panelText(9)->text(), std::to_string(1000 + rows)) << "scores stay in their column";
        // The ninth name row exists in the table of 12 and reads "Empty". The table of 4 has no
        // such row, so the field stays blank.
        EXPECT_EQ(panelText(8)->text(), rows == 12 ? "Empty" : "");
    }
}

}  // namespace
