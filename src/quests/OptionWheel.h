#pragma once

#include <functional>
#include <memory>
#include <string>

#include "ui/Overlay.h"

class BitmapFont;
class Player;

// The two-answer choice wheel at the end of a conversation: a panel slides
// down, the question types itself out, two answers pop out left and right,
// the first player steers and confirms with A; the answer's value goes into
// the named quest value at once, the panel slides away and the answer's
// callback runs. Presses made while the panel comes in are kept for when the
// answers show; until a side is chosen the arrows nod outward, and the
// answer not chosen is drawn faint. Held in Game::optionwheel, which drops it
// once clearMe is set.
// The panel rests at the stage's middle unless it would hide a player or a
// speaker of the talk that opened it; it then rests in the top band, or
// the bottom one, whichever leaves them all in sight (chosen again on each
// update until the question starts typing, while the camera settles).
class OptionWheel : public Overlay {
public:
    using CallBack = std::function<void()>;

    // Updates spent off screen before the panel moves.
    static constexpr Int WAIT_FRAMES = 5;
    // Typing starts after this many updates, steering after TYPING_FRAMES.
    static constexpr Int SLIDE_FRAMES = 15;
    static constexpr Int TYPING_FRAMES = 40;
    static constexpr Float STICK_THRESHOLD = 0.2;
    static constexpr Int MAX_WIDTH = 300;
    // How far the arrows nod outward while no side is chosen, in pixels.
    static constexpr Float ARROW_NOD = 12;
    // The alpha of the answer not chosen, as a share of the chosen one's.
    static constexpr Float UNCHOSEN_ALPHA = 0.45;

    // The wheels' font on the overlay pack; the pack registry drops it with
    // that pack.
    static std::shared_ptr<BitmapFont> font;
    // True while a wheel is open: characters offer no prompt.
    static bool inOptionWheel;

    OptionWheel(std::string text, std::string option1String, std::string option2String, std::string variable,
                Int option1Consequence, Int option2Consequence, CallBack option1callBack, CallBack option2callBack);

    Float x = 0;
    Float y = 0;
    Int timer = 0;
    Int IMAGE_BACKGROUND = -1;
    Int IMAGE_ARROW = -1;
    std::string text;
    std::string option1String;
    std::string option2String;
    std::string variable;
    Int option1Consequence = 0;
    Int option2Consequence = 0;
    Int targetY = 0;
    Int height = 0;
    CallBack option1callBack;
    CallBack option2callBack;
    bool buttonRelease = false;
    Int choice = 0;
    Float rightScaleTarget = 1;
    Float rightScale = 0.01;
    Float rightSpeed = 0;
    Float leftScaleTarget = 1;
    Float leftScale = 0.01;
    Float leftSpeed = 0;
    Float optionAlpha = 0;
    std::shared_ptr<Player> player;
    Int textPosition = 0;
    bool complete = false;
    // The wheel has closed; the level screen drops it.
    bool clearMe = false;
    Int maxWidth = MAX_WIDTH;
    // Pressed while the panel came in, taken when steering opens: the last
    // side steered to (0 none) and a new press of A.
    Int earlyChoice = 0;
    bool earlyConfirm = false;
    // Phase of the arrows' nod.
    Float bob = 0;
    // The panel's width in stage pixels (its image's).
    Int width = 0;

    // The panel has left: players released, the chosen answer's callback.
    virtual void end();
    // A wheel dropped with the level lowers inOptionWheel, so the next
    // place's characters talk again.
    void clear() override;
    void update() override;
    void draw(Float r = 1, Float g = 1, Float b = 1) override;

    // Gap between the panel resting in a band and the stage's edge.
    static constexpr Int EDGE_GAP = 20;
    // Where the panel rests: the first of the middle, the top band and the
    // bottom band at which it meets no player or speaker on the stage; the
    // middle when every one does.
    Int restingY() const;

private:
    void noteEarlyPresses(bool down);
    void steer();
    void springs();
    void confirm();
};
