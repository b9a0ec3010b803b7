#pragma once

#include <optional>
#include <string>

#include "platform/Numbers.h"

// One entry of an arena script round: an object to create at a spawn point,
// or a trigger that fires the linkages of a named path node. Plain data; the
// arena director carries it out when the round's clock reaches `timer` and
// the round has been clear of its foes for `rest` frames.
class Spawner {
public:
    // The attribute texts as read ("null" for an absent attribute).
    Spawner(const std::string& type, const std::string& spawnId, const std::string& timerText,
            const std::string& skinText, const std::string& restText = "null");

    // Full class name (ClassRegistry::PACKAGE + type); absent for a trigger.
    // Resolved only when the entry is carried out.
    std::optional<std::string> classType;
    // Spawn entry: the spawn point's "Id"; trigger: the path node's name.
    std::string spawn_id;
    // Frame of the round at which the entry is due, 1 being the first frame
    // after the banner; 0 when the text is not a whole number.
    Int timer = 0;
    // Frames for which no object the round made may have stood before the
    // entry is carried out (the "rest" attribute): a foe that comes alone
    // waits for the one before it to fall, whatever its timer says. 0 (also
    // for a text that is no whole number or is negative) waits for nothing.
    Int rest = 0;
    // Absent for a trigger; empty for no skin.
    std::optional<std::string> skin;
    bool isTrigger = false;

    // The text as a decimal whole number (an optional sign, then digits and
    // nothing else; out-of-range values saturate); 0 for any other text.
    static Int parseTimer(const std::string& text);
};
