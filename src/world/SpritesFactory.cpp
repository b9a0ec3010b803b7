// The object factory by type id and the editor palette built from it.
#include <cmath>
#include <string>

#include "graphics/TexturePack.h"
#include "graphics/Tilesheets.h"
#include "platform/Bitmap.h"
#include "platform/Trace.h"
#include "world/GameObject.h"
#include "world/Sprites.h"

#include "bosses/ArenaEntrance.h"
#include "bosses/Arena_Director.h"
#include "bosses/Arena_Spawner.h"
#include "effects/Scenery.h"
#include "effects/TileDecoration.h"
#include "effects/Water.h"
#include "enemies/Armadillo.h"
#include "enemies/ChestEnemy.h"
#include "enemies/Enemy.h"
#include "enemies/Enemy_Crab_Big.h"
#include "enemies/Enemy_Crab_Small.h"
#include "enemies/Enemy_Deer_Big.h"
#include "enemies/Enemy_Dinosaur_Big.h"
#include "enemies/Enemy_Dinosaur_Small.h"
#include "enemies/Enemy_Moon_Big.h"
#include "enemies/Enemy_Moon_Small.h"
#include "enemies/Enemy_Pirate_Big.h"
#include "enemies/Enemy_Pirate_Small.h"
#include "enemies/FlyingJellyBomb.h"
#include "enemies/HotDogEnemy.h"
#include "enemies/HungryEnemy.h"
#include "enemies/PathFinder.h"
#include "enemies/PathNode.h"
#include "enemies/PatrolFly.h"
#include "enemies/PatrollingFish.h"
#include "enemies/PatrollingFishRed.h"
#include "enemies/PirateMedic.h"
#include "enemies/Pouncer.h"
#include "enemies/PufferFish.h"
#include "enemies/PurpleBlob.h"
#include "enemies/PurpleMonster.h"
#include "enemies/ShieldGenerator.h"
#include "enemies/WallCrab.h"
#include "enemies/ranged/BarrelThrower.h"
#include "enemies/ranged/BlueGhost.h"
#include "enemies/ranged/Critter_Bee.h"
#include "enemies/ranged/Critter_Dove.h"
#include "enemies/ranged/Critter_Rabbit.h"
#include "enemies/ranged/Critter_Squirrel.h"
#include "enemies/ranged/FlyingProjectileEnemy.h"
#include "enemies/ranged/HotDogCannon.h"
#include "enemies/ranged/InkSprayer.h"
#include "enemies/ranged/InkTurret.h"
#include "enemies/ranged/PirateProjectile.h"
#include "items/CatKey.h"
#include "items/CatKeyBasket.h"
#include "items/Chest.h"
#include "items/Coin.h"
#include "items/Collectible.h"
#include "levelobjects/BreakBlock.h"
#include "levelobjects/Camera.h"
#include "levelobjects/ColourLink.h"
#include "levelobjects/ColourLink_Blue.h"
#include "levelobjects/ColourLink_Green.h"
#include "levelobjects/ConveyorBelt.h"
#include "levelobjects/DeathBlock.h"
#include "levelobjects/Door.h"
#include "levelobjects/ExplosiveBlock.h"
#include "levelobjects/FlyingSwingingAxe.h"
#include "levelobjects/FourDoor.h"
#include "levelobjects/GrapplePoint.h"
#include "levelobjects/JellyBomb.h"
#include "levelobjects/LaserBlock.h"
#include "levelobjects/MoveBlock.h"
#include "levelobjects/MovingPlatform.h"
#include "levelobjects/Platform.h"
#include "levelobjects/PressurePad.h"
#include "levelobjects/RemoteControl.h"
#include "levelobjects/RemoteControlConsole.h"
#include "levelobjects/RemoteControlSwitch.h"
#include "levelobjects/Saw.h"
#include "levelobjects/SimonSays.h"
#include "levelobjects/Slime.h"
#include "levelobjects/Spike.h"
#include "levelobjects/SwingingAxe.h"
#include "levelobjects/Switch.h"
#include "levelobjects/SwitchSmashable.h"
#include "levelobjects/TestDummy.h"
#include "levelobjects/Toaster.h"
#include "levelobjects/Trampoline.h"
#include "levelobjects/UnderwaterHoop.h"
#include "levelobjects/Vine.h"
#include "levelobjects/ZipLine.h"
#include "quests/NPC.h"
#include "quests/NPCTalk.h"
#include "quests/ShopKeeper.h"
#include "setpieces/QuestAssassinate.h"
#include "setpieces/QuestRescue.h"
#include "setpieces/Tutorialfather.h"
#include "skeletal/runtime/RigObject.h"
#include "world/Entrance.h"
#include "world/Exit.h"
#include "world/GenericGameObject.h"
#include "world/RubyExit.h"
#include "world/TownEntrance.h"
#include "worldmap/MapLocation.h"
#include "worldmap/MapPlayer.h"

// Turns numeric type ids into world objects, and draws a palette image by building one object per
// id and copying part of its picture. The factory keeps no state: each call allocates a new object
// and hands it over as a shared pointer to the base class, without putting it in the sprite table,
// so storing and starting it stay with the caller. The palette builder calls the factory for each
// entry, reads the new object's sheet name and editor frame, and lets the object go. An id that
// yields no object or no frame leaves its cell blank, and the rest carry on.
Sprites::Ptr Sprites::getGameObjectByType(Int type, bool traceUnknown) {
    // Both ends belong to the range, so 100 and 300 each give a Scenery while 99 and 301 go on to
    // the switch. One class serves the whole range, which is why the id is passed to the
    // constructor: it is the only thing here that tells two scenery objects apart. The test runs
    // before the switch, so a case added below with an id from 100 to 300 would never be reached.
    if (type >= SCENERY_0 && type <= LAST_SCENERY) return std::make_shared<Scenery>(type);
    switch (type) {
        // Each case converts a shared_ptr of the concrete class to Ptr, which compiles only while
        // that class derives from GameObject. A new type needs its id constant in Sprites, its
        // header included above and a case here; without the case its id ends in the default
        // branch and gives null. Two cases with the same id value do not compile, so a clash
        // between ids listed here shows up at build time.
        case ENTRANCE: return std::make_shared<Entrance>();
        case EXIT: return std::make_shared<Exit>();
        case PURPLE_BLOB: return std::make_shared<PurpleBlob>();
        case PURPLE_MONSTER: return std::make_shared<PurpleMonster>();
        case COIN: return std::make_shared<Coin>();
        case PATROL_FLY: return std::make_shared<PatrolFly>(0);
        case FLYING_JELLY_BOMB: return std::make_shared<FlyingJellyBomb>();
        case HOT_DOG: return std::make_shared<HotDogEnemy>(0);
        case SWITCH: return std::make_shared<Switch>();
        case SWITCH_SMASHABLE: return std::make_shared<SwitchSmashable>();
        case SAW: return std::make_shared<Saw>();
        case DOOR: return std::make_shared<Door>();
        case TOASTER: return std::make_shared<Toaster>();
        case COLLECTIBLE: return std::make_shared<Collectible>();
        case BLUE_GHOST: return std::make_shared<BlueGhost>();
        case BREAK_BLOCK: return std::make_shared<BreakBlock>();
        case WATER: return std::make_shared<Water>();
        case GRAPPLE_POINT: return std::make_shared<GrapplePoint>();
        case SPIKE: return std::make_shared<Spike>();
        case RUBY_EXIT: return std::make_shared<RubyExit>();
        case CHEST_ENEMY: return std::make_shared<ChestEnemy>();
        case CHEST: return std::make_shared<Chest>();
        case CRITTER_RABBIT: return std::make_shared<Critter_Rabbit>();
        case ENEMY1: return std::make_shared<Enemy>();
        case FATHER: return std::make_shared<Tutorialfather>();
        case TOWN_FOLK: return std::make_shared<NPC>();
        case JELLY_BOMB: return std::make_shared<JellyBomb>();
        // The class cannot always be told from the id's name: ENEMY2 builds Enemy_Deer_Big, just
        // as RED_JELLY_FISH builds PatrollingFishRed and the ids ending in LARGE build classes
        // ending in Big. Search by the constant, not by the class name, when following an id from
        // level data.
        case ENEMY2: return std::make_shared<Enemy_Deer_Big>();
        case CRITTER_SQUIRREL: return std::make_shared<Critter_Squirrel>();
        case CRITTER_DOVE: return std::make_shared<Critter_Dove>();
        case CRITTER_BEE: return std::make_shared<Critter_Bee>();
        case EXPLOSIVE_BLOCK: return std::make_shared<ExplosiveBlock>();
        case WALL_CRAB: return std::make_shared<WallCrab>();
        case ZIP_LINE: return std::make_shared<ZipLine>();
        case MOVING_PLATFORM: return std::make_shared<MovingPlatform>();
        case PIRATE_PROJECTILE: return std::make_shared<PirateProjectile>();
        case PIRATE_MEDIC: return std::make_shared<PirateMedic>();
        case HOT_DOG_CANNON: return std::make_shared<HotDogCannon>();
        case ENEMY_PIRATE_SMALL: return std::make_shared<Enemy_Pirate_Small>();
        case ENEMY_PIRATE_LARGE: return std::make_shared<Enemy_Pirate_Big>();
        case CAT_KEY: return std::make_shared<CatKey>();
        case CAT_KEY_BASKET: return std::make_shared<CatKeyBasket>();
        case SHOP_KEEPER: return std::make_shared<ShopKeeper>();
        case REMOTE_CONTROL: return std::make_shared<RemoteControl>();
        case REMOTE_CONTROL_CONSOLE: return std::make_shared<RemoteControlConsole>();
        case REMOTE_CONTROL_SWITCH: return std::make_shared<RemoteControlSwitch>();
        case MOVE_BLOCK: return std::make_shared<MoveBlock>();
        case SWINGING_AXE: return std::make_shared<SwingingAxe>();
        case LASER_BLOCK: return std::make_shared<LaserBlock>();
        case FOUR_DOOR: return std::make_shared<FourDoor>();
        case ARMADILLO: return std::make_shared<Armadillo>(0);
        case INK_SPRAYER: return std::make_shared<InkSprayer>(0);
        case DEATH_BLOCK: return std::make_shared<DeathBlock>();
        case INK_TURRET: return std::make_shared<InkTurret>(0);
        case SLIME: return std::make_shared<Slime>();
        case ENEMY_DINOSAUR_SMALL: return std::make_shared<Enemy_Dinosaur_Small>();
        case ENEMY_DINOSAUR_LARGE: return std::make_shared<Enemy_Dinosaur_Big>();
        case BARREL_THROWER: return std::make_shared<BarrelThrower>(0);
        case FLYING_PROJECTILE_ENEMY: return std::make_shared<FlyingProjectileEnemy>(0);
        case POUNCER: return std::make_shared<Pouncer>();
        case PATROLLING_FISH: return std::make_shared<PatrollingFish>();
        case VINE: return std::make_shared<Vine>();
        case UNDERWATER_HOOP: return std::make_shared<UnderwaterHoop>();
        case PRESSURE_PAD: return std::make_shared<PressurePad>();
        case PUFFER_FISH: return std::make_shared<PufferFish>();
        case SIMON_SAYS: return std::make_shared<SimonSays>();
        // Red has no suffixed class of its own: it uses plain ColourLink, while blue and green
        // have theirs.
        case COLOUR_LINK_RED: return std::make_shared<ColourLink>();
        case COLOUR_LINK_BLUE: return std::make_shared<ColourLink_Blue>();
        case COLOUR_LINK_GREEN: return std::make_shared<ColourLink_Green>();
        case FLYING_SWINGING_AXE: return std::make_shared<FlyingSwingingAxe>();
        case CONVEYOR_BELT: return std::make_shared<ConveyorBelt>();
        case TRAMPOLINE: return std::make_shared<Trampoline>();
        case HUNGRY_ENEMY: return std::make_shared<HungryEnemy>();
        case CAMERA: return std::make_shared<Camera>();
        case SHIELD_GENERATOR: return std::make_shared<ShieldGenerator>();
        case RED_JELLY_FISH: return std::make_shared<PatrollingFishRed>();
        case ENEMY_CRAB_BIG: return std::make_shared<Enemy_Crab_Big>();
        case ENEMY_CRAB_SMALL: return std::make_shared<Enemy_Crab_Small>();
        case RIG_OBJECT: return std::make_shared<RigObject>();
        case QUEST_RESCUE: return std::make_shared<QuestRescue>();
        case ENEMY_MOON_SMALL: return std::make_shared<Enemy_Moon_Small>();
        case ENEMY_MOON_LARGE: return std::make_shared<Enemy_Moon_Big>();
        case QUEST_ASSASSINATE: return std::make_shared<QuestAssassinate>();
        case NPC_TALK: return std::make_shared<NPCTalk>();
        case ARENA_DIRECTOR: return std::make_shared<Arena_Director>();
        case ARENA_SPAWNER: return std::make_shared<Arena_Spawner>();
        case PLATFORM: return std::make_shared<Platform>();
        case PATH_FINDER: return std::make_shared<PathFinder>();
        case PATH_NODE: return std::make_shared<PathNode>();
        case TOWN_ENTRANCE: return std::make_shared<TownEntrance>();
        case PLAYER_MAP: return std::make_shared<MapPlayer>();
        case MAP_LOCATION: return std::make_shared<MapLocation>();
        case TEST_DUMMY: return std::make_shared<TestDummy>();
        case GENERIC_GAME_OBJECT: return std::make_shared<GenericGameObject>();
        case TILE_DECORATION: return std::make_shared<TileDecoration>();
        case ARENA_ENTRANCE: return std::make_shared<ArenaEntrance>();
        default:
            // Ids the level format leaves unused (49, 86, 99) or a damaged
            // cell: callers skip the cell.
            if (type != NONE && traceUnknown) TRACE("no object class for type " + std::to_string(type));
            // Null is a normal result that callers must test for before using the object. NONE
            // arrives here too but is never traced, whatever traceUnknown says; negative ids and
            // ids above 300 also end here, and are traced unless the caller turned that off.
            return nullptr;
    }
}

// Lays the entries out row by row: entry i goes to column i % columns and row i / columns. A
// skipped entry still uses up its position, so a cell's place in the picture always maps back to
// the same index in the entries. The result is never null, even for an empty list or a bad column
// count.
std::shared_ptr<Bitmap> Sprites::createPalette(const std::vector<Int>& entries, Int columns) {
    // The text built here serves only the trace line below; the drawing works from the entries
    // themselves.
    std::string list;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        if (i > 0) list += ',';
        list += std::to_string(entries[i]);
    }
    // Traced ahead of the column check, so a call with an unusable column count still shows up in
    // the trace.
    TRACE("createPalette(" + list + ", " + std::to_string(columns) + ")");
    // Must come before the row count, which divides by columns: zero would be a division by zero,
    // and a negative count would give a negative width. Callers get an empty bitmap instead of
    // null.
    if (columns <= 0) return std::make_shared<Bitmap>(0, 0);
    const Int count = static_cast<Int>(entries.size());
    // Integer division rounded up, so a partly filled last row still gets its space: 10 entries in
    // 4 columns give (10 + 3) / 4 = 3 rows, and 8 entries give 11 / 4 = 2. An empty list gives 0
    // rows, as columns - 1 is always less than columns.
    const Int rows = (count + columns - 1) / columns;
    // Cells are 33 pixels apart but only 32 by 32 is copied into each, so the last pixel column
    // and row of every cell keep the fill value and separate neighbouring pictures. With 4 columns
    // and 3 rows the bitmap is 132 by 99.
    auto palette = std::make_shared<Bitmap>(columns * 33, rows * 33, 0xFF000000u);
    for (Int i = 0; i < count; ++i) {
        const Int entry = entries[static_cast<std::size_t>(i)];
        TRACE("  _entries[" + std::to_string(i) + "] = " + std::to_string(entry));
        // 0 is NONE, a deliberate gap in the palette. Skipping it here leaves the cell with its
        // fill and avoids a pointless factory call.
        if (entry == 0) continue;
        // Uses the default traceUnknown, so an id without a class is reported as well as skipped.
        // The object lives for this one pass of the loop and is never added to the table or
        // started, so fileName and editorFrame must already be set by its constructor for the
        // right picture to appear.
        auto object = getGameObjectByType(entry);
        if (!object) continue;
        TRACE("  _go.fileName = " + object->fileName);
        // The tilesheets may not be there yet, in which case every frame is null and the palette
        // comes out at full size with blank cells.
        auto frame = Tilesheets::game ? Tilesheets::game->grabFrame(object->fileName, object->editorFrame) : nullptr;
        if (!frame) continue;
        // Takes the 32 by 32 square centred across the frame and resting on its bottom edge. A
        // frame 64 wide and 48 high gives x = 32 - 16 = 16 and y = 48 - 32 = 16, so the top 16
        // rows are cut off. For a frame narrower or lower than 32 the origin goes negative: 20 by
        // 24 gives x = -6 and y = -8, so the rectangle passed to copyPixels starts outside the
        // frame.
        IntRect square{frame->width() / 2 - 16, frame->height() - 32, 32, 32};
        // The remainder picks the column and the quotient the row: entry 6 with 4 columns lands in
        // column 2, row 1, at pixel (66, 33). The factor 33 must match the cell size used for the
        // bitmap above, or cells would overlap or run past its edge.
        palette->copyPixels(*frame, square, 33 * (i % columns), 33 * (i / columns));
    }
    return palette;
}
