// The run-wide registry from text id to class reference. Nothing is ever removed.
#pragma once
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "engine/utils/Zyfo_ClassReference.h"

class Zyfo_ClassResolver {
public:
    // Stores cls under id when overwrite is set or id is free; answers whether it stored.
    // A reference that is not a class is not stored.
    static bool registerClass(const Zyfo_ClassReference& cls, const std::string& id, bool overwrite = false);
    // Registers each entry in order and answers the ids that were not stored. An entry
    // that is not a class throws std::invalid_argument; the entries before it stay.
    static std::vector<std::string> registerClasses(const std::vector<std::pair<std::string, Zyfo_ClassReference>>& classes,
                                                    bool overwrite = false);
    // The class under id. An unregistered id throws std::out_of_range when strict and
    // answers a reference that is not a class otherwise.
    static Zyfo_ClassReference getClass(const std::string& id, bool strict = true);
    static bool classExists(const std::string& id);
};
