/*
 * Runs one level or world map from loading to leaving. The start method puts the shared play state
 * back and has the place loaded; the load's callback backs up the map and calls prerenderComplete,
 * which sets up overlays, camera and sprites. Each frame, update passes a row of gates (failed
 * load, sleep, quitting, slow motion, pause) before it moves the world, and then the overlays and
 * timers. A retry goes through reset, which rebuilds the level from the backup without loading it.
 * Much of the state is static and outlives the screen, so these methods must restore it by hand.
 */
#include "app/Game.h"

#include "graphics/Background.h"

#include <algorithm>
#include <cmath>

#include "app/Audio.h"
#include "app/Sounds.h"
#include "app/Controller.h"
#include "app/Controls.h"
#include "app/Main.h"
#include "bosses/BossHUD.h"
#include "effects/AtmopsphericParticle.h"
#include "effects/Cloud.h"
#include "effects/Leaf.h"
#include "editor/Editor.h"
#include "enemies/ranged/Critter_Dove.h"
#include "graphics/TexturePack.h"
#include "graphics/Tilesheets.h"
#include "items/LevelUp.h"
#include "items/PlayerProfile.h"
#include "platform/DisplayObject.h"
#include "platform/KeyCodes.h"
#include "platform/Platform.h"
#include "platform/Trace.h"
#include "player/Player.h"
#include "quests/Conversation.h"
#include "quests/OptionWheel.h"
#include "quests/QuestComplete.h"
#include "quests/QuestRansomNote.h"
#include "quests/Quests.h"
#include "skeletal/runtime/Rig.h"
#include "ui/Button.h"
#include "ui/EndOfLevel.h"
#include "ui/HUD.h"
#include "ui/Ink.h"
#include "ui/Menu.h"
#include "ui/NewLocation.h"
#include "ui/Notice.h"
#include "ui/PauseMenu.h"
#include "ui/PlaceName.h"
#include "ui/ProgressBar.h"
#include "ui/Title.h"
#include "ui/Transition.h"
#include "world/Exit.h"
#include "world/GameObject.h"
#include "world/Levels.h"
#include "world/Map.h"
#include "world/RubyExit.h"
#include "world/Sprites.h"
#include "world/Utils.h"
#include "worldmap/MapCritter.h"
#include "worldmap/MapMover.h"
#include "worldmap/MapPlayer.h"
#include "worldmap/MapSparkleWater.h"

Int Game::currentArea = 1;
Int Game::currentLevelSet = 1;
Int Game::currentLevel = 1;
Int Game::lastWorldMap = 900;
bool Game::inEditor = false;
bool Game::paused = false;
Int Game::questCountTimer = 0;
Int Game::sleep = 0;
Int Game::slowMo = 0;
Int Game::frameRate = 1;
Int Game::frameTick = 1;
Float Game::screenShake = 0;
Float Game::screenShakeDecay = 0;
Float Game::shakeX = 0;
Float Game::shakeY = 0;
Float Game::screenFlashAlpha = 0;
Int Game::screenFlashHold = 0;
Float Game::screenFlashDecay = 0;
Float Game::letterBoxY = 0;
Int Game::letterBoxTargetY = 0;
Int Game::letterBoxDir = 0;
Int Game::letterBoxTimer = 0;
bool Game::tintingRed = false;
Int Game::tintRedDuration = 0;
Float Game::_globalRed = 1;
Float Game::_globalGreen = 1;
Float Game::_globalBlue = 1;
Float Game::gameCamScale = -1.0;
Int Game::gameCamScaleSpeed = 10;
Int Game::gameCamYOffSet = 0;
Int Game::resetTimer = 0;
Int Game::exitTimer = 0;
bool Game::completed = false;
Int Game::gameTimer = 0;
Int Game::prevTimer = 0;
Int Game::gameKills = 0;
Int Game::gameDeaths = 0;
Int Game::gameCupCakes = 0;
bool Game::cupCake = false;
Int Game::cupCakeTimer = 0;
Float Game::cupCakeScale = 3.0;
Float Game::cupCakeScaleSpeed = 0;
Float Game::cupCakeRotation = 0;
Int Game::IMAGE_CUPCAKE = 0;
std::string Game::PLACE_NAME;
Int Game::NUM_PLAYERS = 0;
bool Game::TWO_PLAYERS = false;
Int Game::townEnterLocation = 0;
bool Game::pauseReleased = false;
bool Game::pauseTutorial = false;
std::shared_ptr<Conversation> Game::conversation;
std::shared_ptr<HUD> Game::player1HUD;
std::shared_ptr<HUD> Game::player2HUD;
std::shared_ptr<PlaceName> Game::placeName;
std::shared_ptr<ProgressBar> Game::progressBar;
std::shared_ptr<NewLocation> Game::newLocation;
std::shared_ptr<EndOfLevel> Game::endoflevel;
std::shared_ptr<BossHUD> Game::bossHUD;
std::shared_ptr<QuestRansomNote> Game::ransomNote;
std::shared_ptr<PauseMenu> Game::pauseMenu;
std::shared_ptr<QuestComplete> Game::questComplete;
std::shared_ptr<OptionWheel> Game::optionwheel;
std::shared_ptr<LevelUp> Game::levelup;
std::vector<std::shared_ptr<GameObject>> Game::depthSort;

// Keeps the low 31 bits, so the reading is not negative after the cast.
static Int platformClock() { return static_cast<Int>(Platform::millis() & 0x7FFFFFFF); }
// A function pointer, so the play clock's time source can be exchanged; the readings of the play
// clock here go through it.
Int (*Game::clock)() = &platformClock;

namespace {

constexpr Int PLACE_WORLD_MAP = 900;
constexpr Int PLACE_TREEVALE = 901;
constexpr Int PLACE_TUTORIAL = 921;
constexpr Int PLACE_FOREST = 0;
// Frames both triggers must be held before the title comes back.
constexpr Int QUIT_HOLD = 120;
constexpr Float TRIGGER_HELD = 0.7;

bool isWorldMapPlace(Int place) { return place == 900 || place == 934 || place == 935; }

// A null player counts as not levelling up.
bool levelsUp(const Sprites::Ptr& player) { return player && player->state == Sprites::STATE_LEVEL_UP; }

// The quest value of the current area's collect quest, or "" for none.
std::string collectQuest() {
    switch (Game::currentArea) {
        case 1: return "QUEST_TREEVALE_COLLECT";
        case 2: return "QUEST_PIRATE_COLLECT";
        case 3: return "QUEST_WASTELAND_COLLECT";
        case 4: return "QUEST_CRABLANTIS_COLLECT";
        case 5: return "QUEST_MOON_COLLECT";
        default: return "";
    }
}

// An overlay that has finished is cleared and dropped.
template <class T>
void updateOverlay(std::shared_ptr<T>& overlay) {
    if (!overlay) return;
    overlay->update();
    // Tested again because the parameter refers to Game's own pointer, which the overlay's update
    // may have emptied.
    if (overlay && overlay->state == Overlay::FINISHED) {
        overlay->clear();
        overlay = nullptr;
    }
}

template <class T>
void dropOverlay(std::shared_ptr<T>& overlay) {
    if (!overlay) return;
    overlay->clear();
    overlay = nullptr;
}

// Both triggers of a controller slot held: one more frame on the counter.
// True once they have been held long enough.
bool quitHeld(Int slot, Int& count) {
    const auto& controller = Controls::controllers[static_cast<std::size_t>(slot)];
    if (controller && controller->RIGHT_TRIGGER > TRIGGER_HELD && controller->LEFT_TRIGGER > TRIGGER_HELD) {
        // Compares before it counts: the first held frame compares 0, and the 121st frame in a row
        // compares 120 and returns true. One frame with either trigger at 0.7 or below starts the
        // count again.
        return count++ >= QUIT_HOLD;
    }
    count = 0;
    return false;
}

void spawnWorldMapLife() {
    for (Int i = 0; i < static_cast<Int>(Map::map.size()); ++i) {
        const Int value = Map::map[static_cast<std::size_t>(i)];
        const Int t = Map::getTile(value);
        const Int v = Map::getOverlay(value);
        const Int c = Map::getColumnFromCell(i);
        const Int r = Map::getRowFromCell(i);
        // The centre of an 80 by 80 cell: column 3 gives 3 * 80 + 40 = 280.
        const Float x = c * 80.0 + 40;
        const Float z = r * 80.0 + 40;
        // The base itself is not part of the family: a base of 100 covers tiles 101 to 124.
        auto inFamily = [](Int tile, Int base) { return base < tile && tile <= base + 24; };
        // The cells above and below must be open too, not just the critter's own.
        auto clear = [&] { return !Map::solid(c, r) && !Map::solid(c, r - 1) && !Map::solid(c, r + 1); };
        auto add = [&](Sprites::Ptr object) { Sprites::add(object, false, true, x, -1, z); };
        if (inFamily(t, Tilesheets::IMAGE_FIRST_TILE)) {
            if (Utils::randomInt(100) >= 94) {
                add(std::make_shared<Critter_Dove>());
            } else if (Utils::randomInt(100) >= 99 && clear()) {
                add(std::make_shared<MapCritter>(MapCritter::CRITTER_TREEVALE));
            }
        }
        if (inFamily(t, Tilesheets::IMAGE_SAND_TILE) && Utils::randomInt(100) >= 98 && clear()) {
            add(std::make_shared<MapCritter>(MapCritter::CRITTER_PIRATE));
        }
        if (inFamily(t, Tilesheets::IMAGE_PIRATE_TILE) && Utils::randomInt(100) >= 94) {
            add(std::make_shared<Critter_Dove>());
        }
        if (inFamily(t, Tilesheets::IMAGE_WASTELANDS_TILE) && Utils::randomInt(100) >= 99 && clear()) {
            add(std::make_shared<MapCritter>(MapCritter::CRITTER_WASTELANDS));
        }
        // Needs an empty ground tile, with the ocean tile in the overlay.
        if (t == 0 && inFamily(v, Tilesheets::IMAGE_OCEAN_TILE) && Utils::randomInt(100) >= 81) {
            add(std::make_shared<MapSparkleWater>());
        }
    }
}

}  // namespace

// ------------------------------------------------------------ start-up


void Game::start() {
    Quests::load(Quests::CURRENT_SAVE);
    TRACE("GAME MapPlayer.mapPosition (x=" + std::to_string(MapPlayer::mapPosition.x) +
          ", y=" + std::to_string(MapPlayer::mapPosition.y) + ")");
    conversation = std::make_shared<Conversation>();
    Sprites::player = nullptr;
    paused = false;
    questCountTimer = 0;
    screenShake = 0;
    screenFlashAlpha = 0;
    NUM_PLAYERS = 0;
    cupCake = false;
    setCamScale(1.0, 10, 0);
    letterBoxDir = 0;
    letterBoxTimer = 0;
    // The play clock runs in every level, and from this level's start.
    completed = false;
    prevTimer = clock();
    Sprites::clearAll();

    // A play-test takes the editor's map from the backup, so nothing is loaded and no new backup
    // replaces it.
    if (inEditor) {
        Map::restoreFromBackup();
        prerenderComplete();
        return;
    }
    // The callback may run after load has returned, when this screen could be gone, so it holds a
    // weak pointer and then skips prerenderComplete. The expired flag is taken now: if it is
    // already true, no shared_ptr owns this object, and the raw pointer is used instead.
    std::weak_ptr<Game> self = weak_from_this();
    Game* raw = this;
    const bool expired = self.expired();
    // The backup is taken before any object is placed: when the place stays
    // the same, the level is built inside load.
    auto built = [self, raw, expired] {
        Map::backupMap();
        if (expired) {
            raw->prerenderComplete();
        } else if (auto game = self.lock()) {
            game->prerenderComplete();
        }
    };
    // A failed load is only noted here; update acts on it once the transition has ended.
    loadFailed = !Levels::load(currentLevel, std::nullopt, built);
}

void Game::prerenderComplete() {
    Map::start();
    Sprites::start();
    Menu::reset();
    player1HUD = nullptr;
    player2HUD = nullptr;

    // An index of -1 stands for a sheet that is not there.
    IMAGE_FLASH_STRIP = Tilesheets::overlay ? Tilesheets::overlay->getIndex("flash_strip") : -1;
    IMAGE_CUPCAKE = Tilesheets::overlay ? Tilesheets::overlay->getIndex("collectibleIcon") : -1;
    IMAGE_LETTERBOX = Tilesheets::endoflevel ? Tilesheets::endoflevel->getIndex("blackbar") : -1;

    const Int place = Map::place;
    // Level 1 starts the cupcake count again and shows the place name, except in the tutorial;
    // levels 2 to 899 get the progress bar, unless the place is a world map or the tutorial.
    if (currentLevel == 1) {
        gameCupCakes = 0;
        if (place != PLACE_TUTORIAL && !PLACE_NAME.empty()) placeName = std::make_shared<PlaceName>(PLACE_NAME);
    }
    if (currentLevel >= 2 && currentLevel <= 899 && place != PLACE_WORLD_MAP && place != PLACE_TUTORIAL &&
        place != 934 && place != 935) {
        progressBar = std::make_shared<ProgressBar>(currentLevel);
    }

    Map::cameraStart();
    Background::start();
    Audio::playGameMusic(place, currentLevel);

    // The locks as they hold on this grid; sums are taken in Float.
    const Int lockedTop = Map::lockOnGrid(Map::screenLockedTop, false);
    const Int lockedBottom = Map::lockOnGrid(Map::screenLockedBottom, false);
    const Int lockedLeft = Map::lockOnGrid(Map::screenLockedLeft, true);
    const Int lockedRight = Map::lockOnGrid(Map::screenLockedRight, true);
    // Remembered so that leaveUnreadablePlace has a map to go back to. A play-test in the editor
    // does not change it.
    if (isWorldMapPlace(place) && !inEditor) lastWorldMap = place;
    if (Map::inTown == 1 && isWorldMapPlace(place)) {
        FloatPoint point = MapPlayer::mapPosition;
        // A position of (0, 0) means that no map position has been set yet, so the default is
        // used. Centring the 1920 by 1080 view on it gives a camera at 5200 - 960 = 4240 and 2280
        // - 540 = 1740, before the locks are applied.
        if (point.x == 0 && point.y == 0) point = FloatPoint{5200, 2280};
        Map::cameraLeft = point.x - Main::STAGE_HCENTRE;
        Map::cameraTop = point.y - Main::STAGE_VCENTRE;
        // A lock of -1 means there is none on that side, so it must not take part in the clamping.
        if (lockedLeft != -1) Map::cameraLeft = std::max<Float>(Map::cameraLeft, lockedLeft);
        if (lockedRight != -1)
            Map::cameraLeft = std::min<Float>(Map::cameraLeft, Float(lockedRight) + Main::STAGE_WIDTH);
        if (lockedTop != -1) Map::cameraTop = std::max<Float>(Map::cameraTop, lockedTop);
        if (lockedBottom != -1)
            Map::cameraTop = std::min<Float>(Map::cameraTop, Float(lockedBottom) + Main::STAGE_HEIGHT);
        spawnWorldMapLife();
    } else if (Map::inTown == 1) {
        Map::cameraLeft = lockedLeft;
        Map::cameraTop = lockedTop;
    } else {
        if (Map::cameraLimitLeft > Map::cameraLeft) Map::cameraLeft = Map::cameraLimitLeft + Main::STAGE_HCENTRE;
        if (currentLevel == 1 || place == PLACE_TUTORIAL) {
            // The bars begin at their target, 0, so they stand still for 150 steps of
            // updateLetterBox and are then sent to 400.
            letterBoxDir = 1;
            letterBoxTargetY = 0;
            letterBoxTimer = 150;
            letterBoxY = 0;
        }
    }

    for (int i = 0; i < 10; ++i) {
        // Built, then x, then z: the order of the draws is fixed (function
        // arguments are evaluated in no set order).
        auto cloud = std::make_shared<Cloud>();
        const Float x = Utils::randomFloat(5160, Float(Map::screenLockedRight) + Main::STAGE_WIDTH - 200);
        const Float z = Utils::randomFloat(Map::screenLockedTop, 3480);
        Sprites::add(cloud, true, true, x, 0, z);
    }

    // A place with a return point moves the map position there, so the next world map opens its
    // camera around that point. Without one the old position stays. This comes after the camera
    // set-up above, which still used the earlier position.
    if (const auto* point = MapPlayer::returnPoint(place)) {
        MapPlayer::mapPosition = point->ground;
        MapPlayer::mapPlace = point->map;
    }

    // The position is compared exactly, and it is also the spot where the mover is added. Both
    // quest values must fit as well, so the mover is gone once QUEST_WASTELAND_MRB is no longer 0.
    if (place == PLACE_WORLD_MAP && MapPlayer::mapPosition == FloatPoint{880, 920} &&
        Quests::get("QUEST_WASTELAND_MRB") == 0 && Quests::get("LEVEL_PORT_BOSS") == 1) {
        auto mover = std::make_shared<MapMover>(MapMover::Params{
            .wayPoints = {{2040, 920},
                          {2360, 1320},
                          {2360, 1400},
                          {2760, 1400},
                          {3720, 1800},
                          {3400, 2360},
                          {3400, 2520},
                          {3640, 3400},
                          {3720, 3560},
                          {4120, 3640}},
            .rigName = "mrb",
            .idleAnimation = "idle",
            .moveAnimation = "run",
            .skinName = "",
            .scale = 0.8,
            .dir = -1});
        Sprites::add(mover, true, true, 880, 0, 920);
    }

    Map::placeSprites();
    // The play clock counts from the moment the level is live.
    prevTimer = clock();
}

// ------------------------------------------------------------ leaving

void Game::clear() {
    clearAll();
    App::clear();
    // Saved last, so that quest values changed while the level is torn down, for instance by a
    // conversation's end callback, are in the save.
    Quests::save(Quests::CURRENT_SAVE);
}

void Game::clearAll() {
    NUM_PLAYERS = 0;
    sleep = 0;
    // The timers are static: one left running would fire in the next Game screen.
    resetTimer = 0;
    exitTimer = 0;
    slowMo = 0;
    tintingRed = false;
    tintRedDuration = 0;
    // First, so the overlays its end callback makes are dropped below.
    if (conversation && Conversation::inConversation) conversation->end();
    dropOverlay(bossHUD);
    dropOverlay(questComplete);
    dropOverlay(pauseMenu);
    dropOverlay(ransomNote);
    dropOverlay(endoflevel);
    dropOverlay(optionwheel);
    dropOverlay(levelup);
    player1HUD = nullptr;
    player2HUD = nullptr;
    Sprites::clearAll();
}

void Game::beginRun() {
    inEditor = false;
    Map::initBackup();
    pauseTutorial = false;
    // Time, kills and deaths are zeroed here and not in start or reset, so they add up over the
    // levels and retries of a run.
    gameTimer = 0;
    gameKills = 0;
    gameDeaths = 0;
    completed = false;
    Audio::stopMusic();
    Sounds::currentSongCount = 0;
}

void Game::reset() {
    NUM_PLAYERS = 0;
    sleep = 0;
    resetTimer = 0;
    exitTimer = 0;
    // First, so the overlays its end callback makes are dropped below.
    if (conversation && Conversation::inConversation) conversation->end();
    dropOverlay(bossHUD);
    dropOverlay(endoflevel);
    dropOverlay(ransomNote);
    dropOverlay(questComplete);
    dropOverlay(pauseMenu);
    dropOverlay(optionwheel);
    dropOverlay(levelup);
    // The pause menu has gone, so the game is no longer paused.
    paused = false;
    player1HUD = nullptr;
    player2HUD = nullptr;
    cupCake = false;
    setCamScale(1.0, 10, 0);
    letterBoxDir = 0;
    completed = false;
    prevTimer = clock();

    Sprites::start();
    Ink::clear();
    Map::cameraStart();
    Map::start();
    // The backup holds the map as it was before any object was placed, so it has to be back before
    // placeSprites runs again.
    Map::restoreFromBackup();
    Map::placeSprites();

    _globalRed = _globalGreen = _globalBlue = 1.0;
    frameTick = 1;
    // With slowMo cleared below, update no longer reaches the step that ends slow motion, so the
    // normal rate must be set here.
    frameRate = 1;
    slowMo = 0;
    if (!inEditor && Map::cameraLimitLeft > Map::cameraLeft) Map::cameraLeft = Map::cameraLimitLeft;
}

// ------------------------------------------------------------ the frame

void Game::leaveUnreadablePlace() {
    // Going back to the map needs a position on it, and the place that failed must not be a world
    // map itself, or the game could keep returning to a map that does not load. In either case the
    // title is the way out.
    const bool mapReached = MapPlayer::mapPosition != FloatPoint{0, 0};
    if (mapReached && !isWorldMapPlace(currentLevel)) {
        TRACE("Level " + std::to_string(currentLevel) + " cannot be played; back to world map " +
              std::to_string(lastWorldMap));
        Notice::show("This place could not be loaded, so you are back on the world map.");
        currentLevel = lastWorldMap;
        Transition::start(Transition::screen<Game>());
        return;
    }
    TRACE("Level " + std::to_string(currentLevel) + " cannot be played; back to the title");
    Notice::show("This place could not be loaded, so you are back at the title.");
    Transition::start(Transition::screen<Title>());
}

void Game::update() {
    if (loadFailed) {
        // The level could not be read: back to the map or the title. The strip that
        // brought this screen in is still uncovering the stage, and a
        // transition asked for while one runs is dropped, so the request
        // waits until the strip has gone.
        if (Transition::dir != Transition::NONE) return;
        // Cleared first, so the request and its notice are made once and not on every frame until
        // the screen changes.
        loadFailed = false;
        leaveUnreadablePlace();
        return;
    }

    // A sleep of 3 freezes two frames: 3 and 2 return here, and 1 runs the frame. The counter
    // keeps falling below 0, where it has no effect.
    const Int s = sleep;
    sleep = s - 1;
    if (s > 1) return;

    const Int c = slowMo;
    slowMo = c - 1;
    // The countdown sets half speed while it is above 2 and normal speed at exactly 2. A slowMo of
    // 4 thus slows two frames (4 and 3) and restores the rate on the third. Frames spent asleep do
    // not use it up.
    if (c >= 2) frameRate = c == 2 ? 1 : 2;

    // Each slot has its own counter, so both triggers must be held on the same controller.
    // Standing before the slow-motion gate, the test counts the skipped frames too.
    if (quitHeld(0, quitCount) || quitHeld(1, quitCount2)) {
        inEditor = false;
        Transition::start(Transition::screen<Title>());
        return;
    }

    frameTick += 1;
    // At rate 1 no frame is skipped. At rate 2 the tick reaches 1 and skips, then 2 and runs, so
    // every second frame counts. The max keeps a rate of 0 from becoming a division by zero.
    if (frameTick % std::max(frameRate, 1) != 0) {
        // Slow motion: on the skipped frames only the skeletons move on.
        for (const auto& slot : Sprites::sprite) {
            if (slot && slot->rig) slot->rig->update();
        }
        return;
    }
    frameTick = 0;

    if (!paused) {
        updateCamera();

        if (player1HUD) {
            player1HUD->update();
            // The button hangs 100 below the first player's HUD and follows it as it moves: a HUD
            // at 12.3 puts it at 113.
            if (auto button = Menu::getButton("p2")) button->y = toInt(std::ceil(player1HUD->y)) + 100;
        }
        if (player2HUD) player2HUD->update();

        updateCupCake();

        // Holds on the first frame after a pickup only, since the timer is lowered right below.
        if (questCountTimer == QUEST_COUNT_FRAMES) {
            // A pickup: the counter drops in afresh.
            questCollectOY = -200;
            questCollectVY = 0;
        }
        if (questCountTimer > 0) --questCountTimer;
        const std::string quest = collectQuest();
        if (!quest.empty() && Quests::get(quest) == 1) {
            // A fall with a bounce: the speed grows by 1 per frame, and at 0 it is turned round
            // and halved. From -200 the counter lands on the 20th step with speed 20 and rises
            // again at -10.
            questCollectVY += 1;
            questCollectOY += questCollectVY;
            if (questCollectOY >= 0) {
                questCollectOY = 0;
                questCollectVY *= -0.5;
            }
        }

        Ink::update();
        Map::update();
        Sprites::update();
        Background::update();

        // Each spawn draws its speeds when it is built, then its position.
        if ((Map::place == PLACE_TREEVALE || Map::place == PLACE_FOREST) && Utils::randomFloat(0, 1) < 0.05) {
            auto leaf = std::make_shared<Leaf>();
            const Float y = Map::cameraTop + Utils::randomInt(Main::STAGE_HEIGHT);
            Sprites::add(leaf, true, false, Map::cameraLeft + Main::STAGE_WIDTH, y, 0);
        }
        if (Utils::randomFloat(0, 1) < 0.2) {
            auto particle = std::make_shared<AtmopsphericParticle>();
            const Float x = Map::cameraLeft + Utils::randomInt(Main::STAGE_WIDTH);
            Sprites::add(particle, true, false, x, Map::cameraTop + Main::STAGE_HEIGHT, 0);
        }

        // Asked again because the updates above may have paused the game since the test at the top
        // of the block. The flash fades regardless.
        if (!paused) updateScreenShake();
        updateScreenFlash();
    }

    // The sum saturates: a game left running for weeks stops the clock at
    // its top rather than wrapping.
    if (!completed) gameTimer = toInt(static_cast<Float>(gameTimer) + (static_cast<Float>(clock()) - prevTimer));
    prevTimer = clock();

    if (!paused) updateLetterBox();

    // Outside the pause test: the pause menu and the other overlays that pause the game need their
    // updates to be able to end.
    updateOverlays();
    Menu::update();

    // Each timer fires once, on the frame it reaches 0. The reset waits until the sprites and
    // overlays have been updated, so it does not clear them in the middle of their own loops. It
    // also zeroes exitTimer, so a reset that falls due cancels a pending exit.
    if (resetTimer > 0 && --resetTimer == 0) reset();
    if (exitTimer > 0 && --exitTimer == 0) {
        inEditor = false;
        Transition::start(Transition::screen<Game>());
    }
}

// Picks the zoom in order of rank: a conversation's own, then a fixed 1.1 when there are more than
// two camera targets per player (with one player, from the third on), and otherwise the values
// from setCamScale. A main player who is levelling up rules out the 1.1 and turns the last
// argument false.
void Game::updateCamera() {
    const auto& player = Sprites::player;
    if (Conversation::inConversation) {
        Map::updateCamera(Conversation::zoom, 20);
    } else if (Map::cameraTargets.size() > 2 * Player::players.size() && player && !levelsUp(player)) {
        Map::updateCamera(1.1);
    } else {
        Map::updateCamera(gameCamScale, gameCamScaleSpeed, gameCamYOffSet, player ? !levelsUp(player) : true);
    }
}

void Game::updateOverlays() {
    // One location panel at a time: a request made while one is showing stays in SHOW_LOCATION_MAP
    // until that panel has been dropped.
    if (newLocation) {
        updateOverlay(newLocation);
    } else if (Quests::SHOW_LOCATION_MAP > 0) {
        newLocation = std::make_shared<NewLocation>();
        Quests::SHOW_LOCATION_MAP = 0;
    }
    // Not dropped when it finishes, unlike the overlays around it; it stays until clearAll or
    // reset removes it.
    if (endoflevel) endoflevel->update();
    updateOverlay(bossHUD);
    if (conversation && Conversation::inConversation) conversation->update();
    updateOverlay(ransomNote);
    updateOverlay(pauseMenu);
    updateOverlay(questComplete);
    if (optionwheel) {
        // The wheel's answer callback may replace it with a new wheel while
        // its update runs.
        auto wheel = optionwheel;
        wheel->update();
        if (wheel->clearMe && optionwheel == wheel) optionwheel = nullptr;
    }
    updateOverlay(placeName);
    updateOverlay(progressBar);
    if (levelup) {
        levelup->update();
        // Ends by its own counter instead of the FINISHED state. The pointer is tested again
        // because the update may have emptied it.
        if (levelup && levelup->end >= 2) dropOverlay(levelup);
    }
}

// Control presses do nothing here: players read their controller slots, and the commands below act
// on key codes.
void Game::controlDown(Int) {}

// Commands act on the release, so the repeats of a held key cannot toggle the pause or leave the
// level several times. True tells the input hub that the key has been used up.
bool Game::keyUp(Int keyCode) {
    App::keyUp(keyCode);
    switch (keyCode) {
        case KeyCodes::ESCAPE:
        case 'P':
            // A pause by another overlay (ransom note, level-up) has no menu
            // to close: the keys leave it alone.
            if ((!Player::players.empty() || !MapPlayer::mapplayers.empty()) && (!paused || pauseMenu)) {
                // The condition above lets a paused game through only with a pause menu present,
                // so the pointer is not null here.
                if (paused) {
                    pauseMenu->close();
                } else {
                    pauseMenu = std::make_shared<PauseMenu>();
                    pauseMenu->start();
                }
                paused = !paused;
            }
            return true;
        case '4': {
            // Skip the level through one exit. A ruby exit ends the level
            // set (its results panel leads on), so a level that has one is
            // left through it, taken by the main player; otherwise the
            // first flag exit of the table leads on.
            std::shared_ptr<RubyExit> ruby;
            std::shared_ptr<Exit> flag;
            for (const auto& slot : Sprites::sprite) {
                if (!ruby) ruby = std::dynamic_pointer_cast<RubyExit>(slot);
                if (!flag) flag = std::dynamic_pointer_cast<Exit>(slot);
            }
            if (ruby) {
                // If the main player is not a Player, the cast gives null and the key does
                // nothing.
                if (auto taker = std::dynamic_pointer_cast<Player>(Sprites::player)) ruby->takeBy(taker);
            } else if (flag) {
                flag->nextLevel();
            }
            return true;
        }
        case KeyCodes::F5: {
            // To the editor: the level restarts from the backup (the editor's
            // map during a play-test), and the camera stays where it was.
            const Float left = Map::cameraLeft;
            const Float top = Map::cameraTop;
            reset();
            Map::cameraLeft = left;
            Map::cameraTop = top;
            Transition::start(Transition::screen<Editor>());
            return true;
        }
        case KeyCodes::F1 + 5:  // F6
            // Rounded up so that xp does not fall short of the target: 99.2 becomes 100.
            PlayerProfile::xp = toInt(std::ceil(PlayerProfile::targetXP));
            return true;
        default:
            return false;
    }
}

// ------------------------------------------------------------ effects

void Game::shakeScreen(Float amount, Float decay) {
    // A weaker shake does not reduce a stronger one, but its decay replaces the old one: a call
    // with 5 and 0.5 during a shake of 20 leaves 20, now falling by 0.5 a frame.
    if (amount > screenShake) screenShake = amount;
    screenShakeDecay = decay;
}

void Game::flashScreen(Int hold, Float decay, Float alpha) {
    screenFlashAlpha = alpha;
    screenFlashHold = hold;
    screenFlashDecay = decay;
}

void Game::letterBox(Int duration) {
    // While the timer runs, a new call only sets the time left, so the bars do not jump back and
    // slide in again.
    if (letterBoxTimer <= 0) {
        letterBoxY = 400;
        letterBoxTargetY = 0;
        letterBoxDir = 1;
    }
    letterBoxTimer = duration;
}

void Game::tintRed(Int duration) {
    tintRedDuration = duration;
    tintingRed = true;
}

void Game::setCamScale(Float scale, Int speed, Int yOffset) {
    gameCamScale = scale;
    gameCamScaleSpeed = speed;
    gameCamYOffSet = yOffset;
}

void Game::resetCamScale() { setCamScale(-1.0, 10, 0); }

void Game::showCupCake() {
    cupCake = true;
    cupCakeScale = 0.003;
    cupCakeRotation = Utils::DEGREES_180;
    // Makes updateCupCake wait 29 frames; the growth begins on the 30th.
    cupCakeTimer = 30;
}

void Game::updateScreenShake() {
    // Lowered before it is used: an amount of 6 with decay 2 shakes at 4, then at 2, and the third
    // frame puts the picture back in the centre. With a decay of 0 the shake does not fade by
    // itself.
    if (screenShake > 0) screenShake -= screenShakeDecay;
    if (screenShake <= 0) {
        screenShake = 0;
        shakeX = shakeY = 0;
    } else {
        shakeX = Utils::randomFloat(-screenShake, screenShake);
        shakeY = Utils::randomFloat(-screenShake, screenShake);
    }
    if (Main::PARENT) {
        Main::PARENT->x = Main::STAGE_HCENTRE + shakeX;
        Main::PARENT->y = Main::STAGE_VCENTRE + shakeY;
    }
}

void Game::updateScreenFlash() {
    if (screenFlashAlpha <= 0) return;
    // A hold of 3 keeps full strength for two frames and starts to fade on the third; a hold of 0
    // or 1 fades at once.
    if (screenFlashHold >= 2) {
        screenFlashHold -= 1;
        return;
    }
    screenFlashAlpha -= screenFlashDecay;
    if (screenFlashAlpha <= 0) screenFlashAlpha = 0;
}

void Game::updateLetterBox() {
    if (letterBoxDir == 1 && letterBoxTimer > 0) {
        // Each step covers a fifteenth of the remaining way, so from 400 the first step towards 0
        // reaches about 373.3. When the timer runs out, the block below takes its first step in
        // the same call.
        letterBoxY += (letterBoxTargetY - letterBoxY) / 15;
        letterBoxTimer -= 1;
        if (letterBoxTimer == 0) {
            letterBoxDir = -1;
            letterBoxTargetY = 400;
        }
    }
    if (letterBoxDir == -1) {
        letterBoxY += (letterBoxTargetY - letterBoxY) / 15;
        // The easing comes ever closer to 400 without arriving, so 395 counts as the end.
        if (letterBoxY >= 395) letterBoxDir = 0;
    }
}

void Game::updateTintRed() {
    if (!tintingRed) return;
    _globalRed = 1;
    const Int d = tintRedDuration;
    tintRedDuration = d - 1;
    Float g = _globalGreen;
    if (d >= 2) {
        // Green and blue close a third of the gap to 0.3 on each step (1, 0.767, 0.611) while red
        // stays at 1, which turns the picture red. In the duration's last step and after it, they
        // climb back by a seventh of the gap.
        g += (0.3 - g) / 3;
    } else {
        g += (1 - g) / 7;
        if (g >= 0.9) {
            _globalRed = _globalGreen = _globalBlue = 1;
            tintingRed = false;
        }
    }
    _globalGreen = _globalBlue = g;
}

void Game::updateCupCake() {
    if (!cupCake) return;
    const Int t = cupCakeTimer;
    cupCakeTimer = t - 1;
    if (t > 1) return;
    // A damped spring towards 1: from scale 0.003 and speed 0, the first step gives a speed of
    // 0.997 * 0.1 * 0.8 = 0.0798 and a scale of 0.0828. The speed carries the icon past 1 and it
    // settles in shrinking swings, while the rotation eases towards 0.01 without overshooting.
    cupCakeScaleSpeed = ((1 - cupCakeScale) * 0.1 + cupCakeScaleSpeed) * 0.8;
    cupCakeScale += cupCakeScaleSpeed;
    cupCakeRotation += (0.01 - cupCakeRotation) / 7;
}
