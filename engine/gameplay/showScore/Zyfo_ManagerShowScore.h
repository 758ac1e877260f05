// The floating-score pool: a fixed number of labels made at construction; add shows a
// text at a place with the first free label, and update steps every busy label.
//
// Built with zyfo::make: it makes its labels (asking getTextField once per label) and
// then subscribes itself to the frame loop.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/ICommonBehaviour.h"
#include "engine/gameplay/showScore/Zyfo_AnimatedScore.h"
#include "engine/gameplay/showScore/Zyfo_AnimatedScoreSkin.h"
#include "platform/display.h"
#include "platform/object.h"

class Zyfo_ManagerShowScore : public rt::Object, public ICommonBehaviour {
public:
    Zyfo_ManagerShowScore(std::shared_ptr<rt::DisplayObjectContainer> container, int count,
                          std::shared_ptr<Zyfo_AnimatedScoreSkin> skin, std::string text = "999");
    void construct() override;

    // Shows text at (x, y) on top of the container; nothing when every label is busy.
    void add(int x, int y, const std::string& text);
    // Leaves the frame loop and destroys every label. Safe to call again.
    void destroy() override;
    // One step of every busy label, in pool order.
    void update() override;

    const std::vector<std::shared_ptr<Zyfo_AnimatedScore>>& labels() const { return _arrayAnimatedScore; }

protected:
    // The text field of one label; null lets the label make its own from the skin.
    virtual std::shared_ptr<rt::TextField> getTextField() { return nullptr; }

private:
    std::shared_ptr<Zyfo_AnimatedScore> getFreeAnimatedScore() const;

    std::vector<std::shared_ptr<Zyfo_AnimatedScore>> _arrayAnimatedScore;
    std::shared_ptr<rt::DisplayObjectContainer> _container;
    int _count;
    std::shared_ptr<Zyfo_AnimatedScoreSkin> _skin;
    std::string _text;
    bool _destroyed = false;
};
