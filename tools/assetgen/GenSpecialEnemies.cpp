// Placeholder art of the special enemies and their support objects: the
// skeletons of the hot dog, the hungry creature and the mimic chest, and the
// game pack's images ("art/sprites/generic/") of the crabs, fish, blobs,
// bombs, mines, the shield generator and the medic, with their particles.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "Figures.h"
#include "Generator.h"
#include "Placeholder.h"
#include "Sheets.h"
#include "SkeletonSpec.h"
#include "platform/Bitmap.h"

namespace gen_special_enemies {

// A creature standing on its origin (the feet), about `height` units tall.
SkeletonSpec creatureSkeleton(const std::string& name, double width, double height, std::uint32_t body,
                      std::vector<AnimationSpec> animations) {
    // Every pivot and part size is a fraction of width and height, so one recipe fits any
    // creature: at height 130 the body bone sits at 13 and the top bone at 71.5. The skeleton's
    // own size adds 40 to each, giving 80 by 170 for a 40 by 130 creature. XOR with 0x303030
    // derives the top's colour from the body's, turning 0xD08040 into 0xE0B070. Designated
    // initialisers have to stay in the order the struct declares its fields.
    return SkeletonSpec{
        .name = name,
        .width = width + 40,
        .height = height + 40,
        .bones = {{"body", "", 0, height * 0.1, Motion::Bob, 4},
                  {"top", "body", 0, height * 0.55, Motion::Sway, 12},
                  {"feet", "", 0, 0, Motion::Sway, 10}},
        .parts = {{"feet", "feet", {"feet"}, 0x4A3A2A, width * 0.8, height * 0.15, 0, height * 0.07, "", Shape::Legs},
                  {"body", "body", {"body"}, body, width, height * 0.55, 0, height * 0.3, "", Shape::Oval},
                  {"top", "top", {"top"}, body ^ 0x303030, width * 0.9, height * 0.3, 0, height * 0.15, "",
                   Shape::Creature}},
        .animations = std::move(animations),
    };
}

// The root is joined to the folder by plain concatenation, so it has to end in a slash already.
void generateSkeletons(const std::string& out) {
    const std::string folder = out + "art/sprites/animated/";
    writePlaceholderSkeleton(creatureSkeleton("hotdog", 40, 130, 0xD08040,
                                      {{"walking", 0.6}, {"poop", 1.5}, {"afterPoop", 0.5}, {"panick", 0.4}}),
                             folder);
    writePlaceholderSkeleton(creatureSkeleton("hotdogdog", 150, 150, 0xB05030,
                                      {{"animation", 2.0},
                                       {"wakeUp", 0.5},
                                       {"run", 0.5},
                                       {"eat", 0.4},
                                       {"eatIdle", 1.0},
                                       {"eatHit", 0.3}}),
                             folder);
    // Animation names are plain strings set per skeleton: this one has "wakeup" and "running"
    // where the hungry creature has "wakeUp" and "run". Making them uniform would change the names
    // that are written out.
    writePlaceholderSkeleton(creatureSkeleton("evilChest", 80, 64, 0x8A5A20,
                                      {{"animation", 1.5},
                                       {"wakeup", 0.5},
                                       {"lick", 0.8},
                                       {"running", 0.4},
                                       {"flip", 0.5},
                                       {"hit", 0.3}}),
                             folder);
}

// Each strip call passes a base name, a frame count, a frame size and a painter that receives the
// frame's index counted from 0. Within a painter later shapes cover earlier ones, so the order of
// the calls matters.
void generateImages(const std::string& out) {
    using namespace placeholder;
    const std::string g = out + "art/sprites/generic/";
    // Support objects: the shield generator (a dish, lit in its second
    // frame), its link and shield, and the medic with a red cross.
    strip(g, "ShieldGenerator0001", 2, 80, 80, true, [](Bitmap& f, int i, double) {
        outlinedBox(f, 24, 50, 32, 28, 6, 0x305A80, 3);
        outlinedEllipse(f, 40, 34, 32, 20, 0x40A0E0, 3);
        if (i == 1) softDot(f, 40, 30, 16, 0xC0F0FF, 1);
    });
    strip(g, "ShieldLink", 1, 50, 10, true, [](Bitmap& f, int, double) { line(f, 2, 5, 48, 5, 5, argb(0x80E0FF, 0xC0)); });
    strip(g, "shield", 1, 70, 70, true, [](Bitmap& f, int, double) {
        ellipse(f, 35, 35, 34, 34, argb(0x60C0FF, 0x60));
        ellipse(f, 35, 35, 30, 30, argb(0x60C0FF, 0x30));
    });
    strip(g, "PirateWitchDoctor0001", 3, 70, 80, true, [](Bitmap& f, int i, double) {
        // The figure sinks two units per frame while the box with the cross stays where it is.
        person(f, {10, 2.0 + i * 2, 50, 76}, 0x60A040, -1);
        outlinedBox(f, 52, 30, 16, 16, 3, 0xF0F0F0, 1.5);
        // Both bars are centred on (60, 38), the middle of the 16 by 16 box that starts at (52,
        // 30).
        f.fillRect({58, 33, 4, 10}, argb(0xE02020));
        f.fillRect({55, 36, 10, 4}, argb(0xE02020));
    });
    // Crawlers, swimmers and blobs.
    // The wall crab cannot be hurt: not the red of the crabs a sword fells but
    // a domed shell of riveted steel plates with a studded ridge, under which
    // only its legs and two small eyes show.
    strip(g, "WallCrab", 1, 44, 36, true, [](Bitmap& f, int, double) {
        const std::uint32_t steel = 0x8090A8;
        // The angle of -1.5708, minus a quarter turn, points the first spike up because y grows
        // downwards. The studs come before the shell so that it hides their lower halves.
        polygon(f, starPoints(22, 9, 6, 2.5, 3, -1.5708), argb(0x3A4250));
        for (int side : {-1, 1}) polygon(f, starPoints(22 + side * 10, 12, 5, 2, 3, -1.5708), argb(0x3A4250));
        outlinedEllipse(f, 22, 25, 20, 15, steel, 2.5);
        // Clearing the rows from 27 down cuts the ellipse into a dome. This has to follow the
        // shell and precede the legs and eyes, which are drawn in the cleared rows.
        f.fillRect({2, 27, 40, 9}, 0);
        // The rim line covers the straight edge left by the cut.
        line(f, 3, 26, 41, 26, 3, argb(rimOf(steel)));
        line(f, 15, 12, 13, 25, 2, argb(shade(steel, 0.6)));
        line(f, 29, 12, 31, 25, 2, argb(shade(steel, 0.6)));
        ellipse(f, 16, 16, 5, 2.5, argb(shade(steel, 1.35)));
        for (double rx : {7.0, 22.0, 37.0}) ellipse(f, rx, 22, 1.6, 1.6, argb(0xE8EEF6));
        // Each leg starts further out than the last and splays outwards: on the right they run
        // from x 29 to 35, 33 to 38.5 and 37 to 42, mirrored on the left, which keeps them inside
        // the 44-wide frame.
        for (int side : {-1, 1})
            for (int k = 0; k < 3; ++k)
                outlinedLine(f, 22 + side * (7 + k * 4), 27, 22 + side * (13 + k * 3.5), 34, 3.5, 0x3A4250, 1);
        eye(f, 18, 29, 2.5, 0);
        eye(f, 26, 29, 2.5, 0);
    });
    strip(g, "PurpleMonster0001", 3, 160, 160, true, [](Bitmap& f, int i, double) {
        // The top drops by 4 per frame and the height shrinks by the same 4, so the bottom edge
        // stays at 156 and the monster squashes without leaving the ground.
        creature(f, {8, 8.0 + i * 4, 144, 148 - i * 4.0}, 0x8040C0, -1, 1);
    });
    strip(g, "purpleblob0001", 3, 50, 50, true,
          [](Bitmap& f, int i, double) { creature(f, {2, 4.0 + i * 2, 46, 44 - i * 2.0}, 0xA060E0, -1); });
    strip(g, "purpleblobSmoke", 1, 30, 30, true, [](Bitmap& f, int, double) { softDot(f, 15, 15, 15, 0xC0A0E0, 0.8); });
    // The three particles differ in size (14, 18 and 22 square), so each gets its own bitmap and
    // is saved by itself instead of as frames of one strip.
    for (int i = 1; i <= 3; ++i) {
        Bitmap b(10 + 4 * i, 10 + 4 * i, 0);
        softDot(b, b.width() / 2.0, b.height() / 2.0, b.width() / 2.0, 0x9050D0, 1);
        savePng(b, g + numbered("purpleBlobParticle", i) + "_centred.png");
    }
    // The puffer fish swelling over three frames.
    strip(g, "PufferFish0001", 3, 90, 90, true, [](Bitmap& f, int i, double) {
        // The body radius goes 26, 34, 42. The star is drawn first and reaches 8 further, so only
        // the spike tips show around the body.
        const double r = 26 + i * 8;
        polygon(f, starPoints(45, 45, r + 8, r, 16), argb(0xB09020));
        creature(f, {45 - r, 45 - r, 2 * r, 2 * r}, 0xE0C040, -1);
    });
    strip(g, "pouncerEye", 1, 16, 16, true, [](Bitmap& f, int, double) { eye(f, 8, 8, 7, 0); });
    // The jellyfish: bells and tails, blue and red.
    strip(g, "PatrollingFish", 1, 50, 50, true, [](Bitmap& f, int, double) { ghost(f, {3, 3, 44, 44}, 0x60C0E0, 0); });
    strip(g, "PatrollingFishTail", 1, 24, 24, true, [](Bitmap& f, int, double) { softDot(f, 12, 12, 11, 0x80D0F0, 1); });
    strip(g, "redJellyHead", 1, 50, 50, true, [](Bitmap& f, int, double) { ghost(f, {3, 3, 44, 44}, 0xE04060, 0); });
    strip(g, "redJellyLegs", 1, 24, 24, true, [](Bitmap& f, int, double) { softDot(f, 12, 12, 11, 0xF06080, 1); });
    // The hiding enemy's question mark: a hook and a dot, drawn as shapes.
    strip(g, "question_mark", 1, 30, 70, false, [](Bitmap& f, int, double) {
        // The predicate keeps a ring between radii 6 and 13 around (15, 16) and drops its lower
        // left quarter: (25, 16) is painted, while (8, 23) lies in the ring but is skipped.
        paint(f, 2, 2, 28, 40, argb(0x60D0FF), [](double x, double y) {
            const double d = std::hypot(x - 15, y - 16);
            return d <= 13 && d >= 6 && !(x < 15 && y > 16);
        });
        // The stem starts at y 26, above the ring's lowest point at 29, so the two join without a
        // gap.
        outlinedBox(f, 12, 26, 7, 20, 2, 0x60D0FF, 1);
        outlinedEllipse(f, 15, 59, 6, 6, 0x60D0FF, 1.5);
    });
    // Walkers and their pieces.
    strip(g, "deathfly-normal_00", 1, 40, 40, false, [](Bitmap& f, int, double) {
        wing(f, {4, 2, 16, 12}, 0xD0D8E0);
        wing(f, {20, 2, 16, 12}, 0xD0D8E0);
        creature(f, {6, 10, 28, 28}, 0x404040, 1, 1);
    });
    for (int i = 1; i <= 8; ++i) {
        // Shards grow from 9 to 16 square, and the triangle's corners follow the bitmap's size, so
        // each shard fills its own image.
        Bitmap b(8 + i, 8 + i, 0);
        outlinedPolygon(b, {{1, b.height() * 0.6}, {b.width() * 0.5, 1.0}, {b.width() - 1.0, b.height() - 1.0}}, 0x505050, 1);
        savePng(b, g + "deathFly_part" + std::to_string(i) + ".png");
    }
    // The hot dog walking through nine frames, and its mines.
    strip(g, "HotDog0001", 9, 30, 130, false, [](Bitmap& f, int i, double) {
        // The bob repeats every four frames (0, 2.8, 4, 2.8), so the ninth frame has the same pose
        // as the first.
        const double bob = std::abs(std::sin(i * M_PI / 4)) * 4;
        outlinedBox(f, 4, 14 + bob, 22, 104, 11, 0xD08040, 2);
        eye(f, 18, 30 + bob, 4, 1);
        // The legs start at 118, where the body ends at its highest, so the sinking body overlaps
        // them and never parts from them. The feet alternate between wide and narrow on odd and
        // even frames.
        line(f, 10, 118, 6 + (i % 2) * 6, 128, 3, argb(0x5A3010));
        line(f, 20, 118, 24 - (i % 2) * 6, 128, 3, argb(0x5A3010));
    });
    strip(g, "Mine0001", 2, 30, 70, true, [](Bitmap& f, int i, double) {
        outlinedEllipse(f, 15, 50, 13, 13, 0x606060, 2);
        line(f, 15, 37, 15, 20, 2, argb(0x404040));
        // Only the lamp differs between the two frames, dull first and then bright.
        ellipse(f, 15, 18, 4, 4, argb(i == 0 ? 0x802020 : 0xFF4040));
    });
    for (int i = 1; i <= 3; ++i) {
        Bitmap b(10 + 4 * i, 10 + 4 * i, 0);
        softDot(b, b.width() / 2.0, b.height() / 2.0, b.width() / 2.0, 0xD08040, 1);
        savePng(b, g + numbered("hotDogParticles", i) + "_centred.png");
    }
    strip(g, "HungryEnemy0001", 3, 150, 150, false, [](Bitmap& f, int i, double) {
        creature(f, {6, 10, 138, 134}, 0xB05030, -1, i == 2 ? 1 : 0);
        // The dark mouth appears from the second frame on, and the third also changes the
        // creature's last argument, so all three frames differ.
        if (i >= 1) polygon(f, {{20, 100}, {70, 90}, {50, 130}}, argb(0x5A1A1A));
    });
    // The mimic chest: 27 frames of its lid opening and shutting on teeth.
    strip(g, "ChestEnemy0001", 27, 75, 64, true, [](Bitmap& f, int, double t) {
        chest(f, whole(f), false);
        // The gape is 0 at t 0 and 1 and peaks at 10 halfway.
        const double gape = std::sin(t * M_PI) * 10;
        // Below a gape of 1 the cast to int would give a mouth of no height, so the chest is left
        // shut. At 6.5 the mouth is 6 high and the teeth 3.9 long.
        if (gape > 1) {
            f.fillRect({6, 22, 63, static_cast<int>(gape)}, argb(0x3A0A0A));
            for (int k = 0; k < 5; ++k) polygon(f, {{10.0 + k * 12, 22}, {18.0 + k * 12, 22}, {14.0 + k * 12, 22 + gape * 0.6}}, argb(0xFFFFFF));
        }
    });
    strip(g, "ArmadilloEnemy0001", 2, 80, 80, true, [](Bitmap& f, int i, double) {
        if (i == 0) {
            animal(f, {4, 20, 72, 56}, 0x9A8A70);
        } else {
            outlinedEllipse(f, 40, 44, 34, 32, 0x9A8A70, 3);
            // The bands fall at x 27, 40 and 53, and their ends stay within the curled ball's
            // outline.
            for (int k = 1; k < 4; ++k) line(f, 14 + k * 13, 18, 14 + k * 13, 70, 2, argb(0x6A5A40));
        }
    });
    strip(g, "ArmadilloEnemyBottom", 1, 60, 24, true, [](Bitmap& f, int, double) { outlinedEllipse(f, 30, 12, 29, 11, 0x6A5A40, 2); });
    // The jelly bombs: wobbly green or yellow bombs with a fuse spark.
    for (const char* name : {"FlyingJellyBomb", "FlyingJellyBombYellow", "jellybomb", "jellybombYellow"}) {
        // Colour and wings are read from the name itself, so a new variant needs "Yellow" in it to
        // be yellow and a capital F in front to get wings.
        const bool yellow = std::string(name).find("Yellow") != std::string::npos;
        const bool flying = name[0] == 'F';
        // The painter captures the loop's locals by reference, so it is valid only while this
        // iteration runs.
        strip(g, name, 1, 70, 70, true, [&](Bitmap& f, int, double) {
            if (flying) {
                wing(f, {2, 8, 26, 16});
                wing(f, {42, 8, 26, 16});
            }
            outlinedEllipse(f, 35, 40, 26, 24, yellow ? 0xF0E040 : 0x40C080, 3);
            ellipse(f, 27, 32, 7, 5, argb(0xFFFFFF, 0x80));
            softDot(f, 35, 12, 8, 0xFFE070, 1);
        });
    }
}

void generate(const std::string& out) {
    generateSkeletons(out);
    generateImages(out);
}

// Constructed during static initialisation, this object hands over the generator's name and
// function without a call from elsewhere. The enclosing namespace keeps this generate apart from
// functions of the same name in other generators.
Generator registration("specialEnemies", generate);

}  // namespace gen_special_enemies
