#include "setpieces/QuestFarmerJoe.h"

QuestFarmerJoe::QuestFarmerJoe(std::shared_ptr<GameObject> target, Float townScale) {
    this->target = std::move(target);
    xScale = yScale = townScale;
    layer = 4;
    visible = false;
}

void QuestFarmerJoe::update() {
    GameObject::update();
    if (!target) return;
    x += (target->x - target->facing * 80 - x) / 10;
    y += (target->y - 80 - y) / 10;
    z += (target->z - z) / 10;
}
