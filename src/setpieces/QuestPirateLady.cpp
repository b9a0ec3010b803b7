/*
 * Gives the shared follower its pirate lady: the quest value, the rig and an exit in which she
 * fetches the grog. The exit runs frame by frame, with grabCount as its progress: zero while she
 * approaches, rising while she holds on, and past the limit once she flies off with it. The static
 * instance set in start lets dialogue find her by name.
 */
#include "setpieces/QuestPirateLady.h"

#include <cmath>

#include "platform/Trace.h"
#include "player/Player.h"
#include "quests/NPCTalk.h"
#include "quests/Quests.h"
#include "setpieces/QuestItem.h"
#include "setpieces/Questgrog.h"
#include "skeletal/runtime/Rig.h"
#include "world/LevelStatics.h"
#include "world/Sprites.h"
#include "world/Utils.h"

std::shared_ptr<QuestPirateLady> QuestPirateLady::_instance;

namespace {
const bool registeredQuestPirateLady = LevelStatics::add([] { QuestPirateLady::_instance = nullptr; });
// The function is called at lookup and reads the instance then, so registering before any lady
// exists is fine.
const bool speakerQuestPirateLady = NPCTalk::addSpeaker(
    "piratelady", [] { return std::shared_ptr<GameObject>(QuestPirateLady::getInstance()); });
}  // namespace

QuestPirateLady::QuestPirateLady(std::shared_ptr<GameObject> target, Float townScale)
    : QuestFollower(std::move(target), townScale, 6) {}

void QuestPirateLady::start() {
    _instance = std::static_pointer_cast<QuestPirateLady>(shared_from_this());
    QuestFollower::start();
}

Int QuestPirateLady::questValue() const { return Quests::QUEST_PIRATE_LADY; }

void QuestPirateLady::makeRig(Float scale) {
    defaultAnimation = "fly";
    rig = std::make_shared<Rig>("girlpirate", shared_from_this(), scale, "fly");
}

std::shared_ptr<GameObject> QuestPirateLady::findNode() {
    node = QuestFollower::findNode();
    return node;
}

void QuestPirateLady::leave() {
    if (Player::hasFollower.get() == this) Player::hasFollower = nullptr;
    auto grog = Questgrog::getInstance();
    if (!grog) {
        // Nothing to carry away: she frees the slot and waits.
        if (!grogMissingTraced) TRACE("QuestPirateLady: no grog in this level; the lady waits");
        grogMissingTraced = true;
        return;
    }
    if (grabCount == 0) {
        x += (grog->x - x) / 15;
        y += (grog->y - y) / 15;
        QuestItem::showBanner();
    }
    // She must be within 80 px on both axes. While carrying, the grog is placed at her x and 40 px
    // below her, which stays inside this range and lets the flight continue.
    if (std::abs(grog->x - x) >= 80 || std::abs(grog->y - y) >= 80) return;
    if (grabCount++ < GRAB_FRAMES) {
        x += (grog->x - x) / 15;
        y += (grog->y - y) / 15;
        return;
    }
    facing = -1;
    y -= 8;
    x += 5;
    grog->x = x;
    grog->y = y + 40;
    // Without a target there is no distance to measure, so she and the grog go at once.
    if (!target || Utils::distanceBetweenPoints(x, y, target->x, target->y) > LEAVE_DISTANCE) {
        state = Sprites::STATE_ABOUT_TO_BE_CLEARED;
        grog->state = Sprites::STATE_ABOUT_TO_BE_CLEARED;
    }
}

void QuestPirateLady::clear() {
    node = nullptr;
    QuestFollower::clear();
}
