#pragma once

#include <memory>

#include "world/GameObject.h"

// An assassination controller (type 84), linked in the editor to its
// target. While its condition holds it can re-skin the target, makes it
// immune to bombs and rides above its head as a marker; once the target is
// removed it writes its consequence and shows the banner (not for the
// wasteland assassination, whose scene goes on). Dialogue names the last one
// started "questassassinate".
class QuestAssassinate : public GameObject {
public:
    static constexpr const char* RIG = "Rig";
    static constexpr const char* SKIN = "Skin";

    QuestAssassinate();

    bool initialise = false;

    static std::shared_ptr<QuestAssassinate> _instance;
    static std::shared_ptr<QuestAssassinate> getInstance() { return _instance; }

    void start() override;
    void update() override;

private:
    // The first update: evaluates the condition and prepares the target.
    void takeTarget();
};
