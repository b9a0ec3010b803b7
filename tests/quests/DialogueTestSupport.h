#pragma once

// A level with the shipped assets for dialogue tests: the world of
// WorldTest, the asset table of the build, a level screen's conversation,
// keyboard-free controllers and one player in the table.
#include <memory>
#include <string>
#include <vector>

#include "app/Controller.h"
#include "app/Controls.h"
#include "app/Game.h"
#include "graphics/BitmapFont.h"
#include "graphics/Tilesheets.h"
#include "platform/Assets.h"
#include "platform/Files.h"
#include "player/Player.h"
#include "quests/Conversation.h"
#include "quests/NPC.h"
#include "quests/NPCTalk.h"
#include "quests/OptionWheel.h"
#include "quests/Quests.h"
#include "skeletal/runtime/RigKind.h"
#include "world/WorldTestSupport.h"

class DialogueTest : public WorldTest {
protected:
    std::shared_ptr<Player> player;
    std::shared_ptr<RecordingPack> overlay;

    void SetUp() override {
        WorldTest::SetUp();
        ASSERT_TRUE(Assets::init());
        pack->addImage("exclamation_mark", 7, 30, 70);
        pack->addImage("confetti0001", 20, 14, 22);
        Tilesheets::endoflevel = nullptr;
        overlay = std::make_shared<RecordingPack>();
        overlay->addImage("OptionWheelBG", 3, 640, 260);
        overlay->addImage("OptionWheel", 4, 40, 40);
        Tilesheets::overlay = overlay;
        // The wheel's font on a pack of its own: the recording pack holds no
        // glyphs.
        OptionWheel::font = std::make_shared<BitmapFont>("conversationfont",
                                                         std::make_shared<TexturePack>(std::vector<std::string>{}));
        Conversation::font = nullptr;
        Conversation::inConversation = false;
        OptionWheel::inOptionWheel = false;
        Game::conversation = std::make_shared<Conversation>();
        Game::paused = false;
        Game::TWO_PLAYERS = false;
        Game::letterBoxTimer = 0;
        Game::exitTimer = 0;
        Game::currentLevel = 1;
        for (auto& c : Controls::controllers) c = std::make_shared<Controller>();
        Quests::resetQuests("dialoguetest");
    }

    void TearDown() override {
        Game::clearAll();
        Game::conversation = nullptr;
        Tilesheets::overlay = nullptr;
        OptionWheel::font = nullptr;
        player = nullptr;
        for (auto& c : Controls::controllers) c = std::make_shared<Controller>();
        Map::place = 1;
        WorldTest::TearDown();
    }

    // The main player at that spot, held in the table and in Sprites::player.
    std::shared_ptr<Player> addPlayer(Float x, Float y, Float z) {
        player = std::make_shared<Player>("player", Controls::controllers[0]);
        Sprites::add(player, true, true, x, y + 1, z + 1);
        player->x = x;
        player->y = y;
        player->z = z;
        Sprites::player = player;
        return player;
    }

    // A talker of the given class with its script text read from a string.
    template <class T>
    std::shared_ptr<T> talker(const std::string& scriptText, Float x = 0, Float y = 0, Float z = 0) {
        auto t = std::make_shared<T>();
        Sprites::add(t, true, false, x, y, z);
        t->x = x;
        t->y = y;
        t->z = z;
        t->XMLData = NPCTalk::parseScript(scriptText, "test");
        return t;
    }

    // The build's asset table less the files of one skeleton, as an install
    // whose asset build failed to make it would have.
    static void withoutSkeleton(const std::string& name) {
        const auto manifest = Files::readText(Files::resolve("manifest"));
        ASSERT_TRUE(manifest);
        const std::string prefix = RigKind::FOLDER + name + ".";
        std::vector<Assets::Entry> kept;
        for (auto& entry : Assets::parseManifest(*manifest)) {
            if (entry.id.rfind(prefix, 0) != 0) kept.push_back(std::move(entry));
        }
        Assets::setEntries(std::move(kept));
        ASSERT_FALSE(Assets::exists(prefix + "json"));
    }

    // Presses (or lets go of) the first controller's A.
    static void holdA(bool down) { Controls::controllers[0]->A_DOWN = down; }
};
