#pragma once

#include <string>

#include "platform/Numbers.h"

// The options file: the eleven key codes of the keyboard controller and the
// mute flag. Statics only.
//
// It is read as the text asset "config" (the copy in the user's data folder
// when one was written, else the shipped one) and written as "config.xml" in
// the user's data folder, which is where the asset is then read back from.
class Options {
public:
    // Sets the keyboard controller's codes from the options file. A missing
    // or malformed file, or one whose codes are unusable together
    // (keyProblem), falls back to the shipped file, then to the built-in
    // bindings, with a trace; when a file was there the player is told on
    // screen.
    static void load();
    // Writes the whole file with the current codes and mute flag; a write
    // that fails is traced and told on screen.
    static void save();

    // The file's text for the current codes and mute flag.
    static std::string text();
    // Reads the eleven codes from options text; false (nothing changed) when
    // the text is not well-formed or lacks an element or its text.
    static bool parse(const std::string& text, std::string& error);
    // An element's integer: leading blanks skipped, a sign accepted, "0x" or
    // "0X" reads hexadecimal, otherwise decimal up to the first non-digit;
    // 0 without a leading number. Saturates outside the Int range.
    static Int parseInt(const std::string& text);
    // Why the keyboard controller's current codes cannot all be used, or ""
    // when they can: each must be a code some key gives; no two actions
    // may share a key (only the first would ever act); no action may lie on
    // a key the title or a level acts on itself (Esc, F, M, F5, P, 4, F6,
    // and F10 and F11 in the developer build), which every press of it
    // would also do; and none of the actions a screen needs (the four
    // directions, A_DOWN for jump and confirm, START) may lie on a key most
    // keyboards lack or that switches a lock (F13 to F15, Pause, Caps Lock,
    // Num Lock, Scroll Lock, the keys of the number pad alone).
    static std::string keyProblem();
    // The bindings used when no options file can be read.
    static void setDefaultKeys();
};
