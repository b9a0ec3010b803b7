/*
 * Records static state once and puts it back before each test case. The constructor runs the keep
 * methods, which fill kept_ with entries of two sorts: a variable's address with a copy of its
 * value, or a function for state reached through calls. Before each case googletest calls
 * OnTestStart, which takes down what the last case left in the level and then replays the entries
 * in the order they were added. A static that is not listed here is not put back by kept_, so a
 * new one has to be added to a keep method.
 */
#include "support/FreshStatics.h"

#include <filesystem>
#include <string>
#include <system_error>

#include "app/Audio.h"
#include "app/Controller_Keyboard.h"
#include "app/Controls.h"
#include "app/Game.h"
#include "app/Main.h"
#include "app/Sounds.h"
#include "editor/Editor.h"
#include "graphics/Background.h"
#include "graphics/Tilesheets.h"
#include "items/PlayerProfile.h"
#include "platform/Assets.h"
#include "platform/Files.h"
#include "platform/Random.h"
#include "platform/Trace.h"
#include "player/Player.h"
#include "quests/Conversation.h"
#include "quests/OptionWheel.h"
#include "quests/Quests.h"
#include "ui/HUD.h"
#include "ui/Ink.h"
#include "ui/Menu.h"
#include "ui/Transition.h"
#include "world/Map.h"
#include "world/Sprites.h"
#include "worldmap/MapPlayer.h"

// The values present now become the starting values for the whole run, so this has to run before
// anything alters them. The order of these calls is also the order of restoring: folders, assets
// and random seed first, the editor last.
FreshStatics::FreshStatics(const std::string& userFolder) {
    keepPlatform(userFolder);
    keepApp();
    keepGraphics();
    keepUi();
    keepWorld();
    keepQuests();
    keepEditor();
}

// googletest calls this before it makes the case's fixture, so the fixture's constructor and SetUp
// work on restored state. SetUpTestSuite runs before the call for the suite's first case, so a
// kept static changed there is already back at its starting value when that case begins.
void FreshStatics::OnTestStart(const testing::TestInfo&) {
    // First: a sink left by an earlier case may refer to its fixture, which
    // is gone, and clearing the level's objects can trace.
    Trace::setSink(nullptr);
    // The level's objects are cleared as the level screen clears them, which
    // also empties the static instance lists and drops the singletons.
    Sprites::clearAll();
    // Comes after clearAll, which has to work on the lists as the finished case left them;
    // restoring first would swap the kept Sprites statics out from under it. Whatever clearAll
    // changes in a kept static is overwritten here.
    kept_.restore();
}

void FreshStatics::keepPlatform(const std::string& userFolder) {
    // The user's data folder is back in place and empty: options, saves and
    // levels written by an earlier case must not be read by the next.
    kept_.add([user = userFolder, assets = Files::assetRoot()] {
        // Everything under the folder is deleted, so userFolder must be one made for the tests.
        // With an error code passed in, a filesystem error in either call does not throw. Both
        // paths are held as copies, because this runs long after the constructor's argument may
        // have gone.
        std::error_code ec;
        std::filesystem::remove_all(user, ec);
        std::filesystem::create_directories(user, ec);
        Files::setUserRoot(user);
        Files::setAssetRoot(assets);
    });
    // A new process has read no manifest and decoded no image.
    kept_.add([] {
        // Nothing is captured here: both are emptied whatever they held at construction, so
        // entries set in main before the first case are dropped as well.
        Assets::setEntries({});
        Assets::clearCache();
    });
    // A fixed seed and not a kept one: each case starts the same random sequence, however many
    // numbers the cases before it drew.
    kept_.add([] { Random::seed(Random::START_SEED); });
}

void FreshStatics::keepApp() {
    // A keep call adds one entry per variable, from left to right, so the split into several calls
    // makes no difference to the result. If Game::paused is false now and a case sets it to true,
    // its entry assigns false before the next case.
    kept_.keep(Game::currentArea, Game::currentLevelSet, Game::currentLevel, Game::inEditor, Game::paused,
               Game::sleep, Game::slowMo, Game::frameRate, Game::frameTick);
    kept_.keep(Game::screenShake, Game::screenShakeDecay, Game::shakeX, Game::shakeY, Game::screenFlashAlpha,
               Game::screenFlashHold, Game::screenFlashDecay);
    kept_.keep(Game::letterBoxY, Game::letterBoxTargetY, Game::letterBoxDir, Game::letterBoxTimer);
    kept_.keep(Game::tintingRed, Game::tintRedDuration, Game::_globalRed, Game::_globalGreen,
               Game::_globalBlue);
    kept_.keep(Game::gameCamScale, Game::gameCamScaleSpeed, Game::gameCamYOffSet);
    kept_.keep(Game::resetTimer, Game::exitTimer, Game::completed, Game::gameTimer, Game::prevTimer,
               Game::gameKills, Game::gameDeaths, Game::gameCupCakes, Game::questCountTimer);
    kept_.keep(Game::cupCake, Game::cupCakeTimer, Game::cupCakeScale, Game::cupCakeScaleSpeed,
               Game::cupCakeRotation, Game::IMAGE_CUPCAKE);
    kept_.keep(Game::PLACE_NAME, Game::NUM_PLAYERS, Game::TWO_PLAYERS, Game::townEnterLocation,
               Game::pauseReleased, Game::pauseTutorial);
    kept_.keep(Game::conversation, Game::player1HUD, Game::player2HUD, Game::placeName, Game::progressBar,
               Game::newLocation, Game::endoflevel, Game::bossHUD, Game::ransomNote, Game::pauseMenu,
               Game::questComplete, Game::optionwheel, Game::levelup, Game::depthSort);
    kept_.keep(Game::clock);

    // Each variable is restored by itself and nothing is recomputed from another, so values that
    // belong together, like a size and its centre, all have to be listed.
    kept_.keep(Main::STAGE_WIDTH, Main::STAGE_HEIGHT, Main::STAGE_HCENTRE, Main::STAGE_VCENTRE);
    // PARENT and CANVAS are handles, as drawnFigure's use of them shows. Restoring points them
    // back at the objects they referred to at construction, but does not undo what a case drew on
    // or set in those objects.
    kept_.keep(Main::PARENT, Main::CANVAS, Main::HUD_CANVAS, Main::stageRef, Main::_instance, Main::app,
               Main::ticks, Main::appScale, Main::appMask, Main::debugMode, Main::highQuality,
               Main::mapDirectory, Main::player1, Main::player2);

    // Input that one case leaves pressed would otherwise still read as held when the next one
    // starts.
    kept_.keep(Controls::keys, Controls::down, Controls::leftMouseDown, Controls::mouseDownTimer,
               Controls::prevMouseX, Controls::prevMouseY, Controls::mouseX, Controls::mouseY,
               Controls::pointerX, Controls::pointerY);
    kept_.keep(Controls::keyboard1, Controls::keyboard2, Controls::NUM_CONTROLLERS, Controls::controllers,
               Controls::pads, Controls::rightMouseUpListeners);
    kept_.keep(Controller_Keyboard::d_left, Controller_Keyboard::d_right, Controller_Keyboard::d_up,
               Controller_Keyboard::d_down, Controller_Keyboard::a_down, Controller_Keyboard::a_right,
               Controller_Keyboard::a_left, Controller_Keyboard::a_up, Controller_Keyboard::left_shoulder,
               Controller_Keyboard::right_shoulder, Controller_Keyboard::start);

    kept_.keep(Audio::music, Audio::current_music_channel, Audio::fadeout_music_channel, Audio::MusicVol,
               Audio::_MusicTargetVol, Audio::MusicTargetVol, Audio::MusicFade, Audio::mutedMusic);
    kept_.keep(Sounds::ui_begin, Sounds::ui_denied, Sounds::ui_startconversation,
               Sounds::ui_continueconversation, Sounds::ui_select, Sounds::ui_mouseover, Sounds::ui_levelup,
               Sounds::currentSongCount);
    // If a case puts a sound of its own in one of these, such as a CountingSound, the kept one
    // takes its place again before the next case.
    kept_.keep(Sounds::coin0, Sounds::coin1, Sounds::exp0, Sounds::exp1, Sounds::exp2, Sounds::die,
               Sounds::evillaugh, Sounds::explosion, Sounds::grappleconnect, Sounds::hit0, Sounds::hit1,
               Sounds::hit2, Sounds::hit3, Sounds::levelcomplete, Sounds::jelly, Sounds::swipe0,
               Sounds::swipe1, Sounds::swipe2, Sounds::swipe3, Sounds::throwrock, Sounds::turnswitch,
               Sounds::treasurechest, Sounds::collectible, Sounds::levelexit, Sounds::squeak, Sounds::falling,
               Sounds::jump, Sounds::playerhit1, Sounds::playerhit2, Sounds::grunt2, Sounds::grunt3,
               Sounds::grunt4);
}

void FreshStatics::keepGraphics() {
    kept_.keep(Tilesheets::title, Tilesheets::menu, Tilesheets::background, Tilesheets::overlay,
               Tilesheets::game, Tilesheets::scenery, Tilesheets::endoflevel, Tilesheets::levelup,
               Tilesheets::worldmap);
    // Capitals do not mean constant here or in the other sections: keep assigns to what it is
    // given, so a const variable would not compile.
    kept_.keep(Tilesheets::IMAGE_TILE_DIVIDER, Tilesheets::IMAGE_FIRST_TILE, Tilesheets::IMAGE_OCEAN_TILE,
               Tilesheets::IMAGE_SAND_TILE, Tilesheets::IMAGE_GRASS_ALT_TILE, Tilesheets::IMAGE_PIRATE_TILE,
               Tilesheets::IMAGE_PIRATE_ALT_TILE, Tilesheets::IMAGE_WASTELANDS_TILE,
               Tilesheets::IMAGE_WASTELANDS_ALT_TILE, Tilesheets::IMAGE_CRABLANTIS_TILE,
               Tilesheets::IMAGE_CRABLANTIS_ALT_TILE, Tilesheets::IMAGE_MOON_TILE,
               Tilesheets::IMAGE_MOON_ALT_TILE);
    kept_.keep(Tilesheets::prerendering, Tilesheets::prerenderingPosition, Tilesheets::toPreRender,
               Tilesheets::prerenderPlace, Tilesheets::bgCount, Tilesheets::bgTotal, Tilesheets::bg,
               Tilesheets::bmp);
    kept_.keep(Background::IMAGE_BG0, Background::IMAGE_SMOKE, Background::IMAGE_OVERLAY,
               Background::IMAGE_INK, Background::smokeArray);
}

void FreshStatics::keepUi() {
    kept_.keep(Menu::buttons, Menu::inputTextButtons, Menu::numButtons, Menu::numLayers,
               Menu::prevCursorPositions, Menu::cursorPos, Menu::prevCursorPos, Menu::mouseOver,
               Menu::allowCursorMovement);
    kept_.keep(Menu::prevButtonWidth, Menu::prevButtonHeight, Menu::prevButtonBottom, Menu::inputText,
               Menu::tileSheet, Menu::IMAGE_START, Menu::normalFont, Menu::placenameFont, Menu::controlFont);
    kept_.keep(Transition::dir, Transition::progress, Transition::nextApp, Transition::IMAGE_FLASH_STRIP);
    // Ink splats outlive a level screen, so an ink hit in one case would
    // still be drawn over the next case's level.
    kept_.keep(Ink::inks);
    kept_.keep(HUD::font, HUD::ammoFont, HUD::comboFont, HUD::rubyFont, HUD::diamondFont);
    kept_.keep(HUD::HUD_BG, HUD::BARS_BG, HUD::HEART, HUD::HAND, HUD::XP, HUD::COIN, HUD::IMAGE_MOD,
               HUD::HEALTH_BAR, HUD::XP_BAR, HUD::XP_BAR_WHITE, HUD::WHITE_BAR, HUD::HEALTH_BAR_END,
               HUD::XP_BAR_END, HUD::AMMO_BG, HUD::NO_AMMO, HUD::IMAGE_RUBY, HUD::IMAGE_DIAMOND,
               HUD::IMAGE_HAT);
}

void FreshStatics::keepWorld() {
    kept_.keep(Map::map, Map::backup, Map::columns, Map::rows, Map::width, Map::height, Map::name,
               Map::inTown, Map::sceneryPalette, Map::place, Map::spriteProperties, Map::spriteLinkages);
    kept_.keep(Map::TILE_RAIL, Map::TILE_RAIL_DOWN, Map::TILE_RAIL_UP, Map::TILE_RAIL_TOP,
               Map::TILE_RAIL_TOP_UP, Map::TILE_RAIL_TOP_DOWN, Map::TILE_SLIME, Map::TILE_WATER);
    kept_.keep(Map::SCREEN_COLUMNS, Map::SCREEN_ROWS, Map::grid_display, Map::start_c, Map::start_r,
               Map::end_c, Map::end_r, Map::tilesDrawn);
    // drawnFigure adds cameraLeft and cameraTop to each vertex, so a leftover camera would shift
    // the boxes it measures: a vertex at x 100 gives level x 100 with cameraLeft 0, but 180 with
    // cameraLeft 80.
    kept_.keep(Map::cameraLeft, Map::cameraTop, Map::cameraLimitLeft, Map::cameraLimitRight,
               Map::cameraLimitY, Map::screenLockedTop, Map::screenLockedBottom, Map::screenLockedLeft,
               Map::screenLockedRight);
    kept_.keep(Map::scale, Map::camX, Map::camY, Map::constrainLeft, Map::constrainTop, Map::cameraTargets,
               Map::cameraKeepInView,
               Map::camera_vx, Map::camera_vy, Map::target_camera_vx, Map::target_camera_vy);
    kept_.keep(Map::los_checks, Map::los_xstep, Map::los_ystep, Map::los_test_x, Map::los_test_y);
    kept_.keep(Sprites::sprite, Sprites::spriteCanBeHit, Sprites::player, Sprites::prevSprite,
               Sprites::solidSprites, Sprites::numSolidSprites, Sprites::nullSprite, Sprites::otherTeams,
               Sprites::otherTeamsSource);
    kept_.keep(Player::players, Player::zipDistance, Player::hasFollower);
    kept_.keep(PlayerProfile::xp, PlayerProfile::targetXP, PlayerProfile::MAX_LEVEL,
               PlayerProfile::BLACKSMITH_CRITICAL_DAMAGE, PlayerProfile::BLACKSMITH_CRITICAL_CHANCE,
               PlayerProfile::BLACKSMITH_CRITICAL_TOTAL, PlayerProfile::BLACKSMITH_POISON_DURATION,
               PlayerProfile::BLACKSMITH_POISON_TOTAL, PlayerProfile::BLACKSMITH_ELECTRIC_DAMAGE,
               PlayerProfile::BLACKSMITH_ELECTRIC_TOTAL, PlayerProfile::BLACKSMITH_FIRE_DURATION,
               PlayerProfile::BLACKSMITH_FIRE_DAMAGE, PlayerProfile::BLACKSMITH_FIRE_TOTAL,
               PlayerProfile::BLACKSMITH_TURTLE_DAMAGE, PlayerProfile::BLACKSMITH_TURTLE_TOTAL);
    kept_.keep(MapPlayer::mapPosition, MapPlayer::mapPlace);
}

void FreshStatics::keepQuests() {
    // Every quest value through the game's own table of names.
    for (const std::string& name : Quests::names()) {
        // The value is read now, at construction, and the name and value are copied into the
        // function, so neither depends on the loop or the table's list afterwards. A quest value
        // added to that table is covered without a change here.
        kept_.add([name, start = Quests::getByName(name)] { Quests::setByName(name, start); });
    }
    kept_.keep(Conversation::font, Conversation::inConversation, Conversation::whoSay, Conversation::zoom);
    // A wheel a case leaves open keeps its flag up, and the next case's
    // talks would wait for it.
    kept_.keep(OptionWheel::font, OptionWheel::inOptionWheel);
}

void FreshStatics::keepEditor() {
    // Restored after the Map statics from keepWorld, since entries run in the order they were
    // added.
    kept_.keep(Editor::firtTime, Editor::mouse_c, Editor::mouse_r, Editor::holding_ctrl, Editor::holding_alt,
               Editor::holding_copy, Editor::placeBackgroundTiles, Editor::showPerspective, Editor::placeLink,
               Editor::copiedSprite, Editor::cellToUpdate, Editor::propertiesMenu, Editor::mapName,
               Editor::layerToPlace);
    kept_.keep(Editor::active_palette, Editor::undoList, Editor::undospritePropertiesList,
               Editor::undospriteLinkagesList, Editor::palette, Editor::palette_tiles,
               Editor::palette_sprites, Editor::palette_decorations, Editor::_sprites,
               Editor::propertyToUpdate, Editor::currentPath, Editor::toolTips);
}
