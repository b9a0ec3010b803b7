#pragma once

#include <memory>
#include <string>
#include <vector>

#include "bosses/Spawner.h"
#include "platform/Geometry.h"
#include "world/GameObject.h"

namespace pugi {
class xml_document;
}

class Arena_Spawner;
class LessonPrompt;

// The invisible object that runs an arena. It reads the arena script named
// by its "Script" property ("scripts/arena/<name>.xml": the top-level
// elements are the rounds, their child elements the entries) and plays the
// rounds in order: a banner of one shield per round on the HUD, then each
// entry on its frame of the round, one per frame at most; a round ends on the
// first frame that finds every object it created gone. An entry with a
// "rest" also waits until none of the round's objects has stood for that many
// frames, so foes meant to come one at a time do, however long the player
// takes over each. A round with a "heal" gives every standing player that
// share of full health back as its banner begins, so a player who won the
// round before does not meet the next one already spent. A foe never comes in
// at a spawn point a player stands at: it comes in at the point farthest from
// the players instead. The banner names the round in words under its
// shields ("Round 2/3"). The last round won, a banner says so ("Victory!");
// 90 frames later it raises the arena progress, queues the next arena on the
// world map and fires its own linkages (the level's way out), and a door
// among them is heard to open and named in words over its doorway with the
// key that walks there, until a player has gone through. When every player
// has fallen before that, the round is lost: instead of starting the arena
// again behind its closed door, a banner says which round was lost and the
// players are led out through the level's town edge.
class Arena_Director : public GameObject {
public:
    using Document = std::shared_ptr<pugi::xml_document>;
    using Round = std::vector<Spawner>;

    // Frames after the last round until the closing step.
    static constexpr Int CLOSING_FRAMES = 90;
    // The banner of the last round won.
    static constexpr const char* VICTORY_WORDS = "Victory!";
    // The lesson over the opened door: the key toward it (every arena's door
    // is in its right wall) and its words, seen from anywhere in the arena.
    static constexpr const char* DOOR_LESSON = "D_RIGHT reach 40 say The door is open";
    // Frames from a lost round to leaving the arena: the banner has come in
    // and been read.
    static constexpr Int LOST_FRAMES = 200;
    // A player within this distance of a spawn point (across and up) stands
    // at it: a foe due there comes in elsewhere, far enough off to be seen
    // coming.
    static constexpr Float SPAWN_CLEARANCE = 400;

    Arena_Director();

    // Index of the running round; -1 before the first.
    Int currentRound = -1;
    // Index of the next entry of the running round.
    Int pos = 0;
    std::vector<Round> rounds;
    // Per round: the share of full health, in percent, each standing player
    // gets back as the round's banner begins (its "heal"; 0 without one).
    std::vector<Int> roundHeals;
    // The live spawn points (the static list itself), once read.
    const std::vector<std::shared_ptr<Arena_Spawner>>* spawnPoints = nullptr;
    // The objects of the running round that still hold it open.
    std::vector<std::shared_ptr<GameObject>> children;
    // Frames of the running round's spawning in a row in which none of its
    // objects stood (an entry's "rest" waits for them).
    Int quietFrames = 0;
    std::string _xmlfile;
    bool parsed = false;
    // The parsed script; null when it was missing or malformed.
    Document XMLData;
    Int IMAGE_SHIELD = -1;
    Int IMAGE_SHIELD_LEFT = -1;
    Int IMAGE_SHIELD_RIGHT = -1;
    // Frames of the running round's banner counted so far.
    Int showShields = 0;
    // Half the gap between the halves of the shield breaking this round.
    Float breakShieldX = 0;
    // Rounds x 20 + 240.
    Int showShieldsLength = 0;
    // Per round: y the shield's height on the stage, x its vertical speed.
    std::vector<FloatPoint> shieldPositions;
    // Per round: y the shield's scale, x the scale's speed.
    std::vector<FloatPoint> shieldScales;
    bool end = false;
    // Every player fell in the running round; the arena is being left.
    bool lost = false;
    // The words over the opened door while no player has gone through it.
    std::shared_ptr<LessonPrompt> doorWords;
    // The door they name.
    std::shared_ptr<GameObject> openedDoor;

    void start() override;
    void update() override;
    void clear() override;
    void draw(Float r = 1, Float g = 1, Float b = 1) override;

    void getSpawnPoints();
    // The first spawn point with that id, else the first of all; null when
    // the level has none.
    std::shared_ptr<Arena_Spawner> getSpawnPoint(const std::string& id) const;
    // The spawn point a foe due at `id` comes in at: that one (as
    // getSpawnPoint gives it) unless a standing player is within
    // SPAWN_CLEARANCE of it; then the point whose nearest player is farthest.
    std::shared_ptr<Arena_Spawner> spawnPointClearOfPlayers(const std::string& id) const;
    // The banner's label in words, "Round 2/3"; empty before the first round.
    std::string roundLabel() const;
    // Marks the round just won and starts the next, or ends the arena.
    void nextRound();
    // Reads the rounds from XMLData (none when it is null), then starts the
    // first round.
    void parseXML();

    // The script text as an XML fragment (no single root needed). A text
    // that is not well-formed is traced and gives null.
    static Document parseScript(const std::string& text, const std::string& path);
    // The script asset; null with a trace when it is missing or malformed.
    static Document readScript(const std::string& path);

private:
    void runRound();
    void prune();
    // Some object of the running round is still standing.
    bool roundObjectStands() const;
    void carryOut(const Spawner& entry);
    void fireTrigger(const Spawner& entry);
    void spawn(const Spawner& entry);
    void closeArena();
    // Puts the words over the first door among the linkages (none without).
    void nameTheOpenedDoor();
    // Takes the door's words off once a player is past the doorway.
    void updateDoorWords();
    // Every player has fallen and the level is about to start again.
    static bool playersFell();
    void loseRound();
    void updateLost();
    void moveBanner();
    void markBreak();
    // Gives every standing player `percent` of full health back.
    static void healPlayers(Int percent);
    // Pops every blue ghost's blob still about: they are not the round's.
    static void popLeftoverBlobs();
};
