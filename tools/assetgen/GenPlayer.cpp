// Placeholder assets of the player and its companions: the two player
// skeletons (one layout, two shirt colours), the pet rock's skeleton, the
// images of the giraffe, the player's effects and perks, the grapple point and
// the rabbit critter, and the two neck textures.
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "Figures.h"
#include "Generator.h"
#include "Placeholder.h"
#include "Sheets.h"
#include "SkeletonSpec.h"

namespace gen_player {

// Four-digit numbered names from first to last: "Hat0001" … "Hat0014".
std::vector<std::string> numbered(const std::string& prefix, int first, int last) {
    std::vector<std::string> names;
    for (int n = first; n <= last; ++n) {
        char text[16];
        std::snprintf(text, sizeof text, "%04d", n);
        names.push_back(prefix + text);
    }
    return names;
}

SkeletonSpec playerSkeleton(const std::string& name, std::uint32_t shirt) {
    // Looping animations first; non-looping ones last between 0.3 and 1.5
    // seconds, as the states that wait for their end expect.
    std::vector<AnimationSpec> animations = {
        {"idle", 1.2},           {"idle2run", 0.3},         {"run", 0.6},
        {"jump", 0.5},           {"fall", 0.6},             {"onledge", 1.0},
        {"wallslide", 0.6},      {"dodge", 0.6},            {"crouch_idle", 1.0},
        {"crouch_run", 0.6},
        // The sword's blows lean into the swing, the arm brought down in front.
        {.name = "attack1", .duration = 0.3, .strength = 2, .swing = {"hand"}},
        {.name = "attack2", .duration = 0.3, .strength = 2, .swing = {"hand"}},
        {.name = "attack3", .duration = 0.3, .strength = 2, .swing = {"hand"}},
        {.name = "attack4", .duration = 0.5, .strength = 2.5, .swing = {"hand"}},
        {.name = "attack1air", .duration = 0.3, .strength = 2, .swing = {"hand"}},
        {.name = "attack2air", .duration = 0.3, .strength = 2, .swing = {"hand"}},
        {.name = "attack3air", .duration = 0.5, .strength = 2, .swing = {"hand"}},
        {.name = "attack4air", .duration = 0.5, .strength = 2.5, .swing = {"hand"}},
        {"underwater", 0.8},     {"underwater_idle", 1.2},  {"underwater_straight", 0.8},
        {"underwater_bomb", 0.5}, {"giraffecopter_p1", 0.3}, {"giraffecopter_p2", 0.4},
        {"consoleuse", 0.5},     {"consoleuse_loop", 0.8},  {"backpack_takeoff", 0.4},
        {"backpack_rummage", 0.8}, {"backpack_packaway", 0.4}, {"pickup", 1.5},
        {"pickuphat", 1.2},      {"levelup", 1.5},          {"level_exit", 1.2},
        {"hit_left", 0.4},       {"hit_right", 0.4},
        // Talking, the hero stands and nods: left to their place in the list
        // these swung the body further than any other and laid him down.
        {.name = "talk", .duration = 0.8, .strength = 1},
        {.name = "talksad", .duration = 0.8, .strength = -1},
        {.name = "talkhappy", .duration = 0.8, .strength = 1.2},
        {.name = "talkangry", .duration = 0.8, .strength = -1.2},
        {.name = "talkgiraffe", .duration = 0.8, .strength = 1},
        {"grapple_p1", 0.3},     {"grapple_p2", 0.6},
        {"switchbolt_turn", 1.5}, {"level_enter", 1.0},     {"takeoff", 1.0},
        {"knockback", 0.5},      {"getup", 0.5},
        {.name = "attacklaunch", .duration = 0.4, .strength = 2, .swing = {"hand"}},
        {"rock", 0.3},           {"giraffezipline", 0.6},   {"pickupgiraffe", 1.5},
        {"world_enter", 1.0},
        // The world-map token: a small figure that keeps its feet on its
        // shadow and stands upright.
        {.name = "worldmap_idle", .duration = 1.2, .strength = 1},
        {.name = "worldmap_idle2run", .duration = 0.3, .strength = 1},
        {.name = "worldmap_run", .duration = 0.6, .strength = 1.5},
        {.name = "worldmap_enterlevel", .duration = 0.8, .strength = 1.5},
        {.name = "worldmap_exitlevel", .duration = 0.8, .strength = -1.5},
        // Track 1: the sword arm alone; track 2: the bag alone.
        {.name = "swordsheath", .duration = 0.4, .bones = {"hand"}},
        {.name = "bagopen", .duration = 0.3, .bones = {"bag"}},
        {.name = "bagclose", .duration = 0.3, .bones = {"bag"}},
    };
    return SkeletonSpec{
        .name = name,
        .width = 70,
        .height = 130,
        // About 130 units tall: at the side-view scale of 0.6 the body
        // matches the player's 75-pixel collision box.
        .bones = {{"hip", "", 0, 40, Motion::Bob, 4},
                  {"torso", "hip", 0, 10, Motion::Sway, 4},
                  {"head", "torso", 0, 50, Motion::Sway, 6},
                  {"hand", "torso", 16, 28, Motion::Sway, 30},
                  {"legs", "hip", 0, -6, Motion::Sway, 8},
                  // The backpack the giraffe's neck streams from.
                  {"bag", "torso", -25, 30, Motion::Sway, 6},
                  // Where a picked-up item is held.
                  {"item", "hand", 22, 0, Motion::Still}},
        .parts = {{"bag", "bag", {"bag"}, 0x8B5A2B, 22, 34, 0, 0, ""},
                  {"legs", "legs", {"legs"}, 0x3A3A5A, 28, 46, 0, -11, "", Shape::Legs},
                  {"torso", "torso", {"torso"}, shirt, 40, 50, 0, 22, "", Shape::Torso},
                  {"head", "head", {"head"}, 0xF2C9A0, 40, 36, 0, 17, "", Shape::Face},
                  {"playerHat", "head", numbered("Hat", 1, 14), 0x7A2E1F, 44, 22, 0, 40, "", Shape::Hat},
                  {"playerWeapon", "hand", numbered("Weapon", 1, 14), 0xC9CED6, 62, 12, 31, 0, "", Shape::Sword}},
        .animations = animations,
    };
}

SkeletonSpec rockSkeleton() {
    std::vector<std::string> bodies = {"rockBody"};
    for (const auto& n : numbered("rockBodyUpgrade", 2, 14)) bodies.push_back(n);
    return SkeletonSpec{
        .name = "rock",
        .width = 60,
        .height = 60,
        .bones = {{"bone2", "", 0, 0, Motion::Bob, 3}, {"bone3", "bone2", 0, 0, Motion::Still}},
        .parts = {{"rockBodyUpgrade0002", "bone3", bodies, 0x8C8C94, 56, 50, 0, 0, "", Shape::Rock}},
        .animations = {{"idle", 1.0}, {"run", 0.4}, {"entermap", 0.6}, {"exitmap", 0.6}},
    };
}

// The giraffe's head looking right, its mouth open or shut.
Bitmap giraffeHead(int width, int height, bool open) {
    using namespace placeholder;
    Bitmap b(width, height, 0);
    const double h = height * 0.75;
    line(b, width * 0.3, height * 0.3, width * 0.22, 2, 3, argb(0x8B5A2B));
    line(b, width * 0.45, height * 0.3, width * 0.48, 2, 3, argb(0x8B5A2B));
    outlinedEllipse(b, width * 0.45, height - h / 2 - 1, width * 0.44, h / 2, 0xE8B43A, 2);
    ellipse(b, width * 0.25, height - h * 0.55, 3, 2.5, argb(0x8B5A2B));
    eye(b, width * 0.6, height - h * 0.62, std::max(2.5, h * 0.14), 1);
    if (open) polygon(b, {{width * 0.6, height - h * 0.28}, {width - 1.0, height - h * 0.4}, {width - 1.0, height - 2.0}},
                      argb(0x6A1A1A));
    return b;
}

// A tiny standing figure filling the box, for the player's tile image.
Bitmap figure(int width, int height, std::uint32_t shirt) {
    using namespace placeholder;
    Bitmap b(width, height, 0);
    legs(b, {width * 0.15, height * 0.68, width * 0.7, height * 0.32}, 0x3A3A5A);
    torso(b, {0, height * 0.33, static_cast<double>(width), height * 0.4}, shirt);
    face(b, {width * 0.05, 0, width * 0.9, height * 0.36}, 0xF2C9A0);
    return b;
}

void generate(const std::string& out) {
    using namespace placeholder;
    const std::string folder = out + "art/sprites/animated/";
    writeSkeleton(playerSkeleton("player", 0x3F7FBF), folder);
    writeSkeleton(playerSkeleton("player2", 0xBF4F3F), folder);
    writeSkeleton(rockSkeleton(), folder);

    const std::string g = out + "art/sprites/generic/";
    savePng(figure(30, 75, 0x3F7FBF), g + "Player.png");
    savePng(giraffeHead(40, 30, false), g + "giraffeHead.png");
    savePng(giraffeHead(40, 34, true), g + "giraffeHeadOpenMouth.png");
    // The copter: the head over a propeller whose blades turn round.
    flipBook(g, "GiraffeCopter", 7, 80, 40, [](Bitmap& b, int, double t) {
        const double turn = std::cos(t * M_PI * 2);
        ellipse(b, 40, 6, 34 * std::abs(turn) + 4, 4, argb(0xF4F4F0, 0xC0));
        Bitmap head = giraffeHead(40, 30, false);
        for (int y = 0; y < 30; ++y)
            for (int x = 0; x < 40; ++x) blendPixel(b, 20 + x, 10 + y, head.getPixel(x, y));
    });
    flipBook(g, "giraffeNeckPropeller", 7, 34, 46, [](Bitmap& b, int, double t) {
        const double turn = std::cos(t * M_PI * 2);
        outlinedBox(b, 14, 8, 6, 38, 3, 0xE8B43A, 1.5);
        ellipse(b, 17, 8, 15 * std::abs(turn) + 2, 4, argb(0xF4F4F0, 0xD0));
    });
    // Dust and hits: soft puffs and bursts that fade, light enough to stay
    // behind the action.
    flipBook(g, "landingSmoke", 20, 60, 30, [](Bitmap& b, int, double t) { puff(b, t, 0xE8E0D0, 0.5); });
    flipBook(g, "runningSmoke", 30, 40, 24, [](Bitmap& b, int, double t) { puff(b, t, 0xE8E0D0, 0.4); });
    flipBook(g, "wallJumpSmoke", 26, 30, 60, [](Bitmap& b, int, double t) { puff(b, t, 0xE8E0D0, 0.5); });
    flipBook(g, "hitSplash", 9, 60, 60, [](Bitmap& b, int, double t) { burst(b, t, 0xFFF4A0); });
    flipBook(g, "coinGet", 7, 40, 40, [](Bitmap& b, int, double t) { ring(b, t, 0xFFE060); });

    // A red starburst with a white exclamation mark drawn as shapes.
    Bitmap critical(70, 30, 0);
    outlinedPolygon(critical, starPoints(35, 15, 15, 9, 10), 0xE02020, 1.5);
    line(critical, 35, 8, 35, 17, 4, argb(0xFFFFFF));
    ellipse(critical, 35, 22, 2.2, 2.2, argb(0xFFFFFF));
    savePng(critical, g + "CriticalIcon.png");
    Bitmap heart(30, 28, 0);
    outlinedEllipse(heart, 9, 9, 8, 8, 0xE04060, 0);
    outlinedEllipse(heart, 21, 9, 8, 8, 0xE04060, 0);
    polygon(heart, {{1.5, 11}, {28.5, 11}, {15, 27}}, argb(0xE04060));
    savePng(heart, g + "heartIcon.png");
    // The electric perk: a bolt in a cyan glow, and the zigzag link.
    Bitmap pulse(30, 30, 0);
    softDot(pulse, 15, 15, 15, 0x80E0FF, 0.7);
    outlinedPolygon(pulse, {{17, 3}, {8, 17}, {14, 17}, {11, 27}, {22, 12}, {16, 12}}, 0xF0FCFF, 1);
    savePng(pulse, g + "ElectricPulse.png");
    Bitmap link(50, 10, 0);
    for (int k = 0; k < 5; ++k) line(link, k * 10, k % 2 ? 1.5 : 8.5, k * 10 + 10, k % 2 ? 8.5 : 1.5, 2.5, argb(0xB0F0FF));
    savePng(link, g + "ElectricLink.png");
    Bitmap thrown(40, 36, 0);
    rock(thrown, whole(thrown), 1);
    savePng(thrown, g + "rock.png");
    Bitmap bunny(50, 50, 0);
    for (double ex : {31.0, 37.0}) outlinedEllipse(bunny, ex, 9, 3.5, 9, 0xC8B09A, 1.5);
    animal(bunny, {2, 12, 46, 36}, 0xC8B09A);
    savePng(bunny, g + "critter_bunny.png");

    // The grapple's neck texture, stretched along the straight neck from
    // the backpack to the grapple point: a spotted strip.
    Bitmap grappleNeck(64, 32, 0xFFE8B43A);
    for (int k = 0; k < 4; ++k) grappleNeck.fillRect({4 + k * 16, 8 + (k % 2) * 8, 8, 8}, 0xFF8B5A2B);
    savePng(grappleNeck, out + "art/textures/giraffeNeckGrapple.png");
    // The companion's neck texture. The game stretches it over a band that
    // runs from the backpack (left edge) to the head (right edge) and is as
    // tall as the neck is thick, the head sitting at its top right: the
    // neck rises across it from the bottom left to the top right, so it
    // reads as a neck out of the backpack rather than as a spotted block.
    Bitmap neck(64, 32, 0);
    outlinedPolygon(neck, {{1, 31}, {1, 19}, {62, 1}, {62, 13}}, 0xE8B43A, 2);
    for (int k = 0; k < 4; ++k) {
        const double cx = 10 + k * 14.0;
        ellipse(neck, cx, 24 - cx * 0.29, 3.5, 2.5, argb(0x8B5A2B));
    }
    savePng(neck, out + "art/textures/giraffeNeck.png");
}

Generator registration("player", generate);

}  // namespace gen_player
