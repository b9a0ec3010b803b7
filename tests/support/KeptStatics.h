#pragma once

#include <functional>
#include <memory>
#include <vector>

// Values of statics as they were when kept, put back on demand: the state a
// case finds in a fresh process, without copying the initial values here.
//
// A kept value is held type-erased (its address, a copy of its value and the
// assignment of its type), so the code the compiler makes is one copy and one
// assignment per type kept, not a restore function per variable: a few
// hundred statics are kept.
class KeptStatics {
public:
    // Keeps each variable's present value; restore assigns them back.
    template <class... T>
    void keep(T&... variables) {
        (keepOne(variables), ...);
    }
    // For state behind functions rather than a variable.
    void add(std::function<void()> restore) { entries_.push_back({std::move(restore), nullptr, nullptr, nullptr}); }

    // In the order kept.
    void restore() const {
        for (const Entry& entry : entries_) {
            if (entry.assign)
                entry.assign(entry.variable, entry.start.get());
            else
                entry.restore();
        }
    }

private:
    struct Entry {
        std::function<void()> restore;
        void* variable;
        std::shared_ptr<const void> start;
        void (*assign)(void* variable, const void* start);
    };

    template <class T>
    static void assignAs(void* variable, const void* start) {
        *static_cast<T*>(variable) = *static_cast<const T*>(start);
    }

    template <class T>
    void keepOne(T& variable) {
        entries_.push_back({{}, &variable, std::make_shared<const T>(variable), &assignAs<T>});
    }

    std::vector<Entry> entries_;
};
