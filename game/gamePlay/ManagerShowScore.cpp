/*
 * Supplies the score pool with text fields cut out of the game's own art.
 */
#include "game/gamePlay/ManagerShowScore.h"

#include "game/resources/DataResourcesPlaying.h"
#include "game/resources/GetAssets.h"

ManagerShowScore::ManagerShowScore(std::shared_ptr<rt::DisplayObjectContainer> container, int count,
                                   std::shared_ptr<Zyfo_AnimatedScoreSkin> skin)
    : Zyfo_ManagerShowScore(std::move(container), count, std::move(skin)) {}

std::shared_ptr<rt::TextField> ManagerShowScore::getTextField() {
    auto clip = GetAssets::getInstance()->getAssetTextFieldLeftScore();
    auto field = clip ? std::dynamic_pointer_cast<rt::TextField>(clip->getChildByName("tfText")) : nullptr;
    if (!field) return nullptr;
    // The local shared pointer keeps the field alive once its clip lets go of it.
    clip->removeChild(field.get());
    rt::TextFormat format = field->defaultTextFormat();
    format.size = DataResourcesPlaying::getInstance()->fontSizeTextInterfaz();
    // Formats the text already present; the default format set next covers text assigned later.
    field->setTextFormat(format);
    field->setDefaultTextFormat(format);
    return field;
}
