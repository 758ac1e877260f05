#include "engine/gameplay/showScore/Zyfo_AnimatedScore.h"

#include "engine/display/sprite/Zyfo_FrameBitmapData.h"
#include "engine/utils/Zyfo_SpriteTools.h"

Zyfo_AnimatedScore::Zyfo_AnimatedScore(std::shared_ptr<rt::TextField> field, std::string text,
                                       std::shared_ptr<Zyfo_AnimatedScoreSkin> skin)
    : _skin(std::move(skin)), _textField(std::move(field)), _ownField(!_textField), _text(std::move(text)) {
    if (!_skin) _skin = std::make_shared<Zyfo_AnimatedScoreSkin>(0xFFFFFF, 12, "", 0, 0);
}

void Zyfo_AnimatedScore::construct() {
    rt::Sprite::construct();
    if (_ownField) {
        _textField = std::make_shared<rt::TextField>();
        initTextField();
        setTextFieldFormat();
    } else {
        _textField->wordWrap = false;
        _textField->setAutoSize(rt::TextField::AutoSize::LEFT);
    }
    createBitmap(_text);
}

void Zyfo_AnimatedScore::createBitmap(const std::string& text) {
    _textField->setText(text);
    auto frame = Zyfo_SpriteTools::getBitmapFromSource(_textField);
    Zyfo_SpriteTools::cleanChildsMovieclip(sharedAs<rt::DisplayObjectContainer>());
    _bitmap = std::make_shared<rt::Bitmap>(frame ? frame->bData() : nullptr);
    addChild(_bitmap);
}

void Zyfo_AnimatedScore::initTextField() {
    _textField->wordWrap = false;
    _textField->setType(rt::TextField::Type::DYNAMIC);
    _textField->border = _skin->border;
    _textField->setAutoSize(rt::TextField::AutoSize::LEFT);
    _textField->multiline = false;
    _textField->embedFonts = false;
    rt::TextFormat colour;
    colour.color = _skin->color;
    _textField->setDefaultTextFormat(colour);
    _textField->setTextFormat(colour);
}

void Zyfo_AnimatedScore::setTextFieldFormat() {
    rt::TextFormat format = _textField->defaultTextFormat();
    format.font = _skin->font;
    format.align = rt::TextAlign::LEFT;
    format.size = _skin->size;
    _textField->setTextFormat(format);
    _textField->setDefaultTextFormat(format);
}

void Zyfo_AnimatedScore::setColor(uint32_t colour) {
    _skin->color = colour;
    rt::TextFormat format = _textField->defaultTextFormat();
    format.color = colour;
    _textField->setDefaultTextFormat(format);
    rt::TextFormat only;
    only.color = colour;
    _textField->setTextFormat(only);
}

void Zyfo_AnimatedScore::centre(rt::DisplayObject& object) {
    object.setX(-object.width() / 2);
    object.setY(-object.height() / 2);
}

void Zyfo_AnimatedScore::start(const std::optional<std::string>& text) {
    if (text) {
        _textField->setText(*text);
        removeChildren();
        addChild(_textField);
        centre(*_textField);
    }
    _contAnimation = 0;
    _inUse = true;
    setScaleX(_skin->startScaleX);
    setScaleY(_skin->startScaleY);
}

void Zyfo_AnimatedScore::startBitmap(const std::optional<std::string>& text) {
    if (text) createBitmap(*text);
    if (_bitmap) {
        centre(*_bitmap);
        _bitmap->setSmoothing(true);
    }
    _contAnimation = 0;
    _inUse = true;
    setScaleX(_skin->startScaleX);
    setScaleY(_skin->startScaleY);
}

void Zyfo_AnimatedScore::update() {
    ++_contAnimation;
    const int g = _skin->framesGrowing;
    const int f = _skin->frameFinish;
    if (_contAnimation < g) {
        setScaleX(_contAnimation * _skin->factorScaleX);
        setScaleY(_contAnimation * _skin->factorScaleY);
        setAlpha(1);
    } else if (_contAnimation < f) {
        const int past = _contAnimation - g;
        setScaleX(g * _skin->factorScaleX - past * _skin->factorScaleX);
        setScaleY(g * _skin->factorScaleY - past * _skin->factorScaleY);
        setAlpha(1 - past * _skin->factorFadeOut);
    } else {
        _inUse = false;
        removeChildren();
    }
    centre(*_textField);
}

void Zyfo_AnimatedScore::destroy() { removeChildren(); }
