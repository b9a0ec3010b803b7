#pragma once

#include <functional>
#include <memory>

#include "platform/KeyCodes.h"
#include "platform/Numbers.h"
#include "playthrough/PlayDriver.h"

class Arena_Director;
class GameObject;
class Player;

// Walking, talking and fighting as a person does it with the keyboard, for
// the play-through cases of towns, arenas and boss places. Every step reads
// where things are and presses keys; none writes the game's state.
class PlayerSteps {
public:
    static constexpr Int JUMP = 'X';
    static constexpr Int TALK = 'X';
    static constexpr Int SWORD = 'C';
    static constexpr Int ACTIVATE = 'A';
    static constexpr Int DODGE = KeyCodes::SPACE;
    // The use-item key: a tap uses the chosen item, a hold opens the backpack.
    static constexpr Int ITEM = 'S';
    // A step of walking: the arrows held this many frames.
    static constexpr Int STRIDE = 8;
    // The place id of the world map.
    static constexpr Int WORLD_MAP = 900;
    // For enterMapLocation: any map of a level set, whose place (the
    // scenery's kind: the forest's 0, the coast's 1 ...) lies below the
    // towns' and the world map's.
    static constexpr Int LEVEL_SET = -1;

    explicit PlayerSteps(PlayDriver& play) : play(play) {}

    // The first player, or null.
    static std::shared_ptr<Player> player();
    // The nearest live melee enemy ahead of or behind the first player within
    // `reach` sideways and about its height, or null.
    static std::shared_ptr<GameObject> foeNear(Float reach);
    // A level of place `place` is up with its first player in it.
    static bool standing(Int place);
    // The world map is up with its first token on it.
    static bool onWorldMap();
    // One of the world maps (the main map, Crablantis's, the moon's) is up
    // with its first token on it.
    static bool onAnyWorldMap();
    // How many of the item the first player carries: its profile, which
    // stays between places (on the world map too); 0 before there is one.
    // Asks the profile's lists, so a missing item leaves no trace.
    static Int carried(Int item);
    // The live object of class T (or a subclass) nearest the first player
    // sideways, or null.
    template <class T>
    static std::shared_ptr<T> nearest() {
        return std::dynamic_pointer_cast<T>(
            nearestWhere([](const GameObject& o) { return dynamic_cast<const T*>(&o) != nullptr; }));
    }
    // The live object that `is` accepts nearest the first player sideways.
    static std::shared_ptr<GameObject> nearestWhere(const std::function<bool(const GameObject&)>& is);

    // Town: walks the first player to within `near` of (x, z) on the ground,
    // one stride at a time (both axes at once); false with a failure naming
    // `what` when it did not get there within `limit` frames. Stops early,
    // with true, as soon as `stop` holds.
    bool walkTo(Float x, Float z, Float near, Int limit, const std::string& what,
                const std::function<bool()>& stop = nullptr);

    // World map: walks the token to the location of that name (within
    // `limit` frames), enters it with the talk key and waits for a level of
    // `place` (or LEVEL_SET) with its player; false with a failure when any of it fails.
    bool enterMapLocation(const std::string& name, Int place, Int limit);

    // Side view: one stride toward x, jumping where a wall or step stands in
    // the way; a short wait when already within `near`.
    void walkToward(Float x, Float near = 40);
    // Turns the first player toward x.
    void face(Float x);

    // Presses the talk key until no conversation runs; false with a failure
    // when one is still running after `limit` frames.
    bool talkThrough(Int limit, const std::string& what);

    // Town: walks with `key` a stride at a time, talking through every
    // conversation that starts on the way, until the world map is up; false
    // with a failure naming `what` when it is not within `limit` frames.
    bool walkOutToTheMap(Int key, Int limit, const std::string& what);

    // One move of a fight: toward `target` while out of reach, else a swing
    // of the sword facing it.
    void strike(const std::shared_ptr<GameObject>& target, Float reach = 110);

    // One move toward a thing lying about: walking under it, jumping when it
    // hangs overhead.
    void collect(const std::shared_ptr<GameObject>& thing);

    // Side view: walks the first player to x as a player goes along a road:
    // the arrow held, a jump at a wall or step in the way, at the edge of a
    // pit and when no headway is made, up and on out of water, and the
    // sword at a melee enemy in the way (a step back after each blow it
    // lands). True once within `near` of x, or as soon as `stop` holds;
    // false with a failure naming `what` after `limit` frames.
    bool walkRoad(Float x, Int limit, const std::string& what, Float near = 40,
                  const std::function<bool()>& stop = nullptr);
    // Side view: walks to the thing at x and presses the activate key (a
    // lever, a chest), then waits out the pull.
    bool activateAt(Float x, const std::string& what);
    // Side view: walks up to the thing and swings at it until `done` holds.
    bool strikeUntil(const std::shared_ptr<GameObject>& thing, const std::function<bool()>& done,
                     const std::string& what);

    // A level set's end: its results panel (and a level-up panel, should one
    // come) left with the talk key, to the world map the set lies on (the
    // main one, Crablantis's or the moon's); false with a failure when it did
    // not come. Counts the level-up panels closed.
    bool resultsToTheWorldMap(Int* levelUps = nullptr);

    // A level-up panel as the forest's maps assume it is answered: the sword
    // until it holds twice the levels of health, then health (level 4 is two
    // sword levels and one of health). One press a call: down toward that
    // row, or the talk key once it is chosen. Nothing without a panel.
    static Int levelUpRow();
    static void answerLevelUp(PlayDriver& play);

    // Side view: the potion `item` drunk out of the backpack: the item key
    // held until the backpack opens (it opens only for a player standing
    // idle on the ground), the arrows to the potions and to that one, the
    // jump key to drink it. False when it is not carried or the backpack
    // did not open.
    bool drink(Int item);
    // A shop: walks along the counter until `item` is the good on offer and
    // buys it with the talk key; false with a failure when it was not
    // offered or not bought.
    bool buy(Int item);

    // The arena of Treevale's arena town is up: a side-view level known by
    // its id and its director.
    static bool inArena();
    // Treevale's street: down its lower edge to the arena town, onto the
    // circle and in with the sword key its prompt names.
    bool enterTheArenaFromTreevale();
    // A flying foe of the arena (the flying axe, the flyer), which the
    // sword meets in the air.
    static bool flyingFoe(const GameObject& object);
    void strikeFlying(const std::shared_ptr<GameObject>& target);
    // One move of an arena fight: an enemy winding up close by is waited
    // out facing it and stepped back from just before it strikes (it is open
    // to the sword while its blow runs out); else the nearest enemy is
    // fought (a flying one on the screen too); between fights a chest that shows is opened and the coins
    // lying about are picked up (and with `orbs` the experience orbs). A
    // player hurt down to `drinkBelow` health drinks a small potion it
    // carries. A flyer's ball seen flying at the player comes first: the
    // player runs out of its way, and stands while one flies. False once
    // the arena is won and nothing is left to pick up.
    bool arenaMove(const std::shared_ptr<Arena_Director>& director, Float drinkBelow = 0, bool orbs = false);
    // A flyer's ball seen flying at the first player (on its straight line,
    // from where it is drawn and how far it moved, it meets the player
    // within `frames` frames): the first such ball, or null. A ball flung
    // back by the player's sword is no threat.
    static std::shared_ptr<GameObject> ballComing(Int frames);
    // Out of a flying ball's way, running: out of the stretch of floor over
    // which it passes through the player's height on the nearer side (a low
    // one along its flight: it bursts on the floor just past where it was
    // aimed); never into a wall close by.
    void stepOutOf(const std::shared_ptr<GameObject>& ball);
    // A flyer's ball in flight (flung, not flung back) anywhere.
    static bool ballFlying();
    // How many of a flyer's balls show beside it (grown, not yet flung).
    static Int ballsAbout(const GameObject& flyer);
    // A flyer about to fling its balls, as the player sees it: all three
    // grown, or some left soon after one was flung.
    bool flyerArmed(const GameObject& flyer) const;
    // Kept at a distance sideways from such a flyer, on the side with room
    // beyond to run out of a ball's way; it is struck (a jump's swing) once
    // its balls are flung.
    void standOff(const std::shared_ptr<GameObject>& flyer);

    // The tutorial: the step of its guide (-1 without one), and one choice of
    // what to do by that step, as a player who follows the guide's lessons
    // does it (walk after him, fight the blobs, drink the potion, bomb the
    // blocks and the cake, walk into the villain's trap).
    static Int tutorialStep();
    // The item the first player has chosen (Inventory's item kinds), -1
    // for none.
    static Int currentItem();
    void tutorialMove();
    // The whole tutorial, from its player's arrival to the lighthouse, at
    // most `limit` frames; `watch` is called before each move. The furthest
    // step of the guide reached; a failure when the lighthouse never came.
    Int playTutorial(Int limit, const std::function<void()>& watch = nullptr);
    // From the title: New Game (Enter), the tutorial left at once by its skip
    // key, until the player stands in the lighthouse; false with a failure
    // when a place did not come.
    bool newGameSkippingTheTutorial();
    // The lighthouse after the tutorial: through the granny's talk, left
    // past the guide's hat and its words, out of the left edge onto the
    // world map.
    bool hatToTheWorldMap();

    // Towns: walks up beside the character of that name and presses the talk
    // key once; false with a failure unless the talk starts on that press.
    bool talkTo(const std::string& name);
    // Town: walks across the line of the town's talk that starts by itself
    // (its `Town_auto_conversation`) until the talk starts; false with a
    // failure when it does not.
    bool walkIntoTheCall(const std::string& what);
    // The choice wheel that a talk ends in, answered with the arrow toward
    // the answer and the talk key.
    bool answerTheWheel(Int arrow);
    // The quest-complete banner shown, then gone.
    bool questBanner();
    // The villain's ransom note: shown after the granny's talk at the lit
    // lighthouse, put away with the talk key.
    bool readTheNote();
    // The pause menu opened with P; false with a failure when it did not
    // come.
    bool pause();
    // From the open pause menu through its third entry, "Quit to Menu", to
    // the title; false with a failure when the title did not come.
    bool quitToTitle();
    // Town: walks off the top (`dz` -1) or bottom (1) edge, or the left (`dx`
    // -1) or right (1) one, until the place `from` is left.
    bool leaveTown(Int from, Int dx, Int dz, const std::string& what);
    // Town: walks toward (x, z) until the place `from` is left, hearing out
    // every talk that starts on the way (a voice or a character that calls
    // a player who comes near); false with a failure naming `what` when the
    // place is not left within a minute.
    bool walkOutOf(Int from, Float x, Float z, const std::string& what);
    // From the street of `town` up its top edge to its shop `shop`, the
    // good `item` bought while the coins pay the counter's price and the
    // bag holds fewer than `most`, and back down to the street; false with
    // a failure when a way or a purchase fails. Prints what was bought.
    bool stockUp(Int town, Int shop, Int item, Int most);
    // World map: the token walked to the landward side of the whale nearest
    // it, the whale's prompt answered and the moon chosen on its menu by its
    // arrow, until the moon's world map is up; false with a failure when any
    // of it fails. A token already on the moon's map (a game continued
    // there) stays.
    bool byWhaleToTheMoon();

    // The old tree: its ruby box filled, one press of the sword key by the
    // box a ruby, up to `rubies`; false with a failure when it holds fewer.
    bool fillTheRubyBox(Int rubies);
    // Once the box is full: the villain's talk, and his bomb that wakes the
    // tree, up to the boss bar.
    bool villainWakesTheTree();
    // The tree's fight, from its bar to its fall: out of reach of the fists
    // and roots while it attacks, treelings that come near cut down, in at it
    // while it lies open. False with a failure when it still stands after
    // `limit` frames.
    bool fellTheTree(Int limit);
    // The cage that falls when the tree does: walked up to, its scene played
    // to the escape place.
    bool cageSceneToTheEscape();

private:
    PlayDriver& play;
    // The last frame a flyer's ball was seen in flight.
    Int lastBallFlight = -1000000;

    // The tutorial's pieces: the backpack opened on the bombs, a bomb
    // thrown at x, and a move of the fight beside the guide.
    void chooseBombs();
    void throwBombAt(Float x);
    void fightTheBlobs();
};
