/*
 * Holds one text table per language and answers look-ups through a pointer to the current one.
 * addLanguage fills a table from XML, setDefaultLanguage moves the pointer, and getTextByKey reads
 * through it. The character sets are a second store: addCharacterUsed copies the UTF-16 units out
 * of a loaded table, so it has to follow addLanguage, and the two getCharacterUsed methods turn
 * the sets back into UTF-8. The helpers at the top convert between the encodings and replace
 * malformed input with U+FFFD instead of failing.
 */
#include "engine/media/Zyfo_Language.h"

#include <algorithm>
#include <cstdint>
#include <set>

#include "engine/system/debug/console/Zyfo_Console.h"
#include "engine/system/debug/console/Zyfo_ConsoleMessageTypes.h"
#include "engine/utils/Zyfo_StringTools.h"
#include "platform/runtime.h"

namespace {

Zyfo_SingletonSlot<Zyfo_Language> s_slot;

constexpr const char* KEY_INVALID = "the language key is invalid";
constexpr const char* ALREADY_EXISTS =
    "the 'language' parameter already exists in the dictionary, choose another diferent";

// The operation is the bare method name; the class prefix is added here, so callers must not
// include it.
void logError(const char* operation, const std::string& message) {
    Zyfo_Console::getInstance()->addLog(std::string("Zyfo_Language::") + operation, message,
                                        Zyfo_ConsoleMessageTypes::FRAMEWORK_ERROR);
}

// The UTF-16 units of a UTF-8 text; a byte that does not start a well-formed sequence
// counts as U+FFFD.
std::u16string toUtf16(const std::string& s) {
    std::u16string out;
    size_t i = 0;
    while (i < s.size()) {
        const auto b = static_cast<unsigned char>(s[i]);
        // These defaults cover a stray continuation byte or an impossible lead byte: one U+FFFD,
        // then one byte forward.
        uint32_t cp = 0xFFFD;
        size_t len = 1;
        // The smallest code point that needs this sequence length; a result below it is an
        // overlong form.
        uint32_t min = 0;
        if (b < 0x80) {
            cp = b;
        } else if (b >= 0xC2 && b < 0xE0) {
            len = 2, cp = b & 0x1F, min = 0x80;
        } else if (b >= 0xE0 && b < 0xF0) {
            len = 3, cp = b & 0x0F, min = 0x800;
        } else if (b >= 0xF0 && b < 0xF5) {
            len = 4, cp = b & 0x07, min = 0x10000;
        }
        if (len > 1) {
            // The length test comes first so that a sequence cut off by the end of the text is not
            // read past it.
            bool ok = i + len <= s.size();
            for (size_t k = 1; ok && k < len; ++k) {
                const auto c = static_cast<unsigned char>(s[i + k]);
                ok = (c & 0xC0) == 0x80;
                // Each continuation byte adds six bits: E2 82 AC starts with 2, becomes 0x82 and
                // ends as 0x20AC, the euro sign.
                cp = (cp << 6) | (c & 0x3F);
            }
            // Also rejects overlong forms, values past U+10FFFF and encoded surrogates. Resetting
            // len to 1 skips just the lead byte, so the bytes after it are examined again: E0 80
            // 80 decodes to 0, below 0x800, and yields three U+FFFD.
            if (!ok || cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp < 0xE000)) cp = 0xFFFD, len = 1;
        }
        i += len;
        if (cp > 0xFFFF) {
            // Splits a character beyond 16 bits into a surrogate pair: U+1F600 leaves 0xF600,
            // whose upper bits 0x3D give D83D and lower ten bits 0x200 give DE00.
            cp -= 0x10000;
            out += static_cast<char16_t>(0xD800 + (cp >> 10));
            out += static_cast<char16_t>(0xDC00 + (cp & 0x3FF));
        } else {
            out += static_cast<char16_t>(cp);
        }
    }
    return out;
}

// Appends one code point in one to four bytes, the inverse of the decoding above: 0x20AC becomes
// E2 82 AC. It does not check for surrogates; toUtf8 replaces lone ones before calling.
void appendUtf8(std::string& out, uint32_t cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

// A run of UTF-16 units as UTF-8. A high surrogate followed by a low one makes one
// character; a surrogate on its own cannot be written and becomes U+FFFD.
std::string toUtf8(const std::u16string& units) {
    std::string out;
    for (size_t i = 0; i < units.size(); ++i) {
        const char16_t u = units[i];
        if (u >= 0xD800 && u < 0xDC00 && i + 1 < units.size() && units[i + 1] >= 0xDC00 && units[i + 1] < 0xE000) {
            // Undoes the split in toUtf16: D83D and DE00 give 0x10000 + 0xF400 + 0x200 = 0x1F600.
            // The extra increment skips the low half, which is already used.
            appendUtf8(out, 0x10000 + ((uint32_t(u) - 0xD800) << 10) + (uint32_t(units[i + 1]) - 0xDC00));
            ++i;
        } else if (u >= 0xD800 && u < 0xE000) {
            appendUtf8(out, 0xFFFD);
        } else {
            appendUtf8(out, u);
        }
    }
    return out;
}

// An entry's value: its own text and CDATA children, in order.
std::string ownText(const pugi::xml_node& item) {
    std::string text;
    for (const pugi::xml_node& child : item.children())
        if (child.type() == pugi::node_pcdata || child.type() == pugi::node_cdata) text += child.value();
    return text;
}

}  // namespace

Zyfo_Language::Zyfo_Language(Zyfo_SingletonToken<Zyfo_Language>) {}

Zyfo_Language* Zyfo_Language::getInstance() {
    if (auto* instance = s_slot.get()) return instance;
    return s_slot.publish(new Zyfo_Language(Zyfo_SingletonToken<Zyfo_Language>{}));
}

std::optional<std::string> Zyfo_Language::getCharacterUsedInLanguajes(
    const std::optional<std::vector<std::string>>& languageKeys) {
    // A missing list gives nullopt, while an empty list gives an empty string.
    if (!languageKeys) return std::nullopt;
    rt::trace("---------");
    // Units already contributed by an earlier key. With sets "ab" and "bc" the answer is "abc",
    // the second key adding just "c", so the order of the keys affects the result.
    std::set<char16_t> taken;
    std::u16string all;
    for (const std::string& key : *languageKeys) {
        auto set = _charactersUsed.find(key);
        // A key without a set is passed over silently, unlike in getCharacterUsedInLanguaje, which
        // logs it and returns nullopt.
        if (set == _charactersUsed.end()) continue;
        std::u16string added;  // the map is ordered by code already
        for (const auto& [code, unit] : set->second)
            if (taken.insert(code).second) added += unit;
        all += added;
        rt::trace(key + ":" + toUtf8(added));
        // The amounts traced are UTF-16 units, so a character stored as a surrogate pair counts as
        // two.
        rt::trace("Amount Chars:" + std::to_string(added.size()));
    }
    const std::string answer = toUtf8(all);
    rt::trace("ALL:" + answer);
    rt::trace("Amount Chars:" + std::to_string(all.size()));
    return answer;
}

std::optional<std::string> Zyfo_Language::getCharacterUsedInLanguaje(const std::string& languageKey) {
    if (!Zyfo_StringTools::validateString(languageKey)) {
        logError("getCharacterUsedInLanguaje", KEY_INVALID);
        return std::nullopt;
    }
    auto set = _charactersUsed.find(languageKey);
    if (set == _charactersUsed.end()) {
        logError("getCharacterUsedInLanguaje",
                 "the 'language' parameter does not exists in the dictionary, choose another diferent");
        return std::nullopt;
    }
    std::u16string units;
    for (const auto& entry : set->second) units += entry.second;
    const std::string answer = toUtf8(units);
    rt::trace(languageKey + ":" + answer);
    rt::trace("Amount Chars:" + std::to_string(units.size()));
    return answer;
}

// Takes a snapshot of the table as it is now. The set is kept apart from the table and survives
// removeLanguage, so adding the same key again with other texts does not refresh it.
void Zyfo_Language::addCharacterUsed(const std::string& languageKey) {
    if (!Zyfo_StringTools::validateString(languageKey)) {
        logError("addCharacterUsed", KEY_INVALID);
        return;
    }
    if (_charactersUsed.count(languageKey)) {
        logError("addCharacterUsed", ALREADY_EXISTS);
        return;
    }
    auto language = _language.find(languageKey);
    if (language == _language.end()) {
        logError("addCharacterUsed", "the 'language' parameter does not exist in Language");
        return;
    }
    // Created only once the language is known to exist; an empty set left by a failed call would
    // make a later attempt fail as a duplicate.
    CharacterSet& set = _charactersUsed[languageKey];
    // Only the values count, not the entry keys. Repeated units fall on the same map entry, and
    // the map keeps them sorted by code.
    for (const auto& entry : language->second)
        for (char16_t unit : toUtf16(entry.second)) set[unit] = unit;
}

bool Zyfo_Language::addLanguage(const std::string& languageKey, const pugi::xml_node& list) {
    if (!Zyfo_StringTools::validateString(languageKey)) {
        logError("addLanguage", KEY_INVALID);
        return false;
    }
    if (_language.count(languageKey)) {
        logError("addLanguage", ALREADY_EXISTS);
        return false;
    }
    pugi::xml_node root = list;
    // A document may hold a declaration or comments before its root, so the first element child is
    // taken.
    if (list.type() == pugi::node_document)
        root = list.find_child([](const pugi::xml_node& n) { return n.type() == pugi::node_element; });
    if (!root) {
        logError("addLanguage", "the 'list' parameter, is null or empty");
        return false;
    }
    // One direct "item" child is enough to accept the format. Items without a "key" attribute are
    // skipped below, so an accepted table can still be empty.
    if (!root.child(NODE_VALUE)) {
        logError("addLanguage", "the format of the 'list' parameter is invalid");
        return false;
    }
    // Filled apart from the store, which changes only after the checks above have passed.
    Table table;
    for (const pugi::xml_node& item : root.children(NODE_VALUE)) {
        const pugi::xml_attribute key = item.attribute(KEY_VALUE);
        if (key) table[key.value()] = ownText(item);
    }
    Table& stored = _language[languageKey] = std::move(table);
    if (!_currentLanguageKey) {
        // Keeping this address is valid because std::map does not move its elements when others
        // are inserted or erased.
        _currentLanguage = &stored;
        _currentLanguageKey = languageKey;
    }
    return true;
}

bool Zyfo_Language::removeLanguage(const std::string& languageKey) {
    if (!Zyfo_StringTools::validateString(languageKey)) {
        logError("removeLanguage", KEY_INVALID);
        return false;
    }
    auto language = _language.find(languageKey);
    if (language == _language.end()) {
        logError("removeLanguage", "the 'language' parameter not exists in the dictionary");
        return false;
    }
    // The pointer must be cleared before the erase below, or it would refer to a destroyed table.
    // No other language takes over: look-ups return an error text until setDefaultLanguage is
    // called or another language is added.
    if (_currentLanguageKey == languageKey) {
        _currentLanguage = nullptr;
        _currentLanguageKey.reset();
    }
    _language.erase(language);  // its used-character set stays
    return true;
}

bool Zyfo_Language::setDefaultLanguage(const std::string& languageKey) {
    if (!Zyfo_StringTools::validateString(languageKey)) {
        logError("setDefaultLanguage", KEY_INVALID);
        return false;
    }
    auto language = _language.find(languageKey);
    if (language == _language.end()) {
        logError("setDefaultLanguage", "the set 'language' parameter not exists in the dictionary");
        return false;
    }
    // The pointer and the key change together; removeLanguage relies on the key to know when the
    // pointer must be dropped.
    _currentLanguage = &language->second;
    _currentLanguageKey = languageKey;
    return true;
}

std::optional<std::string> Zyfo_Language::getDefaultLanguage() const { return _currentLanguageKey; }

// Failures come back as readable text in place of the entry, so a caller cannot tell them from a
// real text by type; each is also logged.
std::string Zyfo_Language::getTextByKey(const std::string& key) const {
    if (!Zyfo_StringTools::validateString(key)) {
        logError("getTextByKey", "the key is invalid");
        return "Key invalid!";
    }
    if (!_currentLanguage) {
        logError("getTextByKey", "there is not a current language selected");
        return "Error Key: Not set a default language";
    }
    auto entry = _currentLanguage->find(key);
    if (entry == _currentLanguage->end()) {
        logError("getTextByKey", "the key does not exist.");
        return "Error Key: " + key + " does not exist";
    }
    return entry->second;
}
