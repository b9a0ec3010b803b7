/*
 * Runs a ghost through a cycle of states: idle until a player comes near, a dazed pause, a
 * teleport to a random ground cell around its starting place, then combat, where it throws blobs
 * and may teleport again. changeState prepares the frame, scales and timers of a state, and update
 * hands each frame to that state's code before it tends the blob slots, shoves an enemy and turns
 * the arms. The dazed and moving states share one timer, so a caller that wants another length
 * must set it after changeState.
 */
#include "enemies/ranged/BlueGhost.h"

#include <cmath>
#include <cstdlib>

#include "app/Audio.h"
#include "app/Sounds.h"
#include "effects/Anim.h"
#include "effects/PopUpParticle.h"
#include "enemies/ranged/BlueGhostSpawn.h"
#include "enemies/ranged/RangedRules.h"
#include "graphics/TexturePack.h"
#include "graphics/Tilesheets.h"
#include "player/Player.h"
#include "world/Map.h"
#include "world/Sprites.h"
#include "world/Utils.h"

BlueGhost::BlueGhost() {
    type = Sprites::BLUE_GHOST;
    fileName = "BlueGhost0001";
    width = 60;
    height = 112;
    layer = 3;
    alignment = 48;
    hp = 10;
    weight = 0.5;
    canBeHit = true;
    canBeUpThrusted = true;
    reflectBombs = true;
    flags = {1, 2};
}

void BlueGhost::start() {
    armImage = Tilesheets::game ? Tilesheets::game->getIndex("BlueGhostArms0001") : -1;
    // spawnBlob takes a slot as free only when it equals the null sprite, so both must start with
    // it.
    children = {Sprites::nullSprite, Sprites::nullSprite};
    numChildren = 0;
    GameObject::start();
    rotation = 0.01;
    RangedRules::faceByCellFlag(*this);
    dontSquish = false;
    y -= height / 2;
    // The home point is taken after the half-height shift. Destinations are searched around it and
    // not around the current position, so repeated teleports do not carry the ghost ever further
    // away.
    initX = x;
    initY = y;
}

bool BlueGhost::hit(Float damageTaken, Int attackType, std::shared_ptr<GameObject> attacker, Int /*direction*/) {
    // The daze comes first, so that any state the base hit sets is kept and not overwritten.
    changeState(Sprites::STATE_DAZED);
    return GameObject::hit(damageTaken, attackType, std::move(attacker));
}

void BlueGhost::die() {
    if (state == Sprites::STATE_ABOUT_TO_BE_CLEARED) return;
    // The loop runs over a copy, so a trigger that changes linkages cannot invalidate it.
    const auto links = linkages;
    for (const auto& linked : links) {
        if (linked && linked->state != Sprites::STATE_ABOUT_TO_BE_CLEARED) linked->linkageTrigger(nullptr);
    }
    GameObject::die();
}

void BlueGhost::clear() {
    for (auto& child : children) child = nullptr;
    children.clear();
    GameObject::clear();
}

void BlueGhost::changeState(Int newState, bool option) {
    GameObject::changeState(newState, option);
    dontSquish = false;
    frame = 0;
    switch (newState) {
        case Sprites::STATE_MOVING:
            vx = vy = 0;
            // The search also fills targetX and targetY, which updateTeleport uses later. When it
            // finds no cell, the nested changeState goes straight to combat and no teleport is
            // played.
            if (findPostitionToMoveto()) {
                frame = 1;
                timer = 30;
                // updateCombat counts this down, so the 60th combat frame is the first on which a
                // roll can start another teleport.
                moveDelay = 60;
            } else {
                changeState(Sprites::STATE_COMBAT_MODE);
                moveDelay = 60;
            }
            break;
        case Sprites::STATE_COMBAT_MODE:
            xScale = 0.8;
            yScale = 1.2;
            break;
        case Sprites::STATE_DAZED:
            xScale = 0.8;
            yScale = 1.2;
            frame = 2;
            timer = 30;
            break;
        case Sprites::STATE_THROWN_BACK:
            xScale = 0.8;
            yScale = 1.2;
            frame = 2;
            break;
        default: break;
    }
}

bool BlueGhost::findPostitionToMoveto() {
    const Int column = Map::xToColumn(initX);
    const Int row = Map::yToRow(initY);
    // The ground cell it stands on now is no destination.
    const Int ownColumn = Map::xToColumn(x);
    // One pixel below the feet lies in the cell the ghost stands on: with a height of 112 that is
    // y + 57.
    const Int ownRow = Map::yToRow(y + height / 2 + 1);
    std::vector<std::pair<Int, Int>> candidates;
    for (Int dc = -SEARCH; dc <= SEARCH; ++dc) {
        for (Int dr = -SEARCH; dr <= SEARCH; ++dr) {
            const Int cc = column + dc;
            const Int cr = row + dr;
            if (cc == ownColumn && cr == ownRow) continue;
            // A destination is a solid cell with a free one directly above it.
            if (Map::solid(cc, cr) && !Map::solid(cc, cr - 1)) candidates.emplace_back(cc, cr);
        }
    }
    if (candidates.empty()) return false;
    const auto& pick = candidates[static_cast<std::size_t>(Utils::randomInt(static_cast<Int>(candidates.size())))];
    // Aims at the middle of the 80-pixel cell with the feet on its top edge: column 3, row 5 and a
    // height of 112 give x 280 and y 400 - 56 = 344.
    targetX = pick.first * 80 + 40;
    targetY = pick.second * 80 - height / 2;
    return true;
}

void BlueGhost::spawnBlob() {
    // Nothing is thrown while a blob is still counted; countLostBlobs lowers the count once that
    // blob is being cleared.
    if (numChildren > 0) return;
    Audio::playSound(Sounds::throwrock);
    xScale = 0.8;
    yScale = 1.2;
    numChildren += 1;
    for (auto& slot : children) {
        if (slot != Sprites::nullSprite) continue;
        const Float bvx = Utils::randomInt(2) == 0 ? -5 : 5;
        // A blob the full table refuses leaves the slot empty: the next
        // bookkeeping pass counts it as lost.
        slot = Sprites::add(std::make_shared<BlueGhostSpawn>(team, bvx, -7), true, true, x, y, z);
        return;
    }
}

void BlueGhost::updateIdle() {
    for (const auto& player : Player::players) {
        // A player must be within 400 pixels across and within 160 up or down. The loop goes on
        // after a match, so of several players in range the last in the list becomes the target.
        if (!player || std::abs(x - player->x) >= 400 || std::abs(y - player->y) >= 160) continue;
        RangedRules::exclaim(*this, -30 - height);
        target = player;
        changeState(Sprites::STATE_DAZED);
        // Must follow changeState, which has just set the timer to 30.
        timer = 45;
    }
    vy += weight;
    Sprites::move(this);
}

void BlueGhost::updateTeleport() {
    const Float sparkVy = -1 - Utils::randomFloat(0, 1);
    auto spark = std::make_shared<Anim>(Anim::Params{.image = "TorquoiseParticle",
                                                     .fade = 0.01,
                                                     .facing = 1,
                                                     .rotation = 0,
                                                     .alpha = 1,
                                                     .layer = layer,
                                                     .weight = 0,
                                                     .frames = 0,
                                                     .vx = 0,
                                                     .vy = sparkVy,
                                                     .alignment = 48,
                                                     .destroyOnImpact = false,
                                                     .scaleIn = true,
                                                     .scale = 4});
    const Float px = x + Utils::randomFloat(-width / 2, width / 2);
    const Float py = y + Utils::randomFloat(-height / 2, height / 2);
    Sprites::add(spark, true, true, px, py, z);

    // The timer starts at 30. While t is 30 to 26 the ghost is drawn tall, from 25 to 16 it is
    // flattened, and the jump comes at the end of the frame with t 16. The frames from 15 to 1
    // then play at the new place before combat begins.
    const Int t = timer;
    if (t >= 16) {
        // Keeps the springs in update off the scales and vo while they are eased by hand here.
        dontSquish = true;
        if (t >= 26) {
            xScale += (0.9 - xScale) / 3;
            yScale += (1.2 - yScale) / 3;
        } else {
            xScale += (1.5 - xScale) / 5;
            yScale += (0.1 - yScale) / 5;
            vo += 0.2;
        }
    }
    timer = t - 1;
    if (timer == 15) {
        // The jump: the spring then pops the flattened ghost back up.
        showParticle = 30;
        vo = 0;
        dontSquish = false;
        x = targetX;
        y = targetY;
    }
    if (t <= 1) changeState(Sprites::STATE_COMBAT_MODE);
    vy += weight;
    vx *= 0.9;
    Sprites::move(this);
}

bool BlueGhost::updateCombat() {
    // Both distances must be exceeded to lose a living target: 700 across and 100 down keeps it,
    // 700 across and 300 down drops it.
    if (!target || target->state == Sprites::STATE_ABOUT_TO_BE_CLEARED ||
        (std::abs(x - target->x) > 640 && std::abs(y - target->y) > 240)) {
        target = Sprites::nullSprite;
        changeState(Sprites::STATE_IDLE);
        // True makes update return at once, which skips the slot check, the shove and the base
        // update for this frame.
        return true;
    }
    facing = x > target->x ? -1 : 1;
    vy += weight;
    vx *= 0.9;
    Sprites::move(this);
    // Losing the ground starts a teleport without waiting for moveDelay. The change sets the delay
    // back to 60, so the roll below cannot start a second one in the same frame.
    if (!Sprites::onGround(this)) changeState(Sprites::STATE_MOVING);
    if (moveDelay > 0) --moveDelay;
    // Two of the 120 values ask for a blob and one asks for a teleport.
    const Int roll = Utils::randomInt(120);
    if (roll == 1 || roll == 2) spawnBlob();
    else if (roll == 0 && moveDelay <= 0) changeState(Sprites::STATE_MOVING);
    return false;
}

void BlueGhost::countLostBlobs() {
    for (auto& slot : children) {
        // A null slot, left by a refused blob, and one whose blob is being cleared are treated
        // alike: the count drops and the null sprite marks the slot as free again.
        if (slot && slot->state != Sprites::STATE_ABOUT_TO_BE_CLEARED) continue;
        --numChildren;
        slot = Sprites::nullSprite;
    }
}

void BlueGhost::shove() {
    const auto other = Sprites::collideWithEnemy(this, true, true);
    if (!other || other == Sprites::nullSprite) return;
    const bool fromLeft = other->x < x;
    // Only an enemy moving towards the ghost is pushed back. One on the left with a vx of 3 is
    // sent left at SHOVE_SPEED; one moving away, or at exactly the same x, is left alone.
    if ((fromLeft && other->vx > 0) || (!fromLeft && other->x > x && other->vx < 0)) {
        other->dontMoveCount = SHOVE_FRAMES;
        other->vx = fromLeft ? -SHOVE_SPEED : SHOVE_SPEED;
    }
}

void BlueGhost::update() {
    // The jump sets this to 30, so one sparkle a frame is added for the 15 teleport frames that
    // remain and for 15 more after them.
    if (showParticle > 0) {
        --showParticle;
        const Int yDist = -toInt(std::ceil(Utils::randomFloat(-height / 2, height / 2)));
        const Int xDist = toInt(std::ceil(Utils::randomFloat(-width / 2, width / 2)));
        auto sparkle = std::make_shared<PopUpParticle>(PopUpParticle::Params{.image = "TorquoiseParticle",
                                                                             .target = shared_from_this(),
                                                                             .yDist = yDist,
                                                                             .layer = layer,
                                                                             .frames = 1,
                                                                             .scale = 3.0,
                                                                             .delay = 10,
                                                                             .timer = 10,
                                                                             .frameRate = 2,
                                                                             .xDist = xDist});
        Sprites::add(sparkle, true, false, x, y - height - 40, z);
    }
    if (!dontSquish) {
        RangedRules::spring(xScale, xScaleSpeed, scaleFriction, spring);
        RangedRules::spring(yScale, yScaleSpeed, scaleFriction, spring);
        const Int h = frameHeight / 2;
        // With a frameHeight of 112 and a yScale of 1.2 this gives 56 - 67.2 - 20 = -31.2; at rest
        // it is -20, which lifts the drawing by 20 pixels.
        vo = h - yScale * h - 20;
    }
    switch (state) {
        case Sprites::STATE_IDLE: updateIdle(); break;
        case Sprites::STATE_DAZED:
            vy += weight;
            vx *= 0.9;
            Sprites::move(this);
            if (RangedRules::countDown(timer)) changeState(Sprites::STATE_MOVING);
            break;
        case Sprites::STATE_MOVING: updateTeleport(); break;
        case Sprites::STATE_COMBAT_MODE:
            if (updateCombat()) return;
            break;
        case Sprites::STATE_THROWN_BACK:
            vy += weight;
            Sprites::move(this, 1);
            if (Sprites::onGround(this)) changeState(Sprites::STATE_RECOVER);
            break;
        // Landed after a knock-back or up-thrust: back to the fight.
        case Sprites::STATE_RECOVER: changeState(Sprites::STATE_COMBAT_MODE); break;
        default: break;
    }
    countLostBlobs();
    shove();
    // The state is tested first, so the tick stands still during a teleport. Otherwise the arms
    // advance by one of their 12 frames on every third update.
    if (state != Sprites::STATE_MOVING && ++armAnimTick % 3 == 0) {
        armAnimTick = 0;
        armFrame = (armFrame + 1) % 12;
    }
    GameObject::update();
    if (y + z > Map::cameraLimitY) die();
}

void BlueGhost::draw(Float r, Float g, Float b) {
    const auto& pack = Tilesheets::game;
    // start sets armImage to -1 when there is no tilesheet, and the arms are then skipped. They
    // are drawn before the base call so that the body is painted after them.
    if (pack && visible && armImage >= 0 && state != Sprites::STATE_MOVING) {
        const Float sy = y + z + vo - Map::cameraTop;
        // Facing 1 puts this arm 15 pixels to the right and the next one 15 to the left. Facing -1
        // swaps both the places and the flags, so the pair keeps its look and only the ho shift
        // changes sides.
        pack->draw(armImage + armFrame, x + facing * ho + 15 * facing - Map::cameraLeft, sy, alignment, facing <= 0,
                   alpha, rotation, xScale, yScale, red, green, blue);
        pack->draw(armImage + armFrame, x + facing * ho - 15 * facing - Map::cameraLeft, sy, alignment, facing >= 0,
                   alpha, rotation, xScale, yScale, red, green, blue);
    }
    GameObject::draw(r, g, b);
}
