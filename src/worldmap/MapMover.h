#pragma once

#include <string>
#include <vector>

#include "platform/Geometry.h"
#include "world/GameObject.h"

// The world-map guide: a skeleton character that comes out with the tokens
// (hidden and still until one has), runs ahead of them
// along a fixed route, waits at each waypoint until a token comes within 240
// pixels, crosses water by itself at the registered harbours (Mapport) and,
// past the last waypoint, plays its entering animation there and removes
// itself. It padlocks nothing: the places the player has opened stay open
// to walk back to while it runs, and the robot head it leads to is the
// story's next step, which the map marks as such (StoryCompass).
class MapMover : public GameObject {
public:
    // The constructor's arguments in their order, with their defaults; each
    // point's y is a world z.
    struct Params {
        std::vector<FloatPoint> wayPoints{};
        std::string rigName{};
        std::string idleAnimation{};
        std::string moveAnimation{};
        std::string skinName{};
        Float scale = 0.5;
        Int dir = 1;
    };

    MapMover();
    explicit MapMover(Params params);

    std::string rigName;
    std::string skinName;
    std::string idleAnimation;
    std::string moveAnimation;
    Float scale = 0.5;
    Float moveSpeed = 4;
    Int dir = 1;
    Int IMAGE_ICON = -1;
    Int waypointCount = -1;
    std::vector<FloatPoint> wayPoints;
    Int distTimer = 0;
    bool rigVisible = true;
    Float iconRotation = 0;
    Float iconScale = 0;
    Float iconScaleSpeed = 0;
    Int travelTimer = 0;
    Float bounce = 0;
    Int frameTick = 0;
    Int iconFrame = 0;
    Int runSmoke = 0;
    std::string enterAnimation = "enterworld";

    void start() override;
    void changeState(Int newState, bool option = false) override;
    void update() override;
    void draw(Float r = 1, Float g = 1, Float b = 1) override;
    virtual void nextTarget();
    virtual void newDestination(Float px, Float pz);

private:
    // Where the last crossing landed; harbours this near are ignored until
    // the guide has left the spot, so a two-way pair does not send it back.
    bool justLanded = false;
    FloatPoint landing{};

    void updateMoving();
    void updateWaiting();
    void updateTravel();
    void updateExit();
    bool tokenWithin(Float range) const;
};
