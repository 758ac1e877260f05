#include "engine/loader/Zyfo_DefaultLoaderProgress.h"

#include "engine/core/Zyfo_AbstractGameLoop.h"
#include "engine/stage/Zyfo_Stage.h"
#include "engine/stage/Zyfo_StageLayerTypes.h"
#include "platform/library.h"
#include "platform/runtime.h"

Zyfo_DefaultLoaderProgress::Zyfo_DefaultLoaderProgress()
    : _preloadDefault(Zyfo_ClassReference::named(PERCENT_CLIP_CLASS, [] {
          return std::shared_ptr<rt::Object>(rt::ArtLibrary::main()->createClip(PERCENT_CLIP_CLASS));
      })) {}

void Zyfo_DefaultLoaderProgress::create() {
    _preloaderMovie = _preloadDefault.newInstanceAs<rt::MovieClip>();
    if (_preloaderMovie) _preloaderMovie->gotoAndStop(1);
}

void Zyfo_DefaultLoaderProgress::show() {
    if (!_preloaderMovie) return;
    Zyfo_Stage::addElement(_preloaderMovie, Zyfo_StageLayerTypes::LOADER, false);
    Zyfo_AbstractGameLoop::suscribeElement(sharedAs<ICommonBehaviour>());
    const auto& stage = rt::Runtime::instance().stage();
    _preloaderMovie->setX(stage->stageWidth() / 2.0);
    _preloaderMovie->setY(stage->stageHeight() / 2.0);
    _preloaderMovie->gotoAndStop(1);
}

void Zyfo_DefaultLoaderProgress::update() {
    // Frames run from 1: a percent of 0 shows frame 1. Above 100 the frame stays.
    if (_preloaderMovie && _percent <= 100) _preloaderMovie->gotoAndStop(static_cast<int>(_percent));
}

void Zyfo_DefaultLoaderProgress::hide() {
    if (_preloaderMovie) Zyfo_Stage::removeElement(_preloaderMovie, Zyfo_StageLayerTypes::LOADER);
    Zyfo_AbstractGameLoop::unsuscribeElement(sharedAs<ICommonBehaviour>());
}

void Zyfo_DefaultLoaderProgress::destroy() {
    if (_preloaderMovie && _preloaderMovie->parent()) {
        hide();
    } else {
        Zyfo_AbstractGameLoop::unsuscribeElement(sharedAs<ICommonBehaviour>());
    }
    _preloaderMovie.reset();
}
