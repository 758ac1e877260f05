// The art library: reading library documents and making instances by class name.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "platform/library.h"
#include "platform/render.h"
#include "platform/svg.h"
#include "glib_log_capture.h"
#include "own_process.h"
#include "temp_dir.h"
#include "trace_capture.h"

using namespace rt;

namespace {

// Shared by two cases. Asset_Button places Asset_Icon, which is defined further down, so a class
// may be used before its definition; Asset_Loop places itself to reach the nesting limit.
const char* kLibrary = R"(<?xml version="1.0"?>
<library>
  <clip class="Asset_Button" frames="3">
    <label frame="1" name="mouse_up"/>
    <label frame="2" name="mouse_over"/>
    <action frame="1">stop</action>
    <place depth="1" name="bg" x="-50" y="-20">
      <svg viewBox="0 0 100 40"><rect width="100" height="40" rx="8" fill="#3070c0"/></svg>
    </place>
    <place depth="2" frames="2-3" name="glow" alpha="0.5">
      <svg viewBox="-10 -10 20 20"><circle r="10" fill="#ffffff"/></svg>
    </place>
    <place depth="3" name="tfText" x="10">
      <text x="-40" y="-10" width="80" height="20" font="BankGothic" size="16" color="#FFFFFF" align="center">Play</text>
    </place>
    <place depth="4" name="icon" matrix="2 0 0 2 5 6"><clip class="Asset_Icon"/></place>
  </clip>
  <clip class="Asset_Icon">
    <place><svg width="10" height="10"><rect width="10" height="10"/></svg></place>
  </clip>
  <clip class="Asset_Loop"><place><clip class="Asset_Loop"/></place></clip>
</library>)";

// external says whether the library may refer to files under base. A function that returns a value
// cannot use ASSERT, so a failed parse is noted here and null goes back to the caller, which has
// to check it.
std::shared_ptr<ArtLibrary> parseOk(const std::string& xml, const std::string& base = "", bool external = true) {
    std::string err;
    auto lib = ArtLibrary::parse(xml, base, external, &err);
    EXPECT_NE(lib, nullptr) << err;
    return lib;
}

}  // namespace

TEST(ArtLibrary, ClipsCarryFramesLabelsActionsAndPlacements) {
    auto lib = parseOk(kLibrary);
    ASSERT_TRUE(lib);
    EXPECT_TRUE(lib->hasClass("Asset_Button"));
    EXPECT_FALSE(lib->hasClass("Asset_Nope"));

    auto clip = lib->createClip("Asset_Button");
    ASSERT_TRUE(clip);
    EXPECT_EQ(clip->className(), "Asset_Button");
    EXPECT_EQ(clip->totalFrames(), 3);
    // Frames count from 1, as in the document.
    EXPECT_EQ(clip->currentLabels(), (std::vector<FrameLabel>{{"mouse_up", 1}, {"mouse_over", 2}}));
    EXPECT_FALSE(clip->isPlaying());  // "stop" on frame 1

    auto bg = clip->getChildByName("bg");
    ASSERT_TRUE(bg);
    EXPECT_NE(dynamic_cast<SvgGraphic*>(bg.get()), nullptr);
    // The placement's offset becomes the child's position, while the viewBox 0 0 100 40 gives its
    // size; together they make the bounds checked below.
    EXPECT_EQ(bg->x(), -50);
    // Bounds come from the content: the viewBox in the clip's space.
    EXPECT_EQ(clip->getChildByName("bg")->getBounds(clip.get()), (Rectangle{-50, -20, 100, 40}));
    EXPECT_EQ(clip->getChildByName("glow"), nullptr);  // frames 2-3 only

    auto tf = std::dynamic_pointer_cast<TextField>(clip->getChildByName("tfText"));
    ASSERT_TRUE(tf);
    EXPECT_EQ(tf->text(), "Play");
    EXPECT_EQ(tf->x(), -30);  // box x plus placement x
    // The placement has no y, which counts as 0, so the box's own -10 remains.
    EXPECT_EQ(tf->y(), -10);
    EXPECT_EQ(tf->width(), 80);
    EXPECT_EQ(tf->getTextFormat().font, "BankGothic");
    EXPECT_EQ(tf->getTextFormat().color, 0xFFFFFFu);
    EXPECT_EQ(tf->getTextFormat().align, TextAlign::CENTER);

    auto icon = std::dynamic_pointer_cast<MovieClip>(clip->getChildByName("icon"));
    ASSERT_TRUE(icon);
    EXPECT_EQ(icon->className(), "Asset_Icon");
    // The six numbers of the attribute go into the matrix in the same order, the last two being
    // the offset.
    EXPECT_EQ(icon->matrix(), (Matrix{2, 0, 0, 2, 5, 6}));
    // The icon is 10 by 10, doubled by the matrix to 20 by 20 and moved to 5, 6.
    EXPECT_EQ(icon->getBounds(clip.get()), (Rectangle{5, 6, 20, 20}));

    // Going to the label's frame, 2, brings in the placement that covers frames 2 to 3, so the
    // lookup that gave null above now succeeds.
    clip->gotoAndStop("mouse_over");
    auto glow = clip->getChildByName("glow");
    ASSERT_TRUE(glow);
    EXPECT_DOUBLE_EQ(glow->alpha(), 0.5);
    // The viewBox starts at -10, -10, so the circle is centred on the clip's origin without any
    // placement offset.
    EXPECT_EQ(glow->getBounds(clip.get()), (Rectangle{-10, -10, 20, 20}));

    // Every instantiation is a new object.
    auto again = lib->create("Asset_Button");
    ASSERT_TRUE(again);
    EXPECT_NE(again.get(), clip.get());
    // The children are new too: moving or changing one instance's bg leaves the other's alone.
    EXPECT_NE(std::static_pointer_cast<MovieClip>(again)->getChildByName("bg").get(), bg.get());
}

TEST(ArtLibrary, MissingClassesAndSelfNestingAreLoggedNotFatal) {
    auto lib = parseOk(kLibrary);
    ASSERT_TRUE(lib);
    TraceCapture tc;
    EXPECT_EQ(lib->create("Asset_Nope"), nullptr);
    EXPECT_EQ(lib->createClip("Asset_Nope"), nullptr);
    EXPECT_EQ(lib->createBitmapData("Asset_Nope"), nullptr);
    EXPECT_TRUE(tc.contains("class \"Asset_Nope\" does not exist"));
    // A clip that contains itself stops at a nesting limit.
    auto loop = lib->createClip("Asset_Loop");
    // The outer clip is still returned; only the nesting inside it is cut off.
    EXPECT_NE(loop, nullptr);
    EXPECT_TRUE(tc.contains("nests too deeply"));
}

TEST(ArtLibrary, DocumentsThatDoNotParseGiveNull) {
    // Empty input, plain text, an unclosed tag, two roots, text after the root, and a well-formed
    // document whose root has the wrong name.
    const char* cases[] = {
        "",
        "not xml at all",
        "<library><clip class=\"A\"></library>",
        "<library/><library/>",
        "<library/>trailing text",
        "<other/>",
    };
    for (const char* xml : cases) {
        TraceCapture tc;
        std::string err;
        EXPECT_EQ(ArtLibrary::parse(xml, "", true, &err), nullptr) << xml;
        // A failure is told twice, to the caller through err and to the trace, so a caller that
        // passes no err still leaves a line in the log.
        EXPECT_FALSE(err.empty()) << xml;
        EXPECT_TRUE(tc.contains("does not parse")) << xml;
    }
}

TEST(ArtLibrary, BadEntriesAreSkippedAndTheRestKept) {
    TraceCapture tc;
    auto lib = parseOk(R"(<library>
        <clip><place><svg width="1" height="1"/></place></clip>
        <clip class="Good" frames="2">
          <place frames="zero"><svg width="1" height="1"/></place>
          <place><unknown/></place>
          <place name="ok" alpha="half"><svg width="4" height="4"><rect width="4" height="4"/></svg></place>
        </clip>
      </library>)");
    ASSERT_TRUE(lib);
    // A clip without a class name could never be asked for, so the whole entry is dropped.
    EXPECT_EQ(lib->classNames(), (std::vector<std::string>{"Good"}));
    auto c = lib->createClip("Good");
    ASSERT_TRUE(c);
    // Of three placements one is left: an unreadable frame range or unknown content costs the
    // placement.
    EXPECT_EQ(c->numChildren(), 1);
    // An unreadable alpha costs only the attribute, which falls back to 1; the placement itself
    // stays.
    EXPECT_DOUBLE_EQ(c->getChildByName("ok")->alpha(), 1);
    EXPECT_TRUE(tc.contains("not a number"));
    EXPECT_TRUE(tc.contains("without a class"));
}

TEST(ArtLibrary, BitmapClassesAndExternalReferences) {
    testutil::TempDir dir;
    // Width and height differ, so a swap of the two would show in the checks below. The colour is
    // opaque red, with alpha in the top byte.
    auto red = BitmapData::create(3, 2, true, 0xFFFF0000);
    ASSERT_TRUE(writePNG(*red, dir.file("red.png")));
    // Pic shows the same picture twice, once by file name and once through the bitmap class, and
    // both must give the same result.
    const std::string xml = R"(<library>
        <bitmap class="Red" file="red.png"/>
        <sound class="Pop" file="pop.ogg"/>
        <clip class="Pic"><place name="p"><image file="red.png"/></place><place name="q"><image class="Red"/></place></clip>
      </library>)";

    auto lib = parseOk(xml, dir.path(), true);
    ASSERT_TRUE(lib);
    // The name is joined to the base folder. No pop.ogg exists here, so a sound's path is given
    // without the file being opened.
    EXPECT_EQ(lib->soundPath("Pop"), dir.file("pop.ogg"));
    {
        TraceCapture tc;
        // The class exists, so the trace must give the real reason and not call it missing.
        EXPECT_EQ(lib->create("Pop"), nullptr);  // a sound has no display object
        EXPECT_TRUE(tc.contains("is a sound"));
    }
    auto bmp = std::dynamic_pointer_cast<Bitmap>(lib->create("Red"));
    ASSERT_TRUE(bmp);
    EXPECT_EQ(bmp->className(), "Red");
    ASSERT_TRUE(bmp->bitmapData());
    EXPECT_EQ(bmp->bitmapData()->width(), 3);
    EXPECT_EQ(bmp->bitmapData()->getPixel32(1, 1), 0xFFFF0000u);
    // Each instance has its own pixels.
    auto a = lib->createBitmapData("Red"), b = lib->createBitmapData("Red");
    a->setPixel32(0, 0, 0xFF00FF00);
    // Painting one copy green leaves the other red, so a caller may draw into what it gets.
    EXPECT_EQ(b->getPixel32(0, 0), 0xFFFF0000u);
    auto pic = lib->createClip("Pic");
    ASSERT_TRUE(pic);
    for (const char* n : {"p", "q"}) {
        auto child = std::dynamic_pointer_cast<Bitmap>(pic->getChildByName(n));
        ASSERT_TRUE(child && child->bitmapData()) << n;
        // The bounds are the picture's own 3 by 2 pixels, as neither placement has an offset or
        // scale.
        EXPECT_EQ(child->getBounds(pic.get()), (Rectangle{0, 0, 3, 2})) << n;
    }

    // A library from outside refers to no file at all.
    TraceCapture tc;
    // The same document with external off: the entries that name files are refused one by one and
    // the library still parses.
    auto closed = parseOk(xml, dir.path(), false);
    ASSERT_TRUE(closed);
    EXPECT_FALSE(closed->hasClass("Red"));
    EXPECT_EQ(closed->soundPath("Pop"), "");
    EXPECT_TRUE(tc.contains("refused"));
    auto closedPic = closed->createClip("Pic");
    ASSERT_TRUE(closedPic);
    // Holds whether p is absent or is some other kind of object; what counts is that no picture
    // was loaded.
    EXPECT_EQ(dynamic_cast<Bitmap*>(closedPic->getChildByName("p").get()), nullptr);
}

// Pixels of the picture that are not fully transparent.
static int paintedPixels(const BitmapData& bmp) {
    int n = 0;
    // Alpha is the top byte, so shifting by 24 leaves zero exactly for fully transparent pixels.
    for (int y = 0; y < bmp.height(); ++y)
        for (int x = 0; x < bmp.width(); ++x)
            if (bmp.getPixel32(x, y) >> 24) ++n;
    return n;
}

TEST(ArtLibrary, AFontNameThatIsNotUtf8IsRefusedAndTheTextDrawsInTheDefaultFont) {
    testutil::TempDir dir;
    const std::string file = dir.file("bad_font.xml");
    // The bytes FF and FE occur nowhere in valid UTF-8. The G after them ends the hex escape,
    // which a letter from a to f would have extended. The temporary stream closes at the end of
    // the statement, so the file is complete before it is loaded.
    std::ofstream(file) << "<library><clip class=\"Label\"><place name=\"tf\">"
                           "<text width=\"120\" height=\"40\" font=\"Bank\xff\xfeGothic\" size=\"24\">Play</text>"
                           "</place></clip></library>";
    auto lib = std::make_shared<ArtLibrary>();
    TraceCapture tc;
    // Counts from this point on, so it has to exist before the library is loaded and the text
    // drawn.
    GlibLogCapture pango;
    ASSERT_TRUE(lib->loadFile(file));
    // The message names the file and the clip, so the bad entry can be found among many libraries.
    EXPECT_TRUE(tc.contains("\"" + file + "\", clip \"Label\": a font name that is not UTF-8 is refused"));
    auto clip = lib->createClip("Label");
    ASSERT_TRUE(clip);
    auto tf = std::dynamic_pointer_cast<TextField>(clip->getChildByName("tf"));
    ASSERT_TRUE(tf);
    // Only the font name is replaced; the text field and its words are kept.
    EXPECT_EQ(tf->getTextFormat().font, "_sans");
    auto target = BitmapData::create(120, 40, true, 0);
    target->draw(*clip);
    // A loose lower limit, since the exact number of painted pixels depends on the fonts
    // installed.
    EXPECT_GT(paintedPixels(*target), 50);
    EXPECT_EQ(pango.count(), 0);
}

// The main library loads once per run, so the case runs in a process of its own.
TEST(ArtLibrary, MainLoadsEveryLibraryOfTheAssetsFolder) {
    testutil::TempDir dir;
    std::filesystem::create_directories(dir.file("art"));
    std::ofstream(dir.file("art/a.xml")) << "<library><clip class=\"FromA\"/></library>";
    std::ofstream(dir.file("art/b.xml")) << "<library><clip class=\"FromB\"><place><clip class=\"FromA\"/></place></clip></library>";
    // The content is a valid library, so only the file's extension keeps it out.
    std::ofstream(dir.file("art/notes.txt")) << "<library><clip class=\"NotLoaded\"/></library>";
    // The DISABLED_ prefix keeps the inner case out of ordinary runs, where its environment is not
    // set. The folder is passed twice: once for the code under test and once for the inner case to
    // compare with.
    auto run = testutil::runInOwnProcess("ArtLibrary.DISABLED_MainFromTheAssetsFolder",
                                         "GLIMMORA_ASSETS='" + dir.path() + "' EXPECTED_ASSETS='" + dir.path() + "'",
                                         dir.file("main.log"));
    EXPECT_EQ(run.status, 0) << run.log;
}

// The case above, in its own process.
TEST(ArtLibrary, DISABLED_MainFromTheAssetsFolder) {
    // Set by the case that starts this process; without it there is nothing to compare the folder
    // with.
    const char* expected = std::getenv("EXPECTED_ASSETS");
    ASSERT_TRUE(expected);
    EXPECT_EQ(assetsDir(), expected);
    auto lib = ArtLibrary::main();
    EXPECT_TRUE(lib->hasClass("FromA"));
    EXPECT_TRUE(lib->hasClass("FromB"));
    EXPECT_FALSE(lib->hasClass("NotLoaded"));
    // Nested classes resolve across the merged files.
    auto b = lib->createClip("FromB");
    ASSERT_TRUE(b);
    ASSERT_EQ(b->numChildren(), 1);
    EXPECT_EQ(b->getChildAt(0)->className(), "FromA");
    // Later calls give the same object, so everything that asks for the main library shares one.
    EXPECT_EQ(ArtLibrary::main(), lib);
}

TEST(ArtLibrary, SvgOfAClosedLibraryLoadsNothingFromOutside) {
    testutil::TempDir dir;
    auto red = BitmapData::create(8, 8, true, 0xFFFF0000);
    ASSERT_TRUE(writePNG(*red, dir.file("red.png")));
    // The picture is named inside the SVG, so it is the SVG's own loading that is tested here, not
    // the library's <image> entries.
    auto xmlFor = [&](const std::string& href) {
        return "<library><clip class=\"Pic\"><place><svg width=\"8\" height=\"8\">"
               "<image href=\"" + href + "\" width=\"8\" height=\"8\"/></svg></place></clip></library>";
    };
    struct Case {
        std::string href;
        bool external;
        // Colour of a pixel in the middle of the drawing; 0 means that nothing was painted there.
        uint32_t expect;
    };
    const Case cases[] = {
        {"red.png", true, 0xFFFF0000},                      // beside the library file: shown
        {"red.png", false, 0},                              // closed library: nothing
        {"file://" + dir.file("red.png"), false, 0},        // not even by absolute URL
    };
    for (const auto& c : cases) {
        auto lib = ArtLibrary::parse(xmlFor(c.href), dir.path(), c.external);
        ASSERT_TRUE(lib) << c.href;
        auto pic = lib->create("Pic");
        ASSERT_TRUE(pic);
        auto target = BitmapData::create(8, 8, true, 0);
        target->draw(*pic);
        EXPECT_EQ(target->getPixel32(4, 4), c.expect) << c.href << " external=" << c.external;
    }
}

// Art from the network whose drawing could cost seconds or hundreds of megabytes: its
// placement is refused with a line saying why; the same SVG in the game's own art is kept.
TEST(ArtLibrary, CostlySvgFromOutsideIsRefused) {
    // Wraps the inner SVG in the given number of groups, to make depth without adding anything
    // visible.
    auto nested = [](const std::string& inner, int levels) {
        std::string g;
        for (int i = 0; i < levels; ++i) g += "<g>";
        g += inner;
        for (int i = 0; i < levels; ++i) g += "</g>";
        return g;
    };
    // Each level uses the one below ten times: 10^5 rectangles from a few hundred bytes.
    std::string fanOut = "<defs><rect id=\"l0\" width=\"1\" height=\"1\"/>";
    for (int level = 1; level <= 5; ++level) {
        fanOut += "<g id=\"l" + std::to_string(level) + "\">";
        for (int i = 0; i < 10; ++i) fanOut += "<use href=\"#l" + std::to_string(level - 1) + "\"/>";
        fanOut += "</g>";
    }
    // What stands in <defs> is not drawn by itself; this last <use> sets off the expansion, ten
    // times at each of five levels.
    fanOut += "</defs><use href=\"#l5\"/>";
    const char* png1x1 =
        "iVBORw0KGgoAAAANSUhEUgAAAAEAAAABCAYAAAAfFcSJAAAADUlEQVR42mP8z8DwHwAFBQIAX8jx0gAAAABJRU5ErkJggg==";
    struct Case {
        const char* what;
        std::string body;
        const char* why;  // "" when the art is drawn from outside too
    };
    // Filters come in three forms, since each needs its own check: an attribute, a style property
    // in capitals, and a style sheet wrapped in CDATA. The last row has plain uses with both
    // spellings of href and must be kept, so that the limits do not refuse ordinary art.
    const std::vector<Case> cases = {
        {"a filter", "<filter id=\"f\"><feGaussianBlur stdDeviation=\"40\"/></filter>"
                     "<rect width=\"10\" height=\"10\" filter=\"url(#f)\"/>", "filters"},
        {"a filter in a style", "<rect width=\"10\" height=\"10\" style=\"FILTER: blur(9px)\"/>", "filters"},
        {"a filter in a style sheet", "<style>rect { <![CDATA[filter: blur(9px)]]> }</style><rect width=\"10\" height=\"10\"/>",
         "filters"},
        {"an embedded picture",
         std::string("<image width=\"10\" height=\"10\" href=\"data:image/png;base64,") + png1x1 + "\"/>",
         "embedded pictures"},
        {"a <use> fan-out", fanOut, "elements once its <use>s are expanded"},
        {"a <use> that contains itself", "<g id=\"a\"><rect width=\"1\" height=\"1\"/><use href=\"#a\"/></g>",
         "contains itself"},
        {"deep nesting", nested("<rect width=\"1\" height=\"1\"/>", 220), "nested too deeply"},
        {"a few uses", "<rect id=\"r\" width=\"2\" height=\"2\"/><use href=\"#r\" x=\"3\"/><use xlink:href=\"#r\" x=\"6\"/>",
         ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string xml = "<library><clip class=\"Art\"><place><svg viewBox=\"0 0 10 10\">" + c.body +
                                "</svg></place></clip></library>";
        // Goes in as the parameter that allows external files, so one flag decides both that and
        // whether these limits apply.
        for (bool own : {false, true}) {
            TraceCapture tc;
            auto lib = ArtLibrary::parse(xml, "", own);
            ASSERT_TRUE(lib);
            // An empty reason marks art that is accepted from either source.
            const bool drawn = own || !*c.why;
            // The clip remains in the library in both cases; refused art leaves it with no
            // placement.
            EXPECT_EQ(lib->clipDefinition("Art")->placements.size(), drawn ? 1u : 0u) << "own art: " << own;
            if (!drawn) {
                EXPECT_TRUE(tc.contains("art from outside the game: ") && tc.contains(c.why));
            }
        }
    }
}

// Art from outside is rasterised at most MAX_OUTSIDE_RASTER_SIDE pixels a side, however
// large it is shown: drawn 4000 pixels wide, its edge comes out soft; the game's own art
// stays sharp at that size.
TEST(ArtLibrary, SvgFromOutsideIsRasterisedAtABoundedSize) {
    // The rectangle fills the left half of a view 100 wide, so its right edge is at 50 and lands
    // on pixel 2000 once scaled by 40.
    const std::string xml = "<library><clip class=\"Half\"><place><svg viewBox=\"0 0 100 10\">"
                            "<rect width=\"50\" height=\"10\" fill=\"#000000\"/></svg></place></clip></library>";
    for (bool own : {true, false}) {
        auto lib = ArtLibrary::parse(xml, "", own);
        auto art = lib->create("Half");
        ASSERT_TRUE(art);
        auto target = BitmapData::create(4000, 40, true, 0);
        target->draw(*art, Matrix::scaling(40, 4));
        int partial = 0;
        // Looks at 100 pixels on either side of that edge and counts those partly covered. A
        // picture drawn at full size has at most two; one enlarged from a smaller raster spreads
        // the edge over three or more.
        for (int x = 1900; x < 2100; ++x) {
            const uint32_t a = target->getPixel32(x, 20) >> 24;
            if (a != 0 && a != 255) ++partial;
        }
        // Pixel 1000 is in the middle of the filled half and must be opaque for both, so a soft
        // edge is not confused with art that was drawn faintly.
        EXPECT_EQ(target->getPixel32(1000, 20) >> 24, 255u);
        if (own) EXPECT_LE(partial, 2) << "own art";
        else EXPECT_GE(partial, 3) << "art from outside";
    }
}

TEST(SvgDocument, OwnArtWithAViewBoxHasTheBoundsLibrsvgReadsAndDrawsTheSame) {
    // Outside art is read by librsvg at once; our own with a plain viewBox when first drawn.
    const std::string text = "<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"-131.16, -10.08 230.1 261.92\">"
                             "<circle cx=\"-16\" cy=\"120\" r=\"100\" fill=\"#36c\"/></svg>";
    auto read = SvgDocument::parse(text, "", nullptr, SvgSource::OUTSIDE);
    auto own = SvgDocument::parse(text, "", nullptr, SvgSource::OWN);
    ASSERT_TRUE(read && own);
    // The values are compared exactly. The viewBox mixes commas and spaces and has negative and
    // decimal numbers, so both ways of reading it must agree on all of these.
    EXPECT_EQ(own->bounds().x, read->bounds().x);
    EXPECT_EQ(own->bounds().y, read->bounds().y);
    EXPECT_EQ(own->bounds().width, read->bounds().width);
    EXPECT_EQ(own->bounds().height, read->bounds().height);
    // Each document gets its own blank target. The shift by 132, 11 brings the view's corner at
    // -131.16, -10.08 just inside it, and 240 by 280 is large enough for the whole view.
    auto picture = [](const std::shared_ptr<SvgDocument>& doc) {
        auto target = BitmapData::create(240, 280, true, 0);
        target->draw(*make<SvgGraphic>(doc), Matrix::translation(132, 11));
        return std::vector<uint32_t>(target->data(), target->data() + 240 * 280);
    };
    const auto drawn = picture(own);
    EXPECT_TRUE(drawn == picture(read));
    // Guards against two blank pictures passing as equal. The circle's centre -16, 120 moves to
    // 116, 131, and the index is row 130, column 116, one row above it.
    EXPECT_NE(drawn[size_t(130) * 240 + 116], 0u) << "the circle is drawn";

    // Not an <svg>, or no usable viewBox: read at once, and refused when it does not parse.
    EXPECT_EQ(SvgDocument::parse("<svg viewBox=\"0 0 10 10\"><rect", "", nullptr, SvgSource::OWN), nullptr);
    // Asks only that both sources agree on whether this is accepted, and does not fix which answer
    // is given.
    EXPECT_EQ(SvgDocument::parse("<html viewBox=\"0 0 10 10\"/>", "", nullptr, SvgSource::OWN) != nullptr,
              SvgDocument::parse("<html viewBox=\"0 0 10 10\"/>", "", nullptr, SvgSource::OUTSIDE) != nullptr);
}
