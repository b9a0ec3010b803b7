#pragma once

#include <gtest/gtest.h>

#include <string>

#include "support/KeptStatics.h"

// Puts the process-wide state back before each case, so that every case
// passes in any order with the whole suite in one process: the level's
// objects and their static lists go as when the level screen clears them,
// and the statics of the game's main classes return to their values at
// program start. A static that a case changes belongs in its subsystem's
// section of FreshStatics.cpp.
//
// Made in main before the first case runs, with the user's data folder made
// for the run (emptied before each case) and the assets folder set.
class FreshStatics : public testing::EmptyTestEventListener {
public:
    explicit FreshStatics(const std::string& userFolder);

    void OnTestStart(const testing::TestInfo&) override;

private:
    KeptStatics kept_;

    void keepPlatform(const std::string& userFolder);
    void keepApp();
    void keepGraphics();
    void keepUi();
    void keepWorld();
    void keepQuests();
    void keepEditor();
};
