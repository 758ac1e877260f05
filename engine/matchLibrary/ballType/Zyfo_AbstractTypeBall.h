// The kind of a ball: which names it shows and, through its class, what the ball is to
// the board and the game. A kind is bound to one ball for its life.
//
// Build kinds with zyfo::make<T>(ball, names, loop, ...): construct() shows the new kind
// on its ball at once through the most-derived refreshAnimation, before a subclass sets
// the fields it adds.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Zyfo_Make.h"
#include "engine/matchLibrary/Zyfo_SpecialBallsStringAnimations.h"
#include "platform/object.h"

class Zyfo_Ball;

class Zyfo_AbstractTypeBall : public rt::Object {
public:
    Zyfo_AbstractTypeBall(const std::shared_ptr<Zyfo_Ball>& ball, Zyfo_AnimationNames animations, bool loop);

    // Shows the kind on its ball.
    void construct() override;

    // A new kind of the same class bound to ball; null here.
    virtual std::shared_ptr<Zyfo_AbstractTypeBall> duplicate(const std::shared_ptr<Zyfo_Ball>& ball);
    // Drops the names and the ball; a later refresh logs and shows nothing.
    virtual void destroy();
    // The name list, shared with the table and with the kind's copies.
    const Zyfo_AnimationNames& getAnimation() const { return _animation; }
    // Plays the first name on the ball and stops on its first frame.
    virtual void refreshAnimation();

protected:
    // A copy of this kind as class T, bound to ball, with the same names and loop flag.
    template <class T>
    std::shared_ptr<Zyfo_AbstractTypeBall> duplicateAs(const std::shared_ptr<Zyfo_Ball>& ball) const {
        return zyfo::make<T>(ball, _animation, _loop);
    }
    std::shared_ptr<Zyfo_Ball> ball() const { return _ball.lock(); }
    static void logError(const std::string& origin, const std::string& message);

    Zyfo_AnimationNames _animation;
    bool _loop;
    // The ball owns its kind; the kind only knows the ball.
    std::weak_ptr<Zyfo_Ball> _ball;
};
