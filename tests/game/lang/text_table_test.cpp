// The English text table: every key answers its text as written, the second registration
// is refused and keeps the first table.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/media/Zyfo_Language.h"
#include "game/lang/LangKeys.h"
#include "game/states/StateInitApplication.h"
#include "tests/engine/log_capture.h"

namespace {

// Cuts the text at the "<br>" marks and keeps empty pieces, so n marks give n + 1 lines:
// "a<br><br>b" gives "a", "" and "b", and an empty text gives one empty line. The test of the
// about text counts on the empty pieces being kept.
std::vector<std::string> splitLines(const std::string& text) {
    std::vector<std::string> out;
    size_t from = 0;
    // The step skips the four characters of the mark. It runs after the body, so the body still
    // cuts from the old start.
    for (size_t at; (at = text.find("<br>", from)) != std::string::npos; from = at + 4)
        out.push_back(text.substr(from, at - from));
    // The tail after the last mark is added even when empty. For a text ending in a mark, from
    // equals the size, where substr gives an empty string and does not throw.
    out.push_back(text.substr(from));
    return out;
}

// The table lives in a process-wide singleton, so the tests here register it themselves and pass
// in whatever order they run. A repeated registration is refused and leaves the texts as they
// were.
TEST(TextTable, EveryKeyAnswersItsTextAsWritten) {
    StateInitApplication::createLanguajes();
    // The texts are compared character by character, "<br>" marks and odd wording included, so a
    // change of a text in the game has to be made here too.
    const std::vector<std::pair<std::string, std::string>> table = {
        {LangKeys::GENERIC_BUTTON_PLAY, "Play"},
        {LangKeys::GENERIC_BUTTON_INSTRUCTIONS, "Instructions"},
        {LangKeys::GENERIC_BUTTON_EXIT, "Exit"},
        {LangKeys::GENERIC_BUTTON_NEXT, "Next"},
        {LangKeys::GENERIC_BUTTON_MENU, "Menu"},
        {LangKeys::GENERIC_BUTTON_RETRY, "Retry"},
        {LangKeys::GENERIC_BUTTON_ABOUT, "About"},
        {LangKeys::GENERIC_BUTTON_HIGHSCORES, "High Score"},
        {LangKeys::GENERIC_BUTTON_MOREGAMES, "More Games"},
        {LangKeys::GENERIC_BUTTON_RESUME, "Resume"},
        {LangKeys::GENERIC_BUTTON_OK, "Ok"},
        {LangKeys::GENERIC_BUTTON_RATE_GAME, "Rate Game"},
        {LangKeys::GENERIC_BUTTON_START, "Start"},
        {LangKeys::GENERIC_LABEL_LEVEL_COMPLETE, "Level Complete"},
        {LangKeys::GENERIC_LABEL_GAME_OVER, "Game Over"},
        {LangKeys::GENERIC_LABEL_PAUSE, "Pause"},
        {LangKeys::GENERIC_LABEL_ABOUT, "About"},
        {LangKeys::GENERIC_LABEL_HIGHSCORES, "High Scores"},
        {LangKeys::GENERIC_LABEL_BACK, "<<"},
        {LangKeys::GENERIC_LABEL_NEXT, ">>"},
        {LangKeys::GENERIC_LABEL_CLASSIC, "Classic"},
        {LangKeys::GENERIC_LABEL_ADVENTURE, "Adventure"},
        {LangKeys::GENERIC_LABEL_PUZZLE, "Puzzle"},
        {LangKeys::GENERIC_LABEL_ARCADE, "Arcade"},
        {LangKeys::GENERIC_LABEL_ACTION, "Action"},
        {LangKeys::GENERIC_LABEL_ENTER_NAME, "Enter Name"},
        {LangKeys::GENERIC_LABEL_CHOOSE_MODE, "Choose Mode"},
        {LangKeys::GENERIC_LABEL_CHOOSE_LEVEL, "Choose Level"},
        {LangKeys::GENERIC_LABEL_LOADING, "Loading"},
        {LangKeys::GENERIC_LABEL_INSTRUCTIONS, "Instructions"},
        {LangKeys::GENERIC_LABEL_CONGRATUATIONS, "Congratulations<br>You have complete<br>all the levels!!"},
        {LangKeys::GENERIC_LABEL_OBJECTIVE_SOURMETER, "Fill the Right Bar by matching balls of the same color!"},
        {LangKeys::GENERIC_LABEL_OBJECTIVE_FRUITS, "Bring down all lollipops to the bottom!"},
        {LangKeys::GENERIC_LABEL_OBJECTIVE_GELATINES, "Clear all the rocks!"},
        {LangKeys::GENERIC_LABEL_OBJECTIVE_REMAINING, "Destroys the required number of balls!"},
        {LangKeys::GENERIC_LABEL_NOTIFICATIONS_TITLE, "There are many puzzles to solve!"},
        {LangKeys::GENERIC_LABEL_NOTIFICATIONS_DESC, "Return & play Glimmora II"},
        {LangKeys::GENERIC_LABEL_SOCIAL, "Play Glimmora II - Best puzzle game - 5 games in 1!"},
        {LangKeys::GENERIC_LABEL_SORRY, "Sorry!"},
        {LangKeys::GENERIC_LABEL_SOCIAL_PROBLEM_ERROR, "We cannot complete the request. Please try again later."},
        {LangKeys::GENERIC_LABEL_SOCIAL_THANKS, "Thanks for sharing the game with your friends!"},
    };
    auto* language = Zyfo_Language::getInstance();
    // EXPECT lets the loop go on after a mismatch, and the streamed key tells which entry broke.
    for (const auto& [key, text] : table) EXPECT_EQ(language->getTextByKey(key), text) << key;

    // The keys as the screens spell them, the singular one included.
    EXPECT_EQ(language->getTextByKey("generic.button.highscore"), "High Score");
    EXPECT_EQ(language->getTextByKey("generic.label.highscores"), "High Scores");
    // The index into LABEL_MODE starts at 0, so the arcade label below is the fourth of five.
    EXPECT_EQ(LangKeys::LABEL_MODE.size(), 5u);
    EXPECT_EQ(LangKeys::LABEL_MODE[3], "generic.label.arcade");
    // An unknown key neither throws nor answers an empty text: the answer is a message with the
    // key inside it.
    EXPECT_EQ(language->getTextByKey("generic.label.nothing"), "Error Key: generic.label.nothing does not exist");
}

TEST(TextTable, AboutTextHasSevenLinesWithTwoEmptyOnes) {
    StateInitApplication::createLanguajes();
    const auto lines = splitLines(Zyfo_Language::getInstance()->getTextByKey(LangKeys::GENERIC_DESC_ABOUT));
    // ASSERT ends the test here on a wrong count, because the checks below index up to lines[6].
    // Seven lines mean six "<br>" marks.
    ASSERT_EQ(lines.size(), 7u);
    EXPECT_EQ(lines[0], "Glimmora II");
    EXPECT_EQ(lines[1], "");
    EXPECT_EQ(lines[2], "Version 1.0.3");
    // Only the presence of some text is checked on this line and the next, so their wording may
    // change freely.
    EXPECT_NE(lines[3], "");
    EXPECT_NE(lines[4], "");
    EXPECT_EQ(lines[5], "");
    EXPECT_NE(lines[6].find('@'), std::string::npos) << "the support address";
}

TEST(TextTable, SecondRegistrationIsRefusedAndKeepsTheFirst) {
    StateInitApplication::createLanguajes();
    // The capture is opened after the first registration, so that the message looked for comes
    // from the second.
    LogCapture log;
    StateInitApplication::createLanguajes();
    EXPECT_TRUE(log.logged(
        "Zyfo_Language::addLanguage;the 'language' parameter already exists in the dictionary, choose another "
        "diferent;Framework Error"));
    auto* language = Zyfo_Language::getInstance();
    // The comparison is with a filled optional, so it also fails if no default language is set.
    EXPECT_EQ(language->getDefaultLanguage(), std::optional<std::string>("US"));
    EXPECT_EQ(language->getTextByKey(LangKeys::GENERIC_BUTTON_OK), "Ok");
}

}  // namespace
