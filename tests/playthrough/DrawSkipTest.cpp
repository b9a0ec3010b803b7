// The driver draws a frame only when a case looks (or when drawing changes
// what later frames do): a stretch of a level played from the same seed with
// every frame drawn and with the draws skipped ends in the same state.
#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>

#include "app/Game.h"
#include "app/Main.h"
#include "graphics/TexturePack.h"
#include "graphics/Tilesheets.h"
#include "items/PlayerProfile.h"
#include "platform/DisplayObject.h"
#include "platform/Graphics.h"
#include "platform/KeyCodes.h"
#include "player/Player.h"
#include "playthrough/LevelRunner.h"
#include "playthrough/PlayDriver.h"
#include "world/Sprites.h"
#include "world/Utils.h"

namespace play_draw_skip_test {

namespace {

constexpr Int SECONDS = PlayDriver::FPS;
constexpr Int JUMP = 'X';
constexpr Int SWORD = 'C';

struct Stretch {
    const char* name;
    Int area, set, level;
    // The player starts on this share of his health (the last fifth sends
    // up the warning heart from his draw; a hit there ends in a restart).
    Float health;
};

std::ostream& operator<<(std::ostream& out, const Stretch& s) { return out << s.name; }

// What a stretch ends in.
struct Ending {
    Float x = 0, y = 0, hp = 0;
    Int objects = 0, ticks = 0, frames = 0, nextRandom = 0, drawn = 0, undrawn = 0;
    // Tile numbers queued on the packs and not yet drawn.
    std::size_t queued = 0;
    // The last frame's draw lists (drawn on demand when draws were skipped):
    // commands, vertices and where the vertices lie.
    std::size_t commands = 0, vertices = 0;
    double sumX = 0, sumY = 0;
    // Where the game is (not compared: it counts the process's ticks).
    std::string where;
    bool operator==(const Ending& o) const {
        return x == o.x && y == o.y && hp == o.hp && objects == o.objects && ticks == o.ticks && frames == o.frames &&
               nextRandom == o.nextRandom;
    }
};

std::ostream& operator<<(std::ostream& out, const Ending& e) {
    return out << "player at (" << e.x << ", " << e.y << ") with " << e.hp << " health, " << e.objects
               << " objects, tick " << e.ticks << ", frame " << e.frames << ", next random " << e.nextRandom << "; "
               << e.where;
}

Ending play(const Stretch& s, bool drawEveryFrame) {
    Ending end;
    PlayDriver play(7);
    play.drawEveryFrame(drawEveryFrame);
    play.start();
    if (!play.until(PlayDriver::titleReady, 20 * SECONDS, "the title")) return end;
    // The program's tick count runs on over the drivers of the process.
    const Int firstTick = Main::ticks;
    LevelRunner::openLevel(s.area, s.set, s.level);
    if (!play.until([] { return PlayDriver::inLevel() && !Player::players.empty(); }, 30 * SECONDS, "the level"))
        return end;
    if (auto profile = Main::player1) profile->hp = std::floor(s.health * profile->totalHp);
    // Right and left with jumps and blows, long enough to meet the level's
    // foes and moving things.
    for (Int way : {KeyCodes::RIGHT, KeyCodes::RIGHT, KeyCodes::LEFT, KeyCodes::RIGHT}) {
        play.keyDown(way);
        play.frames(2 * SECONDS);
        play.press(JUMP, 20);
        play.press(SWORD);
        play.frames(SECONDS);
        play.keyUp(way);
        play.frames(10);
    }
    play.frames(2 * SECONDS);
    PlayDriver::playerPosition(end.x, end.y);
    if (auto profile = Main::player1) end.hp = profile->hp;
    for (const auto& object : Sprites::sprite) end.objects += object ? 1 : 0;
    end.ticks = Main::ticks - firstTick;
    end.frames = play.frameCount();
    end.where = PlayDriver::where();
    end.drawn = play.drawnFrames();
    end.undrawn = play.undrawnFrames();
    for (const auto* pack : {&Tilesheets::title, &Tilesheets::menu, &Tilesheets::background, &Tilesheets::overlay,
                             &Tilesheets::game, &Tilesheets::scenery, &Tilesheets::endoflevel, &Tilesheets::levelup,
                             &Tilesheets::worldmap}) {
        if (*pack) end.queued += (*pack)->tileData.size();
    }
    end.nextRandom = Utils::randomInt(1 << 30);
    play.drawn();
    for (const auto* canvas : {&Main::CANVAS, &Main::HUD_CANVAS}) {
        for (const auto& command : (*canvas)->graphics.commands()) {
            end.commands += 1;
            for (const auto& v : command.vertices) end.vertices += 1, end.sumX += v.x, end.sumY += v.y;
        }
    }
    EXPECT_TRUE(play.errors().empty()) << play.errors().front();
    return end;
}

class DrawSkip : public ::testing::TestWithParam<Stretch> {};

TEST_P(DrawSkip, AStretchPlayedWithoutTheUnlookedDrawsEndsAsWithThem) {
    const Ending drawing = play(GetParam(), true);
    if (HasFailure()) return;
    const Ending skipping = play(GetParam(), false);
    if (HasFailure()) return;
    EXPECT_EQ(drawing.undrawn, 0);
    EXPECT_GT(skipping.undrawn, 0) << "no draw was skipped";
    // Nothing but a draw queues tiles: none pile up while draws are skipped.
    EXPECT_EQ(skipping.queued, 0u);
    // A case that looks gets the frame the loop would have drawn.
    EXPECT_GT(drawing.vertices, 0u);
    EXPECT_EQ(skipping.commands, drawing.commands);
    EXPECT_EQ(skipping.vertices, drawing.vertices);
    EXPECT_EQ(skipping.sumX, drawing.sumX);
    EXPECT_EQ(skipping.sumY, drawing.sumY);
    EXPECT_EQ(skipping, drawing) << "with every frame drawn: " << drawing << "\nwith " << skipping.undrawn
                                 << " draws skipped: " << skipping;
}

INSTANTIATE_TEST_SUITE_P(Stretches, DrawSkip,
                         ::testing::Values(
                             // Foes and their random moves.
                             Stretch{"Level1_1", 1, 1, 1, 1.0},
                             // Moving blocks (their draw shakes them with
                             // random numbers), the player on his last fifth.
                             Stretch{"Level4_3Hurt", 4, 3, 1, 0.2}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace

}  // namespace play_draw_skip_test
