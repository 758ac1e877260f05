// One watch of the console: a watched object (held weakly, so a watch never keeps it
// alive), a label and the names of the properties shown.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/system/debug/console/IWatchable.h"
#include "platform/object.h"

class Zyfo_WatchObjectStruct {
public:
    Zyfo_WatchObjectStruct(const std::shared_ptr<rt::Object>& toWatch, std::string id, std::vector<std::string> vars)
        : _toWatch(toWatch), _vars(std::move(vars)), _id(std::move(id)) {}

    const std::vector<std::string>& vars() const { return _vars; }
    // The watched object; null once it is gone.
    std::shared_ptr<rt::Object> toWatch() const { return _toWatch.lock(); }
    const std::string& id() const { return _id; }

    // The text of one property: WATCH_UNKNOWN when the object is not watchable.
    static std::string valueOf(const rt::Object& object, const std::string& name) {
        if (const auto* w = dynamic_cast<const IWatchable*>(&object)) return w->watchValue(name);
        return IWatchable::WATCH_UNKNOWN;
    }

private:
    std::weak_ptr<rt::Object> _toWatch;
    std::vector<std::string> _vars;
    std::string _id;
};
