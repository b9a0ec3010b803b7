/*
 * Runs a small hopping enemy as a state machine. Idle, it looks for a target and leaps; moving, it
 * flies until a landing makes it idle again. Touching an enemy in either state goes through stick,
 * which stores the victim and the offsets that bite then uses to ride along and deal damage. A hit
 * that does not kill throws the blob into the dazed state, which also ends on landing. The timer
 * is shared: it counts the rest when idle and the bites when attached.
 */
#include "enemies/PurpleBlob.h"

#include <algorithm>
#include <cmath>

#include "app/Main.h"
#include "enemies/CreatureRules.h"
#include "levelobjects/Traversal.h"
#include "quests/Conversation.h"
#include "world/Map.h"
#include "world/Sprites.h"
#include "world/Utils.h"

namespace {
// Case is ignored, so "True" passes, but "1" does not.
bool isTrue(const std::string& text) {
    std::string lower = text;
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char ch) { return std::tolower(ch); });
    return lower == "true";
}
}  // namespace

PurpleBlob::PurpleBlob() {
    type = Sprites::PURPLE_BLOB;
    fileName = "purpleblob0001";
    hp = 4;
    width = 50;
    height = 50;
    alignment = 48;
    canBeHit = true;
    weight = 0.5;
    flags = {1, 2};
    numXP = 0;
    (*properties)["visible[b]"] = "true";
    (*properties)["Give XP[b]"] = "true";
}

void PurpleBlob::start() {
    GameObject::start();
    const Int flag = Traversal::cellFlag(*this);
    if (flag == 2)
        facing = 1;
    else if (flag == 1)
        facing = -1;
    auto visibleKey = properties->find("visible[b]");
    if (visibleKey != properties->end() && !isTrue(visibleKey->second)) {
        // While invisible the blob skips all of update, so it neither falls nor bites until
        // linkageTrigger shows it.
        canBeHit = false;
        visible = false;
        xScale = yScale = 0.1;
    }
    // A blob gives no experience whatever the key says: the constructor
    // already set the count to 0.
    auto xpKey = properties->find("Give XP[b]");
    if (xpKey != properties->end() && !isTrue(xpKey->second)) numXP = 0;
}

void PurpleBlob::linkageTrigger(const std::shared_ptr<GameObject>&) {
    // A shown blob ignores triggers, so one riding a victim is not torn out of its state.
    if (visible) return;
    canBeHit = true;
    visible = true;
    // Set directly: no hop, the blob drops from its place.
    state = Sprites::STATE_MOVING;
}

void PurpleBlob::changeState(Int newState, bool option) {
    GameObject::changeState(newState, option);
    rotation = 0.01;
    if (newState == Sprites::STATE_IDLE) {
        timer = 10;
        frame = 0;
        vx = vy = 0;
    } else if (newState == Sprites::STATE_ACTIVE) {
        frame = 1;
    } else if (newState == Sprites::STATE_MOVING) {
        xScale = 0.8;
        yScale = 1.2;
        // With a weight of 0.5 added per frame, -10 is used up after 20 frames, the top of the
        // hop.
        vy = -10;
        vx = facing * 2.5;
    } else if (newState == Sprites::STATE_DAZED) {
        frame = 2;
    }
}

void PurpleBlob::update() {
    if (!visible) return;
    CreatureRules::spring(xScale, xScaleSpeed, 0.1, 0.9);
    CreatureRules::spring(yScale, yScaleSpeed, 0.1, 0.9);
    vo = CreatureRules::plantedOffset(*this) + (frame == 0 ? 5 : 0);
    if (animTick > 0) {
        // Counted down before the test, so a start value of 60 puffs at 58, 56 and so on to 0, 30
        // times in all.
        --animTick;
        if (animTick % 2 == 0) smokePuff();
    }
    switch (state) {
        case Sprites::STATE_IDLE:
            // Rests 9 frames after each landing.
            if (timer-- > 1) return;
            // The return above leaves the whole of update, so the base update and the limits below
            // are skipped during the rest.
            watch();
            break;
        case Sprites::STATE_MOVING:
            vy += weight;
            rotation = facing * vy / 25;
            Sprites::move(this, 1);
            stick(Sprites::collideWithEnemy(this));
            break;
        case Sprites::STATE_ACTIVE:
            bite();
            break;
        // There is no stick call here, so a dazed blob cannot attach again before it lands.
        case Sprites::STATE_DAZED:
            vy += weight;
            rotation += rotationSpeed;
            Sprites::move(this, 1);
            break;
        default:
            break;
    }
    if (rotation == 0) rotation = 0.01;
    GameObject::update();
    keepInsideScreenLocks();
    if (y + z > Map::cameraLimitY) die();
}

// Contact is tested after the leap is started, so for an enemy already touching, stick replaces
// the moving state with the active one.
void PurpleBlob::watch() {
    target = Sprites::getTarget(this);
    if (target && target != Sprites::nullSprite) {
        facing = x > target->x ? -1 : 1;
        if (std::abs(x - target->x) < 400 &&
            Map::canSeePoint(x, y, target->x, target->y - target->height / 2))
            changeState(Sprites::STATE_MOVING);
        stick(Sprites::collideWithEnemy(this));
    }
    vy += weight;
    Sprites::move(this, 1);
}

void PurpleBlob::bite() {
    if (!victim) {
        die();
        return;
    }
    frame = 1;
    // The position is rebuilt from the victim each frame. An xOffset of 10 puts the blob at +10 or
    // -10 depending on the victim's facing, so it swaps sides when the victim turns.
    x = victim->x + victim->facing * xOffset;
    y = victim->y + yOffset;
    // Counting from 0, smoke comes at 0, 7, 14, 21 and 28; the 30th frame bites and restarts the
    // count.
    if (timer % 7 == 0) smokePuff();
    if (++timer % BITE_INTERVAL == 0) {
        victim->hit(0.5, Sprites::ATTACK_NO_REACTION, shared_from_this());
        xScale = yScale = 1.2;
        timer = 0;
    }
    if (!CreatureRules::usable(victim) || Conversation::inConversation) die();
}

void PurpleBlob::keepInsideScreenLocks() {
    // A lock of -1 means none. The speed is forced inward through std::abs rather than negated, so
    // a blob held at the edge does not flip back and forth.
    if (Map::screenLockedRight != -1 && x > Map::screenLockedRight + Main::STAGE_WIDTH - width) {
        x = Map::screenLockedRight + Main::STAGE_WIDTH - width;
        vx = -std::abs(vx);
    }
    if (Map::screenLockedLeft != -1 && x < Map::screenLockedLeft + width) {
        x = Map::screenLockedLeft + width;
        vx = std::abs(vx);
    }
}

void PurpleBlob::stick(const std::shared_ptr<GameObject>& other) {
    if (!other || other == Sprites::nullSprite) return;
    // Must come first, because changeState resets the rotation that is computed below.
    changeState(Sprites::STATE_ACTIVE);
    xScale = yScale = 0.3;
    victim = other;
    xOffset = std::clamp(x - other->x, -0.4 * other->width, 0.4 * other->width);
    yOffset = y - other->y;
    // Holds the blob between 25 above the victim's y (half its own height of 50) and the victim's
    // full height. An offset of 0 becomes -25; -130 on a victim 100 high becomes -100.
    yOffset = std::min(yOffset, std::floor(-height / 2.0));
    yOffset = std::max(yOffset, static_cast<Float>(-other->height));
    const Float middle = other->alignment == 48 ? 0 : other->height / 2;
    rotation = Utils::angleBetweenPoints(other->x, other->y - middle, x, y) + Utils::DEGREES_270;
    layer = 5;
}

void PurpleBlob::smokePuff() {
    const Float r1 = Utils::randomFloat(0, 1);
    const Float r2 = Utils::randomFloat(0, 1);
    const Float r3 = Utils::randomFloat(0, 1);
    Anim::Params params{.image = "purpleblobSmoke",
                        .fade = 0.01,
                        .facing = 1,
                        .rotation = 0.01,
                        .alpha = 1,
                        .layer = layer - 1,
                        .weight = 0,
                        .frames = 0,
                        .vx = r1 - r2,
                        .vy = -1 - r3,
                        .alignment = 48,
                        .scaleIn = true,
                        .scale = 0.1};
    const Float px = x + Utils::randomFloat(0, 0.3 * width) - Utils::randomFloat(0, 0.3 * width);
    const Float py = y + Utils::randomFloat(0, 0.3 * height) - Utils::randomFloat(0, 0.3 * height);
    CreatureRules::particle(params, px, py, z, true);
}

bool PurpleBlob::hit(Float damageTaken, Int, std::shared_ptr<GameObject> attacker, Int) {
    if (!canBeHit || invincible > 0 || state == Sprites::STATE_ABOUT_TO_BE_CLEARED) return false;
    auto self = shared_from_this();
    // Without an attacker the blob stands in for it; the comparison of x below is then false and
    // the blob is thrown left.
    const std::shared_ptr<GameObject> by = attacker ? std::move(attacker) : self;
    hp -= damageTaken;
    // A damage of -1 kills at any health. Subtracting it raises hp, from 4 to 5 for instance, so
    // the hp test alone would miss it.
    if (damageTaken == -1 || hp <= 0) {
        die();
        return true;
    }
    const Int away = x > by->x ? 1 : -1;
    for (Int i = 1; i <= 3; ++i) {
        Anim::Params params{.image = "purpleBlobParticle000" + std::to_string(i),
                            .fade = 0.02,
                            .facing = 1,
                            .rotation = Utils::randomFloat(0, Utils::DEGREES_360),
                            .alpha = 1,
                            .layer = layer + 1,
                            .weight = 0.6,
                            .frames = 0};
        params.vx = Utils::randomFloat(6, 9) * away;
        params.vy = Utils::randomFloat(-12, -16);
        params.alignment = 48;
        params.scaleIn = true;
        params.scale = 3;
        CreatureRules::particle(params, x, y, z);
    }
    red = 1;
    green = 0;
    blue = 0;
    // Leaving the active state is what ends the biting; the victim pointer itself stays set until
    // the next stick or clear.
    changeState(Sprites::STATE_DAZED);
    vy = -12;
    vx = 7 * away;
    xScale = yScale = 0.5;
    rotationSpeed = -facing * 0.3;
    return false;
}

void PurpleBlob::die() {
    // One update can call die from bite and again at the fall limit; once the blob is marked for
    // clearing, this check prevents a second burst.
    if (state == Sprites::STATE_ABOUT_TO_BE_CLEARED) return;
    GameObject::die();
    CreatureRules::burst(*this, {.prefix = "purpleBlobParticle000",
                                .count = 3,
                                .rounds = 2,
                                .spreadX = 10,
                                .lift = 10,
                                .liftRange = 15,
                                .centred = true,
                                .scaleIn = true,
                                .scale = 3});
}

void PurpleBlob::horizontalCollision(Int, bool) {
    vx *= -0.8;
}

void PurpleBlob::verticalCollision(Int direction) {
    // Idle is not listed because watch keeps pressing the blob onto the floor, and going idle
    // again would reset its rest timer each time.
    if (direction == 1 && (state == Sprites::STATE_MOVING || state == Sprites::STATE_DAZED)) {
        xScale = 1.5;
        yScale = 0.5;
        changeState(Sprites::STATE_IDLE);
    }
    GameObject::verticalCollision(direction);
}

void PurpleBlob::clear() {
    // Drops the shared reference, so a cleared blob does not keep its victim in memory.
    victim = nullptr;
    GameObject::clear();
}
