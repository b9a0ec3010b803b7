// Who touches, hits and targets whom in a crowded level. Every frame the
// whole object table (slot, kind, position, health and state of every
// object) is folded into one digest, and the run's digests are compared
// with the ones recorded for this scene. A query over the hittable objects
// that visits them in another order, misses one or sees one twice changes
// who is hit first, which random draws the hits' particles take and where
// everything ends up, so the digests part at the first frame it happens.
//
// Setting LANTERN_RECORD_BUSY_SCENE writes the recording anew instead.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "app/Controller.h"
#include "app/Controls.h"
#include "app/Game.h"
#include "app/Main.h"
#include "graphics/Tilesheets.h"
#include "items/PlayerProfile.h"
#include "platform/Assets.h"
#include "platform/DisplayObject.h"
#include "platform/Random.h"
#include "platform/Trace.h"
#include "support/BusyLevel.h"
#include "ui/Transition.h"
#include "world/GameObject.h"
#include "world/Levels.h"
#include "world/Map.h"
#include "world/Sprites.h"

namespace {

const std::string RECORDING = std::string(LANTERN_TEST_DATA) + "/world/busy-scene.txt";
constexpr int FRAMES = 350;

// FNV-1a over the bytes of each value.
class Digest {
public:
    template <class T>
    void add(const T& value) {
        unsigned char bytes[sizeof(T)];
        std::memcpy(bytes, &value, sizeof(T));
        for (unsigned char b : bytes) hash_ = (hash_ ^ b) * 1099511628211ULL;
    }
    std::uint64_t value() const { return hash_; }

private:
    std::uint64_t hash_ = 14695981039346656037ULL;
};

std::string tableDigest() {
    Digest digest;
    int objects = 0;
    for (std::size_t slot = 0; slot < Sprites::sprite.size(); ++slot) {
        const GameObject* o = Sprites::sprite[slot].get();
        if (!o) continue;
        ++objects;
        digest.add(slot);
        digest.add(o->type);
        digest.add(Float{o->x});
        digest.add(o->y);
        digest.add(o->z);
        digest.add(o->hp);
        digest.add(o->state);
    }
    std::ostringstream line;
    line << objects << " " << std::hex << digest.value();
    return line.str();
}

// The first player runs right and back, jumps, swings, throws its rock and
// uses its item on a fixed beat.
void steer(int frame) {
    Controller& pad = *Controls::controllers[0];
    pad.LEFT_ANALOG = FloatPoint{(frame / 90) % 2 == 0 ? 1.0 : -1.0, 0};
    pad.A_DOWN = frame % 45 < 10;
    pad.A_LEFT = frame % 8 < 4;
    pad.A_RIGHT = frame % 60 < 2;
    pad.A_UP = frame % 120 < 2;
}

class BusySceneTest : public ::testing::Test {
protected:
    void SetUp() override {
        Trace::setSink([](const std::string&) {});
        ASSERT_TRUE(Assets::init());
        Random::seed(2024);
        // Nothing of an earlier test's players, controls or screen effects.
        Main::player1 = Main::player2 = nullptr;
        PlayerProfile::xp = 0;
        PlayerProfile::targetXP = 0;
        Controls::NUM_CONTROLLERS = 0;
        for (auto& c : Controls::controllers) c = std::make_shared<Controller>();
        Transition::dir = Transition::NONE;
        Transition::nextApp = nullptr;
        Game::clearAll();
        Game::paused = false;
        Game::sleep = 0;
        Game::slowMo = 0;
        Game::frameRate = 1;
        Game::frameTick = 1;
        Game::TWO_PLAYERS = false;
        Game::NUM_PLAYERS = 0;
        Game::inEditor = false;
        Game::currentLevel = 2;
        Main::PARENT = std::make_shared<DisplayObject>();
        Main::CANVAS = std::make_shared<DisplayObject>();
        Main::HUD_CANVAS = std::make_shared<DisplayObject>();
        // The level's packs are built as the loading screen builds them.
        Map::place = -1;
    }
    void TearDown() override {
        Game::clearAll();
        Main::player1 = Main::player2 = nullptr;
        Tilesheets::prerendering = false;
        Tilesheets::prerenderCallBack = nullptr;
        Trace::setSink(nullptr);
    }
};

TEST_F(BusySceneTest, EveryFrameOfACrowdedLevelPlaysAsRecorded) {
    auto game = std::make_shared<Game>();
    ASSERT_TRUE(Levels::load(-1, BusyLevel::text(48, 15, 400, 3), [game] {
        Map::backupMap();
        game->prerenderComplete();
    }));
    while (Tilesheets::prerendering) Tilesheets::preRender();

    std::vector<std::string> frames;
    for (int frame = 0; frame < FRAMES; ++frame) {
        steer(frame);
        game->update();
        Main::CANVAS->graphics.clear();
        Main::HUD_CANVAS->graphics.clear();
        game->draw();
        frames.push_back(tableDigest());
    }

    if (std::getenv("LANTERN_RECORD_BUSY_SCENE")) {
        std::ofstream out(RECORDING);
        for (const auto& line : frames) out << line << "\n";
        GTEST_SKIP() << "recorded " << RECORDING;
    }
    std::ifstream in(RECORDING);
    ASSERT_TRUE(in) << RECORDING;
    std::vector<std::string> recorded;
    for (std::string line; std::getline(in, line);) recorded.push_back(line);
    ASSERT_EQ(recorded.size(), frames.size());
    for (std::size_t i = 0; i < frames.size(); ++i) {
        ASSERT_EQ(frames[i], recorded[i]) << "first different frame: " << i;
    }
}

}  // namespace
