/*
 * Plays one screen flash and throws up to five randomly placed, randomly moving stars, finishing
 * the setup of each only after the sprite list has accepted it.
 */
#include "quests/Purchase.h"

#include <memory>

#include "app/Game.h"
#include "effects/Anim.h"
#include "world/Sprites.h"
#include "world/Utils.h"

namespace Purchase {

void starBurst(Float baseX, Float baseY, Float z, Int layer) {
    Game::flashScreen(1, 0.1, 0.6);
    const Int w = Sprites::player ? Int{Sprites::player->width} : 0;
    for (Int k = 0; k < 5; ++k) {
        // Drawn in this order: rotation, vx, vy.
        const Float spin = Utils::randomFloat(0, Utils::DEGREES_360);
        const Float svx = Utils::randomFloat(-20, 20);
        const Float svy = Utils::randomFloat(-20, 20);
        auto star = std::make_shared<Anim>(Anim::star(spin, layer, 0.02, 0, svx, svy));
        // A width of 75 gives offsets from -38 to 37; without a player every star starts at baseX.
        const Float x = baseX + Utils::randomFloat((-w) >> 1, w >> 1);
        const Float y = baseY + Utils::randomFloat(-20, 20);
        // A refused star skips its frame draw, shifting later random values.
        if (!Sprites::add(star, true, false, x, y, z + 2 + k)) continue;
        star->end = true;
        star->frame = Utils::randomInt(4);
    }
}

}  // namespace Purchase
