#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/App.h"

class AtmopsphericParticle;
class Button;
class Rig;

// The title screen: five animated skeletons (background, enemies, player,
// foreground, logo), the wobbling start button, rising hearts and sparkles,
// drifting ambient particles and a full-stage multiply overlay. Without a
// saved game the first controller's START, GUIDE, MENU or A_DOWN starts a new
// game (slot "0" is reset and saved, then the tutorial loads). When slot "0"
// holds a game that has left the tutorial, the start button gives way to two
// entries, Continue (highlighted) and New Game, chosen with up and down and
// confirmed with the same inputs; New Game asks once before it gives the
// saved game up. A save that could not be used is set aside as the content
// is built (the player is told), and the start input then asks the same
// before a new game begins; where it could not be set aside, the question
// says that the new game will not be saved over it. Esc quits (or, while New Game asks, answers No)
// and F5 opens the level editor. The jumps to later chapters are reached by
// name only (callByName).
class Title : public App {
public:
    // An extra skeleton the screen never makes; F2 releases it when set.
    std::shared_ptr<Rig> rig;
    // The five title skeletons; rig_logo also marks that they exist.
    std::shared_ptr<Rig> rig_logo;
    std::shared_ptr<Rig> rig_foreground;
    std::shared_ptr<Rig> rig_player;
    std::shared_ptr<Rig> rig_enemies;
    std::shared_ptr<Rig> rig_background;
    // Index of "Overlay" in the overlay pack.
    Int IMAGE_OVERLAY = 0;
    // Phase of the start button's wobble.
    Float rotation = 0;
    // Updates so far.
    Int timer = 0;
    // The start input has been seen released since the content was built: a
    // button still held from the previous screen starts nothing.
    bool startReleased = false;
    // The keyboard's start or jump key went down since the last update that
    // could act on it (none acts while the strip still uncovers the title).
    bool startTapped = false;

    // Slot "0" holds a game whose tutorial is done; read as the content is
    // built.
    bool savedGame = false;
    // Slot "0" held a save that could not be used, now kept aside
    // (Quests::setAsideUnusable): a new game asks before it begins.
    bool unusableSave = false;
    // That save could not be set aside (every write refused, say): it stays
    // in its place, the new game's progress is not saved over it, and the
    // question says so.
    bool unusableInTheWay = false;
    // The entries shown with a saved game, and the question New Game asks
    // (its answers No and Yes, on a menu layer of their own).
    std::shared_ptr<Button> btnContinue;
    std::shared_ptr<Button> btnNewGame;
    std::shared_ptr<Button> btnNo;
    std::shared_ptr<Button> btnYes;
    // New Game's question is up.
    bool asking = false;
    // The highlighted entry of the two shown, and the rule's state
    // (MenuChoice); a confirm input still held from the previous screen
    // chooses nothing.
    Int selection = 0;
    Int controllerDelay = 0;
    bool confirmReleased = false;
    bool moveHeld = false;

    // The title's ambient particles; they outlive a title screen and drift
    // on when the next one updates.
    static std::vector<std::shared_ptr<AtmopsphericParticle>> atmosphericParticles;

    void start() override;
    void update() override;
    void clear() override;
    void draw() override;
    // Notes a fresh press of the keyboard's start or jump key, so a tap that
    // is released before the next update still starts a game.
    bool keyDown(Int keyCode) override;
    bool keyUp(Int keyCode) override;

    // Builds the content: options, the start button and the five skeletons.
    void prerenderingCompleted();
    // One ambient particle from a random point of the bottom edge.
    void addParticle();
    // Resets the shared experience and slot "0", then the tutorial.
    void newGame();
    // Whether slot "0" holds a game that has left the tutorial: its
    // tutorial step has reached the last lesson (the giraffe), after which
    // the tutorial only plays its closing scene on the way to the
    // lighthouse; or it has a world-map position, which the lighthouse, the
    // first place after the tutorial however it was left, gives it.
    static bool hasSavedGame();
    // New Game with a saved game, or the start input after an unusable
    // save was set aside: the question, No highlighted.
    void askNewGame();
    // No: the question goes, and New Game is highlighted again (or the start
    // button is back, taking a new press once the last is released).
    void keepSavedGame();
    // The operations reachable by name.
    void continueGame();
    void unlockTreevaleLevels();
    void playFromPirate();
    void playFromPirateAllLevels();
    void playFromWastelands();
    void playFromWastelandsAllLevels();
    void playFromCrablantis();
    void playFromCrablantisAllLevels();
    void playFromMoonAllLevels();
    // Starts a game at [area, level set or place id]: a place id (900 and
    // above) is also the level; otherwise the level is 1.
    void gotoGame(const std::vector<Int>& target);

    // The names of continueGame and the chapter jumps, with their operations.
    using Operation = void (Title::*)();
    static const std::vector<std::pair<std::string, Operation>>& operations();
    // Runs the operation of that exact name; false for any other name.
    bool callByName(const std::string& name);

private:
    std::vector<std::shared_ptr<Rig>> rigs() const;
    // The start input with no saved game: a new game at once, once
    // `settled` (no transition runs).
    void updateStart(bool settled);
    // Continue and New Game, or the question's No and Yes; a confirm acts
    // only once `settled`.
    void updateChoice(bool settled);
    // A menu entry whose callback runs `action` while this title is current.
    std::shared_ptr<Button> addEntry(const std::string& text, Int y, Int delay, void (Title::*action)());
    // Reads slot "0", sets the values, places the map token, writes the
    // current slot and starts the game at the place.
    void jumpTo(const std::vector<std::pair<std::string, Int>>& values, Float mapX, Float mapY, Int place);
};
