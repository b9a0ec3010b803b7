// Placeholder assets of the player and its companions: the two player
// skeletons (one layout, two shirt colours), the pet rock's skeleton, the
// images of the giraffe, the player's effects and perks, the grapple point and
// the rabbit critter, and the two neck textures.
#include <cstdio>
#include <string>
#include <vector>

#include "Generator.h"
#include "Placeholder.h"
#include "SkeletonSpec.h"

namespace {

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
        {"crouch_run", 0.6},     {"attack1", 0.3},          {"attack2", 0.3},
        {"attack3", 0.3},        {"attack4", 0.5},          {"attack1air", 0.3},
        {"attack2air", 0.3},     {"attack3air", 0.5},       {"attack4air", 0.5},
        {"underwater", 0.8},     {"underwater_idle", 1.2},  {"underwater_straight", 0.8},
        {"underwater_bomb", 0.5}, {"giraffecopter_p1", 0.3}, {"giraffecopter_p2", 0.4},
        {"consoleuse", 0.5},     {"consoleuse_loop", 0.8},  {"backpack_takeoff", 0.4},
        {"backpack_rummage", 0.8}, {"backpack_packaway", 0.4}, {"pickup", 1.5},
        {"pickuphat", 1.2},      {"levelup", 1.5},          {"level_exit", 1.2},
        {"hit_left", 0.4},       {"hit_right", 0.4},        {"talk", 0.8},
        {"talksad", 0.8},        {"talkhappy", 0.8},        {"talkangry", 0.8},
        {"talkgiraffe", 0.8},    {"grapple_p1", 0.3},       {"grapple_p2", 0.6},
        {"switchbolt_turn", 1.5}, {"level_enter", 1.0},     {"takeoff", 1.0},
        {"knockback", 0.5},      {"getup", 0.5},            {"attacklaunch", 0.4},
        {"rock", 0.3},           {"giraffezipline", 0.6},   {"pickupgiraffe", 1.5},
        {"world_enter", 1.0},
        // The world-map token.
        {"worldmap_idle", 1.2},  {"worldmap_idle2run", 0.3}, {"worldmap_run", 0.6},
        {"worldmap_enterlevel", 0.8}, {"worldmap_exitlevel", 0.8},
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
        .parts = {{"bag", "bag", {"bag"}, 0x8B5A2B, 22, 34, 0, 0, "bag"},
                  {"legs", "legs", {"legs"}, 0x3A3A5A, 28, 34, 0, -17, "legs"},
                  {"torso", "torso", {"torso"}, shirt, 40, 50, 0, 22, name == "player" ? "P1" : "P2"},
                  {"head", "head", {"head"}, 0xF2C9A0, 40, 34, 0, 17, "head"},
                  {"playerHat", "head", numbered("Hat", 1, 14), 0x7A2E1F, 44, 15, 0, 40, "hat"},
                  {"playerWeapon", "hand", numbered("Weapon", 1, 14), 0xC9CED6, 62, 10, 31, 0, "sword"}},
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
        .parts = {{"rockBodyUpgrade0002", "bone3", bodies, 0x8C8C94, 56, 50, 0, 0, "rock"}},
        .animations = {{"idle", 1.0}, {"run", 0.4}, {"entermap", 0.6}, {"exitmap", 0.6}},
    };
}

struct Sheet {
    const char* name;  // first image; a flip-book's frames are numbered on from it
    int frames;        // 0: a single image named exactly
    int width, height;
    std::uint32_t rgb;
    const char* label;
};

const Sheet SHEETS[] = {
    {"Player", 0, 30, 75, 0x3F7FBF, "P"},
    {"giraffeHead", 0, 40, 30, 0xE8B43A, "G"},
    {"giraffeHeadOpenMouth", 0, 40, 34, 0xF0C050, "bite"},
    {"GiraffeCopter", 7, 80, 40, 0xE8B43A, "copter"},
    {"giraffeNeckPropeller", 7, 34, 46, 0xE8B43A, "prop"},
    {"landingSmoke", 20, 60, 30, 0xD8D0C0, "land"},
    {"runningSmoke", 30, 40, 24, 0xD8D0C0, "run"},
    {"wallJumpSmoke", 26, 30, 60, 0xD8D0C0, "wall"},
    {"hitSplash", 9, 60, 60, 0xFFF4A0, "hit"},
    {"coinGet", 7, 40, 40, 0xFFE060, "get"},
    {"CriticalIcon", 0, 70, 30, 0xE02020, "CRIT"},
    {"heartIcon", 0, 30, 28, 0xE04060, "<3"},
    {"ElectricPulse", 0, 30, 30, 0x80E0FF, "Z"},
    {"ElectricLink", 0, 50, 10, 0xB0F0FF, ""},
    {"rock", 0, 40, 36, 0x8C8C94, "rock"},
    {"critter_bunny", 0, 50, 50, 0xC8B09A, "bun"},
};

void generate(const std::string& out) {
    const std::string folder = out + "art/sprites/animated/";
    writeSkeleton(playerSkeleton("player", 0x3F7FBF), folder);
    writeSkeleton(playerSkeleton("player2", 0xBF4F3F), folder);
    writeSkeleton(rockSkeleton(), folder);

    const std::string generic = out + "art/sprites/generic/";
    for (const Sheet& sheet : SHEETS) {
        if (sheet.frames == 0) {
            placeholder::writeBox(generic + sheet.name + ".png", sheet.width, sheet.height, sheet.rgb, sheet.label);
            continue;
        }
        for (const auto& frame : numbered(sheet.name, 1, sheet.frames)) {
            // Frame numbers show on flip-books big enough to read them.
            std::string text = sheet.width >= 30 ? frame.substr(frame.size() - 2) : "";
            placeholder::writeBox(generic + frame + ".png", sheet.width, sheet.height, sheet.rgb, text);
        }
    }

    // The neck textures, drawn stretched along the neck: a spotted strip.
    for (const char* name : {"giraffeNeck", "giraffeNeckGrapple"}) {
        Bitmap neck(64, 32, 0xFFE8B43A);
        for (int k = 0; k < 4; ++k) neck.fillRect({4 + k * 16, 8 + (k % 2) * 8, 8, 8}, 0xFF8B5A2B);
        placeholder::savePng(neck, out + "art/textures/" + name + ".png");
    }
}

Generator registration("player", generate);

}  // namespace
