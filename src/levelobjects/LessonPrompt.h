#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "world/GameObject.h"

class ControlInstruction;
class Player;

// A lesson's button prompt in a side-view level: where a map first asks for a
// move (a glide over a ditch, a swim, a bomb, a dodge), it shows the button to
// press while a player is near. A level places it by class name (type 96,
// "Game Object" = "lessonPrompt"); its "Name" says what it teaches, in words:
//
//     ACTION [hold] [reach N] [rise N] [windup WINDUP] [when MOVE]
//         [say WORDS...] [windupsay WORDS...]
//
// ACTION is the input a ControlInstruction shows ("A_DOWN", "A_LEFT", "A_UP",
// "A_RIGHT", "LEFT_SHOULDER", "A_UP_HOLD", "arrows"), "activate" for the
// activate prompt, or "none" for words alone with no key; "hold" puts the
// keyboard's hold tag beside the key (the glide is the jump key held); "reach N" is how many columns either side a
// player sees it from (REACH by default), "rise N" how many rows above (RISE
// by default). "say" puts what to do in words on a plate over the key ("say
// strike again and again"), and "windupsay" the words shown with WINDUP;
// each takes the words after it, up to "windupsay" or the end, so they come
// last. (A level file's names cannot hold "/", "^", "|" or ",", so the words
// use none.)
//
// Alone, the prompt stands in its own cell while a player is within reach (and
// from RISE rows above it to DROP rows below). Linked to enemies (the links
// of its cell name them), it teaches their fight instead: it stands over the
// nearest living linked foe that a player is within reach of, showing ACTION
// while the foe comes in and fences and WINDUP ("arrows", a step back, unless
// the words give another) while the foe winds up its strike; it goes for good
// once every linked foe has fallen.
//
// With "when MOVE" it teaches a move of the player's own where it is first
// needed, and shows only in the move's moment, over the head of a near player:
//   glide      in the air, past the moment a press would still jump, not yet
//              gliding (the second press, held, opens the glide)
//   walljump   sliding down a wall
//   vine       standing (jump into the rope), or hanging on a vine (let go)
//   zipline    standing (jump up to the rope), or riding one over a floor a
//              drop lands on (let go; never over a pit)
//   grapple    standing (jump; the point then shows its own prompt)
//   eaten      swallowed by a hungry creature (the press that gets the player
//              out; shown over the creature's mouth, where the player is held)
// It goes for good once a player has made the move (glided, jumped off a wall
// or a vine, left a zip line, swung on a grapple point, got out of a mouth).
class LessonPrompt : public GameObject {
public:
    // Columns either side of the prompt (or of its foe) a player sees it from.
    static constexpr Int REACH = 4;
    // Rows above and below its cell (or its foe's) that count as near.
    static constexpr Int RISE = 5;
    static constexpr Int DROP = 4;
    // The ACTION that shows the words with no key under them.
    static constexpr const char* NO_KEY = "none";
    // Pixels above its cell's floor, or above a foe's head, it shows at.
    static constexpr Float ABOVE_CELL = 40;
    static constexpr Float ABOVE_FOE = 70;

    // The moves a lesson can wait for ("when MOVE").
    enum class Move { NONE, GLIDE, WALL_JUMP, VINE, ZIP_LINE, GRAPPLE, EATEN };
    // Rows under a zip line's rider searched for a floor before its let-go
    // shows.
    static constexpr Int SAFE_DROP = 4;

    // What the words of a "Name" ask for.
    struct Lesson {
        // The ControlInstruction action; "" is the activate prompt.
        std::string action = "A_DOWN";
        // The action over a linked foe that is winding up.
        std::string windup = "arrows";
        bool hold = false;
        Int reach = REACH;
        Int rise = RISE;
        Move move = Move::NONE;
        // The words shown over ACTION and over WINDUP; empty for none.
        std::string say;
        std::string windupSay;
    };
    // Reads the words; an unknown word or a bad number is traced and the
    // rest taken as given.
    static Lesson readLesson(const std::string& words);

    LessonPrompt();

    Lesson lesson;
    // The live prompt, or null.
    std::shared_ptr<ControlInstruction> controlinstruction;

    // A move lesson: whether the player is in its moment now, and whether
    // its state change from `before` is the move made.
    bool inMoment(const Player& player) const;
    bool madeMove(const Player& player, Int before) const;

    // The words on the plate now, "" while none show.
    const std::string& caption() const { return shownCaption; }

    // Takes the prompt off for good: its key pops out and the table clears it.
    void end();

    void update() override;
    void draw(Float r = 1, Float g = 1, Float b = 1) override;
    void clear() override;

private:
    bool read = false;
    // Linked foes were given: the prompt teaches their fight.
    bool teachesAFight = false;
    // The action the live prompt shows, and its words.
    std::string shown;
    std::string shownCaption;
    // A move lesson: made by a player, so over; each player's state in the
    // frame before.
    bool moveMade = false;
    std::vector<std::pair<std::weak_ptr<Player>, Int>> lastStates;

    // Whether a player stands near (x, y), and what to show there.
    static bool playerNear(Float atX, Float atY, Int reach);
    std::shared_ptr<GameObject> foeToWatch() const;
    void updateMove();
    void show(const std::string& action, const std::string& words, Float atX, Float atY);
    void dismiss();
};
