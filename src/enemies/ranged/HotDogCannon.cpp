/*
 * Runs the cannon as a state machine: update() springs the body's scale, lets the handler of the
 * current state set speed, aim and timers, then moves and animates. Idle leads to hunting, then
 * wind-up, firing and cool-down, and settleAfter() picks hunting or idle again after a cool-down
 * or a daze. Aiming fixes targetX and targetY once; wind-up, firing and drawing then work from
 * that point, not from the player. The beam is a sprite of its own, made in start() and removed by
 * die() or clear().
 */
#include "enemies/ranged/HotDogCannon.h"

#include <cmath>
#include <string>

#include "effects/Anim.h"
#include "effects/SimpleDrawTriangle.h"
#include "enemies/ranged/RangedRules.h"
#include "graphics/TexturePack.h"
#include "graphics/Tilesheets.h"
#include "player/Player.h"
#include "world/Map.h"
#include "world/Sprites.h"
#include "world/Utils.h"

namespace {

const char* const CAMERA_KEY = "Include on camera[b]";

}  // namespace

HotDogCannon::HotDogCannon() {
    type = Sprites::HOT_DOG_CANNON;
    positions = {{0, -240}, {-240, -80}, {240, -80}, {-240, -160}, {240, -160}, {-240, -240}, {240, -240}};
    fileName = "HotDogCannon0001";
    layer = 5;
    width = 30;
    height = 130;
    hp = 5;
    canBeHit = true;
    flags = {2, 1};
    ho = -10;
    alignment = 48;
    (*properties)[CAMERA_KEY] = "false";
}

// A missing key counts as yes. The constructor stores "false", so the camera is left alone unless
// the property is changed or removed.
bool HotDogCannon::includeOnCamera() const {
    auto it = properties->find(CAMERA_KEY);
    return it == properties->end() || it->second != "false";
}

FloatPoint HotDogCannon::mouth() const { return {x + facing * ho, y + vo + 30}; }

// aim is a drawing angle: with the beam's end to the left, the picture is mirrored and aim is half
// a turn off the line of fire, which is added back here. For an end level with the mouth and to
// its left, aim is 0, the direction 180 degrees, and the muzzle lies 55 pixels left of the mouth.
FloatPoint HotDogCannon::muzzle() const {
    const FloatPoint m = mouth();
    const Float a = targetX < x ? aim + Utils::DEGREES_180 : aim;
    return {m.x + 55 * std::cos(a), m.y + 55 * std::sin(a)};
}

void HotDogCannon::start() {
    y -= 40;
    GameObject::start();
    // Hidden at a dummy position; updateFiring() sets the real corners before showing it.
    rainbowBeam = std::make_shared<SimpleDrawTriangle>(2, 2, "art/textures/RainbowTexture.png", layer - 1);
    Sprites::add(rainbowBeam, true, true, -999, -999, z);
    rainbowBeam->visible = false;
    if (const auto& pack = Tilesheets::game) {
        IMAGE_WINGS = pack->getIndex("HotDogCannonWings0001");
        IMAGE_CANNON = pack->getIndex("Cannon");
        IMAGE_IMPACT = pack->getIndex("WhiteImpact");
    }
    RangedRules::faceByCellFlag(*this);
}

// The timer is left alone during a daze because hit() calls this right after starting one:
// otherwise the 20 frames would become 60.
void HotDogCannon::newPosition() {
    position = Utils::randomInt(static_cast<Int>(positions.size()));
    if (state != Sprites::STATE_DAZED) timer = 60;
}

void HotDogCannon::moving() {
    if (!target || position < 0 || position >= static_cast<Int>(positions.size())) return;
    const FloatPoint& p = positions[static_cast<std::size_t>(position)];
    // Covers a twentieth of the remaining way per frame, so it starts fast and eases in: from x
    // 100 toward a target at 500 with station offset -240, the gap is 160 and vx is 8.
    vx = (target->x + p.x - x) / 20;
    vy = (target->y + p.y - y) / 20 + std::cos(bob);
    if (std::abs(vx) + std::abs(vy) > 3) {
        auto ghost = std::make_shared<Anim>(Anim::Params{.image = "HotDogCannon0001",
                                                         .fade = 0.1,
                                                         .facing = facing,
                                                         .rotation = rotation,
                                                         .alpha = 0.4,
                                                         .layer = layer - 1,
                                                         .weight = 0,
                                                         .frames = 0,
                                                         .vx = 0,
                                                         .vy = 0,
                                                         .alignment = 48});
        Sprites::add(ghost, true, false, x, y, z);
    }
}

void HotDogCannon::changeState(Int newState, bool option) {
    // Hiding the beam on each change means no way out of firing, a daze included, leaves it on
    // screen.
    if (rainbowBeam) rainbowBeam->visible = false;
    // The entry actions run before the state is stored: they see the old one.
    switch (newState) {
        case Sprites::STATE_IDLE:
            newPosition();
            ho = -10;
            vo = 0;
            frame = 0;
            xScale = 1.2;
            yScale = 0.8;
            vy = 0;
            aim = 0;
            Map::removeFromCameraTargets(this);
            break;
        case Sprites::STATE_ACTIVE:
            timer = 40;
            frame = 1;
            whiteImpactTargetScale = 4;
            break;
        case Sprites::STATE_COMBAT_MODE:
            frame = 0;
            xScale = 1.2;
            yScale = 0.8;
            break;
        case Sprites::STATE_ANTICIPATION:
            whiteImpactScale = 0.1;
            timer = 30;
            break;
        case Sprites::STATE_DAZED:
            ho = -10;
            vo = 0;
            frame = 2;
            // Another hit during a daze does not restart the count: with 5 frames left, 5 remain.
            if (state != Sprites::STATE_DAZED) timer = 20;
            xScale = 1.2;
            yScale = 0.8;
            break;
        case Sprites::STATE_INACTIVE:
            timer = 30;
            frame = 0;
            xScale = 1.2;
            yScale = 0.8;
            break;
        default: break;
    }
    GameObject::changeState(newState, option);
}

void HotDogCannon::update() {
    RangedRules::spring(xScale, xScaleSpeed, 0.5);
    RangedRules::spring(yScale, yScaleSpeed, 0.5);
    const Int h = frameHeight / 2;
    // Lowers a flattened body by half the height it lost: with a frameHeight of 100 and yScale
    // 0.8, vo is 10. This comes before the switch because firing replaces vo and cool-down reduces
    // it.
    vo = h - yScale * h;
    switch (state) {
        case Sprites::STATE_IDLE:
            if (updateIdle()) return;
            break;
        case Sprites::STATE_COMBAT_MODE: updateHunting(); break;
        case Sprites::STATE_ANTICIPATION: updateWindUp(); break;
        case Sprites::STATE_ACTIVE: updateFiring(); break;
        case Sprites::STATE_INACTIVE:
            ho += (10 - ho) / 7;
            vo += (0 - vo) / 7;
            if (RangedRules::countDown(timer)) settleAfter();
            break;
        case Sprites::STATE_DAZED:
        // A knock-back hit leaves it thrown back: it recovers as from a daze
        // instead of drifting off for good.
        case Sprites::STATE_THROWN_BACK:
            vx += (0 - vx) / 10;
            vy += (0 - vy) / 10;
            if (RangedRules::countDown(timer)) settleAfter();
            break;
        default: break;
    }
    bob += 0.1;
    // The direction starts at 0, so the first step stays on frame 0 and only turns the direction
    // to 1; after that the frames run 1, 2, 1, 0 and round again.
    if (++animTick % 2 == 0) {
        wingFrames += wingFramesDir;
        if (wingFrames >= 2) wingFramesDir = -1;
        else if (wingFrames <= 0) wingFramesDir = 1;
    }
    Sprites::move(this);
    if (rotation == 0) rotation = 0.01;
    GameObject::update();
}

// Takes the first player in the list that is near enough, not the nearest. The camera entry is
// added only here, on leaving idle, and the change back to idle removes it, so moving between
// hunting, firing and daze adds no second one.
bool HotDogCannon::updateIdle() {
    vx += (0 - vx) / 10;
    vy = std::cos(bob);
    for (const auto& player : Player::players) {
        if (!player || Utils::distanceBetweenPoints(x, y, player->x, player->y) >= NOTICE) continue;
        if (includeOnCamera()) Map::cameraTargets.push_back(shared_from_this());
        target = player;
        changeState(Sprites::STATE_COMBAT_MODE);
        newPosition();
        return true;
    }
    aim = 0.01;
    return false;
}

void HotDogCannon::updateHunting() {
    if (!target) {
        changeState(Sprites::STATE_IDLE);
        return;
    }
    moving();
    facing = x > target->x ? -1 : 1;
    if (RangedRules::countDown(timer) && Utils::randomInt(30) == 0) newPosition();
    const FloatPoint m = mouth();
    const FloatPoint c = RangedRules::centre(*target);
    // angleBetweenPoints() gives the direction from the target back to the mouth. Facing left,
    // that is the angle to draw with; facing right, the unmirrored picture needs the half turn.
    aim = Utils::angleBetweenPoints(m.x, m.y, c.x, c.y) + (facing == -1 ? 0 : Utils::DEGREES_180);
    // aimTimer runs down only while hunting, so wind-up, firing and cool-down do not shorten the
    // 120 frames between shots.
    if (RangedRules::countDown(aimTimer) && Utils::randomInt(45) == 0) {
        aimTimer = 120;
        // On both sides ray comes out as the direction from mouth to target. The end point is then
        // frozen, so a player who moves during the wind-up can leave the line.
        const Float ray = x > target->x ? aim + Utils::DEGREES_180 : aim;
        const FloatPoint end = Map::raycastForPoint(BEAM_LENGTH, m.x, m.y, ray);
        targetX = end.x;
        targetY = end.y;
        changeState(Sprites::STATE_ANTICIPATION);
    }
}

// The body still drifts and shakes while the end point stays put, so facing and aim are worked out
// afresh each frame. The left-right test must match the one in muzzle(), or the muzzle would land
// behind the mouth.
void HotDogCannon::faceBeamEnd() {
    facing = x > targetX ? -1 : 1;
    const FloatPoint m = mouth();
    aim = Utils::angleBetweenPoints(m.x, m.y, targetX, targetY) + (x > targetX ? 0 : Utils::DEGREES_180);
}

void HotDogCannon::updateWindUp() {
    vx += (0 - vx) / 10;
    vy += (0 - vy) / 10;
    faceBeamEnd();
    if (RangedRules::countDown(timer)) changeState(Sprites::STATE_ACTIVE);
}

void HotDogCannon::updateFiring() {
    whiteImpactScaleCos += 0.5;
    // The flash starts at scale 4 and closes a tenth of the gap to 1 each frame: 3.7, then 3.43.
    // The cosine makes it flicker by up to 0.1 around that.
    whiteImpactTargetScale += (1 - whiteImpactTargetScale) / 10;
    whiteImpactScale = whiteImpactTargetScale + std::cos(whiteImpactScaleCos) * 0.1;

    const Float sparkVx = Utils::randomFloat(-10, 10);
    const Float sparkVy = Utils::randomFloat(-10, 10);
    auto spark = std::make_shared<Anim>(Anim::Params{.image = "WhiteImpactParticle",
                                                     .fade = 0.04,
                                                     .facing = 1,
                                                     .rotation = 0,
                                                     .alpha = 1,
                                                     .layer = 5,
                                                     .weight = 0,
                                                     .frames = 0,
                                                     .vx = sparkVx,
                                                     .vy = sparkVy,
                                                     .alignment = 48,
                                                     .destroyOnImpact = false,
                                                     .scaleIn = true,
                                                     .scale = 2,
                                                     .frameRate = 1});
    Sprites::add(spark, true, true, targetX, targetY, z);

    // The shake must come before faceBeamEnd(), mouth() and muzzle(), which read ho and vo; done
    // later, the beam would start away from the drawn cannon.
    ho = 10 + Utils::randomFloat(-5, 5);
    vo = Utils::randomFloat(-5, 5);
    vx += (0 - vx) / 10;
    vy += (0 - vy) / 10;
    faceBeamEnd();

    // The beam: a quad 40 pixels wide, row 0 at its end, row 1 at the muzzle.
    const FloatPoint m = mouth();
    const FloatPoint c = muzzle();
    // p is square to the beam, so (dx, dy) is a 20-pixel step to one side of it. For a level beam
    // to the right, p is 90 degrees and the step is (0, -20).
    const Float p = Utils::angleBetweenPoints(targetX, targetY, m.x, m.y) + Utils::DEGREES_90;
    const Float dx = std::cos(p) * -20;
    const Float dy = std::sin(p) * -20;
    auto point = [](Float px, Float py) { return std::make_shared<FloatPoint>(FloatPoint{px, py}); };
    if (rainbowBeam) {
        rainbowBeam->updatePositions({point(targetX + dx, targetY + dy), point(targetX - dx, targetY - dy),
                                      point(c.x + dx, c.y + dy), point(c.x - dx, c.y - dy)});
    }

    auto self = shared_from_this();
    for (const auto& player : Player::players) {
        // Skipping a player who is already thrown back keeps the beam from hitting again on each
        // frame of that throw.
        if (!player || !player->canBeHit || player->state == Sprites::STATE_ABOUT_TO_BE_CLEARED ||
            player->state == Sprites::STATE_THROWN_BACK) {
            continue;
        }
        if (Sprites::canSeePlayer(player.get(), c.x, c.y, targetX, targetY)) {
            player->hit(BEAM_DAMAGE, Sprites::ATTACK_KNOCK_BACK, self);
        }
    }
    // If a hit led to the cannon being cleared, going on could overwrite that state with the
    // cool-down.
    if (state == Sprites::STATE_ABOUT_TO_BE_CLEARED) return;
    // Shown before the countdown, since the change to cool-down hides it; the other way round, the
    // beam would stay visible after its last frame.
    if (rainbowBeam) rainbowBeam->visible = true;
    if (RangedRules::countDown(timer)) changeState(Sprites::STATE_INACTIVE);
}

// Going idle when the old target is gone or cannot be hit lets updateIdle() look for a new one.
void HotDogCannon::settleAfter() {
    if (target && target->state != Sprites::STATE_ABOUT_TO_BE_CLEARED && target->canBeHit) {
        changeState(Sprites::STATE_COMBAT_MODE);
    } else {
        changeState(Sprites::STATE_IDLE);
    }
}

// Only a surviving hit dazes: 5 points less 3 leaves 2, but less 5 leaves 0 and goes straight to
// the base. The daze comes first, so a state set by the base hit is the one that remains.
bool HotDogCannon::hit(Float damageTaken, Int attackType, std::shared_ptr<GameObject> attacker, Int /*direction*/) {
    if (hp - damageTaken > 0) changeState(Sprites::STATE_DAZED);
    newPosition();
    return GameObject::hit(damageTaken, attackType, std::move(attacker));
}

// Marks the beam for clearing as well as letting go of it, because it was added to Sprites
// separately. A second call finds null and does nothing, so die() and clear() can both call this.
void HotDogCannon::removeBeam() {
    if (!rainbowBeam) return;
    rainbowBeam->state = Sprites::STATE_ABOUT_TO_BE_CLEARED;
    rainbowBeam = nullptr;
}

void HotDogCannon::clear() {
    Map::removeFromCameraTargets(this);
    removeBeam();
    GameObject::clear();
}

void HotDogCannon::die() {
    auto self = shared_from_this();
    // The loop runs over a copy, so it holds even if a triggered object changes this one's
    // linkages.
    const auto links = linkages;
    for (const auto& linked : links) {
        if (linked && linked->state != Sprites::STATE_ABOUT_TO_BE_CLEARED) linked->linkageTrigger(nullptr);
    }
    Map::removeFromCameraTargets(this);
    removeBeam();
    GameObject::die();
    for (Int round = 0; round < 6; ++round) {
        for (Int n = 1; n <= 3; ++n) {
            const Float spin = Utils::randomFloat(0, Utils::DEGREES_360);
            const Int a = Utils::randomInt(5);
            const Int b = Utils::randomInt(5);
            const Float dvy = -10 - Utils::randomInt(10);
            auto piece = std::make_shared<Anim>(Anim::Params{.image = "hotDogParticles000" + std::to_string(n),
                                                             .fade = 0.02,
                                                             .facing = 1,
                                                             .rotation = spin,
                                                             .alpha = 1,
                                                             .layer = layer,
                                                             .weight = 0.8,
                                                             .frames = 0,
                                                             .vx = static_cast<Float>(a - b),
                                                             .vy = dvy,
                                                             .alignment = 48,
                                                             .destroyOnImpact = false,
                                                             .scaleIn = true,
                                                             .scale = 0.1});
            const Float px = x + Utils::randomFloat(-width / 2, width / 2);
            const Float py = y - Utils::randomInt(height);
            Sprites::add(piece, true, false, px, py, z);
        }
    }
}

void HotDogCannon::draw(Float r, Float g, Float b) {
    const auto& pack = Tilesheets::game;
    if (!pack || !visible) {
        GameObject::draw(r, g, b);
        return;
    }
    const bool flip = facing <= 0;
    auto tile = [&](Int index, Float wx, Float wy, Float spin, Float sx, Float sy) {
        if (index < 0) return;
        pack->draw(index, wx - Map::cameraLeft, wy - Map::cameraTop + z, 48, flip, alpha, spin, sx, sy, red, green,
                   blue);
    };
    // The test for a missing image comes before the addition: -1 plus wing frame 2 would be 1 and
    // pass the check in tile(). The wing pictures must sit at consecutive indices.
    tile(IMAGE_WINGS < 0 ? -1 : IMAGE_WINGS + wingFrames, x + facing * (ho - 40), y - 25 + vo, rotation, xScale,
         yScale);
    GameObject::draw(r, g, b);
    const FloatPoint m = mouth();
    tile(IMAGE_CANNON, m.x, m.y, aim, xScale, yScale);
    if (state == Sprites::STATE_ACTIVE) {
        const FloatPoint c = muzzle();
        whiteImpactX = c.x;
        whiteImpactY = c.y;
        tile(IMAGE_IMPACT, c.x, c.y, rotation, whiteImpactScale, whiteImpactScale);
        tile(IMAGE_IMPACT, targetX, targetY, rotation, whiteImpactScale, whiteImpactScale);
    }
}
