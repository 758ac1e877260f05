// The engine's store of display texts, one table per language, one language current.
//
// A language is added from a text table: an XML element whose direct children named
// "item" carry a "key" attribute and the text as their own content (text and CDATA,
// joined in order; text of nested elements is not part of it). A later entry of a key
// replaces an earlier one. Plain text is taken as the parser gave it, whitespace included.
//
// For each language the store can also collect the characters its texts use (as UTF-16
// units), so that a font can be built with exactly those glyphs.
#pragma once
#include <map>
#include <optional>
#include <string>
#include <vector>

#include <pugixml.hpp>

#include "engine/core/Zyfo_Singleton.h"

class Zyfo_Language {
public:
    static constexpr const char* NODE_VALUE = "item";
    static constexpr const char* KEY_VALUE = "key";

    explicit Zyfo_Language(Zyfo_SingletonToken<Zyfo_Language>);

    // The one store, made on the first call with no language.
    static Zyfo_Language* getInstance();

    // The used characters of several languages: for each key in order that has a set,
    // the characters no earlier key contributed, sorted by code. nullopt for no list.
    std::optional<std::string> getCharacterUsedInLanguajes(const std::optional<std::vector<std::string>>& languageKeys);
    // The characters of one language's set, sorted by code; nullopt, logged, when it has
    // none.
    std::optional<std::string> getCharacterUsedInLanguaje(const std::string& languageKey);
    // Builds the language's used-character set once; it is never rebuilt.
    void addCharacterUsed(const std::string& languageKey);

    // Adds a language from a text table (the root element; a document stands for its
    // root). The first language added while none is current becomes current.
    bool addLanguage(const std::string& languageKey, const pugi::xml_node& list);
    bool removeLanguage(const std::string& languageKey);
    bool setDefaultLanguage(const std::string& languageKey);
    // The current language's key; nullopt when none is current.
    std::optional<std::string> getDefaultLanguage() const;
    // The key's text in the current language, or one of the error texts.
    std::string getTextByKey(const std::string& key) const;

private:
    using Table = std::map<std::string, std::string>;
    // One language's used characters, by 16-bit code.
    using CharacterSet = std::map<char16_t, char16_t>;

    std::map<std::string, Table> _language;
    const Table* _currentLanguage = nullptr;  // points into _language
    std::optional<std::string> _currentLanguageKey;
    std::map<std::string, CharacterSet> _charactersUsed;
};
