// Every place a player can be sent to, as shipped: each place of the place
// table and each map of the level sets the world maps name loads, places its
// objects, lets the players in and plays two seconds without a fault, with
// the quest values that bring the quest scenes into their places.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/Controller.h"
#include "app/Game.h"
#include "app/Main.h"
#include "enemies/PathNode.h"
#include "graphics/Tilesheets.h"
#include "platform/Assets.h"
#include "platform/DisplayObject.h"
#include "platform/Random.h"
#include "platform/Trace.h"
#include "player/Player.h"
#include "quests/Blacksmith.h"
#include "quests/Diamondexchange.h"
#include "quests/Conversation.h"
#include "quests/NPC.h"
#include "quests/NPCTalk.h"
#include "quests/Quests.h"
#include "setpieces/Animationcat.h"
#include "setpieces/Pirateescapedirector.h"
#include "setpieces/QuestAssassinate.h"
#include "setpieces/QuestRescue.h"
#include "setpieces/Quest_bank.h"
#include "setpieces/Quest_escort_crab.h"
#include "setpieces/Quest_ingredients.h"
#include "setpieces/Questbikini.h"
#include "setpieces/Questladypancake.h"
#include "setpieces/Questoozecap.h"
#include "setpieces/Questpig.h"
#include "setpieces/Quests_shell.h"
#include "setpieces/Questskeleton.h"
#include "setpieces/Queststamp.h"
#include "setpieces/Questwastelandmrb.h"
#include "world/Levels.h"
#include "world/Map.h"
#include "world/ShippedLevels.h"
#include "world/Sprites.h"
#include "world/TownEntrance.h"
#include "worldmap/MapPlayer.h"

namespace {

using shipped::Stop;

template <class T>
int live() {
    int n = 0;
    for (const auto& o : Sprites::sprite)
        if (std::dynamic_pointer_cast<T>(o) && o->state != Sprites::STATE_ABOUT_TO_BE_CLEARED) ++n;
    return n;
}

// A trace that reports something the level or its assets lack.
bool isFault(const std::string& line) {
    for (const char* mark : {"Error", "left out", "not found", "missing", "cannot", "no world-object class",
                             "No level file", "no image folders", "no frame"}) {
        if (line.find(mark) != std::string::npos) return true;
    }
    return false;
}

TEST(ShippedPlacesTest, EveryPlaceAndLevelSetLoadsLetsThePlayersInAndPlays) {
    ASSERT_TRUE(Assets::init());
    const std::vector<Stop> stops = shipped::everyStop();
    ASSERT_GE(stops.size(), 36u + 5 * 3);

    // What each scene's place holds at the step the scene waits for.
    const std::map<std::string, std::function<void()>> scenes = {
        {"933",
         [] {
             EXPECT_EQ(live<Pirateescapedirector>(), 1);
             EXPECT_TRUE(Animationcat::getByName("papa_rock"));
             ASSERT_TRUE(PathNode::getNodeByName("escape"));
             EXPECT_EQ(PathNode::getNodeByName("escape")->linkages.size(), 1u);
         }},
        {"905", [] { EXPECT_EQ(live<Questskeleton>(), 1); }},
        {"909",
         [] {
             EXPECT_EQ(live<Questoozecap>(), 1);
             EXPECT_EQ(live<Questwastelandmrb>(), 1);
             EXPECT_EQ(live<Questladypancake>(), 1);
             EXPECT_TRUE(Animationcat::getByName("kingdino"));
             EXPECT_TRUE(Animationcat::getByName("small_dino"));
         }},
        {"913",
         [] {
             EXPECT_EQ(live<Quest_escort_crab>(), 1);
             EXPECT_EQ(live<Quest_bank>(), 1);
         }},
        {"915", [] { EXPECT_EQ(live<Quests_shell>(), 3); }},
        {"1-2 map 1", [] { EXPECT_EQ(live<Queststamp>(), 1); }},
        {"1-2 map 2", [] { EXPECT_EQ(live<Questpig>(), 1); }},
        {"2-1 map 1", [] { EXPECT_EQ(live<Questbikini>(), 1); }},
        {"2-1 map 5", [] { EXPECT_TRUE(Animationcat::getByName("papa_rock")); }},
        {"2-3 map 1", [] { EXPECT_EQ(live<QuestRescue>(), 1); }},
        {"4-1 map 4", [] { EXPECT_EQ(live<Quest_ingredients>(), 1); }},
        {"4-2 map 4", [] { EXPECT_EQ(live<QuestRescue>(), 1); }},
        {"4-3 map 4",
         [] {
             // The works' foreman carries the marker, watched until it falls.
             ASSERT_EQ(live<QuestAssassinate>(), 1);
             const auto marker = QuestAssassinate::getInstance();
             ASSERT_TRUE(marker);
             EXPECT_TRUE(marker->activating);
             EXPECT_TRUE(marker->target);
         }},
    };

    std::vector<std::string> traces;
    Trace::setSink([&](const std::string& line) { traces.push_back(line); });
    Main::PARENT = std::make_shared<DisplayObject>();
    Main::CANVAS = std::make_shared<DisplayObject>();
    Main::HUD_CANVAS = std::make_shared<DisplayObject>();
    int checked = 0;
    for (const auto& stop : stops) {
        SCOPED_TRACE(stop.name());
        shipped::questScenesWaiting();
        traces.clear();
        Random::seed(3);
        MapPlayer::mapPosition = FloatPoint{0, 0};
        // Players come in at the left edge, or where a town has none, at the
        // side the edge leading there names (a shop's, an arena town's).
        shipped::Level level;
        std::string reason;
        ASSERT_TRUE(shipped::read(stop, level, &reason)) << reason;
        auto game = shipped::start(stop, shipped::arrivalSide(level));
        ASSERT_TRUE(Levels::lastError.empty()) << Levels::lastError;
        shipped::frames(*game, 120);
        // An entrance low in a tall map lets the players in once the camera,
        // easing down from the map's top, has it in view and its countdown
        // has run: some frames more, never unbounded.
        const bool worldMap = Map::place == 900 || Map::place == 934 || Map::place == 935;
        for (int more = 0; !worldMap && !Sprites::player && more < 240; ++more) shipped::frames(*game, 1);
        if (worldMap) {
            EXPECT_FALSE(MapPlayer::mapplayers.empty());
        } else {
            EXPECT_TRUE(Sprites::player) << "the players are let in";
        }
        if (auto it = scenes.find(stop.name()); it != scenes.end()) {
            it->second();
            ++checked;
        }
        for (const auto& line : traces) EXPECT_FALSE(isFault(line)) << line;
        Game::clearAll();
    }
    EXPECT_EQ(checked, static_cast<int>(scenes.size()));
    Trace::setSink(nullptr);
    Quests::resetQuests();
}

// The blacksmith and the diamond seller of every arena town with a lower edge
// serve a player who walks down into them from where he came in and a step
// on past them; none of that walk takes him out of the town.
TEST(ShippedPlacesTest, AnArenaTownsKeepersServeAPlayerWhoWalksIntoThemAndKeepHim) {
    ASSERT_TRUE(Assets::init());
    Main::PARENT = std::make_shared<DisplayObject>();
    Main::CANVAS = std::make_shared<DisplayObject>();
    Main::HUD_CANVAS = std::make_shared<DisplayObject>();
    // How far past a keeper the walk goes: a step beyond it.
    constexpr Float PAST = 80;
    for (Int town : {908, 912, 916, 920}) {
        for (bool smith : {true, false}) {
            SCOPED_TRACE(std::to_string(town) + (smith ? " blacksmith" : " diamond seller"));
            shipped::questScenesWaiting();
            Random::seed(3);
            // From the world map at the left edge to the blacksmith on the
            // left; from the arena at the top to the seller on the right.
            auto game = shipped::start(shipped::place(town), smith ? TownEntrance::left : TownEntrance::up);
            ASSERT_TRUE(Levels::lastError.empty()) << Levels::lastError;
            shipped::frames(*game, 120);
            auto p = std::dynamic_pointer_cast<Player>(Sprites::player);
            ASSERT_TRUE(p);
            std::shared_ptr<ArenaStation> keeper;
            for (const auto& o : Sprites::sprite) {
                if (smith && std::dynamic_pointer_cast<Blacksmith>(o)) keeper = std::dynamic_pointer_cast<Blacksmith>(o);
                if (!smith && std::dynamic_pointer_cast<Diamondexchange>(o))
                    keeper = std::dynamic_pointer_cast<Diamondexchange>(o);
            }
            ASSERT_TRUE(keeper);
            // The arrows held toward the keeper, then toward the spot past it.
            auto& pad = *p->controller;
            bool served = false;
            for (const Float goal : {keeper->z, keeper->z + PAST}) {
                for (Int frame = 0; frame < 600 && (std::abs(p->x - keeper->x) > 20 || std::abs(p->z - goal) > 20);
                     ++frame) {
                    pad.D_LEFT = p->x > keeper->x + 10;
                    pad.D_RIGHT = p->x < keeper->x - 10;
                    pad.D_UP = p->z > goal + 10;
                    pad.D_DOWN = p->z < goal - 10;
                    shipped::frames(*game, 1);
                    served = served || keeper->state == Sprites::STATE_ON;
                    ASSERT_NE(p->state, Sprites::STATE_EXIT_TOWN) << "sent out at (" << p->x << ", " << p->z << ")";
                }
            }
            pad.D_LEFT = pad.D_RIGHT = pad.D_UP = pad.D_DOWN = false;
            shipped::frames(*game, 30);
            EXPECT_TRUE(served);
            EXPECT_EQ(keeper->state, Sprites::STATE_ON) << "served at (" << p->x << ", " << p->z << ")";
            EXPECT_EQ(Game::exitTimer, 0);
            EXPECT_EQ(Map::place, town);
            Game::clearAll();
        }
    }
    Quests::resetQuests();
}

// The ghost town's ghost is a figure standing where its talk is: a player
// who walks up to it sees the talk key's prompt and hears nothing until he
// presses it; the press starts the ghost's own talk, spoken by the figure.
// No invisible talker is left in the town to speak first.
TEST(ShippedPlacesTest, TheGhostTownsGhostIsSeenAndTalksWhenAPlayerPressesTheKeyByIt) {
    ASSERT_TRUE(Assets::init());
    Main::PARENT = std::make_shared<DisplayObject>();
    Main::CANVAS = std::make_shared<DisplayObject>();
    Main::HUD_CANVAS = std::make_shared<DisplayObject>();
    Quests::resetQuests();
    Random::seed(3);
    auto game = shipped::start(shipped::place(919), TownEntrance::left);
    ASSERT_TRUE(Levels::lastError.empty()) << Levels::lastError;
    shipped::frames(*game, 120);
    auto p = std::dynamic_pointer_cast<Player>(Sprites::player);
    ASSERT_TRUE(p);
    auto ghost = NPC::getNPCByName("ghost");
    ASSERT_TRUE(ghost) << "no ghost in the ghost town";
    EXPECT_TRUE(ghost->rig) << "the ghost has no figure";
    EXPECT_TRUE(ghost->visible);
    for (const auto& o : Sprites::sprite) {
        if (std::dynamic_pointer_cast<NPCTalk>(o) && !std::dynamic_pointer_cast<NPC>(o))
            ADD_FAILURE() << "an invisible talker at (" << o->x << ", " << o->z << ")";
    }
    // Up beside the ghost, the talk key untouched.
    auto& pad = *p->controller;
    for (Int frame = 0; frame < 600 && std::abs(p->x - (ghost->x - 140)) > 20; ++frame) {
        pad.D_RIGHT = p->x < ghost->x - 150;
        pad.D_LEFT = p->x > ghost->x - 130;
        pad.D_DOWN = p->z < ghost->z - 10;
        pad.D_UP = p->z > ghost->z + 10;
        shipped::frames(*game, 1);
        ASSERT_FALSE(Conversation::inConversation) << "the ghost spoke before the key, at x " << p->x;
    }
    pad.D_LEFT = pad.D_RIGHT = pad.D_UP = pad.D_DOWN = false;
    shipped::frames(*game, 30);
    EXPECT_FALSE(Conversation::inConversation);
    EXPECT_TRUE(ghost->controlinstruction) << "no talk prompt by the ghost";
    pad.A_DOWN = true;
    shipped::frames(*game, 3);
    pad.A_DOWN = false;
    ASSERT_TRUE(Conversation::inConversation) << "the key started no talk";
    ASSERT_GE(Conversation::whoSay.size(), 2u);
    // The early talk: the player calls out, the ghost answers.
    EXPECT_EQ(Conversation::whoSay[1], ghost);
    EXPECT_EQ(Map::place, 919);
    Game::clearAll();
    Quests::resetQuests();
}

// The image folders every place's packs are built from are there.
TEST(ShippedPlacesTest, TheImageFoldersOfEveryPlaceAreShipped) {
    namespace fs = std::filesystem;
    const fs::path root = LANTERN_BUILD_ASSETS;
    std::vector<Int> places = {0, 1, 2, 3, 4};
    for (Int id : Levels::PLACES)
        if (id >= 900) places.push_back(id);
    for (Int id = 928; id <= 933; ++id) places.push_back(id);
    for (Int place : places) {
        for (Int type : {Tilesheets::GAME, Tilesheets::OVERLAY, Tilesheets::BACKGROUND}) {
            const auto folders = Tilesheets::folderList(type, place);
            EXPECT_FALSE(folders.empty()) << place << " pack " << type;
            for (const auto& folder : folders)
                EXPECT_TRUE(fs::is_directory(root / folder)) << place << " " << folder;
        }
    }
}

}  // namespace
