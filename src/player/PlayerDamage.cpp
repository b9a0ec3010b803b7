// The player's damage, reactions, death and the two-player respawn, and the
// clearing of the player.
#include <algorithm>

#include "app/Audio.h"
#include "app/Game.h"
#include "effects/Anim.h"
#include "items/PlayerProfile.h"
#include "items/Rock.h"
#include "player/Giraffe.h"
#include "player/Player.h"
#include "ui/HUD.h"
#include "world/Map.h"
#include "world/Sprites.h"
#include "world/Utils.h"

namespace {
// Frames a knocked-out player of a two-player game waits before it rejoins.
constexpr Int RESPAWN_FRAMES = 300;
constexpr Int RESTART_FRAMES = 60;
// Frames a player who has got up after a knock-down cannot be hit: a foe
// standing over him (another's wind-up, a crawling crab) would otherwise
// knock him down again the moment he rises, and again, until he died.
constexpr Int RISE_GUARD_FRAMES = 60;
}  // namespace

bool Player::hit(Float damageTaken, Int attackType, std::shared_ptr<GameObject> attacker, Int direction) {
    if (invincible > 0) return false;
    auto self = shared_from_this();
    const Float before = hp;
    const auto& by = attacker ? attacker : self;
    Int type = attackType;
    bool react = true;
    if (type == Sprites::ATTACK_KNOCK_BACK && inWater) {
        vx = vy = 0;
        type = Sprites::ATTACK_NORMAL;
    }
    if (type == Sprites::ATTACK_NORMAL) {
        changeState(Sprites::STATE_DAZED);
        const bool behind = (by->x < x && facing == 1) || (by->x > x && facing == -1);
        play(behind ? "hit_left" : "hit_right", false);
    } else if (type == Sprites::ATTACK_NO_REACTION) {
        react = false;
    }
    if (react) {
        Game::shakeScreen(5, 0.2);
        if (players.size() < 2) Game::tintRed(5);
    }
    const bool killed = GameObject::hit(damageTaken, type, attacker, direction);
    // The profile follows the player's own health, so a hit the base refuses
    // lowers neither.
    if (hp != before || killed) {
        playerProfile->hp = std::max(0.0, hp);
        hudDamageUpdate();
        if (hud) hud->endCombo();
    }
    // The daze or the throw a blow starts keeps the player invincible from
    // its first update on; until then the rest of this frame is refused too,
    // or a creature touching with several bodies at once (a fish's head and
    // the tail segments that follow it) would land every one of its blows.
    if (react && hp < before && !killed) invincible = std::max<Int>(invincible, 1);
    return killed;
}

void Player::burst() {
    for (int n = 1; n <= 7; ++n) {
        auto piece = std::make_shared<Anim>(Anim::Params{.image = "playerParticles000" + std::to_string(n),
                                                         .fade = 0.02,
                                                         .facing = 1,
                                                         .rotation = Utils::randomFloat(0, Utils::DEGREES_360),
                                                         .alpha = 1,
                                                         .layer = 4,
                                                         .weight = 0.8,
                                                         .alignment = 48,
                                                         .unused = true,
                                                         .scaleIn = true,
                                                         .scale = 0.5,
                                                         .frameRate = 1,
                                                         .canSplash = true});
        if (!Sprites::add(piece, true, false, x, y, z)) continue;
        piece->vx = Utils::randomInt(5) - Utils::randomInt(5);
        piece->vy = -10 - Utils::randomInt(15);
    }
}

void Player::die() {
    // A player already on its way out does not die again.
    if (state == Sprites::STATE_ABOUT_TO_BE_CLEARED) return;
    auto self = shared_from_this();
    const bool partnerPlays = Game::TWO_PLAYERS && otherPlayer && otherPlayer->state != -2 &&
                              otherPlayer->state != Sprites::STATE_WAIT_TO_RESPAWN;
    if (!partnerPlays) {
        Map::removeFromCameraTargets(this);
        GameObject::die();
        if (giraffe) giraffe->die();
        if (rock) rock->die();
        burst();
        Game::resetTimer = RESTART_FRAMES;
    } else {
        respawnTimer = RESPAWN_FRAMES;
        changeState(Sprites::STATE_WAIT_TO_RESPAWN);
        burst();
    }
    Game::flashScreen(1, 0.1);
    Game::shakeScreen(6, 0.1);
    Game::gameDeaths += 1;
}

void Player::updateDazed() {
    invincible = inWater ? 120 : 2;
    canBeHit = false;
    vy = 0;
    Sprites::move(this, RIDES_PLATFORMS);
    if (animCompleted()) {
        canBeHit = true;
        changeState(inWater ? Sprites::STATE_SWIMMING : Sprites::STATE_IDLE);
    }
}

void Player::updateThrownBack() {
    vy += weight;
    Sprites::move(this, RIDES_PLATFORMS);
    if (Map::inTown == 0) {
        if (Sprites::onGround(this)) {
            red = green = blue = 1;
            changeState(Sprites::STATE_RECOVER);
        }
    } else if (y < 0) {
        y = 0;
        changeState(Sprites::STATE_STAY_DOWN);
    }
}

void Player::updateRecover() {
    vy += weight;
    vx *= friction * 0.8;
    Sprites::move(this, RIDES_PLATFORMS);
    if (animCompleted()) {
        invincible = std::max(invincible, RISE_GUARD_FRAMES);
        changeState(inWater ? Sprites::STATE_SWIMMING : Sprites::STATE_IDLE);
    }
}

void Player::updateStayDown() {
    vy += weight;
    vx *= friction * 0.8;
    Sprites::move(this, RIDES_PLATFORMS);
    if (Sprites::onGround(this)) canBeHit = false;
}

void Player::updateEaten() {
    if (!target) return;
    if (state == Sprites::STATE_EATEN_ANTICIPATION) {
        x += ((target->x - 75 * target->facing) - x) / 5;
        y += ((target->y - target->height / 2.0) - y) / 5;
        return;
    }
    x = target->x;
    y = target->y - target->height / 2.0;
    hp -= 0.001;
    playerProfile->hp = std::max(0.0, hp);
    if (hp <= 0) die();
}

bool Player::updateWaitToRespawn() {
    if (!otherPlayer || otherPlayer->state == -2 || otherPlayer->state == Sprites::STATE_WAIT_TO_RESPAWN) {
        die();
        return true;
    }
    if (respawnTimer-- < 1) {
        x = otherPlayer->x;
        y = otherPlayer->y;
        if (Sprites::onGround(otherPlayer.get())) {
            if (hud) hud->respawnText(0);
            playerProfile->hp = playerProfile->totalHp;
            hp = playerProfile->hp;
            hudDamageUpdate();
            if (hud) hud->endCombo();
            changeState(Sprites::STATE_ENTER_LEVEL);
            return true;
        }
    }
    if (hud) hud->respawnText(respawnTimer);
    return false;
}

void Player::clear() {
    if (target) {
        if (target->attacker_left.get() == this) target->attacker_left = nullptr;
        if (target->attacker_right.get() == this) target->attacker_right = nullptr;
        target = nullptr;
    }
    rig = nullptr;
    water = nullptr;
    if (giraffe) giraffe->die();
    giraffe = nullptr;
    // The carried key refers back to its carrier.
    hasCat = nullptr;
    players.erase(std::remove_if(players.begin(), players.end(), [this](const auto& p) { return p.get() == this; }),
                  players.end());
    Map::removeFromCameraTargets(this);
    rock = nullptr;
    stretchNeck = nullptr;
    townRock = nullptr;
    otherPlayer = nullptr;
    closestGrapple = nullptr;
    zipTrack = nullptr;
    vine = nullptr;
    hud = nullptr;
    GameObject::clear();
}
