/*
 * Bobs a pulley and, on the end that owns the rope, tests falling players against the straight
 * line between both ends. The first visible update resolves the linkage; from then on a set target
 * marks the owning end. catchPlayers then gives a caught player the rope, an aim and the end to
 * slide to.
 */
#include "levelobjects/ZipLine.h"

#include <cmath>
#include <vector>

#include "levelobjects/Traversal.h"
#include "levelobjects/ZipTrack.h"
#include "player/Player.h"
#include "world/Sprites.h"
#include "world/Utils.h"

Int ZipLine::los_checks = 0;
Float ZipLine::los_xstep = 0;
Float ZipLine::los_ystep = 0;
Float ZipLine::los_test_x = 0;
Float ZipLine::los_test_y = 0;

ZipLine::ZipLine() {
    type = Sprites::ZIP_LINE;
    fileName = "ZipLine";
    alignment = 48;
    rotation = 0.001;
    layer = 4;
}

void ZipLine::start() {
    GameObject::start();
    y -= 40;
}

void ZipLine::update() {
    if (!visible) return;
    // Summing a cosine that advances 0.1 a step moves the pulley over a range of about 20 px.
    y += std::cos(bob);
    bob += 0.1;
    Traversal::fallingSpark(*this, layer, x, y + 20);
    if (!getLink) getLinkages();
    // The far end (or an end without a pulley link) only bobs and sparks.
    if (!target) return;
    catchPlayers();
    GameObject::update();
}

void ZipLine::getLinkages() {
    // Set before the checks, so linking is tried once; a missing or unsuitable linkage is not
    // looked up again.
    getLink = true;
    if (linkages.empty()) return;
    auto far = std::dynamic_pointer_cast<ZipLine>(linkages.front());
    if (!far) return;
    target = far;
    std::vector<std::shared_ptr<GameObject>> ends = {shared_from_this(), far};
    track = std::dynamic_pointer_cast<ZipTrack>(
        Sprites::add(std::make_shared<ZipTrack>(ends), true, true, -100, -100, -100));
    // A phase one radian apart keeps the two ends from bobbing in step.
    far->bob = bob + 1;
    far->facing = x > far->x ? 1 : -1;
}

void ZipLine::catchPlayers() {
    // A caught player's state change may change the list.
    const auto players = Player::players;
    for (const auto& p : players) {
        if (!p || !target || Sprites::onGround(p.get()) || !(p->vy > 0)) continue;
        if (p->state == Sprites::STATE_ABOUT_TO_BE_CLEARED || p->state == Sprites::STATE_ZIP_LINE ||
            p->state == Sprites::STATE_THROWN_BACK || !p->canBeHit)
            continue;
        // Without its rope (a full object table) the line catches nobody.
        if (!track) continue;
        if (!canSeePlayer(p, -1, x, y, target->x, target->y)) continue;
        p->changeState(Sprites::STATE_ZIP_LINE);
        p->zipTrack = track;
        // The rope holds a single target, so a rider caught later replaces an earlier one as the
        // point it bends to.
        track->giveTarget(p);
        // With this end at x 100 and the other at 500, a player facing 1 slides to 500, any other
        // facing to 100. Ends at the same x give this end.
        const bool facesFarEnd = p->facing == 1 ? target->x > x : target->x < x;
        if (facesFarEnd) {
            p->aim = Utils::angleBetweenPoints(x, y, target->x, target->y);
            p->target = target;
        } else {
            p->aim = Utils::angleBetweenPoints(target->x, target->y, x, y);
            p->target = shared_from_this();
        }
    }
}

bool ZipLine::canSeePlayer(const std::shared_ptr<GameObject>& player, Int maxDistance, Float x1, Float y1, Float x2,
                           Float y2) {
    if (!player) return false;
    const Int d = toInt(std::ceil(Utils::distanceBetweenPoints(x1, y1, x2, y2)));
    if (maxDistance != -1 && d > maxDistance) return false;
    // A distance of 410 px gives ceil(4 * 5.125) = 21 probes, about 19.5 px apart. Coinciding ends
    // give 0, which must return before the divisions below.
    const Int n = toInt(std::ceil(LINE_OF_SIGHT_STEPS * (d / 80.0)));
    los_checks = n;
    if (n <= 0) return false;
    los_xstep = (x2 - x1) / n;
    los_ystep = (y2 - y1) / n;
    for (Int i = 0; i < n; ++i) {
        los_test_x = x1 + i * los_xstep;
        los_test_y = y1 + i * los_ystep;
        if (std::abs(player->x - los_test_x) < 15 && std::abs(player->y - Player::zipDistance - los_test_y) < 20)
            return true;
    }
    return false;
}
