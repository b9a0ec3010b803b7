#pragma once

#include <memory>
#include <string>

#include "world/GameObject.h"

class ControlInstruction;

// A lesson's button prompt in a side-view level: where a map first asks for a
// move (a glide over a ditch, a swim, a bomb, a dodge), it shows the button to
// press while a player is near. A level places it by class name (type 96,
// "Game Object" = "lessonPrompt"); its "Name" says what it teaches, in words:
//
//     ACTION [hold] [reach N] [windup WINDUP]
//
// ACTION is the input a ControlInstruction shows ("A_DOWN", "A_LEFT", "A_UP",
// "A_RIGHT", "LEFT_SHOULDER", "A_UP_HOLD", "arrows"), or "activate" for the
// activate prompt; "hold" puts the keyboard's hold tag beside the key (the
// glide is the jump key held); "reach N" is how many columns either side a
// player sees it from (REACH by default). (A level file's names cannot hold
// "/", "^", "|" or ",", so the words use none.)
//
// Alone, the prompt stands in its own cell while a player is within reach (and
// from RISE rows above it to DROP rows below). Linked to enemies (the links
// of its cell name them), it teaches their fight instead: it stands over the
// nearest living linked foe that a player is within reach of, showing ACTION
// while the foe comes in and fences and WINDUP ("arrows", a step back, unless
// the words give another) while the foe winds up its strike; it goes for good
// once every linked foe has fallen.
class LessonPrompt : public GameObject {
public:
    // Columns either side of the prompt (or of its foe) a player sees it from.
    static constexpr Int REACH = 4;
    // Rows above and below its cell (or its foe's) that count as near.
    static constexpr Int RISE = 4;
    static constexpr Int DROP = 2;
    // Pixels above its cell's floor, or above a foe's head, it shows at.
    static constexpr Float ABOVE_CELL = 40;
    static constexpr Float ABOVE_FOE = 70;

    // What the words of a "Name" ask for.
    struct Lesson {
        // The ControlInstruction action; "" is the activate prompt.
        std::string action = "A_DOWN";
        // The action over a linked foe that is winding up.
        std::string windup = "arrows";
        bool hold = false;
        Int reach = REACH;
    };
    // Reads the words; an unknown word or a bad number is traced and the
    // rest taken as given.
    static Lesson readLesson(const std::string& words);

    LessonPrompt();

    Lesson lesson;
    // The live prompt, or null.
    std::shared_ptr<ControlInstruction> controlinstruction;

    void update() override;
    void clear() override;

private:
    bool read = false;
    // Linked foes were given: the prompt teaches their fight.
    bool teachesAFight = false;
    // The action the live prompt shows.
    std::string shown;

    // Whether a player stands near (x, y), and what to show there.
    static bool playerNear(Float atX, Float atY, Int reach);
    std::shared_ptr<GameObject> foeToWatch() const;
    void show(const std::string& action, Float atX, Float atY);
    void dismiss();
};
