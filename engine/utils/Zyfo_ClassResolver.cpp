/*
 * Keeps one map from id to class reference for the whole run. The registering calls fill it, and
 * getClass answers a copy of the stored reference, so overwriting an id later does not change
 * references already handed out.
 */
#include "engine/utils/Zyfo_ClassResolver.h"

#include <map>

#include "platform/test_reset.h"

namespace {
std::map<std::string, Zyfo_ClassReference>& classes() {
    // The map is made on first use and never freed, so it can be reached during static start-up
    // and shutdown. The reset empties it but keeps the object.
    static auto* map = [] {
        auto* classes = new std::map<std::string, Zyfo_ClassReference>();
        rt::onResetForTests([classes] { classes->clear(); });
        return classes;
    }();
    return *map;
}
}  // namespace

bool Zyfo_ClassResolver::registerClass(const Zyfo_ClassReference& cls, const std::string& id, bool overwrite) {
    if (!cls.isClass()) return false;
    auto& map = classes();
    if (!overwrite && map.count(id)) return false;
    map[id] = cls;
    return true;
}

std::vector<std::string> Zyfo_ClassResolver::registerClasses(
    const std::vector<std::pair<std::string, Zyfo_ClassReference>>& entries, bool overwrite) {
    std::vector<std::string> notStored;
    for (const auto& [id, cls] : entries) {
        // Checked here because registerClass answers false for this case too, which would look
        // like an id already taken.
        if (!cls.isClass()) {
            throw std::invalid_argument("parameter " + cls.text() + " for id \"" + id + "\" is not a class");
        }
        if (!registerClass(cls, id, overwrite)) notStored.push_back(id);
    }
    return notStored;
}

Zyfo_ClassReference Zyfo_ClassResolver::getClass(const std::string& id, bool strict) {
    auto& map = classes();
    auto it = map.find(id);
    if (it != map.end()) return it->second;
    if (strict) throw std::out_of_range("no class registered for id \"" + id + "\"");
    return {};
}

bool Zyfo_ClassResolver::classExists(const std::string& id) { return classes().count(id) > 0; }
