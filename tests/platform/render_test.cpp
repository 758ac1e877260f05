// Drawing the display list: chosen pixels of small scenes, the headless backend, pictures.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <sstream>

#include "platform/library.h"
#include "platform/render.h"
#include "platform/runtime.h"
#include "temp_dir.h"
#include "trace_capture.h"

using namespace rt;

namespace {

// A filled rectangle without an outline, in the shape's own coordinates. The colour is 0xRRGGBB;
// opacity goes in separately as 0 to 1.
std::shared_ptr<Shape> rect(double x, double y, double w, double h, uint32_t rgb, double alpha = 1) {
    auto s = make<Shape>();
    s->graphics().beginFill(rgb, alpha);
    s->graphics().drawRect(x, y, w, h);
    s->graphics().endFill();
    return s;
}

// One expected pixel: its place in the bitmap, its colour as 0xAARRGGBB and a name for the failure
// message.
struct Px {
    int x, y;
    uint32_t argb;
    const char* what;
};

// Compares each channel within tolerance, so rounding does not fail a test: half of 255 is 127.5,
// and both 7F and 80 pass for 80. A mismatch does not stop the loop, so one run shows all wrong
// pixels.
void expectPixels(const BitmapData& bmp, std::initializer_list<Px> px, int tolerance = 2) {
    for (const auto& p : px) {
        uint32_t got = bmp.getPixel32(p.x, p.y);
        bool ok = true;
        // The shifts 0, 8, 16 and 24 pick blue, green, red and alpha. Comparing whole numbers
        // would not do: 0x0100 and 0x00FF differ by one, yet their channels differ by 1 and 255.
        for (int sh = 0; sh < 32; sh += 8)
            ok = ok && std::abs(int((got >> sh) & 0xFF) - int((p.argb >> sh) & 0xFF)) <= tolerance;
        char buf[64];
        std::snprintf(buf, sizeof buf, "got %08X want %08X", got, p.argb);
        EXPECT_TRUE(ok) << p.what << " at " << p.x << "," << p.y << ": " << buf;
    }
}

// Binary mode keeps picture bytes unchanged. A file that cannot be opened gives an empty string.
std::string readAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

}  // namespace

// Each object has its own part of the 120 by 60 target, so a wrong pixel points at one feature.
TEST(Render, SceneOfShapesBitmapsAlphaTintAndTransforms) {
    auto root = make<Sprite>();
    root->addChild(rect(0, 0, 20, 20, 0xFF0000));  // red square at the origin

    auto half = make<Sprite>();  // a container at half alpha holding blue
    // The alpha belongs to the container, so the child has to inherit it. Over the transparent
    // target the blue stays full and only the alpha halves, giving 800000FF.
    half->setAlpha(0.5);
    half->setX(30);
    half->addChild(rect(0, 0, 10, 10, 0x0000FF));
    root->addChild(half);

    auto green = BitmapData::create(4, 4, true, 0xFF00FF00);
    // At scale 2 from x 50, source pixel (3,3) covers x 56 to 58 and y 6 to 8, which is why (57,7)
    // is checked below.
    green->setPixel32(3, 3, 0x00000000);  // one transparent corner
    auto bmp = make<Bitmap>(green);
    bmp->setX(50);
    bmp->setScaleX(2);
    bmp->setScaleY(2);
    root->addChild(bmp);

    auto tinted = rect(0, 0, 10, 10, 0xFFFFFF);
    tinted->setX(70);
    // Replaces the white fill's colour but leaves its alpha.
    tinted->colorTransform.setColor(0x00FF00);
    root->addChild(tinted);

    // Centred on its own origin, so the rotation turns it in place around (90,10). Its corners
    // then reach about 7.07 pixels up, down and sideways: (90,5) is covered, while (85,5), inside
    // the unrotated square, is not.
    auto rotated = rect(-5, -5, 10, 10, 0xFFFF00);
    rotated->setX(90);
    rotated->setY(10);
    rotated->setRotation(45);
    root->addChild(rotated);

    auto hidden = rect(100, 40, 10, 10, 0xFF00FF);
    hidden->setVisible(false);
    root->addChild(hidden);

    auto rounded = make<Shape>();
    // A line of width 2 is centred on the edge and covers x from -1 to 1, so the pixel column at 0
    // is fully black halfway down.
    rounded->graphics().lineStyle(2, 0x000000);
    // Runs from red at x 0 to blue at x 40. Around x 6 it is some 15% along, with red near 217 and
    // blue near 38; the tolerance of 20 below takes in the gap to the listed E9 and 1A.
    rounded->graphics().beginLinearGradientFill({{0, 0xFF0000, 1}, {1, 0x0000FF, 1}}, 0, 0, 40, 0);
    rounded->graphics().drawRoundRect(0, 30, 40, 20, 16, 16);
    rounded->graphics().endFill();
    root->addChild(rounded);

    auto target = BitmapData::create(120, 60, true, 0x00000000);
    target->draw(*root);
    expectPixels(*target, {
                              {10, 10, 0xFFFF0000, "red square"},
                              {25, 10, 0x00000000, "gap"},
                              {35, 5, 0x800000FF, "half-alpha blue"},
                              {52, 2, 0xFF00FF00, "scaled bitmap"},
                              {57, 7, 0x00000000, "its transparent corner, scaled"},
                              {75, 5, 0xFF00FF00, "white tinted green"},
                              {90, 10, 0xFFFFFF00, "rotated centre"},
                              {90, 5, 0xFFFFFF00, "rotated corner reaches up"},
                              {85, 5, 0x00000000, "rotated corner cut off"},
                              {105, 45, 0x00000000, "hidden object"},
                              {0, 30, 0x00000000, "outside the rounded corner"},
                              {0, 40, 0xFF000000, "the outline"},
                              {6, 40, 0xFFE9001A, "gradient near red"},
                              {34, 40, 0xFF1A00E9, "gradient near blue"},
                          },
                 20);

    // Drawn through a matrix: the source's own transform is ignored, m applies.
    auto small = BitmapData::create(10, 10, true, 0);
    auto moved = rect(0, 0, 2, 2, 0xFF0000);
    moved->setX(100);
    // Scale 2 and offset 3 put the 2 by 2 square at 3 to 7 on both axes. Had its own x of 100
    // counted, it would fall outside this 10-pixel bitmap.
    small->draw(*moved, Matrix{2, 0, 0, 2, 3, 3});
    expectPixels(*small, {{4, 4, 0xFFFF0000, "scaled by m"}, {7, 7, 0, "beyond 2x2 * 2"}, {2, 2, 0, "before"}});
}

// A zero scale flattens an object to nothing and gives a matrix with no inverse. The green square
// is added last to show that drawing goes on past such objects.
TEST(Render, ObjectsAtScaleZeroDoNotStopTheFrame) {
    auto root = make<Sprite>();
    auto flat = make<Bitmap>(BitmapData::create(4, 4, true, 0xFFFF0000));
    flat->setScaleX(0);
    root->addChild(flat);
    auto squashed = rect(0, 0, 4, 4, 0xFF0000);
    squashed->setScaleY(0);
    root->addChild(squashed);
    root->addChild(rect(5, 5, 4, 4, 0x00FF00));
    auto target = BitmapData::create(10, 10, true, 0);
    target->draw(*root);
    expectPixels(*target, {{6, 6, 0xFF00FF00, "drawn after them"}, {1, 1, 0, "nothing of them"}});
    target->draw(*root, Matrix{std::nan(""), 0, 0, 1, 0, 0});  // a NaN draw matrix draws nothing
    // The target was not cleared, so the green here is left from the first draw; the second must
    // neither add to it nor erase it.
    expectPixels(*target, {{6, 6, 0xFF00FF00, "still there"}, {1, 1, 0, "still nothing"}});
}

TEST(Render, CachedArtFollowsContentChangesAndMasksClip) {
    auto shape = rect(0, 0, 10, 10, 0xFF0000);
    auto target = BitmapData::create(20, 20, true, 0);
    target->draw(*shape);
    expectPixels(*target, {{5, 5, 0xFFFF0000, "first"}});
    // The same shape gets new drawing commands, so a picture kept from the first draw must not be
    // used again.
    shape->graphics().clear();
    shape->graphics().beginFill(0x0000FF);
    shape->graphics().drawCircle(5, 5, 4);
    // draw() paints over what is there. Without this the old red would still show at (0,0),
    // outside the circle.
    target->fillRect(target->rect(), 0);
    target->draw(*shape);
    expectPixels(*target, {{5, 5, 0xFF0000FF, "redrawn after the change"}, {0, 0, 0, "outside the circle"}});
    target->fillRect(target->rect(), 0);
    // The circle is now centred on (10,10) with radius 8. (12,12) lies inside it but well outside
    // the circle at scale 1, so the check fails if the old size is drawn.
    target->draw(*shape, Matrix::scaling(2, 2));
    expectPixels(*target, {{12, 12, 0xFF0000FF, "at a new scale"}});

    auto holder = make<Sprite>();
    auto content = rect(0, 0, 20, 20, 0x00FF00);
    auto maskShape = rect(0, 0, 5, 20, 0xFFFFFF);
    holder->addChild(content);
    holder->addChild(maskShape);
    // The mask is a child of the holder too, yet it must only clip: (2,10) has to be the content's
    // green, not the mask's white.
    content->mask = maskShape;
    target->fillRect(target->rect(), 0);
    target->draw(*holder);
    expectPixels(*target, {{2, 10, 0xFF00FF00, "inside the mask"}, {10, 10, 0, "masked away"}});

    // A tinted bitmap given a new picture draws the new one, even when the old picture is
    // gone and the new one has its address and version.
    auto tintedBitmap = make<Bitmap>(BitmapData::create(10, 10, true, 0xFFFFFFFF));
    tintedBitmap->colorTransform.redMultiplier = 0.5;
    auto tintHolder = make<Sprite>();
    tintHolder->addChild(tintedBitmap);
    target->fillRect(target->rect(), 0);
    target->draw(*tintHolder);
    expectPixels(*target, {{5, 5, 0xFF80FFFF, "white at half red"}});
    // Letting go of the old picture before making the new one gives the new one a chance to take
    // its memory. Passing the new picture straight in would keep both alive at once.
    tintedBitmap->setBitmapData(nullptr);
    tintedBitmap->setBitmapData(BitmapData::create(10, 10, true, 0xFF000000));
    target->fillRect(target->rect(), 0);
    target->draw(*tintHolder);
    expectPixels(*target, {{5, 5, 0xFF000000, "the new black picture"}});
}

TEST(Render, TextAndSvgPaint) {
    auto tf = make<TextField>();
    TextFormat f;
    f.font = "BankGothic";
    f.size = 30;
    f.color = 0xFF0000;
    tf->setDefaultTextFormat(f);
    tf->setWidth(200);
    tf->setHeight(40);
    tf->setText("HHHH");
    auto target = BitmapData::create(200, 40, true, 0);
    target->draw(*tf);
    // Both counters take fully opaque pixels only. The soft edges of the letters have partial
    // alpha and fall into neither, so other must be exactly 0.
    int red = 0, other = 0;
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 200; ++x) {
            uint32_t p = target->getPixel32(x, y);
            if ((p >> 24) == 0xFF && (p & 0xFFFFFF) == 0xFF0000) ++red;
            else if ((p >> 24) == 0xFF) ++other;
        }
    EXPECT_GT(red, 200);  // solid glyph stems
    EXPECT_EQ(other, 0);
    EXPECT_EQ(target->getPixel32(199, 39), 0u);  // past the text

    // The view box puts the circle's centre at the clip's own origin, and the placement moves that
    // to (10,10). With radius 5 it covers 5 to 15, which leaves (3,3) empty.
    auto lib = ArtLibrary::parse(R"(<library><clip class="Dot"><place x="10" y="10">
        <svg viewBox="-5 -5 10 10"><circle r="5" fill="#00ff00"/></svg></place></clip></library>)",
                                 "", false);
    ASSERT_TRUE(lib);
    auto dot = lib->create("Dot");
    auto t2 = BitmapData::create(20, 20, true, 0);
    t2->draw(*dot);
    expectPixels(*t2, {{10, 10, 0xFF00FF00, "svg centre at its registration point"}, {3, 3, 0, "outside"}});
}

TEST(Render, FiltersDrawAShadowUnderTheObject) {
    auto s = rect(5, 5, 10, 10, 0xFFFFFF);
    Filter shadow;
    // With no blur and a distance of 4 the shadow is a sharp copy at x 9 to 19, under the object
    // at 5 to 15. (17,10) therefore shows shadow alone.
    shadow.blur = 0;
    shadow.distance = 4;
    shadow.angle = 0;  // straight to the right
    shadow.color = 0x000000;
    s->filters.push_back(shadow);
    auto holder = make<Sprite>();
    holder->addChild(s);
    auto target = BitmapData::create(30, 20, true, 0);
    target->draw(*holder);
    expectPixels(*target, {{10, 10, 0xFFFFFFFF, "the object"}, {17, 10, 0xFF000000, "its shadow"}, {2, 10, 0, "none left"}});
}

TEST(Headless, ReportsTheStageAsTheFullScreenUntilATestSetsAnother) {
    Runtime::instance().resetForTests(1920, 1080);
    auto stage = Runtime::instance().stage();
    // Differs from both the reset size and the backend's, so 960 by 640 below can only come from
    // making the backend.
    stage->setFullScreenSize(2560, 1440);
    HeadlessBackend hb(960, 640);
    EXPECT_EQ(stage->fullScreenWidth(), 960);
    EXPECT_EQ(stage->fullScreenHeight(), 640);
    // A layout test of another screen sets it after making the backend, and it stays.
    stage->setFullScreenSize(480, 800);
    // Stepping frames must not put the backend's own size back.
    hb.step(2);
    EXPECT_EQ(stage->fullScreenWidth(), 480);
    EXPECT_EQ(stage->fullScreenHeight(), 800);
}

TEST(Headless, VirtualClockStepsExactFramesAndSnapshotsTheStage) {
    Runtime::instance().resetForTests();
    HeadlessBackend hb;
    int start = hb.now();
    int frames = 0;
    // Not added to the stage, and still expected to hear every frame.
    auto counter = make<Sprite>();
    counter->addEventListener(Event::ENTER_FRAME, counter.get(), [&](Event&) { ++frames; });
    hb.step(24);
    EXPECT_EQ(hb.now() - start, 1000);
    // Makes 2400 frames in all. At 24 a second a frame lasts 41.67 ms; rounding each to 42 would
    // end at 100800 instead of 100000.
    hb.step(24 * 99);
    EXPECT_EQ(hb.now() - start, 100000);  // no drift over many frames
    EXPECT_EQ(frames, 2400);
    hb.advanceClock(5);
    EXPECT_EQ(hb.now() - start, 100005);
    EXPECT_EQ(getTimer(), hb.now());

    auto stage = Runtime::instance().stage();
    auto box = make<Sprite>();
    box->graphics().beginFill(0x3366CC);
    box->graphics().drawRect(0, 0, 100, 50);
    box->setX(200);
    box->setY(100);
    stage->addChild(box);
    double downX = -1, downY = -1;
    box->addEventListener(MouseEvent::MOUSE_DOWN, box.get(), [&](Event& e) {
        auto& me = static_cast<MouseEvent&>(e);
        downX = me.stageX;
        downY = me.stageY;
    });
    // Inside the box, which spans 200 to 300 by 100 to 150. The fractions show that the position
    // reaches the listener unrounded.
    hb.click(250.5, 120.25);
    EXPECT_EQ(downX, 250.5);
    EXPECT_EQ(downY, 120.25);

    auto snap = hb.snapshot();
    ASSERT_EQ(snap->width(), 960);
    ASSERT_EQ(snap->height(), 640);
    expectPixels(*snap, {{250, 120, 0xFF3366CC, "the box"}, {10, 10, 0xFF000000, "the stage's black"}});

    testutil::TempDir dir;
    ASSERT_TRUE(hb.snapshotPNG(dir.file("stage.png")));
    std::string err;
    auto back = decodeImage(readAll(dir.file("stage.png")), &err);
    ASSERT_TRUE(back) << err;
    // Compared exactly, since PNG loses nothing and the pixel is opaque.
    EXPECT_EQ(back->getPixel32(250, 120), 0xFF3366CCu);
}

TEST(Images, DecodeChecksMagicAndSizeBeforeDecoding) {
    testutil::TempDir dir;
    auto pic = BitmapData::create(5, 4, true, 0x80FF0000);
    pic->setPixel32(1, 2, 0xFF00FF00);
    ASSERT_TRUE(writePNG(*pic, dir.file("p.png")));
    std::string png = readAll(dir.file("p.png"));
    std::string err;
    auto back = decodeImage(png, &err);
    ASSERT_TRUE(back) << err;
    EXPECT_EQ(back->width(), 5);
    EXPECT_EQ(back->getPixel32(1, 2), 0xFF00FF00u);
    EXPECT_NEAR(int(back->getPixel32(0, 0) >> 24), 0x80, 1);

    // A header that claims a huge picture is refused before anything is allocated.
    std::string huge = png;
    // The width is a big-endian number after the 8-byte signature and the header chunk's 4-byte
    // length and 4-byte name, hence offset 16. The chunk's checksum no longer matches, but the
    // size is the complaint expected.
    huge[16] = 0x00; huge[17] = 0x01; huge[18] = 0x00; huge[19] = 0x00;  // width 65536
    struct Bad {
        std::string bytes;
        const char* why;
    };
    // A text chunk claiming 0x7FFFFFFF bytes: the decoder used to skip for ever.
    const std::string endless =
        std::string("\x89PNG\r\n\x1A\n\0\0\0\x0DIHDR\0\0\0\x10\0\0\0\x10\x08\x03\0\0\0\x28\x2D\x0F\x53"
                    "\x7F\xFF\xFF\xFFtEXt",
                    41) +
        std::string(16, 'A');
    // Each entry names a piece of the message it must cause. The signature and header chunk take
    // 33 bytes, so 40 ends inside the next chunk, and the final 12 bytes are the whole end chunk.
    // The endless bytes need their explicit length of 41 because they contain zeros. The last
    // entry starts like a JPEG, so it gets past the first check and fails as damaged.
    const Bad bad[] = {{"", "not a PNG"},
                       {"GIF89a....", "not a PNG"},
                       {huge, "too large"},
                       {png.substr(0, 40), "cut short"},
                       {png.substr(0, png.size() - 12), "cut short"},  // no end chunk
                       {endless, "cut short"},
                       {"\xFF\xD8\xFF\xE0", "damaged"}};
    for (const auto& b : bad) {
        std::string e;
        EXPECT_EQ(decodeImage(b.bytes, &e), nullptr) << b.why;
        EXPECT_NE(e.find(b.why), std::string::npos) << e;
    }
    // In place before the call, because a failed write is reported by a trace line as well as by
    // false.
    TraceCapture tc;
    EXPECT_FALSE(writePNG(*pic, dir.file("no/such/dir/x.png")));
    EXPECT_TRUE(tc.contains("cannot write"));
}
