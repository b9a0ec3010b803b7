#pragma once

#include <memory>
#include <string>
#include <vector>

#include "world/GameObject.h"

class Bomb;
class CatKey;
class Controller;
class Giraffe;
class GrapplePoint;
class HUD;
class Inventory;
class InventoryItem;
class MapFollower;
class PlayerProfile;
class Rock;
class SimpleDrawTriangle;

// The controllable hero. One per active controller, at most two, created by
// the level's entrance. An integer state machine over the shared state codes:
// changeState runs a state's entry actions, update its per-frame behaviour
// and then the common end of the frame. The body's movement, the sword and
// the rock, item use, damage and the two-player respawn each live in their
// own source file (PlayerMovement, PlayerCombat, PlayerItems, PlayerDamage,
// PlayerDraw).
class Player : public GameObject {
public:
    // Drawn by no layer pass: the level screen draws each player itself.
    static constexpr Int LAYER = -999;
    // The player's movement steps ride solid objects (platforms, moving
    // platforms): the platform check of Sprites::move is on.
    static constexpr Int RIDES_PLATFORMS = 1;

    // The live players in the order their start ran; entry 0 is the first
    // player of the level.
    static std::vector<std::shared_ptr<Player>> players;
    // Height of the hand-hold above the feet while riding a zip line.
    static Int zipDistance;
    // The escort follower made by start while an escort quest runs.
    static std::shared_ptr<GameObject> hasFollower;

    // Called by the entrance objects only. A missing controller gives an idle
    // one; a missing profile a fresh one.
    explicit Player(std::string rigName = "player", std::shared_ptr<Controller> controller = nullptr, Int team = 3,
                    std::shared_ptr<PlayerProfile> playerProfile = nullptr);

    Int level_up_anim_add_UI = 150;
    Int level_up_anim_duration = 240;
    std::shared_ptr<Inventory> inventory;
    bool disableAttack = false;
    bool disableCopter = false;
    bool disableRock = false;
    bool disableBomb = false;
    bool disableInventory = false;
    bool disableGiraffe = false;
    bool disableJump = false;
    Float runSpeed = 6.25;
    Int jumpHeight = 13;
    // Frames the drawn sword stays out after a swing.
    Int swordUnsheathed = 0;
    Float wallSlideFrictionUpwards = 0.7;
    Float wallSlideFrictionDownwards = 0.4;
    Int wallSlideMaxDownwardsSpeed = 13;
    Float wallSlideInitialFriction = 0.5;
    // Frames after leaving the ground in which a jump is still accepted.
    Int extraAirTime = 6;
    Int combo = 1;
    Int comboTimer = 0;
    bool levelCompleted = false;
    Int wallDistance = 10;
    // Each is set again only in a frame in which its input is up, so a held
    // button acts once.
    bool jumpReleased = true;
    bool attackReleased = true;
    bool bombReleased = true;
    bool altAttackReleased = true;
    bool leftReleased = true, rightReleased = true, downReleased = true, upReleased = true;
    bool dodgeReleased = true;
    Int swingDelay = 0;
    Int vineDelay = 0;
    Int dodgeDelay = 0;
    Int healingParticles = 0;
    Int giraffeLove = 0;
    // The potions that last: an invincibility potion keeps every blow off
    // for INVINCIBLE_POTION_FRAMES; the double damage and double experience
    // potions double the sword's blows and the experience taken for
    // BOOST_POTION_FRAMES. Frames left of each boost.
    static constexpr Int INVINCIBLE_POTION_FRAMES = 600;
    static constexpr Int BOOST_POTION_FRAMES = 1800;
    Int doubleDamageFrames = 0;
    Int doubleXpFrames = 0;
    // Read every frame; swapped by the input hub when a pad comes or goes.
    std::shared_ptr<Controller> controller;
    std::shared_ptr<PlayerProfile> playerProfile;
    std::shared_ptr<HUD> hud;
    std::shared_ptr<Giraffe> giraffe;
    std::shared_ptr<SimpleDrawTriangle> stretchNeck;
    std::shared_ptr<CatKey> hasCat;
    std::shared_ptr<Rock> rock;
    std::string rigName;
    Int defaultHeight = 75;
    Int defaultWidth = 30;
    bool wallSlide = false;
    Int heartWarningCounter = 0;
    Int IMAGE_GIRAFFE_HEAD_BITE = -1;
    Int IMAGE_GIRAFFE_HEAD_COPTER = -1;
    Int IMAGE_GIRAFFE_HEAD_SWIM = -1;
    Int copterFrame = 0;
    Float giraffeHeadScale = 0.01;
    Float angle = 0;
    // The grapple anchor (also where scripted states lead the player).
    Float targetX = 0, targetY = 0;
    Float aim = 0;
    bool holdInAir = false;
    std::shared_ptr<GameObject> zipTrack;
    Float swimBob = 0;
    Float swimSpeed = 0;
    Float swimMoveSpeed = 12.0;
    // The leap out of water. A jump pressed while swimming is kept for
    // LEAP_PRESS_FRAMES; with it, a swimmer in the top row of open water
    // (`leaping`) rises straight out at the jump speed. After leaving the
    // water, for `leapGrace` frames a press of jump is the leap's own jump,
    // so that a press at the surface never turns the leap into a glide.
    static constexpr Int LEAP_PRESS_FRAMES = 12;
    // The jump buffer: a fresh press of jump in the air (which may start a
    // glide) is kept for JUMP_BUFFER_FRAMES while the button stays down, and
    // a landing within them jumps, though the button is still held, and so
    // does clinging to a wall within them (a wall jump); let go before, it
    // lapses (the wall still has it: wallPress). Frames left of it.
    static constexpr Int JUMP_BUFFER_FRAMES = 12;
    // Frames a dodge lasts, from the press to the stand.
    static constexpr Int DODGE_FRAMES = 35;
    Int jumpPress = 0;
    // The wall's memory of a tap: a fresh press of jump in the air let go
    // while the jump buffer still held it is kept for the wall, and clinging
    // to a wall up to WALL_PRESS_FRAMES frames after the tap's last held
    // frame leaps off it (a player taps jump as it reaches the wall and does
    // not hold it until the cling). The ground does not read it, touching
    // the ground forgets it, and a leap spends it. Frames left of it.
    static constexpr Int WALL_PRESS_FRAMES = 10;
    Int wallPress = 0;
    // The activate press: a fresh press of the activate input is kept for
    // ACTIVATE_BUFFER_FRAMES, in any state, so a tap made while the player
    // is busy (a sword swing, a landing) still reaches the thing it stands
    // at (a chest, a lever, a toaster, a console) once it is free. A thing that answers the press takes it
    // (takeActivation): a key still held is not taken again until let go.
    // A press the player was free to use on the ground lapses after
    // ACTIVATE_OFFER_FRAMES of it that nothing took: a tap made while
    // walking does not pull a lever walked past half a second later.
    static constexpr Int ACTIVATE_BUFFER_FRAMES = 30;
    static constexpr Int ACTIVATE_OFFER_FRAMES = 6;
    Int activatePress = 0;
    Int activateOffer = 0;
    bool activateWasDown = false;
    bool activateTaken = false;
    Int leapPress = 0;
    bool leaping = false;
    Int leapGrace = 0;
    // The vine held, and after the jump off it the vine let go of: that one
    // catches the player again only once it has landed, taken hold of
    // something else or gone clear of the rope (forgetVineLetGo).
    std::shared_ptr<GameObject> vine;
    std::shared_ptr<Player> otherPlayer;
    bool stayWithinCamera = true;
    std::shared_ptr<GrapplePoint> closestGrapple;
    Int runCount = 0;
    Int bombCharge = 0;
    Int attackLength = 0;
    bool prevAttackOnGround = false;
    Int prevCategory = 0;
    std::shared_ptr<InventoryItem> prevItem;
    Int respawnTimer = 0;
    bool criticalStrike = false;
    std::shared_ptr<MapFollower> townRock;

    void start() override;
    bool hit(Float damage = 1, Int attackType = 0, std::shared_ptr<GameObject> attacker = nullptr,
             Int direction = 0) override;
    void die() override;
    void horizontalCollision(Int direction, bool keepMoving) override;
    void verticalCollision(Int direction) override;
    void changeState(Int newState, bool option = false) override;
    void update() override;
    void enterWater() override;
    void exitWater() override;
    void clear() override;
    void draw(Float r = 1, Float g = 1, Float b = 1) override;

    virtual bool chanceToCritical();
    virtual void updateMods();
    virtual bool isActivating();
    // The activate input is down now (the right shoulder or trigger, or up
    // or down on a keyboard while no pad is in use).
    bool activateDown() const;
    // A thing answered the activate press: it is spent.
    void takeActivation();
    void trackActivatePress();
    virtual void getCoin(Int amount);
    virtual void getExp(Int amount);
    // The sword's hit and kill callbacks.
    virtual void sleep(const std::shared_ptr<GameObject>& target);
    virtual void kill(const std::shared_ptr<GameObject>& target);
    virtual void dashMe() {}
    virtual void canDodge();
    // Turns the player to the nearest big foe winding up a blow at it, if any.
    void faceHeavyBlow();
    virtual void canCopter();
    virtual void canGrapple();
    virtual bool canWallSlide();
    // A jump pressed in the air beside a wall, with a free tile under the
    // feet, kicks off it (a jump from the floor meets a wall lower than a
    // wall slide starts). True when it kicked.
    bool canWallJump();
    // The corner help: an airborne body moving toward a ledge whose top is
    // at most LEDGE_STEP_MARGIN pixels above its feet, with room for the
    // body over it, is set onto that top instead of being stopped by its
    // side. Called just before an airborne move; true when it lifted.
    bool stepOntoLedge();
    static constexpr Int LEDGE_STEP_MARGIN = 20;
    // Whether the corner help acts. The route search's own simulation turns
    // it off, so the routes it proves never rest on a lift onto a lip that a
    // body arriving a little lower or later in play would not get.
    bool cornerHelp = true;
    virtual void moving(bool animate = true);
    virtual bool canAttack();
    virtual bool canBomb();
    virtual void activateItem();
    virtual void canAltAttack();

    // "Weapon0004" for strength level 3, "Hat0010" for health level 9.
    std::string weaponName() const;
    std::string hatName() const;

private:
    // Per-frame behaviour of the states; each returns true when the update
    // ends there (the common end of the frame is skipped).
    bool updateFreeMovement();
    void updateAir();
    void updateGround();
    bool updateWallSlide();
    bool updateWallJump();
    bool updateCopter();
    void updateSwing();
    void updateZipLine();
    void updateVine();
    void forgetVineLetGo();
    void updateSwimming();
    void updateDodge();
    void updateInventory();
    void updateAttacking();
    void updateDazed();
    void updateThrownBack();
    void updateRecover();
    void updateStayDown();
    void updateEaten();
    bool updateWaitToRespawn();
    bool updateScripted();
    bool updateEndOfFrame();
    // Keeps a fresh press of jump made in the air for the jump buffer.
    void bufferJumpPress();

    void enterAttacking();
    void swingImpact(Float px, Float py, Int attackType = 0, Int impactHeight = -1, Float power = -1);
    void perks(const std::shared_ptr<GameObject>& target);
    void runningSmoke(Int smokeFacing, Int smokeLayer = 4);
    void burst();
    void playerEffects();

    // Half the width of the world the zoomed camera shows: a player who is a
    // camera target is kept inside that frame, not the unzoomed stage.
    static Float shownHalfWidth();
    // Input, with the dead zone of 0.2.
    bool leftHeld() const;
    bool rightHeld() const;
    bool upHeld() const;
    bool downHeld() const;
    // The state timer's countdown: lowers it and tells whether the value
    // before was below 2.
    bool timerEnds();
    // The cell one row above the feet blocks.
    bool ceilingAbove() const;
    // The way the body goes sideways: its horizontal speed's, else the held
    // direction's; 0 when neither.
    Int headingDirection() const;
    // The top of a step within `reach` pixels ahead of the body's front edge
    // in `direction` that the corner help sets the body onto, or -1.
    Float ledgeStepTop(Int direction, Float reach) const;
    // The swimmer's middle, or the point `reach` pixels over it, is in the
    // top row of water with open air over it.
    bool atSurface(Float reach = 0) const;
    bool animIs(const std::string& name) const;
    // Drawn in the pose of a knock: thrown back, or getting up from it.
    bool hurtPose() const;
    void play(const std::string& name, bool loop, bool restart = false, Int track = 0);
    void queue(const std::string& name, bool loop, Int track = 0);
    bool animCompleted() const;
    std::string currentAnimation() const;
    void hideGiraffe();
    void hudDamageUpdate(Int kind = -1);
    // Adds a bomb thrown from the player's middle (bigger in towns).
    void throwBomb(const std::shared_ptr<Bomb>& bomb);
    // The heal display, the potion sign and the healing sparkles.
    void potionEffect();
};
