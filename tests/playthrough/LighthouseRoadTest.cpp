// The lighthouse town as the story meets it, by key input alone. On a new
// game (the tutorial skipped) the granny's talk starts by itself as the
// player comes to, the fox greets the player in it, and the way out is the
// left edge, where the world map shows Green Acre and Treevale. Back after
// the forest's first three level sets: the tower's lamp burns, the fox calls
// the player over and brews a potion that flies into the bag, the granny
// idling with the villain's note hands it over, and the world map shows the
// road to the old tree and the old tree itself.
#include <algorithm>
#include <memory>
#include <string>

#include "app/Game.h"
#include "effects/Lighthouse.h"
#include "items/Inventory.h"
#include "items/InventoryItem.h"
#include "platform/KeyCodes.h"
#include "player/Player.h"
#include "playthrough/PlayTest.h"
#include "playthrough/PlayerSteps.h"
#include "quests/Conversation.h"
#include "quests/NPC.h"
#include "quests/Quests.h"
#include "skeletal/runtime/Rig.h"
#include "world/Sprites.h"

namespace play_lighthouse_road_test {

namespace {

constexpr Int PLACE_LIGHTHOUSE = 903;
constexpr Int SECONDS = PlayDriver::FPS;

// Whether a conversation runs in which the character of that name has a
// line.
bool saying(const std::string& name) {
    auto npc = NPC::getNPCByName(name);
    return npc && Conversation::inConversation &&
           std::find(Conversation::whoSay.begin(), Conversation::whoSay.end(), npc) != Conversation::whoSay.end();
}

class LighthouseRoad : public PlayTest {
protected:
    PlayerSteps steps{play};

    // Waits on the world map until every location the talks gave has been
    // revealed (the queue is empty).
    bool revealed() {
        return play.until([] { return PlayerSteps::onWorldMap() && Quests::GIVE_LOCATION.empty(); }, 60 * SECONDS,
                          "the new locations revealed on the world map");
    }
};

// Slot 0 of a player back from Mossy Hollow, the third forest set, whose
// talker by the ruby sent the player back to the lighthouse.
const std::string BACK_FROM_THE_HOLLOW =
    "GIVE_LOCATION,EMPTY,TUTORIAL0,4,TUTORIAL_CALLBACK,1,QUEST_HAT,1,QUEST_TREEVALE,3,QUEST_LIGHTHOUSE_FOX,1,"
    "QUEST_FIRSTENTRANCE_TREEVALE,1,QUEST_TREEVALE_OLDMAN,6,QUEST_TREEVALE_FARMER,3,QUEST_TREEVALE_TALKEDTOFARMER,1,"
    "LEVEL_101,1,LEVEL_102,1,LEVEL_103,1,LEVEL_TREEVALE,0,QUEST_ARENAS,1,CURRENT_RUBIES,3,QUEST_RUBIES,3,"
    "MAP_LOCATION_X,6120,MAP_LOCATION_Y,1000,PLAYER_GOLD,60,PLAYER_HP,16,PLAYER_HP_TOTAL,16,PLAYER_XP,0,"
    "PLAYER_XP_TARGET,86,PLAYER_LEVEL_HEALTH,2,PLAYER_LEVEL_STRENGTH,2,PLAYER_LEVEL_ROCK,0,";

}  // namespace

TEST_F(LighthouseRoad, ANewGameWakesBesideTheGrannyWhoShowsTheWayOut) {
    startAtTitle();
    ASSERT_TRUE(steps.newGameSkippingTheTutorial());

    // Her talk starts by itself; the fox has a line in it.
    ASSERT_TRUE(play.until([] { return saying("granny"); }, 2 * SECONDS, "the granny's talk"));
    EXPECT_TRUE(saying("friendly_fox"));
    ASSERT_TRUE(steps.talkThrough(30 * SECONDS, "the granny's talk"));
    EXPECT_EQ(PlayDriver::quest("QUEST_TREEVALE"), 1);
    EXPECT_EQ(PlayDriver::quest("QUEST_LIGHTHOUSE_FOX"), 1);

    // The way out the talk names: left, past the guide's hat, whose words
    // give nothing more, to the world map.
    ASSERT_TRUE(steps.walkOutToTheMap(KeyCodes::LEFT, 60 * SECONDS, "out of the left edge to the world map"));
    EXPECT_EQ(PlayDriver::quest("QUEST_HAT"), 1) << "the hat lies on the way out";
    ASSERT_TRUE(revealed());
    EXPECT_EQ(PlayDriver::quest("LEVEL_101"), 0);
    EXPECT_EQ(PlayDriver::quest("LEVEL_TREEVALE"), 0);
    EXPECT_EQ(PlayDriver::quest("QUEST_TREEVALE"), 1);
}

TEST_F(LighthouseRoad, TheLitLighthouseGivesTheFoxsPotionAndTheGrannysNote) {
    play.writeUserFile("saves/save0.xml", BACK_FROM_THE_HOLLOW);
    startAtTitle();
    play.press(KeyCodes::ENTER);
    ASSERT_TRUE(play.until(PlayerSteps::onWorldMap, 30 * SECONDS, "the world map"));
    ASSERT_TRUE(steps.enterMapLocation("lighthouse", PLACE_LIGHTHOUSE, 60 * SECONDS));

    // The lamp burns; walking in, the fox calls the player over.
    std::shared_ptr<Lighthouse> tower;
    for (const auto& object : Sprites::sprite)
        if (auto found = std::dynamic_pointer_cast<Lighthouse>(object)) tower = found;
    ASSERT_NE(tower, nullptr);
    ASSERT_TRUE(tower->rig);
    EXPECT_EQ(tower->rig->getSlotAttachment("lighthouseTown1"), "lighthouseTown0002");
    ASSERT_TRUE(play.until([] { return saying("friendly_fox"); }, 5 * SECONDS, "the fox's call"));
    ASSERT_TRUE(steps.talkThrough(30 * SECONDS, "the fox's talk"));
    EXPECT_EQ(PlayDriver::quest("QUEST_LIGHTHOUSE_FOX"), 2);
    auto potion = [] { return PlayerSteps::carried(Inventory::ITEM_POTION_INVINCIBLE); };
    ASSERT_TRUE(play.until([&] { return potion() == 1; }, 10 * SECONDS, "the fox's potion in the bag"));
    // The bag's first potion of its kind: the lookup before it is made says
    // the kind was not held yet.
    EXPECT_EQ(play.expectedErrors("NULL ITEM!"), 1u);

    // Its news told, the fox's mark is gone, and it answers a fresh press
    // from either side.
    auto fox = NPC::getNPCByName("friendly_fox");
    ASSERT_NE(fox, nullptr);
    EXPECT_FALSE(fox->hasNews());
    for (const Float side : {-1.0, 1.0}) {
        const std::string from = side < 0 ? "the fox from its left" : "the fox from its right";
        ASSERT_TRUE(steps.walkTo(fox->x + side * 130, fox->z, 40, 10 * SECONDS, from));
        ASSERT_TRUE(play.until(
            [this] {
                play.press(PlayerSteps::TALK);
                return saying("friendly_fox");
            },
            5 * SECONDS, from));
        ASSERT_TRUE(steps.talkThrough(30 * SECONDS, "the fox's thanks"));
    }

    // The granny holds the note and hands it over; put away, it shows the
    // old tree.
    auto granny = NPC::getNPCByName("granny");
    ASSERT_NE(granny, nullptr);
    ASSERT_TRUE(granny->rig);
    EXPECT_EQ(granny->rig->currentAnimation(), "ransomnote");
    ASSERT_TRUE(steps.walkTo(granny->x - 150, granny->z, 40, 10 * SECONDS, "the granny"));
    ASSERT_TRUE(play.until(
        [this] {
            play.press(PlayerSteps::TALK);
            return saying("granny");
        },
        5 * SECONDS, "the granny's talk"));
    ASSERT_TRUE(steps.talkThrough(30 * SECONDS, "the granny's talk"));
    ASSERT_TRUE(steps.readTheNote());
    EXPECT_EQ(PlayDriver::quest("QUEST_TREEVALE"), 4);

    // Out by the left edge (the last press may have asked the granny again).
    ASSERT_TRUE(steps.walkOutToTheMap(KeyCodes::LEFT, 60 * SECONDS, "the world map"));
    ASSERT_TRUE(revealed());
    EXPECT_EQ(PlayDriver::quest("LEVEL_105"), 0) << "Rootwood, the road to the old tree";
    EXPECT_EQ(PlayDriver::quest("LEVEL_TREEVALE_BOSS"), 0);
    EXPECT_EQ(PlayDriver::quest("QUEST_LIGHTHOUSE_FOX"), 2);
}

}  // namespace play_lighthouse_road_test
