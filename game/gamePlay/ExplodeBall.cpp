/*
 * Shows a destroyed ball's picture and fades it out, with one flag telling whether the sprite is
 * busy. construct() registers the pictures and stores a first kind; after that, setTypeBall()
 * builds a fresh explosion kind from each ball kind it is given. start() raises the flag and runs
 * the tween, whose callback lowers it again through endAnimationExplode(). The names chosen by
 * namesFor() must be among the pictures registered in createTypeBall().
 */
#include "game/gamePlay/ExplodeBall.h"

#include <typeinfo>

#include "engine/matchLibrary/ballType/Zyfo_TypeBombBall.h"
#include "engine/matchLibrary/ballType/Zyfo_TypeBonusBall.h"
#include "engine/matchLibrary/ballType/Zyfo_TypeDestroyDownBall.h"
#include "engine/matchLibrary/ballType/Zyfo_TypeDestroySameColorBall.h"
#include "engine/matchLibrary/ballType/Zyfo_TypeExplodeBall.h"
#include "engine/matchLibrary/ballType/Zyfo_TypeMovingBrick.h"
#include "engine/matchLibrary/ballType/Zyfo_TypeSideBall.h"
#include "engine/matchLibrary/ballType/Zyfo_TypeTimeBall.h"
#include "platform/runtime.h"

namespace {
// The picture names for a destroyed ball's kind, by its exact class: a subclass of a
// listed kind shows as a plain ball.
Zyfo_AnimationNames namesFor(const Zyfo_AbstractTypeBall& kind) {
    auto* t = Zyfo_SpecialBallsStringAnimations::getInstance();
    // Applied to a reference to a polymorphic object, typeid yields the run-time class, which is
    // what makes the cast to the bonus kind below valid. A bonus of 4 takes the first bonus list
    // and any other value the second.
    const auto& type = typeid(kind);
    if (type == typeid(Zyfo_TypeBonusBall))
        return static_cast<const Zyfo_TypeBonusBall&>(kind).getBonus() == 4 ? t->typeBonus1Balls()
                                                                             : t->typeBonus2Balls();
    if (type == typeid(Zyfo_TypeDestroySameColorBall)) return t->typeSpecialColorBallsDestroySameColor();
    if (type == typeid(Zyfo_TypeTimeBall)) return t->typeTempoBalls();
    if (type == typeid(Zyfo_TypeBombBall)) return t->typeBombDestroy();
    if (type == typeid(Zyfo_TypeDestroyDownBall)) return t->typeDownDestroy();
    if (type == typeid(Zyfo_TypeMovingBrick)) return t->typeAnimationBrick();
    if (type == typeid(Zyfo_TypeSideBall)) return t->typeSideBall();
    return t->typeNormalBalls();
}
}  // namespace

void ExplodeBall::construct() {
    Zyfo_ExplodeBall::construct();
    createTypeBall();
    _inAnimation = false;
}

// Covers the kinds that namesFor() tells apart, so a kind added there needs its pictures added
// here too. The closing setTypeBall() call is the one that fills the empty kind slot.
void ExplodeBall::createTypeBall() {
    using Names = Zyfo_SpecialBallsStringAnimations;
    auto* t = Names::getInstance();
    const auto& package = Names::PACKAGE_BALLS;
    auto add = [&](const std::string& name) { addAnimationFromLibrary(name, package, name); };
    const auto& normal = t->typeNormalBalls();
    const size_t colours = normal ? normal->size() : 0;
    for (size_t c = 0; c < colours; ++c)
        for (const auto* list : {&normal, &t->typeBonus1Balls(), &t->typeBonus2Balls(),
                                 &t->typeSpecialColorBallsDestroySameColor(), &t->typeTempoBalls()})
            if (*list && c < (*list)->size()) add((**list)[c]);
    for (const auto* name : {&Names::SIDE_BALL, &Names::BOMB_DESTROY, &Names::DOWN_DESTROY, &Names::BRICK_ANIMATION})
        add(*name);
    setTypeBall(zyfo::make<Zyfo_TypeExplodeBall>(sharedAs<Zyfo_Ball>(), normal, false), false);
}

std::shared_ptr<Zyfo_Ball> ExplodeBall::duplicate() {
    auto copy = zyfo::make<ExplodeBall>(matrixManager(), _widthSlot, _heightSlot, _cantColors, _gridx, _gridy, _velx,
                                        _vely, _endAnimationCallback);
    // The copy already has a kind from its construction, so this call takes the replacing path: it
    // builds a new explosion kind over the plain names and fills it from the one it replaces.
    copy->setTypeBall(copy->getTypeBall());
    return copy;
}

void ExplodeBall::setTypeBall(const std::shared_ptr<Zyfo_AbstractTypeBall>& kind, bool refresh) {
    if (!_typeBall) {
        Zyfo_ExplodeBall::setTypeBall(kind, refresh);
        return;
    }
    // A null kind leaves the current picture in place. On this path the refresh argument has no
    // effect.
    if (!kind) return;
    // The given kind may be this sprite's own: keep it alive while it is replaced.
    const auto given = kind;
    auto own = zyfo::make<Zyfo_TypeExplodeBall>(sharedAs<Zyfo_Ball>(), namesFor(*given), false);
    _typeBall = own;
    own->setTypeFromBall(given);
}

void ExplodeBall::start() {
    // A sprite can be started again while an earlier fade is still running; cancelling that one
    // first keeps two tweens from driving the same properties.
    rt::Tweener::killTweensOf(static_cast<const rt::DisplayObject*>(this));
    _inAnimation = true;
    // A finished fade leaves scale and alpha at 0, so a reused sprite would stay invisible without
    // these resets.
    setScaleX(1);
    setScaleY(1);
    setAlpha(1);
    // The callback holds the sprite weakly, so it does not itself keep the sprite alive and does
    // nothing once the sprite is gone.
    std::weak_ptr<ExplodeBall> weak = sharedAs<ExplodeBall>();
    rt::Tweener::to(sharedAs<rt::DisplayObject>(), FADE_OUT_MS,
                    {{rt::Tweener::SCALE_X, 0}, {rt::Tweener::SCALE_Y, 0}, {rt::Tweener::ROTATION, 360},
                     {rt::Tweener::ALPHA, 0}},
                    rt::Ease::EXPO_OUT, [weak] {
                        if (auto self = weak.lock()) self->endAnimationExplode();
                    });
}

void ExplodeBall::endAnimationExplode() { _inAnimation = false; }

// The tween is stopped before the base releases the sprite, so it can't go on changing it. The
// flag is cleared by hand rather than left to the tween's callback, so hasFinished() answers true
// afterwards.
void ExplodeBall::destroy() {
    rt::Tweener::killTweensOf(static_cast<const rt::DisplayObject*>(this));
    _inAnimation = false;
    Zyfo_ExplodeBall::destroy();
}
