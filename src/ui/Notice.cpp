#include "ui/Notice.h"

#include <algorithm>

#include "app/Main.h"
#include "graphics/BitmapFont.h"
#include "graphics/Gfx.h"
#include "platform/DisplayObject.h"
#include "ui/Menu.h"

std::vector<Notice::Line> Notice::lines;

namespace {
// From the foot of the stage to the centre of the lowest line (above the
// title's start button), and from one line to the next, in stage pixels.
constexpr Float BOTTOM_MARGIN = 170;
constexpr Float LINE_STEP = 56;
constexpr Float PADDING = 24;
constexpr Float BAND_ALPHA = 0.7;
constexpr std::uint32_t BAND_COLOUR = 0x101018;
}  // namespace

void Notice::show(const std::string& text) {
    auto same = std::find_if(lines.begin(), lines.end(), [&](const Line& line) { return line.text == text; });
    if (same != lines.end()) lines.erase(same);
    lines.push_back(Line{text, SHOW_FRAMES});
    if (lines.size() > MAX_LINES) lines.erase(lines.begin(), lines.end() - MAX_LINES);
}

void Notice::update() {
    // A line raised before the menu font is loaded (at start-up) waits for it.
    if (!Menu::normalFont) return;
    for (Line& line : lines) line.timer -= 1;
    lines.erase(std::remove_if(lines.begin(), lines.end(), [](const Line& line) { return line.timer <= 0; }),
                lines.end());
}

void Notice::draw() {
    const auto& font = Menu::normalFont;
    if (!font || !Main::HUD_CANVAS || lines.empty()) return;
    const Int widthLimit = Main::STAGE_WIDTH - 2 * static_cast<Int>(PADDING) - 40;
    Float y = Main::STAGE_HEIGHT - BOTTOM_MARGIN;
    // The newest line is the lowest.
    for (auto it = lines.rbegin(); it != lines.rend(); ++it, y -= LINE_STEP) {
        const std::string text = font->maxWidth(it->text, widthLimit);
        const Float alpha = std::min<Float>(1, static_cast<Float>(it->timer) / FADE_FRAMES);
        const Float width = font->getWidth(text) + 2 * PADDING;
        const Float height = font->height + PADDING;
        Main::HUD_CANVAS->graphics.fillRect(Main::STAGE_HCENTRE - width / 2, y - height / 2, width, height,
                                            BAND_COLOUR, BAND_ALPHA * alpha);
        font->draw(text, Main::STAGE_HCENTRE, y, Gfx::CENTRED, alpha);
    }
}

void Notice::clear() { lines.clear(); }
