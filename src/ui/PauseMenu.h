#pragma once

#include <memory>

#include "ui/MenuChoice.h"
#include "ui/Overlay.h"

class Button;
class Controller;
class Rig;

// The menu over a paused level, town or world map: a darkening strip, the
// "logo" skeleton easing down, and three entries "Resume", "Toggle
// Fullscreen" and "Quit to Menu" on a menu layer of their own. The first
// player's controller (on the world map the map player's) moves the
// highlight with the d-pad or stick and confirms with A. Owned by the level
// screen through Game::pauseMenu, which updates and draws it every frame and
// drops it once its state is -2.
class PauseMenu : public Overlay, public std::enable_shared_from_this<PauseMenu> {
public:
    // Input held since before the menu opened is ignored for this many
    // updates; a press made after everything was let go counts at once.
    static constexpr Int INPUT_DELAY = 30;
    // Updates between two moves of a held highlight, less one.
    static constexpr Int MOVE_DELAY = MenuChoice::MOVE_DELAY;
    // Stick travel that counts as a press.
    static constexpr Float STICK = MenuChoice::STICK;

    std::shared_ptr<Rig> rig_logo;
    Float rig_logoY = 0;
    Float flashStripAlpha = 0;
    Int IMAGE_FLASH_STRIP = 0;
    std::shared_ptr<Button> btn1;
    std::shared_ptr<Button> btn2;
    std::shared_ptr<Button> btn3;
    // The highlighted entry: 0, 1 or 2.
    Int selection = 0;
    Int timer = 0;
    Int controllerDelay = 0;
    // A has been seen released since the last confirm (the first confirm
    // needs no release).
    bool confirmReleased = true;
    // A held direction has moved the highlight (its next move waits
    // longer, MenuChoice::FIRST_REPEAT_DELAY).
    bool moveHeld = false;
    // No button or direction has been held since some update after opening.
    bool settled = false;

    // Opens the menu's layer and builds the entries and the logo; the menu
    // must be held by a shared pointer.
    void start();
    void toggleFullScreen();
    void quitToMenu();
    void resume();
    void update() override;
    void close() { state = FINISHED; }
    void draw(Float r = 1, Float g = 1, Float b = 1) override;
    // Closes the layer and releases the logo.
    void clear() override;

private:
    // The controllers that drive the menu: the first player's, and the first
    // map player's.
    static std::shared_ptr<Controller> playerController();
    static std::shared_ptr<Controller> mapController();
};
