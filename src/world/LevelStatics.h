#pragma once

#include <functional>

// The static instance lists and `_instance` singletons of the level's
// classes. Each class registers, from a static initialiser in its own .cpp,
// a function that empties its list or drops its instance; the object table
// runs them all when the level screen clears it (Sprites::clearAll), so
// nothing from one level reaches into the next.
class LevelStatics {
public:
    // Returns true, so it can initialise a namespace-scope constant.
    static bool add(std::function<void()> reset);
    static void resetAll();
};
