/*
 * Simulates and draws a stretch of water as a row of springs. `start` measures the stretch, marks
 * its cells and builds the springs with the fixed triangle indices; `update` moves the springs and
 * passes height differences to their neighbours; `Splash` only changes one spring's speed, and the
 * following updates turn that into a wave. `clear` undoes the position shift and the cell marks of
 * `start`.
 */
#include "effects/Water.h"

#include <algorithm>
#include <cmath>

#include "app/Main.h"
#include "effects/Anim.h"
#include "graphics/TexturePack.h"
#include "graphics/Tilesheets.h"
#include "platform/Assets.h"
#include "platform/DisplayObject.h"
#include "platform/Random.h"
#include "world/LevelStatics.h"
#include "world/Map.h"
#include "world/Sprites.h"

std::vector<std::shared_ptr<Water>> Water::waters;

namespace {
const bool registeredWater = LevelStatics::add([] { Water::waters.clear(); });

const char* const TEXTURE = "art/tiles_generic/Tile_Water_Top.png";
constexpr Int SPREAD_PASSES = 8;
constexpr Float SPRING_GAP = 20;
constexpr Int CELL = 80;
}  // namespace

Water::Water() {
    type = Sprites::WATER;
    fileName = "water";
    layer = 4;
    Spread = 0.025;
}

Int Water::getSpring(Float offset) {
    // An offset of -50 gives 2.5 and so spring 2; an offset of 10 gives -1, which is raised to 1.
    // Spring 0, the left end, is never returned.
    const Int k = floorToInt(offset / -SPRING_GAP);
    return k > 0 ? k : 1;
}

void Water::start() {
    GameObject::start();
    layer = -999;
    // `shared_from_this` needs the object to be owned by a shared_ptr before `start` runs. The
    // list then shares ownership until `clear` or the level's reset removes the entry.
    waters.push_back(std::static_pointer_cast<Water>(shared_from_this()));
    tex = Assets::getBitmap(TEXTURE);

    // The scans stop at the grid's edges, so no cell of a neighbouring row
    // is taken for part of this one.
    left = 0;
    for (Int k = 1; k <= MAX_REACH; ++k) {
        const Int column = c - k;
        if (column < 0 || Map::solid(column, r)) break;
        // Holds the last open cell: with a wall three cells to the left, `left` ends at -2.
        left = -k;
    }
    right = 0;
    for (Int k = 1; k <= MAX_REACH; ++k) {
        const Int column = c + k;
        if (column >= Map::columns || Map::solid(column, r)) break;
        right = k;
    }

    const Int surfaceRow = Map::yToRow(y);
    for (Int j = left; j <= right; ++j) {
        Map::updateCell(Map::getCell(Map::xToColumn(x) + j, surfaceRow), 0, TILE_SURFACE);
    }

    // Four springs per cell and one to close the right edge: `left` -1 and `right` 1 span 3 cells
    // and give 13 springs, hence 12 quads.
    const std::size_t n = static_cast<std::size_t>(4 * (right - left + 1) + 1);
    springs.clear();
    springs.reserve(n);
    const Float rest = y - CELL;
    for (Int j = left; j <= right; ++j) {
        // The springs of a cell lie at -40, -20, 0 and 20 from its centre, so the next cell's
        // first one follows at the same 20 pixel gap.
        for (Int f = -2; f <= 1; ++f) springs.emplace_back(x + CELL * j + SPRING_GAP * f, rest, rest);
    }
    springs.emplace_back(x + CELL * right + CELL / 2, rest, rest);
    lDeltas.assign(n, 0);
    rDeltas.assign(n, 0);

    indices.clear();
    uvt.clear();
    indices.reserve((n - 1) * 6);
    uvt.reserve((n - 1) * 8);
    for (int q = 0; q + 1 < static_cast<int>(n); ++q) {
        // Quads share no vertices, so quad q owns vertices 4q to 4q + 3, in the order `draw`
        // writes them.
        indices.insert(indices.end(), {4 * q, 4 * q + 1, 4 * q + 2, 4 * q + 1, 4 * q + 2, 4 * q + 3});
        uvt.insert(uvt.end(), {0, 0, 1, 0, 0, 1, 1, 1});
    }
    verts.reserve((n - 1) * 8);

    width = (right - left + 1) * CELL + 10;
    height = CELL;
    // Three cells give a width of 250 and move x by 85. This has to follow the spring and cell
    // loops, which need the placed x.
    x += width / 2.0 - CELL / 2;
    y += 1;
}

void Water::update() {
    const std::size_t n = springs.size();
    // Only the two end springs are held at or below their rest height in this step.
    for (std::size_t i = 0; i < n; ++i) springs[i].updatePosition(i == 0 || i + 1 == n);
    for (Int pass = 0; pass < SPREAD_PASSES; ++pass) {
        // Every delta of a pass comes from the heights at its start.
        for (std::size_t j = 0; j < n; ++j) {
            if (j > 0) {
                // y grows downward, so a spring 10 pixels lower than its neighbour gives 0.25: the
                // neighbour sinks by 0.25 and loses as much upward speed. The neighbour's own
                // delta lifts this spring by the same amount.
                lDeltas[j] = Spread * (springs[j].y - springs[j - 1].y);
                springs[j - 1].Speed -= lDeltas[j];
            }
            if (j + 1 < n) {
                rDeltas[j] = Spread * (springs[j].y - springs[j + 1].y);
                springs[j + 1].Speed -= rDeltas[j];
            }
        }
        for (std::size_t j = 0; j < n; ++j) {
            if (j > 0) springs[j - 1].y += lDeltas[j];
            if (j + 1 < n) springs[j + 1].y += rDeltas[j];
        }
    }
}

void Water::Splash(Int index, bool particles, Float speed) {
    // The empty check also protects the clamp below, where `last` would be -1.
    if (index < 0 || springs.empty()) return;
    const Int last = static_cast<Int>(springs.size()) - 1;
    WaterSpring& spring = springs[static_cast<std::size_t>(std::min(index, last))];
    spring.Speed -= speed;
    if (!particles) return;
    for (int i = 0; i < 10; ++i) {
        // Separate variables fix the order in which the random numbers are drawn. The sideways
        // speed lies between -5 and 5, the upward speed between 10 and 15.
        const Float r1 = Random::next();
        const Float r2 = Random::next();
        const Float r3 = Random::next();
        Sprites::add(std::make_shared<Anim>(Anim::Params{.image = "WaterParticle",
                                                         .fade = 0.05,
                                                         .layer = 4,
                                                         .weight = 0.5,
                                                         .vx = 5 * r1 - 5 * r2,
                                                         .vy = -10 - 5 * r3,
                                                         .alignment = 48,
                                                         .destroyOnImpact = true,
                                                         .endCount = 40}),
                     false, true, spring.x, spring.y + speed, 0);
    }
}

void Water::draw(Float, Float, Float) {
    // Queued tiles go out first, so the water is drawn over them.
    if (const auto& game = Tilesheets::game; game && !game->tileData.empty()) game->drawTileData();
    if (!Main::CANVAS) return;
    verts.clear();
    // The lower edge is flat; at rest the strip is 81 pixels high, one cell plus the pixel `start`
    // added to y.
    const Float bottom = y - Map::cameraTop;
    for (std::size_t q = 0; q + 1 < springs.size(); ++q) {
        const WaterSpring& a = springs[q];
        const WaterSpring& b = springs[q + 1];
        const float ax = static_cast<float>(a.x - Map::cameraLeft);
        const float bx = static_cast<float>(b.x - Map::cameraLeft);
        verts.insert(verts.end(), {ax, static_cast<float>(a.y - Map::cameraTop), bx,
                                   static_cast<float>(b.y - Map::cameraTop), ax, static_cast<float>(bottom), bx,
                                   static_cast<float>(bottom)});
    }
    // Every uv lies in 0..1, so one texture repeat per quad needs no wrap.
    Main::CANVAS->graphics.drawTriangles(tex, verts, indices, uvt, true);
}

void Water::clear() {
    GameObject::clear();
    tex = nullptr;
    // The placed x has to be back before the loop below, which derives the columns from it.
    x -= width / 2.0 - CELL / 2;
    auto it = std::find_if(waters.begin(), waters.end(), [this](const auto& w) { return w.get() == this; });
    if (it != waters.end()) waters.erase(it);
    // The same span the start marked.
    for (Int j = left; j <= right; ++j) {
        // y - 1 takes off the pixel added in `start`, so the row is the one marked there.
        Map::updateCell(Map::getCell(Map::xToColumn(x) + j, Map::yToRow(y - 1)), 0, Map::TILE_WATER);
    }
}
