// The loading screen of texture-pack building: two full-stage pictures shown
// in turn and the progress bar that grows along the bottom edge.
#include <cmath>
#include <string>

#include "Generator.h"
#include "Placeholder.h"
#include "platform/Bitmap.h"

namespace gen_loading {

constexpr int WIDTH = 1920;
constexpr int HEIGHT = 1080;

// A dark picture with a pattern of its own and a framed panel in the middle,
// so the two pictures are told apart at a glance.
Bitmap loadingPicture(int number) {
    const std::uint32_t base = number == 1 ? 0xFF101A30 : 0xFF24122C;
    const std::uint32_t pattern = number == 1 ? 0xFF1C2C4C : 0xFF3A1E46;
    const std::uint32_t panel = number == 1 ? 0xFF2E5C8A : 0xFF8A3E6E;
    Bitmap bitmap(WIDTH, HEIGHT, base);
    for (int y = 0; y < HEIGHT; ++y) {
        for (int x = 0; x < WIDTH; ++x) {
            // Picture 1: diagonal stripes; picture 2: a grid of dots.
            bool on = number == 1 ? ((x + y) / 40) % 2 == 0
                                  : std::hypot((x % 80) - 40.0, (y % 80) - 40.0) < 14;
            if (on) bitmap.setPixel(x, y, pattern);
        }
    }
    bitmap.fillRect({560, 390, 800, 300}, 0xFFE8E0C8);
    bitmap.fillRect({576, 406, 768, 268}, panel);
    // The picture's number as a row of blocks.
    for (int i = 0; i < number; ++i) bitmap.fillRect({940 - (number - 1) * 40 + i * 80, 500, 40, 80}, 0xFFE8E0C8);
    return bitmap;
}

Bitmap loadingBar() {
    Bitmap bitmap(WIDTH, 32, 0xFFF0A030);
    bitmap.fillRect({0, 0, WIDTH, 6}, 0xFFFFD890);
    bitmap.fillRect({0, 26, WIDTH, 6}, 0xFFB06010);
    return bitmap;
}

void generate(const std::string& out) {
    placeholder::ScreenArt screen;
    using placeholder::savePng;
    savePng(loadingPicture(1), out + "art/loadingbarBG0001.png");
    savePng(loadingPicture(2), out + "art/loadingbarBG0002.png");
    savePng(loadingBar(), out + "art/loadingbar.png");
}

Generator g("loading", generate);

}  // namespace gen_loading
