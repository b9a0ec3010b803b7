/*
 * Takes the banner rig through "in", "animation" and "out" while confetti falls, drawing both on
 * the HUD canvas. Each update advances the rig and the pieces, and draw only reads what update
 * left. The overlay reports FINISHED when the rig is done and the confetti list is empty,
 * whichever comes last.
 */
#include "quests/QuestComplete.h"

#include <algorithm>

#include "app/Main.h"
#include "effects/Confetti.h"
#include "graphics/TexturePack.h"
#include "graphics/Tilesheets.h"
#include "skeletal/runtime/Rig.h"
#include "world/GameObject.h"
#include "world/Map.h"
#include "world/Sprites.h"
#include "world/Utils.h"

QuestComplete::QuestComplete() {
    clearRig = false;
    confettiTimer = CONFETTI_TIMER;
    if (!Sprites::nullSprite) Sprites::nullSprite = std::make_shared<GameObject>();
    rig = std::make_shared<Rig>("questcomplete", Sprites::nullSprite, 1.0, "animation", Main::HUD_CANVAS);
    rig->setMix({{"in", "animation", 0.4}, {"animation", "out", 0.4}}, "animation");
    rig->anim("in", false);
    rig->addAnim("animation", true);
    IMAGE_CONFETTI = Tilesheets::game ? Tilesheets::game->getIndex("confetti0001") : 0;
}

void QuestComplete::update() {
    // The test sees 200 down to 2, one piece each time, which makes 199.
    if (confettiTimer-- >= 2) {
        confetti.push_back(std::make_shared<Confetti>(Utils::randomInt(Main::STAGE_WIDTH), Map::cameraTop - 10));
    }
    if (rig && rig->currentAnimation() == "animation") {
        // The count runs only while "animation" is current, so the hold excludes the time spent in
        // "in".
        if (timer++ >= HOLD_FRAMES) rig->anim("out", false);
    }
    if (rig) {
        rig->setPosition(Main::STAGE_HCENTRE, 200);
        rig->step();
    }
    const Float bottom = Main::STAGE_HEIGHT + Map::cameraTop + 10;
    for (auto& piece : confetti) {
        if (!piece) continue;
        piece->x += piece->vx;
        piece->y += piece->vy;
        // A damped spring towards scale 1: a resting piece at 0.5 gains 0.04 on its first step.
        piece->scaleSpeed = (piece->scaleSpeed + (1 - piece->scale) * 0.1) * 0.8;
        piece->scale += piece->scaleSpeed;
        // Emptied rather than erased, since erasing here would invalidate the loop's iterators.
        if (piece->y > bottom) piece = nullptr;
    }
    auto empty = std::find(confetti.begin(), confetti.end(), nullptr);
    if (empty != confetti.end()) confetti.erase(empty);
    if (rig && rig->currentAnimation() == "out" && rig->animCompleted()) clearRig = true;
    // Pieces that leave together are erased over several updates, which can delay the finish
    // slightly.
    if (clearRig && confetti.empty()) state = FINISHED;
}

void QuestComplete::draw(Float, Float, Float) {
    if (!clearRig && rig) rig->draw();
    const auto& pack = Tilesheets::game;
    if (!pack) return;
    for (const auto& piece : confetti) {
        if (!piece) continue;
        // Pieces fall in world height, so the camera's top is subtracted; x is already a stage
        // position.
        pack->draw(IMAGE_CONFETTI + piece->image, piece->x, piece->y - Map::cameraTop, 48, false, 1, piece->rotation,
                   piece->scale, piece->scale);
    }
    pack->drawTileData(Main::HUD_CANVAS);
}

void QuestComplete::clear() {
    if (rig) rig->clear(true);
    rig = nullptr;
}
