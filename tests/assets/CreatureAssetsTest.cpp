/*
 * Checks the creatures' art in two passes. The first builds a rig for each named skeleton and asks
 * it for the listed animations; the second looks for image files on disk by their exact names. The
 * passes share no data, but both rely on the assets having been initialised first.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/Assets.h"
#include "platform/Files.h"
#include "platform/Trace.h"
#include "skeletal/runtime/Rig.h"
#include "world/GameObject.h"

namespace {

// The special enemies' skeletons hold every animation their code plays, and
// the game pack holds their images with the frame strips they count on.
TEST(CreatureAssetsTest, SkeletonsAndImagesTheCreaturesUse) {
    struct Case {
        const char* name;
        std::vector<std::string> animations;
    };
    // The first animation in each list is also the one handed to the rig's constructor, so a list
    // must never be empty: front() on an empty vector is undefined.
    const Case cases[] = {
        {"hotdog", {"walking", "poop", "afterPoop", "panick"}},
        {"hotdogdog", {"animation", "wakeUp", "run", "eat", "eatIdle", "eatHit"}},
        {"evilChest", {"animation", "wakeup", "lick", "running", "flip", "hit"}},
    };
    // Stops the test before the sink is replaced, so a failed start leaves no silent sink behind
    // for later tests.
    ASSERT_TRUE(Assets::init());
    // Swallows trace lines while the rigs are built and queried; what they trace does not count as
    // a failure here.
    Trace::setSink([](const std::string&) {});
    auto owner = std::make_shared<GameObject>();
    for (const Case& c : cases) {
        auto rig = std::make_shared<Rig>(c.name, owner, 1.0, c.animations.front());
        // An expectation rather than an assert, so one run names every absent animation, for
        // example "hotdog poop".
        for (const auto& a : c.animations) EXPECT_TRUE(rig->hasAnimation(a)) << c.name << " " << a;
        rig->clear(true);
    }
    Trace::setSink(nullptr);

    // The trailing slash matters, because file names are joined on by plain concatenation.
    const std::string folder = Files::assetRoot() + "art/sprites/generic/";
    for (const char* file : {"ShieldGenerator0001_2x1_centred.png",
                             "ShieldLink_centred.png",
                             "shield_centred.png",
                             "PirateWitchDoctor0001_3x1_centred.png",
                             "purpleblobSmoke_centred.png",
                             "WallCrab_centred.png",
                             "PurpleMonster0001_3x1_centred.png",
                             "purpleblob0001_3x1_centred.png",
                             "purpleBlobParticle0003_centred.png",
                             "PufferFish0001_3x1_centred.png",
                             "pouncerEye_centred.png",
                             "PatrollingFish_centred.png",
                             "PatrollingFishTail_centred.png",
                             "redJellyHead_centred.png",
                             "redJellyLegs_centred.png",
                             "question_mark.png",
                             "deathfly-normal_00.png",
                             "deathFly_part8.png",
                             "HotDog0001_9x1.png",
                             "Mine0001_2x1_centred.png",
                             "hotDogParticles0003_centred.png",
                             "HungryEnemy0001_3x1.png",
                             "FlyingJellyBomb_centred.png",
                             "FlyingJellyBombYellow_centred.png",
                             "ChestEnemy0001_27x1_centred.png",
                             "ArmadilloEnemy0001_2x1_centred.png",
                             "ArmadilloEnemyBottom_centred.png",
                             "jellybomb_centred.png",
                             "jellybombYellow_centred.png"}) {
        // Only existence is tested, and the strip size counts only as part of the name:
        // PufferFish0001_4x1_centred.png would not satisfy the _3x1 entry.
        EXPECT_TRUE(std::filesystem::exists(folder + file)) << file;
    }
}

}  // namespace
