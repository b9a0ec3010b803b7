#pragma once

#include <memory>
#include <string>

#include "../player/PlayerTestSupport.h"
#include "app/Game.h"
#include "quests/QuestComplete.h"
#include "quests/Quests.h"

// The player fixture's floor (top at y 800) with the generated skeletons,
// for the quest set pieces: quest values set by name are put back to 0
// afterwards, and the banner starts empty.
class QuestPieceTest : public PlayerTest {
protected:
    void SetUp() override {
        PlayerTest::SetUp();
        Game::questComplete = nullptr;
    }

    void TearDown() override {
        Game::questComplete = nullptr;
        PlayerTest::TearDown();
    }

    void setQuest(const std::string& name, Int value) {
        touchedQuests.push_back(name);
        Quests::setByName(name, value);
    }

    static Int quest(const std::string& name) { return Quests::get(name); }

    // Adds and starts an object at (x, y), as the level placer does.
    template <class T>
    static std::shared_ptr<T> placeAt(std::shared_ptr<T> object, Float x, Float y, Float z = 1) {
        Sprites::add(object, true, false, x, y, z);
        object->start();
        return object;
    }

    // Takes the banner and says whether there was one.
    static bool bannerShown() {
        const bool shown = Game::questComplete != nullptr;
        Game::questComplete = nullptr;
        return shown;
    }
};
