/*
 * Lets start-up go on once one .xml file is found directly in the art folder, and only then asks
 * for the store directory.
 */
#include "platform/startup.h"

#include <filesystem>
#include <string>

#include "platform/library.h"
#include "platform/runtime.h"
#include "platform/store.h"

namespace rt {

namespace {

// Subfolders are not searched and case matters: a.xml counts, a.XML does not.
bool hasArtLibraries(const std::filesystem::path& art) {
    std::error_code ec;
    // With ec, a missing or unreadable folder does not throw: the loop ends and the answer is
    // false.
    for (auto it = std::filesystem::directory_iterator(art, ec); !ec && it != std::filesystem::directory_iterator();
         it.increment(ec))
        if (it->path().extension() == ".xml" && it->is_regular_file(ec)) return true;
    return false;
}

}  // namespace

bool checkSurroundings() {
    const std::string dir = assetsDir();
    const std::filesystem::path art = std::filesystem::path(dir) / "art";
    if (!hasArtLibraries(art)) {
        trace("Glimmora II cannot start: no art libraries in " + art.string() + " (assets directory " + dir +
              "). Set GLIMMORA_ASSETS to the directory that holds the game's assets.");
        return false;
    }
    (void)SharedObject::directory();
    return true;
}

}  // namespace rt
