// Placeholder art of the objects that carry or launch bodies: platforms and
// their rails, the move block, the conveyor belt, zip line, vine, trampoline,
// grapple point, toaster, slime, the security camera with its lights, the
// spark they shed ("art/sprites/generic/") and the training dummy's skeleton
// "testdummies".
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "Figures.h"
#include "Generator.h"
#include "Placeholder.h"
#include "Sheets.h"
#include "SkeletonSpec.h"
#include "platform/Bitmap.h"

namespace gen_traversal {

constexpr std::uint32_t OPAQUE = 0xFF000000;

// The conveyor belt's image: one cell wide; the chevrons' spacing divides it.
constexpr int BELT_WIDTH = 80;
constexpr int BELT_HEIGHT = 24;
constexpr int CHEVRON_SPACING = 40;

// A stretched rope or rail: dark edges and arrow heads pointing to the right
// (the image's own x direction), so its direction shows however it is turned.
void rope(const std::string& path, int width, int height, std::uint32_t rgb) {
    Bitmap bitmap(width, height, 0);
    placeholder::outlinedBox(bitmap, {0, 0, width, height}, rgb);
    const std::uint32_t mark = OPAQUE | 0xFFFFFF;
    for (int head = width / 4; head < width; head += width / 4) {
        for (int i = 0; i < height / 2; ++i) {
            bitmap.setPixel(head - i, i, mark);
            bitmap.setPixel(head - i, height - 1 - i, mark);
        }
    }
    placeholder::savePng(bitmap, path);
}

// A light cone pointing down its image, fading away from the lamp.
void cone(const std::string& path, std::uint32_t rgb) {
    const int width = 80, height = 60;
    Bitmap bitmap(width, height, 0);
    for (int yy = 0; yy < height; ++yy) {
        const int half = 6 + yy * (width / 2 - 6) / height;
        const std::uint32_t alpha = static_cast<std::uint32_t>(200 - yy * 150 / height);
        bitmap.fillRect({width / 2 - half, yy, 2 * half, 1}, (alpha << 24) | rgb);
    }
    placeholder::savePng(bitmap, path);
}

// The trampoline's frame, drawn as it throws to the right (the image's x is
// its throw; the game turns it to the throw's direction, so the usual one,
// thrown straight up, stands on its legs): the rope, drawn over it by the
// game, runs across the image's middle from one spring to the other, 40
// pixels either side; behind it, away from the throw, the blue net, a red
// post under each spring and the yellow bar they stand on. Bright colours
// that no ground or scenery of the forest has, so it reads as the thing to
// jump on.
void trampolineFrame(const std::string& path) {
    using namespace placeholder;
    const int width = 104, height = 116;
    const double cx = width / 2.0, cy = height / 2.0;
    const double ropeLeft = cy - 40, ropeRight = cy + 40;
    Bitmap frame(width, height, 0);
    // The bar it stands on, and the net's skirt between the posts.
    outlinedBox(frame, 4, ropeLeft - 12, 12, ropeRight - ropeLeft + 24, 4, 0xF2C230, 3);
    outlinedBox(frame, 14, ropeLeft + 2, cx - 18, ropeRight - ropeLeft - 4, 4, 0x2A66D8, 3);
    for (double across = ropeLeft + 10; across < ropeRight - 4; across += 14)
        line(frame, 18, across, cx - 8, across + 6, 3, argb(0xBFD8FF, 0xC0));
    // A post under each spring.
    for (double end : {ropeLeft, ropeRight}) {
        outlinedBox(frame, 8, end - 6, cx - 6, 12, 4, 0xE03C3C, 3);
        // The spring: a yellow coil at the post's head, holding the rope.
        for (double turn = 0; turn < 3; ++turn)
            line(frame, cx - 10 + turn * 5, end - 7, cx - 7 + turn * 5, end + 7, 3, argb(0xF2C230));
        outlinedEllipse(frame, cx, end, 6, 6, 0xF2C230, 2);
    }
    // The net itself, taut along the rope's line.
    outlinedBox(frame, cx - 7, ropeLeft + 6, 9, ropeRight - ropeLeft - 12, 3, 0x4A9AFF, 2);
    savePng(frame, path);
}

void generateImages(const std::string& out) {
    using namespace placeholder;
    const std::string g = out + "art/sprites/generic/";
    Bitmap plank(42, 24, 0);
    outlinedBox(plank, 0, 0, 42, 24, 4, 0x9A7A4A, 2);
    savePng(plank, g + "Platform_centred.png");
    Bitmap end(40, 24, 0);
    outlinedBox(end, 0, 0, 40, 24, 10, 0x6A4A2A, 2);
    savePng(end, g + "PlatformEnd_centred.png");
    // The moving platform: a plank deck a person stands on, on a dark iron
    // frame. A rider's feet sink 8 px into the collision box from its top,
    // the image's top row, so the deck's light top edge runs there.
    Bitmap moving(90, 58, 0);
    outlinedPolygon(moving, {{8, 24}, {82, 24}, {66, 46}, {24, 46}}, 0x4A4E5A, 2);
    line(moving, 14, 27, 45, 44, 3, argb(0x2A2C34));
    line(moving, 76, 27, 45, 44, 3, argb(0x2A2C34));
    outlinedEllipse(moving, 45, 48, 8, 8, 0x6A6E7A, 2);
    outlinedBox(moving, 0, 4, 90, 22, 3, 0x8A5A30, 2);
    roundBox(moving, 2, 5, 86, 5, 1, argb(0xE8C890));
    roundBox(moving, 2, 21, 86, 3, 1, argb(0x5A3818));
    for (double seam : {23.0, 45.0, 67.0}) line(moving, seam, 10, seam, 21, 1.5, argb(0x4A2E14));
    for (double rivet : {7.0, 34.0, 56.0, 83.0}) ellipse(moving, rivet, 16, 2, 2, argb(0xC8C8C0));
    savePng(moving, g + "MovingPlatform_centred.png");
    rope(g + "saw_track_centred.png", 64, 10, 0x505560);
    Bitmap joint(20, 20, 0);
    outlinedEllipse(joint, 10, 10, 10, 10, 0x303540, 2);
    savePng(joint, g + "saw_track_joint_centred.png");
    // The timed block: a purple block with a clock face.
    Bitmap timed(90, 90, 0);
    outlinedBox(timed, 0, 0, 90, 90, 10, 0xB050C0, 4);
    outlinedEllipse(timed, 45, 45, 26, 26, 0xF0E8F8, 3);
    line(timed, 45, 45, 45, 27, 4, argb(0x3A2040));
    line(timed, 45, 45, 58, 50, 4, argb(0x3A2040));
    savePng(timed, g + "timeBlock_centred.png");
    // The belt is a strip of floor: its top edge is the walking surface (the
    // belt draws over the top of the ground tile under it), a steel lip over
    // the dark belt and its rollers. It is one cell wide, so a run of belts
    // joins into one band. Chevrons point the way the belt carries (the
    // image's own x direction: a belt that carries left is drawn mirrored);
    // they move a third of their spacing per frame and wrap at the cell's
    // edges, so they run on across the run of belts.
    strip(g, "ConveyorBelt0001", 3, BELT_WIDTH, BELT_HEIGHT, false, [](Bitmap& frame, int i, double) {
        frame.fillRect({0, 0, BELT_WIDTH, 2}, OPAQUE | 0xE4E8EC);
        frame.fillRect({0, 2, BELT_WIDTH, 2}, OPAQUE | 0x9CA0A6);
        frame.fillRect({0, 4, BELT_WIDTH, 14}, OPAQUE | 0x2A2A2E);
        frame.fillRect({0, 18, BELT_WIDTH, 6}, OPAQUE | 0x16161A);
        const int shift = (i * CHEVRON_SPACING + 1) / 3;
        for (int y = 5; y < 17; ++y) {
            const int lean = std::abs(2 * y - 21) * 3 / 5;
            for (int x = 0; x < BELT_WIDTH; ++x) {
                const int u = ((x - shift) % CHEVRON_SPACING + CHEVRON_SPACING) % CHEVRON_SPACING;
                if (u >= 18 - lean && u < 26 - lean) frame.setPixel(x, y, OPAQUE | 0xF0C830);
            }
        }
        for (int roller = BELT_WIDTH / 8; roller < BELT_WIDTH; roller += BELT_WIDTH / 4)
            ellipse(frame, roller, 20.5, 3, 3, argb(0x6A7078));
    });
    // The zip line's pulley and the vine's knot and grip.
    Bitmap pulley(40, 40, 0);
    outlinedEllipse(pulley, 20, 20, 19, 19, 0xC0C0C0, 3);
    ellipse(pulley, 20, 20, 6, 6, argb(0x505058));
    savePng(pulley, g + "ZipLine_centred.png");
    Bitmap knot(40, 40, 0);
    cloud(knot, {2, 6, 36, 30}, 0x4A7A2A);
    savePng(knot, g + "VineBase_centred.png");
    Bitmap grip(40, 40, 0);
    outlinedEllipse(grip, 20, 20, 16, 16, 0x7AC04A, 3);
    savePng(grip, g + "VineGrab_centred.png");
    rope(g + "Vine_centred.png", 40, 10, 0x3A8A2A);
    trampolineFrame(g + "Trampoline_centred.png");
    strip(g, "GrapplePoint0001", 2, 30, 30, true, [](Bitmap& f, int i, double) {
        if (i == 1) softDot(f, 15, 15, 15, 0xFFF0A0, 1);
        outlinedEllipse(f, 15, 15, 11, 11, 0xE0B030, 3);
        ellipse(f, 15, 15, 4, 4, argb(0x5A4010));
    });
    strip(g, "toaster0001", 2, 60, 50, true, [](Bitmap& f, int i, double) {
        if (i == 1) outlinedBox(f, 16, 0, 28, 20, 4, 0xD8A050, 2);
        outlinedBox(f, 2, 12, 56, 38, 10, 0xC0C8D0, 3);
        f.fillRect({14, 14, 32, 4}, argb(0x303038));
    });
    Bitmap slime(80, 40, 0);
    slime.fillRect({0, 10, 80, 30}, 0xC040C040);
    savePng(slime, g + "slime_0001_centred.png");
    Bitmap frame(80, 80, 0);
    outlinedBox(frame, 0, 0, 80, 80, 8, 0xC0A070, 4);
    line(frame, 10, 10, 70, 70, 5, argb(0x8A6A3A));
    line(frame, 70, 10, 10, 70, 5, argb(0x8A6A3A));
    savePng(frame, g + "Rig_centred.png");
    strip(g, "camera0001", 2, 60, 30, true, [](Bitmap& f, int i, double) {
        outlinedBox(f, 4, 4, 44, 22, 4, 0x707880, 2);
        outlinedBox(f, 46, 8, 12, 14, 2, 0x505860, 2);
        ellipse(f, 14, 15, 4, 4, argb(i == 0 ? 0x40E060 : 0xFF3030));
    });
    cone(g + "camera_light_centred.png", 0xF0F0A0);
    cone(g + "camera_light_active_centred.png", 0xF03030);
    cone(g + "camera_light_good_centred.png", 0x30F060);
    strip(g, "BombSparkParticle", 14, 12, 12, true,
          [](Bitmap& f, int, double t) { softDot(f, 6, 6, 6 - 3 * t, mix(0xFFF4A0, 0xF08020, t), 1 - 0.7 * t); });
}

void generateSkeleton(const std::string& out) {
    // The training dummy: a post with a sack body and a head; "smacked"
    // swings it hard.
    const SkeletonSpec dummy{
        .name = "testdummies",
        .width = 90,
        .height = 170,
        .bones = {{"post", "", 0, 0, Motion::Still, 0},
                  {"body", "post", 0, 60, Motion::Sway, 8},
                  {"head", "body", 0, 70, Motion::Sway, 12}},
        .parts = {{"post", "post", {"post"}, 0x6A4A2A, 16, 70, 0, 35, ""},
                  {"body", "body", {"body"}, 0xD0B070, 70, 80, 0, 30, "", Shape::Torso},
                  {"head", "head", {"head"}, 0xE0C890, 50, 45, 0, 20, "", Shape::Oval}},
        .animations = {{"animation", 1.2}, {"animation2", 1.6}, {"animation3", 0.9}, {"smacked", 0.4}},
    };
    writePlaceholderSkeleton(dummy, out + "art/sprites/animated/");
}

void generate(const std::string& out) {
    generateImages(out);
    generateSkeleton(out);
}

Generator registration("traversal", generate);

}  // namespace gen_traversal
