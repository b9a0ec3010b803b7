/*
 * Keeps a set of linked objects alive for as long as its own state is idle. Each idle update
 * renews their invincibility and health, and draw shows a beam and a bubble for each of them; both
 * take the set from protectedObjects. Three hits lead through die to the off state, where
 * protection stops and the beams fade. linkageTrigger switches between shown and hidden, and
 * start, linkageTrigger and clear keep the map cell in step through setCellTile.
 */
#include "enemies/ShieldGenerator.h"

#include <cmath>

#include "app/Game.h"
#include "bosses/Arena_Spawner.h"
#include "effects/PopUpParticle.h"
#include "enemies/CreatureRules.h"
#include "graphics/TexturePack.h"
#include "graphics/Tilesheets.h"
#include "levelobjects/Traversal.h"
#include "world/Map.h"
#include "world/Sprites.h"
#include "world/Utils.h"

ShieldGenerator::ShieldGenerator() {
    type = Sprites::SHIELD_GENERATOR;
    fileName = "ShieldGenerator0001";
    width = 80;
    height = 80;
    alignment = 48;
    rotation = 0.001;
    canBeHit = true;
    hp = 3;
    totalHp = 3;
    layer = 4;
    ho = -5;
    flags = {2, 2};
    alwaysOnScreen = true;
    (*properties)["Start Visible[b]"] = "true";
}

void ShieldGenerator::start() {
    GameObject::start();
    const Int flag = Traversal::cellFlag(*this);
    if (flag == 2)
        facing = 1;
    else if (flag == 1)
        facing = -1;
    changeState(Sprites::STATE_IDLE);
    y -= 40;
    // Comes after the shift of y, because the cell is worked out from the current position.
    setCellTile(Map::TILE_INVISIBLE);
    if (Tilesheets::game) {
        IMAGE_SHIELD = Tilesheets::game->getIndex("shield");
        IMAGE_LINK = Tilesheets::game->getIndex("ShieldLink");
    }
    auto key = properties->find("Start Visible[b]");
    // The comparison is exact, so "True" also hides the generator.
    if (key != properties->end() && key->second != "true") {
        visible = false;
        canBeHit = false;
        // Set directly, since changeState would play the flash, shake and pause of a breakdown at
        // level start.
        state = Sprites::STATE_OFF;
        setCellTile(Map::TILE_EMPTY);
    }
}

void ShieldGenerator::setCellTile(Int tile) {
    // A position off the map is ignored. The cell is looked up afresh on each call, so blocking
    // and freeing match only while the generator stays in the same cell.
    if (!Map::tileOnMap(Map::xToColumn(x), Map::yToRow(y))) return;
    Map::updateCell(Map::getCell(Map::xToColumn(x), Map::yToRow(y)), 0, tile);
}

// Built anew on each call, so objects that a spawner links later are picked up. Only one level is
// followed, the spawner itself is not included, and an object linked twice appears twice.
std::vector<std::shared_ptr<GameObject>> ShieldGenerator::protectedObjects() const {
    std::vector<std::shared_ptr<GameObject>> list;
    for (const auto& link : linkages) {
        if (!link) continue;
        if (dynamic_cast<Arena_Spawner*>(link.get())) {
            for (const auto& spawned : link->linkages)
                if (spawned) list.push_back(spawned);
        } else {
            list.push_back(link);
        }
    }
    return list;
}

bool ShieldGenerator::hit(Float, Int, std::shared_ptr<GameObject>, Int) {
    // Hidden or broken it takes nothing, not even the ticks of its own fire.
    if (!canBeHit || state == Sprites::STATE_ABOUT_TO_BE_CLEARED) return false;
    // The damage passed in is ignored: hp goes 3, 2, 1, 0, and the third hit calls die.
    hp -= 1;
    if (hp < 1) die();
    return false;
}

// A broken generator ignores further deaths.
void ShieldGenerator::die() {
    if (state == Sprites::STATE_OFF || state == Sprites::STATE_ABOUT_TO_BE_CLEARED) return;
    onFire = 180;
    changeState(Sprites::STATE_OFF);
}

// Breaking down leaves the generator visible and its cell blocked; only a trigger or clear frees
// the cell.
void ShieldGenerator::changeState(Int newState, bool option) {
    GameObject::changeState(newState, option);
    if (newState == Sprites::STATE_OFF) {
        alwaysOnScreen = false;
        xScale = 0.5;
        yScale = 1.5;
        ho = vo = 0;
        frame = 1;
        Game::flashScreen(0, 0.2, 0.6);
        Game::shakeScreen(7, 0.1);
        Game::sleep = 2;
        canBeHit = false;
    } else if (newState == Sprites::STATE_IDLE) {
        frame = 0;
        alwaysOnScreen = true;
        fade = 1;
    }
}

void ShieldGenerator::springScales() {
    CreatureRules::spring(xScale, xScaleSpeed, 0.1, 0.7);
    CreatureRules::spring(yScale, yScaleSpeed, 0.1, 0.7);
}

void ShieldGenerator::update() {
    const Int h = frameHeight / 2;
    if (state == Sprites::STATE_IDLE) {
        springScales();
        vo = h - yScale * h - 20 + Utils::randomFloat(-1, 1);
        for (const auto& shielded : protectedObjects()) {
            // Set to the full amount each time, not added up, so protection runs out soon after
            // the generator leaves the idle state.
            shielded->invincible = SHIELD;
            shielded->hp = shielded->totalHp;
        }
        if (++animTick % 2 == 0) {
            auto spark = std::make_shared<PopUpParticle>(
                PopUpParticle::Params{.image = "white_square",
                                      .target = shared_from_this(),
                                      .yDist = -40,
                                      .layer = layer,
                                      .frames = 1,
                                      .scale = 3,
                                      .delay = 10,
                                      .timer = 10,
                                      .frameRate = 2,
                                      .xDist = static_cast<Int>(std::ceil(Utils::randomFloat(-30, 30)))});
            Sprites::add(spark, true, false, x, y - height - 40, z);
        }
    } else if (state == Sprites::STATE_ANTICIPATION) {
        // Loses a fifth of the scale per frame: from 1 it falls below 0.2 on the eighth frame, and
        // only then does the generator disappear.
        xScale += (0 - xScale) / 5;
        yScale = xScale;
        vo = h - xScale * h - 20;
        if (xScale < 0.2) {
            canBeHit = false;
            visible = false;
        }
    } else if (state == Sprites::STATE_OFF) {
        springScales();
        vo = h - yScale * h - 20;
    }
    vy += weight;
    Sprites::move(this);
    GameObject::update();
}

void ShieldGenerator::linkageTrigger(const std::shared_ptr<GameObject>&) {
    // A broken generator is still visible, so its first trigger shrinks it away and a second one
    // brings it back repaired.
    if (visible) {
        changeState(Sprites::STATE_ANTICIPATION);
        setCellTile(Map::TILE_EMPTY);
        return;
    }
    // Shown again, repaired and running, its fire put out.
    onFire = 0;
    visible = true;
    canBeHit = true;
    // The idle state leaves the scales alone, so the springs make it grow from this size.
    xScale = yScale = 0.01;
    hp = totalHp;
    changeState(Sprites::STATE_IDLE);
    setCellTile(Map::TILE_INVISIBLE);
}

void ShieldGenerator::clear() {
    // The cell is freed after the base class has cleared, so x and y must still hold the position
    // at that point.
    GameObject::clear();
    setCellTile(Map::TILE_EMPTY);
}

void ShieldGenerator::draw(Float r, Float g, Float b) {
    // Fading is counted in draw calls, not updates. It takes about 18 of them to go from 1 to 0.1,
    // below which neither beams nor bubbles are drawn.
    if ((state == Sprites::STATE_OFF || state == Sprites::STATE_ANTICIPATION) && fade > 0.1) fade -= 0.05;
    if (fade > 0.1 && Tilesheets::game) {
        for (const auto& l : protectedObjects()) {
            const Float j = l->alignment == 48 ? 0 : l->height / 2;
            const Float tx = l->x + l->facing * l->ho;
            const Float ty = l->y - j + l->vo + l->z;
            const Float ex = x;
            const Float ey = y - 60;
            Float a = Utils::angleBetweenPoints(tx, ty, ex, ey);
            if (a == 0) a = 0.001;
            const Float sx = ex + 20 * std::cos(a), sy = ey + 20 * std::sin(a);
            const Float bx = tx - 40 * std::cos(a), by = ty - 40 * std::sin(a);
            // The beam is one picture centred between its two ends and stretched to fit: ends 200
            // apart give a factor of 4.
            Tilesheets::game->draw(
                IMAGE_LINK, (sx + bx) / 2 - Map::cameraLeft, (sy + by) / 2 - Map::cameraTop, 48, false, fade,
                a, Utils::distanceBetweenPoints(sx, sy, bx, by) / 50, 1, l->red, l->green, l->blue);
            // As fade drops, the bubble swells from scale 1 toward 1.9 while it grows fainter.
            Tilesheets::game->draw(IMAGE_SHIELD, tx - Map::cameraLeft, ty - Map::cameraTop + l->vo + l->z, 48,
                                   l->facing <= 0, fade, 0.001, 2 - fade, 2 - fade, l->red, l->green,
                                   l->blue);
        }
    }
    GameObject::draw(r, g, b);
}
