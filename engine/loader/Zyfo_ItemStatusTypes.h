// Load status of a loader item.
#pragma once

class Zyfo_ItemStatusTypes {
public:
    static constexpr int NONE = 0;      // not loaded: a new item, or one whose content was deleted
    static constexpr int LOADING = 1;   // a load is under way
    static constexpr int COMPLETE = 2;  // loaded; its content can be read
    static constexpr int ERROR = 3;     // the load gave up
};
