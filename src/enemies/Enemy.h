#pragma once

#include <memory>
#include <optional>
#include <string>

#include "effects/FloorMark.h"
#include "world/GameObject.h"

class ControlInstruction;
class PathNode;

// The walking melee enemy of the side-view levels and the base of its nine
// regional kinds. It patrols or stands, notices a player it can see ahead,
// chases it (straight, or along the path nodes when the level has a path
// finder), competes for one of the two fighting places beside its target
// (the attacker slots, which live on the target), winds up and strikes, is
// dazed or thrown back when hit, panics while burning and gives up when it
// loses its target. Fighting enemies join the camera's targets.
//
// `update` runs the work of the state the frame began in; a transition that
// ends the frame skips the bump, the base update and the fall-out test.
class Enemy : public GameObject {
public:
    // Sighting ranges and the distances of the fight, in pixels.
    static constexpr Float SIGHT_PATROLLING = 400;
    static constexpr Float SIGHT_IDLE = 560;
    static constexpr Float SIGHT_LOST = 400;
    static constexpr Float SIGHT_HEIGHT = 160;
    static constexpr Float CHASE_SEARCH_RANGE = 10000;
    static constexpr Int OUT_OF_SIGHT_FRAMES = 89;
    static constexpr Float MAX_FALL_SPEED = 18;

    // How a kind picks its skin: the random deer skin, a fixed one, or the
    // skeleton's own.
    enum class Skin { RandomDeer, Fixed, Own };

    // What sets one kind of enemy apart, a row of the kinds' table: its
    // object type and image, its skeleton and skin (the name only for a
    // fixed one), its box, health and strike power, the gravity it falls
    // with, the multiplier of its speeds, the reach of its strike, whether a
    // normal hit breaks its wind-up and whether an up-thrust throws it.
    struct Kind {
        Int type;
        const char* image;
        const char* skeleton;
        Skin skin;
        const char* skinName;
        Int width, height;
        Float hp, damage, weight, moveSpeed;
        Int range;
        bool breakAnticipation, canBeUpThrusted;
    };

    Enemy();

    // While fighting: 1 advance, 0 hold, -1 back off (relative to facing).
    Int moveDirection = 0;
    // Multiplies every walking and running speed.
    Float moveSpeed = 1.0;
    // Whether a normal hit interrupts the wind-up.
    bool breakAnticipation = true;
    // Frames without sight of the target while chasing without a finder.
    Int outOfSightTimer = 0;
    // The prompt a big kind shows over itself while winding up.
    std::shared_ptr<ControlInstruction> controlinstruction;
    // The floor mark's image is this wide at scale 1.
    static constexpr Float SHADOW_WIDTH = FloorMark::SHADOW_WIDTH;
    // The wind-up under way is a big kind's, whose blow knocks the player
    // back: the floor it will cover is marked and a grunt is heard.
    bool heavyWindUp = false;
    // The floor a big kind's blow will cover is marked now.
    bool strikeMarked() const;
    // While chasing with a path finder: the node walked to, and the node
    // nearest the main player.
    std::shared_ptr<PathNode> targetNode;
    std::shared_ptr<PathNode> playerNode;

    void start() override;
    bool hit(Float damage = 1, Int attackType = 0, std::shared_ptr<GameObject> attacker = nullptr,
             Int direction = 0) override;
    void die() override;
    void horizontalCollision(Int direction, bool gap) override;
    void verticalCollision(Int direction) override;
    void changeState(Int newState, bool extra = false) override;
    void update() override;
    void clear() override;
    // A big kind's wind-up marks, under the enemy, the floor its blow will
    // cover.
    void draw(Float r = 1, Float g = 1, Float b = 1) override;
    void linkageTrigger(const std::shared_ptr<GameObject>& source) override;
    // Every change of target gives up the attacker slots held on the old one.
    void newTarget(const std::shared_ptr<GameObject>& t) override;

    // The look and the editor properties; kinds replace it.
    virtual void enemyStart();
    // Passes the current target to the linked enemies (one step deep).
    virtual void alertOthers();
    virtual void alert(const std::shared_ptr<GameObject>& t);
    // Entry actions of the states; the big kinds replace it.
    virtual void enemyChangeState(Int newState, bool extra);
    // The death burst; the big kinds replace it.
    virtual void enemyDie();
    // The reaction to a hit, before the damage is applied.
    virtual void enemyHit(Float damage, Int attackType, const std::shared_ptr<GameObject>& attacker);

protected:
    // A kind: the plain enemy's construction, then the kind's row.
    explicit Enemy(const Kind& kind);

    // The shared start of every kind: its skeleton and skin, the mixes, the
    // properties and the facing from the cell's flag.
    void startAs(const Kind& kind);
    // The big kinds' entry actions; the strike deals `power` as a knock-back.
    void bigEnemyChangeState(Int newState, Float power);
    // The death burst; the big kinds' particles are 1.5 times larger.
    void burst(Float scale);

private:
    // What the entry actions of the two sizes of kind differ in.
    struct Moves {
        Int windUp;
        Int daze;
        Int attackType;
        Float jumpSpeed;
        // A prompt over the wind-up and a shake with the strike.
        bool big;
    };
    static const Moves SMALL_MOVES;
    static const Moves BIG_MOVES;

    void becomes(const Kind& kind);
    void entryActions(Int newState, const Moves& moves, Float power);

    // The work of each state; false when the transition ends the frame.
    bool updateState();
    bool updateIdle();
    void updatePatrolling();
    bool updateChasing();
    bool updateChasingAlongPath();
    bool updateCombatMode();
    void updateAnticipation();
    void updateAttacking();
    bool updateAwaitCombat();
    void updateDazed();
    void updateThrownBack();
    void updateRecover();
    void updatePanic();
    void updateJumping();
    void updateLost();
    void bump();

    void wallInChase(bool gap);
    void wallInCombat(Int direction, bool gap);

    bool usableTarget() const;
    bool sighting(Float range, bool lost = false);
    void notice(const std::shared_ptr<GameObject>& t);
    void popUp(const std::string& image);
    void faceTarget(Float k);
    void walkingEase();
    void gravity();
    // One movement step, with the platform check unless asked otherwise.
    void step(bool platformCheck = true);
    void releaseSlots(bool camera);
    // Frees the slots of `holder` that hold this enemy; true when one did.
    bool releaseSlotsOn(GameObject& holder) const;
    bool claimSlot();
    void leaveCamera();
    void giveUp();
    bool holdsSlot() const;
    bool patrols() const;
    bool canSeeTarget() const;
    void strike(Int attackType, Float power);
    void play(const std::string& animation, bool loop = true, bool restart = false);
    // "walking" or "running" by speed, or `still` below half a pixel.
    void playBySpeed(const std::string& still);
    bool solidAhead(Int columns, Int rows) const;
    std::optional<std::string> property(const std::string& key) const;
};
