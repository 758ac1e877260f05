/*
 * Puts the level's picture behind a screen and centres windows on the board, using the run record
 * and the board's corner markers.
 */
#include "game/states/StateWindowTools.h"

#include "engine/display/ui/Zyfo_AbstractWindow.h"
#include "engine/stage/Zyfo_Stage.h"
#include "engine/stage/Zyfo_StageLayerTypes.h"
#include "game/gamePlay/SettingsGamePlay.h"
#include "game/resources/DataResourcesPlaying.h"

std::shared_ptr<rt::Sprite> StateWindowTools::showSnapshot() {
    auto backdrop = std::make_shared<rt::Sprite>();
    if (auto image = SettingsGamePlay::getInstance()->image) backdrop->addChild(std::make_shared<rt::Bitmap>(image));
    Zyfo_Stage::addElement(backdrop, Zyfo_StageLayerTypes::BACKGROUND);
    return backdrop;
}

void StateWindowTools::removeSnapshot(const std::shared_ptr<rt::Sprite>& backdrop) {
    if (backdrop) Zyfo_Stage::removeElement(backdrop, Zyfo_StageLayerTypes::BACKGROUND);
}

// Without both corner markers the window stays where show left it. Otherwise each axis takes the
// midpoint: corners at x 100 and 500 give 100 + 400 / 2 = 300.
void StateWindowTools::showOnBoard(const std::shared_ptr<Zyfo_AbstractWindow>& window) {
    if (!window) return;
    window->show();
    auto* geometry = DataResourcesPlaying::getInstance();
    const auto& a = geometry->gizmoGrillaLeftUp();
    const auto& b = geometry->gizmoGrillaRightDown();
    if (a && b) window->setPosition(a->x + (b->x - a->x) / 2, a->y + (b->y - a->y) / 2);
}
