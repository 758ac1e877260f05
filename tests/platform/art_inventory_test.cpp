// The game's art library against assets/inventory.txt: every class the game creates by
// name, with the frame labels, children, frame counts and registration points it reads.
// Also writes a contact sheet of the whole inventory under $GLIMMORA_TEST_OUT.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <set>
#include <sstream>

#include "platform/library.h"
#include "platform/render.h"
#include "trace_capture.h"

using namespace rt;

namespace {

struct Entry {
    std::string cls, kind;
    std::map<std::string, std::string> req;
    int line = 0;
};

std::vector<std::string> split(const std::string& s, char sep) {
    std::vector<std::string> out;
    std::string cur;
    std::istringstream in(s);
    while (std::getline(in, cur, sep))
        if (!cur.empty()) out.push_back(cur);
    return out;
}

std::vector<Entry> readInventory() {
    std::vector<Entry> out;
    std::ifstream in(assetsDir() + "/inventory.txt");
    std::string line;
    int n = 0;
    while (std::getline(in, line)) {
        ++n;
        if (line.empty() || line[0] == '#') continue;
        std::istringstream words(line);
        Entry e;
        e.line = n;
        words >> e.cls >> e.kind;
        std::string w;
        while (words >> w) {
            auto eq = w.find('=');
            if (eq != std::string::npos) e.req[w.substr(0, eq)] = w.substr(eq + 1);
        }
        out.push_back(e);
    }
    return out;
}

// A child by a path of names ("box/marker"), or null.
DisplayObjectPtr childAt(const std::shared_ptr<MovieClip>& clip, const std::string& pathNames) {
    DisplayObjectPtr cur = clip;
    for (const auto& name : split(pathNames, '/')) {
        auto* c = dynamic_cast<DisplayObjectContainer*>(cur.get());
        if (!c) return nullptr;
        cur = c->getChildByName(name);
        if (!cur) return nullptr;
    }
    return cur;
}

// Whether the registration point lies where the layout expects it, within 10% of the
// drawing's size (drawings carry shadows and glows, so their bounds are not symmetric
// to the pixel).
std::string originProblem(const Rectangle& b, const std::string& origin) {
    double cx = b.x + b.width / 2, cy = b.y + b.height / 2;
    bool midX = std::abs(cx) <= 0.1 * b.width, midY = std::abs(cy) <= 0.1 * b.height;
    bool left = std::abs(b.x) <= 0.02 * b.width + 1, top = std::abs(b.y) <= 0.02 * b.height + 1;
    bool ok = origin == "center" ? midX && midY : origin == "topleft" ? left && top : origin == "left-middle" ? left && midY : false;
    if (ok) return "";
    std::ostringstream s;
    s << "origin " << origin << " but the bounds are (" << b.x << ", " << b.y << ", " << b.width << " x " << b.height << ")";
    return s.str();
}

class ArtInventory : public ::testing::Test {
protected:
    void SetUp() override {
        inventory = readInventory();
        lib = ArtLibrary::main();
    }
    std::vector<Entry> inventory;
    std::shared_ptr<ArtLibrary> lib;
};

}  // namespace

TEST(ArtLibraryFiles, LoadWithoutAComplaint) {
    TraceCapture trace;
    auto lib = std::make_shared<ArtLibrary>();
    for (const auto& entry : std::filesystem::directory_iterator(assetsDir() + "/art")) {
        auto name = entry.path().filename().string();
        if (name.rfind("game_", 0) != 0 || entry.path().extension() != ".xml") continue;
        EXPECT_TRUE(lib->loadFile(entry.path().string())) << name;
    }
    for (const auto& l : trace.lines) ADD_FAILURE() << l;
    // Every nested clip that a game class places exists.
    for (const auto& name : lib->classNames()) {
        auto def = lib->clipDefinition(name);
        if (!def) continue;
        for (const auto& p : def->placements)
            if (p.kind == Placement::CLIP) {
                EXPECT_TRUE(lib->hasClass(p.clipClass)) << name << " places " << p.clipClass;
            }
    }
}

TEST_F(ArtInventory, ListsTheClassesTheGameComposesByName) {
    ASSERT_FALSE(inventory.empty()) << "no inventory at " << assetsDir();
    std::set<std::string> listed;
    for (const auto& e : inventory) EXPECT_TRUE(listed.insert(e.cls).second) << "listed twice: " << e.cls;
    std::vector<std::string> expected;
    for (const char* kind : {"Normal", "X4", "X6", "Star", "Tempo"})
        for (int c = 0; c < 7; ++c) expected.push_back(std::string("Asset_Ball_") + kind + "_" + std::to_string(c));
    for (const char* kind : {"Fruit", "Bomb", "Down", "Side", "MovingBrick", "FixedBrick"})
        expected.push_back(std::string("Asset_Ball_") + kind + "_0");
    for (int c = 0; c < 6; ++c)
        for (int r = 0; r < 4; ++r) expected.push_back("Asset_PlayingBlock_" + std::to_string(c) + "_" + std::to_string(r));
    for (const char* s : {"ButtonClick", "Fall", "Explode", "EndLevel", "Music"}) expected.push_back(std::string("Asset_Sound_") + s);
    for (const auto& cls : expected) EXPECT_TRUE(listed.count(cls)) << cls << " is missing from the inventory";
    EXPECT_GE(inventory.size(), 100u);
}

TEST_F(ArtInventory, EveryClassOffersWhatTheGameReads) {
    for (const auto& e : inventory) {
        SCOPED_TRACE(e.cls + " (inventory line " + std::to_string(e.line) + ")");
        ASSERT_TRUE(lib->hasClass(e.cls));
        if (e.kind == "sound") {
            std::string file = lib->soundPath(e.cls);
            ASSERT_FALSE(file.empty());
            std::ifstream in(file, std::ios::binary);
            char magic[4] = {};
            in.read(magic, 4);
            EXPECT_EQ(std::string(magic, 4), "OggS") << file;
            continue;
        }
        ASSERT_EQ(e.kind, "clip");
        auto clip = lib->createClip(e.cls);
        ASSERT_TRUE(clip);
        if (e.req.count("frames")) {
            EXPECT_EQ(clip->totalFrames(), std::stoi(e.req.at("frames")));
        }
        if (e.req.count("labels")) {
            for (const auto& label : split(e.req.at("labels"), ',')) {
                EXPECT_GT(clip->frameOfLabel(label), 0) << "label " << label;
            }
        }
        if (e.req.count("children")) {
            for (const auto& spec : split(e.req.at("children"), ',')) {
                auto colon = spec.find(':');
                std::string name = spec.substr(0, colon);
                auto child = childAt(clip, name);
                EXPECT_TRUE(child) << "child " << name;
                if (!child) continue;
                if (colon != std::string::npos) {
                    EXPECT_TRUE(dynamic_cast<TextField*>(child.get())) << name << " is not a text field";
                } else {
                    EXPECT_TRUE(dynamic_cast<MovieClip*>(child.get())) << name << " is not a clip";
                }
            }
        }
        // Buttons keep their text field across their frames and stop on each label.
        if (e.req.count("labels")) {
            auto tf = clip->getChildByName("tfText");
            for (const auto& label : split(e.req.at("labels"), ',')) {
                clip->gotoAndStop(label);
                EXPECT_EQ(clip->getChildByName("tfText"), tf) << "at " << label;
                EXPECT_FALSE(clip->isPlaying());
            }
            clip->gotoAndStop(1);
        }
        Rectangle b = clip->getBounds(clip.get());
        EXPECT_FALSE(b.isEmpty());
        if (e.req.count("origin")) {
            // "topleft:mcBgMenu": the point is that of the named child's drawing.
            auto spec = split(e.req.at("origin"), ':');
            Rectangle ob = b;
            if (spec.size() > 1) {
                auto ref = clip->getChildByName(spec[1]);
                ASSERT_TRUE(ref) << spec[1];
                ob = ref->getBounds(clip.get());
            }
            EXPECT_EQ(originProblem(ob, spec[0]), "");
        }
        if (e.req.count("anchor")) {
            auto tf = std::dynamic_pointer_cast<TextField>(clip->getChildByName("tfText"));
            ASSERT_TRUE(tf);
            Rectangle box = tf->getBounds(clip.get());
            const std::string& a = e.req.at("anchor");
            double at = a == "left" ? box.x : a == "right" ? box.right() : box.x + box.width / 2;
            EXPECT_NEAR(at, 0, 0.5) << "anchor " << a;
            EXPECT_NEAR(box.y + box.height / 2, 0, 0.5) << "text not centred on the origin vertically";
            TextAlign want = a == "left" ? TextAlign::LEFT : a == "right" ? TextAlign::RIGHT : TextAlign::CENTER;
            EXPECT_EQ(tf->getTextFormat().align, want);
            // Screens also set their own size on it (titles at 0.8 of a menu button's
            // height, about 100 px on a large screen): such a text is not cut off.
            TextFormat big = tf->getTextFormat();
            big.size = 100;
            tf->setDefaultTextFormat(big);
            tf->setText("High Scores - Adventure");
            EXPECT_LE(tf->textHeight(), box.height) << "a 100 px text is cut off";
            EXPECT_LE(tf->textWidth(), box.width) << "a 100 px title is cut off";
        }
        if (e.req.count("aspect")) {
            auto bg = clip->getChildByName("mcBgWindow");
            ASSERT_TRUE(bg);
            Rectangle wb = bg->getBounds(clip.get());
            EXPECT_NEAR(wb.width / wb.height, std::stod(e.req.at("aspect")), 0.05);
            // Everything the window shows lies on its sheet, so the sheet sets its size.
            EXPECT_NEAR(b.height, wb.height, 1.0);
        }
    }
}

TEST_F(ArtInventory, BarsFillFromEmptyToFull) {
    for (const char* name : {"Asset_SourmeterBar", "Asset_TimeBar"}) {
        SCOPED_TRACE(name);
        auto clip = lib->createClip(name);
        ASSERT_TRUE(clip);
        double last = -1;
        for (int f : {1, 2, 25, 50, 75, 100}) {
            clip->gotoAndStop(f);
            // The width of what covers the track: the fill grows frame by frame.
            double w = 0;
            for (int i = 0; i < clip->numChildren(); ++i) {
                auto c = clip->getChildAt(i);
                if (c->name() != "track") w = std::max(w, c->getBounds(clip.get()).right());
            }
            EXPECT_GT(w, last) << "frame " << f;
            last = w;
        }
        // Full reaches the end of the track, inside its rounded end.
        Rectangle track = clip->getChildByName("track")->getBounds(clip.get());
        EXPECT_GT(last, track.right() - track.height / 2);
        EXPECT_LE(last, track.right());
    }
}

// Not a check: a picture of the whole inventory to look at. One tile per class, one per
// frame label for the buttons, frames 1, 50 and 100 for the bars; the red cross is the
// registration point.
TEST_F(ArtInventory, WritesAContactSheet) {
    const char* out = std::getenv("GLIMMORA_TEST_OUT");
    if (!out || !*out) GTEST_SKIP() << "GLIMMORA_TEST_OUT is not set";
    struct Tile {
        std::string cls, caption;
        std::string label;
        int frame = 1;
    };
    std::vector<Tile> tiles;
    for (const auto& e : inventory) {
        if (e.req.count("labels")) {
            for (const auto& l : split(e.req.at("labels"), ',')) tiles.push_back({e.cls, e.cls + "\n" + l, l, 0});
        } else if (e.req.count("frames") && std::stoi(e.req.at("frames")) >= 100) {
            for (int f : {1, 50, 100}) tiles.push_back({e.cls, e.cls + "\nframe " + std::to_string(f), "", f});
        } else {
            tiles.push_back({e.cls, e.cls + (e.kind == "sound" ? "\nsound" : ""), "", 1});
        }
    }
    const int tw = 236, th = 200, art = 164, cols = 10;
    int rows = int((tiles.size() + cols - 1) / cols);
    auto sheet = BitmapData::create(cols * tw, rows * th, false, 0xFF120E1C);
    for (size_t i = 0; i < tiles.size(); ++i) {
        const Tile& t = tiles[i];
        double x0 = double(i % cols) * tw, y0 = double(i / cols) * th;
        sheet->fillRect({x0 + 3, y0 + 3, double(tw - 6), double(th - 6)}, 0xFF2C2640);
        sheet->fillRect({x0 + 3, y0 + 3, double(tw - 6), double(art)}, 0xFF3A3352);
        if (auto clip = lib->clipDefinition(t.cls) ? lib->createClip(t.cls) : nullptr) {
            if (!t.label.empty()) clip->gotoAndStop(t.label);
            else clip->gotoAndStop(t.frame);
            // Text clips are drawn empty: show them with a sample.
            auto tf = std::dynamic_pointer_cast<TextField>(clip->getChildByName("tfText"));
            if (tf && tf->text().empty()) tf->setText("Score: 1250");
            Rectangle b = clip->getBounds(clip.get());
            if (!b.isEmpty()) {
                double s = std::min({(tw - 20) / b.width, (art - 16) / b.height, 1.5});
                double cx = x0 + tw / 2.0, cy = y0 + 3 + art / 2.0;
                Matrix m = Matrix::translation(-(b.x + b.width / 2), -(b.y + b.height / 2))
                               .then(Matrix::scaling(s, s))
                               .then(Matrix::translation(cx, cy));
                sheet->draw(*clip, m);
                double ox = cx - (b.x + b.width / 2) * s, oy = cy - (b.y + b.height / 2) * s;
                sheet->fillRect({ox - 5, oy - 0.5, 10, 1}, 0xFFFF2040);
                sheet->fillRect({ox - 0.5, oy - 5, 1, 10}, 0xFFFF2040);
            }
        }
        if (!lib->clipDefinition(t.cls)) {
            auto note = make<TextField>();
            TextFormat nf;
            nf.font = "BankGothic";
            nf.size = 16;
            nf.color = 0xFFD27A;
            nf.align = TextAlign::CENTER;
            note->setDefaultTextFormat(nf);
            note->setWidth(tw - 12);
            note->setHeight(24);
            note->setText(std::filesystem::path(lib->soundPath(t.cls)).filename().string());
            sheet->draw(*note, Matrix::translation(x0 + 6, y0 + art / 2.0 - 8));
        }
        auto caption = make<TextField>();
        TextFormat fmt;
        fmt.font = "_sans";
        fmt.size = 11;
        fmt.color = 0xE8E0FF;
        caption->setDefaultTextFormat(fmt);
        caption->multiline = true;
        caption->setWidth(tw - 12);
        caption->setHeight(th - art - 8);
        caption->setText(t.caption);
        sheet->draw(*caption, Matrix::translation(x0 + 8, y0 + art + 6));
    }
    std::string file = std::string(out) + "/art-contact-sheet.png";
    ASSERT_TRUE(writePNG(*sheet, file));
    std::cout << "contact sheet: " << file << "\n";
}

namespace {

// Puts a library clip into a container; scale fits the clip's width (w > 0) or height
// (h > 0) the way the game's layout does.
std::shared_ptr<MovieClip> put(const std::shared_ptr<ArtLibrary>& lib, DisplayObjectContainer& into, const std::string& cls,
                               double x, double y, double w = 0, double h = 0) {
    auto c = lib->createClip(cls);
    if (!c) return nullptr;
    Rectangle b = c->getBounds(c.get());
    double s = w > 0 ? w / b.width : h > 0 ? h / b.height : 1;
    c->setScaleX(s);
    c->setScaleY(s);
    c->setX(x);
    c->setY(y);
    into.addChild(c);
    return c;
}

// A title as the screens make it: the text clip unscaled, its field given a font size and
// moved up by half the text's height.
void title(const std::shared_ptr<ArtLibrary>& lib, DisplayObjectContainer& into, const std::string& text, double size,
           double x, double y) {
    auto c = put(lib, into, "Asset_TextField_Center", x, y);
    auto tf = c ? std::dynamic_pointer_cast<TextField>(c->getChildByName("tfText")) : nullptr;
    if (!tf) return;
    tf->setHtmlText(text);
    TextFormat fmt = tf->getTextFormat();
    fmt.size = size;
    tf->setDefaultTextFormat(fmt);
    tf->setTextFormat(fmt);
    tf->setY(-tf->textHeight() / 2);
}

void setText(const std::shared_ptr<MovieClip>& clip, const std::string& name, const std::string& text) {
    if (!clip) return;
    if (auto tf = std::dynamic_pointer_cast<TextField>(clip->getChildByName(name))) tf->setHtmlText(text);
}

}  // namespace

// Not a check: the screens put together roughly as the game lays them out on 960 x 640
// (main menu, play, the windows of play, the panel screens), to judge the art as a whole.
TEST_F(ArtInventory, WritesScreenMockups) {
    const char* out = std::getenv("GLIMMORA_TEST_OUT");
    if (!out || !*out) GTEST_SKIP() << "GLIMMORA_TEST_OUT is not set";
    const double W = 960, H = 640;
    auto sheet = BitmapData::create(int(3 * W), int(5 * H), false, 0xFF000000);

    auto menu = make<Sprite>();
    put(lib, *menu, "Asset_Background_Menu", 0, 0);
    const char* labels[] = {"INSTRUCTIONS", "PLAY", "HIGH SCORE", "MORE GAMES", "ABOUT", "RATE GAME"};
    for (int i = 0; i < 6; ++i)
        setText(put(lib, *menu, "Asset_Button_Menu", 172 + (i % 3) * 307, 384 + (i / 3) * 96, 240), "tfText", labels[i]);
    put(lib, *menu, "Asset_Button_Leaderboard", 400, 590, 60);
    put(lib, *menu, "Asset_Button_GooglePlayGames", 480, 590, 0, 72);
    put(lib, *menu, "Asset_Button_Achievement", 560, 590, 60);

    auto play = make<Sprite>();
    auto bg = put(lib, *play, "Asset_Background_Playing", 0, 0);
    const double c = 46, gx = 135, gy = 159, ball = 34;
    for (int i = 0; i < 15; ++i)
        for (int j = 0; j < 8; ++j)
            put(lib, *play, "Asset_PlayingBlock_" + std::to_string(i % 6) + "_" + std::to_string(j % 4), gx + i * c + c / 2,
                gy + j * c + c / 2, 0.9 * c);
    unsigned seed = 12345;
    auto rnd = [&](unsigned n) {
        seed = seed * 1103515245u + 12345u;
        return (seed >> 16) % n;
    };
    for (int i = 0; i < 15; ++i)
        for (int j = 4 + int(rnd(2)); j < 8; ++j) {
            unsigned k = rnd(40);
            std::string cls = k < 30 ? "Asset_Ball_Normal_" + std::to_string(rnd(5))
                            : k < 32 ? "Asset_Ball_X4_" + std::to_string(rnd(5))
                            : k < 33 ? "Asset_Ball_Star_" + std::to_string(rnd(5))
                            : k < 34 ? "Asset_Ball_Tempo_2"
                            : k < 35 ? "Asset_Ball_Bomb_0"
                            : k < 36 ? "Asset_Ball_FixedBrick_0"
                            : k < 37 ? "Asset_Ball_Fruit_0" : "Asset_Ball_Normal_" + std::to_string(rnd(5));
            if (j == 7 && i % 4 == 1) put(lib, *play, "Asset_Gelatina" + std::to_string(1 + i % 2), gx + i * c + c / 2, gy + j * c + c / 2, 0.9 * c);
            put(lib, *play, cls, gx + i * c + c / 2, gy + j * c + c / 2, ball);
            if (j == 6 && i == 8) put(lib, *play, "Asset_Rope", gx + i * c + c / 2, gy + j * c + c / 2, 0.9 * c);
        }
    put(lib, *play, "Asset_Ball_Normal_1", gx + 6 * c + c / 2, 131.5, ball);
    put(lib, *play, "Asset_Ball_Normal_3", gx + 7 * c + c / 2, 131.5, ball);
    put(lib, *play, "Asset_Ball_Normal_0", 136.2, 41, ball);
    put(lib, *play, "Asset_Ball_Side_0", 136.2 + 1.5 * ball, 41, ball);
    for (double x : {52.5, 907.5}) {
        auto bar = put(lib, *play, "Asset_SourmeterBar", x, 320 + 222);
        bar->setRotation(-90);
        bar->setWidth(26);
        bar->setHeight(444);
        bar->gotoAndStop(x < 100 ? 80 : 35);
    }
    if (auto t = put(lib, *play, "Asset_TimeBar", 105, 557)) {
        t->setScaleX(750.0 / t->getBounds(t.get()).width);
        t->setScaleY(13.8 / t->getBounds(t.get()).height);
        t->gotoAndStop(60);
    }
    setText(put(lib, *play, "Asset_TextField_Left", 320, 41, 0, 26), "tfText", "Score: 1250");
    setText(put(lib, *play, "Asset_TextField_Right", 640, 41, 0, 26), "tfText", "Level: 7");
    put(lib, *play, "Asset_Button_Pause", 52, 41, 74);
    put(lib, *play, "Asset_Button_Mute", 907, 41, 74);

    auto paused = make<Sprite>();
    auto snap = BitmapData::create(int(W), int(H), false, 0xFF000000);
    snap->draw(*play);
    paused->addChild(make<Bitmap>(snap, true));
    if (auto win = put(lib, *paused, "Asset_WindowTwoButtons", 126 + 354, 104 + 216, 0, 432)) {
        setText(win, "tfTitle", "Pause");
        setText(std::dynamic_pointer_cast<MovieClip>(win->getChildByName("btnText00")), "tfText", "Resume");
        setText(std::dynamic_pointer_cast<MovieClip>(win->getChildByName("btnText01")), "tfText", "Menu");
    }

    auto scores = make<Sprite>();
    auto mbg = put(lib, *scores, "Asset_Background_Menu", 0, 0);
    for (const char* n : {"mcCompositionBalls", "mcLogoGlimmoraII"}) mbg->getChildByName(n)->setVisible(false);
    auto panel = put(lib, *scores, "Asset_Window_HighScoresNew", W / 2, H / 2, 0, 0.6 * H);
    const char* names[] = {"Ana", "Bruno", "Chiara", "Dev", "Elif", "Empty", "Empty", "Empty", "Empty"};
    const char* pts[] = {"48210", "40150", "31800", "22040", "9600", "0", "0", "0", "0"};
    for (int i = 0; i < 9; ++i) {
        char a[8], b[8];
        std::snprintf(a, sizeof a, "tf%02d", i);
        std::snprintf(b, sizeof b, "tf%02d", i + 9);
        setText(panel, a, names[i]);
        setText(panel, b, pts[i]);
    }
    title(lib, *scores, "High Scores - Classic", 64, W / 2, 64);
    setText(put(lib, *scores, "Asset_Button_Menu", W / 2, 576, 240), "tfText", "Menu");
    put(lib, *scores, "Asset_Button_ArrowLeft", W / 4, 576, 0, 70);
    put(lib, *scores, "Asset_Button_ArrowRight", 3 * W / 4, 576, 0, 70);

    // Menu screens with a panel, a title and the Menu button.
    auto panelScreen = [&](const std::string& cls, double hShare, const std::string& heading) {
        auto screen = make<Sprite>();
        auto b = put(lib, *screen, "Asset_Background_Menu", 0, 0);
        for (const char* n : {"mcCompositionBalls", "mcLogoGlimmoraII"}) b->getChildByName(n)->setVisible(false);
        auto p = put(lib, *screen, cls, W / 2, H / 2, 0, hShare * H);
        double ph = p->height();
        title(lib, *screen, heading, 64, W / 2, (H - ph) / 4);
        setText(put(lib, *screen, "Asset_Button_Menu", W / 2, H - (H - ph) / 4, 240), "tfText", "Menu");
        return std::make_pair(screen, p);
    };
    auto [instr1, p1] = panelScreen("Asset_Panel_Instruction_1", 0.75, "Instructions");
    auto [instr2, p2] = panelScreen("Asset_Panel_Instruction_2", 0.75, "Instructions");
    auto [about, pa] = panelScreen("Asset_Window_About", 0.6, "About");
    setText(pa, "tf00", "Glimmora II<br><br>Version 1.0.3<br>Telvari Games<br>2026<br><br>support@example.com");
    // Windows over the play screen, sized to the board.
    auto overPlay = [&](const std::string& cls, const std::string& title, const std::vector<std::string>& buttons) {
        auto screen = make<Sprite>();
        screen->addChild(make<Bitmap>(snap, true));
        auto w = put(lib, *screen, cls, 126 + 354, 104 + 216, 0, cls.rfind("Asset_Help", 0) == 0 ? 0.7 * 432 : 432);
        if (!title.empty()) setText(w, "tfTitle", title);
        for (size_t i = 0; i < buttons.size(); ++i)
            setText(std::dynamic_pointer_cast<MovieClip>(w->getChildByName("btnText0" + std::to_string(i))), "tfText", buttons[i]);
        return std::make_pair(screen, w);
    };
    auto [help, hw] = overPlay("Asset_HelpTapToDropBall", "", {"Ok"});
    auto [objective, ow] = overPlay("Asset_WindowObjective", "Fill the Right Bar by matching balls of the same color!", {"Start"});
    put(lib, *ow, "Asset_Objective_Sourmeter", 0, 0, 360);
    auto [enter, ew] = overPlay("Asset_WindowEnterScore", "Game Over", {"Ok"});
    setText(ew, "tfEnterText", "Player");

    // The splash: the maker's logo on white, 0.3 of the width.
    auto splash = make<Sprite>();
    auto white = BitmapData::create(int(W), int(H), false, 0xFFFFFFFF);
    splash->addChild(make<Bitmap>(white, true));
    put(lib, *splash, "Asset_Logo_Telvari", W / 2, H / 2, 0.3 * W);
    // The level choice: 8 x 5 level buttons, the first twelve unlocked.
    auto levels = make<Sprite>();
    auto lbg = put(lib, *levels, "Asset_Background_Menu", 0, 0);
    for (const char* n : {"mcCompositionBalls", "mcLogoGlimmoraII"}) lbg->getChildByName(n)->setVisible(false);
    title(lib, *levels, "Choose Level", 64, W / 2, 68);
    for (int i = 0; i < 40; ++i) {
        auto b = put(lib, *levels, "Asset_Button_SelLevel", 91 + 111 * (i % 8), 160 + 80 * (i / 8), 0, 48);
        setText(b, "tfText", std::to_string(i + 1));
        if (i >= 12) b->setAlpha(0.5);
    }
    setText(put(lib, *levels, "Asset_Button_Menu", W / 2, 580, 240), "tfText", "Menu");

    auto [complete, cw] = overPlay("Asset_WindowOneButton", "Level Complete", {"Next"});
    auto [congrats, gw] = overPlay("Asset_WindowOneButtonSmall", "Congratulations<br>You have complete<br>all the levels!!", {"Menu"});
    (void)cw;
    (void)gw;
    // The mode choice: five mode buttons on the menu grid and the back icon.
    auto modes = make<Sprite>();
    auto mdbg = put(lib, *modes, "Asset_Background_Menu", 0, 0);
    for (const char* n : {"mcCompositionBalls", "mcLogoGlimmoraII"}) mdbg->getChildByName(n)->setVisible(false);
    title(lib, *modes, "Choose Mode", 64, W / 2, 0.2 * H);
    const char* modeNames[] = {"CLASSIC", "ADVENTURE", "PUZZLE", "ARCADE", "ACTION"};
    const double cells[][2] = {{0, -0.5}, {1, -0.5}, {2, -0.5}, {0.5, 1}, {1.5, 1}};
    for (int i = 0; i < 5; ++i)
        setText(put(lib, *modes, "Asset_Button_Menu", 172 + cells[i][0] * 307, 384 + cells[i][1] * 96, 240), "tfText", modeNames[i]);
    put(lib, *modes, "Asset_Menu_Button_Back", 60, H - 60, 76);

    int k = 0;
    for (auto* screen : {menu.get(), play.get(), paused.get(), scores.get(), instr1.get(), instr2.get(), help.get(),
                         objective.get(), enter.get(), about.get(), splash.get(), levels.get(), complete.get(),
                         congrats.get(), modes.get()}) {
        sheet->draw(*screen, Matrix::translation((k % 3) * W, (k / 3) * H));
        ++k;
    }
    (void)p1;
    (void)p2;
    (void)hw;
    std::string file = std::string(out) + "/art-screens.png";
    ASSERT_TRUE(writePNG(*sheet, file));
    std::cout << "screens: " << file << "\n";
}
