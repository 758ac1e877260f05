// The game's sound ids. Each id is also the class name of the sound in the art library.
#pragma once
#include <string>

class SoundList {
public:
    SoundList() = delete;

    static inline const std::string EFFECT_BUTTON_CLICK = "Asset_Sound_ButtonClick";
    static inline const std::string EFFECT_FALL = "Asset_Sound_Fall";
    static inline const std::string EFFECT_EXPLODE = "Asset_Sound_Explode";
    static inline const std::string EFFECT_END_LEVEL = "Asset_Sound_EndLevel";
    static inline const std::string MUSIC_BG = "Asset_Sound_Music";
};
