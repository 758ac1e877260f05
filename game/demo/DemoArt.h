// The demo's art and sounds: the board geometry on the 960 x 640 screen, the ball
// animations registered once in the animation library, the playing backdrop and the
// sounds of the sound manager. A stand-in until the game's asset factory exists.
#pragma once
#include <memory>
#include <string>

#include "platform/display.h"

namespace demo {

// The board: 12 rows by 17 columns with the blocked frame; rows 1 and 2 lie above the
// field (row 2 is the strip a dropped ball starts from), rows 3 to 10 and columns 1 to
// 15 are the field the backdrop draws.
constexpr int ROWS = 12;
constexpr int COLS = 17;
constexpr int FIRST_FIELD_ROW = 3;
constexpr int DROP_ROW = 2;
constexpr int CELL = 46;
constexpr int BALL = 34;  // the ball picture, 0.75 of a cell
// Where column 1 and row 3 start on the screen, and so where the board's (0, 0) lies.
constexpr int FIELD_X = 135;
constexpr int FIELD_Y = 159;
constexpr int BOARD_X = FIELD_X - CELL;
constexpr int BOARD_Y = FIELD_Y - FIRST_FIELD_ROW * CELL;
constexpr int COLOURS = 5;

// Sound keys of the sound manager.
inline const std::string SOUND_MUSIC = "Asset_Sound_Music";
inline const std::string SOUND_EXPLODE = "Asset_Sound_Explode";

// Renders the ball pictures of the art library into the package "packageBalls" under
// the names of Zyfo_SpecialBallsStringAnimations (seven colours). Once per run; later
// calls do nothing.
void registerBallAnimations();
// Buffers the music and the explosion sound in the sound manager. Once per run.
void registerSounds();

// A library clip scaled to the given width (w > 0) or height (h > 0) at (x, y); null with
// the library's error line when the class is missing.
std::shared_ptr<rt::MovieClip> placeClip(const std::string& cls, double x, double y, double w = 0, double h = 0);
// The playing backdrop with the field's tiles, drawn once into a picture.
std::shared_ptr<rt::Sprite> makePlayingBackdrop();

}  // namespace demo
