/*
 * Animates an item's picture from where it was handed over to the player's bag. Each update
 * shrinks the picture on a spring, drops a fading copy, sets the arc height from the distance
 * still to go, and then either counts down the wait or takes a flight step. The step that ends
 * close enough to the player triggers the arrival, which plays the bag animations, marks the
 * object for clearing and scatters stars. The start point saved when the object starts is the base
 * of the arc throughout.
 */
#include "items/ItemToBag.h"

#include <cmath>
#include <numbers>

#include "effects/Anim.h"
#include "skeletal/runtime/Rig.h"
#include "world/Sprites.h"
#include "world/Utils.h"

ItemToBag::ItemToBag(Int img) : itemImage(img) {
    hasShadow = true;
    alignment = 48;
    rotation = 0.001;
}

void ItemToBag::start() {
    GameObject::start();
    image = itemImage;
    xScale = yScale = 3.0;
    origX = x;
    origY = y;
    origZ = z;
    const auto& player = Sprites::player;
    // The arc's height is settled once here: 100 pixels for a start nearer than 120 (or with no
    // player), otherwise the default 150. Later changes to origDist do not alter it.
    origDist = player ? Utils::distanceBetweenPoints(x, z, player->x, player->z) : 0;
    if (origDist < 120) apex = 100;
}

void ItemToBag::update() {
    GameObject::update();
    // A damped spring toward 1.5. From 3.0 the first step is (1.5 - 3.0) * 0.2 * 0.7 = -0.21,
    // giving 2.79.
    scaleSpeed = ((1.5 - xScale) * 0.2 + scaleSpeed) * 0.7;
    xScale += scaleSpeed;
    yScale = xScale;
    trail();
    // The player is read afresh every frame: the flight follows it.
    auto player = Sprites::player;
    // Without a player the wait does not count down and the flight stops, though the shrinking and
    // the trail above go on.
    if (!player) return;
    origDist = Utils::distanceBetweenPoints(origX, origZ, player->x, player->z);
    const Float d = Utils::distanceBetweenPoints(x, z, player->x, player->z);
    // At the player's own point the ratio is 0 (no division by zero).
    const Float ratio = origDist > 0 ? std::max(0.0, d / origDist) : 0.0;
    // The ratio is 1 at the start and 0 at the player, and the sine is 0 at both ends. Halfway,
    // with 100 of 200 pixels left, it is 1, so the item is the full apex above origY.
    y = origY - apex * std::sin(ratio * std::numbers::pi);
    if (state == Sprites::STATE_IDLE) {
        if (timer++ >= WAIT) GameObject::changeState(Sprites::STATE_ACTIVE);
    } else if (state == Sprites::STATE_ACTIVE) {
        fly(*player);
    }
}

void ItemToBag::trail() {
    auto copy = std::make_shared<Anim>(Anim::Params{.image = "",
                                                    .fade = 0.07,
                                                    .facing = facing,
                                                    .rotation = rotation,
                                                    .alpha = 0.5,
                                                    .layer = layer,
                                                    .weight = 0,
                                                    .frames = 0,
                                                    .vx = 0,
                                                    .vy = 0,
                                                    .alignment = 48,
                                                    .destroyOnImpact = false,
                                                    .scaleIn = true,
                                                    .scale = xScale,
                                                    .frameRate = 1,
                                                    .endCount = 0,
                                                    .onlyInWater = false,
                                                    .targetScale = xScale});
    // The copy takes the item's picture by index, and only once it has been added.
    if (Sprites::add(copy, true, false, x, y, z)) copy->image = image;
}

void ItemToBag::fly(GameObject& player) {
    // Eases toward 10 pixels a frame, closing a seventh of the gap each time: 1.43, then 2.65.
    speed += (10 - speed) / 7;
    const Float angle = Utils::angleBetweenPoints(player.x, player.z, x, z);
    // The step is signed: toward larger x (or z) a remaining distance below
    // it is covered in thirds; toward smaller the full step is taken.
    Float step = std::cos(angle) * speed;
    if (std::abs(player.x - x) < step) step = (player.x - x) / 3;
    x += step;
    step = std::sin(angle) * speed;
    if (std::abs(player.z - z) < step) step = (player.z - z) / 3;
    z += step;
    // The height test holds near both ends of the arc, so the x and z tests are needed to tell
    // arrival from departure.
    if (std::abs(player.x - x) < 15 && std::abs(player.z - z) < 15 && y > origY - 15) arrive(player);
}

void ItemToBag::arrive(GameObject& player) {
    if (player.rig) {
        player.rig->anim("bagopen", false, true, 2);
        player.rig->addAnim("bagclose", false, 2);
    }
    // Neither branch in update runs in this state, so the arrival happens once.
    state = Sprites::STATE_ABOUT_TO_BE_CLEARED;
    for (Int k = 0; k < 5; ++k) {
        const Float r = Utils::randomFloat(0, Utils::DEGREES_360);
        const Float a = Utils::randomFloat(-15, 15);
        const Float b = Utils::randomFloat(-15, 15);
        auto star = std::make_shared<Anim>(Anim::star(r, layer, 0.02, 0, a, b));
        const Float w = player.width;
        // Spreads the stars over the player's width: for 41 the offset runs from -21 to 20.
        const Float sx = player.x + Utils::randomFloat(std::floor(-w / 2), std::floor(w / 2));
        if (!Sprites::add(star, true, false, sx, player.y - player.height, player.z + 3 + k)) continue;
        star->end = true;
        star->frame = Utils::randomInt(4);
    }
}
