/*
 * Feeds JSON text to SkeletonJson and checks the skeleton data it builds, or the error it raises,
 * down to single array entries. The first tests read one shared fixture and pin its bones, slots,
 * skins and timelines. Later ones use small inline documents for scaling, defaults and size
 * limits. Two table-driven tests swap one piece of the fixture text at a time, so their search
 * strings depend on its exact wording and whitespace. The reader gets its attachments from a
 * loader that the test class also holds, which lets a test inspect the requests or make the loader
 * decline regions.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/Trace.h"
#include "skeletal/FreeAttachmentLoader.h"
#include "skeletal/SkeletalTestSupport.h"
#include "skeletal/data/EventData.h"
#include "skeletal/data/IkConstraintData.h"
#include "skeletal/data/SkeletonJson.h"
#include "skeletal/data/Skin.h"
#include "skeletal/runtime/Animation.h"
#include "skeletal/runtime/AttachmentTimeline.h"
#include "skeletal/runtime/ColorTimeline.h"
#include "skeletal/runtime/DrawOrderTimeline.h"
#include "skeletal/runtime/Event.h"
#include "skeletal/runtime/EventTimeline.h"
#include "skeletal/runtime/FfdTimeline.h"
#include "skeletal/runtime/FlipYTimeline.h"
#include "skeletal/runtime/IkConstraintTimeline.h"
#include "skeletal/runtime/RotateTimeline.h"
#include "skeletal/runtime/ScaleTimeline.h"

namespace {

using skeletaltest::FreeAttachmentLoader;

// Gives null both for an index past the end and for a timeline of another type, so callers assert
// the result before using it. The cast also succeeds for a type derived from T, so a match does
// not prove the exact type; where that matters the tests rule out the sibling type separately.
template <typename T>
std::shared_ptr<T> timelineAt(const Animation& animation, std::size_t index) {
    if (index >= animation.timelines.size()) return nullptr;
    return std::dynamic_pointer_cast<T>(animation.timelines[index]);
}

// GoogleTest builds a new instance for each test, so a changed scale, declined regions and
// recorded requests do not carry over from one test to the next.
class SkeletonJsonTest : public ::testing::Test {
protected:
    // Must stay declared before the reader: members are initialised in declaration order, and the
    // reader is constructed from this pointer.
    std::shared_ptr<FreeAttachmentLoader> loader = std::make_shared<FreeAttachmentLoader>();
    SkeletonJson reader{loader};

    // The skeleton's name comes from the second argument, not from the document, hence the "hero"
    // expected below.
    std::shared_ptr<SkeletonData> read(const std::string& text) { return reader.readSkeletonData(text, "hero"); }
};

TEST_F(SkeletonJsonTest, FixtureSetupPose) {
    auto data = read(skeletaltest::fixtureFileText());
    EXPECT_EQ(data->name, "hero");
    EXPECT_EQ(data->hash, "h1");
    EXPECT_EQ(data->version, "3.1");
    EXPECT_EQ(data->width, 100);
    EXPECT_EQ(data->height, 200);

    // List sizes are checked with ASSERT because it leaves the test on failure; EXPECT would carry
    // on and index past the end.
    ASSERT_EQ(data->bones.size(), 4u);
    const BoneData& root = *data->bones[0];
    // The fixture's root entry holds nothing but a name, so these lines pin the defaults: no
    // parent, length 0, scale 1, both inherit flags on and both flips off.
    EXPECT_EQ(root.parent, nullptr);
    EXPECT_EQ(root.length, 0);
    EXPECT_EQ(root.scaleX, 1);
    EXPECT_TRUE(root.inheritScale && root.inheritRotation);
    EXPECT_FALSE(root.flipX || root.flipY);
    const BoneData& leg = *data->bones[2];
    EXPECT_EQ(leg.name, "leg");
    // Compares pointers: a parent is the very object in the bones list, not a copy. A parent has
    // to come before its children in the file, as the fault table shows by naming a later bone.
    EXPECT_EQ(leg.parent, data->bones[1]);
    EXPECT_EQ(leg.x, 2);
    EXPECT_EQ(leg.rotation, -90);
    EXPECT_EQ(leg.length, 20);
    EXPECT_EQ(leg.scaleX, 1.5);
    EXPECT_EQ(leg.scaleY, 1);
    EXPECT_FALSE(leg.inheritScale);
    const BoneData& foot = *data->bones[3];
    EXPECT_EQ(foot.y, -30);
    EXPECT_TRUE(foot.flipX);
    EXPECT_FALSE(foot.inheritRotation);

    ASSERT_EQ(data->ikConstraints.size(), 1u);
    const IkConstraintData& ik = *data->ikConstraints[0];
    EXPECT_EQ(ik.name, "legIk");
    ASSERT_EQ(ik.bones.size(), 2u);
    // The constraint's bones and target are likewise shared with the skeleton's own list, in the
    // order in which the file names them.
    EXPECT_EQ(ik.bones[0], data->bones[1]);
    EXPECT_EQ(ik.bones[1], data->bones[2]);
    EXPECT_EQ(ik.target, data->bones[3]);
    EXPECT_EQ(ik.bendDirection, -1);
    EXPECT_EQ(ik.mix, 0.5);

    ASSERT_EQ(data->slots.size(), 3u);
    const SlotData& body = *data->slots[0];
    EXPECT_EQ(body.boneData, data->bones[1]);
    EXPECT_EQ(body.attachmentName, "torso");
    EXPECT_EQ(body.r, 1);
    EXPECT_EQ(body.g, 0);
    // The last pair of "ff000080" is hex 80, which is 128, so alpha is 128 / 255. Exact comparison
    // works because both sides do the same division.
    EXPECT_EQ(body.a, 128 / 255.0);
    EXPECT_FALSE(body.additiveBlending);
    EXPECT_TRUE(data->slots[1]->additiveBlending);
    EXPECT_EQ(data->slots[1]->r, 1);
    EXPECT_EQ(data->slots[2]->boneData, data->bones[2]);

    ASSERT_EQ(data->events.size(), 2u);
    EXPECT_EQ(data->events[0]->name, "step");
    EXPECT_EQ(data->events[0]->intValue, 7);
    EXPECT_EQ(data->events[0]->stringValue, "hi");
    EXPECT_EQ(data->events[1]->name, "shout");
    EXPECT_EQ(data->events[1]->floatValue, 1.5);
    // A definition without a string holds no value, which is distinct from an empty string.
    EXPECT_EQ(data->events[1]->stringValue, std::nullopt);
}

TEST_F(SkeletonJsonTest, FixtureSkinsAndAttachments) {
    auto data = read(skeletaltest::fixtureFileText());
    ASSERT_EQ(data->skins.size(), 2u);
    EXPECT_EQ(data->skins[0]->name, "default");
    // The default skin is also an entry of the skins list; both pointers refer to one object.
    EXPECT_EQ(data->defaultSkin, data->skins[0]);
    const Skin& skin = *data->defaultSkin;

    // Lookup takes the slot's index and the key used in the skin, so the same key may exist under
    // several slots.
    auto torso = std::dynamic_pointer_cast<RegionAttachment>(skin.getAttachment(0, "torso"));
    ASSERT_TRUE(torso);
    EXPECT_EQ(torso->path, "torso");
    EXPECT_EQ(torso->x, 1);
    EXPECT_EQ(torso->y, 2);
    EXPECT_EQ(torso->scaleX, 2);
    EXPECT_EQ(torso->scaleY, 3);
    EXPECT_EQ(torso->rotation, 45);
    EXPECT_EQ(torso->width, 10);
    EXPECT_EQ(torso->height, 20);
    EXPECT_EQ(torso->r, 0);
    EXPECT_EQ(torso->g, 1);
    // FloatArray(8) with parentheses is eight zeros, the state of offsets that were never
    // computed.
    EXPECT_NE(torso->offset, FloatArray(8)) << "updateOffset ran";

    auto hitbox = std::dynamic_pointer_cast<BoundingBoxAttachment>(skin.getAttachment(0, "hitbox"));
    ASSERT_TRUE(hitbox);
    EXPECT_EQ(hitbox->vertices, (FloatArray{0, 0, 4, 0, 4, 6}));

    auto cloth = std::dynamic_pointer_cast<MeshAttachment>(skin.getAttachment(1, "cloth"));
    ASSERT_TRUE(cloth);
    EXPECT_EQ(cloth->path, "capeImage");
    EXPECT_EQ(cloth->vertices, (FloatArray{0, 0, 10, 0, 10, 10}));
    EXPECT_EQ(cloth->triangles, (IntArray{0, 1, 2}));
    EXPECT_EQ(cloth->regionUVs, (FloatArray{0, 0, 1, 0, 1, 1}));
    EXPECT_EQ(cloth->uvs, (FloatArray{0, 0, 1, 0, 1, 1}));
    // The file says "hull": 3, counted in points; the stored length counts x and y separately,
    // hence 6.
    EXPECT_EQ(cloth->hullLength, 6);
    EXPECT_EQ(cloth->edges, (IntArray{0, 2, 2, 4, 4, 0}));
    EXPECT_EQ(cloth->width, 10);

    auto skinned = std::dynamic_pointer_cast<SkinnedMeshAttachment>(skin.getAttachment(2, "skin"));
    ASSERT_TRUE(skinned);
    // The file's one flat list is split in two. Its points are [1, 1, 0, 0, 1], [2, 1, 5, 0, 0.5,
    // 2, 5, 0, 0.5] and [1, 2, 0, 9, 1]: an influence count, then bone index, x, y and weight for
    // each influence. Counts and bone indices go to bones, giving 1,1 then 2,1,2 then 1,2.
    EXPECT_EQ(skinned->bones, (IntArray{1, 1, 2, 1, 2, 1, 2}));
    // The x, y and weight of each influence, three numbers apiece; the four influences make
    // twelve.
    EXPECT_EQ(skinned->weights, (FloatArray{0, 0, 1, 5, 0, 0.5, 5, 0, 0.5, 0, 9, 1}));
    EXPECT_EQ(skinned->regionUVs, (FloatArray{0, 0, 1, 0, 1, 1}));
    EXPECT_EQ(skinned->hullLength, 6);
    EXPECT_TRUE(skinned->edges.empty());

    // The alternative skin files its attachment under the key and names it
    // by "name", which is also the path asked of the loader.
    const Skin& alt = *data->skins[1];
    auto torso2 = std::dynamic_pointer_cast<RegionAttachment>(alt.getAttachment(0, "torso"));
    ASSERT_TRUE(torso2);
    EXPECT_EQ(torso2->name, "torso2");
    EXPECT_EQ(torso2->path, "torso2");
    EXPECT_EQ(torso2->width, 12);
    EXPECT_EQ(alt.getAttachment(0, "torso2"), nullptr);
    // Each entry is the kind, the name and, except for the bounding box, the path. Only cloth has
    // a path that differs from its name; for the others the name serves as path. The order is the
    // order of reading, so this also pins the sequence of calls to the loader.
    EXPECT_EQ(loader->requests, (std::vector<std::string>{"region torso torso", "boundingbox hitbox",
                                                          "mesh cloth capeImage", "skinnedmesh skin skin",
                                                          "region torso2 torso2"}));
}

TEST_F(SkeletonJsonTest, FixtureAnimations) {
    auto data = read(skeletaltest::fixtureFileText());
    ASSERT_EQ(data->animations.size(), 2u);
    const Animation& idle = *data->animations[1];
    EXPECT_EQ(idle.name, "idle");
    EXPECT_TRUE(idle.timelines.empty());
    // With no timelines there is no last key to take a duration from, so it stays 0.
    EXPECT_EQ(idle.duration, 0);

    const Animation& walk = *data->animations[0];
    EXPECT_EQ(walk.name, "walk");
    // The duration is the latest key time of all timelines, here the second draw-order key at 1.5;
    // the rotate keys end at 1.2.
    EXPECT_EQ(walk.duration, 1.5);
    // The indices used below rest on the order in which the timelines are added: slots, bones, IK,
    // deformation, draw order, then events. Changing that order moves every index here.
    ASSERT_EQ(walk.timelines.size(), 12u);

    auto attachment = timelineAt<AttachmentTimeline>(walk, 0);
    ASSERT_TRUE(attachment);
    EXPECT_EQ(attachment->slotIndex, 0);
    EXPECT_EQ(attachment->frames, (FloatArray{0, 0.5}));
    EXPECT_EQ(attachment->attachmentNames[0], "hitbox");
    // A key that shows no attachment is stored as an absent name, not as an empty one.
    EXPECT_EQ(attachment->attachmentNames[1], std::nullopt);

    auto color = timelineAt<ColorTimeline>(walk, 1);
    ASSERT_TRUE(color);
    // Five numbers a key: time, r, g, b, a. The second key is "00000000" at time 1.
    EXPECT_EQ(color->frames, (FloatArray{0, 1, 1, 1, 1, 1, 0, 0, 0, 0}));
    EXPECT_EQ(color->curves[0], CurveTimeline::STEPPED);

    auto rotate = timelineAt<RotateTimeline>(walk, 2);
    ASSERT_TRUE(rotate);
    EXPECT_EQ(rotate->boneIndex, 1);
    EXPECT_EQ(rotate->frames, (FloatArray{0, 10, 0.5, 20, 1.2, 0}));
    // Each key but the last owns a block of BEZIER_SIZE entries in curves. The first entry of a
    // block is the curve's type, and for a Bezier the entries after it are computed samples, which
    // is why the next check allows a tolerance. Index BEZIER_SIZE is therefore the type for the
    // second key.
    EXPECT_EQ(rotate->curves[0], CurveTimeline::BEZIER);
    EXPECT_NEAR(rotate->curves[1], 0.082, 0.0005);
    EXPECT_EQ(rotate->curves[CurveTimeline::BEZIER_SIZE], CurveTimeline::LINEAR);

    auto translate = timelineAt<TranslateTimeline>(walk, 3);
    ASSERT_TRUE(translate);
    // Rules out a scale timeline, which would otherwise be able to pass the cast above if it
    // derives from the translate type.
    EXPECT_FALSE(std::dynamic_pointer_cast<ScaleTimeline>(walk.timelines[3]));
    EXPECT_EQ(translate->frames, (FloatArray{0, 5, -5}));

    auto scale = timelineAt<ScaleTimeline>(walk, 4);
    ASSERT_TRUE(scale);
    EXPECT_EQ(scale->frames, (FloatArray{0, 2, 0, 1, 1, 1})) << "a missing scale key value reads 0";

    auto flipX = timelineAt<FlipXTimeline>(walk, 5);
    ASSERT_TRUE(flipX);
    EXPECT_FALSE(std::dynamic_pointer_cast<FlipYTimeline>(walk.timelines[5]));
    EXPECT_EQ(flipX->boneIndex, 2);
    // Pairs of time and flag, with true stored as 1 and false as 0.
    EXPECT_EQ(flipX->frames, (FloatArray{0, 1, 0.4, 0, 0.9, 1}));
    auto flipY = timelineAt<FlipYTimeline>(walk, 6);
    ASSERT_TRUE(flipY);
    EXPECT_EQ(flipY->frames, (FloatArray{0.3, 1}));

    auto ik = timelineAt<IkConstraintTimeline>(walk, 7);
    ASSERT_TRUE(ik);
    EXPECT_EQ(ik->ikConstraintIndex, 0);
    // Three numbers a key: time, mix and bend direction. The second key holds only "time": 1, so
    // its mix of 1 and bend of 1 are the defaults.
    EXPECT_EQ(ik->frames, (FloatArray{0, 0.2, -1, 1, 1, 1}));
    EXPECT_EQ(ik->curves[0], CurveTimeline::STEPPED);

    auto cloth = timelineAt<FfdTimeline>(walk, 8);
    ASSERT_TRUE(cloth);
    EXPECT_EQ(cloth->slotIndex, 1);
    // The timeline must refer to the same attachment object as the skin, not to a lookalike.
    EXPECT_EQ(cloth->attachment, data->defaultSkin->getAttachment(1, "cloth"));
    ASSERT_EQ(cloth->frameVertices.size(), 2u);
    EXPECT_EQ(cloth->frameVertices[0], (FloatArray{0, 0, 10, 0, 10, 10})) << "no values: the setup points";
    // The key has "offset": 2 and "vertices": [1, 1]. The offset counts numbers, not points, so
    // entries 2 and 3 of the setup array change from 10, 0 to 11, 1 and the rest are copied.
    EXPECT_EQ(cloth->frameVertices[1], (FloatArray{0, 0, 11, 1, 10, 10})) << "setup points plus offsets";

    auto skinned = timelineAt<FfdTimeline>(walk, 9);
    ASSERT_TRUE(skinned);
    EXPECT_EQ(skinned->slotIndex, 2);
    // The mesh has 1 + 2 + 1 = 4 influences, and each takes an x and a y, hence eight numbers.
    // Unlike the plain mesh, these are offsets alone, without the setup positions added.
    EXPECT_EQ(skinned->frameVertices[0], FloatArray(8)) << "no values: zero offsets for every influence";
    EXPECT_EQ(skinned->frameVertices[1], (FloatArray{1, 2, 0, 0, 0, 0, 0, 0}));

    auto drawOrder = timelineAt<DrawOrderTimeline>(walk, 10);
    ASSERT_TRUE(drawOrder);
    EXPECT_EQ(drawOrder->frames, (FloatArray{0, 1.5}));
    ASSERT_TRUE(drawOrder->drawOrders[0].has_value());
    // Entry i is the slot drawn at position i. The setup order is body 0, cape 1, legSlot 2;
    // legSlot with offset -2 moves to position 0, and the unmentioned slots fill the free places
    // in their old order, giving 2, 0, 1.
    EXPECT_EQ(*drawOrder->drawOrders[0], (IntArray{2, 0, 1}));
    EXPECT_FALSE(drawOrder->drawOrders[1].has_value());

    auto events = timelineAt<EventTimeline>(walk, 11);
    ASSERT_TRUE(events);
    EXPECT_EQ(events->frames, (FloatArray{0.25, 0.75}));
    const Event& step = *events->events[0];
    EXPECT_EQ(step.data, data->events[0]);
    // The key gives only a time and a name, so its integer and string fall back to the event's
    // definition.
    EXPECT_EQ(step.intValue, 7);
    EXPECT_EQ(step.floatValue, 0) << "not the definition's float";
    EXPECT_EQ(step.stringValue, "hi");
    const Event& shout = *events->events[1];
    EXPECT_EQ(shout.intValue, 3);
    EXPECT_EQ(shout.floatValue, 2);
    EXPECT_EQ(shout.stringValue, "yo");
}

// Lengths, positions and vertex coordinates take the factor; the skeleton's size, rotations, scale
// factors and vertex weights must not.
TEST_F(SkeletonJsonTest, ScaleMultipliesLengthsAndPositionsOnly) {
    reader.scale = 2;
    auto data = read(R"({"skeleton": {"width": 100},
        "bones": [{"name": "b", "x": 3, "length": 10, "rotation": 45, "scaleX": 3}, {"name": "c"}, {"name": "d"},
                  {"name": "e"}],
        "slots": [{"name": "s", "bone": "b"}],
        "skins": {"default": {"s": {
            "box": {"type": "boundingbox", "vertices": [2, 4]},
            "w": {"type": "weightedmesh", "uvs": [0, 0, 1, 0], "triangles": [],
                  "vertices": [1, 3, 10, 20, 1, 2, 0, 4, 6, 0.5, 1, 8, 0, 0.5]}}}},
        "animations": {"a": {"bones": {"b": {"translate": [{"x": 5}], "scale": [{"x": 5}]}}}}})");
    EXPECT_EQ(data->width, 100);
    EXPECT_EQ(data->bones[0]->x, 6);
    EXPECT_EQ(data->bones[0]->length, 20);
    EXPECT_EQ(data->bones[0]->rotation, 45);
    EXPECT_EQ(data->bones[0]->scaleX, 3);
    auto box = std::dynamic_pointer_cast<BoundingBoxAttachment>(data->defaultSkin->getAttachment(0, "box"));
    EXPECT_EQ(box->vertices, (FloatArray{4, 8}));
    // The document calls this type "weightedmesh"; it yields the same class as "skinnedmesh".
    auto weighted = std::dynamic_pointer_cast<SkinnedMeshAttachment>(data->defaultSkin->getAttachment(0, "w"));
    ASSERT_TRUE(weighted);
    EXPECT_EQ(weighted->bones, (IntArray{1, 3, 2, 0, 1}));
    // Two points, since uvs has four numbers. The first has one influence, bone 3 at 10, 20 with
    // weight 1, which becomes 20, 40, 1. The second has bone 0 at 4, 6 and bone 1 at 8, 0, which
    // become 8, 12 and 16, 0, while their weights stay 0.5.
    EXPECT_EQ(weighted->weights, (FloatArray{20, 40, 1, 8, 12, 0.5, 16, 0, 0.5}));
    const Animation& a = *data->animations[0];
    // A missing time and a missing y both read 0; only the translation's x of 5 is doubled.
    EXPECT_EQ(timelineAt<TranslateTimeline>(a, 0)->frames, (FloatArray{0, 10, 0}));
    EXPECT_EQ(timelineAt<ScaleTimeline>(a, 1)->frames, (FloatArray{0, 5, 0}));
}

TEST_F(SkeletonJsonTest, SmallDocumentsAndLooseValues) {
    // Text after the closing brace is ignored, and a document with just bones and slots is enough.
    auto data = read(R"({"bones": [{"name": "only"}], "slots": []} and then anything)");
    EXPECT_EQ(data->bones.size(), 1u);
    EXPECT_EQ(data->hash, std::nullopt);
    EXPECT_EQ(data->defaultSkin, nullptr);
    EXPECT_TRUE(data->skins.empty() && data->events.empty() && data->animations.empty());

    // A numeric name is taken as its text; "Default" is not the default skin;
    // curves that are neither "stepped" nor a list stay linear; "draworder"
    // stands in when "drawOrder" is not a list; empty event and draw-order
    // lists add no timeline; a declined region is left out of its skin.
    loader->declineRegions = true;
    data = read(R"({"bones": [{"name": 7}], "slots": [{"name": "a", "bone": "7"}, {"name": "b", "bone": "7"}],
        "skins": {"Default": {"a": {"r": {}, "box": {"type": "boundingbox", "vertices": []}}}},
        "animations": {
          "x": {"bones": {"7": {"rotate": [{"curve": "linear"}, {"time": 1, "curve": 3}, {"time": 2}]}},
                "drawOrder": {"no": 1}, "draworder": [{"offsets": []}], "events": []},
          "y": {"drawOrder": []}}})");
    // The same text "7" must also match the slots' bone references and the animation's bone key,
    // or the read would have failed.
    EXPECT_EQ(data->bones[0]->name, "7");
    EXPECT_EQ(data->defaultSkin, nullptr);
    EXPECT_EQ(data->skins[0]->getAttachment(0, "r"), nullptr);
    EXPECT_NE(data->skins[0]->getAttachment(0, "box"), nullptr);
    const Animation& x = *data->animations[0];
    ASSERT_EQ(x.timelines.size(), 2u);
    auto rotate = timelineAt<RotateTimeline>(x, 0);
    EXPECT_EQ(rotate->curves[0], CurveTimeline::LINEAR);
    EXPECT_EQ(rotate->curves[CurveTimeline::BEZIER_SIZE], CurveTimeline::LINEAR);
    auto drawOrder = timelineAt<DrawOrderTimeline>(x, 1);
    ASSERT_TRUE(drawOrder);
    // An empty "offsets" list still produces a whole array, the setup order 0, 1; it is not stored
    // as an absent order.
    EXPECT_EQ(*drawOrder->drawOrders[0], (IntArray{0, 1}));
    // Comes from the third rotate key; the draw-order key has no time and sits at 0.
    EXPECT_EQ(x.duration, 2);
    EXPECT_TRUE(data->animations[1]->timelines.empty());
}

// Deformation and draw-order keys hold whole arrays: a small file must not
// make the reader fill gigabytes.
TEST_F(SkeletonJsonTest, KeyArraysBeyondTheBudgetAreRefused) {
    // Joins count copies with commas between them and none at the end, so the result can be put
    // straight between JSON brackets.
    auto repeat = [](const std::string& item, int count) {
        std::string text;
        for (int i = 0; i < count; i++) text += (i ? ", " : "") + item;
        return text;
    };
    // 4000 coordinates make 2000 points, with as many uv numbers to match. The text stops after
    // the skins and a comma, so each read below can append its own animations.
    std::string mesh = R"({"bones": [{"name": "b"}], "slots": [{"name": "s", "bone": "b"}],
        "skins": {"default": {"s": {"m": {"type": "mesh", "triangles": [], "vertices": [)" +
                       repeat("0", 4000) + "], \"uvs\": [" + repeat("0", 4000) + "]}}}}, ";
    // Every "{}" key expands to a full copy of the 4000 setup numbers: 5000 keys ask for 20
    // million numbers from a few bytes each.
    EXPECT_SKELETAL_ERROR(read(mesh + R"("animations": {"bend": {"ffd": {"default": {"s": {"m": [)" +
                               repeat("{}", 5000) + "]}}}}}}"),
                          "Animation data too large: bend");
    // The same mesh with 50 keys needs 200,000 numbers and must still be read, so the limit cannot
    // simply forbid large meshes.
    EXPECT_NO_THROW(read(mesh + R"("animations": {"bend": {"ffd": {"default": {"s": {"m": [)" + repeat("{}", 50) +
                         "]}}}}}}"));

    // Here the array length is the slot count: 5000 slots times 4000 keys is again 20 million
    // entries. The keys need the empty "offsets" list, because that is what makes each one hold a
    // whole array.
    std::string slots = repeat(R"({"name": "s", "bone": "b"})", 5000);
    EXPECT_SKELETAL_ERROR(read(R"({"bones": [{"name": "b"}], "slots": [)" + slots +
                               R"(], "animations": {"shuffle": {"drawOrder": [)" +
                               repeat(R"({"offsets": []})", 4000) + "]}}}"),
                          "Animation data too large: shuffle");
}

// Details an authoring tool may leave in a file that change nothing: each
// is read, with the trace it asks for.
TEST_F(SkeletonJsonTest, HarmlessDetailsAreReadWithATrace) {
    struct Variant {
        const char* find;
        const char* replace;
        // The exact trace lines expected, in order; an empty list means that the read must leave
        // no trace.
        std::vector<std::string> traces;
    } variants[] = {
        // The last key's curve is never evaluated.
        {R"({"time": 1.2, "angle": 0})", R"({"time": 1.2, "angle": 0, "curve": "stepped"})",
         {"Curve on the last key ignored: rotate (hip)"}},
        {R"({"time": 1}]},)", R"({"time": 1, "curve": [0, 0, 1, 1]}]},)", {"Curve on the last key ignored: ik (legIk)"}},
        {R"({"time": 1}]},)", R"({"time": 1, "curve": "linear"}]},)", {}},
        // Points with an influence count of 0 or less: the count alone.
        {R"("vertices": [1, 1, 0, 0, 1, 2, 1, 5, 0, 0.5, 2, 5, 0, 0.5, 1, 2, 0, 9, 1])",
         R"("vertices": [0, 2, 1, 5, 0, 0.5, 2, 5, 0, 0.5, -1])", {}},
    };
    const std::string fixture = skeletaltest::fixtureFileText();
    for (const Variant& v : variants) {
        std::size_t at = fixture.find(v.find);
        ASSERT_NE(at, std::string::npos) << v.find;
        std::string text = fixture;
        text.replace(at, std::string(v.find).size(), v.replace);
        std::vector<std::string> traces;
        // Cuts the line after its first ": ", dropping the prefix. The message has a ": " of its
        // own, which survives because find stops at the first one.
        Trace::setSink([&](const std::string& line) { traces.push_back(line.substr(line.find(": ") + 2)); });
        // Declared outside the try block so that it can be checked afterwards; it stays null if
        // the read raised an error.
        std::shared_ptr<SkeletonData> data;
        try {
            data = read(text);
        } catch (const SkeletalError& e) {
            ADD_FAILURE() << v.replace << ": " << e.text;
        }
        // The sink holds a reference to this round's traces vector, so it has to be removed before
        // the round ends. It comes before the assertions below because a failing ASSERT returns at
        // once.
        Trace::setSink(nullptr);
        EXPECT_EQ(traces, v.traces) << v.replace;
        ASSERT_TRUE(data) << v.replace;
        // The keys before the last keep their curves.
        auto rotate = timelineAt<RotateTimeline>(*data->animations[0], 2);
        ASSERT_TRUE(rotate);
        EXPECT_EQ(rotate->curves[0], CurveTimeline::BEZIER);
        EXPECT_EQ(rotate->curves[CurveTimeline::BEZIER_SIZE], CurveTimeline::LINEAR);
    }
    // The loop only showed that the fourth variant is readable; here it is read again to check
    // what its odd influence counts turn into.
    std::string text = fixture;
    text.replace(text.find(variants[3].find), std::string(variants[3].find).size(), variants[3].replace);
    auto skinned = std::dynamic_pointer_cast<SkinnedMeshAttachment>(read(text)->defaultSkin->getAttachment(2, "skin"));
    ASSERT_TRUE(skinned);
    // The points are [0], [2, 1, 5, 0, 0.5, 2, 5, 0, 0.5] and [-1]. A count of 0 or -1 is kept as
    // it stands and consumes nothing after it, so weights holds just the two influences of the
    // middle point, and the point count is still 3.
    EXPECT_EQ(skinned->bones, (IntArray{0, 2, 1, 2, -1}));
    EXPECT_EQ(skinned->weights, (FloatArray{5, 0, 0.5, 5, 0, 0.5}));
    EXPECT_EQ(skinned->pointCount(), 3);
}

// The second argument picks a pair, not a character: index 3 of "FF000080" is the characters at 6
// and 7. Both letter cases are accepted.
TEST_F(SkeletonJsonTest, ToColorReadsHexPairs) {
    EXPECT_EQ(SkeletonJson::toColor(std::string("ff000080"), 0), 1);
    EXPECT_EQ(SkeletonJson::toColor(std::string("FF000080"), 3), 128 / 255.0);
    EXPECT_EQ(SkeletonJson::toColor(std::string("0a0B0c0D"), 1), 11 / 255.0);
    // Parsing stops at the first character that is not a hex digit, so "1g" is 1 and "zz", with no
    // digit at all, is 0. Only a wrong length raises an error.
    EXPECT_EQ(SkeletonJson::toColor(std::string("1g000000"), 0), 1 / 255.0) << "leading digits of a bad pair";
    EXPECT_EQ(SkeletonJson::toColor(std::string("zz000000"), 0), 0);
    EXPECT_EXCEPTION_MSG(SkeletonJson::toColor(std::string("fff"), 0),
                         "Color hexidecimal length must be 8, recieved: fff");
    EXPECT_EXCEPTION_MSG(SkeletonJson::toColor(std::nullopt, 0), "Color hexidecimal length must be 8, recieved: null");
}

TEST_F(SkeletonJsonTest, NullTextIsRefused) {
    // Calls the reader directly, since the read helper takes a plain string and cannot pass an
    // absent one.
    EXPECT_EXCEPTION_MSG(reader.readSkeletonData(std::nullopt, "hero"), "object cannot be null.");
}

// Each case changes one spot of the fixture and names the error the read must
// raise: a bare-text error, or an Exception for null arguments and colours.
TEST_F(SkeletonJsonTest, EachFaultOfTheFixtureRaisesItsMessage) {
    // Tells which of the two catch blocks below must receive the error.
    enum Kind { BARE, EXCEPTION };
    // Some limits in the table, worked out: legSlot stands at 2 of three places, so offset -3
    // gives -1 and offset 1 gives 3, both outside. Moving cape by 1 puts it at 2, where legSlot
    // with offset 0 already belongs. For cloth, offset 5 plus two values ends at 7, past its 6
    // numbers; for skin, 7 plus two ends at 9, past its 8.
    struct Variant {
        const char* find;
        const char* replace;
        Kind kind;
        const char* message;
    } variants[] = {
        {R"("bones": [
  {"name": "root"})", R"("bonez": [
  {"name": "root"})", BARE, "List expected: bones"},
        {R"("slots": [
  {"name": "body")", R"("slotz": [
  {"name": "body")", BARE, "List expected: slots"},
        {R"("hash": "h1")", R"("hash": h1)", BARE, "Invalid JSON: "},
        {R"({"name": "root"})", R"({"nam": "root"})", EXCEPTION, "name cannot be null."},
        {R"("parent": "root", "y": 10)", R"("parent": "nope", "y": 10)", BARE, "Parent bone not found: nope"},
        {R"("parent": "root", "y": 10)", R"("parent": "leg", "y": 10)", BARE, "Parent bone not found: leg"},
        {R"("length": 5})", R"("length": "5"})", BARE, "Invalid Cast"},
        {R"("bones": ["hip", "leg"])", R"("bones": ["hip", "knee"])", BARE, "IK bone not found: knee"},
        {R"("bones": ["hip", "leg"])", R"("bones": ["hip", null])", EXCEPTION, "boneName cannot be null."},
        {R"("bones": ["hip", "leg"])", R"("bones": "hip")", BARE, "List expected: bones (legIk)"},
        {R"("target": "foot")", R"("target": "toe")", BARE, "Target bone not found: toe"},
        {R"("target": "foot", )", "", EXCEPTION, "boneName cannot be null."},
        {R"("bone": "leg", "attachment": "skin")", R"("bone": "nope", "attachment": "skin")", BARE,
         "Slot bone not found: nope"},
        {R"({"name": "cape", "bone": "hip", )", R"({"name": "cape", )", EXCEPTION, "boneName cannot be null."},
        {R"("color": "ff000080")", R"("color": "fff")", EXCEPTION, "Color hexidecimal length must be 8, recieved: fff"},
        {R"("type": "boundingbox")", R"("type": "Region")", BARE, "Attachment type not implemented: Region"},
        {R"("body": {"torso": {"name": "torso2")", R"("bodyx": {"torso": {"name": "torso2")", BARE,
         "Slot not found: bodyx"},
        {R"("torso": {"x": 1,)", R"("torso": {"x": "1",)", BARE, "Invalid Cast"},
        {R"("hull": 3, "edges")", R"("hull": 2.5, "edges")", BARE, "Invalid Cast"},
        {R"("triangles": [0, 1, 2], "vertices": [0, 0, 10)", R"("vertices": [0, 0, 10)", BARE,
         "List expected: triangles (cloth)"},
        {R"("triangles": [0, 1, 2], "vertices": [0, 0, 10)", R"("triangles": [0, 1, 5], "vertices": [0, 0, 10)",
         BARE, "Triangle index out of range in mesh attachment: cloth"},
        {R"("edges": [0, 2, 2, 4, 4, 0])", R"("edges": 4)", BARE, "List expected: edges (cloth)"},
        {R"(1, 2, 0, 9, 1])", R"(1, 7, 0, 9, 1])", BARE, "Bone index out of range in skinned mesh attachment: skin"},
        {R"("vertices": [1, 1, 0, 0, 1,)", R"("vertices": [9, 1, 0, 0, 1,)", BARE,
         "Influence count out of range in skinned mesh attachment: skin"},
        {R"("step": {"int": 7,)", R"("step": {"int": 7.5,)", BARE, "Invalid Cast"},
        {R"("body": {
        "attachment")", R"("torso": {
        "attachment")", BARE, "Slot not found: torso"},
        {R"("color": [{"time": 0)", R"("colour": [{"time": 0)", BARE, "Invalid timeline type for a slot: colour (body)"},
        {R"({"time": 1, "color": "00000000"})", R"({"time": 1})", EXCEPTION,
         "Color hexidecimal length must be 8, recieved: null"},
        {R"("hip": {
        "rotate")", R"("hips": {
        "rotate")", BARE, "Bone not found: hips"},
        {R"("translate": [)", R"("move": [)", BARE, "Invalid timeline type for a bone: move (hip)"},
        {R"("angle": 20)", R"("angle": "20")", BARE, "Invalid Cast"},
        {R"("flipY": [{"time": 0.3, "y": true}])", R"("flipY": [])", BARE, "Timeline has no keys: flipY (leg)"},
        {R"("flipY": [{"time": 0.3, "y": true}])", R"("flipY": {"time": 0.3})", BARE,
         "Timeline has no keys: flipY (leg)"},
        {R"("ik": {"legIk": [)", R"("ik": {"armIk": [)", BARE, "IK constraint not found: armIk"},
        {R"("cape": {"cloth": [)", R"("cape": {"sheet": [)", BARE, "FFD attachment not found: sheet"},
        {R"("cape": {"cloth": [)", R"("capes": {"cloth": [)", BARE, "FFD attachment not found: cloth"},
        {R"("ffd": {
      "default")", R"("ffd": {
      "fancy")", BARE, "FFD attachment not found: cloth"},
        {R"("cape": {"cloth": [)", R"("body": {"torso": [)", BARE, "Invalid Cast"},
        {R"("offset": 2, "vertices": [1, 1])", R"("offset": 5, "vertices": [1, 1])", BARE,
         "FFD vertices out of range: cloth"},
        {R"("offset": 2, "vertices": [1, 1])", R"("offset": 2, "vertices": 1)", BARE,
         "List expected: vertices (ffd (cloth))"},
        {R"({"time": 0.5, "vertices": [1, 2]})", R"({"time": 0.5, "offset": 7, "vertices": [1, 2]})", BARE,
         "FFD vertices out of range: skin"},
        {R"({"slot": "legSlot", "offset": -2})", R"({"slot": "tail", "offset": -2})", BARE, "Slot not found: tail"},
        {R"({"slot": "legSlot", "offset": -2})", R"({"offset": -2})", EXCEPTION, "slotName cannot be null."},
        {R"({"slot": "legSlot", "offset": -2})", R"({"slot": "legSlot", "offset": -3})", BARE,
         "Draw order offset out of range: legSlot"},
        {R"({"slot": "legSlot", "offset": -2})", R"({"slot": "legSlot", "offset": 1})", BARE,
         "Draw order offset out of range: legSlot"},
        {R"({"slot": "legSlot", "offset": -2})", R"({"slot": "legSlot", "offset": -2}, {"slot": "body", "offset": 0})",
         BARE, "Draw order slot out of order: body"},
        {R"({"slot": "legSlot", "offset": -2})", R"({"slot": "cape", "offset": 1}, {"slot": "legSlot", "offset": 0})",
         BARE, "Draw order position taken twice: legSlot"},
        {R"("offsets": [{"slot": "legSlot", "offset": -2}])", R"("offsets": 3)", BARE, "List expected: offsets (drawOrder)"},
        {R"("name": "shout")", R"("name": "whisper")", BARE, "Event not found: whisper"},
        {R"({"time": 0.25, "name": "step"})", R"({"time": 0.25})", EXCEPTION, "eventName cannot be null."},
        {R"("float": 2,)", R"("float": true,)", BARE, "Invalid Cast"},
    };
    const std::string fixture = skeletaltest::fixtureFileText();
    // The untouched fixture must read first; otherwise an error seen below might not come from the
    // change under test.
    ASSERT_NO_THROW(read(fixture));
    for (const Variant& v : variants) {
        std::size_t at = fixture.find(v.find);
        ASSERT_NE(at, std::string::npos) << v.find;
        // A second match would leave it open whether the spot replaced is the intended one, so
        // each search string has to be long enough to occur once.
        ASSERT_EQ(fixture.find(v.find, at + 1), std::string::npos) << "not unique: " << v.find;
        std::string text = fixture;
        text.replace(at, std::string(v.find).size(), v.replace);
        try {
            read(text);
            // Records the failure without leaving the loop, so the remaining variants still run.
            ADD_FAILURE() << "no error for: " << v.replace;
        } catch (const SkeletalError& e) {
            EXPECT_EQ(v.kind, BARE) << v.replace;
            // The parser adds its own details after this prefix, so only the start is compared;
            // rfind with position 0 can match nowhere but at the beginning.
            if (std::string(v.message) == "Invalid JSON: ") {
                EXPECT_EQ(e.text.rfind(v.message, 0), 0u) << e.text;
            } else {
                EXPECT_EQ(e.text, v.message) << v.replace;
            }
        } catch (const Exception& e) {
            EXPECT_EQ(v.kind, EXCEPTION) << v.replace;
            EXPECT_EQ(e.msg, v.message) << v.replace;
        }
    }
}

}  // namespace
