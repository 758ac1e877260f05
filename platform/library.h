// The art library: clips, bitmaps, sounds and fonts created by class name from library
// files (XML, see docs/ART.md).
#pragma once
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/display.h"

namespace rt {

class ArtLibrary;

// What a timeline placement shows.
struct TextSpec {
    Rectangle box;
    std::string font = "_sans";
    double size = 12;
    uint32_t color = 0x000000;
    TextAlign align = TextAlign::LEFT;
    bool bold = false;
    bool multiline = false;
    bool wordWrap = false;
    bool input = false;
    bool selectable = false;
    bool html = false;
    std::string text;
};

struct Placement {
    int firstFrame = 1;  // inclusive, from 1
    int lastFrame = 1;   // inclusive
    int depth = 0;
    std::string name;
    Matrix matrix;
    double alpha = 1;
    bool visible = true;
    bool mouseEnabled = true;
    // One of: an SVG document (rendered by librsvg), a bitmap file, a text field, or a
    // nested clip by class name.
    enum Kind { SVG, BITMAP, TEXT, CLIP } kind = SVG;
    std::string svg;        // SVG: the document text
    std::string bitmap;     // BITMAP: path of a PNG or JPEG, relative to the library
    TextSpec textSpec;      // TEXT
    std::string clipClass;  // CLIP; BITMAP with an empty bitmap: the bitmap class to show
    // What the library prepared for this placement when it was read (the parsed SVG, the
    // decoded bitmap); shared by every instance.
    std::shared_ptr<const void> prepared;
};

class ClipDefinition {
public:
    std::string className;
    int totalFrames = 1;
    std::vector<FrameLabel> labels;  // ordered by frame
    std::vector<Placement> placements;
    std::map<int, std::string> actions;  // frame -> "stop" or "play"
    std::weak_ptr<const ArtLibrary> library;  // to make nested clips (the library must outlive them)
};

class ArtLibrary : public std::enable_shared_from_this<ArtLibrary> {
public:
    // The library the game's own art is read from (assets/art/*.xml, loaded at start).
    static std::shared_ptr<ArtLibrary> main();
    // Puts the main library back to what its files gave it (classes merged in since are
    // gone). For tests only.
    static void restoreMainForTests();

    // Parses a library document. baseDir is where relative bitmap and sound paths resolve.
    // When allowExternal is false (a file from the network), any reference to a file
    // outside the document is refused, and its SVG is held to what art from outside the
    // game may do (SvgSource::OUTSIDE). Answers null, with a debug line, when it does not
    // parse. source names the document (its file or address) in the debug lines about its
    // entries; empty for bytes from nowhere in particular.
    static std::shared_ptr<ArtLibrary> parse(const std::string& xml, const std::string& baseDir, bool allowExternal,
                                             std::string* error = nullptr, const std::string& source = "");
    // Reads and merges a library file into this library; false with a debug line on error.
    bool loadFile(const std::string& path);
    void merge(const ArtLibrary& other);

    bool hasClass(const std::string& name) const;
    std::vector<std::string> classNames() const;
    // A new instance on each call: a MovieClip for a clip class, a Bitmap for a bitmap
    // class. A class that does not exist writes an error line and answers null.
    DisplayObjectPtr create(const std::string& name) const;
    std::shared_ptr<MovieClip> createClip(const std::string& name) const;
    std::shared_ptr<BitmapData> createBitmapData(const std::string& name) const;
    // Path of a sound class's file; "" when there is none.
    std::string soundPath(const std::string& name) const;
    std::shared_ptr<const ClipDefinition> clipDefinition(const std::string& name) const;

    // Whole-stage root clip of a library loaded by the display loader (class "root" or an
    // empty clip).
    std::shared_ptr<MovieClip> createRoot() const;

private:
    friend struct LibraryAccess;
    // The decoded picture of a bitmap class, shared (not copied); null when it has none.
    std::shared_ptr<BitmapData> sharedBitmapData(const std::string& name) const;
    std::map<std::string, std::shared_ptr<ClipDefinition>> clips_;
    std::map<std::string, std::string> bitmaps_;  // class -> file path
    std::map<std::string, std::string> sounds_;   // class -> file path
    std::string baseDir_;
    mutable std::map<std::string, std::shared_ptr<BitmapData>> bitmapCache_;
};

// Registers the fonts of assets/fonts with fontconfig and pango (only ours plus the
// fallback are seen) and maps family names ("BankGothic", "Cooper Black") to them.
void registerFonts(const std::string& fontsDir);

// Root of the assets folder (the ASSETS_DIR build setting, or $GLIMMORA_ASSETS).
std::string assetsDir();

}  // namespace rt
