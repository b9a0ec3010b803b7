#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/Numbers.h"

// One route of the path-graph search: the ids of its nodes in travel order,
// start first, with the route's length and the search's optimistic estimate
// of a full route through it. The search's result is one too.
class Path {
public:
    explicit Path(Float length = -1, Float bestCase = -1, std::vector<std::string> ids = {});
    virtual ~Path() = default;

    // Pixels along the route so far.
    Float length = -1;
    // length plus the straight-line distance from the last node to the goal.
    Float bestCase = -1;
    std::vector<std::string> _path;

    virtual void destroy();
    virtual Path clone() const;
    // False only for a path that was never measured (length + bestCase < 0).
    virtual bool hasLength() const;
    // Nothing for an empty route.
    virtual std::optional<std::string> lastElement() const;
    virtual bool containsNode(const std::string& id) const;
    // Appends the id unless the route already holds it.
    virtual void addNode(const std::string& id);
    // For diagnostics.
    virtual std::string toString() const;
};
