#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "platform/Geometry.h"
#include "world/GameObject.h"

class ControlInstruction;
class MapPlayer;

// The whale that ferries the token between the five regions of the world
// maps. It lies under water near the coast, surfaces for a token on its
// landward side, swallows it on a face-button press and offers a menu of the
// four other regions around itself; choosing one dives, and the token comes
// out at the whale named by the region, on this map or on the next one. It
// exists only once the wastelands boss is beaten (LEVEL_UBER_BOSS > 0).
class Mapwhale : public GameObject {
public:
    Mapwhale();

    // The live whales, in the order they started.
    static std::vector<std::shared_ptr<Mapwhale>> mapwhales;
    // The first whale with that name; else the first whale; else none.
    static std::shared_ptr<Mapwhale> getByName(const std::string& name);

    // From a choice's centre to the story mark on its picture's top right
    // corner, at the choice's scale 1 (the picture is 120 by 90 pixels atop
    // a name strip; the choice is 200 by 150).
    static constexpr Float STORY_MARK_X = 46;
    static constexpr Float STORY_MARK_Y = -46;
    static FloatPoint storyMarkOffset(Float scale);
    // From the selected choice's centre to the button prompt: on the
    // picture's left edge, above the name.
    static constexpr Float CHOICE_PROMPT_X = -72;
    static constexpr Float CHOICE_PROMPT_Y = -30;

    Int IMAGE_TREEVALE = -1;
    Int IMAGE_PIRATE = -1;
    Int IMAGE_WASTELANDS = -1;
    Int IMAGE_CRABLANTIS = -1;
    Int IMAGE_MOON = -1;
    std::shared_ptr<MapPlayer> player;
    bool showInstruction = false;
    std::shared_ptr<ControlInstruction> controlinstruction;
    // Per menu slot (0 up, 1 right, 2 down, 3 left).
    std::array<Float, 4> iconDistSpeed{};
    std::array<Float, 4> iconDist{};
    std::array<Float, 4> iconAlpha{};
    std::array<Float, 4> iconScale{};
    std::array<Float, 4> iconScaleSpeed{};
    // Wobble phases (the base class already has a `c`, the tile column).
    std::array<Float, 4> iconPhase{0, 1, 2, 3};
    Int selection = -1;
    // The slot that continues the story, marked in the menu; -1 when none.
    Int storySelection = -1;
    Int IMAGE_EXCLAMATION_MARK = -1;
    bool buttonReleased = false;
    // The destination images of the four slots; built on the first update,
    // since a placed whale gets its name after start.
    std::vector<Int> locations;
    bool initLocations = false;
    // The pointer that marks this whale: the story goes on on another world
    // map (StoryCompass), and this is the whale of the map nearest to the
    // token as it first walked (chosen once a visit, so the mark stays put).
    std::shared_ptr<GameObject> pointer;

    // The whale the map marks, once chosen; none before a token walks, or
    // on a map with no whale.
    static std::shared_ptr<Mapwhale> markedWhale();

    void start() override;
    void changeState(Int newState, bool option = false) override;
    void update() override;
    void clear() override;
    void draw(Float r = 1, Float g = 1, Float b = 1) override;

private:
    void faceAwayFromCoast();
    void updateMark();
    void buildMenu();
    // False when no token is near enough: the frame ends at once.
    bool updateUnderWater();
    void updateSurfaced();
    void updateMenu();
    void choose();
    void updateTeleport();
    void fadeIcons();
    void showPrompt(Float px, Float py, Float pz);
    // The slot whose region the story goes on in, when that lies across the
    // sea from this whale; else -1.
    Int storySlot() const;
    FloatPoint drawnShift{};
    // How far the menu is moved (screen x, y) to keep every choice and the
    // prompt over it on the stage.
    FloatPoint menuShift() const;
};
