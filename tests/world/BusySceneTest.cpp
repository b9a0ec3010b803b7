// Who touches, hits and targets whom in a crowded level. Every frame the
// whole object table (slot, kind, position, health and state of every
// object) is folded into one digest, and the run's digests are compared
// with the ones recorded for this scene. A query over the hittable objects
// that visits them in another order, misses one or sees one twice changes
// who is hit first, which random draws the hits' particles take and where
// everything ends up, so the digests part at the first frame it happens.
//
// Setting LANTERN_RECORD_BUSY_SCENE writes the recording anew instead.
//
// The frame traces go further, for the stress level of the level benchmark
// and for the skeleton scene of the rig benchmark, so that a change made for
// speed is checked for play the same way: per frame, every object's slot,
// kind, position, velocity (the bytes, so a zero's sign counts), health,
// hit guard and state, the hittable list's order, and every triangle the
// frame hands the renderer (positions, colours, texture coordinates), or
// for the skeletons every bone's world transform and every triangle. A
// change meant to alter play records them anew:
//   LANTERN_RECORD_FRAME_TRACE=1 build/test/lantern_tests --gtest_filter='FrameTrace*'
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <memory>
#include <optional>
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
#include "platform/Graphics.h"
#include "platform/RenderBackend.h"
#include "skeletal/runtime/Bone.h"
#include "skeletal/runtime/Rig.h"
#include "skeletal/runtime/Skeleton.h"
#include "support/BusyLevel.h"
#include "support/RigScene.h"
#include "ui/Transition.h"
#include "world/GameObject.h"
#include "world/Levels.h"
#include "world/Map.h"
#include "world/Sprites.h"

namespace {

const std::string RECORDING = std::string(LANTERN_TEST_DATA) + "/world/busy-scene.txt";
const std::string FRAME_TRACE = std::string(LANTERN_TEST_DATA) + "/world/frame-trace.txt";
constexpr int FRAMES = 350;
constexpr int STRESS_FRAMES = 90;
constexpr int SKELETONS = 20;
constexpr int SKELETON_FRAMES = 120;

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

// Digests every triangle handed to it: the command's texture size, blend
// and filtering, then each vertex as the renderer receives it.
class DigestingBackend : public RenderBackend {
public:
    Digest digest;
    long long triangles = 0;
    void beginFrame() override {
        digest = Digest();
        triangles = 0;
    }
    void setClip(std::optional<IntRect>) override {}
    void submit(const DrawCommand& command, const std::vector<Vertex>& transformed) override {
        digest.add(command.texture ? command.texture->width() : -1);
        digest.add(command.texture ? command.texture->height() : -1);
        digest.add(static_cast<int>(command.blend));
        digest.add(command.smooth);
        for (int index : command.indices) {
            digest.add(index);
            if (index < 0 || static_cast<std::size_t>(index) >= transformed.size()) continue;
            const Vertex& v = transformed[static_cast<std::size_t>(index)];
            for (float value : {v.x, v.y, v.r, v.g, v.b, v.a, v.u, v.v}) digest.add(value);
        }
        triangles += static_cast<long long>(command.indices.size() / 3);
    }
    void endFrame() override {}
};

// The objects of the table with their speeds, health and hit guard, and the
// hittable list's order.
std::string worldTrace() {
    Digest table, listed;
    int objects = 0;
    for (std::size_t slot = 0; slot < Sprites::sprite.size(); ++slot) {
        const GameObject* o = Sprites::sprite[slot].get();
        if (!o) continue;
        ++objects;
        table.add(slot);
        table.add(o->type);
        for (Float value : {Float{o->x}, Float{o->y}, Float{o->z}, Float{o->vx}, Float{o->vy}, Float{o->vz}})
            table.add(value);
        table.add(o->hp);
        table.add(o->invincible);
        table.add(o->state);
    }
    for (const auto& o : Sprites::spriteCanBeHit) listed.add(o ? o->index : -1);
    std::ostringstream line;
    line << objects << " " << std::hex << table.value() << " " << std::dec << Sprites::spriteCanBeHit.size() << " "
         << std::hex << listed.value();
    return line.str();
}

// Compares the trace of one scene with its kept lines (those starting with
// its name), or with LANTERN_RECORD_FRAME_TRACE set writes them anew in
// place of the old ones.
void compareTrace(const std::string& scene, const std::vector<std::string>& frames) {
    std::vector<std::string> kept, others;
    {
        std::ifstream in(FRAME_TRACE);
        for (std::string line; std::getline(in, line);) {
            if (line.rfind(scene + " ", 0) == 0) kept.push_back(line.substr(scene.size() + 1));
            else others.push_back(line);
        }
    }
    if (std::getenv("LANTERN_RECORD_FRAME_TRACE")) {
        std::ofstream out(FRAME_TRACE);
        for (const auto& line : others) out << line << "\n";
        for (const auto& line : frames) out << scene << " " << line << "\n";
        GTEST_SKIP() << "recorded " << scene << " in " << FRAME_TRACE;
    }
    ASSERT_EQ(kept.size(), frames.size()) << "no trace of " << scene << " kept in " << FRAME_TRACE;
    for (std::size_t i = 0; i < frames.size(); ++i) {
        ASSERT_EQ(frames[i], kept[i]) << scene << ": first different frame " << i;
    }
}

using FrameTrace = BusySceneTest;

// The stress level of the level benchmark, played as that benchmark plays it
// (nobody steering), drawn and handed to the renderer every frame.
TEST_F(FrameTrace, TheStressLevelPlaysAsTraced) {
    auto game = std::make_shared<Game>();
    ASSERT_TRUE(Levels::load(-1, BusyLevel::text(200, 50, 2000), [game] {
        Map::backupMap();
        game->prerenderComplete();
    }));
    while (Tilesheets::prerendering) Tilesheets::preRender();
    auto stage = std::make_shared<DisplayObject>();
    auto document = std::make_shared<DisplayObject>();
    stage->addChild(document);
    document->addChild(Main::PARENT);
    Main::PARENT->x = Main::STAGE_HCENTRE;
    Main::PARENT->y = Main::STAGE_VCENTRE;
    Main::PARENT->addChild(Main::CANVAS);
    Main::CANVAS->x = -Main::STAGE_HCENTRE;
    Main::CANVAS->y = -Main::STAGE_VCENTRE;
    document->addChild(Main::HUD_CANVAS);
    DigestingBackend backend;
    std::vector<std::string> frames;
    for (int frame = 0; frame < STRESS_FRAMES; ++frame) {
        game->update();
        Main::CANVAS->graphics.clear();
        Main::HUD_CANVAS->graphics.clear();
        game->draw();
        backend.beginFrame();
        renderDisplayTree(*stage, backend);
        std::ostringstream line;
        line << worldTrace() << " " << std::dec << backend.triangles << " " << std::hex << backend.digest.value();
        frames.push_back(line.str());
    }
    compareTrace("stress", frames);
}

class FrameTraceSkeletons : public ::testing::Test {
protected:
    void TearDown() override { Assets::init(); }
};

// The skeleton scene of the rig benchmark: skeletons cross-fading between two
// animations of curved keys, every bone's world transform and every
// triangle drawn, frame by frame.
TEST_F(FrameTraceSkeletons, TheSkeletonScenePlaysAsTraced) {
    RigScene::Scene scene(SKELETONS);
    DigestingBackend backend;
    std::vector<std::string> frames;
    for (int frame = 0; frame < SKELETON_FRAMES; ++frame) {
        scene.frame();
        Digest bones;
        for (const auto& owner : scene.owners) {
            for (const auto& bone : owner->rig->skeleton->bones) {
                for (Float value : {bone->worldX, bone->worldY, bone->m00, bone->m01, bone->m10, bone->m11})
                    bones.add(value);
            }
        }
        backend.beginFrame();
        renderDisplayTree(*scene.canvas, backend);
        std::ostringstream line;
        line << std::hex << bones.value() << " " << std::dec << backend.triangles << " " << std::hex
             << backend.digest.value();
        frames.push_back(line.str());
    }
    compareTrace("skeletons", frames);
}

}  // namespace
