// Names shared by the console's classes: the scroll buttons' ids, the watch row buttons'
// ids and texts, and the text fields of the console's clips.
#pragma once
#include <string>

class Zyfo_ConsoleGenericConstants {
public:
    static inline const std::string UP_ID = "up";
    static inline const std::string DOWN_ID = "down";
    static inline const std::string MIDDLE_ID = "middle";
    static inline const std::string SHOW = "Show";
    static inline const std::string HIDE = "Hide";
    static inline const std::string MSG_TEXT = "tfText";
    static inline const std::string TF_VAR = "tfTextVars";
};
