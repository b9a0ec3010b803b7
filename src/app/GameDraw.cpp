// Game: one frame of drawing. The order of the pack flushes is the depth
// order between packs, so it is fixed per kind of place.
#include <algorithm>
#include <cmath>

#include "app/Game.h"
#include "app/Main.h"
#include "bosses/BossHUD.h"
#include "effects/Water.h"
#include "graphics/Background.h"
#include "graphics/BitmapFont.h"
#include "graphics/TexturePack.h"
#include "graphics/Tilesheets.h"
#include "items/LevelUp.h"
#include "platform/DisplayObject.h"
#include "player/Player.h"
#include "quests/Conversation.h"
#include "quests/OptionWheel.h"
#include "quests/QuestComplete.h"
#include "quests/QuestRansomNote.h"
#include "quests/Quests.h"
#include "setpieces/QuestLoot.h"
#include "ui/EndOfLevel.h"
#include "ui/HUD.h"
#include "ui/Menu.h"
#include "ui/NewLocation.h"
#include "ui/PauseMenu.h"
#include "ui/PlaceName.h"
#include "ui/ProgressBar.h"
#include "world/Flags.h"
#include "world/Map.h"
#include "world/Sprites.h"

namespace {

// A pack that does not exist is skipped, so callers need no null test of their own. Without a
// target the pack is handed null, which is how the world passes below call it; the HUD passes name
// Main::HUD_CANVAS.
void flush(const std::shared_ptr<TexturePack>& pack, const std::shared_ptr<DisplayObject>& target = nullptr) {
    if (pack) pack->drawTileData(target);
}

// Cheaper form for calls made once per object: a pack in which that object queued nothing gets no
// draw call.
void flushIfPending(const std::shared_ptr<TexturePack>& pack) {
    if (pack && !pack->tileData.empty()) pack->drawTileData();
}

struct Tint {
    Float r, g, b;
};

// The quest counter shows in the level set of the area's collect quest.
struct CollectQuest {
    Int area;
    Int levelSet;  // -1: any
    // Base name of the quest's values: drawQuestCounter reads it as the state and adds _CURRENT
    // and _TARGET for the two counts.
    const char* value;
};
const CollectQuest COLLECT_QUESTS[] = {
    {1, 4, "QUEST_TREEVALE_COLLECT"},
    {2, 1, "QUEST_PIRATE_COLLECT"},
    {3, 2, "QUEST_WASTELAND_COLLECT"},
    {4, 4, "QUEST_CRABLANTIS_COLLECT"},
    {5, -1, "QUEST_MOON_COLLECT"},
};

}  // namespace

// Compares z plus depthBias, so a bias moves an object within the band without moving its z. A
// null on either side gives -1 in both directions, which is no valid order for a sort;
// buildDepthSort therefore lets no null into the list.
Int Game::sortByZ(const std::shared_ptr<GameObject>& a, const std::shared_ptr<GameObject>& b) {
    if (!a || !b) return -1;
    const Float za = a->z + a->depthBias, zb = b->z + b->depthBias;
    if (za > zb) return 1;
    if (za < zb) return -1;
    return 0;
}

void Game::draw() {
    if (tintingRed) updateTintRed();
    Tint tint{_globalRed, _globalGreen, _globalBlue};
    // While a restart counts down, the picture fades towards red and back: red stays 1 and green
    // and blue share one eased value. From 1 the first step gives 1 - 0.6 / 15 = 0.96, heading for
    // 0.4; below 36 frames it climbs back towards 1.
    if (resetTimer > 0) {
        _globalRed = 1;
        // Drawing also sets the game speed here: the world runs at half rate from 54 down to 36 on
        // the timer and at normal rate otherwise.
        frameRate = resetTimer >= 36 && resetTimer <= 54 ? 2 : 1;
        Float g = _globalGreen;
        if (resetTimer >= 36) g += (0.4 - g) / 15;
        else g += (1 - g) / 20;
        _globalGreen = _globalBlue = g;
        // The tint was copied before the fade changed the globals, so it has to be set again for
        // this frame.
        tint = {1, g, g};
    }

    Background::draw(tint.r, tint.g, tint.b);
    if (Tilesheets::game) Tilesheets::game->clearTileData();

    if (Map::inTown != 0) drawTopDown(tint.r, tint.g, tint.b);
    else drawSideView(tint.r, tint.g, tint.b);

    Background::drawForeGround(tint.r, tint.g, tint.b);

    if (screenFlashAlpha > 0 && Tilesheets::overlay) {
        Tilesheets::overlay->draw(IMAGE_FLASH_STRIP, 960, -3, 17, false, screenFlashAlpha, 0, 20, 2);
        flush(Tilesheets::overlay, Main::HUD_CANVAS);
    }

    drawQuestCounter();
    Background::drawOverlay();

    if (player1HUD && Sprites::player) player1HUD->draw(tint.r, tint.g, tint.b);
    if (player2HUD) player2HUD->draw(tint.r, tint.g, tint.b);

    if (Tilesheets::overlay) {
        // The found collectible moves to the first player's HUD only once its pop-up timer has run
        // out. The hand is drawn after it, and so over it, mirrored by the x scale of -1.
        if (cupCake && cupCakeTimer <= 0 && player1HUD) {
            Tilesheets::overlay->draw(IMAGE_CUPCAKE, player1HUD->x + 90, player1HUD->y + 183, 48, false, 1,
                                      cupCakeRotation, cupCakeScale, cupCakeScale);
            Tilesheets::overlay->draw(HUD::HAND, player1HUD->x + 90, player1HUD->y + 210, 48, false, 1, 0.01, -1, 1);
        }
        flush(Tilesheets::overlay, Main::HUD_CANVAS);
    }

    // drawSideView leaves out players in this state; drawing them here puts them above the HUD.
    for (const auto& player : Player::players)
        if (player && player->state == Sprites::STATE_LEVEL_UP) player->draw(tint.r, tint.g, tint.b);

    Menu::draw();
    flush(Tilesheets::menu, Main::HUD_CANVAS);

    if (letterBoxDir != 0 && !Conversation::inConversation && Tilesheets::endoflevel) {
        // Rounded up so that the strip does not fall short of the stage width: a width of 1920
        // would give 19.6 and so a scale of 20.
        Float across = std::ceil(static_cast<Float>(Main::STAGE_WIDTH) / 98);
        // letterBoxY pushes both bars outwards: at 0 the top one sits at -1, at 400 it sits at
        // -401. The bottom bar mirrors this and is flipped by its y scale of -1.
        Tilesheets::endoflevel->draw(IMAGE_LETTERBOX, 960, -1 - letterBoxY, 17, false, 1, 0, across, 1);
        Tilesheets::endoflevel->draw(IMAGE_LETTERBOX, 960, Main::STAGE_HEIGHT + 1 + letterBoxY, 17, false, 1, 0,
                                     across, -1);
        flush(Tilesheets::endoflevel, Main::HUD_CANVAS);
    }

    // Later overlays cover earlier ones, so the pause menu comes last.
    if (bossHUD) bossHUD->draw();
    if (endoflevel) endoflevel->draw();
    if (newLocation) newLocation->draw();
    if (questComplete) questComplete->draw();
    if (placeName) placeName->draw();
    if (progressBar) progressBar->draw();
    if (optionwheel) optionwheel->draw();
    if (conversation) conversation->draw();
    if (ransomNote) ransomNote->draw();
    if (levelup) levelup->draw();
    if (pauseMenu) pauseMenu->draw();
}

void Game::drawTopDown(Float r, Float g, Float b) {
    // Only the world map has map layers here: layer 3 goes under the sprites of layers 0 and 1,
    // layer 4 over them.
    if (Map::isWorldMap()) {
        Map::draw(3, false, r, g, b);
        flush(Tilesheets::worldmap);
        Sprites::draw(0, r, g, b);
        Sprites::draw(1, r, g, b);
        flush(Tilesheets::game);
        flush(Tilesheets::scenery);
        Map::draw(4, false, r, g, b);
        flush(Tilesheets::worldmap);
        flush(Tilesheets::game);
    } else {
        Sprites::draw(0, r, g, b);
        Sprites::draw(1, r, g, b);
        flush(Tilesheets::scenery);
        flush(Tilesheets::game);
    }
    Background::drawGround();
    Sprites::draw(-1, r, g, b);
    flush(Tilesheets::scenery);
    flush(Tilesheets::game);

    buildDepthSort();
    for (const auto& object : depthSort) {
        // Objects were already tested in buildDepthSort, but players join the list untested, so
        // this is where an off-screen player is dropped.
        if (Sprites::onScreen(object.get()) == Sprites::ON_SCREEN) object->draw(r, g, b);
        // After every object, so that the packs and the skeletons keep the
        // band's depth order.
        flushIfPending(Tilesheets::scenery);
        flushIfPending(Tilesheets::game);
    }

    flush(Tilesheets::scenery);
    Sprites::draw(5, r, g, b);
    flush(Tilesheets::game);
    Background::drawSmoke(r, g, b);
}

// Refills the shared list from scratch in ascending depth, so an object at depth 300 is drawn
// after, and over, one at 200. The list holds shared pointers, which keep its objects alive until
// the next rebuild.
void Game::buildDepthSort() {
    depthSort.clear();
    for (const auto& object : Sprites::sprite) {
        if (!object || !object->visible || Sprites::onScreen(object.get()) != Sprites::ON_SCREEN) continue;
        if (object->layer >= 2 && object->layer <= 4) depthSort.push_back(object);
    }
    for (const auto& player : Player::players)
        if (player) depthSort.push_back(player);
    // The sort is stable and players were appended last, so a player at the same depth as an
    // object is drawn in front of it.
    std::stable_sort(depthSort.begin(), depthSort.end(),
                     [](const auto& a, const auto& b) { return sortByZ(a, b) < 0; });
}

void Game::drawSideView(Float r, Float g, Float b) {
    // Behind everything of the level: the tiles and objects draw over the void.
    Map::drawPits();
    Sprites::draw(0, r, g, b);
    Sprites::draw(1, r, g, b);
    Map::draw(0, false, r, g, b);
    // One pass of layer 2: a second pass over the same objects would only
    // darken their translucent parts.
    Sprites::draw(2, r, g, b);
    // Only scenery goes out here. Tiles that layers 0 to 2 queued in the game pack wait for the
    // flush after layer 3, and so land above the scenery and the smoke.
    flush(Tilesheets::scenery);
    Background::drawSmoke(r, g, b);
    Sprites::draw(3, r, g, b);
    flush(Tilesheets::game);
    Sprites::draw(4, r, g, b);
    flush(Tilesheets::game);
    for (const auto& player : Player::players)
        if (player && player->state != Sprites::STATE_LEVEL_UP) player->draw(r, g, b);
    // Water and map layer 1 follow the players and can therefore cover them.
    for (const auto& water : Water::waters)
        if (water) water->draw(r, g, b);
    Map::draw(1, false, r, g, b);
    flush(Tilesheets::scenery);
    Sprites::draw(10, r, g, b);
    flush(Tilesheets::endoflevel);
    Sprites::draw(5, r, g, b);
    Sprites::draw(6, r, g, b);
    flushIfPending(Tilesheets::scenery);
    flush(Tilesheets::game);
}

void Game::drawQuestCounter() {
    const CollectQuest* quest = nullptr;
    // Each area has one row in the table; an area without a row shows no counter.
    for (const CollectQuest& q : COLLECT_QUESTS)
        if (q.area == currentArea) quest = &q;
    if (!quest) return;
    // The moon's counter shows everywhere; the others only in side-view
    // places of their level set, and for a while after a quest item was
    // picked up wherever it was.
    if (quest->levelSet != -1 && (Map::inTown != 0 || currentLevelSet != quest->levelSet) && questCountTimer <= 0)
        return;
    // The counter shows only while the quest's value is exactly 1.
    if (Quests::get(quest->value) != 1) return;
    const std::string name = quest->value;
    Int current = Quests::get(name + "_CURRENT");
    Int target = Quests::get(name + "_TARGET");
    // The counter disappears once the target is met: 4 of 5 is drawn, 5 of 5 is not.
    if (current < target) {
        if (Tilesheets::game) {
            Int image = QuestLoot::getImage();
            Int w = Tilesheets::game->getData(image, Flags::DATA_WIDTH);
            // Without an image (-1) the count is still written. With one, a width of 64 puts the
            // icon at 960 - 32 - 5 = 923, left of the text at 965. The starting drop of -200 puts
            // both at y -50, above the screen.
            if (image != -1)
                Tilesheets::game->draw(image, 960 - std::floor(w / 2.0) - 5, questCollectOY + 150, 48, false, 1, 0.001);
        }
        if (Menu::normalFont)
            Menu::normalFont->draw(std::to_string(current) + "/" + std::to_string(target), 965, questCollectOY + 150, 40);
    }
    // Both world passes flush this pack after their last sprite layer, so their tiles do not end
    // up on the HUD canvas with the icon.
    flush(Tilesheets::game, Main::HUD_CANVAS);
}
