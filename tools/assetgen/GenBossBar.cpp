// Placeholder images of the boss health bar in the overlay pack: the back
// plate and the frame are drawn turned a little, so they are placed by their
// centre ("_centred"); the fill is 456 pixels long and grows from its left end.
#include <cstdint>
#include <string>

#include "Generator.h"
#include "Placeholder.h"
#include "platform/Bitmap.h"

namespace {

constexpr std::uint32_t opaque(std::uint32_t rgb) { return 0xFF000000u | (rgb & 0xFFFFFFu); }

void generate(const std::string& out) {
    const std::string o = out + "art/overlay/";
    placeholder::savePng(Bitmap(480, 44, opaque(0x2A1A1A)), o + "bossHPBackBar_centred.png");
    placeholder::savePng(Bitmap(456, 28, opaque(0xC8302A)), o + "bossHPHealthBar.png");
    Bitmap frame(480, 44, 0);
    frame.fillRect({0, 0, 480, 6}, opaque(0xC8A060));
    frame.fillRect({0, 38, 480, 6}, opaque(0xC8A060));
    frame.fillRect({0, 0, 6, 44}, opaque(0xC8A060));
    frame.fillRect({474, 0, 6, 44}, opaque(0xC8A060));
    placeholder::savePng(frame, o + "bossHPFrame_centred.png");
}

Generator registration("bossbar", generate);

}  // namespace
