#pragma once

#include <memory>
#include <string>

#include "world/GameObject.h"

class Player;
class Rig;

// What the arena stations (the blacksmith and the diamond seller) share: a
// keeper skeleton with a "Face" bone, a pop-up box skeleton kept 200 pixels
// above that bone, and the serving of the player who walks up. A player is
// served from strictly under 160 pixels on both x and z and dropped beyond
// 160 on either; with two players in range the later one in the list is
// served. States: STATE_IDLE (nobody served) and STATE_ON (serving `player`).
// A station whose keeper or box skeleton cannot be loaded stands inert: it
// keeps whichever keeper it has, shows no box and serves nobody.
class ArenaStation : public GameObject {
public:
    static constexpr Float REACH = 160;

    std::shared_ptr<Rig> ui;
    // The box is hidden (not drawn).
    bool disableUI = true;
    std::shared_ptr<Player> player;
    Float fontAlpha = 0;

    void clear() override;

protected:
    // Makes the keeper's skeleton and the box, both starting "animation";
    // `station` names the station in the trace of a skeleton that cannot be
    // loaded. Without both the box is dropped.
    void makeSkeletons(const std::string& station, const std::string& keeper, const std::string& box);
    // The keeper and the box are both there: the station can serve.
    bool serves() const;
    // While idle: the texts fade out, the box hides once its closing ended,
    // and a player in reach is served.
    void updateIdle();
    // While serving: the texts fade in; true when the served player is out
    // of reach (the caller then goes idle).
    bool servedPlayerLeft();
    // Every frame: the box is put above the keeper's face (where the keeper
    // has one) and advanced.
    void placeBox();
};
