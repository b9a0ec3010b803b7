#pragma once

// A level for the quest-scene tests: the dialogue test's world (shipped
// assets, a conversation, one player on demand) with helpers for named path
// nodes and a floor.
#include <memory>
#include <string>

#include "enemies/PathNode.h"
#include "quests/DialogueTestSupport.h"

// Counts the triggers it receives.
class Trigger : public GameObject {
public:
    int triggered = 0;
    void linkageTrigger(const std::shared_ptr<GameObject>&) override { ++triggered; }
};

class SceneTest : public DialogueTest {
protected:
    void SetUp() override {
        DialogueTest::SetUp();
        Map::init(60, 12);
        Map::cameraLeft = 0;
        Map::cameraTop = 0;
    }

    static std::shared_ptr<PathNode> addNode(const std::string& name, Float x, Float y, bool wallJump = false) {
        auto node = std::make_shared<PathNode>();
        (*node->properties)["name"] = name;
        if (wallJump) (*node->properties)["wallJump[b]"] = "true";
        Sprites::add(node, true, true, x, y, 0);
        return node;
    }

    static void floorAt(Int row) {
        for (Int c = 0; c < Map::columns; ++c) setTile(c, row, 1);
    }

    // A second player, in the player list but not the main player.
    std::shared_ptr<Player> addSecondPlayer(Float x, Float y) {
        auto second = std::make_shared<Player>("player", Controls::controllers[1], 4);
        Sprites::add(second, true, true, x, y + 1, 1);
        second->x = x;
        second->y = y;
        second->z = 0;
        return second;
    }

    template <class T>
    static std::shared_ptr<T> lastInTable() {
        std::shared_ptr<T> found;
        for (const auto& o : Sprites::sprite) {
            if (auto t = std::dynamic_pointer_cast<T>(o)) found = t;
        }
        return found;
    }

    static std::string scriptOf(const std::shared_ptr<NPCTalk>& talk) {
        return talk ? (*talk->properties)["Script"] : std::string("<none>");
    }
};
