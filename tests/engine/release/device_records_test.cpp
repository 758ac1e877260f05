/*
 * These tests check two process-wide records: one holds the platform, the device and the advert
 * flags, the other the size of the screen. stageWithRoot supplies the runtime's full screen size
 * and the design size, and the current platform decides which of the two the screen record
 * reports. The device guess in turn depends on that screen. No test here resets the singletons,
 * and the expected values assume untouched records, so each test relies on starting from fresh
 * state.
 */
#include <gtest/gtest.h>

#include "engine/release/Zyfo_CurrentDevice.h"
#include "engine/release/Zyfo_ScreenDevice.h"
#include "engine/release/Zyfo_TypeDevices.h"
#include "engine/release/Zyfo_TypePlatform.h"
#include "engine/stage/Zyfo_Stage.h"
#include "platform/runtime.h"

namespace {
// Gives Zyfo_Stage a root on a runtime stage whose full screen is w by h.
void stageWithRoot(int designW, int designH, int fullW, int fullH) {
    auto& runtime = rt::Runtime::instance();
    runtime.stage()->setFullScreenSize(fullW, fullH);
    auto root = std::make_shared<rt::MovieClip>();
    runtime.stage()->addChild(root);
    Zyfo_Stage::initStage(root, designW, designH);
}
}  // namespace

TEST(CurrentDevice, DefaultsUntilTheApplicationSetsThem) {
    auto* device = Zyfo_CurrentDevice::getInstance();
    EXPECT_EQ(device->currentPlatform(), Zyfo_TypePlatform::BLACKBERRY);
    EXPECT_EQ(device->currentDevice(), Zyfo_TypeDevices::PLAYBOOK);
    EXPECT_FALSE(device->allowBanners());
    EXPECT_FALSE(device->allowInterstitials());
    device->setCurrentPlatform(Zyfo_TypePlatform::ANDROID);
    device->setCurrentDevice(Zyfo_TypeDevices::MERIVANT);
    device->setAllowBanners(true);
    // Raw numbers pin the values of MERIVANT (20) and ANDROID (1), so renumbering the constants
    // fails here.
    EXPECT_EQ(Zyfo_CurrentDevice::getInstance()->currentDevice(), 20);
    EXPECT_EQ(Zyfo_CurrentDevice::getInstance()->currentPlatform(), 1);
    EXPECT_TRUE(Zyfo_CurrentDevice::getInstance()->allowBanners());
}

TEST(ScreenDevice, AReadBeforeTheStageHasARootFixesNothing) {
    Zyfo_CurrentDevice::getInstance()->setCurrentPlatform(Zyfo_TypePlatform::ANDROID);
    auto* screen = Zyfo_ScreenDevice::getInstance();
    EXPECT_EQ(screen->width(), 0);
    EXPECT_EQ(screen->height(), 0);
    stageWithRoot(960, 640, 640, 960);
    // The zeros read earlier were not kept. The 640 by 960 full screen is turned to suit the
    // landscape design, giving 960 by 640.
    EXPECT_EQ(screen->width(), 960);
    EXPECT_EQ(screen->height(), 640);
    EXPECT_FALSE(screen->isPortrait());
}

TEST(ScreenDevice, FixedOnItsFirstReadWhateverChangesLater) {
    Zyfo_CurrentDevice::getInstance()->setCurrentPlatform(Zyfo_TypePlatform::ANDROID);
    stageWithRoot(960, 640, 1024, 768);
    auto* screen = Zyfo_ScreenDevice::getInstance();
    EXPECT_EQ(screen->width(), 1024);
    // Width was read on ANDROID and stays 1024. Height has not been read yet, so its first read
    // happens on WEB and yields the design's 640, not 768.
    Zyfo_CurrentDevice::getInstance()->setCurrentPlatform(Zyfo_TypePlatform::WEB);
    rt::Runtime::instance().stage()->setFullScreenSize(2000, 1000);
    EXPECT_EQ(screen->width(), 1024);
    EXPECT_EQ(screen->height(), 640) << "the height is fixed by its own first read, on WEB now";
}

TEST(ScreenDevice, OnWebTheDesignSizeCounts) {
    Zyfo_CurrentDevice::getInstance()->setCurrentPlatform(Zyfo_TypePlatform::WEB);
    stageWithRoot(960, 640, 1920, 1080);
    EXPECT_EQ(Zyfo_ScreenDevice::getInstance()->width(), 960);
    EXPECT_EQ(Zyfo_ScreenDevice::getInstance()->height(), 640);
}

TEST(CurrentDevice, GuessesTheDeviceFromAPortraitScreen) {
    Zyfo_CurrentDevice::getInstance()->setCurrentPlatform(Zyfo_TypePlatform::IOS);
    stageWithRoot(768, 1024, 768, 1024);
    EXPECT_TRUE(Zyfo_ScreenDevice::getInstance()->isPortrait());
    EXPECT_EQ(Zyfo_CurrentDevice::getInstance()->calculateCurrentDevice(), Zyfo_TypeDevices::IPAD);
}

TEST(CurrentDevice, ALandscapeScreenMatchesNoDevice) {
    Zyfo_CurrentDevice::getInstance()->setCurrentPlatform(Zyfo_TypePlatform::IOS);
    // The full screen matches the iPad case above, but the landscape design makes the guess fail
    // with -1.
    stageWithRoot(1024, 768, 768, 1024);
    EXPECT_EQ(Zyfo_CurrentDevice::getInstance()->calculateCurrentDevice(), -1);
}
