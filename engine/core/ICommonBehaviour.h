#pragma once

// What the frame loop drives. Implementers also derive from rt::Object, so that the
// loop's lists can hold them by shared_ptr.
class ICommonBehaviour {
public:
    virtual ~ICommonBehaviour() = default;
    virtual void destroy() = 0;
    virtual void update() = 0;
};
