#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "world/GameObject.h"

class ControlInstruction;
class MapPlayer;

// A place on the world map that a token walks up to and enters: a level, a
// town, a shop, an arena or a boss place (editor properties "Area", "Map",
// "Level Set"). Its quest value LEVEL_<NAME> hides a locked level (or
// padlocks a locked place); the places of the story's next step
// (StoryCompass) show particles and a screen-edge pointer; names queued in Quests::GIVE_LOCATION are
// revealed here with a camera move, in queue order among the names that
// this map's locations carry (the names of other world maps stay queued,
// in their order, until their map is built). A token within 80 pixels,
// however it got there, is shown the prompt once it has appeared, and a held
// A_DOWN enters: the level selection is set and the exit countdown starts (a
// token that was on it when the map started needs a fresh press). Each puts up a MapSign with
// its name when it starts.
class MapLocation : public GameObject {
public:
    MapLocation();

    // A token nearer than this (on the ground plane) gets the prompt and
    // may enter.
    static constexpr Float STAND_ON = 80;

    // The live locations, in the order they started.
    static std::vector<std::shared_ptr<MapLocation>> maplocations;
    // Reveal wait shared by every location; reset by every start.
    static Int revealTimer;
    static std::shared_ptr<MapLocation> getLocationByName(const std::string& name);
    // The first name of Quests::GIVE_LOCATION, in lower case, that a live
    // location carries: the reveal this map is due; nothing when every
    // queued name belongs to another map.
    static std::optional<std::string> pendingReveal();

    std::shared_ptr<GameObject> lock;
    // A MapPointer calls the player here (the story's next step).
    bool mapMarker = false;
    std::shared_ptr<GameObject> pointer;
    bool onCam = false;
    std::shared_ptr<MapPlayer> player;
    bool showInstruction = false;
    std::shared_ptr<ControlInstruction> controlinstruction;
    // A token stood on it when the map started and not every token has
    // stepped off since: its entry then waits for a fresh press.
    bool playerOn = false;
    Int playerOnTimer = 0;
    // Tokens seen on it with A_DOWN up since they appeared.
    std::vector<std::shared_ptr<MapPlayer>> releasedOnIt;
    Float shake = 0;

    void start() override;
    void update() override;
    void clear() override;
    void draw(Float r = 1, Float g = 1, Float b = 1) override;
    virtual void addLock();
    virtual void showParticles();

    // What a padlocked place waits for, in the words its sign shows while a
    // token stands at the padlock; empty for a place that says nothing.
    static std::string lockReason(const std::string& name);

    // LEVEL_ + Name in upper case, when that value is a number.
    std::optional<Int> questValue() const;
    // A level (below 900, or a boss place 922 to 927) rather than a place.
    bool isLevel() const;
    // Word-capitalised: each piece between single spaces gets its first
    // character upper-cased (double spaces stay).
    static std::string capitalise(const std::string& text);

private:
    void trackPlayerOn();
    void updateIdle();
    bool attention() const;
    void updateToken(const std::shared_ptr<MapPlayer>& token);
    void enter(const std::shared_ptr<MapPlayer>& token);
    void updatePromptAndLock();
    bool justWhite() const;

    bool levelKind = true;
};
