/*
 * Builds real rigs from the shipped assets and asks each for the animations and skins its table
 * row lists, then checks on disk that a list of sprite files is there. The rig test needs the
 * asset index up first and shares one owner object between its rigs, clearing each before the next
 * is built. The image test touches only file paths, so it needs no such setup.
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

// The enemies' skeletons ship with every animation the enemy plays and the
// skins its kinds choose; the players can pull a lever.
TEST(EnemyAssetsTest, SkeletonsHoldTheAnimationsAndSkinsTheKindsUse) {
    const std::vector<std::string> animations = {"animation", "walking", "running", "anticipation", "attack",
                                                 "hit",       "jump",    "panic",   "animation-extra1"};
    const std::vector<std::string> deer = {"Deer", "Deer2", "Deer3", "Deer4", "Deer5"};
    struct Case {
        const char* name;
        std::vector<std::string> skins;
    };
    // An empty skin list skips the skin loop, so that skeleton is checked for animations alone.
    // Ten rows times nine animations make 90 animation checks.
    const Case cases[] = {
        {"smallEnemy", deer},
        {"bigEnemy", deer},
        {"pirateCove_smallEnemy", {}},
        {"pirateCove_bigEnemy", {"cat"}},
        {"smallEnemy_Moon", {}},
        {"bigEnemy_Moon", {"Deer"}},
        {"wastelands_smallEnemy", {"dino"}},
        {"wastelands_bigEnemy", {"dino"}},
        {"crablantis_smallEnemy", {"crab"}},
        {"crablantis_bigEnemy", {"crab"}},
    };
    ASSERT_TRUE(Assets::init());
    // Trace output is discarded while rigs are built; the last line of the test puts the null sink
    // back, so later tests do not inherit this one.
    Trace::setSink([](const std::string&) {});
    auto owner = std::make_shared<GameObject>();
    for (const Case& c : cases) {
        auto rig = std::make_shared<Rig>(c.name, owner, 1.0, "animation");
        for (const auto& a : animations) EXPECT_TRUE(rig->hasAnimation(a)) << c.name << " " << a;
        for (const auto& skin : c.skins) {
            EXPECT_NO_THROW(rig->changeSkin(skin)) << c.name << " " << skin;
            // Reading the skin back catches a change that neither throws nor takes effect.
            EXPECT_EQ(rig->currentSkin(), skin);
        }
        rig->clear(true);
    }
    for (const char* player : {"player", "player2"}) {
        auto rig = std::make_shared<Rig>(player, owner, 1.0, "idle");
        EXPECT_TRUE(rig->hasAnimation("switchbolt_turn")) << player;
        rig->clear(true);
    }
    Trace::setSink(nullptr);
}

// The game pack's images of the enemies and linked objects, with their
// frame strips.
TEST(EnemyAssetsTest, GenericImagesExist) {
    const std::string folder = Files::assetRoot() + "art/sprites/generic/";
    for (const char* file :
         {"Enemy1.png", "Enemy2.png", "Enemy3.png", "Enemy4.png", "PathNode.png", "PathFinder.png", "switch.png",
          "switchOpen.png", "switchBolt_centred.png", "switchSmash_centred.png", "critter_bird0001_2x1_centred.png",
          "PressurePad0001_2x1.png", "door0001_2x1_centred.png", "playerParticles0001_centred.png",
          "playerParticles0008_centred.png", "BreakBlockParticle0003_centred.png",
          "BreakBlockSmoke0001_11x1_centred.png", "pouncer0001_2x1_centred.png", "JellyBombParticle_centred.png"}) {
        // Presence only: the picture is not decoded. EXPECT lets one run report every absent file.
        EXPECT_TRUE(std::filesystem::exists(folder + file)) << file;
    }
}

}  // namespace
