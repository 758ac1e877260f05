// A load item read by the platform's sound loading from the application's own files.
#pragma once
#include "engine/loader/Zyfo_ItemLoaderLocal.h"
#include "platform/sound.h"

class Zyfo_SoundLoader : public Zyfo_ItemLoaderLocal {
public:
    explicit Zyfo_SoundLoader(std::string path, int expectedBytesTotal = 0);
    ~Zyfo_SoundLoader() override;

protected:
    friend class Zyfo_Loader;

    // The sound, or null before the first start.
    std::shared_ptr<rt::Sound> getSound() const { return _soundLoader; }
    // The sound whatever the name (as shared_ptr<rt::Sound>).
    std::any getAsset(const std::string& name) override;
    bool load(FinishCallback finishCallback) override;
    void deleteContent() override;
    void onLoadError() override;

private:
    void startSound();
    void stopListeningToSound();

    std::shared_ptr<rt::Sound> _soundLoader;
};
