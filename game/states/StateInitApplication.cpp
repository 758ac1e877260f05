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
#include "engine/stage/Zyfo_Stage.h"
#include "engine/stage/Zyfo_StageLayerTypes.h"
#include "engine/system/sharedData/Zyfo_SharedData.h"
#include "engine/utils/Zyfo_SpriteTools.h"
#include "game/resources/GetAssets.h"
#include "game/states/StateShowLogo.h"

StateInitApplication::StateInitApplication(std::shared_ptr<Zyfo_AbstractStateParameters> params)
    : Zyfo_AbstractState(std::move(params)) {}

void StateInitApplication::create() {
    Zyfo_AbstractState::create();
    // From the first frame the player sees: the white of the splash, never black.
    _backdrop = StateShowLogo::makeBackdrop();
    Zyfo_Stage::addElement(_backdrop, Zyfo_StageLayerTypes::BACKGROUND);
    // Whatever the ad switches say, and with whichever rotation is in force now.
    Zyfo_AdNetworksManager::getInstance()->preloadNextInterstitial();
    if (const int threads = rt::VectorPrerender::threads(); threads > 0) {
        createAnimationsAhead(threads);
        return;
    }
    createAnimations();
    finishStart();
}

void StateInitApplication::finishStart() {
    // The table is already registered at start-up; the language store refuses this one.
    createLanguajes();
    Zyfo_ManagerHighScores::getInstance()->setMaxScores(MAX_SCORES);
    // Progress that cannot be read is set aside; the player hears of it now, not when a
    // screen first finds it missing.
    Zyfo_SharedData::watchProgressStores(
        {Zyfo_ManagerHighScores::HIGHSCORES, Zyfo_ManagerUnlockLevels::LEVEL_UNLOCK, Zyfo_SoundManager::SHARED_DATA_NAME});
    _ready = true;
    // Survives this step: the splash is built at the next one.
    if (auto loop = gameLoop()) loop->changeState(stateClassOf<StateShowLogo>());
}

void StateInitApplication::destroy() {
    _prerender = nullptr;
    if (_backdrop) Zyfo_Stage::removeElement(_backdrop, Zyfo_StageLayerTypes::BACKGROUND);
    _backdrop = nullptr;
    Zyfo_AbstractState::destroy();
}

void StateInitApplication::createAnimations() {
    // The cell and ball sizes the pictures are scaled to.
    GetAssets::getInstance()->proccessPlayingAssets();
    registerAnimations();
}

void StateInitApplication::createAnimationsAhead(int threads) {
    // The board's background, each ball picture and the splash's logo made once with
    // their vector art noted, not drawn; what is made here is thrown away, but for the
    // board geometry.
    _prerender = rt::VectorPrerender::create();
    _prerender->record([] {
        auto* assets = GetAssets::getInstance();
        assets->proccessPlayingAssets();
        for (const auto& [name, make] : ballPictures()) Zyfo_SpriteTools::createSecuence(make());
        (void)assets->getLogoTelvari();
    });
    std::weak_ptr<StateInitApplication> self = sharedAs<StateInitApplication>();
    _prerender->start(threads, [self] {
        auto state = self.lock();
        if (!state || !state->_prerender) return;
        // The same pictures again: their art is drawn now, so they are only put together.
        createAnimations();
        state->_prerender = nullptr;
        state->finishStart();
    });
}

void StateInitApplication::registerAnimations() {
    auto* library = Zyfo_AnimationLibrary::getInstance();
    for (const auto& [name, make] : ballPictures())
        library->addAnimationToKey(Zyfo_SpecialBallsStringAnimations::PACKAGE_BALLS, make(), name);
}

std::vector<std::pair<std::string, StateInitApplication::PictureMaker>> StateInitApplication::ballPictures() {
    auto* assets = GetAssets::getInstance();
    auto* names = Zyfo_SpecialBallsStringAnimations::getInstance();
    std::vector<std::pair<std::string, PictureMaker>> out;
    auto typeBall = [&](const std::string& name, const std::string& prefix, int i) {
        out.emplace_back(name, [assets, prefix, i] { return assets->getTypeBall(prefix, i); });
    };

    names->initColorBallsAnimations(BALL_COLOURS);
    for (int i = 0; i < BALL_COLOURS; ++i) {
        const auto at = static_cast<size_t>(i);
        typeBall((*names->typeNormalBalls())[at], "Asset_Ball_Normal_", i);
        out.emplace_back((*names->typeLockedBalls())[at], [assets, i] { return assets->getLockedBall("Asset_Ball_Normal_", i); });
        typeBall((*names->typeBonus1Balls())[at], "Asset_Ball_X4_", i);
        typeBall((*names->typeBonus2Balls())[at], "Asset_Ball_X6_", i);
        typeBall((*names->typeSpecialColorBallsDestroySameColor())[at], "Asset_Ball_Star_", i);
        typeBall((*names->typeTempoBalls())[at], "Asset_Ball_Tempo_", i);
    }

    names->initGelatinas(JELLY_LEVELS);
    for (int j = 0; j < JELLY_LEVELS; ++j)
        out.emplace_back((*names->typeGelatinas())[static_cast<size_t>(j)], [assets, j] { return assets->getGelatina(j); });

    const std::pair<const std::string*, const char*> pieces[] = {
        {&Zyfo_SpecialBallsStringAnimations::FRUITS, "Asset_Ball_Fruit_"},
        {&Zyfo_SpecialBallsStringAnimations::BOMB_DESTROY, "Asset_Ball_Bomb_"},
        {&Zyfo_SpecialBallsStringAnimations::DOWN_DESTROY, "Asset_Ball_Down_"},
        {&Zyfo_SpecialBallsStringAnimations::SIDE_BALL, "Asset_Ball_Side_"},
        {&Zyfo_SpecialBallsStringAnimations::BRICK_ANIMATION, "Asset_Ball_MovingBrick_"},
        {&Zyfo_SpecialBallsStringAnimations::FIXED_BRICK, "Asset_Ball_FixedBrick_"},
    };
    for (const auto& [name, prefix] : pieces) typeBall(*name, prefix, 0);
    return out;
}
