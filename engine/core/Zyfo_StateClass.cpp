/*
 * Turns a state class's type into a readable name.
 */
#include "engine/core/Zyfo_StateClass.h"

#include <cxxabi.h>

#include <cstdlib>

std::string Zyfo_StateClass::name() const {
    if (!type_) return "null";
    int status = 0;
    char* demangled = abi::__cxa_demangle(type_->name(), nullptr, nullptr, &status);
    std::string out = (status == 0 && demangled) ? demangled : type_->name();
    // The demangled buffer comes from malloc; free accepts the null left by a failure.
    std::free(demangled);
    return out;
}
