/*
 * Runs the player as a state machine. changeState does the one-time work of entering a state, and
 * update hands each frame to the handler of the current state, then calls updateEndOfFrame unless
 * that handler reported the frame as ended. Buttons act once per press through the released flags:
 * the code that answers a press clears its flag, and updateEndOfFrame raises it again once the
 * input is up. The skeleton may be null, so animation goes through small helpers that cope without
 * one. The static list of players decides who is first, and the first wears the hat and brings
 * quest followers.
 */
#include "player/Player.h"

#include <algorithm>
#include <cmath>
#include <exception>

#include "app/Audio.h"
#include "app/Controller.h"
#include "app/Controls.h"
#include "app/Game.h"
#include "app/Main.h"
#include "app/Sounds.h"
#include "effects/Anim.h"
#include "effects/PopUpParticle.h"
#include "effects/SimpleDrawTriangle.h"
#include "graphics/TexturePack.h"
#include "graphics/Tilesheets.h"
#include "items/Inventory.h"
#include "items/LevelUp.h"
#include "items/PlayerProfile.h"
#include "items/Rock.h"
#include "levelobjects/GrapplePoint.h"
#include "levelobjects/ZipTrack.h"
#include "platform/DisplayObject.h"
#include "platform/Trace.h"
#include "player/Giraffe.h"
#include "player/PlayerAnimations.h"
#include "quests/Conversation.h"
#include "quests/Quests.h"
#include "setpieces/QuestFarmerJoe.h"
#include "setpieces/QuestPirateLady.h"
#include "skeletal/runtime/Rig.h"
#include "ui/HUD.h"
#include "world/LevelStatics.h"
#include "world/Map.h"
#include "world/Sprites.h"
#include "world/Utils.h"
#include "worldmap/MapFollower.h"

std::vector<std::shared_ptr<Player>> Player::players;
Int Player::zipDistance = 120;
std::shared_ptr<GameObject> Player::hasFollower;

namespace {
// Registers a reset that empties the shared player list and drops the follower. Without it a
// player from before would stay at the front of the list, and the tests for the first player in
// start() would fail for the new one.
const bool registeredPlayer = LevelStatics::add([] {
    Player::players.clear();
    Player::hasFollower = nullptr;
});
}  // namespace

// A null controller or profile is replaced by a fresh one, so later code uses both without a null
// test. The parameters have been moved from by the time the body runs, which is why it reads the
// profile through this->.
Player::Player(std::string rigName, std::shared_ptr<Controller> controller, Int team,
               std::shared_ptr<PlayerProfile> playerProfile)
    : controller(controller ? std::move(controller) : std::make_shared<Controller>()),
      playerProfile(playerProfile ? std::move(playerProfile) : std::make_shared<PlayerProfile>()),
      rigName(std::move(rigName)) {
    fileName = "Player";
    // Comes before the next line so that hp copies the value the profile has after its respawn.
    this->playerProfile->respawn();
    hp = this->playerProfile->hp;
    weight = 0.6;
    defaultWidth = 30;
    defaultHeight = 75;
    height = 75;
    width = 30;
    layer = LAYER;
    canBeHit = true;
    this->team = team;
    range = 112;
    canSplash = true;
    canSlime = true;
    if (Map::inTown == 1) {
        runSpeed *= 1.3;
        // jumpHeight is a whole number, so the half is cut off: 15 would become 22, not 22.5.
        jumpHeight = static_cast<Int>(std::floor(jumpHeight * 1.5));
        weight *= 1.5;
    }
    alwaysOnScreen = true;
    defaultAnimation = "idle";
}

// Levels count from 0 and attachment numbers from 1: a level_strength of 0 asks for number 1.
std::string Player::weaponName() const {
    return PlayerAnimations::attachmentName("Weapon", playerProfile->level_strength + 1);
}

std::string Player::hatName() const { return PlayerAnimations::attachmentName("Hat", playerProfile->level_life + 1); }

void Player::start() {
    // shared_from_this needs a shared_ptr that already owns the player and would throw in the
    // constructor, so the companions that refer back to the player are made here.
    auto self = std::static_pointer_cast<Player>(shared_from_this());
    giraffe = std::make_shared<Giraffe>(self);
    Sprites::add(giraffe, true, true, x, y, z);
    rock = std::make_shared<Rock>(self);
    Sprites::add(rock, true, true, x, y, z);
    stretchNeck = std::make_shared<SimpleDrawTriangle>(2, 2, "art/textures/giraffeNeckGrapple.png", LAYER);
    Sprites::add(stretchNeck, true, true, x, y, z);
    stretchNeck->visible = false;
    if (Tilesheets::game) {
        IMAGE_GIRAFFE_HEAD_BITE = Tilesheets::game->getIndex("giraffeHeadOpenMouth");
        IMAGE_GIRAFFE_HEAD_COPTER = Tilesheets::game->getIndex("GiraffeCopter0001");
        IMAGE_GIRAFFE_HEAD_SWIM = Tilesheets::game->getIndex("giraffeNeckPropeller0001");
    }
    inventory = std::make_shared<Inventory>(playerProfile);
    levelCompleted = false;
    GameObject::start();
    Map::cameraTargets.push_back(self);
    // Has to come before the players.front() tests below: with an empty list front() is undefined,
    // and the first player to get here must find itself at the front.
    players.push_back(self);
    try {
        rig = std::make_shared<Rig>(rigName, self, Map::inTown != 0 ? 1.0 : 0.6, "idle");
        rig->setMix(PlayerAnimations::mixTable());
        if (players.front() == self) rig->setSlotAttachment("playerHat", hatName());
        rig->setSlotAttachment("playerWeapon", weaponName());
    } catch (const std::exception& e) {
        // A broken skeleton leaves the player without one; it still plays.
        TRACE("Player: " + rigName + ": " + e.what());
        // Also drops a skeleton that was built but failed in a later call of the try block, so rig
        // is either fully set up or null.
        rig = nullptr;
    }
    if (Map::inTown == 1) {
        disableRock = true;
        disableJump = true;
        townRock = std::make_shared<MapFollower>(self, "rock", "idle", "run", "", 1, -1, 0);
        Sprites::add(townRock, true, true, x - facing * 350, y, z);
    }
    if (players.front() == self) {
        if (Quests::get("QUEST_TREEVALE_FARMER") == 1) {
            // In town the farmer trails the rock that already walks behind the player; elsewhere,
            // or with no town rock, he trails the player directly.
            std::shared_ptr<GameObject> lead = Map::inTown != 0 && townRock ? std::shared_ptr<GameObject>(townRock) : self;
            auto farmer = std::make_shared<QuestFarmerJoe>(lead);
            Sprites::add(farmer, true, true, x, y - 80, z);
            hasFollower = farmer;
            farmer->facing = facing;
        }
        if (Quests::get("QUEST_PIRATE_LADY") == 1) {
            auto lady = std::make_shared<QuestPirateLady>(self);
            Sprites::add(lady, true, true, x, y - 80, z);
            // With both quests at 1 both followers are added, and hasFollower ends up holding this
            // one.
            hasFollower = lady;
            lady->facing = facing;
        }
    }
}

void Player::enterWater() {
    changeState(Sprites::STATE_SWIMMING);
    Game::flashScreen(0, 0.03, 0.3);
    // The dive slants the way the player was facing: facing 1 gives 90 - 15 = 75 degrees, facing
    // -1 gives 90 + 15 = 105. Under water facing is then held at 1 and yFacing carries the old
    // side, with the extra half turn of rotation for a player who faced left.
    aim = angle = facing == 1 ? Utils::DEGREES_90 - Utils::DEGREES_15 : Utils::DEGREES_90 + Utils::DEGREES_15;
    if (facing != 1) rotation += Utils::DEGREES_180;
    timer = 10;
    yFacing = facing;
    facing = 1;
    // Two entry speeds: a fall faster than 14 dives at 20, anything slower at 16. swimSpeed starts
    // from the same value.
    vy = vy > 14 ? 20 : 16;
    swimSpeed = vy;
    leapGrace = 0;
    leapPress = 0;
}

void Player::exitWater() {
    // Must be read before changeState, which sets rotation to 0 on leaving the water. A rotation
    // of 180 degrees gives -1; exactly 90 or 270 gives 1.
    facing = rotation > Utils::DEGREES_90 && rotation < Utils::DEGREES_270 ? -1 : 1;
    changeState(Sprites::STATE_IDLE);
    // Up is negative, so this is a minimum leap: with a jumpHeight of 15, a vy of -10 becomes -15
    // while -20 is kept.
    if (vy > -jumpHeight) vy = -jumpHeight;
    // The leap out is the jump: a press held from the water, or one made in
    // the next few frames, is spent on it, not on a glide that would stop the
    // rise. A touch of the pool's bed gives no second jump in the air either.
    grounded = 0;
    leapPress = 0;
    leaping = false;
    leapGrace = extraAirTime;
    if (controller->A_DOWN) jumpReleased = false;
}

// ------------------------------------------------------------ helpers

// Half the width of the world the camera shows around the stage centre. The
// zoom scales the world layer about that centre, so a camera zoomed in shows
// less than the stage's width; the larger of the camera's zoom and the
// layer's (which follows it slowly) gives the narrower, surely shown frame.
Float Player::shownHalfWidth() {
    Float zoom = Map::scale.x;
    if (Main::PARENT) zoom = std::max(zoom, Main::PARENT->scaleX);
    // Written as a negated test so that NaN is caught along with zero and negative zooms; the
    // division below then has a positive divisor.
    if (!(zoom > 0)) return Main::STAGE_HCENTRE;
    return Main::STAGE_HCENTRE / zoom;
}

// The stick has a dead zone of 0.2. updateEndOfFrame tests the other side of the same limit, so
// keep the numbers equal: with a lower release limit a stick held steady between the two could
// count as held but never released.
bool Player::leftHeld() const { return controller->D_LEFT || controller->LEFT_ANALOG.x < -0.2; }
bool Player::rightHeld() const { return controller->D_RIGHT || controller->LEFT_ANALOG.x > 0.2; }
bool Player::upHeld() const { return controller->D_UP || controller->LEFT_ANALOG.y < -0.2; }
bool Player::downHeld() const { return controller->D_DOWN || controller->LEFT_ANALOG.y > 0.2; }

// A timer of n makes the nth call return true: 3 is seen as 3, 2 and then 1, which is below 2. A
// timer of 0 or 1 ends on the first call. The count drops on each call, even after the end, so
// call it once per frame.
bool Player::timerEnds() { return timer-- < 2; }

// Looks one tile row above the row of y. updateFreeMovement uses it to refuse a jump and to pick
// the crouched idle.
bool Player::ceilingAbove() const { return Map::solid(Map::xToColumn(x), Map::yToRow(y) - 1); }

// Tests one point: at y itself with the swimming alignment of 48, otherwise half the height above
// y, and in both cases raised by reach. It is at the surface when that tile is water and the one
// above is neither water nor solid, so water under a solid roof does not count.
bool Player::atSurface(Float reach) const {
    const Int c = Map::xToColumn(x);
    const Int r = Map::yToRow(y - (alignment == 48 ? 0 : height / 2.0) - reach);
    return Map::waterTile(c, r) && !Map::waterTile(c, r - 1) && !Map::solid(c, r - 1);
}

bool Player::animIs(const std::string& name) const { return rig && rig->currentAnimation() == name; }

void Player::play(const std::string& name, bool loop, bool restart, Int track) {
    if (rig) rig->anim(name, loop, restart, track);
}

void Player::queue(const std::string& name, bool loop, Int track) {
    if (rig) rig->addAnim(name, loop, track);
}

// Without a skeleton this is true, so states that wait for an animation end at once instead of
// hanging.
bool Player::animCompleted() const { return !rig || rig->animCompleted(); }

std::string Player::currentAnimation() const { return rig ? rig->currentAnimation() : ""; }

void Player::hideGiraffe() {
    if (giraffe) giraffe->hide();
}

void Player::hudDamageUpdate(Int kind) {
    if (hud) hud->damageUpdate(kind);
}

// ------------------------------------------------------------ state machine

void Player::changeState(Int newState, bool) {
    // A player about to be cleared takes no further state, so nothing below can make it visible or
    // hittable again.
    if (state == Sprites::STATE_ABOUT_TO_BE_CLEARED) return;
    // Puts the current weapon back on unless an attack is starting. A slot set to "null" is left
    // as it is, so a weapon taken off for a level exit stays off until code sets the slot
    // directly.
    if (newState != Sprites::STATE_ATTACKING && rig && rig->getSlotAttachment("playerWeapon") != "null")
        rig->setSlotAttachment("playerWeapon", weaponName());
    // Shows the giraffe on a state change by default; the states that do without it hide it again
    // in the switch, so this has to run first. The neck is reset before it is shown, so it does
    // not stream from an old place.
    if (!disableGiraffe && giraffe && !giraffe->visible) {
        giraffe->resetPositions();
        giraffe->visible = true;
    }
    // From here to the assignment of state, the old state is still in place: the tests for the zip
    // line, the water and the attack look at what is being left and would misfire after it.
    if (state == Sprites::STATE_ZIP_LINE && zipTrack) {
        if (auto track = std::dynamic_pointer_cast<ZipTrack>(zipTrack)) track->giveTarget(nullptr);
        zipTrack = nullptr;
    }
    // Undoes the body that swimming sets up. A change from swimming to swimming is left out, so it
    // keeps its rotation and leap.
    if (state == Sprites::STATE_SWIMMING && newState != Sprites::STATE_SWIMMING) {
        leaping = false;
        height = defaultHeight;
        width = defaultWidth;
        alignment = 20;
        rotation = 0;
        yFacing = 1;
    }
    // Defaults for the new state. A case that needs the player hidden or unhittable says so below,
    // and a new state that says nothing is visible and can be hit.
    visible = true;
    canBeHit = true;
    criticalStrike = false;
    if (state == Sprites::STATE_ATTACKING) holdInAir = false;
    animTick = 0;
    state = newState;
    activating = false;

    switch (newState) {
        case Sprites::STATE_INACTIVE:
            if (giraffe) giraffe->visible = false;
            visible = false;
            canBeHit = false;
            vx = vy = 0;
            break;
        case Sprites::STATE_IDLE:
            canBeHit = true;
            break;
        case Sprites::STATE_IN_CONVERSATION:
            // A talk that cuts a knock short ends it: no red tint, and the
            // hero stands (or falls) instead of tumbling while he talks.
            red = green = blue = 1;
            if (hurtPose()) play(Sprites::onGround(this) ? "idle" : "fall", true);
            break;
        case Sprites::STATE_JUMPING: {
            Audio::playSwipeSound();
            Audio::playSound(Sounds::jump);
            // A jump pressed in the grace frames after a launch (a trampoline
            // throws the player up from the ground) keeps the faster rise:
            // the launch is not traded for a hop.
            vy = std::min<Float>(vy, -jumpHeight);
            // updateFreeMovement jumps only while grounded is above 0, so clearing it prevents a
            // second jump in the air.
            grounded = 0;
            // canCopter runs later in the same frame; without this the press that jumped could
            // also start the glide.
            jumpReleased = false;
            jumpPress = 0;
            auto smoke = std::make_shared<Anim>(Anim::Params{
                .image = "landingSmoke0001", .facing = facing, .alpha = 1, .layer = 4, .frames = 20, .frameRate = 2});
            if (Sprites::add(smoke, true, false, x, y + 10, z)) smoke->xScale = smoke->yScale = 2;
            break;
        }
        case Sprites::STATE_ATTACKING:
            enterAttacking();
            break;
        case Sprites::STATE_WALL_SLIDE:
            timer = 20;
            vx = 0;
            if (vy > 0) vy *= wallSlideInitialFriction;
            wallSlide = true;
            // The wall jump relies on this turn: its vx is 7.5 * facing, so it goes the way the
            // player looks after the flip.
            facing = -facing;
            play("wallslide", true);
            break;
        case Sprites::STATE_WALL_JUMP: {
            Audio::playSwipeSound();
            vy = -14;
            vx = 7.5 * facing;
            timer = 20;
            // The press the leap answered is spent: the next wall does not
            // leap on it again.
            jumpReleased = false;
            // Both memories from bufferJumpPress are dropped, the held press and the tap already
            // let go.
            jumpPress = 0;
            wallPress = 0;
            auto smoke = std::make_shared<Anim>(Anim::Params{
                .image = "wallJumpSmoke0001", .facing = -facing, .alpha = 1, .layer = 5, .frames = 26, .frameRate = 2});
            if (Sprites::add(smoke, true, false, x, y, z)) smoke->xScale = smoke->yScale = 1.5;
            break;
        }
        case Sprites::STATE_SWING:
            if (giraffe) giraffe->visible = false;
            giraffeHeadScale = 0.01;
            facing = x <= targetX ? 1 : -1;
            timer = 10;
            // Counted down in updateEndOfFrame, not by the swing itself, so it goes on running
            // after the swing is over.
            swingDelay = 30;
            play("grapple_p1", false);
            queue("grapple_p2", false);
            Audio::playSound(Sounds::grappleconnect);
            break;
        case Sprites::STATE_ACTIVATE_SWITCH:
            hideGiraffe();
            // updateScripted ends this state on the 92nd update, by timerEnds.
            timer = 92;
            play("switchbolt_turn", false);
            vx = 0;
            break;
        case Sprites::STATE_THROWN_BACK:
            red = 1;
            green = blue = 0;
            play("knockback", false, true);
            canBeHit = false;
            break;
        case Sprites::STATE_RECOVER:
            play("getup", false);
            canBeHit = false;
            break;
        case Sprites::STATE_EATEN_ANTICIPATION:
            canBeHit = false;
            break;
        case Sprites::STATE_EATEN:
            canBeHit = false;
            visible = false;
            break;
        case Sprites::STATE_WAIT_TO_RESPAWN:
            canBeHit = false;
            visible = false;
            break;
        case Sprites::STATE_INVENTORY:
            if (inventory) {
                // Saved before the panel starts, so that updateInventory can put the selection
                // back after a potion is drunk.
                prevCategory = inventory->selectedCategory;
                prevItem = inventory->CURRENT_ITEM;
                inventory->start();
            }
            // A direction still held from walking must be let go before it
            // turns the wheel or steps through a category.
            leftReleased = rightReleased = upReleased = downReleased = false;
            hideGiraffe();
            play("backpack_takeoff", false);
            queue("backpack_rummage", true);
            break;
        case Sprites::STATE_LEVEL_COMPLETED:
            hideGiraffe();
            canBeHit = false;
            vx = vy = 0;
            play("level_exit", false);
            if (rig && rig->getSlotAttachment("playerWeapon") != "null") rig->setSlotAttachment("playerWeapon", "null");
            break;
        case Sprites::STATE_ENTER_LEVEL:
            if (giraffe) giraffe->visible = false;
            play("level_enter", false);
            // Counts up here: updateScripted holds gravity back for the first 20 updates, while it
            // reads 0 to 19.
            timer = 0;
            canBeHit = false;
            vx = vy = 0;
            break;
        case Sprites::STATE_ITEM_GET:
            hideGiraffe();
            canBeHit = false;
            vx = vy = 0;
            play("pickup", false);
            break;
        case Sprites::STATE_LEVEL_EXIT:
            hideGiraffe();
            canBeHit = false;
            vx = vy = 0;
            play("pickup", false);
            queue("takeoff", false);
            if (rig && rig->getSlotAttachment("playerWeapon") != "null") rig->setSlotAttachment("playerWeapon", "null");
            layer = 5;
            break;
        case Sprites::STATE_DODGE:
            play("dodge", false);
            queue("idle", true);
            timer = 0;
            // The dodge goes backwards: facing 1 gives a vx of -20, and facing itself is not
            // changed.
            vx = -20.0 * facing;
            dodgeReleased = false;
            break;
        case Sprites::STATE_GIRAFFECOPTER:
            play("giraffecopter_p2", true);
            // The press that started the glide is spent and must be let go before it counts as a
            // new one.
            jumpReleased = false;
            if (giraffe) giraffe->visible = false;
            timer = 25;
            giraffeHeadScale = 0.01;
            break;
        case Sprites::STATE_ZIP_LINE:
            play("giraffezipline", true);
            if (giraffe) giraffe->visible = false;
            giraffeHeadScale = 0.01;
            target_vx = target_vy = 12;
            break;
        case Sprites::STATE_SWIMMING:
            play("underwater", true);
            // A lower body with an alignment of 48, the value by which atSurface knows that y is
            // the point to test. Leaving the state restores both.
            height = 40;
            alignment = 48;
            hideGiraffe();
            giraffeHeadScale = 0.01;
            break;
        case Sprites::STATE_ENTER_TOWN:
            timer = 60;
            // Steps back by exactly the walk to come: updateScripted adds facing * runSpeed on 60
            // updates, so the player ends at the x it has now. With a runSpeed of 5 it starts 300
            // away. Change both 60s together.
            x -= facing * runSpeed * 60;
            play("run", true);
            break;
        case Sprites::STATE_EXIT_TOWN:
            if (targetY != 0) {
                timer = 60;
                play("run", true);
            } else {
                timer = 20;
            }
            facing = x <= targetX ? 1 : -1;
            break;
        case Sprites::STATE_REMOTE_CONTROL:
            canBeHit = false;
            play("consoleuse", false);
            queue("consoleuse_loop", true);
            if (rock) {
                // Handed over first, so the target is in place when the rock changes state.
                rock->target = target;
                rock->changeState(Sprites::STATE_REMOTE_CONTROL);
            }
            break;
        case Sprites::STATE_AWAIT_CAMERA:
            timer = 30;
            break;
        case Sprites::STATE_LEVEL_UP:
            Game::setCamScale(1.5, 5);
            Game::flashScreen(1, 0.1, 1);
            canBeHit = false;
            play("levelup", false);
            queue("idle", true);
            // Counts up in updateScripted, which brings in the level-up panel at one value and
            // ends the state past another.
            timer = 0;
            Audio::playSound(Sounds::ui_levelup);
            Audio::MusicTargetVol = 0;
            break;
        case Sprites::STATE_GOT_GIRAFFE:
            hideGiraffe();
            play("pickupgiraffe", false);
            queue("takeoff", false);
            timer = 350;
            Game::letterBox(365);
            Game::setCamScale(1.2, 5);
            break;
        case Sprites::STATE_GOT_GIRAFFE_RETURN:
            hideGiraffe();
            play("world_enter", false);
            timer = 0;
            vx = vy = 0;
            break;
        case Sprites::STATE_GET_HAT:
            // The old hat comes off for the animation; updateScripted puts the current one on when
            // it ends.
            if (Sprites::player.get() == this && rig) rig->setSlotAttachment("playerHat", "null");
            play("pickuphat", false);
            Game::letterBox(120);
            Game::setCamScale(1.3, 5);
            break;
        case Sprites::STATE_PLAYER_TOWN_WALK_TO:
            // targetY is a depth here and is compared with z, not y. The walk is a whole number of
            // steps, rounded up: a distance of 100 at a runSpeed of 6 takes 17. A distance of 0
            // gives a timer of 0, which still makes one step.
            timer = static_cast<Int>(std::ceil(Utils::distanceBetweenPoints(x, z, targetX, targetY) / runSpeed));
            angle = Utils::angleBetweenPoints(targetX, targetY, x, z);
            facing = targetX <= x ? -1 : 1;
            play("run", true);
            break;
        default:
            break;
    }
}

void Player::update() {
    activating = false;
    GameObject::update();
    if (doubleDamageFrames > 0) --doubleDamageFrames;
    if (doubleXpFrames > 0) --doubleXpFrames;
    // Keep a reference: a state may clear the player from inside.
    auto self = shared_from_this();
    // Just out of the water, a press of jump is the leap's (exitWater), in
    // whatever state the leap is: not a glide, nor a wall jump off the face
    // the swimmer rose beside.
    if (leapGrace > 0) {
        --leapGrace;
        if (controller->A_DOWN) jumpReleased = false;
    }

    // Runs before the handlers so that they see this frame's press. The released flags are raised
    // only after them, in updateEndOfFrame.
    bufferJumpPress();
    trackActivatePress();

    // A handler that returns true skips updateEndOfFrame: for that frame the released flags are
    // not raised, the delays do not count, and the camera and fall checks do not run. Handlers
    // without a result go on to it.
    bool ended = false;
    switch (state) {
        case Sprites::STATE_INACTIVE:
            break;
        case Sprites::STATE_ATTACKING:
            updateAttacking();
            break;
        case Sprites::STATE_WALL_SLIDE:
            ended = updateWallSlide();
            break;
        case Sprites::STATE_WALL_JUMP:
            ended = updateWallJump();
            break;
        case Sprites::STATE_SWING:
            updateSwing();
            break;
        case Sprites::STATE_DAZED:
            updateDazed();
            break;
        case Sprites::STATE_THROWN_BACK:
            updateThrownBack();
            break;
        case Sprites::STATE_RECOVER:
            updateRecover();
            break;
        case Sprites::STATE_STAY_DOWN:
            updateStayDown();
            break;
        case Sprites::STATE_EATEN_ANTICIPATION:
        case Sprites::STATE_EATEN:
            updateEaten();
            break;
        case Sprites::STATE_WAIT_TO_RESPAWN:
            ended = updateWaitToRespawn();
            break;
        case Sprites::STATE_INVENTORY:
            updateInventory();
            break;
        case Sprites::STATE_DODGE:
            updateDodge();
            break;
        case Sprites::STATE_GIRAFFECOPTER:
            ended = updateCopter();
            break;
        case Sprites::STATE_ZIP_LINE:
            updateZipLine();
            break;
        case Sprites::STATE_VINE:
            updateVine();
            break;
        case Sprites::STATE_SWIMMING:
            updateSwimming();
            break;
        case Sprites::STATE_ACTIVATE_SWITCH:
        case Sprites::STATE_LEVEL_COMPLETED:
        case Sprites::STATE_ENTER_LEVEL:
        case Sprites::STATE_ITEM_GET:
        case Sprites::STATE_LEVEL_EXIT:
        case Sprites::STATE_IN_CONVERSATION:
        case Sprites::STATE_ENTER_TOWN:
        case Sprites::STATE_EXIT_TOWN:
        case Sprites::STATE_REMOTE_CONTROL:
        case Sprites::STATE_AWAIT_CAMERA:
        case Sprites::STATE_LEVEL_UP:
        case Sprites::STATE_GOT_GIRAFFE:
        case Sprites::STATE_GOT_GIRAFFE_RETURN:
        case Sprites::STATE_GET_HAT:
        case Sprites::STATE_PLAYER_TOWN_WALK_TO:
            ended = updateScripted();
            break;
        default:
            ended = updateFreeMovement();
            break;
    }
    if (ended) return;
    updateEndOfFrame();
}

// Keeps two memories of a jump pressed in the air. jumpPress serves the landing and needs the
// button still held; wallPress takes over when the button is let go in the air and serves a wall
// met shortly after.
void Player::bufferJumpPress() {
    const bool onGround = Sprites::onGround(this);
    // The first frame of a cling reads the wall's memory as it was on the
    // frame the player clung.
    if (wallPress > 0 && state != Sprites::STATE_WALL_SLIDE) --wallPress;
    if (onGround) wallPress = 0;
    // Let go before the landing, the press lapses: the landing jumps only
    // for a button still held (a glide pressed just before touching down
    // and let go as the feet meet the ground does not jump again). A wall
    // met soon after still takes it: a tap let go in the air is kept for it.
    if (!controller->A_DOWN) {
        // Only a press still remembered is passed on. A button let go after jumpPress has run out
        // leaves nothing for the wall.
        if (jumpPress > 0 && !onGround) wallPress = WALL_PRESS_FRAMES;
        jumpPress = 0;
        return;
    }
    const bool free = state == Sprites::STATE_IDLE || state == Sprites::STATE_JUMPING ||
                      state == Sprites::STATE_GIRAFFECOPTER || state == Sprites::STATE_WALL_JUMP;
    // jumpReleased stays true until something spends the press, so an unanswered press keeps the
    // count full while held in these states. It counts down once the press is spent, as by the
    // glide, or on the ground. A landing takes one off before updateFreeMovement looks, so a count
    // of 1 is gone by then.
    if (free && controller->A_DOWN && jumpReleased && !onGround) jumpPress = JUMP_BUFFER_FRAMES;
    else if (jumpPress > 0) --jumpPress;
}

bool Player::hurtPose() const { return animIs("knockback") || animIs("getup"); }

bool Player::updateEndOfFrame() {
    // A released flag turns true only in a frame in which its input is up.
    if (!jumpReleased && !controller->A_DOWN) jumpReleased = true;
    // The dodge has two inputs, so both must be up; letting go of the shoulder button with the
    // trigger still pulled does not count.
    if (!dodgeReleased && !controller->LEFT_SHOULDER && controller->LEFT_TRIGGER <= 0.2) dodgeReleased = true;
    if (!attackReleased && !controller->A_LEFT) attackReleased = true;
    if (!bombReleased && !controller->A_UP) bombReleased = true;
    if (!altAttackReleased && !controller->A_RIGHT) altAttackReleased = true;
    if (!leftReleased && !controller->D_LEFT && controller->LEFT_ANALOG.x > -0.2) leftReleased = true;
    if (!rightReleased && !controller->D_RIGHT && controller->LEFT_ANALOG.x < 0.2) rightReleased = true;
    if (!upReleased && !controller->D_UP && controller->LEFT_ANALOG.y > -0.2) upReleased = true;
    if (!downReleased && !controller->D_DOWN && controller->LEFT_ANALOG.y < 0.2) downReleased = true;

    // These delays have no floor and run on below zero, so a test for exactly 0 would hold for a
    // single frame.
    --swingDelay;
    --vineDelay;
    forgetVineLetGo();
    --dodgeDelay;
    // The combo falls back to 1 in the one frame in which the timer reaches 0; a timer already at
    // 0 is left alone.
    if (comboTimer > 0 && --comboTimer == 0) combo = 1;

    playerEffects();

    if (players.size() > 1) {
        // Looked up once and then kept. The loop does not stop at a match, so with more than two
        // players the last other one in the list is taken.
        if (!otherPlayer) {
            for (const auto& p : players)
                if (p.get() != this) otherPlayer = p;
        }
        if (otherPlayer) {
            // Positive when this player is the lower one, so the player above is not sent to wait.
            // It takes 0.8 of the stage height, or more than 300 when the camera's lower limit is
            // also above this player.
            const Float d = y - otherPlayer->y;
            if (d > 0.8 * Main::STAGE_HEIGHT || (d > 300 && Map::cameraLimitY < y + z)) {
                changeState(Sprites::STATE_WAIT_TO_RESPAWN);
                // Returns before the fall check at the end, so a player left below waits for a
                // respawn instead of dying in this frame.
                return true;
            }
        }
    }

    if (Conversation::inConversation) return true;
    // Depends on the numeric order of the states: one inserted between these two would skip the
    // camera and fall checks as well. Entering a town sets x 60 steps back, which the clamp below
    // could undo.
    if (state >= Sprites::STATE_ENTER_TOWN && state <= Sprites::STATE_AWAIT_CAMERA) return true;
    if (Sprites::player && Sprites::player->state == Sprites::STATE_LEVEL_UP) return true;

    stayWithinCamera = false;
    if (Map::cameraTargetsContains(this) && Sprites::onScreen(this) == 1) {
        stayWithinCamera = true;
        const Int half = width / 2;
        const Float reach = shownHalfWidth();
        // Keeps the whole body in the frame that is shown. With a half stage of 400, a zoom of 2
        // and a width of 30, reach is 200 and half is 15, so x stays between constrainLeft + 215
        // and constrainLeft + 585.
        x = std::max<Float>(x, Map::constrainLeft + Main::STAGE_HCENTRE - reach + half);
        x = std::min<Float>(x, Map::constrainLeft + Main::STAGE_HCENTRE + reach - half);
        if (y + z < Map::constrainTop + height) y = Map::constrainTop + height;
    }

    if (Map::inTown == 0 && y + z > Main::STAGE_HEIGHT + Map::lockOnGrid(Map::screenLockedBottom, false) &&
        state != Sprites::STATE_WAIT_TO_RESPAWN) {
        Audio::playSound(Sounds::falling);
        die();
    }
    return false;
}

// Handles idle, jumping and whatever else has no case in update. Speeds and jumps are settled
// first, then Sprites::move applies them, so a jump moves the player in the frame it starts. A
// true result ends the frame early.
bool Player::updateFreeMovement() {
    isActivating();
    if (animIs("idle")) {
        if (ceilingAbove()) queue("crouch_idle", true);
        // Counts only while the idle animation shows, and sheathes the sword on reaching 1: from 3
        // it goes to 2, then to 1 and plays. That frame ends here, without moving.
        if (swordUnsheathed > 0 && --swordUnsheathed == 1) {
            play("swordsheath", false, true, 1);
            return true;
        }
    }
    moving(true);
    if (!Sprites::onGround(this)) {
        // Walking off a ledge: no jump impulse, sound or smoke.
        state = Sprites::STATE_JUMPING;
        updateAir();
        stepOntoLedge();
        // A cling has changed the state, so the jump, attack and move below must not run on it in
        // the same frame.
        if (canWallSlide()) return true;
    } else {
        updateGround();
        // Checked on the ground only, and only for the main player, since the experience counters
        // are shared by the class.
        if (Sprites::player.get() == this && PlayerProfile::xp >= PlayerProfile::targetXP &&
            !Conversation::inConversation) {
            // Past the last level the sequence would repeat for ever.
            const auto& p = *playerProfile;
            // The three levels are added up: 13 + 13 + 12 = 38 still starts the sequence, a sum of
            // 39 does not.
            if (p.level_life + p.level_strength + p.level_rock <= 38) {
                changeState(Sprites::STATE_LEVEL_UP);
                return true;
            }
        }
    }
    // Tests grounded, not contact in this frame, so a jump still works in the grace frames after
    // leaving the ground. Either a fresh press or one remembered by bufferJumpPress will do. When
    // any condition fails, the wall jump gets its turn.
    if (!disableJump && !ceilingAbove() && ((controller->A_DOWN && jumpReleased) || jumpPress > 0) && grounded > 0)
        changeState(Sprites::STATE_JUMPING);
    else
        canWallJump();
    canAttack();
    Sprites::move(this, RIDES_PLATFORMS);
    canAltAttack();
    if (canBomb()) return true;
    canGrapple();
    canDodge();
    canCopter();
    return false;
}

// Plays out the states that the player does not steer. It returns true in one case, when the walk
// out of town is over.
bool Player::updateScripted() {
    switch (state) {
        case Sprites::STATE_ACTIVATE_SWITCH:
            if (timerEnds()) changeState(Sprites::STATE_IDLE);
            // Closes a fifth of the gap per frame, so the player slows on arrival: 100 away gives
            // a vx of 20, and the 80 left then gives 16.
            vx = (targetX - x) / 5;
            vy = 0;
            Sprites::move(this, RIDES_PLATFORMS);
            break;
        case Sprites::STATE_LEVEL_COMPLETED:
            vy += weight;
            vx = (targetX - x) / 20;
            Sprites::move(this, RIDES_PLATFORMS);
            if (animCompleted()) {
                levelCompleted = true;
                visible = false;
            }
            break;
        case Sprites::STATE_ENTER_LEVEL:
            if (timer++ > 19) {
                vy += weight;
                Sprites::move(this, RIDES_PLATFORMS);
            }
            if (animCompleted()) changeState(Sprites::STATE_IDLE);
            break;
        case Sprites::STATE_ITEM_GET:
            if (animCompleted()) changeState(Sprites::STATE_IDLE);
            break;
        case Sprites::STATE_LEVEL_EXIT:
            // Two animations are queued, so the end of "pickup" must not count; the wait is for
            // "takeoff". Without a skeleton animIs is false, and the test for rig keeps the exit
            // from hanging.
            if ((!rig || animIs("takeoff")) && animCompleted()) {
                levelCompleted = true;
                Game::completed = true;
                visible = false;
            }
            break;
        case Sprites::STATE_IN_CONVERSATION:
            if (!Sprites::onGround(this)) {
                vy += weight;
                // A talk is no knock: a hero caught in the air by one is
                // drawn falling, not tumbling.
                if (hurtPose()) play("fall", true);
            } else {
                const std::string current = currentAnimation();
                // Any animation with "talk" in its name is left to play; others give way to idle
                // once the player stands.
                if (current != "idle" && current.find("talk") == std::string::npos) play("idle", true);
                vx *= 0.8;
            }
            vz *= 0.8;
            Sprites::move(this, RIDES_PLATFORMS);
            break;
        case Sprites::STATE_ENTER_TOWN:
            x += facing * runSpeed;
            if (timerEnds()) changeState(Sprites::STATE_IDLE);
            break;
        case Sprites::STATE_EXIT_TOWN:
            if (targetX != 0) x += facing * runSpeed;
            if (timerEnds()) {
                levelCompleted = true;
                return true;
            }
            break;
        case Sprites::STATE_REMOTE_CONTROL:
            vx = (targetX - x) / 5;
            vy = 0;
            Sprites::move(this, RIDES_PLATFORMS);
            break;
        case Sprites::STATE_AWAIT_CAMERA:
            // Time off screen does not count: the state ends after 30 updates with the player in
            // view, however long the camera takes to arrive.
            if (Sprites::onScreen(this) == 1) --timer;
            if (timer < 1) changeState(Sprites::STATE_IDLE);
            break;
        case Sprites::STATE_LEVEL_UP:
            // Asked for again each frame, so a strength level gained while the state runs shows on
            // the weapon.
            if (rig) rig->setSlotAttachment("playerWeapon", weaponName());
            if (timer < level_up_anim_add_UI) Game::shakeScreen(7, 0.1);
            ++timer;
            // An exact match on a timer that rises by one, so the panel is created once.
            if (timer == level_up_anim_add_UI)
                Game::levelup = std::make_shared<LevelUp>(std::static_pointer_cast<Player>(shared_from_this()));
            if (timer > level_up_anim_duration) {
                playerProfile->respawn();
                hudDamageUpdate(1);
                Game::resetCamScale();
                // If the experience still reaches the target after this, updateFreeMovement starts
                // the next level-up once the player is on the ground.
                changeState(Sprites::STATE_IDLE);
            }
            break;
        case Sprites::STATE_GOT_GIRAFFE:
            // target_vx holds an x position here, not a speed. A tenth of the gap is closed per
            // frame: from 0 toward 100 it goes to 10, then 19.
            x += (target_vx - x) / 10;
            if (timerEnds()) changeState(Sprites::STATE_GOT_GIRAFFE_RETURN);
            break;
        case Sprites::STATE_GOT_GIRAFFE_RETURN:
            if (++timer == 10) Game::resetCamScale();
            if (animCompleted()) {
                // Must come before changeState, which shows the giraffe only when it is not
                // disabled.
                disableGiraffe = false;
                changeState(Sprites::STATE_IDLE);
            }
            break;
        case Sprites::STATE_GET_HAT:
            if (animCompleted()) {
                Game::resetCamScale();
                changeState(Sprites::STATE_IDLE);
                if (Sprites::player.get() == this && rig) rig->setSlotAttachment("playerHat", hatName());
            }
            break;
        case Sprites::STATE_PLAYER_TOWN_WALK_TO:
            vx = std::cos(angle) * runSpeed;
            vz = std::sin(angle) * runSpeed;
            Sprites::move(this, RIDES_PLATFORMS);
            if (timerEnds()) {
                if (!Conversation::inConversation) {
                    changeState(Sprites::STATE_IDLE);
                } else {
                    changeState(Sprites::STATE_IN_CONVERSATION);
                    std::shared_ptr<GameObject> other;
                    // The first camera target turns to the second speaker, if there is one; any
                    // other player turns to the first camera target. With nobody to look at,
                    // facing stays as the walk left it.
                    if (!Map::cameraTargets.empty() && Map::cameraTargets.front().get() == this) {
                        if (Conversation::whoSay.size() > 1) other = Conversation::whoSay[1];
                    } else if (!Map::cameraTargets.empty()) {
                        other = Map::cameraTargets.front();
                    }
                    if (other) facing = other->x <= x ? -1 : 1;
                }
            }
            break;
        default:
            break;
    }
    return false;
}

// Moves the selection one step per press: each step clears the released flag of its direction, and
// updateEndOfFrame raises it when the direction is let go. Bomb or jump closes the panel.
void Player::updateInventory() {
    auto show = [this] {
        if (hud && inventory) hud->itemUpdate(inventory->getCurrentImage());
    };
    if (inventory) {
        if (leftHeld() && leftReleased) {
            inventory->changeItemCategory(-1);
            leftReleased = false;
            show();
        }
        if (rightHeld() && rightReleased) {
            inventory->changeItemCategory(1);
            rightReleased = false;
            show();
        }
        if (upHeld() && upReleased) {
            inventory->changeItem(-1);
            upReleased = false;
            show();
        }
        if (downHeld() && downReleased) {
            inventory->changeItem(1);
            downReleased = false;
            show();
        }
        inventory->update();
    }
    const bool item = controller->A_UP && bombReleased;
    if (item || (controller->A_DOWN && jumpReleased)) {
        if (inventory && inventory->selectedCategory == 1) {
            // A potion chosen in the panel is drunk at once; the selection
            // goes back to what it was.
            activateItem();
            // Category 1 is current here, so one step is asked for: +1 when the earlier category
            // was 2, -1 when it was 0, none when it was 1.
            if (inventory->selectedCategory < prevCategory) inventory->changeItemCategory(1);
            if (inventory->selectedCategory > prevCategory) inventory->changeItemCategory(-1);
            // A previous item used up meanwhile is no longer in its
            // category: the category's own selection stays current.
            const auto& items = inventory->categories[static_cast<std::size_t>(inventory->selectedCategory)].items;
            if (std::find(items.begin(), items.end(), prevItem) != items.end()) inventory->CURRENT_ITEM = prevItem;
            show();
        }
        // Spends the button that closed the panel. Otherwise updateFreeMovement would take the
        // same held press as a fresh jump on the next frame.
        if (item) bombReleased = false;
        else jumpReleased = false;
        changeState(Sprites::STATE_IDLE);
        play("backpack_packaway", false);
        queue("idle", true);
    }
    // Runs on while the panel is open: a player who opened it in the air keeps falling, and one on
    // the ground slides to a stop.
    vz *= 0.8;
    if (!Sprites::onGround(this)) vy += weight;
    else vx *= friction * 0.8;
    Sprites::move(this, RIDES_PLATFORMS);
}

// Turns two counters into particles, one count per call. It is called from updateEndOfFrame, so
// the counters stand still in frames that a handler has ended early.
void Player::playerEffects() {
    if (healingParticles > 0) {
        // One sparkle per count: a value of 10 gives ten sparkles over ten calls, each at a random
        // spot across the body's width.
        --healingParticles;
        auto sparkle = std::make_shared<PopUpParticle>(
            PopUpParticle::Params{.image = "white_square",
                                  .target = shared_from_this(),
                                  .yDist = -Utils::randomInt(height + 40),
                                  .layer = 5,
                                  .frames = 1,
                                  .scale = 3,
                                  .delay = 10,
                                  .timer = 10,
                                  .frameRate = 2,
                                  .xDist = static_cast<Int>(std::ceil(Utils::randomFloat(-width / 2.0, width / 2.0)))});
        Sprites::add(sparkle, true, false, x, y - height - 40, z);
    }
    if (giraffeLove > 0) {
        // A heart on every third count, tested before the count drops: starting from 10, hearts
        // appear at 9, 6 and 3.
        if (giraffeLove % 3 == 0) {
            auto heart = std::make_shared<Anim>(Anim::Params{.image = "heart",
                                                             .fade = 0.01,
                                                             .facing = facing,
                                                             .alpha = 1,
                                                             .layer = 4,
                                                             .vx = Utils::randomFloat(-1, 1),
                                                             .vy = -2,
                                                             .alignment = 48,
                                                             .scaleIn = true,
                                                             .scale = 0.5});
            Sprites::add(heart, true, false, x + Utils::randomFloat(-20, 20), y - Utils::randomInt(height), z + 5);
        }
        --giraffeLove;
    }
}
