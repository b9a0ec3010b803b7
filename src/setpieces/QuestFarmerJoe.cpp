/*
 * Fills in the hooks of QuestFollower for one character: which quest value drives him, which
 * skeleton he wears, what he sheds while following and how he departs. followed and leave share
 * animTick, which spaces out the feathers and the hearts. start records the instance that the
 * dialogue speaker lookup returns, and leave ends by emptying the player's follower slot and
 * marking him for removal.
 */
#include "setpieces/QuestFarmerJoe.h"

#include "effects/Anim.h"
#include "player/Player.h"
#include "quests/NPCTalk.h"
#include "quests/Quests.h"
#include "skeletal/runtime/Rig.h"
#include "world/LevelStatics.h"
#include "world/Map.h"
#include "world/Sprites.h"
#include "world/Utils.h"

std::shared_ptr<QuestFarmerJoe> QuestFarmerJoe::_instance;

namespace {
const bool registeredQuestFarmerJoe = LevelStatics::add([] { QuestFarmerJoe::_instance = nullptr; });
const bool speakerQuestFarmerJoe = NPCTalk::addSpeaker(
    "questfarmerjoe", [] { return std::shared_ptr<GameObject>(QuestFarmerJoe::getInstance()); });
}  // namespace

QuestFarmerJoe::QuestFarmerJoe(std::shared_ptr<GameObject> target, Float townScale)
    : QuestFollower(std::move(target), townScale, 5) {}

void QuestFarmerJoe::start() {
    // Set before the base start, so the instance is already in place for whatever that start runs.
    _instance = std::static_pointer_cast<QuestFarmerJoe>(shared_from_this());
    QuestFollower::start();
}

Int QuestFarmerJoe::questValue() const { return Quests::QUEST_TREEVALE_FARMER; }

void QuestFarmerJoe::makeRig(Float scale) {
    // shared_from_this needs an existing shared owner, so the rig cannot be made in the
    // constructor.
    rig = std::make_shared<Rig>("farmerjoe", shared_from_this(), scale, "farmerfly");
    rig->changeSkin("farmer");
    rig->anim("farmerflymapenter", false);
    rig->addAnim("farmerfly", true);
}

void QuestFarmerJoe::followed() {
    if (moveSpeed <= 1 || Map::isWorldMap()) return;
    // Calls turned away above do not advance the tick, so a feather falls on every tenth call that
    // gets this far.
    if (++animTick % 10 != 0) return;
    const Float spin = Utils::randomFloat(0.001, Utils::DEGREES_180);
    const Float fvx = Utils::randomFloat(-2, 2);
    const Float fvy = Utils::randomFloat(1, 3);
    auto feather = std::make_shared<Anim>(Anim::Params{.image = "featherParticle",
                                                       .fade = 0.01,
                                                       .facing = facing,
                                                       .rotation = spin,
                                                       .alpha = 1,
                                                       .layer = 5,
                                                       .weight = 0,
                                                       .frames = 0,
                                                       .vx = fvx,
                                                       .vy = fvy,
                                                       .alignment = 48,
                                                       .scaleIn = true,
                                                       .scale = 0.1,
                                                       .frameRate = 1,
                                                       .endCount = 0,
                                                       .onlyInWater = false,
                                                       .targetScale = Map::inTown != 0 ? 1.0 : 0.7});
    // Drawn in separate statements because the order of evaluation inside one call's argument list
    // is not fixed.
    const Float ox = Utils::randomFloat(-25, 25);
    const Int oy = Utils::randomInt(80);
    Sprites::add(feather, true, true, x + ox, y - oy, z);
}

void QuestFarmerJoe::leave() {
    if (++animTick % 5 == 0) addHeart(x, y, z);
    // Each call covers about 9.4 px (8 up, 5 right), so from a target that stands still the 1000
    // px take roughly 106 calls.
    y -= 8;
    x += 5;
    // Without a target there is nothing to measure from, so he leaves at once; the null test must
    // come first because the distance reads the target.
    if (!target || Utils::distanceBetweenPoints(x, y, target->x, target->y) > LEAVE_DISTANCE) {
        Player::hasFollower = nullptr;
        state = Sprites::STATE_ABOUT_TO_BE_CLEARED;
    }
}
