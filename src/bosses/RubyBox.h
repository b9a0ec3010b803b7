#pragma once

#include <memory>
#include <vector>

#include "world/GameObject.h"

class ControlInstruction;
class Player;

// The lock of the tree boss place: the sleeping boss puts it at its feet
// while fewer than five rubies have been given (`QUEST_TREEVALE_RUBY_BOX`).
// A player carrying rubies who stands near it sees a prompt and gives one
// with each press of the left face button; the fifth brings the villain on
// his bee and the box goes. A ruby takes its time going in: a press made
// meanwhile is kept and its ruby goes in next, so every press counts once
// (a button held down is one press). Over it, on a dark plate that reads against the sky and the
// tree alike, five gems (those it holds bright, the others faint) and a count
// ("3/5") say how many it holds of the five. A
// main player who walks away from it flies off to the world map. While it
// exists the HUD shows the ruby and diamond counters.
class RubyBox : public GameObject {
public:
    RubyBox();

    // The prompt above the box while shown.
    std::shared_ptr<ControlInstruction> controlinstruction;
    // Set during an update when some player may give a ruby.
    bool showInstruction = false;
    // The player who gave the last ruby.
    std::shared_ptr<Player> player;
    // The gem's picture in the game pack, -1 when it has none.
    Int IMAGE_RUBY = -1;

    // A player's left face button as the box saw it last, and the presses
    // it has made by the box whose rubies have yet to go in.
    struct Giver {
        std::shared_ptr<Player> player;
        bool held = false;
        Int presses = 0;
    };
    std::vector<Giver> givers;

    // A player this near may give a ruby (and cannot attack).
    static constexpr Float GIVE_DISTANCE = 160;
    // The main player beyond this takes off for the world map.
    static constexpr Float LEAVE_DISTANCE = 480;
    // Frames before a ruby may be given, and a ruby's frames going in.
    static constexpr Int READY_FRAMES = 20;
    static constexpr Int RUBY_FRAMES = 110;
    // The box holds five rubies; the fifth plays "last".
    static constexpr Int LAST_RUBY = 4;
    static constexpr Int RUBIES_WANTED = LAST_RUBY + 1;
    // The count's middle over the box's feet, clear of the prompt.
    static constexpr Float COUNT_ABOVE = 250;
    // The plate behind the count, the gems' spacing and size, and the
    // faintness of a gem still to come.
    static constexpr Float PLATE_WIDTH = 320;
    static constexpr Float PLATE_HEIGHT = 64;
    static constexpr Float GEM_STEP = 42;
    static constexpr Float GEM_SCALE = 0.6;
    static constexpr Float MISSING_GEM_ALPHA = 0.25;

    // The box of the current level, or none.
    static std::shared_ptr<RubyBox> getInstance();

    void start() override;
    void update() override;
    void clear() override;
    void changeState(Int newState, bool option = false) override;
    void draw(Float r = 1, Float g = 1, Float b = 1) override;

    static std::shared_ptr<RubyBox> _instance;

private:
    void updateWalkingAway();
    void countPresses();
    // The presses of every player still to give a ruby.
    Int pressesKept() const;
    void updateWaiting();
    void updateTakingRuby();
    void updateLastRuby();
    void updatePrompt();
    void play(const char* animation, bool loop, const char* then = nullptr);
};
