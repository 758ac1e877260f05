// What the program needs around it, checked once at start, before it opens a window or
// builds its root: whatever the entry, it calls checkSurroundings() first and ends with a
// non-zero status when it answers false.
#pragma once

namespace rt {

// The assets directory (assetsDir()) must hold the art libraries (art/*.xml): without
// them the game could show nothing, so one line names the directory looked in and what
// to do, and the answer is false. Where the stores live is settled here too, so that a
// missing user data directory is said once, at start (the game then runs without saving).
bool checkSurroundings();

}  // namespace rt
