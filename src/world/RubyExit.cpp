/*
 * Runs a level exit from placement to the handover to the results panel. The start method picks
 * the gem and its place, then update drives two states: idle, where the gem bobs, throws sparks
 * and looks for a player to take it, and active, where it follows the taker's animation until the
 * level counts as completed. A reveal started by a link runs ahead of the idle step and holds it
 * back while the exit is hidden. All states share the gem's world position, which draw turns into
 * stage coordinates.
 */
#include "world/RubyExit.h"

#include <cmath>

#include "app/Audio.h"
#include "app/Game.h"
#include "app/Sounds.h"
#include "effects/Anim.h"
#include "graphics/TexturePack.h"
#include "graphics/Tilesheets.h"
#include "player/Player.h"
#include "quests/Quests.h"
#include "skeletal/runtime/Rig.h"
#include "ui/EndOfLevel.h"
#include "world/Flags.h"
#include "world/LevelEdge.h"
#include "world/Map.h"
#include "world/Sprites.h"
#include "world/Utils.h"

RubyExit::RubyExit() {
    type = Sprites::RUBY_EXIT;
    fileName = "exit";
    layer = 1;
    width = 90;
    height = 20;
    state = Sprites::STATE_ON;
    flags = {2, 1};
    alignment = 48;
    rotation = 0.0001;
    vo = -40;
    (*properties)["Start visible[b]"] = "true";
    (*properties)["X offset"] = "0";
    (*properties)["Y offset"] = "0";
}

std::string RubyExit::levelSetQuest() {
    return "LEVEL_" + std::to_string(Game::currentArea) + "0" + std::to_string(Game::currentLevelSet);
}

void RubyExit::start() {
    GameObject::start();
    bool found = false;
    Int yOffset = LevelEdge::wholeNumber(*this, "Y offset", 0, &found);
    if (found) y += yOffset;
    LevelEdge::faceByCellFlag(*this, true);
    // The set's quest value is written only when a gem is counted in updateCarried, so the choice
    // made here holds for the whole visit.
    if (Quests::get(levelSetQuest()) > 0) ruby = false;

    const auto& pack = Tilesheets::game;
    // Without a pack the index is -1, which makes draw skip the gem.
    IMAGE_OBJECT = pack ? pack->getIndex(ruby ? "ruby" : "diamond") : -1;
    itemFrameHeight = OBJECT_HEIGHT = pack ? pack->getData(IMAGE_OBJECT, Flags::DATA_HEIGHT) : 0;
    OBJECT_WIDTH = pack ? pack->getData(IMAGE_OBJECT, Flags::DATA_WIDTH) : 0;

    changeState(Sprites::STATE_IDLE);
    timer = 0;
    // Only the exact text "true" keeps the exit shown; a missing property leaves visible as it
    // was.
    if (auto it = properties->find("Start visible[b]"); it != properties->end() && it->second != "true") visible = false;
    if (auto it = properties->find("X offset"); it != properties->end()) {
        // A value that is not a number moves nothing.
        char* end = nullptr;
        Float offset = std::strtod(it->second.c_str(), &end);
        // An unmoved end pointer means no number was read, and isfinite turns away "inf" and
        // "nan". Text such as "12px" still moves the exit by 12.
        if (end != it->second.c_str() && std::isfinite(offset)) x += offset;
    }
    // Replaces the constructor's value with the height at which the reveal also ends: at yScale 1,
    // updateReveal gives h - h - 96 = -96.
    vo = -96;
}

// Ignored once the exit is visible. A second trigger while it is still hidden starts the reveal
// count again from 0.
void RubyExit::linkageTrigger(const std::shared_ptr<GameObject>&) {
    if (visible) return;
    xScale = yScale = 0.1;
    revealTimer = 0;
}

void RubyExit::update() {
    if (revealTimer >= 0) {
        updateReveal();
        if (!visible) return;
    } else if (!visible) {
        return;
    }
    if (state == Sprites::STATE_IDLE) updateWaiting();
    else if (state == Sprites::STATE_ACTIVE) updateCarried();
}

// On the first update the camera looks at the exit alone, from update 45 the exit is visible and
// grows, and at 120 the players join the camera targets. The timer is not reset at the end, so
// this keeps running on later updates.
void RubyExit::updateReveal() {
    Int before = revealTimer++;
    if (before == 0) {
        Map::cameraTargets = {shared_from_this()};
        Game::letterBox(120);
    }
    if (revealTimer == 120)
        for (const auto& p : Player::players) Map::cameraTargets.push_back(p);
    if (revealTimer == 45) visible = true;
    if (!visible) return;
    LevelEdge::spring(xScale, xScaleSpeed, 0.7, false);
    LevelEdge::spring(yScale, yScaleSpeed, 0.7, false);
    Float h = std::floor(frameHeight / 2.0);
    // Shifts the image down while it is small. With a frameHeight of 100, a yScale of 0.5 gives 50
    // - 25 - 96 = -71, and full size gives -96.
    vo = h - yScale * h - 96;
}

void RubyExit::updateWaiting() {
    bob += 0.05;
    _x = x - 5;
    // The gem swings 10 either side of a point 120 above y; at 0.05 per update one swing takes
    // about 126 updates.
    _y = y - 120 + 10 * std::cos(bob);

    if (++animTick >= 10) {
        animTick = 0;
        const std::string image = ruby ? "RedParticle" : "TorquoiseParticle";
        Float a = -std::ceil(frameWidth / 2.0), b = std::floor(frameWidth / 2.0);
        // Each spark draws its speed, then its position: x before y.
        auto spark = LevelEdge::riseParticle(image, layer, 0.004, -0.5);
        Sprites::add(spark, true, true, x + Utils::randomFloat(a + 5, a + 35), y, z);
        spark = LevelEdge::riseParticle(image, layer, 0.004, -0.5);
        Sprites::add(spark, true, true, x + Utils::randomFloat(b - 65, b - 25), y, z);
        spark = LevelEdge::riseParticle(image, layer, 0.004, -0.5);
        // Drawn into locals because C++ leaves the order in which call arguments are evaluated
        // open, and x must be drawn before y.
        const Float px = _x + Utils::randomFloat(-std::ceil(OBJECT_WIDTH / 2.0), std::floor(OBJECT_WIDTH / 2.0));
        const Float py = _y + Utils::randomFloat(-std::ceil(OBJECT_HEIGHT / 2.0), std::floor(OBJECT_HEIGHT / 2.0));
        Sprites::add(spark, true, true, px, py, z);
    }

    for (const auto& p : Player::players) {
        player = p;
        // Skips players who are already leaving, have completed the level or are off the ground.
        if (!p || p->state == Sprites::STATE_LEVEL_EXIT || p->levelCompleted || p->grounded <= 0) continue;
        if (!Sprites::areColliding(p.get(), this)) continue;
        takeBy(p);
        // The first player who touches the gem gets it; the others are not looked at.
        return;
    }
}

bool RubyExit::takeBy(const std::shared_ptr<Player>& taker) {
    if (!taker || state == Sprites::STATE_ACTIVE) return false;
    if (!visible) {
        // Taken before it was shown: shown at once, full size.
        visible = true;
        // Stops updateReveal, which would otherwise go on changing the scale and vo.
        revealTimer = -1;
        xScale = yScale = 1;
    }
    player = taker;
    taker->changeState(Sprites::STATE_LEVEL_EXIT);
    changeState(Sprites::STATE_ACTIVE);
    Audio::stopMusic();
    Audio::playSound(Sounds::levelcomplete);
    return true;
}

void RubyExit::updateCarried() {
    if (++timer == 130) showRuby = false;
    if (player && player->rig && player->rig->currentAnimation() == "pickup")
        followItem(player->rig->getBonePosition("item"));
    // Creating endoflevel below makes this condition false on later updates, so the gem is counted
    // once.
    if (Game::completed && !Game::endoflevel) {
        if (ruby) {
            Quests::setByName("QUEST_RUBIES", Quests::get("QUEST_RUBIES") + 1);
            Quests::setByName("CURRENT_RUBIES", Quests::get("CURRENT_RUBIES") + 1);
        } else {
            Quests::setByName("DIAMONDS", Quests::get("DIAMONDS") + 1);
        }
        if (Game::cupCake) Game::gameCupCakes += 1;
        Quests::setByName(levelSetQuest(), 1);
        Game::endoflevel = std::make_shared<EndOfLevel>();
    }
}

void RubyExit::followItem(const std::optional<FloatPoint>& itemBone) {
    // Without an "item" bone the gem stays where it last was.
    if (itemBone) {
        // The bone is in stage coordinates and the gem's position in world coordinates, so the
        // camera is added here and taken off again in draw.
        _x = itemBone->x + Map::cameraLeft;
        _y = itemBone->y + Map::cameraTop - std::floor(OBJECT_HEIGHT / 2.0);
    }
    if (timer >= 96) {
        itemScale -= 0.05;
        Float k = std::floor(itemFrameHeight / 2.0);
        // Moves the gem down as it shrinks. With an itemFrameHeight of 40, a scale of 0.5 gives 20
        // - 10 = 10.
        itemvo = k - itemScale * k;
    }
}

void RubyExit::draw(Float r, Float g, Float b) {
    if (!visible) return;
    GameObject::draw(r, g, b);
    const auto& pack = Tilesheets::game;
    if (!pack || IMAGE_OBJECT == -1) return;
    if (state == Sprites::STATE_IDLE) {
        pack->draw(IMAGE_OBJECT, _x - Map::cameraLeft, _y - Map::cameraTop, 48, false, 1, 0.01, xScale, yScale);
    } else if (state == Sprites::STATE_ACTIVE && showRuby) {
        pack->draw(IMAGE_OBJECT, _x - Map::cameraLeft, _y - Map::cameraTop + itemvo, 48, false, 1, 0.01, itemScale,
                   itemScale);
    }
}

void RubyExit::clear() {
    player = nullptr;
    GameObject::clear();
}
