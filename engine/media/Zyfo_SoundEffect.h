// A sound effect: plays through the manager's effects list and takes the effect factor.
#pragma once
#include "engine/media/Zyfo_SoundObject.h"

class Zyfo_SoundEffect : public Zyfo_SoundObject {
public:
    Zyfo_SoundEffect(std::string token, std::shared_ptr<rt::Sound> sound)
        : Zyfo_SoundObject(std::move(token), std::move(sound)) {}
    bool isMusic() const override { return false; }
};
