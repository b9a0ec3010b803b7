#include "bosses/Boss_pirate_yolk.h"

#include "bosses/BossRules.h"
#include "bosses/Boss_pirate.h"
#include "enemies/PathNode.h"
#include "world/Sprites.h"

Boss_pirate_yolk::Boss_pirate_yolk() : Boss_pirate_minion("yolk") {
    // Never lowered: hits only daze the yolk.
    hp = 3;
}

bool Boss_pirate_yolk::hit(Float, Int, std::shared_ptr<GameObject> attacker, Int) {
    knockAway(attacker);
    return false;
}

void Boss_pirate_yolk::finishFrame() {
    auto boss = Boss_pirate::getInstance();
    if (!boss || boss->hp <= 0 || boss->state == Sprites::STATE_DEFEATED) {
        die();
        return;
    }
    if (fellOut()) {
        // Back over the side node on the boss's side of the main player.
        const bool right = Sprites::player && boss->x > Sprites::player->x;
        auto node = BossRules::namedNode(right ? "yolkrespawnright" : "yolkrespawnleft", "Boss_pirate_yolk");
        x = node ? node->x : boss->x;
        y = -200;
        vy = 0;
        changeState(Sprites::STATE_RETREAT);
    }
    GameObject::update();
}
