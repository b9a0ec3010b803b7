/*
 * Subtracts each blow's damage from a health of 2, knocks the croissant away while any is left,
 * and kills it at zero or on falling out.
 */
#include "bosses/Boss_pirate_croissant.h"

Boss_pirate_croissant::Boss_pirate_croissant(Int initialVy) : Boss_pirate_minion("croissant") {
    vy = initialVy;
    hp = 2;
}

bool Boss_pirate_croissant::hit(Float damage, Int, std::shared_ptr<GameObject> attacker, Int) {
    hp -= damage;
    if (hp > 0) {
        knockAway(attacker);
        return false;
    }
    die();
    return true;
}

void Boss_pirate_croissant::finishFrame() {
    if (fellOut()) die();
    GameObject::update();
}
