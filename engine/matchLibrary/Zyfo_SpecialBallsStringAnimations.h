// The names under which every ball, jelly and explosion picture is known in the
// animation library, one list per ball kind. Colour kinds index their list by colour,
// the jelly by the number of layers left; every other kind plays its first name.
//
// Lists are shared objects: a kind keeps the list it was built with, and the init
// operations put new lists in place of the old ones without touching them.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Zyfo_Singleton.h"

using Zyfo_AnimationNames = std::shared_ptr<std::vector<std::string>>;

class Zyfo_SpecialBallsStringAnimations {
public:
    // Package key of every ball, jelly and explosion animation.
    static const std::string PACKAGE_BALLS;
    // Base names. They may be reassigned; the table reads them when it is built and
    // again whenever it numbers a list.
    static std::string FIXED_BRICK;
    static std::string BRICK_ANIMATION;
    static std::string NORMAL_BALL;
    static std::string EXPLODE_BALL;
    static std::string LOCKED_BALL;
    static std::string BONUS1_BALL;
    static std::string BONUS2_BALL;
    static std::string TEMPO_BALL;
    static std::string BOMB_DESTROY;
    static std::string DOWN_DESTROY;
    static std::string SIDE_BALL;
    static std::string FRUITS;
    static std::string GELATINAS;
    static std::string SPECIAL_COLOR_BALL_SLIDE;
    static std::string EXPLODE_SPECIAL_COLOR_BALL_SLIDE;
    static std::string SPECIAL_COLOR_BALL_DESTROY_SAME_COLOR;
    static std::string EXPLODE_SPECIAL_COLOR_BALL_DESTROY_SAME_COLOR;

    explicit Zyfo_SpecialBallsStringAnimations(Zyfo_SingletonToken<Zyfo_SpecialBallsStringAnimations>);

    // The single table, built on the first call.
    static Zyfo_SpecialBallsStringAnimations* getInstance();

    // Each getter answers the list itself, not a copy; each setter puts another in place.
    const Zyfo_AnimationNames& typeSideBall() const { return _typeSideBall; }
    void setTypeSideBall(Zyfo_AnimationNames v) { _typeSideBall = std::move(v); }
    const Zyfo_AnimationNames& typeDownDestroy() const { return _typeDownDestroy; }
    void setTypeDownDestroy(Zyfo_AnimationNames v) { _typeDownDestroy = std::move(v); }
    const Zyfo_AnimationNames& typeBombDestroy() const { return _typeBombDestroy; }
    void setTypeBombDestroy(Zyfo_AnimationNames v) { _typeBombDestroy = std::move(v); }
    const Zyfo_AnimationNames& typeTempoBalls() const { return _typeTempoBalls; }
    void setTypeTempoBalls(Zyfo_AnimationNames v) { _typeTempoBalls = std::move(v); }
    const Zyfo_AnimationNames& typeBonus2Balls() const { return _typeBonus2Balls; }
    void setTypeBonus2Balls(Zyfo_AnimationNames v) { _typeBonus2Balls = std::move(v); }
    const Zyfo_AnimationNames& typeBonus1Balls() const { return _typeBonus1Balls; }
    void setTypeBonus1Balls(Zyfo_AnimationNames v) { _typeBonus1Balls = std::move(v); }
    const Zyfo_AnimationNames& typeExplodeSpecialColorBallsDestroySameColor() const {
        return _typeExplodeSpecialColorBallsDestroySameColor;
    }
    void setTypeExplodeSpecialColorBallsDestroySameColor(Zyfo_AnimationNames v) {
        _typeExplodeSpecialColorBallsDestroySameColor = std::move(v);
    }
    const Zyfo_AnimationNames& typeSpecialColorBallsDestroySameColor() const {
        return _typeSpecialColorBallsDestroySameColor;
    }
    void setTypeSpecialColorBallsDestroySameColor(Zyfo_AnimationNames v) {
        _typeSpecialColorBallsDestroySameColor = std::move(v);
    }
    const Zyfo_AnimationNames& typeExplodeSpecialColorBallsSlide() const { return _typeExplodeSpecialColorBallsSlide; }
    void setTypeExplodeSpecialColorBallsSlide(Zyfo_AnimationNames v) {
        _typeExplodeSpecialColorBallsSlide = std::move(v);
    }
    const Zyfo_AnimationNames& typeSpecialColorBallsSlide() const { return _typeSpecialColorBallsSlide; }
    void setTypeSpecialColorBallsSlide(Zyfo_AnimationNames v) { _typeSpecialColorBallsSlide = std::move(v); }
    const Zyfo_AnimationNames& typeFixedBrick() const { return _typeFixedBrick; }
    void setTypeFixedBrick(Zyfo_AnimationNames v) { _typeFixedBrick = std::move(v); }
    const Zyfo_AnimationNames& typeGelatinas() const { return _typeGelatinas; }
    void setTypeGelatinas(Zyfo_AnimationNames v) { _typeGelatinas = std::move(v); }
    const Zyfo_AnimationNames& typeAnimationBrick() const { return _typeAnimationBrick; }
    void setTypeAnimationBrick(Zyfo_AnimationNames v) { _typeAnimationBrick = std::move(v); }

    // New lists for the ten per-colour kinds, "<base>_0" to "<base>_<n-1>"; empty for
    // n of 0 or less.
    void initColorBallsAnimations(int n);
    // A new jelly list, "gelatinas_0" to "gelatinas_<n-1>", indexed by layers left.
    void initGelatinas(int n);

    const Zyfo_AnimationNames& typeExplodeBalls() const { return _typeExplodeBalls; }
    void setTypeExplodeBalls(Zyfo_AnimationNames v) { _typeExplodeBalls = std::move(v); }
    const Zyfo_AnimationNames& typeNormalBalls() const { return _typeNormalBalls; }
    void setTypeNormalBalls(Zyfo_AnimationNames v) { _typeNormalBalls = std::move(v); }
    const Zyfo_AnimationNames& typeLockedBalls() const { return _typeLockedBalls; }
    void setTypeLockedBalls(Zyfo_AnimationNames v) { _typeLockedBalls = std::move(v); }

    const Zyfo_AnimationNames& typeFruits() const { return _typeFruits; }
    // A new fruit list of n numbered names.
    void setTypeFruits(int n);

private:
    static Zyfo_AnimationNames numbered(const std::string& base, int n);

    Zyfo_AnimationNames _typeFixedBrick;
    Zyfo_AnimationNames _typeAnimationBrick;
    Zyfo_AnimationNames _typeNormalBalls;
    Zyfo_AnimationNames _typeExplodeBalls;
    Zyfo_AnimationNames _typeLockedBalls;
    Zyfo_AnimationNames _typeBonus1Balls;
    Zyfo_AnimationNames _typeBonus2Balls;
    Zyfo_AnimationNames _typeTempoBalls;
    Zyfo_AnimationNames _typeBombDestroy;
    Zyfo_AnimationNames _typeDownDestroy;
    Zyfo_AnimationNames _typeSideBall;
    Zyfo_AnimationNames _typeFruits;
    Zyfo_AnimationNames _typeGelatinas;
    Zyfo_AnimationNames _typeSpecialColorBallsSlide;
    Zyfo_AnimationNames _typeExplodeSpecialColorBallsSlide;
    Zyfo_AnimationNames _typeSpecialColorBallsDestroySameColor;
    Zyfo_AnimationNames _typeExplodeSpecialColorBallsDestroySameColor;
};
