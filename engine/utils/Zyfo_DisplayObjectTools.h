// Display-list tools: copies, timeline walks, snapshots and frame labels.
#pragma once
#include <functional>
#include <memory>
#include <string>

#include "platform/display.h"

class Zyfo_DisplayObjectTools {
public:
    Zyfo_DisplayObjectTools() = delete;

    // A new object of obj's own kind with obj's transform, colour transform, filters,
    // cache flag and opaque background; on no container. Null for a null obj.
    static rt::DisplayObjectPtr duplicateDisplayObject(const rt::DisplayObjectPtr& obj);
    // Stops (plays) every timeline clip below container, depth first; not the container.
    static void stopAllChildMovieClips(const std::shared_ptr<rt::DisplayObjectContainer>& container);
    static void playAllChildMovieClips(const std::shared_ptr<rt::DisplayObjectContainer>& container);
    // A transparent picture of obj's width by height with obj drawn in it without its own
    // transform, obj's origin at the top-left corner.
    static std::shared_ptr<rt::BitmapData> getBitmapDataFromDisplayObject(const rt::DisplayObjectPtr& obj);
    static std::shared_ptr<rt::Bitmap> getBitmapFromDisplayObject(const rt::DisplayObjectPtr& obj);
    // 1-based frame of the first label of that name; 0 when there is none.
    static int getFrameNumberFromLabel(const std::shared_ptr<rt::MovieClip>& clip, const std::string& label);
    // Installs fn as the script of the frame with 0-based index frame.
    static void injectFrame(const std::shared_ptr<rt::MovieClip>& clip, int frame, std::function<void()> fn);
};
