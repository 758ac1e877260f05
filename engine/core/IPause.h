#pragma once

// What pauses and resumes with the frame loop.
class IPause {
public:
    virtual ~IPause() = default;
    virtual void pause() = 0;
    virtual void unpause() = 0;
};
