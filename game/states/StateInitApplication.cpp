#include "game/states/StateInitApplication.h"

#include <string>
#include <utility>

#include "engine/core/Zyfo_AbstractGameLoop.h"
#include "engine/display/sprite/Zyfo_AnimationLibrary.h"
#include "engine/extensions/Zyfo_AdNetworksManager.h"
#include "engine/matchLibrary/Zyfo_SpecialBallsStringAnimations.h"
#include "engine/media/Zyfo_SoundManager.h"
#include "engine/shareData/Zyfo_ManagerHighScores.h"
#include "engine/shareData/Zyfo_ManagerUnlockLevels.h"
#include "engine/system/sharedData/Zyfo_SharedData.h"
#include "game/resources/GetAssets.h"
#include "game/states/StateShowLogo.h"

StateInitApplication::StateInitApplication(std::shared_ptr<Zyfo_AbstractStateParameters> params)
    : Zyfo_AbstractState(std::move(params)) {}

void StateInitApplication::create() {
    Zyfo_AbstractState::create();
    // Whatever the ad switches say, and with whichever rotation is in force now.
    Zyfo_AdNetworksManager::getInstance()->preloadNextInterstitial();
    createAnimations();
    // The table is already registered at start-up; the language store refuses this one.
    createLanguajes();
    Zyfo_ManagerHighScores::getInstance()->setMaxScores(MAX_SCORES);
    // Progress that cannot be read is set aside; the player hears of it now, not when a
    // screen first finds it missing.
    Zyfo_SharedData::watchProgressStores(
        {Zyfo_ManagerHighScores::HIGHSCORES, Zyfo_ManagerUnlockLevels::LEVEL_UNLOCK, Zyfo_SoundManager::SHARED_DATA_NAME});
    // Survives this step: the splash is built at the next one.
    if (auto loop = gameLoop()) loop->changeState(stateClassOf<StateShowLogo>());
}

void StateInitApplication::createAnimations() {
    auto* assets = GetAssets::getInstance();
    // The cell and ball sizes the pictures are scaled to.
    assets->proccessPlayingAssets();

    auto* names = Zyfo_SpecialBallsStringAnimations::getInstance();
    auto* library = Zyfo_AnimationLibrary::getInstance();
    const std::string& package = Zyfo_SpecialBallsStringAnimations::PACKAGE_BALLS;

    names->initColorBallsAnimations(BALL_COLOURS);
    for (int i = 0; i < BALL_COLOURS; ++i) {
        const auto at = static_cast<size_t>(i);
        library->addAnimationToKey(package, assets->getTypeBall("Asset_Ball_Normal_", i), (*names->typeNormalBalls())[at]);
        library->addAnimationToKey(package, assets->getLockedBall("Asset_Ball_Normal_", i),
                                   (*names->typeLockedBalls())[at]);
        library->addAnimationToKey(package, assets->getTypeBall("Asset_Ball_X4_", i), (*names->typeBonus1Balls())[at]);
        library->addAnimationToKey(package, assets->getTypeBall("Asset_Ball_X6_", i), (*names->typeBonus2Balls())[at]);
        library->addAnimationToKey(package, assets->getTypeBall("Asset_Ball_Star_", i),
                                   (*names->typeSpecialColorBallsDestroySameColor())[at]);
        library->addAnimationToKey(package, assets->getTypeBall("Asset_Ball_Tempo_", i), (*names->typeTempoBalls())[at]);
    }

    names->initGelatinas(JELLY_LEVELS);
    for (int j = 0; j < JELLY_LEVELS; ++j)
        library->addAnimationToKey(package, assets->getGelatina(j), (*names->typeGelatinas())[static_cast<size_t>(j)]);

    const std::pair<const std::string*, const char*> pieces[] = {
        {&Zyfo_SpecialBallsStringAnimations::FRUITS, "Asset_Ball_Fruit_"},
        {&Zyfo_SpecialBallsStringAnimations::BOMB_DESTROY, "Asset_Ball_Bomb_"},
        {&Zyfo_SpecialBallsStringAnimations::DOWN_DESTROY, "Asset_Ball_Down_"},
        {&Zyfo_SpecialBallsStringAnimations::SIDE_BALL, "Asset_Ball_Side_"},
        {&Zyfo_SpecialBallsStringAnimations::BRICK_ANIMATION, "Asset_Ball_MovingBrick_"},
        {&Zyfo_SpecialBallsStringAnimations::FIXED_BRICK, "Asset_Ball_FixedBrick_"},
    };
    for (const auto& [name, prefix] : pieces) library->addAnimationToKey(package, assets->getTypeBall(prefix, 0), *name);
}
