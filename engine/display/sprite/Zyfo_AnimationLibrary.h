// The single store of rendered animations, grouped in packages keyed by text. The
// library owns its animations; sprites hold shared references to them.
#pragma once
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Zyfo_Singleton.h"
#include "engine/display/sprite/Zyfo_SpriteAnimation.h"
#include "platform/library.h"

// Animation key to animation.
using Zyfo_AnimationPackage = std::map<std::string, std::shared_ptr<Zyfo_SpriteAnimation>>;

class Zyfo_AnimationLibrary {
public:
    explicit Zyfo_AnimationLibrary(Zyfo_SingletonToken<Zyfo_AnimationLibrary>) {}

    static Zyfo_AnimationLibrary* getInstance();

    // Renders clip into a new animation under packageKey/animationKey.
    bool addAnimationToKey(const std::string& packageKey, const std::shared_ptr<rt::MovieClip>& clip,
                           const std::string& animationKey);
    // Destroys (releases the frames of) one animation and removes it.
    bool removeAnimationFromKey(const std::string& packageKey, const std::string& animationKey);
    // A new package of the named clip classes of loadedFile.
    bool createAnimationPackage(const std::string& packageKey, const std::shared_ptr<const rt::ArtLibrary>& loadedFile,
                                const std::vector<std::string>& names);
    bool destroyAnimationPackage(const std::string& packageKey);
    // The shared animation object, or null.
    std::shared_ptr<Zyfo_SpriteAnimation> getAnimation(const std::string& packageKey, const std::string& animationKey);
    // The package, or null.
    std::shared_ptr<const Zyfo_AnimationPackage> getAnimationBuffer(const std::string& packageKey);

private:
    // Belongs to the class; absent until the first addAnimationToKey or
    // createAnimationPackage.
    static std::unique_ptr<std::map<std::string, std::shared_ptr<Zyfo_AnimationPackage>>> _library;
};
