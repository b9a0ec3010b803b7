/*
 * Gives level objects their shared behaviour: image lookup, damage and death, water and slime
 * effects, status timers and drawing. Sprites::add places an object and calls init, then start
 * where asked; update runs once per frame, and clear lets go of references at the end. Damage from
 * outside and from poison or fire goes through hit, which calls die when health runs out. Death
 * only sets a state, so the object stays in memory until the table clears it. An alignment of 48
 * means y is the middle of the box; otherwise y is its bottom.
 */
#include "world/GameObject.h"

#include <algorithm>
#include <cmath>

#include "app/Audio.h"
#include "app/Game.h"
#include "app/Sounds.h"
#include "effects/Anim.h"
#include "effects/PopUpParticle.h"
#include "effects/Water.h"
#include "graphics/TexturePack.h"
#include "graphics/Tilesheets.h"
#include "items/Exp.h"
#include "items/PlayerProfile.h"
#include "player/Player.h"
#include "skeletal/runtime/Rig.h"
#include "world/Map.h"
#include "world/Sprites.h"
#include "world/Utils.h"

namespace {
// The side view's layer drawn after the players and the water's surface.
constexpr Int PLAYER_SPARK_LAYER = 5;
}  // namespace

// The map is allocated here so that the constructors of derived classes can already write defaults
// into it, as Exit does with its destination.
GameObject::GameObject() : properties(std::make_shared<Properties>()) {}

GameObject::~GameObject() = default;

void GameObject::init() {
    const auto& pack = Tilesheets::game;
    IMAGE_SHADOW = pack ? pack->getIndex("shadow") : -1;
    // An index of -1 stands for a missing pack or image; draw tests for it before using the
    // number.
    image = pack ? pack->getIndex(fileName) : -1;
    if (pack && image >= 0) {
        // Fields 2 and 3 of an image record are Flags::DATA_WIDTH and Flags::DATA_HEIGHT.
        frameWidth = pack->getData(image, 2);
        frameHeight = pack->getData(image, 3);
    } else {
        frameWidth = 0;
        frameHeight = 0;
    }
    c = Map::xToColumn(x);
    r = Map::yToRow(y + z - 1);
    water = nullptr;
    // Full health is copied at this point, so hp has to be set before the object is added; a later
    // change to hp leaves totalHp behind.
    totalHp = hp;
}

// Each call moves the object by one more pixel in y and z, so start should run once per placement.
void GameObject::start() {
    y -= 1;
    z -= 1;
    // The two flags are read now, so a derived class that wants to be registered here must set
    // them before it calls this start. shared_from_this also needs the object to be held by a
    // shared_ptr already.
    if (canBeHit || includeInCollissionOptional) Sprites::addHittable(shared_from_this());
}

// Applies one blow in a fixed order: refusals, health, death, then sparks, movement and a red tint
// for a survivor. The result is true only when this call killed the object; a refused blow and a
// survived one both give false.
bool GameObject::hit(Float damageTaken, Int attackType, std::shared_ptr<GameObject> attacker, Int direction) {
    if (!canBeHit || invincible > 0) return false;
    // An object that has already died this frame (two hit boxes, or a hit
    // box and a hazard, landing together) does not die a second time.
    if (state == Sprites::STATE_ABOUT_TO_BE_CLEARED) return false;
    auto self = shared_from_this();
    // Both references keep the victim and the attacker alive to the end of the call, whatever the
    // particles added below push out of the table.
    const std::shared_ptr<GameObject> by = attacker ? std::move(attacker) : self;

    hp -= damageTaken;
    // A damage of -1 kills outright whatever the health: the subtraction first raises hp by 1, and
    // then it is set to 0.
    if (damageTaken == -1 || hp <= 0) {
        hp = 0;
        die();
        return true;
    }
    Audio::playHitSound();
    // Points from the attacker to the victim: a victim at 500 hit from 400 gets 1. Equal positions
    // give -1, which includes an object that hits itself.
    const Int away = x > by->x ? 1 : -1;

    if (attackType != Sprites::ATTACK_NO_REACTION) {
        const Int hw = width / 2;
        const Int hh = height / 2;
        // A player is drawn by no layer pass: its sparks fly in front of it
        // (and of the water it swims in), where a pass draws them.
        const Int sparkLayer = layer == Player::LAYER ? PLAYER_SPARK_LAYER : layer;
        for (int i = 0; i < 6; ++i) {
            auto square = std::make_shared<Anim>(Anim::Params{.image = "white_square",
                                                              .fade = 0.02,
                                                              .facing = 1,
                                                              .rotation = Utils::randomFloat(0, Utils::DEGREES_360),
                                                              .alpha = 1,
                                                              .layer = sparkLayer,
                                                              .weight = 0.5,
                                                              .frames = 0,
                                                              .alignment = 48,
                                                              .scaleIn = true,
                                                              .scale = 25});
            Float u1 = Utils::randomFloat(0, 1);
            Float u2 = Utils::randomFloat(0, 1);
            Float u3 = Utils::randomFloat(0, 1);
            Float u4 = Utils::randomFloat(0, 1);
            // Half a box of spread around y - hh covers the height of a bottom-anchored box, from
            // y - height to y. When the table has no room the draws are still used up, but no
            // speed is set.
            if (!Sprites::add(square, true, false, x + hw * u1 - hw * u2, y - hh + hh * u3 - hh * u4, z)) continue;
            // The speed is 4 to 8 pixels per frame, away from the attacker.
            square->vx = (Utils::randomInt(5) + 4) * away;
            square->vy = -6 - Utils::randomInt(5);
        }
    }

    switch (attackType) {
        case Sprites::ATTACK_NORMAL:
            dontMoveCount = 10;
            if (Sprites::onGround(this)) {
                vx = 2 * away;
            } else {
                vx = 1.5 * away;
                // An attacker that strikes in the air is lifted too, provided it is itself
                // something that can be hit.
                if (by->canBeHit && !Sprites::onGround(by.get())) by->vy = -5;
            }
            vy = -5;
            break;
        case Sprites::ATTACK_UP_THRUST:
            vx = away;
            // The state still holds its value from before this blow, which is how a second thrust
            // in the air is told from the first. The change to STATE_THROWN_BACK therefore has to
            // come after this test.
            if (state == Sprites::STATE_THROWN_BACK && !Sprites::onGround(this) && !Sprites::onGround(by.get())) {
                // Slammed back down from the air.
                if (canBeUpThrusted) vy = 12;
                if (by->canBeHit) by->changeState(Sprites::STATE_JUMPING);
                Game::shakeScreen(4, 0.1);
            } else {
                // Launched upward with the attacker.
                if (by->canBeHit) {
                    by->changeState(Sprites::STATE_JUMPING);
                    // Victim and attacker start the climb at the same height.
                    y = by->y;
                }
                if (canBeUpThrusted) vy = -13;
            }
            if (canBeUpThrusted) changeState(Sprites::STATE_THROWN_BACK);
            break;
        case Sprites::ATTACK_KNOCK_BACK: {
            dontMoveCount = 30;
            // A direction given by the caller wins over the positions: with direction -1 the
            // victim flies left at 6 even if the attacker stands on its left.
            Int d = direction != 0 ? direction : away;
            vx = 6 * d;
            vy = -12;
            changeState(Sprites::STATE_THROWN_BACK);
            break;
        }
        case Sprites::ATTACK_NO_REACTION:
            break;
        default:
            // An unknown attack type has already cost health and thrown sparks, but it causes no
            // movement and no tint.
            return false;
    }
    // The tint is full red at once; update brings green and blue back by 0.05 per frame, so it
    // fades over about 20 frames.
    red = 1;
    green = 0;
    blue = 0;
    return false;
}

void GameObject::spawnXP() {
    // Objects that carry no experience are not counted as kills either.
    if (Map::inTown != 0 || numXP <= 0) return;
    Game::gameKills += 1;
    const Float py = alignment == 48 ? y : y - height / 2.0;
    for (Int i = 0; i < numXP; ++i) Sprites::add(std::make_shared<Exp>(), true, true, x, py, z);
}

void GameObject::die() {
    // Only the state changes here. hit refuses objects in this state, which keeps a second blow
    // from running die again.
    state = Sprites::STATE_ABOUT_TO_BE_CLEARED;
    auto smoke = std::make_shared<Anim>(Anim::Params{.image = "deathSmoke0001",
                                                     .fade = 0,
                                                     .facing = facing,
                                                     .rotation = 0,
                                                     .alpha = 1,
                                                     .layer = 5,
                                                     .weight = 0,
                                                     .frames = 29,
                                                     .scaleIn = false,
                                                     .scale = 1,
                                                     .frameRate = 1});
    // The smoke is placed at the bottom of the box: half a height below y for a centred object, y
    // itself for the others.
    if (Sprites::add(smoke, true, false, x, alignment == 48 ? y + height / 2.0 : y, z)) {
        smoke->xScale = 1.5;
        smoke->yScale = 1.5;
    }
    Audio::playSound(Sounds::die);
}

void GameObject::horizontalCollision(Int /*direction*/, bool keepMoving) {
    if (keepMoving) return;
    vx = 0;
    conveyorX = 0;
}

void GameObject::zCollision(Int /*direction*/) { vz = 0; }

void GameObject::verticalCollision(Int /*direction*/) { vy = 0; }

void GameObject::changeState(Int newState, bool /*option*/) { state = newState; }

void GameObject::enterWater() {
    vx *= 0.5;
    vy *= 0.5;
}

// Switches between full and half opacity; an alpha that is neither becomes 1.
void GameObject::linkageTrigger(const std::shared_ptr<GameObject>& /*source*/) { alpha = alpha == 1 ? 0.5 : 1; }

void GameObject::addBubble(Int bubbleLayer, Float px, Float py, bool randomSize, Float spread) {
    const Float drift = Utils::randomFloat(-1, 1);
    const Float size = randomSize ? Utils::randomFloat(0.4, 0.7) : 1;
    // Without a spread no numbers are drawn, so the random sequence moves on by fewer steps.
    if (spread != 0) {
        px += Utils::randomFloat(-spread, spread);
        py += Utils::randomFloat(-spread, spread);
    }
    auto bubble = std::make_shared<Anim>(Anim::Params{.image = "Bubble",
                                                      .fade = 0.01,
                                                      .facing = 1,
                                                      .alpha = 1,
                                                      .layer = bubbleLayer,
                                                      .vx = drift,
                                                      .vy = -1,
                                                      .alignment = 48,
                                                      .destroyOnImpact = true,
                                                      .scaleIn = true,
                                                      .scale = 0.01,
                                                      .frameRate = 1,
                                                      .endCount = 15,
                                                      .onlyInWater = true,
                                                      .targetScale = size});
    Sprites::add(bubble, false, true, px, py, z);
}

void GameObject::throwSlimeParticle(Float px, Float py, Float pvx, Float pvy) {
    auto slime = std::make_shared<Anim>(Anim::Params{.image = "SlimeParticle",
                                                     .fade = 0.1,
                                                     .facing = 1,
                                                     .rotation = 0,
                                                     .alpha = 1,
                                                     .layer = 4,
                                                     .weight = 0.2,
                                                     .frames = 0,
                                                     .vx = pvx,
                                                     .vy = pvy,
                                                     .alignment = 48,
                                                     .scaleIn = true,
                                                     .scale = 2,
                                                     .frameRate = 1,
                                                     .endCount = 20});
    if (!Sprites::add(slime, false, true, px, py, z)) return;
    slime->width = 2;
    slime->height = 2;
}

// Sets friction from the slime the object touches: 0.1 when standing on it, 0.2 when sliding down
// a slimy wall, 1 otherwise. During a wall slide, the early returns leave friction at its previous
// value.
void GameObject::updateSlime() {
    const Int col = Map::xToColumn(x);
    if (Map::slimeTile(col, Map::yToRow(y) + 1)) {
        if (std::abs(vx) >= 0.5) {
            slimeTick += 1;
            // Particles come on every fifth update spent moving on slime, and the count is kept
            // across pauses.
            if (slimeTick % 5 == 0) {
                // The slime flies against the movement: at a positive vx, pvx lies between -4 and
                // -1.
                Float pvx = -(vx > 0 ? 1 : -1) * Utils::randomFloat(1, 4);
                Float pvy = -Utils::randomFloat(2, std::abs(vx));
                throwSlimeParticle(x, y + centreOffset() - 5, pvx, pvy);
            }
        }
        friction = 0.1;
    } else if (state == Sprites::STATE_WALL_SLIDE) {
        if (Sprites::onGround(this)) return;
        const Int row = Map::yToRow(y);
        if (!Map::slimeTile(col + 1, row) && !Map::slimeTile(col - 1, row)) return;
        slimeTick += 1;
        if (slimeTick % 2 == 0) {
            Float pvx = facing * Utils::randomFloat(1, 4);
            Float pvy = -Utils::randomFloat(2, 4);
            Float py = y - (alignment == 48 ? 0 : height / 2.0) + Utils::randomFloat(-height / 2.0, height / 2.0);
            // The particle starts 9 pixels behind the object and flies the way it faces.
            throwSlimeParticle(x - 9 * facing, py, pvx, pvy);
        }
        friction = 0.2;
    } else {
        friction = 1;
    }
}

namespace {

// Returns the first water surface whose box overlaps the object, or null when none does, as for an
// object deep below the surface.
std::shared_ptr<Water> firstSurfaceOver(const GameObject* object) {
    for (const auto& surface : Water::waters) {
        if (surface && Sprites::areColliding(surface.get(), object)) return surface;
    }
    return nullptr;
}

Int springUnder(const Water& surface, const GameObject& object) {
    // The argument is the surface's left edge minus the object's x: a surface centred at 500 and
    // 200 wide, with the object at 450, gives 400 - 450 = -50.
    return Water::getSpring(surface.x - surface.width / 2.0 - object.x);
}

}  // namespace

// Compares the tile at the object's middle with the remembered inWater, so that the entry and exit
// effects run once per crossing and not on every frame spent in water.
void GameObject::updateWater() {
    const Int col = Map::xToColumn(x);
    const Int middleRow = Map::yToRow(y - (alignment == 48 ? 0 : height / 2.0));
    if (Map::waterTile(col, middleRow)) {
        if (!inWater) {
            // Without an overlapping surface, water stays null and there is no splash, but
            // enterWater is still called.
            if (auto surface = firstSurfaceOver(this)) {
                water = surface;
                surface->Splash(springUnder(*surface, *this), true, 50);
            }
            enterWater();
        }
        inWater = true;
        // Needs a remembered surface, a speed above 4 and no water in the row above the one that
        // holds y.
        if (water && std::abs(vx) > 4 && !Map::waterTile(col, Map::yToRow(y) - 1)) {
            // Skimming along the surface cuts it.
            if (auto surface = firstSurfaceOver(this)) {
                Int i = springUnder(*surface, *this);
                surface->Splash(i - facing, false, 2);
                surface->Splash(i + 3 * facing, false, -2);
            }
        }
    } else if (inWater) {
        // A splash on leaving depends on a surface having been found on entry; its force has the
        // opposite sign.
        if (water) {
            if (auto surface = firstSurfaceOver(this)) surface->Splash(springUnder(*surface, *this), true, -50);
        }
        water = nullptr;
        // exitWater runs while inWater is still true but water is already null; overrides see this
        // mixture.
        exitWater();
        inWater = false;
    }
}

void GameObject::update() {
    if (rig) rig->update();
    // This counter, like the ones at the end of update, is never stopped at 0, so it should be
    // tested with > 0 and not for being non-zero.
    dontMoveCount -= 1;
    if (canSlime) updateSlime();
    if (canSplash) updateWater();

    // bubbleTick advances only while the middle is in water, and every 60th step releases a bubble
    // at the top of the box.
    if (canBubble && Map::waterTile(Map::xToColumn(x), Map::yToRow(y - (alignment == 48 ? 0 : height / 2.0)))) {
        bubbleTick += 1;
        if (bubbleTick % 60 == 0) {
            addBubble(layer + 1, x, y - height * (alignment == 48 ? 0.5 : 1));
        }
    }

    red = std::min(red < 1 ? red + 0.05 : red, 1.0);
    green = std::min(green < 1 ? green + 0.05 : green, 1.0);
    blue = std::min(blue < 1 ? blue + 0.05 : blue, 1.0);

    // Our own reference while a hit may clear us, taken only when one is due:
    // taking it costs two atomic operations, every object every frame.
    std::shared_ptr<GameObject> self;
    if (poison > 0) {
        // The remaining time sets the rhythm: a poison of 120 hurts at 120 and again at 60, 2
        // points each time, and ends at 0 without a further hit.
        if (poison % 60 == 0) {
            self = shared_from_this();
            Sprites::add(std::make_shared<PopUpParticle>(
                             PopUpParticle::Params{.image = "PoisonIcon", .target = self, .yDist = -30 - height}),
                         true, false, x, y - height - 30, z);
            red = 0;
            green = 1;
            blue = 0;
            // A death ends the update here, so a dead object neither burns nor counts its timers
            // down.
            if (hit(2, Sprites::ATTACK_NO_REACTION, self)) return;
        }
        poison -= 1;
    }

    if (onFire >= 2) {
        if (!self) self = shared_from_this();
        // An onFire of 60 burns at 60 and at 30. The object is its own attacker, and the attack
        // type spares it sparks and knock-back.
        if (onFire % 30 == 0) hit(PlayerProfile::BLACKSMITH_FIRE_DAMAGE, Sprites::ATTACK_NO_REACTION, self);
        // The flame's height is drawn from the whole box: with a height of 40, from y - 20 to y +
        // 20 when centred, from y - 40 to y when bottom-anchored.
        const Float low = alignment == 48 ? -height / 2.0 : 0;
        const Float high = alignment == 48 ? height / 2.0 : height;
        auto flame = std::make_shared<Anim>(Anim::Params{.image = "flameParticle0001",
                                                         .fade = 0,
                                                         .facing = 1,
                                                         .rotation = Utils::randomFloat(0.001, Utils::DEGREES_360),
                                                         .alpha = 1,
                                                         .layer = 5,
                                                         .weight = 0,
                                                         .frames = 17,
                                                         .vx = Utils::randomFloat(-2, 2),
                                                         .vy = Utils::randomFloat(-3, -2),
                                                         .alignment = 48,
                                                         .scaleIn = true,
                                                         .scale = 0.001,
                                                         .frameRate = 1,
                                                         .endCount = 0,
                                                         .targetScale = 1});
        Float px = x + Utils::randomFloat(-width / 2.0, width / 2.0);
        Float py = y - Utils::randomFloat(low, high);
        Sprites::add(flame, true, true, px, py, z);
    }
    onFire -= 1;
    electric -= 1;
    invincible -= 1;
}

void GameObject::clear() {
    if (target) {
        // The target's slot is emptied only if it still names this object; another attacker may
        // have taken it since.
        if (target->attacker_left.get() == this) target->attacker_left = nullptr;
        if (target->attacker_right.get() == this) target->attacker_right = nullptr;
        target = nullptr;
    }
    if (rig) {
        rig->clear();
        rig = nullptr;
    }
    water = nullptr;
    // The other references go too, so that cleared objects never keep each
    // other alive.
    attacker_left = nullptr;
    attacker_right = nullptr;
    platform = nullptr;
    linkages.clear();
}

void GameObject::draw(Float r, Float g, Float b) {
    if (!visible) return;
    // An argument of 1 means no change. Any other value is stored in the object, so it lasts
    // beyond this draw until update has faded it.
    if (r != 1) red = r;
    if (g != 1) green = g;
    if (b != 1) blue = b;
    const auto& pack = Tilesheets::game;
    if (!pack) return;
    if (Map::inTown == 1 && hasShadow && IMAGE_SHADOW >= 0) {
        // The shadow uses z alone while the body is drawn at y + z, so it stays on the ground when
        // the object rises.
        pack->draw(IMAGE_SHADOW, x - Map::cameraLeft, z - Map::cameraTop, 48, facing <= 0, alpha, 0.01);
    }
    if (rig && !rig->disabled) {
        // Tiles queued so far lie under the skeleton.
        if (!pack->tileData.empty()) pack->drawTileData();
        rig->draw();
        return;
    }
    if (image < 0) return;
    // The frames of an animation follow one another from image onwards, so frame is simply added.
    // Multiplying ho by facing mirrors the offset together with the picture.
    pack->draw(image + frame, x + facing * ho - Map::cameraLeft, y - Map::cameraTop + vo + z, alignment, facing <= 0,
               alpha, rotation, xScale, yScale, red, green, blue);
}
