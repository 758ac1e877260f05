// Something that builds a level by its index.
#pragma once

class IPlaying {
public:
    virtual ~IPlaying() = default;
    virtual void createLevel(int level) = 0;
};
