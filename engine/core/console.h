#pragma once

#include <string>
#include <vector>

namespace engine::console {

/// Prints the line exactly as given (a newline is added) to standard output.
void print(const std::string& line);
/// Prints "WARNING: " + line.
void warn(const std::string& line);
/// Prints "ERROR: " + line.
void error(const std::string& line);

/// While alive, collects every console line instead of printing it (innermost capture wins).
class Capture {
public:
    Capture();
    ~Capture();
    Capture(const Capture&) = delete;
    Capture& operator=(const Capture&) = delete;

    const std::vector<std::string>& lines() const { return captured; }
    /// Whether some line equals `line` exactly.
    bool has(const std::string& line) const;
    /// Whether some line contains `part`.
    bool contains(const std::string& part) const;
    void clear() { captured.clear(); }
    /// Also print captured lines to standard output (off by default).
    bool echo = false;

private:
    friend void print(const std::string& line);
    std::vector<std::string> captured;
    Capture* outer;
};

}  // namespace engine::console
