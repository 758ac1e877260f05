// Where a test writes the pictures a person looks at: the file name under
// $GLIMMORA_TEST_OUT (ctest sets it), or nothing when it is not set.
#pragma once
#include <cstdlib>
#include <optional>
#include <string>

namespace testutil {

inline std::optional<std::string> testOutFile(const std::string& name) {
    const char* out = std::getenv("GLIMMORA_TEST_OUT");
    if (!out || !*out) return std::nullopt;
    return std::string(out) + "/" + name;
}

}  // namespace testutil
