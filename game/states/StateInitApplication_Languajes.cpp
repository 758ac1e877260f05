// The English text table of the game, registered by the first state.
#include <pugixml.hpp>

#include "engine/media/Zyfo_Language.h"
#include "engine/media/Zyfo_LanguageType.h"
#include "engine/system/debug/console/Zyfo_Console.h"
#include "game/states/StateInitApplication.h"

namespace {

// Texts are HTML: "<br>" is a line break. Each text stands in a CDATA section, so that
// its markup and ampersands reach the text fields as written.
constexpr const char* ENGLISH_TABLE = R"xml(<?xml version="1.0" encoding="UTF-8"?>
<lang>
    <!-- English texts of Glimmora II -->
    <item key="generic.button.play"><![CDATA[Play]]></item>
    <item key="generic.button.instructions"><![CDATA[Instructions]]></item>
    <item key="generic.button.exit"><![CDATA[Exit]]></item>
    <item key="generic.button.next"><![CDATA[Next]]></item>
    <item key="generic.button.menu"><![CDATA[Menu]]></item>
    <item key="generic.button.retry"><![CDATA[Retry]]></item>
    <item key="generic.button.about"><![CDATA[About]]></item>
    <item key="generic.button.highscore"><![CDATA[High Score]]></item>
    <item key="generic.button.moreGames"><![CDATA[More Games]]></item>
    <item key="generic.button.resume"><![CDATA[Resume]]></item>
    <item key="generic.button.ok"><![CDATA[Ok]]></item>
    <item key="generic.button.rateGame"><![CDATA[Rate Game]]></item>
    <item key="generic.button.start"><![CDATA[Start]]></item>
    <item key="generic.label.levelComplete"><![CDATA[Level Complete]]></item>
    <item key="generic.label.gameOver"><![CDATA[Game Over]]></item>
    <item key="generic.label.pause"><![CDATA[Pause]]></item>
    <item key="generic.label.about"><![CDATA[About]]></item>
    <item key="generic.desc.about"><![CDATA[Glimmora II<br><br>Version 1.0.3<br>A game by Telvari Games<br>Published in 2014<br><br>support@telvarigames.com]]></item>
    <item key="generic.label.highscores"><![CDATA[High Scores]]></item>
    <item key="generic.label.back"><![CDATA[<<]]></item>
    <item key="generic.label.next"><![CDATA[>>]]></item>
    <item key="generic.label.classic"><![CDATA[Classic]]></item>
    <item key="generic.label.adventure"><![CDATA[Adventure]]></item>
    <item key="generic.label.puzzle"><![CDATA[Puzzle]]></item>
    <item key="generic.label.arcade"><![CDATA[Arcade]]></item>
    <item key="generic.label.action"><![CDATA[Action]]></item>
    <item key="generic.label.enterName"><![CDATA[Enter Name]]></item>
    <item key="generic.label.chooseMode"><![CDATA[Choose Mode]]></item>
    <item key="generic.label.chooseLevel"><![CDATA[Choose Level]]></item>
    <item key="generic.label.loading"><![CDATA[Loading]]></item>
    <item key="generic.label.instructions"><![CDATA[Instructions]]></item>
    <item key="generic.label.congratulations"><![CDATA[Congratulations<br>You have complete<br>all the levels!!]]></item>
    <item key="generic.label.objectiveSourmeter"><![CDATA[Fill the Right Bar by matching balls of the same color!]]></item>
    <item key="generic.label.objectiveFruits"><![CDATA[Bring down all lollipops to the bottom!]]></item>
    <item key="generic.label.objectiveGelatines"><![CDATA[Clear all the rocks!]]></item>
    <item key="generic.label.objectiveRemaining"><![CDATA[Destroys the required number of balls!]]></item>
    <item key="label.localnotifications.titleNotification"><![CDATA[There are many puzzles to solve!]]></item>
    <item key="label.localnotifications.enterAndWin"><![CDATA[Return & play Glimmora II]]></item>
    <item key="generic.label.social"><![CDATA[Play Glimmora II - Best puzzle game - 5 games in 1!]]></item>
    <item key="generic.label.sorry"><![CDATA[Sorry!]]></item>
    <item key="generic.label.socialProblem"><![CDATA[We cannot complete the request. Please try again later.]]></item>
    <item key="generic.label.socialThanks"><![CDATA[Thanks for sharing the game with your friends!]]></item>
</lang>
)xml";

}  // namespace

// Parses the embedded XML with pugixml and hands its root element to the language store. The order
// is parse, register, choose the default, so that the default names a language the store has
// already been given. A table that does not parse ends the function before the store is touched,
// with one line in the console log.
void StateInitApplication::createLanguajes() {
    // Owns the whole parsed tree. The element passed to addLanguage is only a pugixml handle into
    // this document, so it is valid until this function returns and no longer.
    pugi::xml_document table;
    // load_string works on its own copy, so the constant text is not changed. CDATA content is
    // taken as written, without decoding entities: the item generic.label.back gives two less-than
    // signs, which outside CDATA would be read as the start of a tag and fail the parse.
    const pugi::xml_parse_result parsed = table.load_string(ENGLISH_TABLE);
    // The result converts to true only for a complete parse; one mismatched closing tag anywhere
    // in the table is enough to end up here.
    if (!parsed) {
        // description() names the kind of error but not its place; parsed.offset holds the
        // position in the text when a bad entry has to be found.
        Zyfo_Console::getInstance()->addLog("StateInitApplication::createLanguajes",
                                            std::string("the text table does not parse: ") + parsed.description(),
                                            "Error");
        return;
    }
    auto* language = Zyfo_Language::getInstance();
    // document_element() is the lang element, past the XML declaration, so the item entries are
    // the direct children of what is passed on.
    language->addLanguage(Zyfo_LanguageType::ENGLISH, table.document_element());
    // Runs on a repeated call too, where it names the same language once more.
    language->setDefaultLanguage(Zyfo_LanguageType::ENGLISH);
}
