#include "engine/utils/Zyfo_FontTools.h"

#include "engine/system/debug/console/Zyfo_Console.h"
#include "engine/utils/Zyfo_DisplayObjectTools.h"

Zyfo_FontTools::SetTextCallback& Zyfo_FontTools::hook() {
    static SetTextCallback fn;
    return fn;
}

void Zyfo_FontTools::callbackSetTextInTextField(SetTextCallback fn) { hook() = std::move(fn); }

void Zyfo_FontTools::renderTextFieldInMovieClip(const std::shared_ptr<rt::TextField>& field, const std::string& text,
                                                std::shared_ptr<rt::MovieClip> target,
                                                const std::optional<std::vector<rt::Filter>>& filters, int offsetX,
                                                int offsetY) {
    if (!target) target = std::make_shared<rt::MovieClip>();
    if (!field) return;
    if (filters) field->filters = *filters;
    setTextInTextField(field, text);
    target->setX(field->x() + offsetX);
    target->setY(field->y() + offsetY);
    if (auto snapshot = Zyfo_DisplayObjectTools::getBitmapFromDisplayObject(field)) target->addChild(snapshot);
    field->filters.clear();
    field->setVisible(false);
}

void Zyfo_FontTools::setTextInTextfieldMC(const std::shared_ptr<rt::DisplayObjectContainer>& clip,
                                          const std::string& text) {
    if (!clip) return;
    if (auto field = std::dynamic_pointer_cast<rt::TextField>(clip->getChildByName("tfText")))
        setTextInTextField(field, text);
}

void Zyfo_FontTools::setTextInTextField(const std::shared_ptr<rt::TextField>& field, const std::string& text) {
    if (const auto& fn = hook()) {
        const SetTextCallback call = fn;  // the hook may replace itself
        call(field, text);
        return;
    }
    if (!field) {
        Zyfo_Console::getInstance()->addLog("Zyfo_FontTools::setTextIntextField", "TextField is null", "Error");
        return;
    }
    field->setHtmlText(text);
}

void Zyfo_FontTools::setTextInTextFieldPlain(const std::shared_ptr<rt::TextField>& field, const std::string& text) {
    if (!field) {
        Zyfo_Console::getInstance()->addLog("Zyfo_FontTools::setTextIntextField", "TextField is null", "Error");
        return;
    }
    field->setText(text);
}

void Zyfo_FontTools::formatTextField(const std::shared_ptr<rt::TextField>& field) {
    if (!field) {
        Zyfo_Console::getInstance()->addLog("Zyfo_FontTools::formatTextField", "TextField is null", "Error");
        return;
    }
    rt::TextFormat format = field->getTextFormat();
    format.font = "Cooper Black";
    field->embedFonts = true;
    field->setDefaultTextFormat(format);
    field->setTextFormat(format);
}

bool Zyfo_FontTools::existFont(const std::string& name) {
    (void)name;
    return false;  // replaced below once the runtime answers which fonts it embeds
}
