#pragma once

#include <any>
#include <functional>
#include <type_traits>
#include <vector>

// Values of statics as they were when kept, put back on demand: the state a
// case finds in a fresh process, without copying the initial values here.
//
// A kept value is held type-erased (its address, a copy of its value and the
// assignment of its type), so the code the compiler makes is a copy and an
// assignment per type kept, not a restore function per variable: a few
// hundred statics of some fifty types are kept.
class KeptStatics {
public:
    // Keeps each variable's present value; restore assigns them back.
    template <class... T>
    void keep(T&... variables) {
        (keepOne(variables), ...);
    }
    // For state behind functions rather than a variable.
    void add(std::function<void()> restore) { entries_.push_back({std::move(restore), nullptr, {}, nullptr}); }

    // In the order kept.
    void restore() const {
        for (const Entry& entry : entries_) {
            if (entry.assign)
                entry.assign(entry.variable, entry.start);
            else
                entry.restore();
        }
    }

private:
    struct Entry {
        std::function<void()> restore;
        void* variable;
        std::any start;
        void (*assign)(void* variable, const std::any& start);
    };

    template <class T>
    static void assignAs(void* variable, const std::any& start) {
        *static_cast<T*>(variable) = *std::any_cast<T>(&start);
    }

    template <class T>
    void keepOne(T& variable) {
        static_assert(!std::is_array_v<T>, "std::any would keep a pointer to the array");
        entries_.push_back({{}, &variable, std::any(variable), &assignAs<T>});
    }

    std::vector<Entry> entries_;
};
