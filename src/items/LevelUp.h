#pragma once

#include <array>
#include <memory>
#include <string>

#include "ui/Overlay.h"

class GameObject;
class Player;
class Rig;

// The level-up screen: a wooden panel drops in, the title springs into
// place, a character previews the chosen upgrade (hat, sword or rock) and
// three rows of 13 bars pop in one element at a time. The first pad or
// keyboard chooses a row (up and down, wrapping) and takes it (jump or rock
// button) from frame 151, when the selection frame shows, taking the presses
// made while the screen came in; until a row is chosen, arrows ask for one.
// A stat at 13 is refused. After a choice the screen
// holds for 60 frames, flies off upwards and closes; clear then takes the
// experience cost. The world is paused while it is open. Timers count
// updates, one a frame.
class LevelUp : public Overlay {
public:
    // The stats' cap.
    static constexpr Int MAX_LEVEL = 13;
    // Frame from which input is read and the selection frame shows.
    static constexpr Int INPUT_FRAME = 151;

    // A row element's scale spring.
    struct ElementScale {
        Float scale = 0.001;
        Float speed = 0;
    };
    using Row = std::array<ElementScale, 16>;

    explicit LevelUp(const std::shared_ptr<Player>& player);

    Int IMAGE_TITLE = -1;
    Int IMAGE_BG = -1;
    Int IMAGE_BAR_BG = -1;
    Int IMAGE_HEALTH_ICON = -1;
    Int IMAGE_SWORD_ICON = -1;
    Int IMAGE_ROCK_ICON = -1;
    Int IMAGE_HIGHLIGHTED = -1;
    // Frames: + 0 empty, + 1 filled, + 2 bright.
    Int IMAGE_BAR = -1;
    Int IMAGE_BAR_BIG = -1;
    // The arrow shown above and below the rows while none is selected.
    Int IMAGE_ARROW = -1;
    // -1 none, 0 health, 1 sword, 2 rock.
    Int currentSelection = -1;
    // The screen's centre in world coordinates.
    Float x = 0, y = 0;
    std::shared_ptr<Rig> rig;
    // The skeleton's anchor; never added to the object table.
    std::shared_ptr<GameObject> go;
    Row heartScale{};
    Row rockScale{};
    Row swordScale{};
    std::shared_ptr<Player> player;
    Float titleRotation = 0.01;
    Float titleRotationCos = 0.01;
    Float titleScale = 4.0;
    Float titleSpeed = 0;
    Int timer = 0;
    Float bgoy = -150;
    Float bgvy = 0;
    bool rigVisible = false;
    Float targetScale = 0;
    bool actionReleased = false;
    bool dirReleased = false;
    // A choose button pressed before INPUT_FRAME, taken then.
    bool chosenEarly = false;
    Float highlightScale = 0.01;
    Float highlightScaleSpeed = 0;
    Int flashTick = 0;
    Int flashFrame = 0;
    // 0 choosing, 1 chosen (exit movement), 2 finished.
    Int end = 0;
    Int endTimer = 0;
    Float vy = 0;

    void clear() override;
    void update() override;
    virtual void upgradeSelected();
    void draw(Float r = 1, Float g = 1, Float b = 1) override;

    // The row's level of the player's profile (0 health, 1 sword, 2 rock).
    Int levelOf(Int row) const;
    Row& rowScales(Int row);

private:
    void updateSkeleton();
    void updateRows();
    void updateInput();
    void choose();
    void setAttachment(const std::string& slot, const std::string& prefix, Int number);
    void drawRow(Int row);
};
