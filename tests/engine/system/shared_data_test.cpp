// Named local stores: values across a restart of the store layer, the one-time storage
// warning, clearing and invalid names.
#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/release/Zyfo_ScreenDevice.h"
#include "engine/stage/Zyfo_Stage.h"
#include "engine/system/sharedData/Zyfo_SharedData.h"
#include "engine/system/sharedData/Zyfo_SharedDataErrorMsg.h"
#include "platform/display.h"
#include "platform/library.h"
#include "tests/engine/log_capture.h"
#include "tests/engine/system/StoreTestSupport.h"

using nlohmann::json;

namespace {

// The log line for an injected flush failure with code 28: the text and the id are the two values
// handed to injectFlushFailures. Tests that compare against it have to inject exactly this pair.
const std::string kWarningLog = "Zyfo_SharedData::saveData;ERROR:No space left on device id:28;Framework Error";

// Adds two readers to the store fixture, one for the errors a failed write logs and one for the
// windows that are up. Tests combine them to tell "logged once" from "shown once".
class SharedDataTest : public storetest::StoreFixture {
protected:
    // Keeps the lines marked ";Framework Error" and drops others such as warnings, so a count here
    // is a count of errors.
    static std::vector<std::string> framework(const LogCapture& log) {
        std::vector<std::string> out;
        for (const auto& m : log.messages())
            if (m.find(";Framework Error") != std::string::npos) out.push_back(m);
        return out;
    }
    // Counts the windows on the system layer: 0 means none is up, 1 that one is. It dereferences
    // the layer, so tests that start without layers call it after adding the root.
    static int onSystemLayer() {
        return Zyfo_Stage::getLayerById(Zyfo_StageLayerTypes::SYSTEM)->numChildren();
    }
};

// The kind a value comes back as; ints stay ints, whatever their sign.
std::string kind(const json& v) {
    if (v.is_null()) return "null";
    if (v.is_boolean()) return "bool";
    // True for signed and unsigned storage alike. The parser keeps 7 as unsigned and -7 as signed,
    // and both have to count as "int". A real such as 7.0 falls through to the next line.
    if (v.is_number_integer()) return "int";
    if (v.is_number_float()) return "real";
    if (v.is_string()) return "text";
    if (v.is_array()) return "list";
    return "record";
}

TEST_F(SharedDataTest, EveryValueKindComesBackAfterARestart) {
    struct Case {
        const char* key;
        json value;
    };
    // The smallest int is written as -2147483647 - 1 because 2147483648 does not fit an int. The
    // 7.0 would catch a store that writes whole reals as integers, and the text holds quotes, a
    // line break and a non-ASCII letter that need correct escaping and encoding.
    const std::vector<Case> cases = {
        {"false", false},
        {"true", true},
        {"zero", 0},
        {"int", 7},
        {"negative", -2147483647 - 1},
        {"intMax", 2147483647},
        {"realWhole", 7.0},
        {"real", -2.5},
        {"emptyText", ""},
        {"text", "Zoë \"quoted\" ; line\nbreak"},
        {"list", json::array({3, "a", false, 1.5, json::array({1})})},
        {"record", json{{"name", "Ann"}, {"score", 300}}},
        {"table", json::array({json{{"name", "Ann"}, {"score", 500}}, json{{"name", ""}, {"score", 0}}})},
    };
    for (const auto& c : cases) Zyfo_SharedData::saveData("Kinds", c.key, c.value);
    // Before a restart a read can be answered from memory, so the comparisons have to come after
    // it to prove what was stored.
    restart();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        json back = Zyfo_SharedData::readKeyData("Kinds", c.key);
        // Equality alone is too weak, since json compares numbers by value: json(7) == json(7.0)
        // is true. Comparing the kinds catches a real that comes back as an int.
        EXPECT_EQ(kind(back), kind(c.value));
        EXPECT_EQ(back, c.value);
    }
    // Never saved: null, which is none of false, 0 and "".
    json missing = Zyfo_SharedData::readKeyData("Kinds", "neverSaved");
    EXPECT_TRUE(missing.is_null());
    EXPECT_NE(missing, json(false));
    EXPECT_NE(missing, json(0));
    EXPECT_NE(missing, json(""));
    // A store that was never opened answers like a missing key, with null and not with a failure.
    EXPECT_TRUE(Zyfo_SharedData::readKeyData("NeverOpened", "x").is_null());
}

TEST_F(SharedDataTest, ASaveOverwritesAndReadsBackAtOnce) {
    EXPECT_TRUE(Zyfo_SharedData::readKeyData("Sound", "Volume").is_null());
    // True first and false second: a save that fills in missing keys but does not overwrite would
    // leave true, and a read that takes false for "missing" would give null.
    Zyfo_SharedData::saveData("Sound", "Volume", true);
    Zyfo_SharedData::saveData("Sound", "Volume", false);
    EXPECT_EQ(Zyfo_SharedData::readKeyData("Sound", "Volume"), json(false));
    // Stores are apart: the same key elsewhere is untouched.
    EXPECT_TRUE(Zyfo_SharedData::readKeyData("Other", "Volume").is_null());
    restart();
    EXPECT_EQ(Zyfo_SharedData::readKeyData("Sound", "Volume"), json(false));
}

TEST_F(SharedDataTest, TheFirstSaveBuildsTheWarningWithoutShowingIt) {
    // The window does not exist until a save needs it, and the null here proves that the save
    // below is what builds it.
    EXPECT_EQ(Zyfo_SharedData::dataErrorMsg(), nullptr);
    LogCapture log;
    Zyfo_SharedData::saveData("HighScores", "Mode0", 1);
    // The save succeeds, yet the window is built now. It stays off the system layer, which still
    // has no children further down.
    auto window = Zyfo_SharedData::dataErrorMsg();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->id(), "idSharedDataErrorMsg");
    EXPECT_FALSE(window->isVisible());
    EXPECT_FALSE(Zyfo_SharedData::hasShownErrorMsg());
    EXPECT_EQ(window->layerType(), int(Zyfo_StageLayerTypes::SYSTEM));
    EXPECT_DOUBLE_EQ(window->x(), 480);
    // Half of the 640 high screen, which centres the window vertically if its art is drawn around
    // its own origin; the last test checks that the art is.
    EXPECT_DOUBLE_EQ(window->y(), 320);
    EXPECT_EQ(onSystemLayer(), 0);
    EXPECT_TRUE(log.messages().empty());
    // Landscape: the art's height becomes 70% of the screen's height.
    ASSERT_EQ(window->numChildren(), 1);
    auto art = window->getChildAt(0);
    // 640 * 0.7 is 448, and the tolerance of 0.5 leaves room for rounding in the measured bounds.
    EXPECT_NEAR(art->height(), 640 * 0.7, 0.5);
    // Equal scales on both axes keep the art's proportions.
    EXPECT_DOUBLE_EQ(art->scaleX(), art->scaleY());
    // Later saves keep the same window.
    Zyfo_SharedData::saveData("HighScores", "Mode1", 1);
    // Compares pointers, so a second window with the same look would fail.
    EXPECT_EQ(Zyfo_SharedData::dataErrorMsg(), window);
}

TEST_F(SharedDataTest, OnlyTheFirstFailureOfARunIsShownAndLogged) {
    LogCapture log;
    // Each save flushes once, so the three armed failures are used up by the three saves that
    // follow.
    rt::SharedObject::injectFlushFailures(3, 28, "No space left on device");
    Zyfo_SharedData::saveData("LevelUnlock", "Mode0", 4);
    Zyfo_SharedData::saveData("LevelUnlock", "Mode1", 2);
    Zyfo_SharedData::saveData("Sound", "Effects", false);

    // Three writes failed but one line is logged, the one for the first.
    EXPECT_EQ(framework(log), std::vector<std::string>{kWarningLog});
    EXPECT_TRUE(Zyfo_SharedData::hasShownErrorMsg());
    ASSERT_TRUE(Zyfo_SharedData::dataErrorMsg()->isVisible());
    // One window on the layer, not one per failure.
    EXPECT_EQ(onSystemLayer(), 1);
    // Nothing reached disk, but the run still sees every value.
    EXPECT_EQ(Zyfo_SharedData::readKeyData("LevelUnlock", "Mode0"), json(4));
    EXPECT_EQ(Zyfo_SharedData::readKeyData("LevelUnlock", "Mode1"), json(2));
    EXPECT_EQ(Zyfo_SharedData::readKeyData("Sound", "Effects"), json(false));

    // The next good flush of the store writes what the failed ones kept.
    Zyfo_SharedData::saveData("LevelUnlock", "Mode2", 1);
    // Failing again later in the run stays silent.
    rt::SharedObject::injectFlushFailures(1, 5, "Input/output error");
    Zyfo_SharedData::saveData("Sound", "Volume", true);
    // Still the single line from the first failure: the failure with code 5 added neither a line
    // nor a window.
    EXPECT_EQ(framework(log).size(), 1u);
    EXPECT_EQ(onSystemLayer(), 1);

    restart();
    // The save of Mode0 failed, but its value stayed in the store's memory and went to disk with
    // the flush for Mode2.
    EXPECT_EQ(Zyfo_SharedData::readKeyData("LevelUnlock", "Mode0"), json(4));
    EXPECT_EQ(Zyfo_SharedData::readKeyData("LevelUnlock", "Mode2"), json(1));
    // Both flushes of Sound failed and no good one followed, so Effects was lost with the restart.
    EXPECT_TRUE(Zyfo_SharedData::readKeyData("Sound", "Effects").is_null());
}

// The sound switches are saved at start-up, before the root builds the stage layers: a
// write that fails then shows its warning at the first frame that has them.
class SharedDataBeforeTheLayersTest : public SharedDataTest {
protected:
    // gtest runs SetUp after the constructor, so the flag is already false when the fixture is set
    // up.
    SharedDataBeforeTheLayersTest() { withLayers = false; }
};

TEST_F(SharedDataBeforeTheLayersTest, AnEarlyFailureShowsItsWarningOnceTheLayersExist) {
    LogCapture log;
    // One failure for each of the two saves, the first before the layers exist and the second
    // after.
    rt::SharedObject::injectFlushFailures(2, 28, "No space left on device");
    Zyfo_SharedData::saveData("Sound", "Music", true);
    // This frame has no layer to put the window on, so the warning has to stay pending and must
    // not count as shown.
    rt::Runtime::instance().runFrame();
    EXPECT_FALSE(Zyfo_SharedData::hasShownErrorMsg());
    // The window object already exists without layers, because the failed save built it; it is
    // just not visible.
    EXPECT_FALSE(Zyfo_SharedData::dataErrorMsg()->isVisible());

    root = testutil::addRootWithLayers();
    Zyfo_SharedData::saveData("Sound", "Effects", true);  // fails too, silently
    // The first frame with layers shows the pending warning.
    rt::Runtime::instance().runFrame();
    EXPECT_TRUE(Zyfo_SharedData::hasShownErrorMsg());
    EXPECT_TRUE(Zyfo_SharedData::dataErrorMsg()->isVisible());
    EXPECT_EQ(onSystemLayer(), 1);
    // One more frame shows that the window is not added again once it has been shown.
    rt::Runtime::instance().runFrame();
    EXPECT_EQ(onSystemLayer(), 1);
    EXPECT_EQ(framework(log), std::vector<std::string>{kWarningLog});  // and no "stage is null"
}

// The sound switches are read before the layers exist: progress set aside then is told
// at the first frame that has them, naming every copy found until then.
TEST_F(SharedDataBeforeTheLayersTest, ProgressSetAsideBeforeTheLayersIsToldAtTheirFirstFrame) {
    // JSON cut off after the colon, so it cannot parse. The unnamed stream is destroyed at the end
    // of the statement, which closes the file before a store opens it.
    std::ofstream(rt::SharedObject::filePath("Sound")) << "{\"Music\":";
    std::ofstream(rt::SharedObject::filePath("LevelUnlock")) << "\x01";
    // Finds the damaged Sound file while there is no layer to show a window on.
    Zyfo_SharedData::watchProgressStores({"Sound"});
    rt::Runtime::instance().runFrame();
    EXPECT_FALSE(Zyfo_SharedData::hasShownReadErrorMsg());
    // A second damaged store, found after a frame has already passed. Its copy has to join the
    // pending message and not replace the first one.
    Zyfo_SharedData::watchProgressStores({"LevelUnlock"});

    root = testutil::addRootWithLayers();
    rt::Runtime::instance().runFrame();
    ASSERT_TRUE(Zyfo_SharedData::hasShownReadErrorMsg());
    // Two damaged stores share one window.
    EXPECT_EQ(onSystemLayer(), 1);
    // The art is the window's first child, and the text field is looked up by name inside the art.
    auto art = std::dynamic_pointer_cast<rt::DisplayObjectContainer>(Zyfo_SharedData::readErrorMsg()->getChildAt(0));
    auto message = std::dynamic_pointer_cast<rt::TextField>(art->getChildByName("txtMessage"));
    ASSERT_NE(message, nullptr);
    // The test leaves the end of the copy's name open and checks it up to "corrupt-".
    EXPECT_NE(message->text().find("/Sound.json.corrupt-"), std::string::npos) << message->text();
    EXPECT_NE(message->text().find("/LevelUnlock.json.corrupt-"), std::string::npos) << message->text();
    rt::Runtime::instance().runFrame();
    EXPECT_EQ(onSystemLayer(), 1);
}

// The player's settings in a file the game cannot read: a save neither replaces the file
// nor passes in silence.
TEST_F(SharedDataTest, AStoreFileThatCannotBeReadSurvivesASaveAndWarns) {
    const std::string path = rt::SharedObject::filePath("Sound");
    // The contents are valid JSON, so the injected read failure is the sole reason the store
    // cannot load them.
    std::ofstream(path) << R"({"Music":false})";
    rt::SharedObject::injectReadFailures(2, EACCES);  // at the opening, and again at the flush
    LogCapture log;
    Zyfo_SharedData::saveData("Sound", "Music", true);
    EXPECT_TRUE(Zyfo_SharedData::dataErrorMsg()->isVisible());
    // On Linux EACCES is 13 and its text is "Permission denied"; both appear in the expected line,
    // with the path in front.
    EXPECT_EQ(framework(log), std::vector<std::string>{"Zyfo_SharedData::saveData;ERROR:will not replace the file "
                                                       "that cannot be read " +
                                                       path + ": Permission denied id:13;Framework Error"});
    // The run sees the new value true, while the file compared below still says false.
    EXPECT_EQ(Zyfo_SharedData::readKeyData("Sound", "Music"), json(true));
    std::ifstream in(path);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), R"({"Music":false})");
}

// The player's progress in a file that does not parse: the copy is kept, the store starts
// empty, and the player is told once, in the warning's window, where the copy is. A
// service's store only logs.
TEST_F(SharedDataTest, ProgressThatCannotBeReadIsSetAsideAndThePlayerToldWhereOnce) {
    // The array and both objects are left open, as in a file whose writing was interrupted.
    const std::string scores = R"({"Mode0":[{"name":"Ann","score":50)";
    std::ofstream(rt::SharedObject::filePath("HighScores")) << scores;
    std::ofstream(rt::SharedObject::filePath("ShareDataRateBox")) << "{not json";
    // A good file among the damaged ones: it is watched as well, but must be neither copied nor
    // reported.
    std::ofstream(rt::SharedObject::filePath("Sound")) << R"({"Music":false})";
    LogCapture log;
    EXPECT_TRUE(Zyfo_SharedData::readKeyData("ShareDataRateBox", "neverRate").is_null());
    EXPECT_EQ(Zyfo_SharedData::readErrorMsg(), nullptr) << "a service's store is not the player's progress";

    // HighScores is damaged, LevelUnlock has no file and Sound is good, so just the first may lead
    // to a warning.
    Zyfo_SharedData::watchProgressStores({"HighScores", "LevelUnlock", "Sound"});
    auto window = Zyfo_SharedData::readErrorMsg();
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->isVisible());
    EXPECT_TRUE(Zyfo_SharedData::hasShownReadErrorMsg());
    EXPECT_EQ(onSystemLayer(), 1);
    EXPECT_EQ(window->layerType(), int(Zyfo_StageLayerTypes::SYSTEM));

    std::vector<std::filesystem::path> copies;
    // The copy's full name is not known in advance, so the folder is searched for it. rfind with
    // position 0 matches at the start of the name only.
    for (const auto& e : std::filesystem::directory_iterator(dir.path()))
        if (e.path().filename().string().rfind("HighScores.json.corrupt-", 0) == 0) copies.push_back(e.path());
    // An assertion that ends the test, because copies[0] is used from here on.
    ASSERT_EQ(copies.size(), 1u);
    std::ifstream in(copies[0]);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), scores) << "the copy is the file as it was";

    auto art = std::dynamic_pointer_cast<rt::DisplayObjectContainer>(window->getChildAt(0));
    ASSERT_NE(art, nullptr);
    auto title = std::dynamic_pointer_cast<rt::TextField>(art->getChildByName("txtTitle"));
    auto message = std::dynamic_pointer_cast<rt::TextField>(art->getChildByName("txtMessage"));
    ASSERT_TRUE(title && message);
    EXPECT_EQ(title->text(), Zyfo_SharedData::UNREADABLE_TITLE);
    // The message is the fixed text, a line break and the full path of the copy, which tells the
    // player where to find it.
    EXPECT_EQ(message->text(), Zyfo_SharedData::UNREADABLE_MESSAGE + "\n" + copies[0].string());
    // The path's length depends on the folder, so the height is measured on the real text.
    EXPECT_LE(message->textHeight(), message->height()) << "the whole text fits its box";
    EXPECT_EQ(log.messages(), std::vector<std::string>{"Zyfo_SharedData::loadData;the saved data \"HighScores\" could "
                                                       "not be read and starts empty; a copy was kept as " +
                                                       copies[0].string() + ";Warning"});
    // The game plays on with an empty table, and the save warning is another window.
    EXPECT_TRUE(Zyfo_SharedData::readKeyData("HighScores", "Mode0").is_null());
    // The value comes from the file written above, which shows that watching the store left it
    // intact.
    EXPECT_EQ(Zyfo_SharedData::readKeyData("Sound", "Music"), json(false));
    // This save succeeds and builds the save warning without showing it, so the next two lines can
    // tell the two windows apart.
    Zyfo_SharedData::saveData("HighScores", "Mode0", json::array());
    EXPECT_NE(Zyfo_SharedData::dataErrorMsg(), window);
    EXPECT_FALSE(Zyfo_SharedData::hasShownErrorMsg());

    // Closed by its button; more progress lost later in the run is only logged.
    auto button = art->getChildByName("btnClose");
    ASSERT_NE(button, nullptr);
    // Bounds in the stage's coordinates, since the injected mouse events are given in those. The
    // clicks go to the centre of the button.
    const rt::Rectangle b = button->getBounds(stage.get());
    stage->injectMouseDown(b.x + b.width / 2, b.y + b.height / 2);
    stage->injectMouseUp(b.x + b.width / 2, b.y + b.height / 2);
    EXPECT_EQ(onSystemLayer(), 0);
    std::ofstream(rt::SharedObject::filePath("LevelUnlock")) << "[";
    // The store was already looked at under the watch above, so a restart is needed for the next
    // read to meet the damaged file.
    restart();
    EXPECT_TRUE(Zyfo_SharedData::readKeyData("LevelUnlock", "Mode0").is_null());
    EXPECT_EQ(onSystemLayer(), 0);
    // One warning for HighScores and one for LevelUnlock.
    EXPECT_EQ(log.messages().size(), 2u);
    EXPECT_NE(log.messages().back().find("\"LevelUnlock\" could not be read"), std::string::npos);
}

TEST_F(SharedDataTest, TheWarningClosesOnlyThroughItsCloseButton) {
    rt::SharedObject::injectFlushFailures(1, 28, "No space left on device");
    Zyfo_SharedData::saveData("Sound", "Volume", true);
    auto window = Zyfo_SharedData::dataErrorMsg();
    ASSERT_TRUE(window->isVisible());

    // A click on the panel away from the button leaves it up.
    stage->injectMouseDown(480, 250);
    stage->injectMouseUp(480, 250);
    EXPECT_TRUE(window->isVisible());

    auto art = std::dynamic_pointer_cast<rt::DisplayObjectContainer>(window->getChildAt(0));
    ASSERT_NE(art, nullptr);
    auto button = art->getChildByName("btnClose");
    ASSERT_NE(button, nullptr);
    rt::Rectangle b = button->getBounds(stage.get());
    const double x = b.x + b.width / 2, y = b.y + b.height / 2;
    // A click is a press and a release at the same point.
    stage->injectMouseDown(x, y);
    stage->injectMouseUp(x, y);
    EXPECT_FALSE(window->isVisible());
    // Closing also takes the window off the layer, besides hiding it.
    EXPECT_EQ(onSystemLayer(), 0);
}

TEST_F(SharedDataTest, ClearDataLastsAcrossARestartAndNeverWarns) {
    Zyfo_SharedData::saveData("ShareDataRateBox", "neverRate", true);
    Zyfo_SharedData::saveData("ShareDataRateBox", "count", 3);
    Zyfo_SharedData::saveData("Sound", "Volume", false);
    Zyfo_SharedData::clearData("ShareDataRateBox");
    EXPECT_TRUE(Zyfo_SharedData::readKeyData("ShareDataRateBox", "neverRate").is_null());
    restart();
    EXPECT_TRUE(Zyfo_SharedData::readKeyData("ShareDataRateBox", "neverRate").is_null());
    // Clearing empties the whole store, not just the key that was read in between.
    EXPECT_TRUE(Zyfo_SharedData::readKeyData("ShareDataRateBox", "count").is_null());
    EXPECT_EQ(Zyfo_SharedData::readKeyData("Sound", "Volume"), json(false));

    LogCapture log;
    // Makes the flush of the clear below fail. In contrast to a save, that must raise no warning.
    rt::SharedObject::injectFlushFailures(1);
    Zyfo_SharedData::clearData("Sound");
    EXPECT_FALSE(Zyfo_SharedData::hasShownErrorMsg());
    // The window is not null here because the saves at the start of the test built it.
    EXPECT_FALSE(Zyfo_SharedData::dataErrorMsg()->isVisible());
    EXPECT_TRUE(framework(log).empty());
}

TEST_F(SharedDataTest, AnInvalidNameLogsItsTwoErrorsAndTouchesNoStore) {
    // Reading and saving both go through loadData, so each logs this line first and then its own.
    // clearData checks the name itself and logs a single line.
    const std::string load = "Zyfo_SharedData::loadData;You must provide a name for the data to be read or created;Error";
    // A name made of blanks is refused in the same way as an empty one.
    for (const std::string name : {"", "   "}) {
        SCOPED_TRACE("\"" + name + "\"");
        {
            // A capture per block keeps the lines of one call apart from those of the next.
            LogCapture log;
            EXPECT_TRUE(Zyfo_SharedData::readKeyData(name, "key").is_null());
            EXPECT_EQ(log.messages(),
                      (std::vector<std::string>{load, "Zyfo_SharedData::readKeyData;There is no data to be readed.;Error"}));
        }
        {
            LogCapture log;
            Zyfo_SharedData::saveData(name, "key", 1);
            EXPECT_EQ(log.messages(),
                      (std::vector<std::string>{load, "Zyfo_SharedData::saveData;There is no data to be saved.;Error"}));
        }
        {
            LogCapture log;
            Zyfo_SharedData::clearData(name);
            EXPECT_EQ(log.messages(), std::vector<std::string>{
                                          "Zyfo_SharedData::clearData;You must provide a name for the data to be cleared;Error"});
        }
    }
    // An invalid name is not a failed write: no warning, and no store file was made.
    EXPECT_FALSE(Zyfo_SharedData::hasShownErrorMsg());
    EXPECT_TRUE(std::filesystem::is_empty(dir.path()));
}

TEST_F(SharedDataTest, TheWarningArtIsDrawnAroundItsOrigin) {
    auto lib = rt::ArtLibrary::main();
    auto clip = lib->createClip(Zyfo_SharedDataErrorMsg::ASSET_CLASS);
    ASSERT_NE(clip, nullptr);
    // Measured in the clip's own coordinates, where 0, 0 is its origin. The four checks that
    // follow put the origin strictly inside the art.
    rt::Rectangle b = clip->getBounds(clip.get());
    EXPECT_LT(b.x, 0);
    EXPECT_GT(b.x + b.width, 0);
    EXPECT_LT(b.y, 0);
    EXPECT_GT(b.y + b.height, 0);
    // The window is placed by its origin, so art whose centre lies far from it would appear off
    // centre. Up to 20 units are allowed.
    EXPECT_NEAR(b.x + b.width / 2, 0, 20);
    EXPECT_NEAR(b.y + b.height / 2, 0, 20);
    auto button = std::dynamic_pointer_cast<rt::MovieClip>(clip->getChildByName("btnClose"));
    ASSERT_NE(button, nullptr);
    std::vector<std::string> labels;
    for (const auto& l : button->currentLabels()) labels.push_back(l.name);
    // The order counts as well as the names, because the vectors are compared element by element.
    EXPECT_EQ(labels, (std::vector<std::string>{"mouse_normal", "mouse_over", "mouse_down"}));
}

}  // namespace
