/*
 * Writes text into the art's text fields without losing their look. Both methods read the format
 * first, set the text, then apply the format to the field's default and to the text now in it.
 */
#include "game/utils/Utils.h"

#include "engine/system/debug/console/Zyfo_Console.h"

std::shared_ptr<rt::TextField> Utils::addTextField(const std::shared_ptr<rt::DisplayObjectContainer>& textClip,
                                                   const std::shared_ptr<rt::DisplayObjectContainer>& container,
                                                   const std::string& text, int size, int x, int y) {
    if (!textClip) {
        Zyfo_Console::getInstance()->addLog("Utils::addTextField", "The text clip is null", "Error");
        return nullptr;
    }
    if (container) container->addChild(textClip);
    auto field = std::dynamic_pointer_cast<rt::TextField>(textClip->getChildByName(TF_TEXT));
    if (field) {
        // Taken before the text is replaced, so only the size differs from the art's own format.
        rt::TextFormat format = field->defaultTextFormat();
        field->setHtmlText(text);
        format.size = size;
        field->setDefaultTextFormat(format);
        field->setTextFormat(format);
        // Measured after the new size is applied, as the height depends on it; a text 40 high gets
        // y -20.
        field->setY(-field->textHeight() / 2);
    } else {
        Zyfo_Console::getInstance()->addLog("Utils::addTextField", "The text clip lacks the field " + TF_TEXT,
                                            "Error");
    }
    textClip->setX(x);
    textClip->setY(y);
    return field;
}

void Utils::setTextInTextField(const std::shared_ptr<rt::TextField>& field, const std::string& text) {
    if (!field) {
        Zyfo_Console::getInstance()->addLog("Zyfo_FontTools::setTextIntextField", "TextField is null", "Error");
        return;
    }
    // Read while the old text is still there, because its format is the one to carry over.
    const rt::TextFormat format = field->getTextFormat();
    field->setHtmlText(text);
    field->setDefaultTextFormat(format);
    field->setTextFormat(format);
}
