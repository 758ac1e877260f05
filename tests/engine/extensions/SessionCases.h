// The table of sessions that every service manager is tried with: none, a null
// implementation, an unsupported one and a supported one. Each row runs as a test of its
// own (a process of its own under ctest), since a supported session is never undone.
#pragma once
#include <gtest/gtest.h>

#include <ostream>
#include <string>

enum class Session { NONE, NULL_IMPL, UNSUPPORTED, SUPPORTED };

struct SessionCase {
    const char* name;
    Session session;
    bool forwards;
};

inline void PrintTo(const SessionCase& c, std::ostream* os) { *os << c.name; }

inline auto everySession() {
    return ::testing::Values(SessionCase{"None", Session::NONE, false}, SessionCase{"Null", Session::NULL_IMPL, false},
                             SessionCase{"Unsupported", Session::UNSUPPORTED, false},
                             SessionCase{"Supported", Session::SUPPORTED, true});
}

inline std::string sessionName(const ::testing::TestParamInfo<SessionCase>& info) { return info.param.name; }
