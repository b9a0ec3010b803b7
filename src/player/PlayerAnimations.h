#pragma once

#include <string>
#include <vector>

#include "platform/Numbers.h"
#include "skeletal/runtime/Rig.h"

// What the player's skeleton is given besides its animations: the cross-fade
// table installed once at start, and the naming rule of the numbered
// equipment attachments (hats, swords, rock bodies, the level-up preview).
class PlayerAnimations {
public:
    // The 273 cross-fades, in the order they are installed.
    static const std::vector<Rig::Mix>& mixTable();
    // The prefix, "00", a "0" below 10 and the number: ("Hat", 10) gives
    // "Hat0010", ("rockBodyUpgrade", 2) "rockBodyUpgrade0002".
    static std::string attachmentName(const std::string& prefix, Int number);
};
