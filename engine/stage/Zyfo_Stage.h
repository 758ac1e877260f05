// The seven display layers on the application root, and every access to them.
//
// Zyfo_Stage is a single instance. Its operations are static and act on that instance, so
// both Zyfo_Stage::addElement(...) and Zyfo_Stage::getInstance()->addElement(...) work.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/ICommonBehaviour.h"
#include "engine/core/Zyfo_Singleton.h"
#include "engine/stage/Zyfo_Layer.h"
#include "engine/stage/Zyfo_StageLayerTypes.h"
#include "platform/display.h"

class IMouseCapture;

class Zyfo_Stage : public rt::Object, public ICommonBehaviour {
public:
    // Name of the property that makes a timeline clip a stage container.
    static inline const std::string STAGE_CONTAINER = "stageContainer";

    explicit Zyfo_Stage(Zyfo_SingletonToken<Zyfo_Stage>);

    static Zyfo_Stage* getInstance();

    // Design size given to initStage (0 before).
    static int stageWidth();
    static int stageHeight();
    static bool isPortrait();
    // The runtime's full-screen size, along the design's width and height.
    static int deviceWidth();
    static int deviceHeight();

    // The layer of that id; null outside 0..6.
    static std::shared_ptr<Zyfo_Layer> getLayerById(int id);

    void destroy() override {}
    void update() override {}

    // Builds the seven layers as the topmost children of root. Called once.
    static void initStage(const std::shared_ptr<rt::DisplayObjectContainer>& root, int stageWidth, int stageHeight);
    // The root given to initStage; null before.
    static std::shared_ptr<rt::DisplayObjectContainer> stage();

    static bool addElement(const std::shared_ptr<rt::DisplayObjectContainer>& element, int layerId,
                           bool mouseEnabled = false);
    // A negative layerId searches every layer.
    static bool removeElement(const std::shared_ptr<rt::DisplayObjectContainer>& element, int layerId = -1);
    // A negative layerId searches every layer, 0 first.
    static rt::DisplayObjectPtr getElementByName(const std::string& name, int layerId = -1);

    // The capture objects of the capturing layers, topmost first. The list is rebuilt at
    // every call.
    static const std::vector<std::shared_ptr<IMouseCapture>>& getMouseObjects();

    // Whether the children of a layer receive pointer events.
    static void setLayerMouseCaptureEnabled(uint32_t layerId, bool enabled);
    static bool getLayerMouseCaptureEnabled(uint32_t layerId);

private:
    void addLayer(bool mouseCaptureEnabled);
    void collectMouseObjects(const rt::DisplayObjectContainer& container);

    std::vector<std::shared_ptr<Zyfo_Layer>> _layers;
    std::shared_ptr<rt::DisplayObjectContainer> _stage;
    std::vector<std::shared_ptr<IMouseCapture>> _mouseObjects;
    int _stageWidth = 0;
    int _stageHeight = 0;
};
