// The language text store: reading text tables, the current language, the error answers
// and the used-character sets.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <pugixml.hpp>

#include "engine/media/Zyfo_Language.h"
#include "engine/media/Zyfo_LanguageType.h"
#include "tests/engine/log_capture.h"

namespace {

// Feeds small parsed XML tables to the one Zyfo_Language instance and checks both its answers and
// the messages it logs. A table must be added before its texts can be read, and the first language
// added becomes the current one that getTextByKey reads. The used-character sets are a second
// store beside the tables: addCharacterUsed builds them from a language already added, and they
// have a life of their own afterwards. The tests share the instance through getInstance and count
// on finding it without languages, since several add the same key.
const std::string kNoLanguage = "Error Key: Not set a default language";

// A parsed table kept alive for the test.
struct Table {
    // pugixml nodes are only handles into their document, so what root() returns is valid no
    // longer than this Table.
    pugi::xml_document doc;
    explicit Table(const std::string& xml) { EXPECT_TRUE(doc.load_string(xml.c_str())) << xml; }
    pugi::xml_node root() const { return doc.document_element(); }
};

// Builds the form in which LogCapture returns a message: class and operation, text and level,
// separated by semicolons. For example, addLanguage with the text x gives
// Zyfo_Language::addLanguage;x;Framework Error.
std::string framework(const std::string& operation, const std::string& message) {
    return "Zyfo_Language::" + operation + ";" + message + ";Framework Error";
}

TEST(LanguageTest, ReadsTheDirectItemsOfATable) {
    Table t(R"(<lang>
        <item key="a">1</item>
        <item key="b"><![CDATA[two<br>lines]]></item>
        <item key="a">3</item>
        <item>no key</item>
        <!-- a comment -->
        <other key="c">not an entry</other>
        <group><item key="nested">deeper</item></group>
        <item key="mixed">x<![CDATA[<b>]]><i>inner</i>y</item>
        <item key="empty"></item>
        <item key="spaced">  kept  </item>
    </lang>)");
    auto* lang = Zyfo_Language::getInstance();
    // The constant stands for the key US, as the next check shows. Being the first language added,
    // it becomes current without a call to setDefaultLanguage.
    ASSERT_TRUE(lang->addLanguage(Zyfo_LanguageType::ENGLISH, t.root()));
    EXPECT_EQ(lang->getDefaultLanguage(), std::optional<std::string>("US"));

    LogCapture log;
    struct Case {
        const char* key;
        std::string text;
    };
    const std::vector<Case> cases = {
        {"a", "3"},                          // the later duplicate wins
        {"b", "two<br>lines"},               // CDATA, HTML kept as written
        {"mixed", "x<b>y"},                  // own text and CDATA in order, not the nested element's
        {"empty", ""},                       // an empty text is an answer
        {"spaced", "  kept  "},              // plain text as the parser gave it
        {"c", "Error Key: c does not exist"},  // another element is no entry
        {"nested", "Error Key: nested does not exist"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        EXPECT_EQ(lang->getTextByKey(c.key), c.text);
    }
    // Exactly two messages, for c and nested. The empty text logs nothing, which is how a caller
    // can tell it from a missing key.
    EXPECT_EQ(log.messages(), std::vector<std::string>(2, framework("getTextByKey", "the key does not exist.")));
}

TEST(LanguageTest, ErrorAnswersOfGetTextByKey) {
    auto* lang = Zyfo_Language::getInstance();
    LogCapture log;
    // The key is well formed, so the answer is about the missing language. The blank keys after it
    // get the invalid-key answer although there is still no language, which shows that the key is
    // checked first.
    EXPECT_EQ(lang->getTextByKey("generic.button.play"), kNoLanguage);
    EXPECT_EQ(lang->getTextByKey(""), "Key invalid!");
    EXPECT_EQ(lang->getTextByKey("   "), "Key invalid!");
    Table t(R"(<lang><item key="play">Play</item></lang>)");
    ASSERT_TRUE(lang->addLanguage("US", t.root()));
    EXPECT_EQ(lang->getTextByKey("foo"), "Error Key: foo does not exist");
    EXPECT_EQ(lang->getTextByKey("play"), "Play");
    // Five lookups but four messages: the successful one, like the successful addLanguage, logs
    // nothing.
    EXPECT_EQ(log.messages(), (std::vector<std::string>{
                                  framework("getTextByKey", "there is not a current language selected"),
                                  framework("getTextByKey", "the key is invalid"),
                                  framework("getTextByKey", "the key is invalid"),
                                  framework("getTextByKey", "the key does not exist."),
                              }));
}

// Each case breaks one rule and keeps the rest valid: the first two pair the good table with a bad
// key, the last three pair the unused key ES with a bad table.
TEST(LanguageTest, RefusedTablesAddNothing) {
    auto* lang = Zyfo_Language::getInstance();
    Table good(R"(<lang><item key="k">v</item></lang>)");
    ASSERT_TRUE(lang->addLanguage("US", good.root()));

    Table comments(R"(<lang><!-- only a comment --><note key="k">x</note></lang>)");
    Table nestedOnly(R"(<lang><group><item key="k">x</item></group></lang>)");
    struct Case {
        const char* what;
        std::string key;
        // Only a handle, so the tables declared above have to outlive the list of cases.
        pugi::xml_node list;
        std::string message;
    };
    const std::vector<Case> cases = {
        {"invalid key", " ", good.root(), "the language key is invalid"},
        {"key taken", "US", good.root(),
         "the 'language' parameter already exists in the dictionary, choose another diferent"},
        {"no table", "ES", pugi::xml_node(), "the 'list' parameter, is null or empty"},
        {"comments only", "ES", comments.root(), "the format of the 'list' parameter is invalid"},
        {"nested items only", "ES", nestedOnly.root(), "the format of the 'list' parameter is invalid"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh capture for each case, so that the comparison sees the messages of one refusal
        // only.
        LogCapture log;
        EXPECT_FALSE(lang->addLanguage(c.key, c.list));
        EXPECT_EQ(log.messages(), std::vector<std::string>{framework("addLanguage", c.message)});
        // Has to come after the message check, because this refused call logs a message of its
        // own. ES never gets a usable table here, so it must stay unknown after every case.
        EXPECT_FALSE(lang->setDefaultLanguage("ES")) << "nothing was stored";
    }
    // The refusals leave the language that was already stored, and its place as the current one,
    // untouched.
    EXPECT_EQ(lang->getTextByKey("k"), "v");
}

TEST(LanguageTest, CurrentLanguageFollowsAddSetAndRemove) {
    auto* lang = Zyfo_Language::getInstance();
    EXPECT_EQ(lang->getDefaultLanguage(), std::nullopt);
    Table us(R"(<lang><item key="hello">Hello</item></lang>)");
    Table es(R"(<lang><item key="hello">Hola</item><item key="only">solo</item></lang>)");
    pugi::xml_document doc;
    // Loaded into a bare document rather than a Table, because the document itself is handed to
    // addLanguage further down.
    ASSERT_TRUE(doc.load_string(R"(<lang><item key="hello">Bonjour</item></lang>)"));

    ASSERT_TRUE(lang->addLanguage("US", us.root()));
    ASSERT_TRUE(lang->addLanguage("ES", es.root()));
    EXPECT_EQ(lang->getTextByKey("hello"), "Hello") << "a later language does not take over";
    EXPECT_EQ(lang->getTextByKey("only"), "Error Key: only does not exist") << "no fallback";
    // Only an explicit call changes the current language while there is one.
    ASSERT_TRUE(lang->setDefaultLanguage("ES"));
    EXPECT_EQ(lang->getTextByKey("hello"), "Hola");

    // Starts after the successful calls and covers four refusals: an unknown key and a blank key
    // for each of the two operations. The two cases have different messages.
    LogCapture log;
    EXPECT_FALSE(lang->setDefaultLanguage("FR"));
    EXPECT_FALSE(lang->setDefaultLanguage(""));
    EXPECT_FALSE(lang->removeLanguage("FR"));
    EXPECT_FALSE(lang->removeLanguage(" "));
    EXPECT_EQ(log.messages(), (std::vector<std::string>{
                                  framework("setDefaultLanguage", "the set 'language' parameter not exists in the dictionary"),
                                  framework("setDefaultLanguage", "the language key is invalid"),
                                  framework("removeLanguage", "the 'language' parameter not exists in the dictionary"),
                                  framework("removeLanguage", "the language key is invalid"),
                              }));
    // A refused change keeps the language chosen before; it does not clear it.
    EXPECT_EQ(lang->getDefaultLanguage(), std::optional<std::string>("ES"));

    ASSERT_TRUE(lang->removeLanguage("US"));  // not the current one
    EXPECT_EQ(lang->getDefaultLanguage(), std::optional<std::string>("ES"));
    // Removing the current language leaves none selected, so lookups answer as they did before the
    // first language was added.
    ASSERT_TRUE(lang->removeLanguage("ES"));
    EXPECT_EQ(lang->getDefaultLanguage(), std::nullopt);
    EXPECT_EQ(lang->getTextByKey("hello"), kNoLanguage);
    EXPECT_FALSE(lang->setDefaultLanguage("ES"));

    // With no current language, the next one added takes over, just as the first one did. An
    // xml_document is also an xml_node, which is why it can be passed without root().
    ASSERT_TRUE(lang->addLanguage("FR", doc)) << "a document stands for its root";
    EXPECT_EQ(lang->getDefaultLanguage(), std::optional<std::string>("FR"));
    EXPECT_EQ(lang->getTextByKey("hello"), "Bonjour");
    ASSERT_TRUE(lang->addLanguage("US", us.root())) << "a removed key can be added again";
}

TEST(LanguageTest, UsedCharacterSetsInOrderOfTheirLanguages) {
    auto* lang = Zyfo_Language::getInstance();
    Table a(R"(<lang><item key="1">zbz</item><item key="2">b</item></lang>)");
    Table b(R"(<lang><item key="1">ab</item></lang>)");
    ASSERT_TRUE(lang->addLanguage("A", a.root()));
    ASSERT_TRUE(lang->addLanguage("B", b.root()));
    // Must follow addLanguage, since the set is built from the stored texts. For A these are zbz
    // and b, which give the two distinct characters b and z in sorted order.
    lang->addCharacterUsed("A");
    lang->addCharacterUsed("B");

    LogCapture log;
    EXPECT_EQ(lang->getCharacterUsedInLanguaje("A"), std::optional<std::string>("bz"));
    EXPECT_EQ(lang->getCharacterUsedInLanguaje("B"), std::optional<std::string>("ab"));
    // The combined text is not sorted as a whole: A gives bz, then B adds only what is new. Its b
    // is already there, so a is appended and the result is bza.
    EXPECT_EQ(lang->getCharacterUsedInLanguajes(std::vector<std::string>{"A", "missing", "B"}),
              std::optional<std::string>("bza"));
    // The first four lines come from the two single calls. After the dashes the combined call
    // prints what each language added, so B shows a with 1 character here instead of ab with 2,
    // and then the total.
    EXPECT_EQ(log.lines, (std::vector<std::string>{"A:bz", "Amount Chars:2", "B:ab", "Amount Chars:2", "---------",
                                                   "A:bz", "Amount Chars:2", "B:a", "Amount Chars:1", "ALL:bza",
                                                   "Amount Chars:3"}));
    EXPECT_TRUE(log.messages().empty()) << "a key without a set is skipped silently";
    // No list at all gives no answer, unlike a list with an unknown key, which still returns the
    // characters of the others.
    EXPECT_EQ(lang->getCharacterUsedInLanguajes(std::nullopt), std::nullopt);
}

TEST(LanguageTest, UsedCharactersAreUtf16UnitsSortedByCode) {
    auto* lang = Zyfo_Language::getInstance();
    // é (U+00E9), € (U+20AC), ¿ (U+00BF) and a character beyond 16 bits (U+1F600, two units).
    Table t("<lang><item key=\"1\">\xE2\x82\xAC\xC3\xA9</item><item key=\"2\">\xC2\xBF\xF0\x9F\x98\x80!</item></lang>");
    ASSERT_TRUE(lang->addLanguage("X", t.root()));
    lang->addCharacterUsed("X");
    LogCapture log;
    // Sorted by unit value: 0021, 00BF, 00E9, 20AC, then the pair D83D DE00. The high half sorts
    // before the low half, so here the pair stays together and turns back into one character.
    EXPECT_EQ(lang->getCharacterUsedInLanguaje("X"),
              std::optional<std::string>("!\xC2\xBF\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80"));
    // Four single units and the pair make 6, although the text shows only five characters.
    EXPECT_EQ(log.lines.at(1), "Amount Chars:6") << "the surrogate pair counts as two units";
}

TEST(LanguageTest, UsedCharacterSetIsBuiltOnce) {
    auto* lang = Zyfo_Language::getInstance();
    Table first(R"(<lang><item key="1">ab</item></lang>)");
    Table second(R"(<lang><item key="1">xyz</item></lang>)");

    // Captures the whole test, so the list at the end also fixes the order of the refusals.
    LogCapture log;
    lang->addCharacterUsed("US");  // not added yet
    ASSERT_TRUE(lang->addLanguage("US", first.root()));
    lang->addCharacterUsed("US");
    lang->addCharacterUsed("");
    // Removes the table but not its character set. That is why the call after the second
    // addLanguage is refused, and the answer is still ab from the first table and not xyz.
    ASSERT_TRUE(lang->removeLanguage("US"));
    ASSERT_TRUE(lang->addLanguage("US", second.root()));
    lang->addCharacterUsed("US");  // the old set stays and is not rebuilt
    EXPECT_EQ(lang->getCharacterUsedInLanguaje("US"), std::optional<std::string>("ab"));
    // Asked for singly, a key without a set is reported as well as answered with nullopt; the call
    // that takes a list passes over it silently.
    EXPECT_EQ(lang->getCharacterUsedInLanguaje("ES"), std::nullopt);
    EXPECT_EQ(lang->getCharacterUsedInLanguaje(" "), std::nullopt);
    const std::string exists = "the 'language' parameter already exists in the dictionary, choose another diferent";
    // The characters printed for the successful US query are plain log lines and not messages, so
    // they do not appear here.
    EXPECT_EQ(log.messages(),
              (std::vector<std::string>{
                  framework("addCharacterUsed", "the 'language' parameter does not exist in Language"),
                  framework("addCharacterUsed", "the language key is invalid"),
                  framework("addCharacterUsed", exists),
                  framework("getCharacterUsedInLanguaje",
                            "the 'language' parameter does not exists in the dictionary, choose another diferent"),
                  framework("getCharacterUsedInLanguaje", "the language key is invalid"),
              }));
}

}  // namespace
