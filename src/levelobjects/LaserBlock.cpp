/*
 * Drives a beam emitter round a cycle of idle, anticipation and active, all counted on one timer.
 * start() reads the timings, turns the cell's flag into a direction and has measureBeam() find the
 * reach once. changeState() loads the timer for the phase entered, and entering the active one
 * calls fire(), which adds a single hit box for the whole burst. The sparks, the shaking and
 * draw() use the same direction and reach but only for show.
 */
#include "levelobjects/LaserBlock.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>

#include "effects/Anim.h"
#include "graphics/TexturePack.h"
#include "graphics/Tilesheets.h"
#include "levelobjects/Linkage.h"
#include "levelobjects/Traversal.h"
#include "world/Impact.h"
#include "world/Map.h"
#include "world/Sprites.h"
#include "world/Utils.h"

namespace {
// The beam segments are drawn at this scale across the 24-pixel texture.
constexpr Float SEGMENT_SCALE = 10.0 / 3.0;
}  // namespace

LaserBlock::LaserBlock() {
    type = Sprites::LASER_BLOCK;
    fileName = "LaserBlock0001";
    layer = 4;
    width = 90;
    height = 90;
    alignment = 48;
    rotation = 0.001;
    alwaysOnScreen = true;
    flags = {2, 1, 3, 4};
    team = Sprites::TEAM_KILL_ALL;
    (*properties)["Interval"] = "120";
    (*properties)["Duration"] = "120";
    (*properties)["Start Delay"] = "0";
}

void LaserBlock::start() {
    GameObject::start();
    Linkage::writeTile(*this, Map::TILE_INVISIBLE);
    // Without a tilesheet both indices stay -1, which draw() checks before using them.
    if (Tilesheets::game) {
        IMAGE_IMPACT = Tilesheets::game->getIndex("WhiteImpact");
        IMAGE_LASER = Tilesheets::game->getIndex("RainbowTexture0001");
    }
    // A negative duration would give the beam's hit box the lifetime that
    // never ends, and one more such box every cycle: it counts as 0. A
    // negative rest or delay already acts as 0, and as 0 its countdown
    // cannot run past the smallest Int.
    interval = std::max(0, Linkage::intProperty(*this, "Interval", interval));
    duration = std::max(0, Linkage::intProperty(*this, "Duration", duration));
    startDelay = std::max(0, Linkage::intProperty(*this, "Start Delay", startDelay));
    // Lifts the origin by half of an 80-pixel cell. This has to come before measureBeam(), which
    // steps from this point.
    y -= 40;
    // The angle and the direction steps must agree: measureBeam() walks by rotation, while the hit
    // box, sparks and drawing use xDir and yDir. Screen y grows downward, so 90 degrees goes with
    // yDir 1 and 270 with yDir -1. With a flag outside 1 to 4 both steps are 0 and the hit box has
    // no length.
    switch (Traversal::cellFlag(*this)) {
        case 1: rotation = Utils::DEGREES_180; xDir = -1; yDir = 0; break;
        case 2: rotation = 0; xDir = 1; yDir = 0; break;
        case 3: rotation = Utils::DEGREES_270; xDir = 0; yDir = -1; break;
        case 4: rotation = Utils::DEGREES_90; xDir = 0; yDir = 1; break;
        default: rotation = 0.001; xDir = 0; yDir = 0; break;
    }
    measureBeam();
    if (rotation == 0) rotation = 0.001;
}

// Samples one point per cell, 80 pixels apart, and stores the number of the first solid one: a
// wall three cells away gives 3. If none of the 20 samples is solid, tileDist keeps its starting
// value of MAX_TILES.
void LaserBlock::measureBeam() {
    for (Int i = 1; i <= MAX_TILES; ++i) {
        const Float d = 80.0 * i;
        if (Map::solid(Map::xToColumn(x + std::cos(rotation) * d), Map::yToRow(y + std::sin(rotation) * d))) {
            tileDist = i;
            return;
        }
    }
}

void LaserBlock::changeState(Int newState, bool option) {
    GameObject::changeState(newState, option);
    // With the default timings one round is 120 idle, 60 charging and 120 firing updates, 300 in
    // all.
    switch (newState) {
        case Sprites::STATE_IDLE:
            timer = interval;
            frame = 0;
            break;
        case Sprites::STATE_ANTICIPATION:
            laserScale = 0.1;
            timer = CHARGE_FRAMES;
            frame = 1;
            break;
        case Sprites::STATE_ACTIVE:
            fire();
            break;
        default: break;
    }
}

void LaserBlock::fire() {
    frame = 2;
    whiteImpactScale = 3;
    // Must be set before addBeam(), which passes the timer to the hit box as its lifetime.
    timer = duration;
    whiteImpactTargetScale = 3;
    laserScale = 1.5;
    addBeam();
}

void LaserBlock::addBeam() {
    // A line of zero thickness from the block's centre to the centre of the
    // blocking cell: only a box that reaches across it is hit.
    const Int length = tileDist * 80;
    auto beam = std::make_shared<Impact>(Impact::Params{.origin = shared_from_this(),
                                                        .team = team,
                                                        .power = -1,
                                                        .attackType = Sprites::ATTACK_KNOCK_BACK,
                                                        .width = std::abs(length * xDir),
                                                        .height = std::abs(length * yDir),
                                                        .facing = facing,
                                                        .timer = timer,
                                                        .alignment = 48,
                                                        .continuous = true});
    // The box is placed by its middle, hence the half length. With tileDist 3 and xDir -1 it is
    // 240 wide, 0 high and centred 120 pixels to the left of the block.
    Sprites::add(beam, true, true, x + xDir * length * 0.5, y + yDir * length * 0.5, z);
}

void LaserBlock::update() {
    // Holds a reference so the block outlives this call, whatever happens to the other references
    // meanwhile.
    auto self = shared_from_this();
    // The delay stops counting at 0; only its value before this frame's
    // step is read.
    const Int delayBefore = startDelay;
    if (startDelay > 0) --startDelay;
    // A delay of 3 skips the updates that read 3 and 2 and runs on the one that reads 1, so delays
    // of 0 and 1 both start at once. Skipped updates leave out the base update too.
    if (delayBefore > 1) return;
    switch (state) {
        case Sprites::STATE_IDLE:
            // A timer loaded with N changes state on the Nth update. A phase loaded with 0 still
            // takes one update, because the test comes before any wait.
            if (timer-- <= 1) changeState(Sprites::STATE_ANTICIPATION);
            // The shake left over from firing fades by a quarter per frame, and the glow by a
            // seventh until draw() stops showing it.
            ho += (0 - ho) * 0.25;
            vo += (0 - vo) * 0.25;
            whiteImpactScale += (0 - whiteImpactScale) / 7;
            break;
        case Sprites::STATE_ANTICIPATION:
            if (timer-- <= 1) changeState(Sprites::STATE_ACTIVE);
            // Over the 60 charging frames the beam thickens from 0.1 to about 0.7, and the glow at
            // its ends grows with it.
            laserScale += 0.01;
            whiteImpactScale = laserScale + 0.5;
            break;
        case Sprites::STATE_ACTIVE:
            if (timer-- <= 1) changeState(Sprites::STATE_IDLE);
            updateFiring();
            break;
        default: break;
    }
    GameObject::update();
}

void LaserBlock::updateFiring() {
    whiteImpactScaleCos += 0.5;
    // The glow eases from 3 toward 1.5, with a pulse of up to 0.1 either way laid on top. The
    // eased value has its own field so that the pulse does not feed back into it.
    whiteImpactTargetScale += (1.5 - whiteImpactTargetScale) / 10;
    whiteImpactScale = whiteImpactTargetScale + std::cos(whiteImpactScaleCos) * 0.1;
    animTick += 1;
    if (animTick % 2 == 0) laserScale = Utils::randomFloat(0.5, 1);
    ho = Utils::randomFloat(-4, 4);
    vo = Utils::randomFloat(-4, 4);
    // The far end is the near face of the blocking cell: tileDist 3 gives 200 pixels, though the
    // hit box runs on to that cell's centre at 240. The near end is the block's own face, 40
    // pixels out.
    const Float reach = tileDist * 80.0 - 40;
    const Float ends[2][2] = {{x + xDir * reach, y + yDir * reach}, {x + xDir * 40.0, y + yDir * 40.0}};
    for (const auto& end : ends) {
        const Float svx = Utils::randomFloat(-10, 10);
        const Float svy = Utils::randomFloat(-10, 10);
        auto spark = std::make_shared<Anim>(Anim::Params{.image = "WhiteImpactParticle",
                                                         .fade = 0.05,
                                                         .facing = 1,
                                                         .rotation = 0,
                                                         .alpha = 1,
                                                         .layer = 5,
                                                         .weight = 0,
                                                         .frames = 0,
                                                         .vx = svx,
                                                         .vy = svy,
                                                         .alignment = 48,
                                                         .destroyOnImpact = false,
                                                         .unused = false,
                                                         .scaleIn = true,
                                                         .scale = 2,
                                                         .frameRate = 1});
        Sprites::add(spark, true, true, end[0], end[1], z);
    }
}

void LaserBlock::draw(Float r, Float g, Float b) {
    const auto& pack = Tilesheets::game;
    const bool flip = facing < 1;
    if (pack && IMAGE_LASER >= 0 && (state == Sprites::STATE_ANTICIPATION || state == Sprites::STATE_ACTIVE)) {
        const bool charging = state == Sprites::STATE_ANTICIPATION;
        // Stops short of the blocking cell: tileDist 3 draws segments at 80 and 160 pixels only.
        for (Int k = 1; k < tileDist; ++k) {
            pack->draw(IMAGE_LASER + (charging ? 1 : 0), x + xDir * 80.0 * k - Map::cameraLeft,
                       y + yDir * 80.0 * k + z - Map::cameraTop, 48, flip, charging ? 1 : alpha, rotation,
                       SEGMENT_SCALE, laserScale * SEGMENT_SCALE, red, green, blue);
        }
    }
    // The order sets what covers what: the beam goes under the block's own picture, and the glows
    // below are drawn over both.
    GameObject::draw(r, g, b);
    if (!pack || IMAGE_IMPACT < 0 || whiteImpactScale <= 0.2) return;
    const Float reach = tileDist * 80.0 - 40;
    pack->draw(IMAGE_IMPACT, x + xDir * reach - Map::cameraLeft, y + yDir * reach + z - Map::cameraTop, 48, flip,
               alpha, rotation, whiteImpactScale, whiteImpactScale, red, green, blue);
    pack->draw(IMAGE_IMPACT, x + xDir * 40.0 - Map::cameraLeft, y + yDir * 40.0 + z - Map::cameraTop, 48, flip, alpha,
               rotation, whiteImpactScale, whiteImpactScale, red, green, blue);
}

void LaserBlock::clear() {
    GameObject::clear();
    // Writes 0 into the cell rather than the tile that was there before start().
    Linkage::writeTile(*this, 0);
}
