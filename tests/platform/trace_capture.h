// Collects the runtime's debug lines for the life of a test.
#pragma once
#include <string>
#include <vector>

#include "platform/runtime.h"

struct TraceCapture {
    std::vector<std::string> lines;
    TraceCapture() {
        rt::setTraceSink([this](const std::string& l) { lines.push_back(l); });
    }
    ~TraceCapture() { rt::setTraceSink(nullptr); }
    bool contains(const std::string& part) const {
        for (const auto& l : lines)
            if (l.find(part) != std::string::npos) return true;
        return false;
    }
};
