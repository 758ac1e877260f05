#include "engine/gameplay/showScore/Zyfo_ManagerShowScore.h"

#include "engine/core/Zyfo_AbstractGameLoop.h"
#include "engine/core/Zyfo_Make.h"

Zyfo_ManagerShowScore::Zyfo_ManagerShowScore(std::shared_ptr<rt::DisplayObjectContainer> container, int count,
                                             std::shared_ptr<Zyfo_AnimatedScoreSkin> skin, std::string text)
    : _container(std::move(container)), _count(count), _skin(std::move(skin)), _text(std::move(text)) {}

void Zyfo_ManagerShowScore::construct() {
    for (int i = 0; i < _count; ++i) _arrayAnimatedScore.push_back(zyfo::make<Zyfo_AnimatedScore>(getTextField(), _text, _skin));
    Zyfo_AbstractGameLoop::suscribeElement(sharedAs<ICommonBehaviour>());
}

std::shared_ptr<Zyfo_AnimatedScore> Zyfo_ManagerShowScore::getFreeAnimatedScore() const {
    for (const auto& label : _arrayAnimatedScore)
        if (!label->inUse()) return label;
    return nullptr;
}

void Zyfo_ManagerShowScore::add(int x, int y, const std::string& text) {
    if (_destroyed) return;
    auto label = getFreeAnimatedScore();
    if (!label) return;
    if (_container) _container->addChild(label);
    label->setX(x);
    label->setY(y);
    label->start(text);
}

void Zyfo_ManagerShowScore::update() {
    if (_destroyed) return;
    for (const auto& label : _arrayAnimatedScore)
        if (label->inUse()) label->update();
}

void Zyfo_ManagerShowScore::destroy() {
    if (_destroyed) return;
    _destroyed = true;
    if (auto self = sharedAs<ICommonBehaviour>()) Zyfo_AbstractGameLoop::unsuscribeElement(self);
    for (const auto& label : _arrayAnimatedScore) label->destroy();
    _arrayAnimatedScore.clear();
}
