#pragma once

#include <string>

#include "items/HeldPickup.h"

// What the quest item pickups share (stamp, capacitor, bikini, mainframe
// plan, ingredient): placed by class name, present only while their quest
// needs them, floating 82 px above their cell point with a ±15° sway. A
// grounded, hittable player takes one and holds it up for 105 frames; the
// member writes its quest value at the pickup and does its end action when
// the hold ends.
class QuestItem : public HeldPickup {
public:
    explicit QuestItem(const std::string& imageName);

    void start() override;

    // Counts one collected item of a collect quest: CURRENT rises while below
    // TARGET and, when it reaches TARGET, the collect value becomes 2. True
    // when this call completed the quest; otherwise the level screen's
    // quest counter shows the new count for a while.
    static bool countCollect(Int& collect, Int& current, Int& target);
    // The quest-complete banner.
    static void showBanner();

protected:
    // Whether the quest needs the item now; read once at start.
    virtual bool wanted() const = 0;
    // The first thing start does (the members that keep an instance).
    virtual void starting() {}
    // At the end of a start that keeps the item.
    virtual void shown() {}

    void floating() override;
    void held() override;
};
