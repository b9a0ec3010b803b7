#pragma once

#include <initializer_list>
#include <memory>

#include "world/GameObject.h"

class LessonPrompt;

// The boss of the harbour boss place: a large breakfast pirate that faces the
// nearest player and cycles through a thrown bomb, a sauce fountain with a
// volley of bombs, a sauce spray, pushing its yolk out, and a taunt. Only
// while the yolk is out of its body (a walking minion, its slots hidden) do
// hits count, one a sortie; the blow that takes its last health beats it,
// which opens the world map's harbours.
//
// Placed by class name. On a first fight (LEVEL_PORT_BOSS 0 or less) it waits
// hidden and frozen until the villain's scene calls `activate` and later
// `beginCombat`; on a later fight it starts by itself.
class Boss_pirate : public GameObject {
public:
    // Frames of the idle wait before an action.
    static constexpr Int IDLE_FRAMES = 60;
    // Blows on the yolk the boss takes. Each blow that leaves health dazes it
    // and sends the yolk home, so the fight lasts three sorties of the yolk,
    // and its bomb throws drop croissants once it is down to its last blow.
    static constexpr Int HEALTH = 3;
    static constexpr Int TURN_FRAMES = 24;
    // While the yolk is out a star glints in its empty socket this often:
    // the sign, on the screen, that a blow there hurts.
    static constexpr Int GLINT_FRAMES = 12;
    // The longest a struck socket stays shut while its yolk runs home.
    static constexpr Int SOCKET_SHUT_FRAMES = 600;
    // While it is shut a lid the shell's colour covers the socket: a soft
    // dot scaled this much, this opaque.
    static constexpr Float SOCKET_LID_SCALE = 45;
    static constexpr Float SOCKET_LID_ALPHA = 0.9;
    // Its fall when beaten: it tips over backward by FALL_TILT radians and
    // sinks FALL_SINK pixels, from frame FALL_FROM for FALL_FRAMES frames,
    // after a flash and a heavy shake at the blow.
    static constexpr Int FALL_FROM = 20;
    static constexpr Int FALL_FRAMES = 50;
    static constexpr Float FALL_TILT = 1.2;
    static constexpr Float FALL_SINK = 90;
    // The sauce of the fountain and of the spray is foreshown on the floor
    // from these frames of their wind-ups (they fly from 76 and 51), every
    // WARN_EVERY frames.
    static constexpr Int FOUNTAIN_WARN_FROM = 30;
    static constexpr Int SPRAY_WARN_FROM = 15;
    static constexpr Int WARN_EVERY = 5;

    Boss_pirate();

    // The index 0..4 of the next action of the cycle.
    Int position = 0;
    bool yolkOut = false;
    Int turnTimer = 0;
    Int breakfastBombCount = 0;
    // False until `activate`: nothing updates, the skeleton included.
    bool activated = false;
    // A retry of a first fight after a death: the villain's scene is not
    // played again; the boss rises briefly and the fight begins.
    bool quickStart = false;
    // Counts the frames of the socket's glint.
    Int glintTick = 0;
    // Where it stood when it fell.
    Float fallFromY = 0;
    // Frames the struck socket stays shut. A blow that hurts sends the yolk
    // home, and until it is back (or this runs out, should the yolk never
    // find its way) further blows only knock: each sortie of the yolk costs
    // the boss one share of its bar, one visible drop at a time.
    Int socketShut = 0;

    // Frames the boss's own rise lasts on a retry (the full intro takes 460).
    static constexpr Int QUICK_INTRO = 60;
    // The villain's opening scene has played through once on this visit to
    // the place, so a restart after a death skips it. Leaving the place
    // forgets it; nothing of it is saved.
    static bool openingSeen;

    // Words that teach the fight: over the shell as the fight begins, until
    // the first blow on the shell or the yolk's first sortie (a blind player
    // read the rule only after breaking it); then, each once a visit, over
    // the open socket at the yolk's first sortie, and over the shell when
    // blows first land on it while the yolk is in (for SHELL_HINT_FRAMES).
    static constexpr const char* OPENING_WORDS =
        "none reach 14 rise 8 say The shell is hard. When the yolk leaps out strike the open socket";
    static constexpr const char* SOCKET_WORDS = "A_LEFT reach 14 rise 8 say The socket is open! Strike it";
    static constexpr const char* SHELL_WORDS =
        "none reach 14 rise 8 say The shell shrugs off blows. Wait for the yolk to leap out";
    static constexpr Int SHELL_HINT_FRAMES = 240;
    // The drawing layer of the villain lying knocked out through the fight:
    // the last drawn before the players.
    static constexpr Int KNOCKED_OUT_LAYER = 4;
    static bool socketTaught;
    static bool shellTaught;
    std::shared_ptr<LessonPrompt> socketPrompt;
    std::shared_ptr<LessonPrompt> shellPrompt;
    Int shellPromptTimer = 0;

    // The boss that started last; none before any started.
    static std::shared_ptr<Boss_pirate> _instance;
    static std::shared_ptr<Boss_pirate> getInstance() { return _instance; }

    void start() override;
    virtual void activate();
    virtual void beginCombat();
    virtual void hideYolk();
    virtual void showYolk();
    void changeState(Int newState, bool flag = true) override;
    // Every hit counts 1, and only with the yolk out and no blow yet landed
    // in this sortie of it; true when it beat the boss.
    bool hit(Float damage = 1, Int attackType = 0, std::shared_ptr<GameObject> attacker = nullptr,
             Int direction = 0) override;
    void update() override;
    // The skeleton, and over a shut socket its lid.
    void draw(Float r = 1, Float g = 1, Float b = 1) override;
    // Whether the socket is shut now: struck in this sortie of the yolk.
    bool socketLidded() const;

private:
    static bool firstFight();
    // Each returns true when the frame ends there (the yolk slots are not refreshed).
    bool updateIdle();
    void updateBombThrow(Int t);
    void updateFountain(Int t);
    void updateSpray(Int t);
    void updateYolkPush(Int t);
    void updateHidden(Int t);
    void updateIntro(Int t);
    void updateDefeated();
    // Frame t of the fall after the defeat.
    void fall(Int t);
    void startAction();
    void setYolkSlots(bool shown);
    void throwBomb(Float bombVx, Float bombVy, Int digit);
    void addSauce(const char* bone, Int bulletLayer, Float angle, const char* image);
    void addCroissant(const char* node);
    // Sauce bubbling up from the floor where each downward stream of the
    // coming fountain or spray will cross it: the warning that lets a player
    // step away before the sauce flies.
    void warnSauce(const char* bone, std::initializer_list<Float> angles);
    // A star in the empty yolk socket.
    void glint();
    // A blow on the closed shell: a dull knock and grey chips thrown back
    // at the striker; nothing else.
    void clank(const std::shared_ptr<GameObject>& attacker);
    // A prompt with the words over (atX, atY).
    std::shared_ptr<LessonPrompt> teach(const char* words, Float atX, Float atY);
    // Keeps the teaching words over the socket and the shell, and takes
    // them off once they no longer hold.
    void updateTeaching();
    // A blow that hurts: a hit sound, a flash of light and a burst of stars
    // from the socket, and the boss bar pops.
    void hurtBurst();
};
