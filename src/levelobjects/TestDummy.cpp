/*
 * Gives a practice target its skeleton, its placement and its reaction to hits. start picks one
 * idle at random, builds the rig and then applies the level's flip and offsets; hit plays the
 * reaction and returns to that same idle. Rig failures are caught and traced, so the rig may be
 * null and is tested before use.
 */
#include "levelobjects/TestDummy.h"

#include <exception>

#include "app/Audio.h"
#include "levelobjects/Linkage.h"
#include "levelobjects/Traversal.h"
#include "platform/Trace.h"
#include "skeletal/runtime/Rig.h"
#include "world/Sprites.h"
#include "world/Utils.h"

TestDummy::TestDummy() {
    type = Sprites::TEST_DUMMY;
    fileName = "Rig";
    layer = 3;
    width = 80;
    height = 80;
    canBeHit = true;
    (*properties)["Flip[b]"] = "false";
    (*properties)["X offset"] = "0";
    (*properties)["Z offset"] = "0";
}

void TestDummy::start() {
    GameObject::start();
    static const char* const IDLES[] = {"animation", "animation2", "animation3"};
    _idle = IDLES[Utils::randomInt(3)];
    try {
        rig = std::make_shared<Rig>("testdummies", shared_from_this(), 1.0, "animation");
        // Each of the three idles gets a blend from "smacked", so whichever one start picked is
        // covered.
        rig->setMix({{"smacked", "animation", 0.2}, {"smacked", "animation2", 0.2}, {"smacked", "animation3", 0.2}},
                    _idle);
    } catch (const std::exception& e) {
        // A broken skeleton leaves the dummy without a look; it still takes hits.
        TRACE(std::string("dummy skeleton testdummies: ") + e.what());
        // The rig is set here if its constructor succeeded and setMix then threw.
        if (rig) rig->clear(true);
        rig = nullptr;
    }
    const std::string* flip = Linkage::property(*this, "Flip[b]");
    // A value other than "false" turns the dummy round; a missing property leaves facing alone.
    if (flip && *flip != "false") facing = -1;
    if (const std::string* dx = Linkage::property(*this, "X offset")) x += Traversal::parseFloat(*dx);
    if (const std::string* dz = Linkage::property(*this, "Z offset")) z += Traversal::parseFloat(*dz);
}

bool TestDummy::hit(Float, Int, std::shared_ptr<GameObject>, Int) {
    Audio::playHitSound();
    if (rig) {
        try {
            rig->anim("smacked", false, true);
            // Queued behind the smack, so the idle resumes once that has played.
            rig->addAnim(_idle, true);
        } catch (const std::exception& e) {
            TRACE(std::string("dummy skeleton testdummies: ") + e.what());
        }
    }
    return false;
}

void TestDummy::update() { GameObject::update(); }
