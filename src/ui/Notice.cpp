#include "ui/Notice.h"

#include <algorithm>

#include "app/Main.h"
#include "graphics/BitmapFont.h"
#include "graphics/Gfx.h"
#include "graphics/Tilesheets.h"
#include "platform/DisplayObject.h"
#include "ui/Button.h"
#include "ui/Menu.h"
#include "ui/Transition.h"

std::vector<Notice::Line> Notice::lines;

namespace {
// From the foot of the stage to the centre of the lowest line (above the
// title's start button), and the room between two lines' bands, in stage
// pixels.
constexpr Float BOTTOM_MARGIN = 170;
constexpr Float LINE_GAP = 8;
constexpr Float PADDING = 24;
constexpr Float BAND_ALPHA = 0.7;
constexpr std::uint32_t BAND_COLOUR = 0x101018;
// How far the lines move at a time while looking for a place that covers
// no menu entry, and the room kept around an entry.
constexpr Float SEARCH_STEP = 8;
constexpr Float ENTRY_MARGIN = 12;

// The text in rows no wider than `limit`, broken at spaces where it has
// them and inside a word only where a word alone is wider; nothing is left
// out.
std::vector<std::string> wrapped(const BitmapFont& font, const std::string& text, Int limit) {
    std::vector<std::string> rows;
    std::string rest = text;
    do {
        std::string row = font.maxWidth(rest, limit);
        // A character wider than the whole row still takes one.
        if (row.empty()) row = rest.substr(0, 1);
        rest.erase(0, row.size());
        while (!row.empty() && row.back() == ' ') row.pop_back();
        const std::size_t next = rest.find_first_not_of(' ');
        rest.erase(0, next == std::string::npos ? rest.size() : next);
        rows.push_back(std::move(row));
    } while (!rest.empty());
    return rows;
}

struct Box {
    Float left, top, right, bottom;
    bool overlaps(const Box& other) const {
        return left < other.right && other.left < right && top < other.bottom && other.top < bottom;
    }
};

// The entries of the menu's top layer, also those still waiting for their
// entrance: their box, grown by the room a text's full line takes beyond
// its half-height hit box and a margin.
std::vector<Box> shownEntries(const BitmapFont& font) {
    std::vector<Box> boxes;
    const Float grow = font.height / 4.0 + ENTRY_MARGIN;
    for (const auto& button : Menu::buttons) {
        if (!button || button->layer != 0) continue;
        const Float left = button->x + Gfx::alignX(button->alignment, button->width);
        const Float top = button->y + Gfx::alignY(button->alignment, button->height);
        boxes.push_back({left - grow, top - grow, left + button->width + grow, top + button->height + grow});
    }
    return boxes;
}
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
    // Nor does it run out behind a transition's strip or the loading screen
    // (which the strip takes away as it opens): the save made as a level is
    // left is followed by both.
    if (Transition::dir != Transition::NONE || Tilesheets::prerendering) return;
    for (Line& line : lines) line.timer -= 1;
    lines.erase(std::remove_if(lines.begin(), lines.end(), [](const Line& line) { return line.timer <= 0; }),
                lines.end());
}

void Notice::draw() {
    const auto& font = Menu::normalFont;
    if (!font || !Main::HUD_CANVAS || lines.empty()) return;
    const Int widthLimit = Main::STAGE_WIDTH - 2 * static_cast<Int>(PADDING) - 40;

    // The texts in rows, their bands' sizes, newest (lowest) first.
    struct Shown {
        std::vector<std::string> rows;
        Float width;
        Float height;
        Float alpha;
    };
    std::vector<Shown> shown;
    for (auto it = lines.rbegin(); it != lines.rend(); ++it) {
        std::vector<std::string> rows = wrapped(*font, it->text, widthLimit);
        Int widest = 0;
        for (const std::string& row : rows) widest = std::max(widest, font->getWidth(row));
        const Float height = static_cast<Float>(rows.size()) * font->height + PADDING;
        shown.push_back({std::move(rows), widest + 2 * PADDING, height,
                         std::min<Float>(1, static_cast<Float>(it->timer) / FADE_FRAMES)});
    }
    // Each band a gap above the one below it, so no band covers another's
    // text; `lowest` is the bottom of the newest band.
    auto bandAt = [&](std::size_t i, Float lowest) {
        Float bottom = lowest;
        for (std::size_t k = 0; k < i; ++k) bottom -= shown[k].height + LINE_GAP;
        return Box{Main::STAGE_HCENTRE - shown[i].width / 2, bottom - shown[i].height,
                   Main::STAGE_HCENTRE + shown[i].width / 2, bottom};
    };
    const std::vector<Box> entries = shownEntries(*font);
    auto coversAnEntry = [&](Float lowest) {
        for (std::size_t i = 0; i < shown.size(); ++i) {
            const Box band = bandAt(i, lowest);
            for (const Box& entry : entries) {
                if (band.overlaps(entry)) return true;
            }
        }
        return false;
    };

    // The usual place first (a one-row line centred there), then higher up
    // to the top of the stage, then lower down to its foot; where every
    // place covers one, the usual one.
    const Float oneRow = font->height + PADDING;
    const Float usual = Main::STAGE_HEIGHT - BOTTOM_MARGIN + oneRow / 2;
    Float stack = 0;
    for (const Shown& line : shown) stack += line.height + LINE_GAP;
    const Float highest = stack - LINE_GAP;
    const Float deepest = Main::STAGE_HEIGHT;
    Float lowest = usual;
    bool found = !coversAnEntry(usual);
    for (Float y = usual - SEARCH_STEP; !found && y >= highest; y -= SEARCH_STEP) {
        if (!coversAnEntry(y)) lowest = y, found = true;
    }
    for (Float y = usual + SEARCH_STEP; !found && y <= deepest; y += SEARCH_STEP) {
        if (!coversAnEntry(y)) lowest = y, found = true;
    }

    for (std::size_t i = 0; i < shown.size(); ++i) {
        const Box band = bandAt(i, lowest);
        Main::HUD_CANVAS->graphics.fillRect(band.left, band.top, band.right - band.left, band.bottom - band.top,
                                            BAND_COLOUR, BAND_ALPHA * shown[i].alpha);
        // Each row centred across the stage, the rows centred in the band.
        const Float firstRow = band.top + PADDING / 2 + font->height / 2.0;
        for (std::size_t r = 0; r < shown[i].rows.size(); ++r) {
            font->draw(shown[i].rows[r], Main::STAGE_HCENTRE, firstRow + static_cast<Float>(r) * font->height,
                       Gfx::CENTRED, shown[i].alpha);
        }
    }
}

void Notice::clear() { lines.clear(); }
