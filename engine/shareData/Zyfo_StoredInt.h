// Reading an int back from a store: only an integer value within 32 bits counts (a real,
// a text or a Boolean does not).
#pragma once
#include <cstdint>
#include <limits>
#include <optional>

#include <nlohmann/json.hpp>

namespace zyfo {

inline std::optional<int32_t> storedInt32(const nlohmann::json& v) {
    if (v.is_number_unsigned()) {
        auto u = v.get<uint64_t>();
        if (u > uint64_t(std::numeric_limits<int32_t>::max())) return std::nullopt;
        return int32_t(u);
    }
    if (!v.is_number_integer()) return std::nullopt;
    auto i = v.get<int64_t>();
    if (i < std::numeric_limits<int32_t>::min() || i > std::numeric_limits<int32_t>::max()) return std::nullopt;
    return int32_t(i);
}

}  // namespace zyfo
