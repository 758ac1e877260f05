// Static tools that turn display objects into bitmap frames: the clip pre-render with
// its frame-label commands, single-object pictures, depth sorting and emptying.
#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/display/sprite/Zyfo_FrameBitmapData.h"
#include "engine/display/sprite/Zyfo_StructSecuence.h"
#include "engine/utils/Zyfo_SmartLabelStruct.h"
#include "engine/utils/Zyfo_SpriteChildrenUpdateStruct.h"
#include "platform/display.h"

class Zyfo_SpriteTools {
public:
    static constexpr uint32_t DEPTH_SEARCH = 3;
    // Upper bound of a loop's repeat count; larger or negative counts are cut to it.
    static constexpr int MAX_LOOP_REPEAT = 1000;

    // A bitmap of the object's width by height, the object drawn untransformed at the
    // top-left (content at negative coordinates is cut off).
    static std::shared_ptr<rt::Bitmap> getBitmapFromDisplayObject(const std::shared_ptr<rt::DisplayObject>& object);
    // Same as processBitmap.
    static std::shared_ptr<Zyfo_FrameBitmapData> getBitmapFromSource(const std::shared_ptr<rt::DisplayObject>& object,
                                                                    std::optional<rt::Point> margin = std::nullopt,
                                                                    bool transparent = true,
                                                                    uint32_t fill = 0xFFFFFF);
    // Renders every frame of clip into a sequence (see the notes in the source).
    static std::shared_ptr<Zyfo_StructSecuence> createSecuence(const std::shared_ptr<rt::MovieClip>& clip,
                                                               uint32_t depth = DEPTH_SEARCH, bool useLabels = true);
    // The object drawn at its own scale with a margin (3, 3 when absent) around its
    // bounds, and the registration point of its origin in the picture.
    static std::shared_ptr<Zyfo_FrameBitmapData> processBitmap(const std::shared_ptr<rt::DisplayObject>& object,
                                                              std::optional<rt::Point> margin = std::nullopt,
                                                              bool transparent = true, uint32_t fill = 0xFFFFFF);
    // Stable bubble sort of the children by y, smallest first.
    static void deepSort(const std::shared_ptr<rt::DisplayObjectContainer>& container);
    // Removes every child; null is ignored.
    static void cleanChildsMovieclip(const std::shared_ptr<rt::DisplayObjectContainer>& clip);

private:
    static Zyfo_SmartLabelStruct parseLabel(const std::string& label);
    static void updateChildren(const rt::DisplayObjectContainer& clip, int frame, uint32_t depth);
    static void clearChildren();

    static std::unique_ptr<std::vector<std::shared_ptr<Zyfo_SpriteChildrenUpdateStruct>>> _childrens;
};
