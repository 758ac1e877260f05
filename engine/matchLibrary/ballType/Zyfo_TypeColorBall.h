// A colour ball: it shows the name at its colour index and is the only kind, with its
// subclasses, that takes part in matches.
#pragma once
#include "engine/matchLibrary/ballType/Zyfo_AbstractTypeBall.h"

class Zyfo_TypeColorBall : public Zyfo_AbstractTypeBall {
public:
    Zyfo_TypeColorBall(const std::shared_ptr<Zyfo_Ball>& ball, Zyfo_AnimationNames animations, bool loop,
                       int cantColors);

    // The base construction (shown with colour 0), then the colour count and a random
    // colour.
    void construct() override;

    // Colour index, 0 to cantColors - 1; read directly by the board and the game.
    int _color = 0;

    int cantColors() const { return _cantColors; }
    void setCantColors(int v) { _cantColors = v; }
    // A new random colour, uniform over 0 to cantColors - 1.
    virtual void changeColor();
    std::shared_ptr<Zyfo_AbstractTypeBall> duplicate(const std::shared_ptr<Zyfo_Ball>& ball) override;
    // Takes and shows a colour in range; any other colour is refused with a log.
    virtual void setColor(int colour);
    // Plays the name at the colour from its first frame.
    void refreshAnimation() override;

protected:
    // A copy as class T with the same names, loop flag, colour count and colour.
    template <class T, class... Extra>
    std::shared_ptr<Zyfo_AbstractTypeBall> duplicateColorAs(const std::shared_ptr<Zyfo_Ball>& ball,
                                                           Extra... extra) const {
        auto copy = zyfo::make<T>(ball, _animation, _loop, _cantColors, extra...);
        copy->setColor(_color);
        return copy;
    }

    int _cantColors = 0;

private:
    // Taken into _cantColors only after the base construction has shown the kind.
    int _cantColorsArg;
};
