#pragma once

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "skeletal/runtime/Rig.h"
#include "world/GameObject.h"

class ControlInstruction;
class PathNode;
class Player;

// The guide of the tutorial level (type 25): a grown-up on the player's team
// who walks ahead along named path nodes, waits for the player, shows
// control prompts, switches the player's abilities on one by one, fights the
// linked blobs beside the player and is finally carried off by the villain.
//
// One class over three files: the body, its states and path following
// (Tutorialfather.cpp), the script of tutorial steps with the player set-up,
// prompts and refills (TutorialfatherScript.cpp), and its fighting
// (TutorialfatherCombat.cpp). Dialogue scripts reach it as speaker "father".
class Tutorialfather : public GameObject {
public:
    // Reach within which a path node counts as under the guide: |0.7 x width|.
    static constexpr Float NODE_REACH_FACTOR = 0.7;
    // Within this distance of its target the guide walks straight to the
    // walk's end node instead of the nearest node.
    static constexpr Float DIRECT_WALK_DISTANCE = 320;
    // A blob this close in height stands on the guide's own floor: the guide
    // walks straight at it in a fight.
    static constexpr Float SAME_FLOOR = 80;
    // The prompt rides this far above the player's feet.
    static constexpr Int PROMPT_HEIGHT = 160;
    // A body resting on a floor stands this far above the cell edge on which
    // path nodes are placed.
    static constexpr Float REST_GAP = 1;
    static constexpr Int SKELETON_SCALE_TOWN = 1;
    static constexpr Float SKELETON_SCALE_LEVEL = 0.6;
    // Gravity adds no more speed once the guide falls this fast.
    static constexpr Float MAX_FALL_SPEED = 18;

    Tutorialfather();

    Float moveSpeed = 1.0;
    Int healingParticles = 0;
    std::shared_ptr<PathNode> targetNode;
    std::shared_ptr<PathNode> playerNode;
    bool initPlayer = false;
    bool initPlayer2 = false;
    Int bombRestock = 0;
    std::shared_ptr<ControlInstruction> controlinstruction;
    bool showInstruction = false;
    std::vector<std::shared_ptr<GameObject>> blobLinkages;
    std::vector<std::shared_ptr<GameObject>> blockLinkages;
    Int tutorialPosition = 0;
    Int attackLength = 0;
    bool prevAttackOnGround = false;
    Int combo = 1;
    Int prevState = 0;

    // The guide that started last; reset with the level.
    static std::shared_ptr<Tutorialfather> _instance;
    static std::shared_ptr<Tutorialfather> getInstance() { return _instance; }

    // The skeleton's cross-fades: 179 (from, to, seconds) triples in order.
    static std::vector<Rig::Mix> crossFades();

    void start() override;
    bool hit(Float damage = 1, Int attackType = 0, std::shared_ptr<GameObject> attacker = nullptr,
             Int direction = 0) override;
    void die() override;
    void horizontalCollision(Int direction, bool keepMoving) override;
    void verticalCollision(Int direction) override;
    void changeState(Int newState, bool option = true) override;
    void update() override;
    void clear() override;
    void linkageTrigger(const std::shared_ptr<GameObject>& source) override;

    virtual void enemyStart();
    virtual void enemyChangeState(Int newState, bool option = true);
    virtual void enemyDie();
    virtual void enemyHit(Int attackType, const std::shared_ptr<GameObject>& attacker, Float damage);
    // The hit boxes' callbacks: a blow that leaves the victim alive, a kill.
    virtual void sleep(const std::shared_ptr<GameObject>& victim);
    virtual void kill(const std::shared_ptr<GameObject>& victim);

    // The node after `from` on its stored route to `destination`; null when
    // there is no destination or no such route of at least two nodes.
    static std::shared_ptr<PathNode> nextOnRoute(const PathNode& from, const PathNode* destination);

    // ---- body (Tutorialfather.cpp) ------------------------------------------
    // Per-state behaviour; each returns true when the whole frame ends there.
    bool updateChasing();
    bool updateJumping();
    void updateIdle();
    void updatePanic();
    void updateTaunt();
    // Node stepping, the null fallback, the node mark, the 5 px facing rule
    // and the walk easing; false when there is no node to walk to.
    // Faces `o` (5 px either side count as straight ahead) and eases into a
    // walk toward it, whatever the path nodes say.
    void walkStraightAt(const GameObject& o);
    bool steerAlongPath();
    void walkEasing(Float speed);
    void gravity();
    void leash(Float across, Float upDown);
    void airborneAnimation();
    bool onGround() const;
    // A point (a node's or target's y) is level with the guide's feet or
    // higher, allowing for the resting gap.
    bool levelOrHigher(Float pointY) const;
    void play(const std::string& animation, bool loop);
    void queue(const std::string& animation, bool loop);
    std::string currentAnimation() const;
    void releaseTargetSlots();

    // ---- script (TutorialfatherScript.cpp) -----------------------------------
    void setUpPlayers();
    void runStep();
    void bombLesson(Player& player);
    void keepPromptOverPlayer();
    void fightHealthRule();
    void emitHealingParticles();
    void tidyLinkedLists();
    void refillItem();
    void showPrompt(const std::string& action);
    // The prompt for this action, in place of one for another.
    void showOnly(const std::string& action);
    // Sets both the walk's end node and the target, and starts walking;
    // false (the step waits) when the level has no node of that name. The
    // objects the level links to that node are triggered as the guide sets
    // off: the gate on his way opens for him and the player he has waited
    // for, and not before.
    bool walkTo(const std::string& name);
    // A placed path node by name; a missing one is traced once.
    std::shared_ptr<PathNode> namedNode(const std::string& name);
    void startTalk(const std::string& script, Float px, Float py);

    // ---- combat (TutorialfatherCombat.cpp) -----------------------------------
    bool updateCombatMode();
    void startAttack();
    void updateAttacking();
    void updateAnticipation();
    void updateDazed();
    void updateThrownBack();
    void updateRecover();
    void blow(Int attackType, bool forward);

private:
    std::set<std::string> missingTraced_;
};
