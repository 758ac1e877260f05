/*
 * Owns the ordered layers on which the game's display objects stand, and answers which of those
 * objects want the pointer. initStage must come first: it sets the root and the design size and
 * builds the layers, and until then adding and removing elements only log an error. An element
 * goes to a layer by id, and that layer does the actual adding or removing. getMouseObjects walks
 * the layers afresh on each call.
 */
#include "engine/stage/Zyfo_Stage.h"

#include <algorithm>

#include "engine/display/sprite/Zyfo_GameObject.h"
#include "engine/stage/Zyfo_StageContainer.h"
#include "engine/system/debug/console/Zyfo_Console.h"
#include "engine/system/input/IMouseCapture.h"
#include "engine/utils/Zyfo_StringTools.h"

namespace {
// Ids run from 0 to 6. initStage makes one layer for each entry of the table below, so this number
// and the length of the layer list agree once it has run.
constexpr int LAYER_COUNT = 7;
// Engine capture flag of each layer, by id.
constexpr bool LAYER_CAPTURE[LAYER_COUNT] = {true, true, false, false, true, false, false};

void frameworkError(const char* origin, const char* message) {
    Zyfo_Console::getInstance()->addLog(origin, message, "Framework Error");
}
}  // namespace

Zyfo_Stage::Zyfo_Stage(Zyfo_SingletonToken<Zyfo_Stage>) {}

Zyfo_Stage* Zyfo_Stage::getInstance() {
    // Never torn down.
    static Zyfo_SingletonSlot<Zyfo_Stage> slot;
    if (auto* instance = slot.get()) return instance;
    // The stage is created under a shared pointer, and the heap-allocated holder keeps that
    // ownership alive beside the raw pointer handed out.
    auto* holder = new std::shared_ptr<Zyfo_Stage>(std::make_shared<Zyfo_Stage>(Zyfo_SingletonToken<Zyfo_Stage>()));
    return slot.publish(holder->get(), holder);
}

int Zyfo_Stage::stageWidth() { return getInstance()->_stageWidth; }
int Zyfo_Stage::stageHeight() { return getInstance()->_stageHeight; }
bool Zyfo_Stage::isPortrait() { return stageWidth() < stageHeight(); }

namespace {
// The runtime's full-screen sides, read through the root: {smaller, larger}.
std::pair<int, int> fullScreenSides(const std::shared_ptr<rt::DisplayObjectContainer>& root) {
    rt::Stage* s = root ? root->stage() : nullptr;
    // A root that is not on the runtime's stage has no sides to read, which gives 0 by 0.
    if (!s) return {0, 0};
    int w = s->fullScreenWidth(), h = s->fullScreenHeight();
    return {std::min(w, h), std::max(w, h)};
}
}  // namespace

int Zyfo_Stage::deviceWidth() {
    // The sides follow the design's orientation, not the device's: a 640 by 960 design on a 2048
    // by 1536 screen gets width 1536 and height 2048.
    auto [small, large] = fullScreenSides(getInstance()->_stage);
    return isPortrait() ? small : large;
}

int Zyfo_Stage::deviceHeight() {
    auto [small, large] = fullScreenSides(getInstance()->_stage);
    return isPortrait() ? large : small;
}

std::shared_ptr<Zyfo_Layer> Zyfo_Stage::getLayerById(int id) {
    auto& layers = getInstance()->_layers;
    // Before initStage the list is empty, so every id gives null.
    if (id < 0 || id >= static_cast<int>(layers.size())) return nullptr;
    return layers[id];
}

void Zyfo_Stage::initStage(const std::shared_ptr<rt::DisplayObjectContainer>& root, int stageWidth,
                           int stageHeight) {
    Zyfo_Stage* self = getInstance();
    // The root has to be set before the loop below, because addLayer refuses to work without it.
    self->_stage = root;
    self->_stageWidth = stageWidth;
    self->_stageHeight = stageHeight;
    self->_layers.clear();
    self->_mouseObjects.clear();
    for (bool capture : LAYER_CAPTURE) self->addLayer(capture);
}

void Zyfo_Stage::addLayer(bool mouseCaptureEnabled) {
    if (!_stage) {
        frameworkError("Zyfo_Stage::addLayer", "stage is null");
        return;
    }
    auto layer = std::make_shared<Zyfo_Layer>(mouseCaptureEnabled);
    _layers.push_back(layer);
    // The place in the list is the layer's id, and adding in the same order to the root draws
    // higher ids over lower ones.
    _stage->addChild(layer);
}

std::shared_ptr<rt::DisplayObjectContainer> Zyfo_Stage::stage() { return getInstance()->_stage; }

bool Zyfo_Stage::addElement(const std::shared_ptr<rt::DisplayObjectContainer>& element, int layerId,
                            bool mouseEnabled) {
    Zyfo_Stage* self = getInstance();
    if (!self->_stage) {
        frameworkError("Zyfo_Stage::addElement", "stage is null");
        return false;
    }
    if (layerId < 0 || layerId >= LAYER_COUNT) {
        frameworkError("Zyfo_Stage::addElement", "layerId is out of range");
        return false;
    }
    auto layer = getLayerById(layerId);
    if (!layer) {
        frameworkError("Zyfo_Stage::addElement", "the layer is null");
        return false;
    }
    // A game object learns its layer before it is put there. A null element fails this cast and
    // goes on to the layer, which logs the error and answers false.
    if (auto gameObject = std::dynamic_pointer_cast<Zyfo_GameObject>(element)) gameObject->setStageLayer(layer);
    return layer->addElement(element, mouseEnabled);
}

bool Zyfo_Stage::removeElement(const std::shared_ptr<rt::DisplayObjectContainer>& element, int layerId) {
    Zyfo_Stage* self = getInstance();
    if (!self->_stage) {
        frameworkError("Zyfo_Stage::removeElement", "stage is null");
        return false;
    }
    if (layerId >= LAYER_COUNT) {
        frameworkError("Zyfo_Stage::removeElement", "layerId is out of range");
        return false;
    }
    // A negative id means the layer is unknown and is looked up. Only direct children of a layer
    // are found, not elements nested deeper, and the search ends as soon as layerId is set.
    if (layerId < 0) {
        for (size_t i = 0; i < self->_layers.size() && layerId < 0; ++i)
            if (element && self->_layers[i] && element->parent() == self->_layers[i].get())
                layerId = static_cast<int>(i);
        if (layerId < 0) {
            frameworkError("Zyfo_Stage::removeElement", "the element doesn't exist");
            return false;
        }
    }
    auto layer = getLayerById(layerId);
    if (!layer) {
        frameworkError("Zyfo_Stage::removeElement", "the layer is null");
        return false;
    }
    // With an id given by the caller, an element that stands elsewhere is left alone and the
    // answer is false, without a log entry.
    return layer->removeElement(element);
}

rt::DisplayObjectPtr Zyfo_Stage::getElementByName(const std::string& name, int layerId) {
    if (!Zyfo_StringTools::validateString(name)) {
        frameworkError("Zyfo_Stage::getElementByName", "Element name isn't a valid name");
        return nullptr;
    }
    if (layerId >= LAYER_COUNT) {
        frameworkError("Zyfo_Stage::getElementByName", "layerId is out of range");
        return nullptr;
    }
    Zyfo_Stage* self = getInstance();
    for (int i = 0; i < static_cast<int>(self->_layers.size()); ++i) {
        // A negative id searches all layers. The walk goes from the lowest layer up and from the
        // bottom child up, so of several elements with the same name the one furthest back is
        // answered. Names inside nested containers are not searched.
        if (layerId >= 0 && i != layerId) continue;
        if (!self->_layers[i]) continue;
        for (const auto& child : self->_layers[i]->children())
            if (child->name() == name) return child;
    }
    frameworkError("Zyfo_Stage::getElementByName", "Element doesn't exist");
    return nullptr;
}

const std::vector<std::shared_ptr<IMouseCapture>>& Zyfo_Stage::getMouseObjects() {
    Zyfo_Stage* self = getInstance();
    // The answer is a reference to this one list, rebuilt by every call, so a caller that keeps it
    // across calls sees it change.
    self->_mouseObjects.clear();
    for (const auto& layer : self->_layers)
        if (layer && layer->mouseCaptureEnabled()) self->collectMouseObjects(*layer);
    // The walk collects from back to front, and the reversal puts the topmost object first: A and
    // B on layer 0 and C on layer 1 come out as C, B, A.
    std::reverse(self->_mouseObjects.begin(), self->_mouseObjects.end());
    return self->_mouseObjects;
}

void Zyfo_Stage::collectMouseObjects(const rt::DisplayObjectContainer& container) {
    // A copy: a capture object's useMouse getter must not be able to upset the walk.
    const std::vector<rt::DisplayObjectPtr> children = container.children();
    for (const auto& child : children) {
        // A stage container is replaced by its contents at its own place in the order, at any
        // depth, and is not itself tested as a capture object. Other kinds of container are not
        // entered.
        if (auto sc = std::dynamic_pointer_cast<Zyfo_StageContainer>(child)) {
            collectMouseObjects(*sc);
            continue;
        }
        auto capture = std::dynamic_pointer_cast<IMouseCapture>(child);
        // Objects that do not want the pointer at this moment are left out, so the list holds only
        // for the state at the time of the call.
        if (capture && capture->useMouse()) _mouseObjects.push_back(capture);
    }
}

void Zyfo_Stage::setLayerMouseCaptureEnabled(uint32_t layerId, bool enabled) {
    // A negative id passed by a caller arrives as a huge number, -1 as 4294967295, so this single
    // comparison refuses it too.
    if (layerId >= static_cast<uint32_t>(LAYER_COUNT)) {
        frameworkError("Zyfo_Stage::setLayerMouseCaptureEnabled", "layerId is out of range");
        return;
    }
    auto layer = getLayerById(static_cast<int>(layerId));
    if (!layer) {
        frameworkError("Zyfo_Stage::setLayerMouseCaptureEnabled", "The layer doesn't exist");
        return;
    }
    layer->setMouseChildren(enabled);
}

// False is also the answer for an id out of range or a layer not built yet; only the log tells
// these cases apart.
bool Zyfo_Stage::getLayerMouseCaptureEnabled(uint32_t layerId) {
    if (layerId >= static_cast<uint32_t>(LAYER_COUNT)) {
        frameworkError("Zyfo_Stage::getLayerMouseCaptureEnabled", "layerId is out of range");
        return false;
    }
    auto layer = getLayerById(static_cast<int>(layerId));
    if (!layer) {
        frameworkError("Zyfo_Stage::getLayerMouseCaptureEnabled", "The layer doesn't exist");
        return false;
    }
    return layer->mouseChildren();
}
