// The language codes the engine knows. Any valid text can serve as a language key; these
// are the ones the game's tables use. English is "US".
#pragma once

class Zyfo_LanguageType {
public:
    Zyfo_LanguageType() = delete;

    static constexpr const char* SPANISH = "ES";
    static constexpr const char* ENGLISH = "US";
    static constexpr const char* CHINO = "CN";
    static constexpr const char* FRENCH = "FR";
    static constexpr const char* ITALIAN = "IT";
    static constexpr const char* GERMAN = "DE";
    static constexpr const char* JAPANECE = "JA";
    static constexpr const char* KOREAN = "KO";
    static constexpr const char* CHINESE_TRAD = "TW";
    static constexpr const char* PORTUGUESE = "PT";
    static constexpr const char* RUSSIAN = "RU";
};
