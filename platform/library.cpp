// The art library: reading library files (docs/ART.md) and making instances by class name.
#include "platform/library.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <glib.h>
#include <iterator>
#include <pugixml.hpp>
#include <sstream>

#include "platform/render.h"
#include "platform/runtime.h"
#include "platform/svg.h"

namespace rt {

namespace {

// Highest frame number accepted in a library file, and the upper bound of a clip's length.
constexpr int kMaxFrames = 10000;
constexpr int kMaxNesting = 32;

void logError(const std::string& msg) { trace("ArtLibrary: " + msg); }

// A bitmap a placement shows, decoded at its first instance and shared by all of them.
struct BitmapContent {
    // Already resolved against the library's directory when the file was parsed.
    std::string path;
    bool smoothing = true;
    // Mutable because clip definitions are handed out as const, yet the first instance fills this
    // in.
    mutable std::shared_ptr<BitmapData> data;
    // Remembers a failed load, so that later instances neither read the file nor log the error
    // again.
    mutable bool failed = false;
};

struct SvgContent {
    // Parsed once with the library; the instances share it.
    std::shared_ptr<const SvgDocument> doc;
};

// Reads the whole file as bytes. An empty file succeeds with an empty string; false means it could
// not be opened or the read broke.
bool readFile(const std::string& path, std::string& out) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::ostringstream ss;
    ss << in.rdbuf();
    out = ss.str();
    return !in.bad();
}

std::shared_ptr<BitmapData> loadBitmapFile(const std::string& path) {
    std::string bytes;
    if (!readFile(path, bytes)) {
        logError("cannot read \"" + path + "\"");
        return nullptr;
    }
    std::string err;
    auto bmp = decodeImage(bytes, &err);
    if (!bmp) logError("cannot decode \"" + path + "\": " + err);
    return bmp;
}

// Attribute readers: a missing attribute gives the default, a malformed one the default
// with a line.
double numAttr(const pugi::xml_node& n, const char* name, double def, const std::string& where) {
    pugi::xml_attribute a = n.attribute(name);
    if (!a) return def;
    const char* s = a.value();
    char* end = nullptr;
    double v = std::strtod(s, &end);
    while (end && *end == ' ') ++end;
    // Refuses an empty value, trailing characters and infinities: "12 " gives 12, while "12px" and
    // "inf" give the default.
    if (end == s || (end && *end) || !std::isfinite(v)) {
        logError(where + ": attribute " + name + "=\"" + s + "\" is not a number");
        return def;
    }
    return v;
}

int intAttr(const pugi::xml_node& n, const char* name, int def, const std::string& where) {
    double v = numAttr(n, name, def, where);
    // Keeps the conversion to int within range. Such a value gives the default without a line; a
    // fraction is cut off, so 2.9 becomes 2.
    if (v < -1e9 || v > 1e9) return def;
    return static_cast<int>(v);
}

bool boolAttr(const pugi::xml_node& n, const char* name, bool def) {
    pugi::xml_attribute a = n.attribute(name);
    if (!a) return def;
    std::string v = a.value();
    if (v == "true" || v == "1" || v == "yes") return true;
    if (v == "false" || v == "0" || v == "no") return false;
    // Unlike numAttr, an unknown word gives the default without a line in the log.
    return def;
}

// "#RRGGBB", "0xRRGGBB" or a decimal number.
bool parseColor(const std::string& s, uint32_t& out) {
    std::string t = s;
    int base = 10;
    if (!t.empty() && t[0] == '#') { t = t.substr(1); base = 16; }
    else if (t.size() > 2 && t[0] == '0' && (t[1] == 'x' || t[1] == 'X')) { t = t.substr(2); base = 16; }
    // From here on a failure leaves out as it was, so the caller keeps its default colour.
    if (t.empty()) return false;
    char* end = nullptr;
    unsigned long v = std::strtoul(t.c_str(), &end, base);
    if (*end) return false;
    // Keeps the low 24 bits: "0x11223344" gives 0x223344.
    out = static_cast<uint32_t>(v & 0xFFFFFF);
    return true;
}

// "3", "2-5", "2-" (to the last frame). last -1 means the clip's last frame.
bool parseFrames(const std::string& s, int& first, int& last) {
    // "4" gives 4 and 4, "2-5" gives 2 and 5, "2-" gives 2 and -1. "5-2", "0" and "-3" are
    // refused. On false the outputs may be half written, so the caller has to drop the placement.
    auto dash = s.find('-');
    char* end = nullptr;
    if (dash == std::string::npos) {
        long v = std::strtol(s.c_str(), &end, 10);
        if (end == s.c_str() || *end || v < 1 || v > kMaxFrames) return false;
        first = last = int(v);
        return true;
    }
    std::string a = s.substr(0, dash), b = s.substr(dash + 1);
    long v = std::strtol(a.c_str(), &end, 10);
    if (end == a.c_str() || *end || v < 1 || v > kMaxFrames) return false;
    first = int(v);
    // The clip's length is not known yet; ArtLibrary::parse replaces the -1 once all the clip's
    // children are read.
    if (b.empty()) { last = -1; return true; }
    long w = std::strtol(b.c_str(), &end, 10);
    if (end == b.c_str() || *end || w < first || w > kMaxFrames) return false;
    last = int(w);
    return true;
}

Matrix placementMatrix(const pugi::xml_node& n, const std::string& where) {
    // A matrix attribute wins outright: x, y, scaleX, scaleY and rotation are then not read. A bad
    // one gives the identity, not a fallback to those attributes.
    if (pugi::xml_attribute m = n.attribute("matrix")) {
        std::istringstream in(m.value());
        double v[6];
        for (double& x : v)
            if (!(in >> x) || !std::isfinite(x)) {
                logError(where + ": matrix=\"" + std::string(m.value()) + "\" needs six numbers");
                return {};
            }
        return {v[0], v[1], v[2], v[3], v[4], v[5]};
    }
    double sx = numAttr(n, "scaleX", 1, where), sy = numAttr(n, "scaleY", 1, where);
    double r = numAttr(n, "rotation", 0, where) * M_PI / 180.0;
    double cs = std::cos(r), sn = std::sin(r);
    // Scales first, then rotates, then moves. With scaleX 2 and rotation 90, a is 0 and b is 2, so
    // the point (1, 0) lands on (0, 2) before the move.
    return {sx * cs, sx * sn, -sy * sn, sy * cs, numAttr(n, "x", 0, where), numAttr(n, "y", 0, where)};
}

// Lets HTML text be written in two ways. With child elements, the children are printed back as
// markup. Without any, the plain text is joined, so escaped markup such as &lt;b&gt; or a CDATA
// section comes out as <b>.
std::string innerMarkup(const pugi::xml_node& n) {
    bool hasElement = false;
    for (auto c : n.children())
        if (c.type() == pugi::node_element) hasElement = true;
    if (!hasElement) {
        std::string s;
        for (auto c : n.children())
            if (c.type() == pugi::node_pcdata || c.type() == pugi::node_cdata) s += c.value();
        return s;
    }
    std::ostringstream out;
    for (auto c : n.children()) c.print(out, "", pugi::format_raw);
    return out.str();
}

// Makes the nested <svg> a document of its own. The namespaces are added when the element does not
// declare them itself, since a declaration on an outer element is lost by the copy.
std::string svgText(const pugi::xml_node& svg) {
    pugi::xml_document copy;
    pugi::xml_node root = copy.append_copy(svg);
    if (!root.attribute("xmlns")) root.append_attribute("xmlns") = "http://www.w3.org/2000/svg";
    if (!root.attribute("xmlns:xlink")) root.append_attribute("xmlns:xlink") = "http://www.w3.org/1999/xlink";
    std::ostringstream out;
    copy.print(out, "", pugi::format_raw | pugi::format_no_declaration);
    return out.str();
}

TextAlign parseAlign(const std::string& s) {
    if (s == "center") return TextAlign::CENTER;
    if (s == "right") return TextAlign::RIGHT;
    if (s == "justify") return TextAlign::JUSTIFY;
    // An unknown or missing value means left, without a line in the log.
    return TextAlign::LEFT;
}

// How many createClip calls are constructing a clip on this thread right now. It is a depth, not a
// total, so many clips side by side do not use it up.
thread_local int tNesting = 0;

}  // namespace

// Lets the placement factory reach the library's bitmap cache.
struct LibraryAccess {
    static std::shared_ptr<BitmapData> sharedBitmap(const ArtLibrary& lib, const std::string& name) {
        return lib.sharedBitmapData(name);
    }
};

namespace {

// The factory that turns one placement into a display object, registered by
// ensurePlacementFactory. Null means nothing can be shown, which happens when a nested clip cannot
// be made. A picture that fails to load still gives a Bitmap, just with no data, so its name,
// matrix and other properties are kept.
DisplayObjectPtr makePlacementContent(const Placement& p, const ClipDefinition& def) {
    DisplayObjectPtr obj;
    switch (p.kind) {
        case Placement::SVG: {
            auto c = std::static_pointer_cast<const SvgContent>(p.prepared);
            // SvgGraphic gets a null document when nothing was prepared.
            obj = rt::make<SvgGraphic>(c ? c->doc : nullptr);
            break;
        }
        case Placement::BITMAP: {
            std::shared_ptr<BitmapData> data;
            bool smoothing = true;
            // Two kinds of picture arrive here. One with its own file carries a BitmapContent; one
            // named by class has none and is looked up in the library when the instance is made,
            // so the class may be defined later in the file or in another merged file.
            if (auto c = std::static_pointer_cast<const BitmapContent>(p.prepared)) {
                if (!c->data && !c->failed) {
                    c->data = loadBitmapFile(c->path);
                    c->failed = !c->data;
                }
                data = c->data;
                smoothing = c->smoothing;
            } else if (!p.clipClass.empty()) {
                // Takes the library's cached picture without cloning it, so all placements of the
                // class show the same pixels. ArtLibrary::create gives a copy instead.
                if (auto lib = def.library.lock()) data = LibraryAccess::sharedBitmap(*lib, p.clipClass);
                if (!data) logError("class \"" + p.clipClass + "\" does not exist");
            }
            obj = rt::make<Bitmap>(data, smoothing);
            if (!p.clipClass.empty()) obj->setClassName(p.clipClass);
            break;
        }
        case Placement::TEXT: {
            const TextSpec& s = p.textSpec;
            auto tf = rt::make<TextField>();
            TextFormat f;
            f.font = s.font;
            f.size = s.size;
            f.color = s.color;
            f.align = s.align;
            f.bold = s.bold;
            tf->setDefaultTextFormat(f);
            tf->multiline = s.multiline;
            tf->wordWrap = s.wordWrap;
            // An input field can be selected whatever the file says.
            tf->selectable = s.selectable || s.input;
            tf->embedFonts = true;
            tf->setType(s.input ? TextField::Type::INPUT : TextField::Type::DYNAMIC);
            // Only the size is used: parse has already moved the box's position into the
            // placement's matrix.
            tf->setWidth(s.box.width);
            tf->setHeight(s.box.height);
            if (s.html) tf->setHtmlText(s.text);
            else tf->setText(s.text);
            obj = tf;
            break;
        }
        case Placement::CLIP: {
            // A definition holds its library weakly, so the library may have been released while
            // clips made from it live on.
            auto lib = def.library.lock();
            if (!lib) {
                logError("clip \"" + def.className + "\": its library is gone, cannot make \"" + p.clipClass + "\"");
                return nullptr;
            }
            obj = lib->createClip(p.clipClass);
            break;
        }
    }
    if (!obj) return nullptr;
    // The placement's values are set last, over whatever the object was made with. A nested clip
    // keeps its class name and gets this placement's instance name.
    obj->setName(p.name);
    obj->setMatrix(p.matrix);
    obj->setAlpha(p.alpha);
    obj->setVisible(p.visible);
    // Not all content is interactive; for the rest the mouseEnabled attribute has no effect.
    if (auto* io = dynamic_cast<InteractiveObject*>(obj.get())) io->setMouseEnabled(p.mouseEnabled);
    return obj;
}

// Called by main, parse and createClip, so that the factory is registered before a clip of a
// library is constructed. Repeated calls do nothing.
void ensurePlacementFactory() {
    static bool done = false;
    if (done) return;
    done = true;
    setPlacementFactory(makePlacementContent);
}

}  // namespace

std::string assetsDir() {
    // The environment comes first, then the directory built in at compile time, then "assets"
    // relative to the working directory. A variable that is set but empty counts as not set.
    if (const char* env = std::getenv("GLIMMORA_ASSETS"); env && *env) return env;
#ifdef GLIM_ASSETS_DIR
    return GLIM_ASSETS_DIR;
#else
    return "assets";
#endif
}

namespace {
// The main library, and a copy of what its files gave it (for tests to go back to).
struct MainLibrary {
    std::shared_ptr<ArtLibrary> lib;
    std::shared_ptr<ArtLibrary> asLoaded;
};
// A function-local static is built at first use, so code that runs during static initialisation
// can already ask for it.
MainLibrary& mainLibrary() {
    static MainLibrary m;
    return m;
}
}  // namespace

// Loads all .xml files of the art directory on the first call and returns the same library
// afterwards.
std::shared_ptr<ArtLibrary> ArtLibrary::main() {
    // A reference, so the assignment below fills the shared slot itself.
    auto& lib = mainLibrary().lib;
    if (!lib) {
        ensurePlacementFactory();
        lib = std::make_shared<ArtLibrary>();
        namespace fs = std::filesystem;
        std::error_code ec;
        fs::path dir = fs::path(assetsDir()) / "art";
        std::vector<std::string> files;
        // With an error_code nothing is thrown: a missing directory gives an empty library, and an
        // error partway keeps the files found so far.
        for (auto it = fs::directory_iterator(dir, ec); !ec && it != fs::directory_iterator(); it.increment(ec))
            if (it->path().extension() == ".xml") files.push_back(it->path().string());
        // Directory order is unspecified, but on merge the later file wins. Sorting makes the
        // result repeatable: a class in both a.xml and b.xml comes from b.xml.
        std::sort(files.begin(), files.end());
        for (const auto& f : files) lib->loadFile(f);
        // A definition is replaced on merge, never changed, so the copy shares them.
        mainLibrary().asLoaded = std::make_shared<ArtLibrary>(*lib);
    }
    return lib;
}

// Puts the main library back to what its files gave it. The object itself is kept, so pointers to
// it stay valid, and the definitions still refer to it because merge bound them to it. Does
// nothing before main() has run.
void ArtLibrary::restoreMainForTests() {
    auto& [lib, asLoaded] = mainLibrary();
    if (!lib || !asLoaded) return;
    lib->clips_ = asLoaded->clips_;
    // Must run before bitmaps_ is put back, since it compares the current paths with the original
    // ones. A cached picture stays when its class has the same path in both; one whose path was
    // changed or whose class was added later is dropped, or the old class would show the wrong
    // picture.
    for (auto it = lib->bitmapCache_.begin(); it != lib->bitmapCache_.end();) {
        auto kept = asLoaded->bitmaps_.find(it->first);
        const auto now = lib->bitmaps_.find(it->first);
        const bool same = kept != asLoaded->bitmaps_.end() && now != lib->bitmaps_.end() && kept->second == now->second;
        it = same ? std::next(it) : lib->bitmapCache_.erase(it);
    }
    lib->bitmaps_ = asLoaded->bitmaps_;
    lib->sounds_ = asLoaded->sounds_;
    lib->baseDir_ = asLoaded->baseDir_;
}

// Builds a separate library from XML text. Null is returned just for broken XML or a wrong root; a
// bad entry inside is logged and skipped, so one mistake does not lose the rest. When a class is
// repeated within its kind, the last entry wins. source is used in log lines.
std::shared_ptr<ArtLibrary> ArtLibrary::parse(const std::string& xml, const std::string& baseDir, bool allowExternal,
                                              std::string* error, const std::string& source) {
    ensurePlacementFactory();
    auto fail = [&](const std::string& why) -> std::shared_ptr<ArtLibrary> {
        logError("the library does not parse: " + why);
        if (error) *error = why;
        return nullptr;
    };
    pugi::xml_document doc;
    // As a fragment, text outside the root is kept, so that it can be refused.
    pugi::xml_parse_result res = doc.load_buffer(xml.data(), xml.size(), pugi::parse_default | pugi::parse_fragment);
    if (!res) return fail(std::string(res.description()) + " at offset " + std::to_string(res.offset));
    pugi::xml_node root;
    for (auto n : doc.children()) {
        if (n.type() == pugi::node_element) {
            if (root) return fail("more than one root element");
            root = n;
        } else if (n.type() == pugi::node_pcdata || n.type() == pugi::node_cdata) {
            // Whitespace around the root does not end up here: parse_default drops text nodes made
            // of nothing else.
            return fail("text outside the root element");
        }
    }
    if (!root || std::string(root.name()) != "library") return fail("the root element is not <library>");

    auto lib = std::make_shared<ArtLibrary>();
    lib->baseDir_ = baseDir;
    // The one gate for file names in <bitmap>, <sound> and <image>. False means the caller skips
    // the entry. With allowExternal off, any file name is refused, relative ones included.
    // Otherwise "a.png" is joined to baseDir, and an absolute path is taken as it stands.
    auto resolve = [&](const std::string& file, const std::string& where, std::string& out) {
        if (file.empty()) {
            logError(where + ": no file given");
            return false;
        }
        if (!allowExternal) {
            logError(where + ": \"" + file + "\" refused: this library may not refer to files outside itself");
            return false;
        }
        std::filesystem::path p(file);
        out = p.is_absolute() || baseDir.empty() ? file : (std::filesystem::path(baseDir) / p).string();
        return true;
    };

    for (auto node : root.children()) {
        if (node.type() != pugi::node_element) continue;
        std::string tag = node.name();
        std::string cls = node.attribute("class").value();
        if (tag == "bitmap" || tag == "sound") {
            std::string where = tag + " \"" + cls + "\"";
            if (cls.empty()) {
                logError("a <" + tag + "> without a class is skipped");
                continue;
            }
            std::string path;
            if (!resolve(node.attribute("file").value(), where, path)) continue;
            (tag == "bitmap" ? lib->bitmaps_ : lib->sounds_)[cls] = path;
            continue;
        }
        if (tag != "clip") {
            logError("unknown element <" + tag + "> is skipped");
            continue;
        }
        if (cls.empty()) {
            logError("a <clip> without a class is skipped");
            continue;
        }
        std::string where = "clip \"" + cls + "\"";
        auto def = std::make_shared<ClipDefinition>();
        def->className = cls;
        // 0 stands for "not declared"; the length then comes from the highest frame mentioned,
        // which maxFrame collects.
        int declared = intAttr(node, "frames", 0, where);
        int maxFrame = 1;
        for (auto c : node.children()) {
            if (c.type() != pugi::node_element) continue;
            std::string ct = c.name();
            if (ct == "label") {
                // The default 0 is outside the valid range, so a missing frame is refused by the
                // check below.
                int f = intAttr(c, "frame", 0, where);
                std::string name = c.attribute("name").value();
                if (f < 1 || f > kMaxFrames || name.empty()) {
                    logError(where + ": a label needs a name and a frame from 1");
                    continue;
                }
                def->labels.push_back({name, f});
                maxFrame = std::max(maxFrame, f);
            } else if (ct == "action") {
                int f = intAttr(c, "frame", 0, where);
                // The do attribute wins over the element's text.
                std::string what = c.attribute("do") ? c.attribute("do").value() : c.text().get();
                if (f < 1 || f > kMaxFrames || (what != "stop" && what != "play")) {
                    logError(where + ": an action needs a frame from 1 and \"stop\" or \"play\"");
                    continue;
                }
                // One action per frame: a second one for the same frame replaces the first.
                def->actions[f] = what;
                maxFrame = std::max(maxFrame, f);
            } else if (ct == "place") {
                Placement p;
                std::string fr = c.attribute("frames").value();
                if (fr.empty()) {
                    // No frames attribute means the whole length of the clip.
                    p.firstFrame = 1;
                    p.lastFrame = -1;
                } else if (!parseFrames(fr, p.firstFrame, p.lastFrame)) {
                    logError(where + ": frames=\"" + fr + "\" is not a frame or a range; placement skipped");
                    continue;
                }
                // An open end is -1 here and so has no say: "7-" makes the clip at least 7 frames
                // long through its first frame.
                maxFrame = std::max(maxFrame, std::max(p.firstFrame, p.lastFrame));
                // By default the depths follow the document: 1 for the first placement, 2 for the
                // next. A skipped placement is not in the list and uses up no number.
                p.depth = intAttr(c, "depth", int(def->placements.size()) + 1, where);
                p.name = c.attribute("name").value();
                p.matrix = placementMatrix(c, where);
                p.alpha = numAttr(c, "alpha", 1, where);
                p.visible = boolAttr(c, "visible", true);
                p.mouseEnabled = boolAttr(c, "mouseEnabled", true);
                pugi::xml_node content;
                for (auto k : c.children())
                    if (k.type() == pugi::node_element) {
                        // The first child element is the content; later ones are ignored.
                        content = k;
                        break;
                    }
                std::string kt = content ? content.name() : "";
                if (kt == "svg") {
                    p.kind = Placement::SVG;
                    p.svg = svgText(content);
                    std::string err;
                    // Parsed now rather than at the first instance, so a bad drawing is reported
                    // on loading. A library that may not refer to files passes no directory and
                    // marks the drawing as OUTSIDE.
                    auto svgDoc = SvgDocument::parse(p.svg, allowExternal ? baseDir : "", &err,
                                                     allowExternal ? SvgSource::OWN : SvgSource::OUTSIDE);
                    if (!svgDoc) {
                        logError(where + ": its SVG is not drawn (" + err + "); placement skipped");
                        continue;
                    }
                    auto sc = std::make_shared<SvgContent>();
                    sc->doc = svgDoc;
                    p.prepared = sc;
                } else if (kt == "image") {
                    p.kind = Placement::BITMAP;
                    if (content.attribute("class")) {
                        // The class is not checked here, as it may not have been read yet;
                        // makePlacementContent looks it up.
                        p.clipClass = content.attribute("class").value();
                    } else {
                        auto bc = std::make_shared<BitmapContent>();
                        if (!resolve(content.attribute("file").value(), where, bc->path)) continue;
                        bc->smoothing = boolAttr(content, "smoothing", true);
                        p.bitmap = bc->path;
                        p.prepared = bc;
                    }
                } else if (kt == "text") {
                    p.kind = Placement::TEXT;
                    TextSpec& s = p.textSpec;
                    s.box = {numAttr(content, "x", 0, where), numAttr(content, "y", 0, where),
                             numAttr(content, "width", 100, where), numAttr(content, "height", 20, where)};
                    if (auto font = content.attribute("font")) {
                        // Pango takes only UTF-8: any other name would blank the whole text.
                        std::string name = font.value();
                        if (g_utf8_validate(name.data(), gssize(name.size()), nullptr))
                            s.font = name;
                        else
                            logError((source.empty() ? std::string("the library") : "\"" + source + "\"") + ", " +
                                     where + ": a font name that is not UTF-8 is refused; the default font is used");
                    }
                    s.size = numAttr(content, "size", 12, where);
                    // On a bad colour s.color keeps its default.
                    if (content.attribute("color") && !parseColor(content.attribute("color").value(), s.color))
                        logError(where + ": color=\"" + std::string(content.attribute("color").value()) +
                                 "\" is not a colour");
                    s.align = parseAlign(content.attribute("align").value());
                    s.bold = boolAttr(content, "bold", false);
                    s.multiline = boolAttr(content, "multiline", false);
                    s.wordWrap = boolAttr(content, "wordWrap", false);
                    s.input = boolAttr(content, "input", false);
                    s.selectable = boolAttr(content, "selectable", false);
                    s.html = boolAttr(content, "html", false);
                    s.text = s.html ? innerMarkup(content) : content.text().get();
                    // The field's box sits at (x, y) in the placement: fold it into the matrix.
                    p.matrix = Matrix::translation(s.box.x, s.box.y).then(p.matrix);
                    s.box.x = s.box.y = 0;
                } else if (kt == "clip") {
                    p.kind = Placement::CLIP;
                    p.clipClass = content.attribute("class").value();
                    if (p.clipClass.empty()) {
                        logError(where + ": a nested <clip> needs a class; placement skipped");
                        continue;
                    }
                } else {
                    logError(where + ": a placement needs <svg>, <image>, <text> or <clip> content; skipped");
                    continue;
                }
                def->placements.push_back(std::move(p));
            } else {
                logError(where + ": unknown element <" + ct + "> is skipped");
            }
        }
        // A declared length beats the frames mentioned, even when it is shorter.
        def->totalFrames = std::clamp(declared > 0 ? declared : maxFrame, 1, kMaxFrames);
        for (auto& p : def->placements) {
            // Runs after all children are read, because just then is the length known. In a clip
            // of 10 frames, "2-" becomes 2 to 10 and "12-15" becomes 10 to 10. Afterwards 1 <=
            // firstFrame <= lastFrame <= totalFrames holds.
            if (p.lastFrame < 0 || p.lastFrame > def->totalFrames) p.lastFrame = def->totalFrames;
            p.firstFrame = std::min(p.firstFrame, p.lastFrame);
        }
        // Stable, so labels on the same frame keep the order of the file.
        std::stable_sort(def->labels.begin(), def->labels.end(),
                         [](const FrameLabel& a, const FrameLabel& b) { return a.frame < b.frame; });
        // A weak link: the library owns its definitions, and a strong one back would keep both
        // alive for ever.
        def->library = lib;
        lib->clips_[cls] = def;
    }
    return lib;
}

// Adds a file's classes to this library. Its relative paths are resolved against its own directory
// before the merge, so files from different directories can be combined. If it does not parse,
// nothing here changes.
bool ArtLibrary::loadFile(const std::string& path) {
    std::string xml;
    if (!readFile(path, xml)) {
        logError("cannot read \"" + path + "\"");
        return false;
    }
    auto dir = std::filesystem::path(path).parent_path().string();
    auto other = parse(xml, dir, true, nullptr, path);
    if (!other) {
        logError("\"" + path + "\" is not loaded");
        return false;
    }
    merge(*other);
    return true;
}

void ArtLibrary::merge(const ArtLibrary& other) {
    // This library must already be owned by a shared_ptr. Otherwise the link is empty and the
    // merged clips cannot make their nested clips.
    std::weak_ptr<const ArtLibrary> self = weak_from_this();
    for (const auto& [name, def] : other.clips_) {
        // Copied, not shared, because the link to the library must change: nested classes are then
        // looked up here, and the other library may go away, as it does at the end of loadFile.
        // Prepared pictures and drawings are still shared by the copies.
        auto copy = std::make_shared<ClipDefinition>(*def);
        copy->library = self;
        clips_[name] = copy;
    }
    for (const auto& [name, path] : other.bitmaps_) {
        bitmaps_[name] = path;
        // The path may have changed, so the cached picture, or remembered failure, must go; the
        // next use decodes again.
        bitmapCache_.erase(name);
    }
    for (const auto& [name, path] : other.sounds_) sounds_[name] = path;
    // The first directory stays; later merges do not replace it.
    if (baseDir_.empty()) baseDir_ = other.baseDir_;
}

bool ArtLibrary::hasClass(const std::string& name) const {
    return clips_.count(name) || bitmaps_.count(name) || sounds_.count(name);
}

std::vector<std::string> ArtLibrary::classNames() const {
    std::vector<std::string> out;
    for (const auto& kv : clips_) out.push_back(kv.first);
    for (const auto& kv : bitmaps_) out.push_back(kv.first);
    for (const auto& kv : sounds_) out.push_back(kv.first);
    std::sort(out.begin(), out.end());
    // A name may be a clip, a bitmap and a sound at once. It is listed once, and unique needs the
    // sort before it.
    out.erase(std::unique(out.begin(), out.end()), out.end());
    return out;
}

// When a name has several kinds, a clip comes before a bitmap and a bitmap before a sound. Null is
// returned for a sound, an unknown name or content that cannot be made.
DisplayObjectPtr ArtLibrary::create(const std::string& name) const {
    if (clips_.count(name)) return createClip(name);
    if (bitmaps_.count(name)) {
        // A copy of its own, so that drawing into this Bitmap's data leaves the cached picture as
        // it was.
        auto data = createBitmapData(name);
        if (!data) return nullptr;
        auto bmp = rt::make<Bitmap>(data, true);
        bmp->setClassName(name);
        return bmp;
    }
    if (sounds_.count(name)) {
        logError("class \"" + name + "\" is a sound: it has no display object");
        return nullptr;
    }
    logError("class \"" + name + "\" does not exist");
    return nullptr;
}

std::shared_ptr<MovieClip> ArtLibrary::createClip(const std::string& name) const {
    auto it = clips_.find(name);
    if (it == clips_.end()) {
        logError("class \"" + name + "\" does not exist");
        return nullptr;
    }
    // Stops a clip that contains itself, directly or through others, before the recursion exhausts
    // the stack. With 32 clips under construction, the next one inside them is refused, and its
    // placement stays without an object.
    if (tNesting >= kMaxNesting) {
        logError("clip \"" + name + "\" nests too deeply (a clip that contains itself?)");
        return nullptr;
    }
    ensurePlacementFactory();
    // The count covers the construction, during which nested clips come back into createClip
    // through the placement factory.
    ++tNesting;
    auto clip = rt::make<MovieClip>(std::shared_ptr<const ClipDefinition>(it->second));
    --tNesting;
    clip->setClassName(name);
    return clip;
}

// Decodes a bitmap class at its first use and hands out the same data from then on. Callers must
// not draw into it; createBitmapData gives a copy for that. An unknown name gives null without a
// line, so reporting it is up to the caller.
std::shared_ptr<BitmapData> ArtLibrary::sharedBitmapData(const std::string& name) const {
    auto it = bitmaps_.find(name);
    if (it == bitmaps_.end()) return nullptr;
    auto c = bitmapCache_.find(name);
    if (c != bitmapCache_.end()) return c->second;
    auto data = loadBitmapFile(it->second);
    bitmapCache_[name] = data;  // a failure is remembered too
    return data;
}

std::shared_ptr<BitmapData> ArtLibrary::createBitmapData(const std::string& name) const {
    if (!bitmaps_.count(name)) {
        logError("class \"" + name + "\" does not exist");
        return nullptr;
    }
    auto data = sharedBitmapData(name);
    // Null here means the file could not be read or decoded, which was logged at the first
    // attempt.
    return data ? data->clone() : nullptr;
}

std::string ArtLibrary::soundPath(const std::string& name) const {
    auto it = sounds_.find(name);
    // An unknown class gives an empty path and no line in the log.
    return it == sounds_.end() ? std::string() : it->second;
}

std::shared_ptr<const ClipDefinition> ArtLibrary::clipDefinition(const std::string& name) const {
    auto it = clips_.find(name);
    // The definition is shared, not copied, and the caller's pointer keeps it alive even if a
    // merge replaces the class.
    return it == clips_.end() ? nullptr : it->second;
}

std::shared_ptr<MovieClip> ArtLibrary::createRoot() const {
    // A library without a "root" clip still gets a usable, empty stage clip.
    if (clips_.count("root")) return createClip("root");
    return rt::make<MovieClip>();
}

}  // namespace rt
