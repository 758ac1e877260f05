/*
 * Keeps shared animations in a two-level map, from package key to animation key, behind a single
 * instance. The map is created by the first add, so lookups and removals deal with a null _library
 * first. createAnimationPackage fills a package from loaded art through addAnimationToKey.
 * getAnimation hands out the stored pointers themselves, and the removal methods call destroy() on
 * those same objects.
 */
#include "engine/display/sprite/Zyfo_AnimationLibrary.h"

#include "engine/system/debug/console/Zyfo_Console.h"
#include "engine/system/debug/console/Zyfo_ConsoleMessageTypes.h"
#include "engine/utils/Zyfo_StringTools.h"

std::unique_ptr<std::map<std::string, std::shared_ptr<Zyfo_AnimationPackage>>> Zyfo_AnimationLibrary::_library;

namespace {
void log(const char* operation, const char* message, const char* type) {
    Zyfo_Console::getInstance()->addLog(std::string("Zyfo_AnimationLibrary::") + operation, message, type);
}
constexpr const char* WARNING = Zyfo_ConsoleMessageTypes::WARNING;
constexpr const char* FRAMEWORK_ERROR = Zyfo_ConsoleMessageTypes::FRAMEWORK_ERROR;
}  // namespace

Zyfo_AnimationLibrary* Zyfo_AnimationLibrary::getInstance() {
    static Zyfo_AnimationLibrary instance{Zyfo_SingletonToken<Zyfo_AnimationLibrary>{}};
    // A static initializer runs once, so the reset hook is registered a single time however often
    // getInstance is called. The hook drops the map, and the next add builds a new one.
    static const bool resettable = [] {
        rt::onResetForTests([] { _library.reset(); });
        return true;
    }();
    (void)resettable;
    return &instance;
}

bool Zyfo_AnimationLibrary::addAnimationToKey(const std::string& packageKey, const std::shared_ptr<rt::MovieClip>& clip,
                                              const std::string& animationKey) {
    if (!_library) _library = std::make_unique<std::map<std::string, std::shared_ptr<Zyfo_AnimationPackage>>>();
    // operator[] inserts a null package for a new key, which the next line replaces with an empty
    // one. This happens before the checks below, so a null clip still leaves the package behind.
    auto& package = (*_library)[packageKey];
    if (!package) package = std::make_shared<Zyfo_AnimationPackage>();
    if (package->count(animationKey)) {
        log("addAnimationToKey", "The animation already exists", WARNING);
        return false;
    }
    if (!clip) {
        log("addAnimationToKey", "Source is null", Zyfo_ConsoleMessageTypes::ERROR);
        return false;
    }
    auto animation = std::make_shared<Zyfo_SpriteAnimation>(clip, animationKey);
    (*package)[animationKey] = animation;
    return true;
}

bool Zyfo_AnimationLibrary::removeAnimationFromKey(const std::string& packageKey, const std::string& animationKey) {
    if (!_library) {
        log("removeAnimationFromKey", "There are no animations in the library", WARNING);
        return false;
    }
    auto p = _library->find(packageKey);
    if (p == _library->end()) {
        log("removeAnimationFromKey", "That key doesn't exists", WARNING);
        return false;
    }
    auto a = p->second->find(animationKey);
    if (a == p->second->end()) {
        log("removeAnimationFromKey", "That animation doesn't exists", WARNING);
        return false;
    }
    // Copied before the erase, which invalidates the iterator. Sprites that obtained this
    // animation still hold the same object, so they should be done with it before it is destroyed
    // here. The package stays even when it becomes empty, and createAnimationPackage then keeps
    // refusing its key until destroyAnimationPackage is called.
    auto animation = a->second;
    p->second->erase(a);
    animation->destroy();
    return true;
}

bool Zyfo_AnimationLibrary::createAnimationPackage(const std::string& packageKey,
                                                   const std::shared_ptr<const rt::ArtLibrary>& loadedFile,
                                                   const std::vector<std::string>& names) {
    if (!_library) _library = std::make_unique<std::map<std::string, std::shared_ptr<Zyfo_AnimationPackage>>>();
    if (_library->count(packageKey)) {
        log("createAnimationPackage", "The animation already exists", WARNING);
        return false;
    }
    for (const auto& name : names) {
        // A null file and an unknown name both end as a null clip, which is logged and skipped, so
        // one bad name doesn't stop the rest.
        auto clip = loadedFile && loadedFile->hasClass(name) ? loadedFile->createClip(name) : nullptr;
        if (!clip) {
            log("createAnimationPackage", "The animation doesn't exists", WARNING);
            continue;
        }
        // Its result is ignored: a name listed twice is logged as a duplicate and the first
        // animation stays. The package itself is created in this call, so a list without a usable
        // name returns true and adds no package.
        addAnimationToKey(packageKey, clip, name);
    }
    return true;
}

bool Zyfo_AnimationLibrary::destroyAnimationPackage(const std::string& packageKey) {
    if (!_library) {
        log("destroyAnimationPackage", "There are no packages in the library", WARNING);
        return false;
    }
    auto p = _library->find(packageKey);
    if (p == _library->end()) {
        log("destroyAnimationPackage", "That package doesn't exists", WARNING);
        return false;
    }
    // This reference keeps the package alive after the erase. With the entry gone first, the key
    // can no longer be looked up while its animations are being destroyed.
    auto package = p->second;
    _library->erase(p);
    for (auto& [key, animation] : *package) animation->destroy();
    package->clear();
    return true;
}

std::shared_ptr<Zyfo_SpriteAnimation> Zyfo_AnimationLibrary::getAnimation(const std::string& packageKey,
                                                                          const std::string& animationKey) {
    if (!_library) {
        log("getAnimation", "The library is not initialized", WARNING);
        return nullptr;
    }
    if (!Zyfo_StringTools::validateString(packageKey) || !Zyfo_StringTools::validateString(animationKey)) {
        log("getAnimation", "One of the paremeters is null or invalid", FRAMEWORK_ERROR);
        return nullptr;
    }
    auto p = _library->find(packageKey);
    if (p != _library->end()) {
        auto a = p->second->find(animationKey);
        // A missing package and a missing animation share the warning below, so the log doesn't
        // tell them apart.
        if (a != p->second->end()) return a->second;
    }
    log("getAnimation", "The animation doesn't exists", WARNING);
    return nullptr;
}

std::shared_ptr<const Zyfo_AnimationPackage> Zyfo_AnimationLibrary::getAnimationBuffer(const std::string& packageKey) {
    if (!_library) {
        log("getAnimationBuffer", "The library is not initialized", FRAMEWORK_ERROR);
        return nullptr;
    }
    if (!Zyfo_StringTools::validateString(packageKey)) {
        log("getAnimationBuffer", "One of the paremeters is null or invalid", FRAMEWORK_ERROR);
        return nullptr;
    }
    auto p = _library->find(packageKey);
    if (p == _library->end()) {
        log("getAnimationBuffer", "The animation doesn't exists", FRAMEWORK_ERROR);
        return nullptr;
    }
    // This is the live map, not a copy: later additions show up in it, and destroyAnimationPackage
    // empties it for whoever still holds it.
    return p->second;
}
