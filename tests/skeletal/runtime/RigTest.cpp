/*
 * Tests the whole life of a Rig: loading, stepping, placing, animation, mixing, skins, listeners,
 * sharing and release. A Rig takes its position, facing and rotation from an owner object,
 * advances its animation state by one step per update, and draws through its renderer onto the
 * common canvas. Rigs of one skeleton and scale share atlas and skeleton data, while pose and mix
 * data belong to each Rig. Canvas, slow motion, assets and trace messages are global, so the tests
 * clear or reset them before comparing results.
 */
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "platform/Bitmap.h"
#include "skeletal/SkeletalTestSupport.h"
#include "skeletal/data/AtlasPage.h"
#include "skeletal/data/Atlas.h"
#include "skeletal/data/SkeletonData.h"
#include "skeletal/runtime/AnimationState.h"
#include "skeletal/runtime/AnimationStateData.h"
#include "skeletal/runtime/Animation.h"
#include "skeletal/runtime/BitmapDataTextureLoader.h"
#include "skeletal/runtime/Rig.h"
#include "skeletal/runtime/RigKind.h"
#include "skeletal/runtime/Skeleton.h"
#include "skeletal/runtime/SkeletonAnimation.h"
#include "skeletal/runtime/Slot.h"
#include "skeletal/runtime/TrackEntry.h"
#include "skeletal/runtime/RigFixture.h"
#include "support/SameCommands.h"
#include "world/GameObject.h"

namespace {
constexpr Float PI = 3.141592653589793;

// The fixture holds the owner because a Rig refers to it weakly; without this member the owner
// would be gone before the first update.
class RigTest : public RigFixture {
protected:
    std::shared_ptr<GameObject> owner = std::make_shared<GameObject>();

    // The third argument is the scale, and the last names the looping animation that construction
    // starts.
    std::shared_ptr<Rig> hero(const std::string& animation = "normal") {
        return std::make_shared<Rig>("hero", owner, 1.0, animation);
    }
    // Needs an entry on the track, since the pointer is followed without a check.
    static Float trackTime(const Rig& rig, Int track = 0) { return rig.state->getCurrent(track)->time; }
};
}  // namespace

TEST_F(RigTest, ConstructionLoadsPlaysOneStepAndSizesTheOwner) {
    owner->x = 300;
    owner->y = 200;
    owner->z = 7;
    auto rig = hero();
    EXPECT_EQ(rig->currentAnimation(), "normal");
    EXPECT_TRUE(rig->state->getCurrent(0)->loop);
    // Construction already runs one step, so a new Rig stands at 0.016 seconds and not at 0. Later
    // tests count from there.
    EXPECT_NEAR(trackTime(*rig), 0.016, 1e-12);
    EXPECT_EQ(rig->renderer->x, 300);
    // The drawing height is the owner's y plus its z: 200 + 7 = 207.
    EXPECT_EQ(rig->renderer->y, 207);
    EXPECT_EQ(rig->renderer->canvas, Main::CANVAS);
    EXPECT_EQ(rig->skeleton, rig->renderer->skeleton);
    ASSERT_NE(rig->root_, nullptr);
    EXPECT_EQ(owner->frameWidth, 100);
    EXPECT_EQ(owner->frameHeight, 151);
    EXPECT_FALSE(rig->disabled);
    EXPECT_EQ(rig->speed, 1.0);

    // One heading, then a line per animation with its length in frames at 60 per second, rounded
    // up. A walk of 2 seconds gives 120.
    std::vector<std::string> expected = {"=========================================== ==== RIG OBJECT:   hero"};
    for (const auto& a : rig->skeletonData->animations)
        expected.push_back("hero  " + a->name + "  " + std::to_string(static_cast<int>(std::ceil(a->duration * 60))));
    EXPECT_EQ(messages(), expected);
    // The heading plus four animations. The fixed numbers here and below keep the check from
    // resting only on a list built from the same data.
    EXPECT_EQ(expected.size(), 5u);
    EXPECT_NE(std::find(expected.begin(), expected.end(), "hero  walk  120"), expected.end());
    EXPECT_NE(std::find(expected.begin(), expected.end(), "hero  idle  0"), expected.end());

    // Its two regions, on one page: one command of two quads.
    rig->draw();
    ASSERT_EQ(Main::CANVAS->graphics.commands().size(), 1u);
    EXPECT_EQ(Main::CANVAS->graphics.commands()[0].vertices.size(), 8u);
}

// An absent file, an unknown animation and a null owner each throw from the constructor, with a
// message that names the cause.
TEST_F(RigTest, MissingFilesAndNamesStopConstruction) {
    EXPECT_SKELETAL_ERROR(Rig("nobody", owner), "Skeleton asset not found: art/sprites/animated/nobody.atlas");
    EXPECT_EXCEPTION_MSG(Rig("hero", owner, 1.0, "dance"), "Animation not found: dance");
    EXPECT_EXCEPTION_MSG(Rig("hero", nullptr), "gameobject cannot be null.");
}

TEST_F(RigTest, StepLengthFollowsSpeedAndSlowMotion) {
    struct Case {
        Float speed;
        Int slowMo;
        Float step;
    };
    // A step is 0.016 times the speed, halved while slow motion is above zero. Its size does not
    // matter: 5 halves just as 1 does, and -1 has no effect.
    const Case cases[] = {{1, 0, 0.016}, {2, 0, 0.032}, {2, 1, 0.016}, {1, 5, 0.008}, {1, -1, 0.016}};
    for (const auto& c : cases) {
        auto rig = hero();
        rig->speed = c.speed;
        Game::slowMo = c.slowMo;
        Float before = trackTime(*rig);
        rig->step();
        EXPECT_NEAR(trackTime(*rig) - before, c.step, 1e-12) << c.speed << " " << c.slowMo;
        // Slow motion is a global value and construction takes a step too, so it is reset before
        // the next Rig is made.
        Game::slowMo = 0;
    }
}

TEST_F(RigTest, UpdatePlacesTheSkeletonFromTheOwnerFacingAndCamera) {
    // The idle animation has a length of 0, so stepping it does not change the pose between the
    // checks.
    auto rig = hero("idle");
    owner->x = 500;
    owner->y = 300;
    owner->z = 4;
    owner->ho = 20;
    owner->vo = -6;
    owner->facing = -1;
    owner->rotation = PI / 4;
    Map::cameraLeft = 100;
    Map::cameraTop = 50;
    rig->update();
    // The owner's x less the camera, with the horizontal offset negated when facing left: 500 -
    // 100 - 20 = 380.
    EXPECT_DOUBLE_EQ(rig->renderer->x, 380);
    EXPECT_DOUBLE_EQ(rig->renderer->y, 300 - 6 - 50 + 4);
    EXPECT_TRUE(rig->skeleton->flipX);
    EXPECT_FALSE(rig->skeleton->flipY);
    // A quarter of PI is 45 degrees, and facing left turns it the other way, because the skeleton
    // is mirrored as well.
    EXPECT_NEAR(rig->root_->rotation, -45, 1e-9);

    owner->facing = 1;
    owner->yFacing = -1;
    rig->update();
    // Facing right adds the offset again: 500 - 100 + 20 = 420.
    EXPECT_DOUBLE_EQ(rig->renderer->x, 420);
    EXPECT_FALSE(rig->skeleton->flipX);
    EXPECT_TRUE(rig->skeleton->flipY);
    // The vertical facing flips the skeleton but leaves the sign of the rotation alone.
    EXPECT_NEAR(rig->root_->rotation, 45, 1e-9);

    // The bone positions on the canvas follow.
    auto hip = rig->getBonePosition("hip");
    // Stops the test before an empty result is dereferenced.
    ASSERT_TRUE(hip.has_value());
    EXPECT_NEAR(hip->x, rig->renderer->x + rig->skeleton->findBone(std::string("hip"))->worldX, 1e-9);
    EXPECT_FALSE(rig->getBonePosition("tail").has_value());
}

TEST_F(RigTest, RotationAndPositionOperations) {
    auto rig = hero("idle");
    rig->rotate("root", PI / 2);
    // The Rig's interface takes radians while the bone stores degrees, so PI / 2 is kept as 90.
    EXPECT_NEAR(rig->root_->rotation, 90, 1e-9);
    EXPECT_NEAR(rig->getRotation("root"), PI / 2, 1e-12);
    rig->rotate("hand", -PI);
    // The angle comes back as it was given; -PI is not folded into PI.
    EXPECT_NEAR(rig->getRotation("hand"), -PI, 1e-12);
    rig->rotate("tail", 1);  // no such bone: nothing happens
    // An unknown bone reads as 0, which a caller cannot tell from a bone that is not turned.
    EXPECT_EQ(rig->getRotation("tail"), 0);

    rig->setPosition(12, 34);
    EXPECT_EQ(rig->renderer->x, 12);
    EXPECT_EQ(rig->renderer->y, 34);
    rig->setBonePosition("hip", {5, 6});
    EXPECT_EQ(rig->skeleton->findBone(std::string("hip"))->x, 5);
    rig->setBonePosition("tail", {5, 6});
    // Without a bone name both turn and move the root.
    rig->rotate(PI / 4);
    EXPECT_NEAR(rig->root_->rotation, 45, 1e-9);
    rig->setBonePosition({7, 8});
    EXPECT_EQ(rig->root_->x, 7);
    EXPECT_EQ(rig->root_->y, 8);
    // Root position and rotation go back to zero so that the hip's place depends on its own x and
    // the renderer's alone.
    rig->setBonePosition({0, 0});
    rig->rotate("root", 0);
    // The new local values have to pass through a step before the canvas position is read.
    rig->step();
    auto hip = rig->getBonePosition("hip");
    // Renderer x 12 plus the hip's local x 5 gives 17, so the idle step has not overwritten the
    // position set by hand.
    EXPECT_NEAR(hip->x, 12 + 5, 1e-9);
}

TEST_F(RigTest, SkeletonWithoutRootSkipsTheRootRotationAndTracesOnce) {
    auto rig = std::make_shared<Rig>("rootless", owner);
    EXPECT_EQ(rig->root_, nullptr);
    EXPECT_EQ(owner->frameWidth, 0);
    // Drops the messages of construction, so that just those of the two updates are compared.
    traces.clear();
    owner->rotation = 1;
    rig->update();
    rig->update();
    // Two updates leave a single message: the missing root is reported once, not per frame.
    EXPECT_EQ(messages(), std::vector<std::string>{"skeleton rootless has no bone named root; its root rotation is skipped"});
    // One step from construction and one from each update: 0.048 seconds. The missing root does
    // not stop the animation.
    EXPECT_NEAR(trackTime(*rig), 3 * 0.016, 1e-12);
}

TEST_F(RigTest, AnimPlaysUnlessShownAndQueues) {
    auto rig = hero();
    auto first = rig->state->getCurrent(0);
    rig->anim("normal", true);
    // Asking for the animation already shown keeps its entry and so its time; otherwise a call per
    // frame would hold it at its start.
    EXPECT_EQ(rig->state->getCurrent(0), first);
    rig->anim("normal", true, true);
    // The third argument forces a restart, which makes a new entry at time 0.
    EXPECT_NE(rig->state->getCurrent(0), first);
    EXPECT_EQ(trackTime(*rig), 0);

    // An empty track compares with the last entry started.
    auto last = rig->state->getCurrent(0);
    rig->anim("normal", false, false, 1);
    // Track 1 has no entry of its own, so the lookup gives that of track 0. It already shows
    // "normal", and nothing is started; "walk" differs and does start on track 1.
    EXPECT_EQ(rig->state->getCurrent(1), last);
    rig->anim("walk", false, false, 1);
    EXPECT_EQ(rig->state->getCurrent(1)->toString(), "walk");
    EXPECT_EQ(rig->currentAnimation(), "normal");

    rig->addAnim("idle", false);
    // A queued animation hangs behind the current entry and leaves that one playing.
    EXPECT_EQ(rig->state->getCurrent(0)->next->toString(), "idle");
    EXPECT_EXCEPTION_MSG(rig->anim("dance", true), "Animation not found: dance");
    EXPECT_EXCEPTION_MSG(rig->addAnim("dance", true), "Animation not found: dance");
    EXPECT_TRUE(rig->hasAnimation("walk"));
    EXPECT_FALSE(rig->hasAnimation("dance"));
}

TEST_F(RigTest, SetMixSkipsUnknownPairsAndReplacesTheState) {
    auto rig = hero();
    auto oldState = rig->state;
    // The pair with the unknown "dance" is passed over without an error, so two of the three
    // remain.
    rig->setMix({{"walk", "normal", 0.3}, {"normal", "dance", 0.5}, {"idle", "idle", 0.4}});
    EXPECT_NE(rig->state, oldState);
    // With no animation named, the new state starts on "idle", whatever was playing before.
    EXPECT_EQ(rig->currentAnimation(), "idle");
    const auto& mixes = rig->state->data->animationToMixTime;
    EXPECT_EQ(mixes.size(), 2u);
    // The key is the two names in the order given. The reverse pair is not added, which the size
    // of 2 confirms.
    EXPECT_EQ(mixes.at("walk:normal"), 0.3);
    EXPECT_EQ(mixes.at("idle:idle"), 0.4);
    // The construction's mix data is left alone.
    EXPECT_TRUE(rig->stateData->animationToMixTime.empty());
    // Unlike an unknown name in a pair, an unknown starting animation throws.
    EXPECT_EXCEPTION_MSG(rig->setMix({}, "dance"), "Animation not found: dance");
}

TEST_F(RigTest, MixAllAnimationsWithInstantAnimationsAndPairs) {
    auto rig = hero();
    traces.clear();
    rig->mixAllAnimations(0.25, {"idle"}, {{"normal", "walk"}});
    const auto& mixes = rig->stateData->animationToMixTime;
    // Four animations give 4 * 4 = 16 ordered pairs, each animation with itself included.
    EXPECT_EQ(mixes.size(), 16u);
    EXPECT_EQ(mixes.at("animation:walk"), 0.25);
    EXPECT_EQ(mixes.at("walk:walk"), 0.25);
    // An instant animation gets a mix time of 0 both when it is entered and when it is left.
    EXPECT_EQ(mixes.at("idle:walk"), 0);
    EXPECT_EQ(mixes.at("walk:idle"), 0);
    // A listed pair is instant in both directions, though it is given once.
    EXPECT_EQ(mixes.at("normal:walk"), 0);
    EXPECT_EQ(mixes.at("walk:normal"), 0);
    EXPECT_EQ(messages(), std::vector<std::string>{"normal    walk"});
    EXPECT_EXCEPTION_MSG(rig->mixAllAnimations(0.2, {"dance"}), "Animation not found: dance");
}

TEST_F(RigTest, SkinsAndSlotAttachments) {
    auto rig = hero();
    EXPECT_EQ(rig->currentSkin(), "default");
    rig->setSlotAttachment("weapon", "axe");
    EXPECT_EQ(rig->getSlotAttachment("weapon"), "axe");
    // The text "null" empties the slot, and an empty slot reads back as the same text.
    rig->setSlotAttachment("weapon", "null");
    EXPECT_EQ(rig->getSlotAttachment("weapon"), "null");
    // Reading an unknown slot gives "null" as well, while writing to one throws.
    EXPECT_EQ(rig->getSlotAttachment("cape"), "null");
    EXPECT_EXCEPTION_MSG(rig->setSlotAttachment("cape", "axe"), "Slot not found: cape");
    EXPECT_EXCEPTION_MSG(rig->setSlotAttachment("weapon", "bow"), "Attachment not found: bow, for slot: weapon");

    // Both skins call their attachment "torso", so the objects are compared; the name alone would
    // not show the change.
    auto defaultTorso = rig->skeleton->findSlot(std::string("body"))->attachment;
    rig->changeSkin("gold");
    EXPECT_EQ(rig->currentSkin(), "gold");
    auto goldTorso = rig->skeleton->findSlot(std::string("body"))->attachment;
    EXPECT_NE(goldTorso, defaultTorso);
    EXPECT_EQ(rig->getSlotAttachment("body"), "torso");
    // Back to the setup pose: the emptied weapon slot shows the sword again.
    EXPECT_EQ(rig->getSlotAttachment("weapon"), "sword");

    EXPECT_EXCEPTION_MSG(rig->changeSkin("silver"), "Skin not found: silver");
    // The failed change leaves the skin that was set before it.
    EXPECT_EQ(rig->currentSkin(), "gold");
    // A current skin the data lacks holds no attachments.
    rig->skeleton->set_skin(nullptr);
    rig->changeSkin("default");
    EXPECT_EQ(rig->currentSkin(), "default");
}

TEST_F(RigTest, PlayRandomFrameStaysWithinTheAnimation) {
    auto rig = hero("walk");
    // The frame is random, so it is drawn twenty times. The time must stay below walk's 2 seconds,
    // the end itself excluded.
    for (int i = 0; i < 20; ++i) {
        rig->playRandomFrame();
        EXPECT_GE(trackTime(*rig), 0);
        EXPECT_LT(trackTime(*rig), 2);
    }
}

TEST_F(RigTest, ListenersCallEveryMatchingRegistrationInOrder) {
    auto rig = hero();
    std::vector<std::string> calls;
    rig->initListener();
    rig->addListener("step", [&] { calls.push_back("a"); });
    rig->addListener("step", [&] { calls.push_back("b"); });
    rig->addListener("other", [&] { calls.push_back("c"); });
    traces.clear();
    // Construction's step reached 0.016; the next passes "step" at 0.02.
    rig->step();
    // Two registrations under one name both run, in the order they were added, yet the event is
    // traced once.
    EXPECT_EQ(calls, (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(messages(), std::vector<std::string>{"step   0  Event"});
    // "shout" has no registration: only its trace line.
    for (int i = 0; i < 30; ++i) rig->step();
    // Thirty more steps bring the track to 32 * 0.016 = 0.512 seconds, past "shout" but without a
    // second pass over "step".
    EXPECT_EQ(calls.size(), 2u);
    EXPECT_EQ(messages().back(), "shout   0  Event");

    // A listener left on a replaced state is no longer told.
    rig->setMix({}, "normal");
    calls.clear();
    // Three steps cover 0.048 seconds, enough to pass the event at 0.02 again on the new state.
    for (int i = 0; i < 3; ++i) rig->step();
    EXPECT_TRUE(calls.empty());
}

// A skeleton whose events sit where the state's edge cases are: "swing"
// (0.5 s) keys "hit" at 0.25 s, "pulse" (0.5 s, a duration that divides one
// second) keys "tick" at 0, and "rest" keys none.
class RigEventTest : public RigTest {
protected:
    // The files must be written and entered as assets before the Rig is built from them.
    // Construction then plays "rest", which has no events, so the list of told names starts empty.
    void SetUp() override {
        RigTest::SetUp();
        folder.writeText("striker.atlas", "hero.png\nsize: 64,64\nformat: RGBA8888\nfilter: Linear,Linear\n"
                                          "repeat: none\n" +
                                              region("torso", 0, 0));
        folder.writeText("striker.json", R"({
"bones": [{"name": "root"}, {"name": "arm", "parent": "root", "x": 10}],
"slots": [{"name": "body", "bone": "arm", "attachment": "torso"}],
"skins": {"default": {"body": {"torso": {"width": 10, "height": 20}}}},
"events": {"hit": {}, "tick": {}},
"animations": {
  "rest": {"bones": {"arm": {"rotate": [{"time": 0, "angle": 0}]}}},
  "swing": {"bones": {"arm": {"rotate": [{"time": 0, "angle": 0}, {"time": 0.5, "angle": 90}]}},
            "events": [{"time": 0.25, "name": "hit"}]},
  "pulse": {"bones": {"arm": {"rotate": [{"time": 0, "angle": 0}, {"time": 0.5, "angle": 30}]}},
            "events": [{"time": 0, "name": "tick"}]}
}
})");
        std::vector<Assets::Entry> entries;
        for (const char* file : {"hero.png", "striker.atlas", "striker.json"}) {
            std::string name = file;
            // The page image and the two text files are entered under different kinds, chosen by
            // the file ending.
            auto kind = name.ends_with(".png") ? Assets::Kind::Image : Assets::Kind::Text;
            entries.push_back({PREFIX + name, folder.path() + name, kind});
        }
        Assets::setEntries(entries);
        rig = std::make_shared<Rig>("striker", owner, 1.0, "rest");
        rig->initListener();
        for (const char* name : {"hit", "tick"}) {
            // Capturing the bare pointer is enough, since the names are string literals and
            // outlive the loop. The listener writes into this fixture, which also holds the Rig.
            rig->addListener(name, [this, name] { told.push_back(name); });
        }
        traces.clear();
    }

    std::shared_ptr<Rig> rig;
    std::vector<std::string> told;
};

TEST_F(RigEventTest, AnAnimationThatHasEndedTellsItsEventsOnlyOnce) {
    rig->anim("swing", false);
    // A second of frames: the end comes at the 32nd.
    for (int i = 0; i < 60; ++i) rig->step();
    // The event at 0.25 is passed in the 16th step, at 0.256. The steps after the end must not
    // find it again.
    EXPECT_EQ(told, std::vector<std::string>{"hit"});
    EXPECT_EQ(messages(), std::vector<std::string>{"hit   0  Event"});
    // An ended animation stays on its track and holds its last key, here an arm angle of 90.
    EXPECT_EQ(rig->state->getCurrent(0)->toString(), "swing");
    EXPECT_NEAR(rig->skeleton->findBone(std::string("arm"))->rotation, 90, 1e-9);
}

TEST_F(RigEventTest, AnEventKeyedAtZeroIsToldOnTheFirstLoop) {
    rig->anim("pulse", true);
    rig->step();
    // A key at time 0 lies on the very start of the range, so the first step has to include that
    // bound.
    EXPECT_EQ(told, std::vector<std::string>{"tick"});
    // 0.5 s falls between the 31st and 32nd frames: the second loop begins.
    for (int i = 2; i <= 31; ++i) rig->step();
    // 31 steps reach 0.496, still short of the end; the next reaches 0.512 and wraps round to the
    // key at 0.
    EXPECT_EQ(told.size(), 1u);
    rig->step();
    EXPECT_EQ(told, (std::vector<std::string>{"tick", "tick"}));
}

TEST_F(RigTest, RigClearedByItsOwnListenerStopsAfterTheApply) {
    // The owner holds the Rig here, so that the listener can drop it through the owner in the
    // middle of a step.
    owner->rig = hero();
    owner->rig->initListener();
    int calls = 0;
    owner->rig->addListener("step", [&] {
        ++calls;
        owner->rig->clear(true);
        owner->rig = nullptr;  // the last reference goes while the step runs
    });
    owner->rig->addListener("step", [&] { ++calls; });
    auto rig = owner->rig;
    // The weak reference does not keep the Rig alive. The local copy is released next, which
    // leaves the owner's as the last one.
    std::weak_ptr<Rig> watch = rig;
    rig = nullptr;
    owner->rig->step();
    // The second registration is not called, because the first one cleared the Rig.
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(owner->rig, nullptr);
    // The Rig has to last until its step returns and be freed by then, with no reference left
    // behind.
    EXPECT_TRUE(watch.expired());
}

TEST_F(RigTest, ClearDropsEverythingAndSharedPagesOutliveOneDisposal) {
    auto first = hero();
    auto second = hero();
    auto page = first->atlas->pages[0]->rendererObject;
    // Two Rigs of one skeleton hold the same page image, which is why disposing through one of
    // them must wait for the other.
    EXPECT_EQ(second->atlas->pages[0]->rendererObject, page);

    first->speed = 3;
    first->disabled = true;
    first->clear(true);
    EXPECT_EQ(first->atlas, nullptr);
    EXPECT_EQ(first->skeleton, nullptr);
    EXPECT_EQ(first->root_, nullptr);
    EXPECT_EQ(first->state, nullptr);
    EXPECT_EQ(first->renderer, nullptr);
    // The owner still lives in the fixture, so this shows that the Rig let go of it.
    EXPECT_TRUE(first->gameobject.expired());
    EXPECT_EQ(first->skeletonData, nullptr);
    EXPECT_EQ(first->stateData, nullptr);
    EXPECT_TRUE(first->listenEvents.empty());
    // Speed and the disabled mark are plain settings and survive the clearing.
    EXPECT_EQ(first->speed, 3);
    EXPECT_TRUE(first->disabled);
    // A cleared Rig ignores every call.
    first->update();
    first->step();
    first->draw();
    first->anim("walk", true);
    first->addAnim("walk", true);
    // "run" is no animation of hero, but on a cleared Rig the names are not looked up, so nothing
    // throws.
    first->setMix({{"walk", "run", 0.1}});
    first->mixAllAnimations();
    first->changeSkin("gold");
    first->setSlotAttachment("weapon", "axe");
    first->setBonePosition("hip", {1, 2});
    first->rotate("root", 1);
    first->playRandomFrame();
    first->initListener();
    first->addListener("step", [] {});
    // Queries answer with neutral values instead of following the null members.
    EXPECT_EQ(first->currentAnimation(), "<none>");
    EXPECT_FALSE(first->animCompleted());
    EXPECT_FALSE(first->hasAnimation("walk"));
    EXPECT_EQ(first->currentSkin(), "");
    EXPECT_EQ(first->getSlotAttachment("weapon"), "null");
    EXPECT_FALSE(first->getBonePosition("hip").has_value());
    EXPECT_EQ(first->getRotation("hip"), 0);
    EXPECT_EQ(first->getWidth(), 0);
    EXPECT_TRUE(first->listenEvents.empty());

    // The other skeleton still draws with the shared page image.
    EXPECT_FALSE(page->disposed());
    second->draw();
    ASSERT_FALSE(Main::CANVAS->graphics.commands().empty());
    EXPECT_EQ(Main::CANVAS->graphics.commands()[0].texture, page);
    EXPECT_EQ(page->width(), 64);

    // This was the last Rig using the page, so now the image does go.
    second->clear(true);
    EXPECT_TRUE(page->disposed());
    // A skeleton built afterwards decodes the page anew.
    auto third = hero();
    EXPECT_NE(third->atlas->pages[0]->rendererObject, page);
    EXPECT_EQ(third->atlas->pages[0]->width, 64);
    // Clearing without disposal keeps the image for the next one.
    auto image = third->atlas->pages[0]->rendererObject;
    // Without the argument, clear releases the skeleton but does not dispose the image.
    third->clear();
    EXPECT_FALSE(image->disposed());
}

TEST_F(RigTest, FacingLeftMirrorsTheDrawingAboutTheOwner) {
    auto rig = hero("idle");
    owner->x = 400;
    rig->update();
    rig->draw();
    // A copy, because the canvas is cleared before the mirrored drawing is made.
    auto right = Main::CANVAS->graphics.commands();
    Main::CANVAS->graphics.clear();
    owner->facing = -1;
    rig->update();
    rig->draw();
    const auto& left = Main::CANVAS->graphics.commands();
    ASSERT_EQ(left.size(), right.size());
    for (std::size_t c = 0; c < left.size(); ++c) {
        for (std::size_t v = 0; v < left[c].vertices.size(); ++v) {
            // Distances from x 400 change sign: a corner at 410 must come out at 390. Heights and
            // texture coordinates stay the same.
            EXPECT_NEAR(left[c].vertices[v].x - 400, -(right[c].vertices[v].x - 400), 1e-3);
            EXPECT_NEAR(left[c].vertices[v].y, right[c].vertices[v].y, 1e-3);
            EXPECT_EQ(left[c].vertices[v].u, right[c].vertices[v].u);
        }
    }
}

namespace {
// What one Rig draws alone on the cleared canvas.
std::vector<DrawCommand> drawnAlone(Rig& rig) {
    Main::CANVAS->graphics.clear();
    rig.draw();
    // Copied before the canvas is cleared again, so the result outlives later drawing and leaves
    // no commands for the next check.
    auto commands = Main::CANVAS->graphics.commands();
    Main::CANVAS->graphics.clear();
    return commands;
}
}  // namespace

TEST_F(RigTest, RigsOfOneSkeletonShareItsDataAndEachPosesItsOwnSkeleton) {
    auto first = hero("idle");
    auto second = hero("walk");
    EXPECT_EQ(second->atlas, first->atlas);
    EXPECT_EQ(second->skeletonData, first->skeletonData);
    // Loaded data is shared, while the posed skeleton and the mix times belong to one Rig.
    EXPECT_NE(second->skeleton, first->skeleton);
    EXPECT_NE(second->stateData, first->stateData);
    // The attachments shown are the very objects of the shared skins.
    for (const char* slot : {"body", "weapon"})
        EXPECT_EQ(second->skeleton->findSlot(std::string(slot))->attachment,
                  first->skeleton->findSlot(std::string(slot))->attachment)
            << slot;
    // Another scale or another skeleton reads its own.
    auto large = std::make_shared<Rig>("hero", owner, 2.0, "idle");
    auto rootless = std::make_shared<Rig>("rootless", owner);
    EXPECT_NE(large->skeletonData, first->skeletonData);
    // The hip lies at y 10 in the file, and a scale of 2 doubles it. Data of another scale
    // therefore cannot be shared.
    EXPECT_EQ(large->skeleton->findBone(std::string("hip"))->y, 20);
    EXPECT_EQ(first->skeleton->findBone(std::string("hip"))->y, 10);
    EXPECT_NE(rootless->skeletonData, first->skeletonData);

    // Whatever the second is made to show or do leaves the first as it was.
    const auto before = drawnAlone(*first);
    ASSERT_FALSE(before.empty());
    second->setSlotAttachment("weapon", "axe");
    second->changeSkin("gold");
    second->rotate("hip", 1);
    second->setBonePosition("hand", {7, 9});
    second->mixAllAnimations(0.3);
    second->anim("normal", true);
    for (int i = 0; i < 5; ++i) second->update();
    // Confirms that the changes above are visible at all; without this the comparison of the first
    // Rig would prove nothing.
    EXPECT_FALSE(sameCommands(drawnAlone(*second), before));
    // An update poses the first skeleton again, so a change that had leaked into shared data would
    // show in its drawing.
    first->update();
    EXPECT_TRUE(sameCommands(drawnAlone(*first), before));
    EXPECT_EQ(first->currentSkin(), "default");
    EXPECT_EQ(first->getSlotAttachment("weapon"), "sword");
    EXPECT_TRUE(first->stateData->animationToMixTime.empty());
    // A Rig made now starts from the file's setup pose all the same.
    auto third = hero("idle");
    EXPECT_EQ(third->skeletonData, first->skeletonData);
    EXPECT_TRUE(sameCommands(drawnAlone(*third), before));
}

// How each of two Rigs of one skeleton lets go of it.
enum class LetGo { Dispose, Clear, Destroy };

TEST_F(RigTest, TheLastRigToLetGoOfItsSkeletonDecidesWhetherThePageImageIsDisposed) {
    struct Case {
        LetGo first, second;
        bool disposed;
    };
    // The outcome follows the second release alone. Dispose then Destroy keeps the image, while
    // Destroy then Dispose disposes it.
    const Case cases[] = {
        {LetGo::Dispose, LetGo::Dispose, true},  {LetGo::Destroy, LetGo::Dispose, true},
        {LetGo::Clear, LetGo::Dispose, true},    {LetGo::Dispose, LetGo::Destroy, false},
        {LetGo::Dispose, LetGo::Clear, false},   {LetGo::Destroy, LetGo::Destroy, false},
    };
    const std::string id = std::string(PREFIX) + "hero.png";
    // Counts are compared with this start value, so kinds held elsewhere do not disturb the test.
    const std::size_t kindsBefore = RigKind::live();
    for (const Case& c : cases) {
        // The numbers in a failure message are the enum's order: 0 then 2 means Dispose then
        // Destroy.
        SCOPED_TRACE(testing::Message() << static_cast<int>(c.first) << " then " << static_cast<int>(c.second));
        std::shared_ptr<Rig> rigs[] = {hero(), hero()};
        // Held weakly, so that the test itself does not keep the skeleton data alive.
        std::weak_ptr<SkeletonData> data = rigs[0]->skeletonData;
        auto image = rigs[0]->atlas->pages[0]->rendererObject;
        ASSERT_FALSE(image->disposed());
        // Two Rigs add one kind between them, not two.
        EXPECT_EQ(RigKind::live(), kindsBefore + 1);
        for (int r = 0; r < 2; ++r) {
            switch (r == 0 ? c.first : c.second) {
                case LetGo::Dispose: rigs[r]->clear(true); break;
                case LetGo::Clear: rigs[r]->clear(); break;
                // Nothing to do here: dropping the reference after the switch is the release being
                // tested.
                case LetGo::Destroy: break;
            }
            rigs[r] = nullptr;
            // The first release never disposes what the other still draws.
            if (r == 0) {
                EXPECT_FALSE(image->disposed());
            }
        }
        EXPECT_EQ(image->disposed(), c.disposed);
        // Nothing of the skeleton is left, nor a use of its image.
        EXPECT_TRUE(data.expired());
        EXPECT_EQ(RigKind::live(), kindsBefore);
        // Even where the image stays undisposed, no Rig may remain counted as its user.
        EXPECT_EQ(BitmapDataTextureLoader::users(id), 0);
        // A page image left in the asset cache is taken again; a disposed
        // one is decoded anew.
        auto next = hero();
        EXPECT_EQ(next->atlas->pages[0]->rendererObject == image, !c.disposed);
        EXPECT_FALSE(next->atlas->pages[0]->rendererObject->disposed());
        // Disposes the image so that the next case does not begin with one left over from this
        // case.
        next->clear(true);
    }
    // A Rig whose construction fails keeps nothing.
    EXPECT_EXCEPTION_MSG(Rig("hero", owner, 1.0, "dance"), "Animation not found: dance");
    // The loaded kind must be given back when the constructor throws, or it would stay counted
    // with no Rig to release it.
    EXPECT_EQ(RigKind::live(), kindsBefore);
}

TEST_F(RigTest, AChangedFileOrADisposedPageImageMakesANewKindAndTheOldRigsKeepTheirs) {
    auto first = hero("idle");
    const auto firstDrawn = drawnAlone(*first);
    // The file is rewritten while the first Rig still uses the data read from the old text.
    folder.writeText("hero.json", R"({
"skeleton": {"width": 40, "height": 50},
"bones": [{"name": "root"}, {"name": "hip", "parent": "root", "y": 30}],
"slots": [{"name": "body", "bone": "hip", "attachment": "torso"}],
"skins": {"default": {"body": {"torso": {"width": 10, "height": 20}}}},
"animations": {"idle": {"bones": {"hip": {"rotate": [{"time": 0, "angle": 0}]}}}}
})");
    auto second = hero("idle");
    EXPECT_NE(second->skeletonData, first->skeletonData);
    // The new text gives a width of 40, while the first Rig goes on answering 100 from the data it
    // holds.
    EXPECT_EQ(second->getWidth(), 40);
    EXPECT_EQ(first->getWidth(), 100);
    EXPECT_EQ(first->getSlotAttachment("weapon"), "sword");
    EXPECT_EQ(drawnAlone(*second).size(), 1u);
    EXPECT_TRUE(sameCommands(drawnAlone(*first), firstDrawn));
    // Later Rigs take the new kind.
    EXPECT_EQ(hero("idle")->skeletonData, second->skeletonData);

    // A page image disposed by other code: the next Rig loads it again.
    auto image = second->atlas->pages[0]->rendererObject;
    // The second Rig still refers to this image, so the next one must notice the disposal and not
    // take over the shared atlas.
    image->dispose();
    auto third = hero("idle");
    EXPECT_NE(third->atlas, second->atlas);
    EXPECT_NE(third->atlas->pages[0]->rendererObject, image);
    EXPECT_FALSE(third->atlas->pages[0]->rendererObject->disposed());
    const auto thirdDrawn = drawnAlone(*third);
    ASSERT_EQ(thirdDrawn.size(), 1u);
    // The drawing has to use the newly loaded image and not the disposed one.
    EXPECT_EQ(thirdDrawn[0].texture, third->atlas->pages[0]->rendererObject);
}
