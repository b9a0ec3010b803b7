#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/Geometry.h"
#include "platform/Numbers.h"
#include "world/SpritePropertyTable.h"

class GameObject;

// The grid of the current level: packed 32-bit cells of 80 by 80 pixels
// (byte 0 tile, byte 1 object type id, byte 2 overlay, byte 3 flag code), the
// per-cell editor properties and linkages that the level file carries, the
// backup copy that a level reset restores, the tile collision of moving
// objects and the line-of-sight queries. Statics only.
class Map {
public:
    using Properties = SpritePropertyTable::Properties;

    static constexpr Int TILE_SIZE = 80;
    static constexpr Int TILE_EMPTY = 0;
    static constexpr Int TILE_LEDGE = 100;
    static constexpr Int TILE_INVISIBLE = 101;
    static constexpr Int TILE_DEADLY = 102;
    static constexpr Int TILE_WATER_FILL = 103;
    static constexpr Int TILE_INVISIBLE_IN_WATER = 104;
    static constexpr Int LINE_OF_SIGHT_STEPS = 4;
    // Where the leftmost-cell search of cameraLimitLeft starts, both when a
    // level is read and when it is restored from the backup.
    static constexpr Float CAMERA_LIMIT_LEFT_START = 9999;

    static std::vector<Int> map;
    // Empty optional: no backup has been made since the program started.
    static std::optional<std::vector<Int>> backup;
    static Int columns;
    static Int rows;
    static Int width;
    static Int height;
    static std::string name;
    static Int inTown;
    static Int sceneryPalette;
    static Int place;
    static SpritePropertyTable spriteProperties;
    static std::map<Int, std::vector<Int>> spriteLinkages;

    static Int TILE_RAIL;
    static Int TILE_RAIL_DOWN;
    static Int TILE_RAIL_UP;
    static Int TILE_RAIL_TOP;
    static Int TILE_RAIL_TOP_UP;
    static Int TILE_RAIL_TOP_DOWN;
    static Int TILE_SLIME;
    static Int TILE_WATER;
    static Int SCREEN_COLUMNS;
    static Int SCREEN_ROWS;
    static Int grid_display;

    // The cell range of the last draw call, and the terrain tiles drawn by
    // the last layer-1 call of the play view.
    static Int start_c;
    static Int start_r;
    static Int end_c;
    static Int end_r;
    static Int tilesDrawn;

    // Camera statics that the world reads (the camera moves them).
    static Float cameraLeft;
    static Float cameraTop;
    static Float cameraLimitLeft;
    static Float cameraLimitRight;
    static Float cameraLimitY;
    // Camera bounds, -1 for none, and the zoom (x and y always equal).
    // They keep what the level file and scripted scenes give; the camera
    // uses them through lockOnGrid.
    static Int screenLockedTop;
    static Int screenLockedBottom;
    static Int screenLockedLeft;
    static Int screenLockedRight;
    // A lock of the frame's top-left corner as it is used on this grid:
    // -1 (none) stays; any other value is brought within the positions at
    // which the frame lies over the grid (0 when the grid is no wider, or
    // no taller, than the stage). A lock beyond the grid would otherwise
    // hold the frame, and the players kept inside it, off the level.
    // `across` for the left and right locks, else the top and bottom.
    static Int lockOnGrid(Int lock, bool across);
    static FloatPoint scale;
    // The top-left position the camera eases toward, as last computed.
    static Float camX;
    static Float camY;
    // camX after the locks, and cameraTop before the easing, of the last
    // camera update: the frame players keep inside.
    static Float constrainLeft;
    static Float constrainTop;
    // The objects the camera keeps in view; a new empty list at cameraStart.
    static std::vector<std::shared_ptr<GameObject>> cameraTargets;
    // Objects a talk wants seen besides the one it frames (its speakers and
    // the players), most wanted first: updateCamera moves its aim by the
    // least that brings each inside the stage between the talk's letterbox
    // bars, skipping one that cannot join the others on one screen. Set
    // and emptied by the conversation; emptied at cameraStart.
    static std::vector<std::shared_ptr<GameObject>> cameraKeepInView;
    // The editor's scrolling velocity; the level camera does not use them.
    static Float camera_vx;
    static Float camera_vy;
    static Float target_camera_vx;
    static Float target_camera_vy;

    // Scratch of the line-of-sight queries; nothing else reads them.
    static Int los_checks;
    static Float los_xstep;
    static Float los_ystep;
    static Float los_test_x;
    static Float los_test_y;

    // Called by the level reader before it fills the cells.
    static void init(Int columns, Int rows);
    // Called once the level's texture packs are ready.
    static void start();
    static void update() {}

    // In 64 bits and saturated, so the cell of a far-off position lies outside
    // the list instead of overflowing.
    static Int getCell(Int column, Int row) {
        const std::int64_t cell = column + static_cast<std::int64_t>(row) * columns;
        if (cell > INT32_MAX) return INT32_MAX;
        if (cell < INT32_MIN) return INT32_MIN;
        return static_cast<Int>(cell);
    }
    static Int getColumnFromCell(Int cell);
    static Int getRowFromCell(Int cell);
    static Int xToColumn(Float x) { return toInt(x / TILE_SIZE); }
    static Int yToRow(Float y) { return toInt(y / TILE_SIZE); }
    static Float columnToX(Int column, bool centre = false) { return column * 80.0 + (centre ? 40 : 0); }
    static Float rowToY(Int row, bool centre = false) { return row * 80.0 + (centre ? 40 : 0); }
    static Int xToScreen(Float x) { return toInt(x - cameraLeft); }
    static Int yToScreen(Float y) { return toInt(y - cameraTop); }
    // True when the point lies OUTSIDE the stage grown by w and h on each side.
    static bool nearby(Float x, Float y, Float w, Float h);
    static bool tileOnMap(Int column, Int row) { return column >= 0 && column < columns && row >= 0 && row < rows; }

    static Int getTile(Int value) { return static_cast<Int>(static_cast<std::uint32_t>(value) & 0xFF); }
    static Int getSprite(Int value) { return static_cast<Int>((static_cast<std::uint32_t>(value) >> 8) & 0xFF); }
    static Int getOverlay(Int value) { return static_cast<Int>((static_cast<std::uint32_t>(value) >> 16) & 0xFF); }
    static Int getFlag(Int value) { return static_cast<Int>((static_cast<std::uint32_t>(value) >> 24) & 0xFF); }
    static Int getToDecorate(Int value, Int layer);
    static bool tileInSet(Int tile, Int first) { return tile >= first && tile <= first + 23; }

    // The cell value at (column, row): 0 outside the grid or beyond the list.
    static Int cellAt(Int column, Int row);
    // Does the cell block movement? With an object, a one-way ledge blocks
    // only when the object's previous position was above the cell's top.
    static bool solid(Int column, Int row, const GameObject* object = nullptr);
    static bool deadlyTile(Int column, Int row);
    static bool slimeTile(Int column, Int row);
    static bool waterTile(Int column, Int row);

    // The height (world y) at which a player has fallen out of the level:
    // the stage's height below the bottom lock; -1 without a bottom lock.
    static Float killLineY();
    // Where the dark fill of a deadly pit starts in a column (world y): a
    // column with no floor between its open run's top and the kill line is a
    // pit, filled from the surface of the lower of the floors on either side
    // of it (or from its run's top when it has none). -1 for a column with a
    // floor above the kill line, or without a kill line.
    static Float pitFillTop(Int column);
    // The pits' dark fill, drawn behind the terrain: a drop that kills reads
    // as a void, never as a way down onto the background's ground.
    static void drawPits();
    static Int onRail(Int column, Int row);

    // Rewrites one byte of one cell: layer 0 the tile, 1 the object type,
    // 2 the flag, 3 the overlay. The value is masked to 0..255; an index
    // outside the grid is ignored.
    static void updateCell(Int cell, Int layer, Int value);

    static void addSpriteProperties(Int cell);
    static void checkSpritePropertiesExist();
    static void updateSpritePropertiesList();
    static void updateSpriteLinkages();

    static void initBackup();
    static void backupMap();
    static void restoreFromBackup();

    // The tile collision of one movement step (see Sprites::move).
    static void checkForCollision(GameObject* object);

    // Line of sight between two points through non-solid cells.
    static bool canSeePoint(Int maxDistance, Float x1, Float y1, Float x2, Float y2);
    static bool canSeePoint(Float x1, Float y1, Float x2, Float y2) { return canSeePoint(-1, x1, y1, x2, y2); }
    // Where a ray first meets a solid cell, or the last point tested.
    static FloatPoint raycastForPoint(Int length, Float x, Float y, Float angle);

    // Appends the tiles of one grid layer to the packs' draw lists; their
    // owners flush them. The play view draws layers 0 and 1 (side view) and 3
    // and 4 (world maps); the editor view draws every layer of its editing
    // view, objects and marks included. (MapDrawing.cpp)
    static void draw(Int layer, bool editorView = false, Float red = 1, Float green = 1, Float blue = 1,
                     Float alpha = 1);
    // The editor's auto-tiler: every terrain id, then every overlay id,
    // becomes the variant of its 25-tile set that fits its neighbours.
    static void decorate();
    // Creates every object placed in the grid, with its properties, the
    // water surfaces and the solid list; wires the linkages and calls
    // gotLinkages on every object. The object table must be empty.
    static void placeSprites();

    // The camera (MapCamera.cpp). cameraStart empties the targets when a
    // level starts or restarts; updateCamera runs once per level update.
    static void cameraStart();
    // Every part of the camera as the program starts with it. The title
    // calls it, so that a game begun there after another plays as in a new
    // program: an eased zoom's last bits or the last aim left by the game
    // before reach the particles spawned at the camera's edges, and through
    // them which slots new objects take and when they first move.
    static void resetCamera();
    static void updateCamera(Float targetScale = -1, Int easing = 10, Int yOffset = 0, bool useLocks = true);
    static bool cameraTargetsContains(const GameObject* object);
    static void removeFromCameraTargets(const GameObject* object);
    static void snapCameraToSprite(const GameObject* object, Int dx = 0, Int dy = 0);
    static void followCameraOnSprite(const GameObject* object);
    static void focusCameraOnSprite(const GameObject* object);

    static bool isWorldMap() { return place == 900 || place == 934 || place == 935; }

    // A copy of the editor properties an object of the cell's type starts
    // with; null for a cell without an object or a type without a class.
    static std::shared_ptr<Properties> defaultProperties(Int cell);
};
