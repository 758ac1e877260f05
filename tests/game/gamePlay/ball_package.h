// The animation package "packageBalls" filled for tests: every ball name of the names
// table, each a two-frame fake clip, so sprites that take their pictures from the
// library find them all and a test can read which name and frame a sprite shows.
#pragma once
#include "engine/display/sprite/Zyfo_AnimationLibrary.h"
#include "tests/engine/display/FakeClips.h"
#include "tests/engine/matchLibrary/board_builder.h"

namespace balltest {

// Numbers the names table as the game's first state does (seven colours) and registers
// each name once in the package.
inline void registerBallPackage() {
    initBallNamesLikeTheGame();
    auto* library = Zyfo_AnimationLibrary::getInstance();
    const auto& package = Zyfo_SpecialBallsStringAnimations::PACKAGE_BALLS;
    for (const auto& name : allBallNames()) {
        const auto held = library->getAnimationBuffer(package);
        if (!held || !held->count(name)) library->addAnimationToKey(package, fakeclips::colourClip(2), name);
    }
}

}  // namespace balltest
