/*
 * Turns a class name known only at run time into a new world object. One map, built inside table()
 * on the first call to a public method, pairs full names with factories, and entry() makes the
 * built-in pairs from C++ types. create() and canCreate() look a name up there and treat an absent
 * name and an empty factory alike, while add() writes to the same map. Nothing locks the map, so
 * add() must not overlap other calls from another thread.
 */
#include "world/ClassRegistry.h"

#include <type_traits>
#include <unordered_map>

#include "bosses/ArenaEntrance.h"
#include "bosses/Arena_Director.h"
#include "bosses/Arena_Spawner.h"
#include "bosses/Boss_pirate.h"
#include "bosses/Boss_treevale.h"
#include "bosses/Boss_wastelands.h"
#include "effects/Anim.h"
#include "effects/AtmopsphericParticle.h"
#include "effects/Cloud.h"
#include "effects/FlameParticle.h"
#include "effects/Leaf.h"
#include "effects/Lighthouse.h"
#include "effects/PopUpParticle.h"
#include "effects/Rain.h"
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
#include "enemies/FishTail.h"
#include "enemies/FishTailRed.h"
#include "enemies/FlyingJellyBomb.h"
#include "enemies/HotDogEnemy.h"
#include "enemies/HungryEnemy.h"
#include "enemies/Mine.h"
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
#include "enemies/ranged/Barrel.h"
#include "enemies/ranged/BarrelThrower.h"
#include "enemies/ranged/BlueGhost.h"
#include "enemies/ranged/BlueGhostSpawn.h"
#include "enemies/ranged/Critter_Bee.h"
#include "enemies/ranged/Critter_Dove.h"
#include "enemies/ranged/Critter_Rabbit.h"
#include "enemies/ranged/Critter_Squirrel.h"
#include "enemies/ranged/CutlessProjectile.h"
#include "enemies/ranged/FlyingProjectileEnemy.h"
#include "enemies/ranged/HotDogCannon.h"
#include "enemies/ranged/InkSpray.h"
#include "enemies/ranged/InkSprayer.h"
#include "enemies/ranged/InkTurret.h"
#include "enemies/ranged/PirateProjectile.h"
#include "enemies/ranged/ProjectileSpawns.h"
#include "items/CatKey.h"
#include "items/CatKeyBasket.h"
#include "items/Chest.h"
#include "items/Coin.h"
#include "items/Collectible.h"
#include "items/Exp.h"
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
#include "levelobjects/LessonPrompt.h"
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
#include "levelobjects/TownSign.h"
#include "levelobjects/Trampoline.h"
#include "levelobjects/UnderwaterHoop.h"
#include "levelobjects/Vine.h"
#include "levelobjects/ZipLine.h"
#include "player/Player.h"
#include "quests/NPC.h"
#include "quests/NPCTalk.h"
#include "quests/Blacksmith.h"
#include "quests/Diamondexchange.h"
#include "quests/ShopKeeper.h"
#include "quests/Town_auto_conversation.h"
#include "setpieces/QuestAssassinate.h"
#include "setpieces/QuestRescue.h"
#include "setpieces/Pirateescapedirector.h"
#include "setpieces/Quest_bank.h"
#include "setpieces/Quest_escort_crab.h"
#include "setpieces/Quest_ingredients.h"
#include "setpieces/Quest_shells.h"
#include "setpieces/Questbikini.h"
#include "setpieces/Questfireworks.h"
#include "setpieces/Questgrog.h"
#include "setpieces/Questladypancake.h"
#include "setpieces/Questmainframe.h"
#include "setpieces/Questoozecap.h"
#include "setpieces/Questpig.h"
#include "setpieces/Questrockrescue.h"
#include "setpieces/Questselfdestruct.h"
#include "setpieces/Questskeleton.h"
#include "setpieces/Questsmalldino.h"
#include "setpieces/Queststamp.h"
#include "setpieces/Questwastelandmrb.h"
#include "setpieces/Tutorialcake.h"
#include "setpieces/Tutorialfather.h"
#include "setpieces/Tutorialhat.h"
#include "skeletal/runtime/RigObject.h"
#include "world/Entrance.h"
#include "world/Exit.h"
#include "world/Explosion.h"
#include "world/GenericGameObject.h"
#include "world/Impact.h"
#include "world/RubyExit.h"
#include "world/TownEntrance.h"
#include "worldmap/MapCritter.h"
#include "worldmap/MapLocation.h"
#include "worldmap/MapMover.h"
#include "worldmap/MapPlayer.h"
#include "worldmap/MapSparkleWater.h"
#include "worldmap/Mapport.h"
#include "worldmap/Mapport_treevale.h"
#include "worldmap/Mapport_wastelands.h"
#include "worldmap/Mapwhale.h"

namespace {

using Factory = ClassRegistry::Factory;

// A class that needs constructor arguments cannot be created by name; it is
// still known, so the lookup can tell "not creatable" from "no such class".
template <class T>
std::pair<std::string, Factory> entry(const char* simpleName) {
    // A std::function made without a value is empty and tests as false. It stays so for a class
    // the next line skips, and create() and canCreate() take that emptiness as the mark of a class
    // that is known but cannot be made.
    Factory make;
    // The branch not taken is never instantiated, so a class whose constructor demands arguments
    // still compiles here; with a plain if, make_shared<T>() would fail to build for it. A
    // constructor whose parameters all have defaults passes the test; an abstract class, or one
    // whose default constructor is private or deleted, does not. The test needs the complete type,
    // hence the class headers above. T must derive from GameObject for the returned pointer to
    // convert.
    if constexpr (std::is_default_constructible_v<T>) make = [] { return std::make_shared<T>(); };
    // The key comes from the text passed in, not from T, and nothing checks that the two agree:
    // entry<Coin>("Coin") files Coin under PACKAGE + "Coin". If a C++ class is renamed, its text
    // has to stay for as long as levels place the object by the old name.
    return {ClassRegistry::PACKAGE + simpleName, make};
}

// The map is a function-local static, so it is built once, by whichever call comes first. entry()
// reads PACKAGE during that build, so PACKAGE must already be constructed: initialisers of globals
// in other source files must not call the registry, as the order between source files is not
// fixed. A new built-in class needs its header above and a line in this list. A name listed twice
// would keep a single entry and raise no error.
std::unordered_map<std::string, Factory>& table() {
    // Filled on first use, before any level is placed.
    static std::unordered_map<std::string, Factory> classes{
        entry<Anim>("Anim"),
        entry<ArenaEntrance>("ArenaEntrance"),
        entry<Arena_Director>("Arena_Director"),
        entry<Arena_Spawner>("Arena_Spawner"),
        entry<Armadillo>("Armadillo"),
        entry<AtmopsphericParticle>("AtmopsphericParticle"),
        entry<Barrel>("Barrel"),
        entry<BarrelThrower>("BarrelThrower"),
        entry<Blacksmith>("Blacksmith"),
        entry<BlueGhost>("BlueGhost"),
        entry<BlueGhostSpawn>("BlueGhostSpawn"),
        entry<Boss_pirate>("Boss_pirate"),
        entry<Boss_treevale>("Boss_treevale"),
        entry<Boss_wastelands>("Boss_wastelands"),
        entry<BreakBlock>("BreakBlock"),
        entry<Camera>("Camera"),
        entry<CatKey>("CatKey"),
        entry<CatKeyBasket>("CatKeyBasket"),
        entry<Chest>("Chest"),
        entry<ChestEnemy>("ChestEnemy"),
        entry<Cloud>("Cloud"),
        entry<Coin>("Coin"),
        entry<Collectible>("Collectible"),
        entry<ColourLink>("ColourLink"),
        entry<ColourLink_Blue>("ColourLink_Blue"),
        entry<ColourLink_Green>("ColourLink_Green"),
        entry<ConveyorBelt>("ConveyorBelt"),
        entry<Critter_Bee>("Critter_Bee"),
        entry<Critter_Dove>("Critter_Dove"),
        entry<Critter_Rabbit>("Critter_Rabbit"),
        entry<Critter_Squirrel>("Critter_Squirrel"),
        entry<CutlessProjectile>("CutlessProjectile"),
        entry<DeathBlock>("DeathBlock"),
        entry<Diamondexchange>("Diamondexchange"),
        entry<Door>("Door"),
        entry<Enemy>("Enemy"),
        entry<Enemy_Crab_Big>("Enemy_Crab_Big"),
        entry<Enemy_Crab_Small>("Enemy_Crab_Small"),
        entry<Enemy_Deer_Big>("Enemy_Deer_Big"),
        entry<Enemy_Dinosaur_Big>("Enemy_Dinosaur_Big"),
        entry<Enemy_Dinosaur_Small>("Enemy_Dinosaur_Small"),
        entry<Enemy_Moon_Big>("Enemy_Moon_Big"),
        entry<Enemy_Moon_Small>("Enemy_Moon_Small"),
        entry<Enemy_Pirate_Big>("Enemy_Pirate_Big"),
        entry<Enemy_Pirate_Small>("Enemy_Pirate_Small"),
        entry<Entrance>("Entrance"),
        entry<Exit>("Exit"),
        entry<Exp>("Exp"),
        entry<Explosion>("Explosion"),
        entry<ExplosiveBlock>("ExplosiveBlock"),
        entry<FishTail>("FishTail"),
        entry<FishTailRed>("FishTailRed"),
        entry<FlameParticle>("FlameParticle"),
        entry<FlyingJellyBomb>("FlyingJellyBomb"),
        entry<FlyingProjectileEnemy>("FlyingProjectileEnemy"),
        entry<FlyingSwingingAxe>("FlyingSwingingAxe"),
        entry<FourDoor>("FourDoor"),
        entry<GenericGameObject>("GenericGameObject"),
        entry<GrapplePoint>("GrapplePoint"),
        entry<HotDogCannon>("HotDogCannon"),
        entry<HotDogEnemy>("HotDogEnemy"),
        entry<HungryEnemy>("HungryEnemy"),
        entry<Impact>("Impact"),
        entry<InkSpray>("InkSpray"),
        entry<InkSprayer>("InkSprayer"),
        entry<InkTurret>("InkTurret"),
        entry<JellyBomb>("JellyBomb"),
        entry<LaserBlock>("LaserBlock"),
        entry<Leaf>("Leaf"),
        entry<LessonPrompt>("LessonPrompt"),
        entry<Lighthouse>("Lighthouse"),
        entry<MapCritter>("MapCritter"),
        entry<MapLocation>("MapLocation"),
        entry<MapMover>("MapMover"),
        entry<MapPlayer>("MapPlayer"),
        entry<MapSparkleWater>("MapSparkleWater"),
        entry<Mapport>("Mapport"),
        entry<Mapport_treevale>("Mapport_treevale"),
        entry<Mapport_wastelands>("Mapport_wastelands"),
        entry<Mapwhale>("Mapwhale"),
        entry<Mine>("Mine"),
        entry<MoveBlock>("MoveBlock"),
        entry<MovingPlatform>("MovingPlatform"),
        entry<NPC>("NPC"),
        entry<NPCTalk>("NPCTalk"),
        entry<PathFinder>("PathFinder"),
        entry<PathNode>("PathNode"),
        entry<PatrolFly>("PatrolFly"),
        entry<PatrollingFish>("PatrollingFish"),
        entry<PatrollingFishRed>("PatrollingFishRed"),
        entry<PirateMedic>("PirateMedic"),
        entry<PirateProjectile>("PirateProjectile"),
        entry<ProjectileSpawns>("ProjectileSpawns"),
        entry<Platform>("Platform"),
        entry<Player>("Player"),
        entry<PopUpParticle>("PopUpParticle"),
        entry<Pouncer>("Pouncer"),
        entry<PressurePad>("PressurePad"),
        entry<PufferFish>("PufferFish"),
        entry<PurpleBlob>("PurpleBlob"),
        entry<PurpleMonster>("PurpleMonster"),
        entry<QuestAssassinate>("QuestAssassinate"),
        entry<QuestRescue>("QuestRescue"),
        entry<Quest_ingredients>("Quest_ingredients"),
        entry<Questbikini>("Questbikini"),
        entry<Questfireworks>("Questfireworks"),
        entry<Questgrog>("Questgrog"),
        entry<Questmainframe>("Questmainframe"),
        entry<Questoozecap>("Questoozecap"),
        entry<Questpig>("Questpig"),
        entry<Questselfdestruct>("Questselfdestruct"),
        entry<Queststamp>("Queststamp"),
        // The quest scenes placed by class name.
        entry<Pirateescapedirector>("Pirateescapedirector"),
        entry<Quest_bank>("Quest_bank"),
        entry<Quest_escort_crab>("Quest_escort_crab"),
        entry<Quest_shells>("Quest_shells"),
        entry<Questladypancake>("Questladypancake"),
        entry<Questrockrescue>("Questrockrescue"),
        entry<Questskeleton>("Questskeleton"),
        entry<Questsmalldino>("Questsmalldino"),
        entry<Questwastelandmrb>("Questwastelandmrb"),
        entry<Rain>("Rain"),
        entry<RemoteControl>("RemoteControl"),
        entry<RemoteControlConsole>("RemoteControlConsole"),
        entry<RemoteControlSwitch>("RemoteControlSwitch"),
        entry<RigObject>("RigObject"),
        entry<RubyExit>("RubyExit"),
        entry<Saw>("Saw"),
        entry<Scenery>("Scenery"),
        entry<ShieldGenerator>("ShieldGenerator"),
        entry<ShopKeeper>("ShopKeeper"),
        entry<SimonSays>("SimonSays"),
        entry<Slime>("Slime"),
        entry<Spike>("Spike"),
        entry<SwingingAxe>("SwingingAxe"),
        entry<Switch>("Switch"),
        entry<SwitchSmashable>("SwitchSmashable"),
        entry<TestDummy>("TestDummy"),
        entry<TileDecoration>("TileDecoration"),
        entry<Toaster>("Toaster"),
        entry<TownEntrance>("TownEntrance"),
        entry<TownSign>("TownSign"),
        entry<Town_auto_conversation>("Town_auto_conversation"),
        entry<Trampoline>("Trampoline"),
        entry<Tutorialcake>("Tutorialcake"),
        entry<Tutorialfather>("Tutorialfather"),
        entry<Tutorialhat>("Tutorialhat"),
        entry<UnderwaterHoop>("UnderwaterHoop"),
        entry<Vine>("Vine"),
        entry<WallCrab>("WallCrab"),
        entry<Water>("Water"),
        entry<ZipLine>("ZipLine"),
    };
    // The reference is not const because add() writes through it. An iterator kept across an add()
    // can become invalid when the map rehashes, so look the name up again instead of storing one.
    return classes;
}

}  // namespace

// The dot at the end is part of the prefix, because names are joined to it with a bare +. Without
// it the key for Coin would end in "spritesCoin" and a full name written with the dot would not
// match. A change here moves all the built-in keys at once, so the full names passed to create()
// would have to change too.
const std::string ClassRegistry::PACKAGE = "com.brackwell.tinderhop.sprites.";

// The caller receives the new object and must test for null, which is the one answer both for an
// unknown name and for a class that needs arguments. Nothing here keeps a reference, sets a
// position or calls start(). Built-in factories construct on each call, so two calls with one name
// give two separate objects.
std::shared_ptr<GameObject> ClassRegistry::create(const std::string& fullName) {
    // The match is exact, including case and prefix: "Coin" alone is not found. operator[] would
    // instead insert an empty factory for each unknown name asked for.
    auto it = table().find(fullName);
    // The end() test has to come first, since the end iterator has no entry to read. The second
    // test catches a registered class with an empty factory; without it the call below would throw
    // std::bad_function_call instead of returning null.
    if (it == table().end() || !it->second) return nullptr;
    // The constructor runs inside this call, while the factory in the map is still executing. It
    // must not call add() for its own name, which would replace the function that is running. An
    // exception from the constructor passes on to the caller.
    return it->second();
}

// Answers without constructing anything, so it has none of a constructor's side effects. A factory
// given to add() may itself return null, which this cannot foresee, so the result of create()
// still needs its own test.
bool ClassRegistry::canCreate(const std::string& fullName) {
    auto it = table().find(fullName);
    // This is the exact opposite of the condition under which create() gives up. Change both
    // together, or they will disagree about a name.
    return it != table().end() && static_cast<bool>(it->second);
}

// Pass the simple name only; a full name would get the prefix twice and not be found under its
// usual name. table() fills in the built-in classes before the write, so a replacement for "Coin"
// wins even when add() is the first call made. An empty factory is accepted and makes the name
// known but not creatable.
void ClassRegistry::add(const std::string& simpleName, Factory factory) { table()[PACKAGE + simpleName] = std::move(factory); }
