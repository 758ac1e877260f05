// What both cross-promotion views do with a game's picture: a new clip that holds it,
// smoothed when it is a bitmap, centred on the clip's origin.
#pragma once
#include <memory>

#include "platform/display.h"

class AdNetworkTelvariPicture {
public:
    AdNetworkTelvariPicture() = delete;

    static std::shared_ptr<rt::MovieClip> centredIn(const rt::DisplayObjectPtr& picture) {
        auto clip = std::make_shared<rt::MovieClip>();
        if (auto bitmap = std::dynamic_pointer_cast<rt::Bitmap>(picture)) bitmap->setSmoothing(true);
        picture->setX(-picture->width() / 2);
        picture->setY(-picture->height() / 2);
        clip->addChild(picture);
        return clip;
    }
};
