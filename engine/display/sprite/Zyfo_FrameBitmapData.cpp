/*
 * Disposes a rendered picture once and zeroes its registration point.
 */
#include "engine/display/sprite/Zyfo_FrameBitmapData.h"

void Zyfo_FrameBitmapData::destroy() {
    if (_bData) {
        _bData->dispose();
        _bData.reset();
    }
    _point = {};
}
