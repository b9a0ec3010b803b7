// Placeholder art of the special enemies and their support objects: the
// skeletons of the hot dog, the hungry creature and the mimic chest, and the
// game pack's images ("art/sprites/generic/") of the crabs, fish, blobs,
// bombs, mines, the shield generator and the medic, with their particles.
#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "Generator.h"
#include "Placeholder.h"
#include "SkeletonSpec.h"
#include "platform/Bitmap.h"

namespace {

// A creature standing on its origin (the feet), about `height` units tall.
SkeletonSpec creature(const std::string& name, double width, double height, std::uint32_t body,
                      const std::string& label, std::vector<AnimationSpec> animations) {
    return SkeletonSpec{
        .name = name,
        .width = width + 40,
        .height = height + 40,
        .bones = {{"body", "", 0, height * 0.1, Motion::Bob, 4},
                  {"top", "body", 0, height * 0.55, Motion::Sway, 12},
                  {"feet", "", 0, 0, Motion::Sway, 10}},
        .parts = {{"feet", "feet", {"feet"}, 0x4A3A2A, width * 0.8, height * 0.15, 0, height * 0.07, "feet"},
                  {"body", "body", {"body"}, body, width, height * 0.55, 0, height * 0.3, label},
                  {"top", "top", {"top"}, body ^ 0x303030, width * 0.9, height * 0.3, 0, height * 0.15, " "}},
        .animations = std::move(animations),
    };
}

void generateSkeletons(const std::string& out) {
    const std::string folder = out + "art/sprites/animated/";
    writePlaceholderSkeleton(creature("hotdog", 40, 130, 0xD08040, "dog",
                                      {{"walking", 0.6}, {"poop", 1.5}, {"afterPoop", 0.5}, {"panick", 0.4}}),
                             folder);
    writePlaceholderSkeleton(creature("hotdogdog", 150, 150, 0xB05030, "HUNGRY",
                                      {{"animation", 2.0},
                                       {"wakeUp", 0.5},
                                       {"run", 0.5},
                                       {"eat", 0.4},
                                       {"eatIdle", 1.0},
                                       {"eatHit", 0.3}}),
                             folder);
    writePlaceholderSkeleton(creature("evilChest", 80, 64, 0x8A5A20, "chest",
                                      {{"animation", 1.5},
                                       {"wakeup", 0.5},
                                       {"lick", 0.8},
                                       {"running", 0.4},
                                       {"flip", 0.5},
                                       {"hit", 0.3}}),
                             folder);
}

// A strip of outlined, numbered frames, "<name>_<n>x1.png" (no suffix for
// one frame), with "_centred" when the image turns about its centre.
void frames(const std::string& folder, const std::string& name, int count, int width, int height,
            std::uint32_t rgb, bool centred, const std::string& text = "") {
    Bitmap strip(width * count, height, 0);
    for (int i = 0; i < count; ++i) {
        Bitmap frame(width, height, 0);
        placeholder::outlinedBox(frame, {0, 0, width, height}, rgb);
        const std::string caption =
            text.empty() ? std::to_string(i + 1) : (count > 1 ? text + std::to_string(i + 1) : text);
        placeholder::label(frame, caption, std::max(8, std::min(width, height) / 3), width / 2, height / 2);
        strip.copyPixels(frame, {0, 0, width, height}, i * width, 0);
    }
    placeholder::savePng(strip, folder + name + (count > 1 ? "_" + std::to_string(count) + "x1" : "") +
                                    (centred ? "_centred" : "") + ".png");
}

void particle(const std::string& path, int size, std::uint32_t rgb) {
    Bitmap bitmap(size, size, 0);
    placeholder::outlinedBox(bitmap, {0, 0, size, size}, rgb);
    placeholder::savePng(bitmap, path);
}

void generateImages(const std::string& out) {
    const std::string g = out + "art/sprites/generic/";
    // Support objects.
    frames(g, "ShieldGenerator0001", 2, 80, 80, 0x40A0E0, true, "SG");
    frames(g, "ShieldLink", 1, 50, 10, 0x80E0FF, true, " ");
    frames(g, "shield", 1, 70, 70, 0x60C0FF, true, " ");
    frames(g, "PirateWitchDoctor0001", 3, 70, 80, 0x60A040, true, "M");
    // Crawlers, swimmers and blobs.
    frames(g, "WallCrab", 1, 30, 30, 0xE04030, true, "c");
    frames(g, "PurpleMonster0001", 3, 160, 160, 0x8040C0, true, "MON");
    frames(g, "purpleblob0001", 3, 50, 50, 0xA060E0, true, "b");
    frames(g, "purpleblobSmoke", 1, 30, 30, 0xC0A0E0, true, " ");
    for (int i = 1; i <= 3; ++i)
        particle(g + "purpleBlobParticle000" + std::to_string(i) + "_centred.png", 10 + 4 * i, 0x9050D0);
    frames(g, "PufferFish0001", 3, 90, 90, 0xE0C040, true, "P");
    frames(g, "pouncerEye", 1, 16, 16, 0xFFFFFF, true, " ");
    frames(g, "PatrollingFish", 1, 50, 50, 0x60C0E0, true, "J");
    frames(g, "PatrollingFishTail", 1, 24, 24, 0x80D0F0, true, " ");
    frames(g, "redJellyHead", 1, 50, 50, 0xE04060, true, "R");
    frames(g, "redJellyLegs", 1, 24, 24, 0xF06080, true, " ");
    frames(g, "question_mark", 1, 30, 70, 0x60D0FF, false, "?");
    // Walkers and their pieces.
    frames(g, "deathfly-normal_00", 1, 40, 40, 0x404040, false, "fly");
    for (int i = 1; i <= 8; ++i) particle(g + "deathFly_part" + std::to_string(i) + ".png", 8 + i, 0x505050);
    frames(g, "HotDog0001", 9, 30, 130, 0xD08040, false);
    frames(g, "Mine0001", 2, 30, 70, 0x606060, true, "m");
    for (int i = 1; i <= 3; ++i)
        particle(g + "hotDogParticles000" + std::to_string(i) + "_centred.png", 10 + 4 * i, 0xD08040);
    frames(g, "HungryEnemy0001", 3, 150, 150, 0xB05030, false, "H");
    frames(g, "ChestEnemy0001", 27, 75, 64, 0x8A5A20, true);  // 27 frames fit a texture page
    frames(g, "ArmadilloEnemy0001", 2, 80, 80, 0x9A8A70, true, "A");
    frames(g, "ArmadilloEnemyBottom", 1, 60, 24, 0x6A5A40, true, " ");
    // Bombs.
    frames(g, "FlyingJellyBomb", 1, 70, 70, 0x40C080, true, "FJ");
    frames(g, "FlyingJellyBombYellow", 1, 70, 70, 0xF0E040, true, "FJ");
    frames(g, "jellybomb", 1, 70, 70, 0x40B070, true, "JB");
    frames(g, "jellybombYellow", 1, 70, 70, 0xF0E040, true, "JB");
}

void generate(const std::string& out) {
    generateSkeletons(out);
    generateImages(out);
}

Generator registration("specialEnemies", generate);

}  // namespace
