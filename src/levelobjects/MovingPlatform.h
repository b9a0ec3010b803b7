#pragma once

#include "world/GameObject.h"

// A one-way platform that shuttles in a straight line between where it was
// placed and its first linked object (the end marker, hidden), reversing at
// each end; riders are carried by the movement step's platform rule. It
// throws sparks from its trailing end and a PlatformTrack draws its rail.
// Placed hidden it has no size; a trigger shows it and it moves 30 frames
// later.
class MovingPlatform : public GameObject {
public:
    static constexpr Int WAIT_AFTER_TRIGGER = 30;

    MovingPlatform();

    // Set once the run has been set up (first update).
    bool getLink = false;
    // The start point seen from the end marker.
    Float angle = 0;
    // Frames per leg.
    Int steps = 0;
    // Pixels per frame ("Speed").
    Float speed = 0;
    Float scaleSpeed = 0;
    // Frames still to wait before moving again.
    Int wait = 0;

    void start() override;
    void update() override;
    void linkageTrigger(const std::shared_ptr<GameObject>& source) override;
    // Sets up the run from the first linkage; called by the first update,
    // because linkages are wired after start.
    virtual void getLinkages();

private:
    void throwSparks();
};
