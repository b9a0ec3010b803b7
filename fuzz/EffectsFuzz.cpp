// Builds a small level from arbitrary bytes and runs its water surfaces,
// scenery and tile decorations: the bytes give the grid's size, the place,
// each cell's tile, flag and piece, and the lines of text after them the
// pieces' property values. Every piece starts, updates, draws and is
// cleared with the level; the surfaces are splashed at arbitrary springs.
// Anything but a clean run (a crash, a sanitizer report, an exception) is a
// finding. The seed corpus also runs once as a GoogleTest
// (tests/effects/EffectsFuzzSeedsTest.cpp includes this file).
#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "app/Main.h"
#include "effects/Water.h"
#include "graphics/TexturePack.h"
#include "graphics/Tilesheets.h"
#include "platform/DisplayObject.h"
#include "platform/Trace.h"
#include "world/Map.h"
#include "world/Sprites.h"

namespace effectsfuzz {

// A pack that knows a few images by name and keeps the real draw list,
// whose flush only empties it.
class NamedPack : public TexturePack {
public:
    explicit NamedPack(const std::vector<std::string>& names) {
        for (std::size_t i = 0; i < names.size(); ++i) {
            indices[names[i]] = static_cast<Int>(i);
            imageData.insert(imageData.end(), {0, 0, 40 + static_cast<Int>(i) * 7, 30 + static_cast<Int>(i) * 5, 1, 1, 1});
        }
        tileFlags = TILE_SCALE | TILE_ROTATION | TILE_RGB | TILE_ALPHA;
    }
    Int getIndex(const std::string& name) const override {
        auto it = indices.find(name);
        return it == indices.end() ? -1 : it->second;
    }
    void drawTileData(const std::shared_ptr<DisplayObject>& = nullptr, Int = 0) override { tileData.clear(); }

private:
    std::map<std::string, Int> indices;
};

constexpr Int PLACES[] = {1, 2, 3, 909, 913, 900};
const std::vector<std::string> SCENERY_KEYS = {"Flip[b]", "X offset", "Y offset", "Z offset", "Scale"};
const std::vector<std::string> DECORATION_KEYS = {"Rotation", "Image Number", "Flip[b]"};

// What a run placed.
struct Placed {
    std::size_t waters = 0;
    std::size_t pieces = 0;
};

inline Placed exercise(std::string_view data) {
    Placed placed;
    Trace::setSink([](const std::string&) {});
    auto byte = [&data](std::size_t i) -> std::uint8_t {
        return i < data.size() ? static_cast<std::uint8_t>(data[i]) : 0;
    };
    std::vector<std::string> names;
    for (int i = 0; i < 6; ++i) names.push_back("scenery_" + std::to_string(i));
    Tilesheets::scenery = std::make_shared<NamedPack>(names);
    Tilesheets::endoflevel = std::make_shared<NamedPack>(names);
    Tilesheets::game = std::make_shared<NamedPack>(std::vector<std::string>{"WaterParticle", "white_square"});
    auto canvas = std::make_shared<DisplayObject>();
    auto previousCanvas = Main::CANVAS;
    Main::CANVAS = canvas;

    const Int columns = 1 + byte(0) % 24;
    const Int rows = 1 + byte(1) % 12;
    const std::uint8_t setting = byte(2);
    Map::place = PLACES[setting % 6];
    Map::inTown = (setting >> 3) & 1;
    Map::TILE_WATER = 90;
    Map::init(columns, rows);
    Map::cameraLeft = static_cast<Int>(byte(3)) * 10 - 400;
    Map::cameraTop = static_cast<Int>(byte(4)) * 5 - 200;

    // Two bytes a cell: tile and flag, then the piece.
    std::size_t at = 5;
    std::vector<Int> pieceCells;
    for (Int r = 0; r < rows; ++r) {
        for (Int c = 0; c < columns; ++c, at += 2) {
            const Int cell = Map::getCell(c, r);
            const std::uint8_t look = byte(at);
            const Int tiles[] = {0, 0, 26, 90};
            Map::updateCell(cell, 0, tiles[look % 4]);
            Map::updateCell(cell, 2, (look >> 2) % 26);
            const std::uint8_t piece = byte(at + 1);
            Int type = 0;
            if (piece % 4 == 1) type = Sprites::TILE_DECORATION;
            if (piece % 4 == 2) type = Sprites::SCENERY_0 + (piece >> 2) % 201;
            if (type != 0) {
                Map::updateCell(cell, 1, type);
                pieceCells.push_back(cell);
            }
        }
    }

    // The text after the cells: one property value a line, handed out to
    // the pieces in order; a piece whose share runs out keeps fewer keys.
    std::vector<std::string> lines;
    std::string_view rest = at < data.size() ? data.substr(at) : std::string_view();
    while (!rest.empty() && lines.size() < 200) {
        std::size_t end = rest.find('\n');
        lines.emplace_back(rest.substr(0, end));
        rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
    }
    std::size_t next = 0;
    for (Int cell : pieceCells) {
        if (next >= lines.size()) break;
        const bool decoration = Map::getSprite(Map::cellAt(cell % columns, cell / columns)) == Sprites::TILE_DECORATION;
        const auto& keys = decoration ? DECORATION_KEYS : SCENERY_KEYS;
        auto properties = std::make_shared<Map::Properties>();
        for (const auto& key : keys) {
            if (next >= lines.size()) break;
            (*properties)[key] = lines[next++];
        }
        Map::spriteProperties[cell] = properties;
    }

    Sprites::start();
    Map::placeSprites();
    placed.waters = Water::waters.size();
    for (const auto& object : Sprites::sprite) {
        if (object && (object->type == Sprites::TILE_DECORATION || object->type >= Sprites::SCENERY_0)) ++placed.pieces;
    }
    for (int frame = 0; frame < 4; ++frame) {
        Int k = 0;
        for (const auto& water : Water::waters) {
            water->Splash(static_cast<Int>(byte(5 + static_cast<std::size_t>(k++) + frame)) - 20, frame == 0,
                          byte(3) % 60 - 30);
        }
        Sprites::update();
        for (Int layer = -1; layer <= 10; ++layer) Sprites::draw(layer);
        for (const auto& water : Water::waters) water->draw();
        canvas->graphics.clear();
    }
    Sprites::clearAll();
    Map::spriteProperties.clear();

    Tilesheets::scenery = nullptr;
    Tilesheets::endoflevel = nullptr;
    Tilesheets::game = nullptr;
    Main::CANVAS = previousCanvas;
    Trace::setSink(nullptr);
    return placed;
}

}  // namespace effectsfuzz

#ifndef EFFECTS_FUZZ_NO_ENTRY
#include "QuietTraces.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    effectsfuzz::exercise(std::string_view(reinterpret_cast<const char*>(data), size));
    return 0;
}
#endif
