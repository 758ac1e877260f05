/*
 * Turns an outer frame number into a frame of one nested clip, wrapping round at the clip's
 * length. After destroy() the calls do nothing and currentFrame() answers 0.
 */
#include "engine/utils/Zyfo_SpriteChildrenUpdateStruct.h"

Zyfo_SpriteChildrenUpdateStruct::Zyfo_SpriteChildrenUpdateStruct(const std::shared_ptr<rt::MovieClip>& clip,
                                                                 int startFrame)
    : _source(clip), _totalFrames(clip ? clip->totalFrames() : 0), _startFrame(startFrame) {
    if (_source) _source->gotoAndStop(1);
}

int Zyfo_SpriteChildrenUpdateStruct::currentFrame() const { return _source ? _source->currentFrame() : 0; }

void Zyfo_SpriteChildrenUpdateStruct::destroy() {
    if (!_source) return;
    _source->gotoAndStop(1);
    _source.reset();
}

void Zyfo_SpriteChildrenUpdateStruct::gotoAndStop(int outerFrame) {
    if (!_source || _totalFrames <= 0) return;
    // With start frame 5 and 4 frames, outer frame 11 gives 6 % 4 = 2, so frame 3. Outer frame 3
    // gives -2, because the remainder keeps its sign; adding 4 makes it 2, again frame 3.
    int offset = (outerFrame - _startFrame) % _totalFrames;
    if (offset < 0) offset += _totalFrames;
    _source->gotoAndStop(offset + 1);
}
