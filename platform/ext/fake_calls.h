// The call record that the fake extensions share: every call as one text line
// "name(arg,arg,...)", in order, and an observer that sees each line as it is made (a test
// that merges the records of several fakes into one sequence sets it).
#pragma once
#include <cmath>
#include <cstdio>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace rt::ext {

class FakeCalls {
public:
    std::vector<std::string> calls;
    std::function<void(const std::string&)> onCall;

    // The calls of one name.
    std::vector<std::string> callsOf(const std::string& name) const {
        std::vector<std::string> out;
        for (const auto& c : calls)
            if (c.compare(0, name.size() + 1, name + "(") == 0) out.push_back(c);
        return out;
    }

    static std::string opt(const std::optional<std::string>& text) { return text ? "'" + *text + "'" : "null"; }
    static std::string num(double v) {
        if (std::isnan(v)) return "NaN";
        char buf[32];
        std::snprintf(buf, sizeof buf, "%g", v);
        return buf;
    }

protected:
    void record(const std::string& name, const std::vector<std::string>& args) {
        std::string line = name + "(";
        for (size_t i = 0; i < args.size(); ++i) line += (i ? "," : "") + args[i];
        line += ")";
        calls.push_back(line);
        if (onCall) onCall(line);
    }
};

}  // namespace rt::ext
