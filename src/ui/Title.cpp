#include "ui/Title.h"

#include <cmath>

#include "app/AppWindow.h"
#include "app/Audio.h"
#include "app/Controller.h"
#include "app/Controller_Keyboard.h"
#include "app/Controls.h"
#include "app/Game.h"
#include "app/Main.h"
#include "app/Options.h"
#include "app/Sounds.h"
#include "editor/Editor.h"
#include "effects/AtmopsphericParticle.h"
#include "graphics/TexturePack.h"
#include "graphics/Tilesheets.h"
#include "items/PlayerProfile.h"
#include "platform/Graphics.h"
#include "platform/KeyCodes.h"
#include "quests/Quests.h"
#include "skeletal/runtime/Rig.h"
#include "ui/Button.h"
#include "ui/Menu.h"
#include "ui/MenuChoice.h"
#include "ui/Title_Heart.h"
#include "ui/Title_Sparkle.h"
#include "ui/Transition.h"
#include "world/GameObject.h"
#include "world/Map.h"
#include "world/Sprites.h"
#include "world/Utils.h"
#include "worldmap/MapPlayer.h"

std::vector<std::shared_ptr<AtmopsphericParticle>> Title::atmosphericParticles;

namespace {

constexpr Int KEY_F2 = 113;
constexpr Int KEY_F5 = 116;
// Updates between two hearts, and between two sparkles.
constexpr Int HEART_EVERY = 60;
constexpr Int SPARKLE_EVERY = 30;
constexpr Float PARTICLE_CHANCE = 0.2;
constexpr Int PLACE_TUTORIAL = 921;
constexpr Int PLACE_WORLD_MAP = 900;

// A title skeleton: following the placeholder object at the origin, drawn on
// the world canvas, its root at the stage's bottom-left corner, one step in.
std::shared_ptr<Rig> titleRig(const std::string& name) {
    auto rig = std::make_shared<Rig>(name, Sprites::nullSprite, 1.0, "animation");
    rig->mixAllAnimations(0.2);
    rig->setBonePosition({0, static_cast<Float>(-Main::STAGE_HEIGHT)});
    rig->step();
    return rig;
}

// Updates every entry, then removes the first that asks to go (at most one
// per frame).
template <class T>
void updateAndPrune(std::vector<std::shared_ptr<T>>& list) {
    for (std::size_t i = 0; i < list.size(); ++i) {
        auto entry = list[i];
        entry->update();
    }
    for (auto it = list.begin(); it != list.end(); ++it) {
        if ((*it)->state == Sprites::STATE_ABOUT_TO_BE_CLEARED) {
            list.erase(it);
            break;
        }
    }
}

std::vector<std::pair<std::string, Int>> levelsOpen(Int area) {
    std::vector<std::pair<std::string, Int>> values;
    for (Int set = 1; set <= 5; ++set) values.emplace_back("LEVEL_" + std::to_string(area) + "0" + std::to_string(set), 0);
    return values;
}

std::vector<std::pair<std::string, Int>> operator+(std::vector<std::pair<std::string, Int>> a,
                                                    const std::vector<std::pair<std::string, Int>>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// The places the story opens on the way to each chapter: the sand castle
// where the pirate coast begins, the robot head where the wastes do.
const std::vector<std::pair<std::string, Int>> PIRATE_OPEN = {{"LEVEL_TREEVALE", 0}, {"LEVEL_SANDCASTLE", 0}};
const std::vector<std::pair<std::string, Int>> WASTELANDS_OPEN = {
    {"LEVEL_TREEVALE", 0}, {"LEVEL_SANDCASTLE", 0}, {"LEVEL_PORT", 0}, {"LEVEL_ROBOTHEAD", 0}, {"PORTS", 1}};

const auto PIRATE_ALL = levelsOpen(1) + PIRATE_OPEN + std::vector<std::pair<std::string, Int>>{{"QUEST_PIRATE", 1}} +
                        levelsOpen(2) + std::vector<std::pair<std::string, Int>>{{"LEVEL_PORT", 0}};
const auto WASTELANDS_ALL = PIRATE_ALL + levelsOpen(3) +
                            std::vector<std::pair<std::string, Int>>{
                                {"PORTS", 1}, {"LEVEL_ROBOTHEAD", 0}, {"LEVEL_UBERTOWN", 1}};
const auto CRABLANTIS_ALL =
    WASTELANDS_ALL + levelsOpen(4) + std::vector<std::pair<std::string, Int>>{{"LEVEL_CRABLANTIS_STONEY_HEAD", 1}};
const auto MOON_ALL = CRABLANTIS_ALL + levelsOpen(5);

}  // namespace

void Title::start() {
    Audio::loopMusic(Audio::fetchMusic("mainMusic"), 1.0);
    if (Map::place != -1) {
        // Back from a level: the menu place's game and overlay packs first.
        Map::place = -1;
        Tilesheets::createTileSheets(
            {Tilesheets::GAME, Tilesheets::OVERLAY},
            [this] {
                // The screen may have been replaced while the packs were built.
                if (Main::app.get() == this) prerenderingCompleted();
            },
            -1);
    } else {
        prerenderingCompleted();
    }
}

void Title::prerenderingCompleted() {
    Options::load();
    Map::resetCamera();
    IMAGE_OVERLAY = Tilesheets::overlay ? Tilesheets::overlay->getIndex("Overlay") : -1;
    Menu::reset();
    Menu::allowCursorMovement = false;
    // A save that cannot be used is kept aside before anything reads it.
    unusableSave = Quests::setAsideUnusable("0");
    unusableInTheWay = unusableSave && Quests::unusableInTheWay("0");
    // One that stays in its place is no game to continue.
    savedGame = !unusableInTheWay && hasSavedGame();
    asking = false;
    btnNo = btnYes = nullptr;
    if (savedGame) {
        btnContinue = addEntry("Continue", Main::STAGE_HEIGHT - 150, 10, &Title::continueGame);
        btnNewGame = addEntry("New Game", Main::STAGE_HEIGHT - 90, 5, &Title::askNewGame);
        selection = 0;
        controllerDelay = 0;
        confirmReleased = false;
    } else {
        const Int lantern = Tilesheets::menu ? Tilesheets::menu->getIndex("lanternText") : -1;
        Menu::addButton(lantern, nullptr, {}, Main::STAGE_HCENTRE, Main::STAGE_HEIGHT - 75, 48, "", 0, 10, "start");
    }
    startReleased = false;
    Sprites::nullSprite->x = 0;
    Sprites::nullSprite->y = 0;
    rig_logo = titleRig("logo");
    rig_foreground = titleRig("mainMenuForeground");
    rig_player = titleRig("mainMenuPlayer");
    rig_enemies = titleRig("mainMenuEnemies");
    rig_background = titleRig("mainMenuBackground");
}

std::vector<std::shared_ptr<Rig>> Title::rigs() const {
    if (!rig_logo) return {};
    return {rig_logo, rig_foreground, rig_player, rig_enemies, rig_background};
}

void Title::update() {
    for (const auto& r : rigs()) r->step();
    Menu::update();

    rotation += 0.03;
    if (auto button = Menu::getButton("start")) button->rotation = std::cos(rotation) * Utils::DEGREES_15 * 0.5;

    if (rig_logo) {
        // While the strip still uncovers the title, the transition a start
        // asks for would be dropped: a start or a confirm made then waits
        // (held, or tapped) until the strip is gone. The highlight moves
        // meanwhile.
        const bool settled = Transition::dir == Transition::NONE;
        if (savedGame || asking) updateChoice(settled);
        else updateStart(settled);
        if (settled) startTapped = false;
    }

    if (timer % HEART_EVERY == 0) Title_Heart::add();
    updateAndPrune(Title_Heart::title_hearts);
    if (timer % SPARKLE_EVERY == 0) Title_Sparkle::add();
    updateAndPrune(Title_Sparkle::title_sparkles);

    if (Utils::randomFloat(0, 1) < PARTICLE_CHANCE) addParticle();
    updateAndPrune(atmosphericParticles);

    timer += 1;
}

namespace {
// The first controller's start inputs: they start or confirm.
bool startHeld(const std::shared_ptr<Controller>& first) {
    return first && (first->START || first->GUIDE || first->MENU || first->A_DOWN);
}
}  // namespace

void Title::updateStart(bool settled) {
    // The start input counts once it has been seen released after the
    // content was built; a press then is kept as a tap until it can act.
    const bool held = startHeld(Controls::controllers[0]);
    if (held && startReleased) startTapped = true;
    if (settled && startTapped) {
        // The save that was set aside is not lost, but the player may want
        // it back before a new game takes its place.
        if (unusableSave) askNewGame();
        else newGame();
    } else if (!held) {
        startReleased = true;
    }
}

void Title::updateChoice(bool settled) {
    const auto& first = Controls::controllers[0];
    if (!settled && confirmReleased && startHeld(first)) startTapped = true;
    // Two entries, the second of which gives the game up: the highlight
    // stops at either end rather than wrapping from Continue to New Game.
    const bool confirm = MenuChoice::update({selection, controllerDelay, confirmReleased, moveHeld}, 2, {first},
                                            startTapped || startHeld(first), false, settled);
    const std::vector<std::shared_ptr<Button>> entries =
        asking ? std::vector<std::shared_ptr<Button>>{btnNo, btnYes}
               : std::vector<std::shared_ptr<Button>>{btnContinue, btnNewGame};
    MenuChoice::highlight(entries, selection, {1.2, 1.2});
    // The callback may replace the screen or the entries.
    if (confirm) {
        if (auto button = entries[selection]) button->select(true);
    }
}

std::shared_ptr<Button> Title::addEntry(const std::string& text, Int y, Int delay, void (Title::*action)()) {
    // The buttons may outlive the screen until the next one resets the menu.
    auto callback = [this, action](const Button::Params&) {
        if (Main::app.get() == this) (this->*action)();
    };
    return Menu::addButton(-1, callback, {}, Main::STAGE_HCENTRE, y, 48, text, 5, delay);
}

bool Title::hasSavedGame() {
    // TUTORIAL0 counts the tutorial's lessons; the giraffe's is the fourth
    // and last.
    constexpr Int LAST_LESSON = 4;
    const auto step = Quests::savedValue("0", "TUTORIAL0");
    if (step && *step >= LAST_LESSON) return true;
    // A tutorial skipped with the skip key leaves its lessons short, yet the
    // game has gone on: its map position is worth continuing from.
    const auto mapX = Quests::savedValue("0", "MAP_LOCATION_X");
    const auto mapY = Quests::savedValue("0", "MAP_LOCATION_Y");
    return mapX.value_or(0) != 0 || mapY.value_or(0) != 0;
}

void Title::askNewGame() {
    Menu::addLayer();
    Menu::addButton(-1, nullptr, {}, Main::STAGE_HCENTRE, Main::STAGE_HEIGHT - 220, 48,
                    savedGame          ? "Begin a new game? The saved game will be lost."
                    : unusableInTheWay ? "Begin a new game? Nothing will be saved, so the unusable save is kept."
                                       : "Begin a new game? The unusable save stays set aside.",
                    5, 10);
    btnNo = addEntry("No, keep it", Main::STAGE_HEIGHT - 150, 5, &Title::keepSavedGame);
    btnYes = addEntry("Yes, begin anew", Main::STAGE_HEIGHT - 90, 0, &Title::newGame);
    asking = true;
    selection = 0;
    // The press that asked is still down: it answers nothing.
    controllerDelay = 0;
    confirmReleased = false;
    startTapped = false;
}

void Title::keepSavedGame() {
    Menu::closeLayer();
    btnNo = btnYes = nullptr;
    asking = false;
    selection = 1;
    // The press that answered is still down: it starts nothing.
    startReleased = false;
    startTapped = false;
}

void Title::addParticle() {
    auto particle = std::make_shared<AtmopsphericParticle>();
    particle->x = Utils::randomInt(Main::STAGE_WIDTH);
    particle->y = Main::STAGE_HEIGHT;
    atmosphericParticles.push_back(particle);
    particle->init();
    particle->start();
}

void Title::clear() {
    for (const auto& r : rigs()) r->clear(true);
    rig_logo = rig_foreground = rig_player = rig_enemies = rig_background = nullptr;
    btnContinue = btnNewGame = btnNo = btnYes = nullptr;
    Title_Heart::title_hearts = {};
    Title_Sparkle::title_sparkles = {};
    App::clear();
}

void Title::draw() {
    // Back to front, on the world canvas.
    if (rig_logo) {
        for (const auto& r : {rig_background, rig_enemies, rig_player, rig_foreground, rig_logo}) r->draw();
    }
    Menu::draw();
    if (Tilesheets::menu) Tilesheets::menu->drawTileData();
    if (Tilesheets::overlay) {
        for (std::size_t i = 0; i < Title_Sparkle::title_sparkles.size(); ++i) Title_Sparkle::title_sparkles[i]->draw();
        for (std::size_t i = 0; i < Title_Heart::title_hearts.size(); ++i) Title_Heart::title_hearts[i]->draw();
        Tilesheets::overlay->drawTileData();
    }
    for (std::size_t i = 0; i < atmosphericParticles.size(); ++i) atmosphericParticles[i]->draw();
    if (Tilesheets::game) Tilesheets::game->drawTileData();
    if (Tilesheets::overlay) {
        // Multiplied onto everything drawn before it.
        Tilesheets::overlay->draw(IMAGE_OVERLAY, 0, 0);
        Tilesheets::overlay->drawTileData(nullptr, Graphics::TILE_BLEND_MULTIPLY);
    }
}

bool Title::keyDown(Int keyCode) {
    // Called before the keyboard controller sees the key: a field already
    // set means the key is held and this is a repeat.
    const auto& first = Controls::controllers[0];
    if (first && first == Controls::keyboard1 && Transition::dir != Transition::IN) {
        if ((keyCode == Controller_Keyboard::start && !first->START) ||
            (keyCode == Controller_Keyboard::a_down && !first->A_DOWN))
            startTapped = true;
    }
    return false;
}

bool Title::keyUp(Int keyCode) {
    App::keyUp(keyCode);
    switch (keyCode) {
        case KeyCodes::ESCAPE:
            // While New Game asks, Esc answers No.
            if (asking) keepSavedGame();
            else AppWindow::get().exit(0);
            return true;
        case KEY_F5: Transition::start(Transition::screen<Editor>()); return true;
        case KEY_F2:
            if (rig) {
                rig->clear(true);
                rig = nullptr;
            }
            return true;
        default: return false;
    }
}

void Title::newGame() {
    PlayerProfile::resetXP();
    // The reset leaves the ports and the port's arena as they are; a game
    // played earlier in this run may have opened them, and a new game
    // begins with nothing past the forest open.
    Quests::PORTS = -1;
    Quests::LEVEL_PORT_ARENA = -1;
    Quests::resetQuests();
    gotoGame({1, PLACE_TUTORIAL});
}

void Title::gotoGame(const std::vector<Int>& target) {
    Game::TWO_PLAYERS = false;
    Main::player1 = std::make_shared<PlayerProfile>();
    Main::player2 = std::make_shared<PlayerProfile>();
    Audio::playSound(Sounds::ui_begin);
    Game::beginRun();
    const Int area = target.size() > 0 ? target[0] : 0;
    const Int second = target.size() > 1 ? target[1] : 0;
    Game::currentLevelSet = second;
    Game::currentLevel = second >= PLACE_WORLD_MAP ? second : 1;
    Game::currentArea = area;
    Map::place = -1;
    Transition::start(Transition::screen<Game>());
}

void Title::continueGame() {
    // Back onto the world map the token was on (the save says which; the
    // main map when no save could be read).
    MapPlayer::mapPlace = MapPlayer::MAIN_MAP;
    Quests::load();
    gotoGame({1, MapPlayer::mapPlace});
}

void Title::jumpTo(const std::vector<std::pair<std::string, Int>>& values, Float mapX, Float mapY, Int place) {
    Quests::load();
    for (const auto& [name, value] : values) Quests::setByName(name, value);
    MapPlayer::mapPosition = FloatPoint{mapX, mapY};
    MapPlayer::mapPlace = place;
    Quests::save(Quests::CURRENT_SAVE);
    gotoGame({1, place});
}

void Title::unlockTreevaleLevels() {
    jumpTo(levelsOpen(1) + std::vector<std::pair<std::string, Int>>{{"LEVEL_TREEVALE", 0}}, 0, 0, PLACE_WORLD_MAP);
}
void Title::playFromPirate() { jumpTo(PIRATE_OPEN, 3240, 2260, PLACE_WORLD_MAP); }
void Title::playFromPirateAllLevels() { jumpTo(PIRATE_ALL, 3240, 2260, PLACE_WORLD_MAP); }
void Title::playFromWastelands() { jumpTo(WASTELANDS_OPEN, 4120, 3640, PLACE_WORLD_MAP); }
void Title::playFromWastelandsAllLevels() { jumpTo(WASTELANDS_ALL, 4120, 3640, PLACE_WORLD_MAP); }
void Title::playFromCrablantis() {
    jumpTo(WASTELANDS_OPEN + std::vector<std::pair<std::string, Int>>{{"LEVEL_UBERTOWN", 0}}, 3000, 680, 934);
}
void Title::playFromCrablantisAllLevels() { jumpTo(CRABLANTIS_ALL, 3000, 680, 934); }
void Title::playFromMoonAllLevels() { jumpTo(MOON_ALL, 1960, 1240, 935); }

const std::vector<std::pair<std::string, Title::Operation>>& Title::operations() {
    static const std::vector<std::pair<std::string, Operation>> table = {
        {"continueGame", &Title::continueGame},
        {"unlockTreevaleLevels", &Title::unlockTreevaleLevels},
        {"playFromPirate", &Title::playFromPirate},
        {"playFromPirateAllLevels", &Title::playFromPirateAllLevels},
        {"playFromWastelands", &Title::playFromWastelands},
        {"playFromWastelandsAllLevels", &Title::playFromWastelandsAllLevels},
        {"playFromCrablantis", &Title::playFromCrablantis},
        {"playFromCrablantisAllLevels", &Title::playFromCrablantisAllLevels},
        {"playFromMoonAllLevels", &Title::playFromMoonAllLevels},
    };
    return table;
}

bool Title::callByName(const std::string& name) {
    for (const auto& [entry, operation] : operations()) {
        if (entry == name) {
            (this->*operation)();
            return true;
        }
    }
    return false;
}
