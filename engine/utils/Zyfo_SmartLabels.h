// The frame-label commands of the clip pre-render: command word, "_", block id and
// optionally ":" and a decimal parameter, as in "loopIn_1:3".
#pragma once

class Zyfo_SmartLabels {
public:
    static constexpr const char* LOOP_IN = "loopIn_";
    static constexpr const char* LOOP_OUT = "loopOut_";
    static constexpr const char* SKIP_IN = "skipIn_";
    static constexpr const char* SKIP_OUT = "skipOut_";
    static constexpr const char* IDEM = "idem_";
    static constexpr const char* REUSE_LOOP = "reuseLoop_";
    static constexpr const char* COMMAND_SEPARATOR = "_";
    static constexpr const char* PARAMETER_SEPARATOR = ":";
};
