#pragma once

// The sound-effect handles (stand-in: nothing is loaded).
class Sounds {
public:
    // Loads every sound effect; once, when the first pre-rendering completes.
    static void init();
};
