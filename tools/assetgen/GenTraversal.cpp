// Placeholder art of the objects that carry or launch bodies: platforms and
// their rails, the move block, the conveyor belt, zip line, vine, trampoline,
// grapple point, toaster, slime, the security camera with its lights, the
// spark they shed ("art/sprites/generic/") and the training dummy's skeleton
// "testdummies".
#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "Generator.h"
#include "Placeholder.h"
#include "SkeletonSpec.h"
#include "platform/Bitmap.h"

namespace {

constexpr std::uint32_t OPAQUE = 0xFF000000;

// A strip of outlined, numbered frames ("<name>_<n>x1.png"), centred when
// asked; `decorate` draws on each frame after its box.
template <class Decorate>
void strip(const std::string& folder, const std::string& name, int count, int width, int height, std::uint32_t rgb,
           bool centred, Decorate decorate) {
    Bitmap all(width * count, height, 0);
    for (int i = 0; i < count; ++i) {
        Bitmap frame(width, height, 0);
        placeholder::outlinedBox(frame, {0, 0, width, height}, rgb);
        decorate(frame, i);
        if (count > 1) placeholder::label(frame, std::to_string(i + 1), std::max(8, height / 2), width / 2, height / 2);
        all.copyPixels(frame, {0, 0, width, height}, i * width, 0);
    }
    placeholder::savePng(all, folder + name + (count > 1 ? "_" + std::to_string(count) + "x1" : "") +
                                  (centred ? "_centred" : "") + ".png");
}

void plain(const std::string& folder, const std::string& name, int count, int width, int height, std::uint32_t rgb,
           bool centred) {
    strip(folder, name, count, width, height, rgb, centred, [](Bitmap&, int) {});
}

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

void generateImages(const std::string& out) {
    const std::string g = out + "art/sprites/generic/";
    placeholder::writeBox(g + "Platform_centred.png", 42, 24, 0x9A7A4A, "");
    placeholder::writeBox(g + "PlatformEnd_centred.png", 40, 24, 0x6A4A2A, "");
    placeholder::writeBox(g + "MovingPlatform_centred.png", 90, 58, 0x5A8AB0, "MOVE");
    rope(g + "saw_track_centred.png", 64, 10, 0x505560);
    placeholder::writeBox(g + "saw_track_joint_centred.png", 20, 20, 0x303540, "");
    placeholder::writeBox(g + "timeBlock_centred.png", 90, 90, 0xB050C0, "HOP");
    strip(g, "ConveyorBelt0001", 3, 90, 20, 0x404040, false, [](Bitmap& frame, int i) {
        // Stripes that move one third of their spacing per frame.
        for (int sx = 2 + i * 10; sx < 88; sx += 30) frame.fillRect({sx, 4, 8, 12}, OPAQUE | 0xE0C040);
    });
    placeholder::writeBox(g + "ZipLine_centred.png", 40, 40, 0xC0C0C0, "Z");
    placeholder::writeBox(g + "VineBase_centred.png", 40, 40, 0x4A7A2A, "V");
    placeholder::writeBox(g + "VineGrab_centred.png", 40, 40, 0x7AC04A, "");
    rope(g + "Vine_centred.png", 40, 10, 0x3A8A2A);
    placeholder::writeBox(g + "Trampoline_centred.png", 80, 40, 0xC06030, "");
    plain(g, "GrapplePoint0001", 2, 30, 30, 0xE0B030, true);
    plain(g, "toaster0001", 2, 60, 50, 0xC0C8D0, true);
    Bitmap slime(80, 40, 0);
    slime.fillRect({0, 10, 80, 30}, 0xC040C040);
    placeholder::savePng(slime, g + "slime_0001_centred.png");
    placeholder::writeBox(g + "Rig_centred.png", 80, 80, 0xC0A070, "");
    plain(g, "camera0001", 2, 60, 30, 0x707880, true);
    cone(g + "camera_light_centred.png", 0xF0F0A0);
    cone(g + "camera_light_active_centred.png", 0xF03030);
    cone(g + "camera_light_good_centred.png", 0x30F060);
    plain(g, "BombSparkParticle", 14, 12, 12, 0xF0D040, true);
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
                  {"body", "body", {"body"}, 0xD0B070, 70, 80, 0, 30, "dummy"},
                  {"head", "head", {"head"}, 0xE0C890, 50, 45, 0, 20, ""}},
        .animations = {{"animation", 1.2}, {"animation2", 1.6}, {"animation3", 0.9}, {"smacked", 0.4}},
    };
    writePlaceholderSkeleton(dummy, out + "art/sprites/animated/");
}

void generate(const std::string& out) {
    generateImages(out);
    generateSkeleton(out);
}

Generator registration("traversal", generate);

}  // namespace
