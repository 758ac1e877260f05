// Marker container: the pointer dispatcher's capture walk searches its children as though
// they stood on the layer itself.
#pragma once
#include "platform/display.h"

class Zyfo_StageContainer : public rt::Sprite {};
