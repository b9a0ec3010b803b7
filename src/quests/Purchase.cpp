#include "quests/Purchase.h"

#include <memory>

#include "app/Game.h"
#include "effects/Anim.h"
#include "world/Sprites.h"
#include "world/Utils.h"

namespace Purchase {

void starBurst(Float baseX, Float baseY, Float z, Int layer) {
    Game::flashScreen(1, 0.1, 0.6);
    const Int w = Sprites::player ? Sprites::player->width : 0;
    for (Int k = 0; k < 5; ++k) {
        // Designated initialisers are evaluated in order: rotation, vx, vy.
        auto star = std::make_shared<Anim>(Anim::Params{.image = "explosionStar0001",
                                                        .fade = 0.02,
                                                        .facing = 1,
                                                        .rotation = Utils::randomFloat(0, Utils::DEGREES_360),
                                                        .alpha = 1,
                                                        .layer = layer,
                                                        .weight = 0,
                                                        .frames = 0,
                                                        .vx = Utils::randomFloat(-20, 20),
                                                        .vy = Utils::randomFloat(-20, 20),
                                                        .alignment = 48,
                                                        .destroyOnImpact = false,
                                                        .scaleIn = true,
                                                        .scale = 15});
        const Float x = baseX + Utils::randomFloat((-w) >> 1, w >> 1);
        const Float y = baseY + Utils::randomFloat(-20, 20);
        if (!Sprites::add(star, true, false, x, y, z + 2 + k)) continue;
        star->end = true;
        star->frame = Utils::randomInt(4);
    }
}

}  // namespace Purchase
