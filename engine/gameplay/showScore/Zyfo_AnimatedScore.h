// A floating-score label: shows a text (its text field, or a bitmap of it) that grows,
// then shrinks and fades, by the frame counts and factors of its skin, and is empty and
// free at the skin's finish step.
//
// Built with zyfo::make<Zyfo_AnimatedScore>(field, text, skin); a null field makes the
// label build its own from the skin.
#pragma once
#include <memory>
#include <optional>
#include <string>

#include "engine/gameplay/showScore/Zyfo_AnimatedScoreSkin.h"
#include "platform/display.h"

class Zyfo_AnimatedScore : public rt::Sprite {
public:
    Zyfo_AnimatedScore(std::shared_ptr<rt::TextField> field, std::string text,
                       std::shared_ptr<Zyfo_AnimatedScoreSkin> skin);
    void construct() override;

    // Writes the colour into the shared skin and into the field.
    void setColor(uint32_t colour);
    bool inUse() const { return _inUse; }
    void setInUse(bool v) { _inUse = v; }
    // Starts the label with the text field as its child (a new text when given).
    void start(const std::optional<std::string>& text = std::nullopt);
    // Starts the label with the bitmap as its child (rendered anew when a text is given).
    void startBitmap(const std::optional<std::string>& text = std::nullopt);
    // One animation step.
    void update();
    // Removes every child.
    void destroy();

    // For reading.
    int contAnimation() const { return _contAnimation; }
    const std::shared_ptr<rt::TextField>& textField() const { return _textField; }
    const std::shared_ptr<rt::Bitmap>& bitmap() const { return _bitmap; }

protected:
    // The field's text set, rendered and shown as the label's only child.
    virtual void createBitmap(const std::string& text);
    virtual void initTextField();
    virtual void setTextFieldFormat();

private:
    void centre(rt::DisplayObject& object);

    std::shared_ptr<Zyfo_AnimatedScoreSkin> _skin;
    bool _inUse = false;
    std::shared_ptr<rt::TextField> _textField;
    bool _ownField;
    std::string _text;
    std::shared_ptr<rt::Bitmap> _bitmap;
    int _contAnimation = 0;
};
