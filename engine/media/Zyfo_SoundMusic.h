// A music: plays through the manager's music list, on the platform's music channel, and
// takes the music factor.
#pragma once
#include "engine/media/Zyfo_SoundObject.h"

class Zyfo_SoundMusic : public Zyfo_SoundObject {
public:
    Zyfo_SoundMusic(std::string token, std::shared_ptr<rt::Sound> sound)
        : Zyfo_SoundObject(std::move(token), std::move(sound)) {}
    bool isMusic() const override { return true; }
};
