// The default loading view: the engine's percent clip (100 frames, frame n showing n
// percent, drawn around its origin) at the centre of the stage on the LOADER layer. It
// follows the percentage from the frame loop's per-step list while shown.
#pragma once
#include <memory>

#include "engine/loader/Zyfo_AbstractLoaderProgress.h"
#include "engine/utils/Zyfo_ClassReference.h"
#include "platform/display.h"

class Zyfo_DefaultLoaderProgress : public Zyfo_AbstractLoaderProgress {
public:
    // The art library class of the percent clip.
    static inline const std::string PERCENT_CLIP_CLASS = "Asset_Loader_Percent";

    Zyfo_DefaultLoaderProgress();

    void show() override;
    void hide() override;
    void destroy() override;
    void update() override;

    // The percent clip; null before create and after destroy.
    const std::shared_ptr<rt::MovieClip>& clip() const { return _preloaderMovie; }

protected:
    void create() override;

private:
    std::shared_ptr<rt::MovieClip> _preloaderMovie;
    Zyfo_ClassReference _preloadDefault;
};
