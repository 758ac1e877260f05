/*
 * Puts the window on the stage before enabling its pointer; hiding only takes it off that layer.
 */
#include "engine/display/ui/Zyfo_SystemWindow.h"

#include "engine/stage/Zyfo_Stage.h"

void Zyfo_SystemWindow::show() {
    Zyfo_Stage::addElement(sharedAs<rt::DisplayObjectContainer>(), Zyfo_StageLayerTypes::SYSTEM);
    enablePointer();
}

void Zyfo_SystemWindow::hide() {
    Zyfo_Stage::removeElement(sharedAs<rt::DisplayObjectContainer>(), Zyfo_StageLayerTypes::SYSTEM);
}
