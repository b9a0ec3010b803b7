#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <memory>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "app/Main.h"
#include "platform/Assets.h"
#include "platform/DisplayObject.h"
#include "platform/Files.h"
#include "platform/Trace.h"
#include "skeletal/data/Atlas.h"
#include "skeletal/data/AtlasPage.h"
#include "skeletal/data/SkeletonData.h"
#include "skeletal/data/Skin.h"
#include "skeletal/runtime/Bone.h"
#include "skeletal/runtime/Rig.h"
#include "skeletal/runtime/Skeleton.h"
#include "world/GameObject.h"

namespace {

// Every skeleton the game loads ships, loads through Rig and holds the names
// the code relies on: bone "root", skin "default" and the animations, bones
// and slot attachments listed.
TEST(SkeletonAssetsTest, ShippedSkeletonsLoadWithTheNamesTheCodeUses) {
    struct Case {
        const char* name;
        std::vector<std::string> animations;
        std::vector<std::pair<std::string, std::string>> slotAttachments;
        std::vector<std::string> bones = {};
        std::vector<std::string> skins = {};
    };
    // The players' "pickup" and bone "item": the ruby exit's carried gem.
    const Case cases[] = {
        {"logo", {"animation"}, {}},
        {"mainMenuForeground", {"animation"}, {}},
        {"mainMenuPlayer", {"animation"}, {}},
        {"mainMenuEnemies", {"animation"}, {}},
        {"mainMenuBackground", {"animation"}, {}},
        {"player",
         {"idle", "run", "world_enter", "pickup"},
         {{"playerHat", "Hat0001"}, {"playerWeapon", "Weapon0001"}},
         {"item"}},
        {"player2",
         {"idle", "run", "world_enter", "pickup"},
         {{"playerHat", "Hat0001"}, {"playerWeapon", "Weapon0001"}},
         {"item"}},
        // The dialogue's boxes and Treevale's characters.
        {"conversationBox", {"animation", "intro", "out"}, {}, {"text"}},
        {"questcomplete", {"animation", "in", "out"}, {}},
        {"ransomnote", {"animation"}, {}},
        {"oldman", {"animation", "talk", "pullout", "read"}, {}},
        {"mailman", {"animation", "talk", "lick"}, {}},
        {"treevalegirl", {"animation", "talk"}, {}},
        {"farmerjoe", {"animation", "talk", "married", "farmerfly"}, {}, {}, {"farmer"}},
        // The world map: the token's animations, its followers, locations,
        // padlock, guide, whale and animals.
        {"player",
         {"worldmap_idle", "worldmap_idle2run", "worldmap_run", "worldmap_enterlevel", "worldmap_exitlevel"},
         {}},
        {"player2",
         {"worldmap_idle", "worldmap_idle2run", "worldmap_run", "worldmap_enterlevel", "worldmap_exitlevel"},
         {}},
        {"rock", {"idle", "run", "entermap", "exitmap"}, {{"rockBodyUpgrade0002", "rockBody"}}},
        {"location", {"animation", "idleover", "jumpin", "unlock", "justwhite"}, {}, {}, {"grasslands", "grasslandsBoss"}},
        {"lock", {"animation", "unlock"}, {}},
        {"mrb", {"idle", "run", "enterworld"}, {}},
        {"whalemap",
         {"underwater", "underwaterhidden", "submerge", "emerge", "openmouth", "openmouthidle", "closemouth",
          "eatroversfloating", "eatroversubmerge"},
         {}},
        {"townAnimal", {"idle", "animation"}, {}, {}, {"Sheep", "Yak"}},
        {"townAnimalOctopus", {"idle", "animation"}, {}},
        {"townAnimalCrab", {"idle", "animation"}, {}},
        {"townAnimalToast", {"idle", "animation"}, {}},
        {"townAnimalDino", {"idle", "animation"}, {}},
        // The wastelands boss; its toxic ball leaves from bone "Head".
        {"wastelandboss",
         {"chase", "chomp", "taunt", "bombspawn", "laser", "stuck", "hit", "stuck_escape", "death"},
         {},
         {"Head"}},
    };
    ASSERT_TRUE(Assets::init());
    Trace::setSink([](const std::string&) {});
    bool savedYDown = Bone::yDown;
    auto owner = std::make_shared<GameObject>();
    for (const Case& c : cases) {
        auto rig = std::make_shared<Rig>(c.name, owner, 1.0, c.animations.front());
        EXPECT_NE(rig->root_, nullptr) << c.name;
        ASSERT_NE(rig->skeletonData->defaultSkin, nullptr) << c.name;
        for (const auto& animation : c.animations) EXPECT_TRUE(rig->hasAnimation(animation)) << c.name << " " << animation;
        for (const auto& bone : c.bones) EXPECT_TRUE(rig->getBonePosition(bone).has_value()) << c.name << " " << bone;
        for (const auto& [slot, attachment] : c.slotAttachments) {
            EXPECT_EQ(rig->getSlotAttachment(slot), attachment) << c.name;
        }
        for (const auto& skin : c.skins) {
            EXPECT_NO_THROW(rig->changeSkin(skin)) << c.name << " " << skin;
        }
        // One power-of-two page, and every slot's picture is drawn.
        ASSERT_EQ(rig->atlas->pages.size(), 1u);
        const AtlasPage& page = *rig->atlas->pages[0];
        EXPECT_EQ(page.width & (page.width - 1), 0) << c.name;
        EXPECT_EQ(page.height & (page.height - 1), 0) << c.name;
        Main::CANVAS->graphics.clear();
        rig->draw();
        // Every picture is a region: two triangles each.
        std::size_t triangles = 0;
        for (const DrawCommand& command : Main::CANVAS->graphics.commands()) triangles += command.indices.size() / 3;
        EXPECT_EQ(triangles, 2 * rig->skeleton->slots.size()) << c.name;
        Main::CANVAS->graphics.clear();
        rig->clear(true);
    }
    Bone::yDown = savedYDown;
    Trace::setSink(nullptr);
}

// No shipped skeleton blows a part up or turns it inside out: every scale
// key of every animation lies between 0 (shrunk away) and 2. A pulse
// that scales a bone tenfold throws its children across the screen (the
// cake's wick hung over its room like a post).
TEST(SkeletonAssetsTest, NoAnimationScalesABonePastTwiceOrMirrorsIt) {
    int skeletons = 0, keys = 0;
    for (const auto& entry : std::filesystem::directory_iterator(Files::assetRoot() + "art/sprites/animated/")) {
        if (entry.path().extension() != ".json") continue;
        std::ifstream in(entry.path());
        const auto json = nlohmann::json::parse(in, nullptr, false);
        ASSERT_TRUE(json.is_object()) << entry.path();
        ++skeletons;
        if (!json.contains("animations")) continue;
        for (const auto& [animation, timelines] : json["animations"].items()) {
            if (!timelines.contains("bones")) continue;
            for (const auto& [bone, channels] : timelines["bones"].items()) {
                if (!channels.contains("scale")) continue;
                for (const auto& key : channels["scale"]) {
                    for (const char* axis : {"x", "y"}) {
                        const double value = key.value(axis, 1.0);
                        EXPECT_GE(value, 0) << entry.path().stem() << " " << animation << " " << bone;
                        EXPECT_LE(value, 2.0) << entry.path().stem() << " " << animation << " " << bone;
                        ++keys;
                    }
                }
            }
        }
    }
    EXPECT_GT(skeletons, 50);
    EXPECT_GT(keys, 100);
}

// The hero talks on his feet: no talk of his tips his body past a nod or
// bobs it off the floor (a talk that swung it by 74 degrees laid him down
// at every line he said).
TEST(SkeletonAssetsTest, TheHeroTalksStandingUp) {
    for (const char* name : {"player", "player2"}) {
        std::ifstream in(Files::assetRoot() + "art/sprites/animated/" + name + ".json");
        const auto json = nlohmann::json::parse(in, nullptr, false);
        ASSERT_TRUE(json.is_object()) << name;
        int talks = 0;
        for (const auto& [animation, timelines] : json["animations"].items()) {
            if (animation.rfind("talk", 0) != 0 || !timelines.contains("bones")) continue;
            ++talks;
            for (const auto& [bone, channels] : timelines["bones"].items()) {
                if (bone == "hand") continue;  // a talking hand may wave
                for (const auto& key : channels.value("rotate", nlohmann::json::array()))
                    EXPECT_LE(std::abs(key.value("angle", 0.0)), 15) << name << " " << animation << " " << bone;
                for (const auto& key : channels.value("translate", nlohmann::json::array()))
                    EXPECT_LE(std::abs(key.value("y", 0.0)), 10) << name << " " << animation << " " << bone;
            }
        }
        EXPECT_EQ(talks, 5) << name;
    }
}

}  // namespace
