#include "app/App.h"

#include "app/Audio.h"
#include "app/Main.h"
#include "platform/KeyCodes.h"
#include "quests/Quests.h"

namespace {
constexpr Int KEY_F = 70;
constexpr Int KEY_M = 77;
}  // namespace

bool App::keyUp(Int keyCode) {
    switch (keyCode) {
        case KEY_F:
            Main::toggleFullscreen();
            return true;
        case KEY_M:
            Audio::muteMusic();
            return true;
        // Reloading or resetting the save slot are developer keys: in a normal
        // build a stray release of F10 or F11 must not touch a player's progress.
        case KeyCodes::F10:
            if (!Main::debugMode) return false;
            Quests::load(Quests::CURRENT_SAVE);
            return true;
        case KeyCodes::F11:
            if (!Main::debugMode) return false;
            Quests::resetQuests(Quests::CURRENT_SAVE);
            return true;
        default:
            return false;
    }
}
