/*
 * Sends each console line to the innermost live Capture, or to standard output when there is none.
 * Captures form a stack linked through outer, so they must be destroyed in reverse order of
 * creation.
 */
#include "engine/core/console.h"

#include <algorithm>
#include <cstdio>

namespace engine::console {

namespace {
Capture* innermost = nullptr;
}

void print(const std::string& line) {
    if (innermost) {
        innermost->captured.push_back(line);
        // With echo on, the line goes straight to standard output; outer captures never receive
        // it.
        if (!innermost->echo) return;
    }
    std::fwrite(line.data(), 1, line.size(), stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
}

void warn(const std::string& line) { print("WARNING: " + line); }
void error(const std::string& line) { print("ERROR: " + line); }

Capture::Capture() : outer(innermost) { innermost = this; }
Capture::~Capture() { innermost = outer; }

bool Capture::has(const std::string& line) const {
    return std::find(captured.begin(), captured.end(), line) != captured.end();
}

bool Capture::contains(const std::string& part) const {
    return std::any_of(captured.begin(), captured.end(),
                       [&](const std::string& l) { return l.find(part) != std::string::npos; });
}

}  // namespace engine::console
