// The run record: what the screens and the play share about the run of one mode, level
// after level. The screens write the mode, the level and the starting score; the playing
// manager reads them when it builds a level and writes the score and a picture of the
// screen back when the level ends. Plain fields, read and written without checks; it
// lives for the whole run of the application and nothing of it is stored.
#pragma once
#include <memory>

#include "engine/core/Zyfo_Singleton.h"

namespace rt {
class BitmapData;
}

class SettingsGamePlay {
public:
    explicit SettingsGamePlay(Zyfo_SingletonToken<SettingsGamePlay>) {}
    static SettingsGamePlay* getInstance();

    // One of the TypeGameModes ids.
    int currentModeGame = 0;
    // The 0-based level being played or about to be played.
    int currentLevel = 0;
    // The score at the start of the current level; once a level has ended, its final score.
    int currentScore = 0;
    // The number of levels of the current mode.
    int totalLevels = 0;
    // The whole screen as it was when play of a level ended.
    std::shared_ptr<rt::BitmapData> image;
};
