/*
 * Builds copies, walks timelines and takes pictures of display objects. The stop and play walks
 * share one recursive helper and differ just in the call made on each clip. The bitmap getter
 * wraps the pixel data of the snapshot getter and passes on its null. No state is kept here
 * between calls.
 */
#include "engine/utils/Zyfo_DisplayObjectTools.h"

#include <typeinfo>

#include "engine/system/debug/console/Zyfo_Console.h"
#include "engine/utils/Zyfo_NumberTools.h"
#include "platform/library.h"

namespace {
// A new, empty object of obj's own class: a library class by its name, otherwise one of
// the runtime's own display classes. Null for a class that cannot be built that way.
rt::DisplayObjectPtr newOfSameClass(const rt::DisplayObject& obj) {
    // A name the library does not know falls through to the type tests below.
    if (!obj.className().empty()) {
        auto lib = rt::ArtLibrary::main();
        if (lib && lib->hasClass(obj.className())) return lib->create(obj.className());
    }
    // typeid gives the exact type, so a class derived from MovieClip matches none of these lines
    // and ends in null instead of a copy of its base.
    const std::type_info& t = typeid(obj);
    if (t == typeid(rt::MovieClip)) return std::make_shared<rt::MovieClip>();
    if (t == typeid(rt::Sprite)) return std::make_shared<rt::Sprite>();
    if (t == typeid(rt::Shape)) return std::make_shared<rt::Shape>();
    if (t == typeid(rt::Bitmap)) return std::make_shared<rt::Bitmap>();
    if (t == typeid(rt::TextField)) return std::make_shared<rt::TextField>();
    return nullptr;
}

template <class F>
void walkClips(const rt::DisplayObjectContainer& container, F fn) {
    // The loop runs over its own list, so it stays valid if fn changes what the container holds.
    const std::vector<rt::DisplayObjectPtr> children = container.children();
    for (const auto& child : children) {
        auto c = std::dynamic_pointer_cast<rt::DisplayObjectContainer>(child);
        if (!c) continue;
        if (auto clip = std::dynamic_pointer_cast<rt::MovieClip>(c)) fn(*clip);
        // Plain containers are walked too, so a clip inside a sprite is reached. A clip gets fn
        // before the clips below it do.
        walkClips(*c, fn);
    }
}
}  // namespace

rt::DisplayObjectPtr Zyfo_DisplayObjectTools::duplicateDisplayObject(const rt::DisplayObjectPtr& obj) {
    if (!obj) return nullptr;
    auto copy = newOfSameClass(*obj);
    if (!copy) return nullptr;
    // Only the properties set here carry over. The children, text or pixels of obj are not copied,
    // so a plain sprite comes back empty.
    copy->setMatrix(obj->matrix());
    copy->setAlpha(obj->alpha());
    copy->colorTransform = obj->colorTransform;
    copy->filters = obj->filters;
    copy->cacheAsBitmap = obj->cacheAsBitmap;
    copy->opaqueBackground = obj->opaqueBackground;
    return copy;
}

void Zyfo_DisplayObjectTools::stopAllChildMovieClips(const std::shared_ptr<rt::DisplayObjectContainer>& container) {
    if (container) walkClips(*container, [](rt::MovieClip& clip) { clip.stop(); });
}

void Zyfo_DisplayObjectTools::playAllChildMovieClips(const std::shared_ptr<rt::DisplayObjectContainer>& container) {
    if (container) walkClips(*container, [](rt::MovieClip& clip) { clip.play(); });
}

std::shared_ptr<rt::BitmapData> Zyfo_DisplayObjectTools::getBitmapDataFromDisplayObject(
    const rt::DisplayObjectPtr& obj) {
    if (!obj) return nullptr;
    const int w = Zyfo_NumberTools::toInt(obj->width());
    const int h = Zyfo_NumberTools::toInt(obj->height());
    // toInt cuts the fraction, so a side of 0.9 becomes 0 and is refused, while 10.8 gives a
    // picture 10 pixels wide.
    if (w < 1 || h < 1) {
        Zyfo_Console::getInstance()->addLog("Zyfo_DisplayObjectTools::getBitmapDataFromDisplayObject",
                                            "the object must be at least one pixel wide and high",
                                            "Framework Error");
        return nullptr;
    }
    auto data = rt::BitmapData::create(w, h, true, 0x00000000);
    data->draw(*obj);
    return data;
}

std::shared_ptr<rt::Bitmap> Zyfo_DisplayObjectTools::getBitmapFromDisplayObject(const rt::DisplayObjectPtr& obj) {
    auto data = getBitmapDataFromDisplayObject(obj);
    if (!data) return nullptr;
    return std::make_shared<rt::Bitmap>(data);
}

int Zyfo_DisplayObjectTools::getFrameNumberFromLabel(const std::shared_ptr<rt::MovieClip>& clip,
                                                     const std::string& label) {
    if (!clip) return 0;
    for (const auto& l : clip->currentLabels())
        if (l.name == label) return l.frame;
    return 0;
}

void Zyfo_DisplayObjectTools::injectFrame(const std::shared_ptr<rt::MovieClip>& clip, int frame,
                                          std::function<void()> fn) {
    // The index counts from 0 and the timeline from 1, so index 0 puts fn on frame 1.
    if (clip) clip->addFrameScript(frame + 1, std::move(fn));
}
