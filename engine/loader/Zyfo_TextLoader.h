// A load item fetched over the network as text (UTF-8). Never unscrambled. Its URL
// loader holds the text and stays with the item; deleting its content keeps everything.
// Failed fetches are retried as the remote item's are; giving up drops the URL loader
// with any earlier text.
#pragma once
#include "engine/loader/Zyfo_ItemLoader.h"

class Zyfo_TextLoader : public Zyfo_ItemLoader {
public:
    explicit Zyfo_TextLoader(std::string path, int expectedBytesTotal = 0);

protected:
    friend class Zyfo_Loader;

    // The text whatever the name (as std::string); empty before a fetch has completed.
    std::any getAsset(const std::string& name) override;
    // The fetched text; none before a fetch has completed.
    std::optional<std::string> getText() const;
    bool load(FinishCallback finishCallback) override;
    void deleteContent() override {}
};
