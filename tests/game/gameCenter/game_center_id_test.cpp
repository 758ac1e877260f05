// Game-service keys by mode, the level packs and the share link.
#include <gtest/gtest.h>

#include <string>

#include "engine/release/Zyfo_CurrentDevice.h"
#include "engine/release/Zyfo_TypePlatform.h"
#include "game/core/ManagerNotifications.h"
#include "game/gameCenter/GameCenterID.h"

namespace {

// Holds the service keys and level counts against literal values, and checks which share link each
// platform gets. The link tests work on static state: they set the platform on the device
// singleton, then call ManagerNotifications::getInstance(), and only then read the link.
TEST(GameCenterID, KeysByModeEndInTheirLeafAfterOneSharedPrefix) {
    const char* leaderboards[] = {"leaderboardClassic", "leaderboardAdventure", "leaderboardPuzzle",
                                  "leaderboardArcade", "leaderboardAction"};
    const char* achievements[] = {"achievementClassic", "achievementAdventure", "achievementPuzzle",
                                  "achievementArcade", "achievementAction"};
    // The sizes are asserted first because the loop indexes both tables up to 4.
    ASSERT_EQ(GameCenterID::LEADERBOARDS.size(), 5u);
    ASSERT_EQ(GameCenterID::ACHIEVEMENT.size(), 5u);
    for (size_t mode = 0; mode < 5; ++mode) {
        EXPECT_EQ(GameCenterID::LEADERBOARDS[mode], GameCenterID::PREFIX + "." + leaderboards[mode]);
        EXPECT_EQ(GameCenterID::ACHIEVEMENT[mode], GameCenterID::PREFIX + "." + achievements[mode]);
    }
    // Ties the named keys to their positions, puzzle at 2 and action at 4.
    EXPECT_EQ(GameCenterID::LEADERBOARDS[2], GameCenterID::LEADERBOARD_PUZZLE);
    EXPECT_EQ(GameCenterID::ACHIEVEMENT[4], GameCenterID::ACHIEVEMENT_ACTION);
}

TEST(LevelPacks, AdventureHasThirtyLevelsEveryOtherModeForty) {
    EXPECT_EQ(ManagerNotifications::LEVELS_PER_PACK, (std::vector<int>{40, 30, 40, 40, 40}));
}

TEST(ShareLinks, OnAndroidTheShareLinkBecomesTheGooglePlayPage) {
    // Read before any platform is set here, so it needs the link still at its starting value.
    EXPECT_EQ(ManagerNotifications::FACEBOOK_URL_LINK, ManagerNotifications::FACEBOOK_URL_LINK_IOS);
    Zyfo_CurrentDevice::getInstance()->setCurrentPlatform(Zyfo_TypePlatform::ANDROID);
    // The returned instance is not used; the call has to come after the platform is set.
    ManagerNotifications::getInstance();
    EXPECT_EQ(ManagerNotifications::FACEBOOK_URL_LINK, ManagerNotifications::FACEBOOK_URL_LINK_ANDROID);
    EXPECT_TRUE(ManagerNotifications::FACEBOOK_URL_IMAGE.ends_with("/mobile/facebook/glimmoraII.jpg"));
}

TEST(ShareLinks, ElsewhereTheShareLinkStaysTheAppStorePage) {
    Zyfo_CurrentDevice::getInstance()->setCurrentPlatform(Zyfo_TypePlatform::IOS);
    ManagerNotifications::getInstance();
    EXPECT_EQ(ManagerNotifications::FACEBOOK_URL_LINK, ManagerNotifications::FACEBOOK_URL_LINK_IOS);
}

}  // namespace
