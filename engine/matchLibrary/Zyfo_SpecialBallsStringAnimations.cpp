/*
 * Builds and replaces the lists of animation names that ball kinds play from. Construction gives
 * each kind a list holding just its bare base name; the init operations then swap in lists of
 * numbered names. Base names are copied into the lists, so a rename reaches a list only when that
 * list is next built. Balls hold on to the list they were given, so renaming and numbering have to
 * come before the balls are made if they are to show the new names.
 */
#include "engine/matchLibrary/Zyfo_SpecialBallsStringAnimations.h"

#include "platform/test_reset.h"

const std::string Zyfo_SpecialBallsStringAnimations::PACKAGE_BALLS = "packageBalls";
std::string Zyfo_SpecialBallsStringAnimations::FIXED_BRICK = "fixedBrick";
std::string Zyfo_SpecialBallsStringAnimations::BRICK_ANIMATION = "brickAnimation";
std::string Zyfo_SpecialBallsStringAnimations::NORMAL_BALL = "normalBall";
std::string Zyfo_SpecialBallsStringAnimations::EXPLODE_BALL = "explodeBall";
std::string Zyfo_SpecialBallsStringAnimations::LOCKED_BALL = "lockedBall";
std::string Zyfo_SpecialBallsStringAnimations::BONUS1_BALL = "bonus1Ball";
std::string Zyfo_SpecialBallsStringAnimations::BONUS2_BALL = "bonus2Ball";
std::string Zyfo_SpecialBallsStringAnimations::TEMPO_BALL = "tempoBall";
std::string Zyfo_SpecialBallsStringAnimations::BOMB_DESTROY = "bombDestroy";
std::string Zyfo_SpecialBallsStringAnimations::DOWN_DESTROY = "downDestroy";
std::string Zyfo_SpecialBallsStringAnimations::SIDE_BALL = "sideBall";
std::string Zyfo_SpecialBallsStringAnimations::FRUITS = "fruits";
std::string Zyfo_SpecialBallsStringAnimations::GELATINAS = "gelatinas";
std::string Zyfo_SpecialBallsStringAnimations::SPECIAL_COLOR_BALL_SLIDE = "specialColorBallSlide";
std::string Zyfo_SpecialBallsStringAnimations::EXPLODE_SPECIAL_COLOR_BALL_SLIDE = "explodeSpecialColorBallSlide";
std::string Zyfo_SpecialBallsStringAnimations::SPECIAL_COLOR_BALL_DESTROY_SAME_COLOR =
    "specialColorBallDestroySameColor";
std::string Zyfo_SpecialBallsStringAnimations::EXPLODE_SPECIAL_COLOR_BALL_DESTROY_SAME_COLOR =
    "explodeSpecialColorBallDestroySameColor";

namespace {
// The names as the engine gives them; a game may rename them, and tests go back to these
// between cases.
[[maybe_unused]] const bool namesKept = [] {
    using T = Zyfo_SpecialBallsStringAnimations;
    // This runs during static initialisation, after the strings defined above it in the same file
    // have their values. PACKAGE_BALLS is const and needs no entry; a new base name that may be
    // reassigned does.
    for (std::string* name : {&T::FIXED_BRICK, &T::BRICK_ANIMATION, &T::NORMAL_BALL, &T::EXPLODE_BALL, &T::LOCKED_BALL,
                              &T::BONUS1_BALL, &T::BONUS2_BALL, &T::TEMPO_BALL, &T::BOMB_DESTROY, &T::DOWN_DESTROY,
                              &T::SIDE_BALL, &T::FRUITS, &T::GELATINAS, &T::SPECIAL_COLOR_BALL_SLIDE,
                              &T::EXPLODE_SPECIAL_COLOR_BALL_SLIDE, &T::SPECIAL_COLOR_BALL_DESTROY_SAME_COLOR,
                              &T::EXPLODE_SPECIAL_COLOR_BALL_DESTROY_SAME_COLOR})
        rt::keepForTests(*name);
    return true;
}();

// Makes a fresh list on each call, so no two kinds start out sharing one.
Zyfo_AnimationNames single(const std::string& name) {
    return std::make_shared<std::vector<std::string>>(std::vector<std::string>{name});
}
}  // namespace

// Until initColorBallsAnimations runs, a colour kind has one name, "normalBall" for example, so
// only colour 0 can be shown and colour 1 is already past the end.
Zyfo_SpecialBallsStringAnimations::Zyfo_SpecialBallsStringAnimations(
    Zyfo_SingletonToken<Zyfo_SpecialBallsStringAnimations>)
    : _typeFixedBrick(single(FIXED_BRICK)),
      _typeAnimationBrick(single(BRICK_ANIMATION)),
      _typeNormalBalls(single(NORMAL_BALL)),
      _typeExplodeBalls(single(EXPLODE_BALL)),
      _typeLockedBalls(single(LOCKED_BALL)),
      _typeBonus1Balls(single(BONUS1_BALL)),
      _typeBonus2Balls(single(BONUS2_BALL)),
      _typeTempoBalls(single(TEMPO_BALL)),
      _typeBombDestroy(single(BOMB_DESTROY)),
      _typeDownDestroy(single(DOWN_DESTROY)),
      _typeSideBall(single(SIDE_BALL)),
      _typeFruits(single(FRUITS)),
      _typeGelatinas(single(GELATINAS)),
      _typeSpecialColorBallsSlide(single(SPECIAL_COLOR_BALL_SLIDE)),
      _typeExplodeSpecialColorBallsSlide(single(EXPLODE_SPECIAL_COLOR_BALL_SLIDE)),
      _typeSpecialColorBallsDestroySameColor(single(SPECIAL_COLOR_BALL_DESTROY_SAME_COLOR)),
      _typeExplodeSpecialColorBallsDestroySameColor(single(EXPLODE_SPECIAL_COLOR_BALL_DESTROY_SAME_COLOR)) {}

Zyfo_SpecialBallsStringAnimations* Zyfo_SpecialBallsStringAnimations::getInstance() {
    static Zyfo_SingletonSlot<Zyfo_SpecialBallsStringAnimations> slot;
    // The table is built only when the slot holds none, so base names changed before that moment
    // are the ones it reads.
    if (auto* instance = slot.get()) return instance;
    return slot.publish(new Zyfo_SpecialBallsStringAnimations(Zyfo_SingletonToken<Zyfo_SpecialBallsStringAnimations>{}));
}

Zyfo_AnimationNames Zyfo_SpecialBallsStringAnimations::numbered(const std::string& base, int n) {
    auto list = std::make_shared<std::vector<std::string>>();
    // A negative n cast to size_t would become a huge size and make reserve throw. Without the
    // reserve the loop simply adds nothing, and the caller gets an empty list, not a null one.
    if (n > 0) list->reserve(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) list->push_back(base + "_" + std::to_string(i));
    return list;
}

// n should cover the colour count given to the balls. With n at 4 and balls of 5 colours, setColor
// accepts colour 4 but refreshAnimation finds no name for it.
void Zyfo_SpecialBallsStringAnimations::initColorBallsAnimations(int n) {
    _typeNormalBalls = numbered(NORMAL_BALL, n);
    _typeLockedBalls = numbered(LOCKED_BALL, n);
    _typeExplodeBalls = numbered(EXPLODE_BALL, n);
    _typeSpecialColorBallsSlide = numbered(SPECIAL_COLOR_BALL_SLIDE, n);
    _typeExplodeSpecialColorBallsSlide = numbered(EXPLODE_SPECIAL_COLOR_BALL_SLIDE, n);
    _typeSpecialColorBallsDestroySameColor = numbered(SPECIAL_COLOR_BALL_DESTROY_SAME_COLOR, n);
    _typeExplodeSpecialColorBallsDestroySameColor = numbered(EXPLODE_SPECIAL_COLOR_BALL_DESTROY_SAME_COLOR, n);
    _typeBonus1Balls = numbered(BONUS1_BALL, n);
    _typeBonus2Balls = numbered(BONUS2_BALL, n);
    _typeTempoBalls = numbered(TEMPO_BALL, n);
}

// With n at 3 the last name is "gelatinas_2", so an index of 3 has no picture.
void Zyfo_SpecialBallsStringAnimations::initGelatinas(int n) { _typeGelatinas = numbered(GELATINAS, n); }

// Takes a count where the other setters take a list. An n of 1 gives "fruits_0", not the bare
// "fruits" of the constructor.
void Zyfo_SpecialBallsStringAnimations::setTypeFruits(int n) { _typeFruits = numbered(FRUITS, n); }
