#pragma once

// The options file (stand-in: nothing is read).
class Options {
public:
    // Reads the key bindings from the options file.
    static void load();
};
