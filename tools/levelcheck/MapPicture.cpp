/*
 * Draws a LevelView as one bitmap: captions on top, the map with the route, objects and deaths in
 * the middle, and a legend below. The view is first installed into Map, and the tiles are then
 * read back through Map's own tests, so the picture shows the grid as the level starts. Marks are
 * chosen before the bitmap exists, because the number of different marks decides the legend's
 * height. After that the order of drawing is the layering: tiles, kill line, route, object marks,
 * deaths, and each may cover what came before.
 */
#include "levelcheck/MapPicture.h"

#include <cxxabi.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <map>
#include <typeinfo>

#include "app/Main.h"
#include "items/Coin.h"
#include "levelcheck/PixelFont.h"
#include "platform/Bitmap.h"
#include "world/GameObject.h"
#include "world/Map.h"
#include "world/Sprites.h"

namespace {

using Kind = LevelView::Kind;

// Lines of words above the map and in the legend.
constexpr int TEXT_SCALE = 2;
// The text is drawn at double size, so the 3 added here leaves 6 picture pixels between one line
// of words and the next.
constexpr int LINE = (PixelFont::HEIGHT + 3) * TEXT_SCALE;

// Gives the readable name of the object's dynamic class. The buffer from __cxa_demangle is
// allocated with malloc, so it must be released with std::free, and only after the name has been
// copied out. If demangling fails, the raw name is used and freeing the null pointer does nothing.
std::string className(const GameObject& object) {
    const char* mangled = typeid(object).name();
    int status = 0;
    char* plain = abi::__cxa_demangle(mangled, nullptr, nullptr, &status);
    std::string name = status == 0 && plain ? plain : mangled;
    std::free(plain);
    return name;
}

// The search is case-sensitive and finds the part anywhere in the text.
bool contains(const std::string& text, const char* part) { return text.find(part) != std::string::npos; }

// A thick line of squares from (x0, y0) to (x1, y1), in picture pixels.
void line(Bitmap& bitmap, Float x0, Float y0, Float x1, Float y1, std::uint32_t argb, int thickness = 2) {
    // Taking the longer of the two axes as the step count keeps neighbouring squares at most about
    // one pixel apart on either axis, so the line has no gaps. From (0, 0) to (10, 4) it takes 10
    // steps.
    const Float length = std::max(std::abs(x1 - x0), std::abs(y1 - y0));
    // At least one step, so a line of no length draws its square in place instead of dividing by
    // zero below.
    const int steps = std::max(1, toInt(std::ceil(length)));
    for (int i = 0; i <= steps; ++i) {
        const Float t = static_cast<Float>(i) / steps;
        bitmap.fillRect({toInt(std::lround(x0 + (x1 - x0) * t)) - thickness / 2,
                         toInt(std::lround(y0 + (y1 - y0) * t)) - thickness / 2, thickness, thickness},
                        argb);
    }
}

void cross(Bitmap& bitmap, int x, int y, int half) {
    // Both strokes go down in PAPER, 5 thick, before both in INK, 3 thick. That leaves a light
    // edge one pixel wide on each side, and the edge of one stroke never cuts through the ink of
    // the other.
    for (int outline = 1; outline >= 0; --outline) {
        const std::uint32_t colour = outline ? MapPicture::PAPER : MapPicture::INK;
        const int thick = outline ? 5 : 3;
        line(bitmap, x - half, y - half, x + half, y + half, colour, thick);
        line(bitmap, x - half, y + half, x + half, y - half, colour, thick);
    }
}

// A level pixel on the picture.
int px(Float levelX) { return toInt(std::lround(levelX * MapPicture::TILE / Map::TILE_SIZE)); }

}  // namespace

// The map's upper edge moves down by one LINE for each caption. Without captions one and a half
// margins remain above it.
int MapPicture::mapTop(std::size_t captions) { return MARGIN + static_cast<int>(captions) * LINE + MARGIN / 2; }

// Kinds with a fixed letter are settled in the switch; the rest are judged by the object's class.
// Letters are not unique: a console and a chest both use 'C' and are told apart by colour, so a
// new mark needs its own pair of letter and colour.
MapPicture::Mark MapPicture::markOf(const LevelView::Thing& thing) {
    Mark mark;
    mark.name = LevelView::kindName(thing.kind);
    switch (thing.kind) {
        case Kind::ENTRANCE: mark = {'@', WAY, mark.name}; return mark;
        case Kind::EXIT: mark = {'E', WAY, mark.name}; return mark;
        case Kind::RUBY_EXIT: mark = {'R', WAY, mark.name}; return mark;
        case Kind::DOOR: mark = {'D', BLOCKER, mark.name}; return mark;
        case Kind::BREAK_BLOCK: mark = {'B', BLOCKER, mark.name}; return mark;
        case Kind::FOUR_DOOR: mark = {'4', BLOCKER, mark.name}; return mark;
        case Kind::SHIELD_GENERATOR: mark = {'Y', BLOCKER, mark.name}; return mark;
        case Kind::EXPLOSIVE_BLOCK: mark = {'X', HAZARD, mark.name}; return mark;
        case Kind::TOASTER: mark = {'J', CARRIER, mark.name}; return mark;
        case Kind::DEATH_BLOCK: mark = {'W', HAZARD, mark.name}; return mark;
        case Kind::LEVER: mark = {'L', TRIGGER, mark.name}; return mark;
        case Kind::SMASHABLE: mark = {'S', TRIGGER, mark.name}; return mark;
        case Kind::PAD: mark = {'P', TRIGGER, mark.name}; return mark;
        case Kind::CONSOLE: mark = {'C', TRIGGER, mark.name}; return mark;
        case Kind::BUMPER: mark = {'U', TRIGGER, mark.name}; return mark;
        case Kind::COLOUR_PUZZLE: mark = {'Q', TRIGGER, mark.name}; return mark;
        case Kind::COLOUR_PAD: mark = {'K', TRIGGER, mark.name}; return mark;
        case Kind::HOOP: mark = {'O', TRIGGER, mark.name}; return mark;
        case Kind::PLATFORM: mark = {'-', CARRIER, mark.name}; return mark;
        case Kind::MOVING_PLATFORM: mark = {'+', CARRIER, mark.name}; return mark;
        case Kind::GRAPPLE: mark = {'G', CARRIER, mark.name}; return mark;
        case Kind::TRAMPOLINE: mark = {'T', CARRIER, mark.name}; return mark;
        case Kind::ZIP_LINE: mark = {'Z', CARRIER, mark.name}; return mark;
        case Kind::VINE: mark = {'V', CARRIER, mark.name}; return mark;
        case Kind::SPIKE: mark = {'#', HAZARD, mark.name}; return mark;
        case Kind::CONVEYOR: mark = {'=', CARRIER, mark.name}; return mark;
        case Kind::CHEST: mark = {'C', CHEST, mark.name}; return mark;
        // These three leave the switch and get their letter, colour and name from the class below,
        // which replaces the name set at the top.
        case Kind::ENEMY:
        case Kind::LASER:
        case Kind::OTHER: break;
    }
    const auto object = Sprites::getGameObjectByType(thing.type, false);
    // Without an object there is no class to go by, so the type number goes into the legend text,
    // for example "object type 57".
    if (!object) return {'?', OTHER, "object type " + std::to_string(thing.type)};
    // An object placed by class name names its class in a property.
    const auto byName = thing.properties.find("Game Object");
    const std::string name = byName != thing.properties.end() && !byName->second.empty() ? byName->second
                                                                                          : className(*object);
    mark.name = name;
    // A coin is returned with the dot flag set, which draw() shows as a small square without a
    // letter.
    if (dynamic_cast<const Coin*>(object.get())) return {'.', COIN, "coin", true};
    // Hazard words are tested before the foe rule, so an enemy with such a word in its name gets
    // the hazard colour. An object of class LaserBlock contains "Laser" and ends up as 'L' in that
    // colour, apart from the lever's 'L'.
    if (contains(name, "Saw") || contains(name, "Axe") || contains(name, "Laser") || contains(name, "Mine") ||
        contains(name, "Spike")) {
        mark.colour = HAZARD;
    } else if (thing.kind == Kind::ENEMY ||
               (object->team == Sprites::TEAM_ENEMIES && object->canBeHit && !contains(name, "Critter"))) {
        // Wider than Kind::ENEMY: an object of the enemies' team that can be hit counts as a foe
        // even if it gives no experience. The "Critter" exception applies only to this wider test,
        // not to things already of kind ENEMY.
        mark.colour = FOE;
    } else {
        mark.colour = OTHER;
    }
    // The forest's foes by the letters a reader expects; others by their
    // class name's first letter.
    if (name == "Enemy") {
        mark.letter = 'S';
        mark.name = "Enemy (swordsman)";
    } else if (name == "Enemy_Deer_Big") {
        mark.letter = 'D';
        mark.name = "big deer";
    } else if (name == "PurpleMonster") {
        mark.letter = 'M';
        mark.name = "purple monster";
    } else if (name == "PurpleBlob") {
        mark.letter = 'B';
        mark.name = "purple blob";
    } else {
        // The cast keeps std::toupper defined for bytes above 127, and the '?' covers an empty
        // name, which has no first letter to read.
        mark.letter = name.empty() ? '?' : static_cast<char>(std::toupper(static_cast<unsigned char>(name[0])));
    }
    return mark;
}

std::shared_ptr<Bitmap> MapPicture::draw(const LevelView& view, const Route& route,
                                         const std::vector<FloatPoint>& deaths,
                                         const std::vector<std::string>& captions) {
    // Everything asked of Map below depends on this call. It closes all blocking objects, as
    // nothing is passed as opened, and it replaces the grid Map held, so a caller in the middle of
    // playing moves has to install its own state again afterwards.
    view.install();
    // The legend's entries, in the order first met, each mark once.
    std::vector<Mark> legend;
    // Holds pointers into view.things, which stay valid because the view is not changed while
    // drawing.
    std::vector<std::pair<const LevelView::Thing*, Mark>> marks;
    for (const auto& thing : view.things) {
        if (thing.type >= 100) continue;  // scenery
        const Mark mark = markOf(thing);
        marks.emplace_back(&thing, mark);
        // Letter, colour and name must all agree for a mark to count as known. A door and a big
        // deer both have 'D', but they get an entry each.
        const bool known = std::any_of(legend.begin(), legend.end(), [&](const Mark& m) {
            return m.letter == mark.letter && m.colour == mark.colour && m.name == mark.name;
        });
        if (!known) legend.push_back(mark);
    }

    const int mapWidth = view.columns * TILE, mapHeight = view.rows * TILE;
    const int top = mapTop(captions.size());
    // One column for each full 300 pixels, but never none, since the rows and positions below
    // divide by this number.
    const int legendColumns = std::max(1, (mapWidth + MARGIN) / 300);
    // The 3 stands for the fixed entries drawn at the very end: route, deadly fall and death.
    // Change it with them, or the last row may not fit the picture. The rest rounds up: 5 marks
    // plus 3 make 8 entries, which in 3 columns need 3 rows.
    const int legendRows = static_cast<int>((legend.size() + 3 + legendColumns - 1) / legendColumns);
    // Narrow maps still get 600 pixels between the margins, so the captions and the legend have
    // room.
    const int width = std::max(mapWidth, 600) + 2 * MARGIN;
    const int height = top + mapHeight + MARGIN + legendRows * LINE + MARGIN;
    auto picture = std::make_shared<Bitmap>(width, height, PAPER);
    Bitmap& bitmap = *picture;

    for (std::size_t i = 0; i < captions.size(); ++i)
        PixelFont::draw(bitmap, MARGIN, MARGIN + static_cast<int>(i) * LINE, captions[i], INK, TEXT_SCALE);

    // The tiles.
    const int left = MARGIN;
    bitmap.fillRect({left, top, mapWidth, mapHeight}, SKY);
    for (Int r = 0; r < view.rows; ++r) {
        for (Int c = 0; c < view.columns; ++c) {
            const int x = left + c * TILE, y = top + r * TILE;
            const Int tile = Map::getTile(Map::cellAt(c, r));
            // Water and slime are filled before the chain below and not as part of it, so they
            // stay visible under a ledge, which covers only the upper quarter of the cell, and
            // around the edge of a blocked cell.
            if (Map::waterTile(c, r)) bitmap.fillRect({x, y, TILE, TILE}, WATER);
            if (Map::slimeTile(c, r)) bitmap.fillRect({x, y, TILE, TILE}, SLIME);
            if (Map::deadlyTile(c, r)) {
                bitmap.fillRect({x, y, TILE, TILE}, DEADLY);
                // Two strokes form a peak, so a deadly cell is marked by shape as well as by
                // colour.
                line(bitmap, x + 2, y + TILE - 3, x + TILE / 2, y + 3, INK, 2);
                line(bitmap, x + TILE / 2, y + 3, x + TILE - 3, y + TILE - 3, INK, 2);
            } else if (tile == Map::TILE_LEDGE) {
                bitmap.fillRect({x, y, TILE, TILE / 4}, LEDGE);
            } else if (tile == Map::TILE_INVISIBLE || tile == Map::TILE_INVISIBLE_IN_WATER) {
                // A blocking object's cell: its mark is drawn over it.
                bitmap.fillRect({x + 1, y + 1, TILE - 2, TILE - 2}, BLOCKER);
            } else if (Map::solid(c, r)) {
                bitmap.fillRect({x, y, TILE, TILE}, GROUND);
                // Grass goes only on ground with no solid cell above it. The top row never gets
                // any, as nothing on the map lies above it.
                if (!Map::solid(c, r - 1) && r > 0) bitmap.fillRect({x, y, TILE, TILE / 5}, GRASS);
            }
        }
    }

    // The line below which a fall kills; at the grid's very floor (the most
    // common place) it is drawn just inside the picture, so that a deadly
    // pit is told from a ditch.
    const Float killLine = Main::STAGE_HEIGHT + Map::lockOnGrid(view.locks[1], false);
    const int killY = top + px(killLine);
    // A line further down than the map's lower edge is left out altogether. One exactly on the
    // edge is moved up 2 pixels, so its 3 pixel thick dashes fill the last three pixel rows of the
    // map and do not run into the margin.
    if (killY <= top + mapHeight) {
        const int lineY = std::min(killY, top + mapHeight - 2);
        // Dashes 7 pixels long, one every 12, which leaves gaps of 5.
        for (int x = left; x < left + mapWidth; x += 12) bitmap.fillRect({x, lineY - 1, 7, 3}, DEADLY);
    }

    // The route: each step from where the last one left the player.
    if (route.found && !route.steps.empty()) {
        // The first step's own place is only a fallback for a map without an entrance; otherwise
        // the path starts at the first entrance found.
        Float atX = route.steps.front().x, atY = route.steps.front().y;
        for (const auto& thing : view.things) {
            if (thing.kind == Kind::ENTRANCE) {
                atX = thing.x();
                atY = thing.y();
                break;
            }
        }
        // Draws to a new place and remembers it, like a pen that stays on the paper. The 2 pixels
        // taken off both heights lift the line off the floor, since positions are given at the
        // feet.
        auto to = [&](Float x, Float y) {
            line(bitmap, left + px(atX), top + px(atY) - 2, left + px(x), top + px(y) - 2, ROUTE);
            atX = x;
            atY = y;
        };
        for (const auto& step : route.steps) {
            switch (step.what) {
                case RouteStep::Do::SWIM:
                    // A swim through a hoop ends at the hoop, where the move
                    // out of the water takes up.
                    if (step.thing >= 0) {
                        to(step.x, step.y);
                        break;
                    }
                    [[fallthrough]];
                case RouteStep::Do::MOVE:
                case RouteStep::Do::TOAST:
                    // A step whose y is not above zero gives no starting place, so the move begins
                    // where the last step ended. Otherwise the way to the start is drawn first,
                    // then a small square where the move begins, then the move itself as a
                    // straight line to its end.
                    if (step.y > 0) to(step.x, step.y);
                    bitmap.fillRect({left + px(atX) - 3, top + px(atY) - 5, 6, 6}, ROUTE);
                    to(step.toX, step.toY);
                    break;
                case RouteStep::Do::FROM_WALL:
                case RouteStep::Do::VINE:
                // These draw only their end, straight from where the player was.
                case RouteStep::Do::RIDE: to(step.toX, step.toY); break;
                case RouteStep::Do::WAIT:
                // Nothing is drawn and the remembered place stays, so the next step goes on from
                // it.
                case RouteStep::Do::HOLD: break;
                // The other steps go to x and keep the present height if they give none of their
                // own.
                default: to(step.x, step.y > 0 ? step.y : atY); break;
            }
        }
    }

    // The objects' marks.
    const int box = TILE - 2;
    for (const auto& [thing, mark] : marks) {
        const int x = left + thing->column * TILE, y = top + thing->row * TILE;
        if (mark.dot) {
            bitmap.fillRect({x + TILE / 2 - 3, y + TILE / 2 - 3, 6, 6}, mark.colour);
            continue;
        }
        // Two squares, the second one pixel smaller on each side, make a coloured box with a thin
        // dark outline. The 5 in the letter's position is the glyph width it is centred by.
        bitmap.fillRect({x + 1, y + 1, box, box}, INK);
        bitmap.fillRect({x + 2, y + 2, box - 2, box - 2}, mark.colour);
        PixelFont::draw(bitmap, x + (TILE - 5) / 2, y + (TILE - PixelFont::HEIGHT) / 2, std::string(1, mark.letter),
                        mark.colour == TRIGGER || mark.colour == COIN ? INK : PAPER);
    }

    // Where the newcomer died, with a count where several died in one cell.
    std::map<std::pair<Int, Int>, Int> perCell;
    for (const auto& death : deaths) {
        // Raised by half a cell so that the cross lies over the body and not at the feet.
        cross(bitmap, left + px(death.x), top + px(death.y) - TILE / 2, TILE / 3);
        perCell[{Map::xToColumn(death.x), Map::yToRow(death.y)}] += 1;
    }
    // Runs after all crosses are drawn, so no later cross can cover a count. The label sits one
    // cell higher than the cell of the deaths and a little right of its middle; three deaths in
    // one cell read "X3".
    for (const auto& [cell, count] : perCell) {
        if (count < 2) continue;
        const std::string text = "X" + std::to_string(count);
        const int x = left + cell.first * TILE + TILE / 2 + 4, y = top + cell.second * TILE - TILE;
        bitmap.fillRect({x - 1, y - 1, PixelFont::width(text) + 2, PixelFont::HEIGHT + 2}, PAPER);
        PixelFont::draw(bitmap, x, y, text, INK);
    }

    // The legend: the marks, then the lines.
    const int legendTop = top + mapHeight + MARGIN;
    const int columnWidth = (width - MARGIN) / legendColumns;
    // Entries fill the legend row by row. With 3 columns, index 4 lands in column 1 of row 1, both
    // counted from 0. The sample is handed the entry's corner and should stay within TILE pixels
    // of width, as the text starts 6 pixels after that.
    auto entry = [&](std::size_t index, const std::function<void(int, int)>& sample, const std::string& text) {
        const int x = MARGIN + static_cast<int>(index % legendColumns) * columnWidth;
        const int y = legendTop + static_cast<int>(index / legendColumns) * LINE;
        sample(x, y);
        PixelFont::draw(bitmap, x + TILE + 6, y + 2, text, INK, TEXT_SCALE);
    };
    std::size_t index = 0;
    for (const auto& mark : legend) {
        // The sample repeats the way marks are drawn on the map; a change to one has to be made in
        // the other, or the legend no longer matches the picture.
        entry(index++, [&](int x, int y) {
            if (mark.dot) {
                bitmap.fillRect({x + TILE / 2 - 3, y + TILE / 2 - 3, 6, 6}, mark.colour);
                return;
            }
            bitmap.fillRect({x + 1, y + 1, box, box}, INK);
            bitmap.fillRect({x + 2, y + 2, box - 2, box - 2}, mark.colour);
            PixelFont::draw(bitmap, x + (TILE - 5) / 2, y + (TILE - PixelFont::HEIGHT) / 2,
                            std::string(1, mark.letter), mark.colour == TRIGGER ? INK : PAPER);
        }, mark.name);
    }
    // This and the next two entries are always listed, even when the map has no route, no visible
    // kill line and no deaths.
    entry(index++, [&](int x, int y) { line(bitmap, x, y + TILE / 2, x + TILE, y + TILE / 2, ROUTE); }, "the route");
    entry(index++, [&](int x, int y) { bitmap.fillRect({x, y + TILE / 2 - 1, TILE, 3}, DEADLY); },
          "a fall below kills");
    entry(index++, [&](int x, int y) { cross(bitmap, x + TILE / 2, y + TILE / 2, TILE / 3); },
          "the newcomer died");
    return picture;
}
