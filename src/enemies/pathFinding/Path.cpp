/*
 * Holds a route as an ordered id list beside two measures that it merely carries. Adding or
 * clearing ids leaves length and bestCase untouched, so whoever changes the route must set them
 * too.
 */
#include "enemies/pathFinding/Path.h"

#include <algorithm>
#include <sstream>

Path::Path(Float length, Float bestCase, std::vector<std::string> ids)
    : length(length), bestCase(bestCase), _path(std::move(ids)) {}

void Path::destroy() { _path.clear(); }

Path Path::clone() const { return Path(length, bestCase, _path); }

// The default pair of -1 sums to -2 and gives false, while a measured route of length 0 still
// gives true.
bool Path::hasLength() const { return length + bestCase >= 0; }

std::optional<std::string> Path::lastElement() const {
    if (_path.empty()) return std::nullopt;
    return _path.back();
}

bool Path::containsNode(const std::string& id) const { return std::find(_path.begin(), _path.end(), id) != _path.end(); }

void Path::addNode(const std::string& id) {
    if (!containsNode(id)) _path.push_back(id);
}

std::string Path::toString() const {
    std::ostringstream out;
    out << "[Path] length:" << length << ", nodes:(";
    for (std::size_t i = 0; i < _path.size(); ++i) out << (i ? "," : "") << _path[i];
    out << ")";
    return out.str();
}
