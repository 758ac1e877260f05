/*
 * Fixes a component's type at construction and lets its owning game object be set or exchanged
 * later.
 */
#include "engine/display/sprite/Zyfo_AbstractComponent.h"

#include "engine/system/debug/console/Zyfo_Console.h"
#include "engine/system/debug/console/Zyfo_ConsoleMessageTypes.h"

Zyfo_AbstractComponent::Zyfo_AbstractComponent(int type) : _type(type) {}

void Zyfo_AbstractComponent::setGameObject(const std::shared_ptr<Zyfo_GameObject>& gameObject) {
    if (!gameObject) {
        Zyfo_Console::getInstance()->addLog("Zyfo_AbstractComponent::gameObject (setter)", "gameObject param is null",
                                            Zyfo_ConsoleMessageTypes::FRAMEWORK_ERROR);
        return;
    }
    // Only a weak reference is taken, so gameObject() gives null once the owner has been freed.
    _gameObject = gameObject;
}
