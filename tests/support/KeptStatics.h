#pragma once

#include <functional>
#include <vector>

// Values of statics as they were when kept, put back on demand: the state a
// case finds in a fresh process, without copying the initial values here.
class KeptStatics {
public:
    // Keeps each variable's present value; restore assigns them back.
    template <class... T>
    void keep(T&... variables) {
        (restores_.push_back([&variables, start = variables] { variables = start; }), ...);
    }
    // For state behind functions rather than a variable.
    void add(std::function<void()> restore) { restores_.push_back(std::move(restore)); }

    void restore() const {
        for (const auto& restore : restores_) restore();
    }

private:
    std::vector<std::function<void()>> restores_;
};
