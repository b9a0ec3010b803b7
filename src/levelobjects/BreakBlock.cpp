/*
 * Keeps a map tile in step with the block: start writes the blocking tile, and both breaking and
 * clearing write 0. die is the breaking path, which marks the block, shows smoke, opens the cell
 * and scatters pieces, while clear also covers a block removed whole. throwPieces uses only the
 * object and settings passed to it, so other objects can borrow the burst.
 */
#include "levelobjects/BreakBlock.h"

#include <memory>
#include <string>

#include "effects/Anim.h"
#include "levelobjects/Linkage.h"
#include "world/Map.h"
#include "world/Sprites.h"
#include "world/Utils.h"

BreakBlock::BreakBlock() {
    type = Sprites::BREAK_BLOCK;
    fileName = "BreakBlock0001";
    layer = 5;
    width = 90;
    height = 90;
    alignment = 48;
    rotation = 0.001;
    canBeHit = true;
    numXP = 0;
}

void BreakBlock::start() {
    GameObject::start();
    Linkage::writeTile(*this, Map::TILE_INVISIBLE);
    frame = Utils::randomInt(2);
    y -= 40;
    if (Utils::randomInt(2) == 0) facing = -1;
    // One of sixteen looks: two frames, mirrored or not, four turns.
    switch (Utils::randomInt(4)) {
        case 1: rotation = Utils::DEGREES_90; break;
        case 2: rotation = Utils::DEGREES_180; break;
        case 3: rotation = Utils::DEGREES_270; break;
        default: rotation = 0.001; break;
    }
}

void BreakBlock::die() {
    if (state == Sprites::STATE_ABOUT_TO_BE_CLEARED) return;
    // Set before the calls below, so a die reached through one of them returns at once.
    state = Sprites::STATE_ABOUT_TO_BE_CLEARED;
    auto smoke = std::make_shared<Anim>(Anim::Params{.image = "BreakBlockSmoke0001",
                                                     .fade = 0,
                                                     .facing = 1,
                                                     .rotation = 0,
                                                     .alpha = 1,
                                                     .layer = layer,
                                                     .weight = 0,
                                                     .frames = 11,
                                                     .vx = 0,
                                                     .vy = 0,
                                                     .alignment = 48,
                                                     .destroyOnImpact = false,
                                                     .unused = false,
                                                     .scaleIn = false,
                                                     .scale = 1,
                                                     .frameRate = 2});
    Sprites::add(smoke, true, true, x, y, z);
    Linkage::writeTile(*this, 0);
    activating = true;
    // Twelve pieces start anywhere over the 90 by 90 block, with vx from -6 to 6 and vy from -10
    // to -19.
    throwPieces(*this, {.layer = layer, .yOffset = 0, .ySpread = height / 2.0, .sideways = 7, .lift = 10,
                        .liftRange = 10});
}

void BreakBlock::throwPieces(const GameObject& from, const Pieces& how) {
    for (Int round = 0; round < how.rounds; ++round) {
        for (Int n = 1; n <= 3; ++n) {
            auto piece = std::make_shared<Anim>(Anim::Params{.image = "BreakBlockParticle000" + std::to_string(n),
                                                             .fade = 0.02,
                                                             .facing = 1,
                                                             .rotation = Utils::randomFloat(0, Utils::DEGREES_360),
                                                             .alpha = 1,
                                                             .layer = how.layer,
                                                             .weight = 1.1});
            const Float px = from.x + Utils::randomFloat(-from.width / 2.0, from.width / 2.0);
            // With no spread, all pieces start at one height and no random number is drawn for it.
            const Float py = from.y + how.yOffset + (how.ySpread > 0 ? Utils::randomFloat(-how.ySpread, how.ySpread) : 0);
            // A piece that finds no room is skipped, and the remaining ones are still tried.
            if (!Sprites::add(piece, true, how.start, px, py, from.z)) continue;
            const Int a = Utils::randomInt(how.sideways);
            const Int b = Utils::randomInt(how.sideways);
            // Subtracting two draws favours small sideways speeds to either side: 5 and 2 give 3.
            piece->vx = a - b;
            piece->vy = -how.lift - Utils::randomInt(how.liftRange);
        }
    }
}

void BreakBlock::clear() {
    GameObject::clear();
    // For a block cleared unbroken this is what opens the cell; after a break it writes the same 0
    // again.
    Linkage::writeTile(*this, 0);
}
