/*
 * Checks the animation names and cross-fade times the player code relies on, first as a plain
 * table and then against the skeletons loaded from the assets. The mix table feeds both halves:
 * its pairs are looked up by name, and its names join the set that the player rigs must hold. The
 * last test needs Assets::init() before it builds a rig, and it replaces the shared trace sink
 * while it runs.
 */
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "platform/Assets.h"
#include "platform/Trace.h"
#include "player/PlayerAnimations.h"
#include "skeletal/runtime/Rig.h"
#include "world/GameObject.h"

namespace {

// Keyed by the ordered pair, so a fade and its reverse stay separate: underwater to
// underwater_idle takes 0.4, the way back 0.3. A repeated pair would overwrite the earlier one and
// make the map smaller than the table.
std::map<std::pair<std::string, std::string>, Float> mixes() {
    std::map<std::pair<std::string, std::string>, Float> byPair;
    for (const auto& m : PlayerAnimations::mixTable()) byPair[{m.from, m.to}] = m.duration;
    return byPair;
}

TEST(PlayerAnimationsTest, TheCrossFadeTableHas273PairsWithTheirTimes) {
    const auto& table = PlayerAnimations::mixTable();
    ASSERT_EQ(table.size(), 273u);
    EXPECT_EQ(mixes().size(), 273u) << "no pair twice";
    int fast = 0;
    // Exact comparison works only while the table stores the literal 0.1 itself; the other 273 -
    // 247 = 26 pairs have different times.
    for (const auto& m : table) fast += m.duration == 0.1 ? 1 : 0;
    EXPECT_EQ(fast, 247);

    const auto byPair = mixes();
    const struct {
        const char* from;
        const char* to;
        Float seconds;  // 0: no entry
    } cases[] = {
        {"underwater", "underwater_idle", 0.4}, {"underwater_idle", "underwater", 0.3},
        {"underwater", "underwater_straight", 0.2}, {"dodge", "underwater", 0},
        {"idle", "underwater", 0.2},            {"run", "onledge", 0.2},
        {"idle", "crouch_run", 0.2},            {"underwater_bomb", "underwater_idle", 0.2},
        {"attack3air", "attack1air", 0.1},      {"fall", "level_exit", 0.1},
        {"idle", "run", 0},                     {"pickuphat", "idle", 0.2},
    };
    for (const auto& c : cases) {
        auto it = byPair.find({c.from, c.to});
        if (c.seconds == 0) {
            EXPECT_EQ(it, byPair.end()) << c.from << " -> " << c.to;
        } else {
            // Stops the test here when the pair is absent, because the next line reads through the
            // iterator.
            ASSERT_NE(it, byPair.end()) << c.from << " -> " << c.to;
            EXPECT_DOUBLE_EQ(it->second, c.seconds) << c.from << " -> " << c.to;
        }
    }
}

TEST(PlayerAnimationsTest, AttachmentNamesAlwaysTakeFourDigits) {
    // The step from 9 to 10 matters: the padding must shrink from three zeros to two to keep four
    // digits.
    const struct {
        const char* prefix;
        Int number;
        const char* name;
    } cases[] = {{"Hat", 1, "Hat0001"},         {"Hat", 9, "Hat0009"},
                 {"Hat", 10, "Hat0010"},        {"Weapon", 14, "Weapon0014"},
                 {"rockBodyUpgrade", 2, "rockBodyUpgrade0002"}, {"rockBodyUpgrade", 10, "rockBodyUpgrade0010"}};
    for (const auto& c : cases) EXPECT_EQ(PlayerAnimations::attachmentName(c.prefix, c.number), c.name);
}

// The generated skeletons hold every animation, bone, slot and attachment
// the player and the rock name.
TEST(PlayerAnimationsTest, TheGeneratedSkeletonsHoldWhatTheCodeNames) {
    ASSERT_TRUE(Assets::init());
    Trace::setSink([](const std::string&) {});
    // Starts with names listed by hand, then takes both ends of each pair. Being a set, it keeps a
    // name once however many pairs use it, so the total of 55 changes when a new name appears or
    // one is lost.
    std::set<std::string> animations = {"grapple_p1", "grapple_p2", "switchbolt_turn", "level_enter", "takeoff",
                                        "knockback", "getup", "swordsheath", "attacklaunch", "rock",
                                        "giraffezipline", "pickupgiraffe", "world_enter", "bagopen", "bagclose"};
    for (const auto& m : PlayerAnimations::mixTable()) {
        animations.insert(m.from);
        animations.insert(m.to);
    }
    EXPECT_EQ(animations.size(), 55u);
    auto owner = std::make_shared<GameObject>();
    for (const char* name : {"player", "player2"}) {
        auto rig = std::make_shared<Rig>(name, owner, 0.6, "idle");
        for (const auto& animation : animations) EXPECT_TRUE(rig->hasAnimation(animation)) << name << " " << animation;
        for (const char* bone : {"bag", "item"}) EXPECT_TRUE(rig->getBonePosition(bone).has_value()) << bone;
        for (Int n = 1; n <= 14; ++n) {
            // Nothing is returned to compare here, so an exception is the only failure this check
            // can see.
            EXPECT_NO_THROW(rig->setSlotAttachment("playerHat", PlayerAnimations::attachmentName("Hat", n))) << n;
            EXPECT_NO_THROW(rig->setSlotAttachment("playerWeapon", PlayerAnimations::attachmentName("Weapon", n)));
        }
        rig->clear(true);
    }
    auto rock = std::make_shared<Rig>("rock", owner, 1.0, "idle");
    EXPECT_TRUE(rock->hasAnimation("run"));
    EXPECT_TRUE(rock->getBonePosition("bone3").has_value());
    EXPECT_NE(rock->getSlotAttachment("rockBodyUpgrade0002"), "null") << "a base body at level 0";
    // The slot is itself called rockBodyUpgrade0002, the same name as the first attachment tried,
    // so the numbers run from 2 and not from 1 as for hats and weapons.
    for (Int n = 2; n <= 14; ++n)
        EXPECT_NO_THROW(rock->setSlotAttachment("rockBodyUpgrade0002",
                                                PlayerAnimations::attachmentName("rockBodyUpgrade", n)));
    rock->clear(true);
    // The sink outlives this test, so the silent one is removed for whatever runs next in the same
    // process.
    Trace::setSink(nullptr);
}

}  // namespace
