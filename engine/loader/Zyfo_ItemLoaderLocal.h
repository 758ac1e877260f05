// A load item read from the application's own files by the display loader: a picture or
// an asset file. No byte stage and no unscrambling. Its status stays what it was while it
// reads, and it reports no progress. A complete item keeps its display loader, and a new
// start reads again only after its content was deleted or it failed.
#pragma once
#include "engine/loader/Zyfo_ItemLoader.h"

class Zyfo_ItemLoaderLocal : public Zyfo_ItemLoader {
public:
    explicit Zyfo_ItemLoaderLocal(std::string path, int expectedBytesTotal = 0);

protected:
    bool load(FinishCallback finishCallback) override;
    void onLoadError() override;

private:
    void onLocalComplete();
};
