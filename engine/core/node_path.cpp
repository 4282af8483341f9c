/*
 * Parses a path text into node names, member subnames and an absolute flag, and joins them back
 * into text. The constructor cuts at the first ':' and hands both halves to split; to_string
 * reverses this with join.
 */
#include "engine/core/node_path.h"

namespace engine {

namespace {

std::vector<std::string> split(const std::string& s, char sep) {
    std::vector<std::string> out;
    size_t start = 0;
    while (start <= s.size()) {
        const size_t end = s.find(sep, start);
        const std::string part = s.substr(start, end == std::string::npos ? std::string::npos : end - start);
        // Empty parts are dropped, so "/root//Main/" gives "root" and "Main", and to_string then
        // writes "/root/Main".
        if (!part.empty()) out.push_back(part);
        if (end == std::string::npos) break;
        start = end + 1;
    }
    return out;
}

std::string join(const std::vector<std::string>& parts, char sep) {
    std::string out;
    for (size_t i = 0; i < parts.size(); ++i) {
        if (i) out += sep;
        out += parts[i];
    }
    return out;
}

}  // namespace

NodePath::NodePath(const std::string& path) {
    const size_t colon = path.find(':');
    const std::string node_part = path.substr(0, colon);
    if (colon != std::string::npos) subnames = split(path.substr(colon + 1), ':');
    // Kept apart from the names because split drops the leading '/': the path "/" has no names but
    // is absolute.
    absolute = !node_part.empty() && node_part[0] == '/';
    names = split(node_part, '/');
}

std::string NodePath::get_concatenated_subnames() const { return join(subnames, ':'); }

NodePath NodePath::get_as_node_path() const {
    NodePath p = *this;
    p.subnames.clear();
    return p;
}

std::string NodePath::to_string() const {
    std::string s = (absolute ? "/" : "") + join(names, '/');
    if (!subnames.empty()) s += ":" + get_concatenated_subnames();
    return s;
}

}  // namespace engine
