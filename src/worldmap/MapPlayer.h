#pragma once

#include <memory>
#include <vector>

#include "platform/Geometry.h"
#include "world/GameObject.h"

class Controller;
class MapFollower;
class PlayerProfile;

// The player's token on the top-down world map: the player's skeleton in its
// world-map animations, walked with the stick or the d-pad over the x-z
// ground plane. It appears at the remembered map position with its rock (and,
// on some quest steps, the farmer) following, hops into locations, rides
// between harbours as a bobbing icon and travels inside the whale. The first
// token draws the money rows on the HUD canvas and makes the second token in
// two-player games.
class MapPlayer : public GameObject {
public:
    explicit MapPlayer(bool secondPlayer = false);

    // Frames after start: the token appears, then reads input.
    static constexpr Int APPEAR_FRAME = 60;
    // A token at rest whose ground point lies up to this far beyond where a
    // location answers (its feet still on the pad's rim, where it slid on
    // after the keys were let go) steps onto the pad, to this far inside,
    // at most SETTLE_SPEED pixels a frame.
    static constexpr Float SETTLE_REACH = 36;
    static constexpr Float SETTLE_INSIDE = 12;
    static constexpr Float SETTLE_SPEED = 2;
    // The speed below which a token let go counts as at rest.
    static constexpr Float SETTLE_STILL = 0.5;

    // The live tokens, in the order they started.
    static std::vector<std::shared_ptr<MapPlayer>> mapplayers;
    // The token's ground point (x, z) between visits of the world map;
    // (0, 0) for a new game. Saved with the game.
    static FloatPoint mapPosition;
    // The world map (900, 934 or 935) that mapPosition lies on: the title's
    // Continue opens it. Saved with the game; a save written before it was
    // kept goes to the main map.
    static Int mapPlace;
    static constexpr Int MAIN_MAP = 900;
    // Whether a place is one of the three world maps.
    static bool isWorldMap(Int place) { return place == 900 || place == 934 || place == 935; }

    // Where the token stands on a world map after a visit to a place: the
    // level screen puts mapPosition and mapPlace there as the place is
    // built, so the next world map starts the token beside the place it
    // came from.
    struct ReturnPoint {
        Int place;
        // The ground point (x, z).
        FloatPoint ground;
        // The world map the point lies on.
        Int map = MAIN_MAP;
    };
    // Every place with a return point, in place order.
    static const std::vector<ReturnPoint>& returnPoints();
    // The return point of a place, or null for a place without one.
    static const ReturnPoint* returnPoint(Int place);

    bool secondPlayer = false;
    // None reads no input: the token stands.
    std::shared_ptr<Controller> controller;
    std::shared_ptr<PlayerProfile> playerProfile;
    std::shared_ptr<MapFollower> rock;
    // Walking direction in radians.
    Float aim = 0;
    Float moveSpeed = 0;
    Int runSmoke = 0;
    Int anticipateTimer = 0;
    Int travelTimer = 0;
    Float bounce = 0;
    Float iconRotation = 0;
    Float iconScale = 0;
    Float iconScaleSpeed = 0;
    Int iconFrame = 0;
    Int frameTick = 0;
    bool rigVisible = true;
    // Slide-in offsets of the money rows.
    Float coinX = -200;
    Float rubyX = -200;
    Float diamondX = -200;
    Int drawTimer = 0;
    Int whaleTimer = 0;
    Int whaleExitTimer = 0;
    Int IMAGE_RUBY = -1;
    Int IMAGE_DIAMOND = -1;
    Int IMAGE_COIN = -1;
    Int IMAGE_ICON = -1;

    // It has appeared and reads its controller.
    bool takesInput() const { return timer > APPEAR_FRAME; }

    void start() override;
    void changeState(Int newState, bool option = false) override;
    void update() override;
    void clear() override;
    void draw(Float r = 1, Float g = 1, Float b = 1) override;

    // Puts every token into the whale named by the quest value GOTO_WHALE
    // (a journey's end); nothing while it is -1.
    virtual void moveToWhale();
    // Walking from the controller (state 0).
    virtual void controlMove();
    virtual void enterWhale(const std::shared_ptr<GameObject>& whale);
    virtual void enterLocation(const std::shared_ptr<GameObject>& location);

private:
    // The HUD fonts could not be made; not tried again.
    bool fontsFailed = false;

    void startPosition();
    void addFollowers();
    void updateTravel();
    void updateExitWhale();
    void updateRock();
    // At rest: onto the pad whose rim the token stands on.
    void settleOnPad();
    void drawMoney();
    void trailDot();
};
