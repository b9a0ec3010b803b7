/*
 * Drives the bee through four states. OFF drifts; activate stores the player and enters
 * ANTICIPATION, which counts timer down to ACTIVE; there update steers, tests contacts and moves;
 * DAZED waits and then puts the bee back at its start. changeState carries the side effects of
 * these switches, so they must go through it. timer is shared by the delay before flight, the
 * grace after a bump and the dazed wait, so a change to one use can affect the others.
 */
#include "levelobjects/RemoteControl.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "app/Audio.h"
#include "app/Controller.h"
#include "app/Game.h"
#include "app/Main.h"
#include "app/Sounds.h"
#include "effects/Anim.h"
#include "graphics/TexturePack.h"
#include "graphics/Tilesheets.h"
#include "levelobjects/RemoteControlSwitch.h"
#include "levelobjects/Saw.h"
#include "player/Player.h"
#include "quests/Conversation.h"
#include "world/LevelStatics.h"
#include "world/Map.h"
#include "world/Sprites.h"
#include "world/Utils.h"

std::vector<std::shared_ptr<RemoteControl>> RemoteControl::remotecontrols;

namespace {
const bool registeredRemoteControl = LevelStatics::add([] { RemoteControl::remotecontrols.clear(); });
constexpr Float DEAD_ZONE = 0.2;
}  // namespace

RemoteControl::RemoteControl() {
    type = Sprites::REMOTE_CONTROL;
    fileName = "RemoteBee0001";
    width = 30;
    height = 26;
    layer = 4;
    alignment = 48;
}

void RemoteControl::start() {
    GameObject::start();
    // A random phase from 0 to 5 keeps several bees from hovering in step.
    bob = Utils::randomFloat(0, 1) * 5;
    rotation = 0.001;
    xScale = yScale = 1;
    // Also sets both scales to 0.9, replacing the 1 above, so the bee swells to full size in its
    // first updates.
    changeState(Sprites::STATE_OFF);
    remotecontrols.push_back(std::static_pointer_cast<RemoteControl>(shared_from_this()));
    y -= 40;
    if (Tilesheets::game) IMAGE_ROCK = Tilesheets::game->getIndex("rock");
    // Taken after the lift of 40, so a destroyed bee comes back at its hovering height.
    initPosition = {x, y};
    canSplash = true;
}

// The player must be set before the bee turns ACTIVE, since steer does nothing without one. With a
// delay of 5 the fifth update starts the flight; 0 and 1 both start it on the next.
void RemoteControl::activate(const std::shared_ptr<Player>& newPlayer, Int delay) {
    player = newPlayer;
    timer = delay;
    changeState(Sprites::STATE_ANTICIPATION);
    xScale = yScale = 1.1;
}

bool RemoteControl::steering() const {
    if (!player || !player->controller) return false;
    const Controller& c = *player->controller;
    return c.D_UP || c.D_DOWN || c.D_LEFT || c.D_RIGHT || std::abs(c.LEFT_ANALOG.x) > DEAD_ZONE ||
           std::abs(c.LEFT_ANALOG.y) > DEAD_ZONE;
}

// ACTIVE makes the bee the sole camera target, so whoever hands it over must save the old targets
// first, as the console does. OFF drops the player and resets hasBeenShown, so the next flight may
// again begin off screen. DAZED keeps the player, which is how update knows whether to resume the
// flight.
void RemoteControl::changeState(Int newState, bool option) {
    GameObject::changeState(newState, option);
    switch (newState) {
        case Sprites::STATE_ACTIVE:
            xScale = yScale = 2.0;
            Map::cameraTargets = {shared_from_this()};
            break;
        case Sprites::STATE_OFF:
            player = nullptr;
            hasBeenShown = false;
            xScale = yScale = 0.9;
            break;
        case Sprites::STATE_DAZED:
            destroyed();
            break;
        default: break;
    }
}

void RemoteControl::destroyed() {
    // The dazed wait counts up from 0; a leftover bump grace would shorten it.
    timer = 0;
    auto smoke = std::make_shared<Anim>(Anim::Params{.image = "deathSmoke0001",
                                                     .fade = 0,
                                                     .facing = facing,
                                                     .rotation = 0,
                                                     .alpha = 1,
                                                     .layer = 5,
                                                     .weight = 0,
                                                     .frames = 29,
                                                     .vx = 0,
                                                     .vy = 0,
                                                     .alignment = -1,
                                                     .destroyOnImpact = false,
                                                     .unused = false,
                                                     .scaleIn = false,
                                                     .scale = 1,
                                                     .frameRate = 1});
    Sprites::add(smoke, true, false, x, y + 24, z);
    Game::shakeScreen(5, 0.1);
    Game::flashScreen(0, 0.2, 0.6);
    Audio::playSound(Sounds::die);
    vx = vy = 0;
    // The bumpers this bee lit go dark again.
    for (const auto& link : linkages) {
        if (!dynamic_cast<RemoteControlSwitch*>(link.get())) continue;
        link->frame = 0;
        link->xScale = link->yScale = 1.1;
    }
}

// The cosine adds a slow swing, one cycle in about 63 calls, while the damping lets leftover speed
// die away.
void RemoteControl::drift() {
    vx *= 0.9;
    vy = vy * 0.9 + std::cos(bob) * 0.1;
    bob += 0.1;
    Sprites::move(this);
}

void RemoteControl::update() {
    auto self = shared_from_this();
    // A damped spring towards 1: a scale of 1.1 goes to 1.092 on the first update, later swings
    // past 1 and settles. The other methods only set a scale and leave the return to this.
    xScaleSpeed = (xScaleSpeed + (1 - xScale) * 0.1) * 0.8;
    xScale += xScaleSpeed;
    yScaleSpeed = (yScaleSpeed + (1 - yScale) * 0.1) * 0.8;
    yScale += yScaleSpeed;

    switch (state) {
        case Sprites::STATE_OFF: drift(); break;
        case Sprites::STATE_ACTIVE:
            // A conversation suspends the bump, saw and water tests as well as the steering, and
            // timer stands still.
            if (Conversation::inConversation) {
                drift();
            } else {
                controlMove();
                // controlMove may have destroyed the bee; without this check the hover would still
                // move it in the same frame.
                if (state != Sprites::STATE_ACTIVE) break;
                vy += std::cos(bob) * 0.1;
                bob += 0.1;
                Sprites::move(this);
            }
            break;
        case Sprites::STATE_ANTICIPATION:
            if (timer-- <= 1) changeState(Sprites::STATE_ACTIVE);
            break;
        case Sprites::STATE_DAZED:
            // Compares 0 to 29, so the bee returns on the 30th update. timer is then 30, which
            // bumps treats as a fresh grace: a revived bee skips the creature and saw tests for
            // its first 29 steered updates, though water still destroys it.
            if (timer++ >= DAZED_FRAMES - 1) {
                x = initPosition.x;
                y = initPosition.y;
                // Only a bee that someone steers takes the camera back; one
                // destroyed while idle waits at its start.
                changeState(player ? Sprites::STATE_ACTIVE : Sprites::STATE_OFF);
            }
            break;
        default: break;
    }

    animTick += 1;
    if (animTick % 2 == 0) frame = frame == 0 ? 1 : 0;
    rotation = vx * 0.07;
    if (rotation == 0) rotation = 0.001;
    GameObject::update();
}

// bumps must run before the saw test: it counts timer down and restarts it at 30 on a hit, so a
// bump also shields the bee from a saw touched in the same frame. The loop walks a copy of the saw
// list, and state is tested for each saw so that the bee is destroyed once at most.
void RemoteControl::controlMove() {
    steer();
    keepOnScreen();
    bumps();
    if (timer <= 0) {
        const auto saws = Saw::saws;
        for (const auto& saw : saws)
            if (saw && state == Sprites::STATE_ACTIVE && Sprites::areColliding(saw.get(), this))
                changeState(Sprites::STATE_DAZED);
    }
    if (inWater && state == Sprites::STATE_ACTIVE) changeState(Sprites::STATE_DAZED);
    sparkle();
}

// Each axis has its own limit, so a diagonal can be faster than 8. The limit only stops further
// acceleration: from rest vx reaches 8 in 16 updates, and a higher speed isn't cut while the
// direction is held. Without input an axis loses a tenth per update.
void RemoteControl::steer() {
    if (!player || !player->controller) return;
    const Controller& c = *player->controller;
    if (c.D_UP || c.LEFT_ANALOG.y < -DEAD_ZONE) {
        if (vy > -moveSpeed) vy -= acceleration;
    } else if (c.D_DOWN || c.LEFT_ANALOG.y > DEAD_ZONE) {
        if (vy < moveSpeed) vy += acceleration;
    } else {
        vy *= 0.9;
    }
    if (c.D_LEFT || c.LEFT_ANALOG.x < -DEAD_ZONE) {
        if (facing == -1) {
            facing = 1;
            xScale = yScale = 1.1;
        }
        if (vx > -moveSpeed) vx -= acceleration;
    } else if (c.D_RIGHT || c.LEFT_ANALOG.x > DEAD_ZONE) {
        if (facing == 1) {
            facing = -1;
            xScale = yScale = 1.1;
        }
        if (vx < moveSpeed) vx += acceleration;
    } else {
        vx *= 0.9;
    }
}

// Until the bee has been seen, it can fly in from outside the view unhindered. After that a
// crossed edge puts it exactly on the limit; the tests are strict, so resting there doesn't turn
// it again.
void RemoteControl::keepOnScreen() {
    if (!hasBeenShown) {
        if (Sprites::onScreen(this) == Sprites::ON_SCREEN) hasBeenShown = true;
        return;
    }
    const Int w = width / 2;
    const auto edge = [this](bool horizontal) {
        xScale = 1.3;
        yScale = 0.8;
        if (horizontal) vx = -vx;
        else vy = -vy;
        Audio::playSound(Sounds::squeak);
    };
    if (x < Map::cameraLeft + w) {
        edge(true);
        x = Map::cameraLeft + w;
    }
    if (x > Map::cameraLeft + Main::STAGE_WIDTH - w) {
        edge(true);
        x = Map::cameraLeft + Main::STAGE_WIDTH - w;
    }
    if (y < 80) {
        edge(false);
        y = 80;
    }
    if (y < Map::cameraTop + height) {
        edge(false);
        y = Map::cameraTop + height;
    }
    if (y > Map::cameraLimitY) {
        edge(false);
        y = Map::cameraLimitY;
    }
}

void RemoteControl::bumps() {
    if (timer-- > 1) return;
    Sprites::forEachAsCopied(
        Sprites::spriteCanBeHit,
        [this](const std::shared_ptr<GameObject>& o) {
            return o && !o->includeInCollissionOptional && Sprites::areColliding(o.get(), this);
        },
        [this](const std::shared_ptr<GameObject>& o) {
            xScale = yScale = 1.3;
            // With alignment 48, y is used as it is; otherwise half the height is taken off to aim
            // at the middle. The old speed is replaced, not reflected, so the bee leaves at 8
            // whatever its approach.
            const Float a = Utils::angleBetweenPoints(x, y, o->x, o->y - (o->alignment == 48 ? 0 : o->height / 2));
            vx = std::cos(a) * moveSpeed;
            vy = std::sin(a) * moveSpeed;
            Audio::playSound(Sounds::squeak);
            if (o->canPanic) {
                o->facing = -o->facing;
                o->changeState(Sprites::STATE_PANIC);
            }
            timer = BUMP_GRACE;
            return false;
        });
}

void RemoteControl::sparkle() {
    // Hovering alone peaks near 0.7, so a bee that merely hovers leaves no stars.
    if (std::abs(vx) <= 1 && std::abs(vy) <= 1) return;
    const std::string image = "explosionStar000" + std::to_string(1 + Utils::randomInt(4));
    const Float rot = Utils::randomFloat(0, Utils::DEGREES_360);
    auto star = std::make_shared<Anim>(Anim::Params{.image = image,
                                                    .fade = 0.03,
                                                    .facing = 1,
                                                    .rotation = rot,
                                                    .alpha = 1,
                                                    .layer = layer - 1,
                                                    .weight = 0,
                                                    .frames = 0,
                                                    .vx = 0,
                                                    .vy = 0,
                                                    .alignment = 48,
                                                    .destroyOnImpact = false,
                                                    .unused = false,
                                                    .scaleIn = true,
                                                    .scale = 0.1});
    const Int w = width / 2, h = height / 2;
    const Float r1 = Utils::randomFloat(0, 1), r2 = Utils::randomFloat(0, 1);
    const Float r3 = Utils::randomFloat(0, 1), r4 = Utils::randomFloat(0, 1);
    // The difference of two random parts spreads the stars up to 15 pixels sideways and 13 up or
    // down, thickest near the bee's position.
    if (Sprites::add(star, true, false, x + w * r1 - w * r2, y + h * r3 - h * r4, z)) star->end = true;
}

// Turns the bee round with a tenth of its speed lost: 8 becomes -7.2. The spring in update undoes
// the squash.
void RemoteControl::horizontalCollision(Int, bool) {
    xScale = 0.8;
    yScale = 1.3;
    vx *= -0.9;
    Audio::playSound(Sounds::squeak);
}

void RemoteControl::verticalCollision(Int) {
    xScale = 1.3;
    yScale = 0.8;
    vy *= -0.9;
    Audio::playSound(Sounds::squeak);
}

void RemoteControl::draw(Float r, Float g, Float b) {
    // Drawn before the bee, so the rock lies beneath it.
    if (state == Sprites::STATE_ACTIVE && visible && Tilesheets::game && IMAGE_ROCK >= 0) {
        Tilesheets::game->draw(IMAGE_ROCK, x + 3 * facing + facing * ho - Map::cameraLeft,
                               y - 15 - Map::cameraTop + vo + z, alignment, facing > 0, alpha, -0.3 * rotation, xScale,
                               yScale, red, green, blue);
    }
    if (state != Sprites::STATE_DAZED) GameObject::draw(r, g, b);
}

void RemoteControl::die() { state = Sprites::STATE_ABOUT_TO_BE_CLEARED; }

void RemoteControl::clear() {
    auto it = std::find_if(remotecontrols.begin(), remotecontrols.end(),
                           [this](const auto& bee) { return bee.get() == this; });
    if (it != remotecontrols.end()) remotecontrols.erase(it);
    // The console sets the player's target to this bee, so keeping the pointer could let the two
    // hold each other alive.
    player = nullptr;
    GameObject::clear();
}
