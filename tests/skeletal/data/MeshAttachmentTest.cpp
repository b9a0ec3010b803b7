/*
 * Checks how plain and skinned meshes map their texture coordinates, compute world points, and
 * validate their lists. Both kinds pose through a slot: a plain mesh follows the slot's bone,
 * while a skinned mesh blends the skeleton's bones by index. The slot also carries the
 * deformation, which replaces the vertices of a plain mesh but is added to the influences of a
 * skinned one. Expected numbers build on bone positions (3, 4) and (10, 0).
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "skeletal/SkeletalTestSupport.h"
#include "skeletal/data/MeshAttachment.h"
#include "skeletal/data/SkeletonData.h"
#include "skeletal/data/SkinnedMeshAttachment.h"
#include "skeletal/runtime/Bone.h"
#include "skeletal/runtime/Skeleton.h"
#include "skeletal/runtime/Slot.h"

namespace {
// Two bones with identity matrices at world (3, 4) and (10, 0); one slot on
// the first.
struct TwoBones {
    // The bones are added before the skeleton is built from the data, and their order fixes the
    // indices used by the influence lists: a is 0, b is 1.
    TwoBones() {
        skeletaltest::addBone(*data, "a", "");
        skeletaltest::addBone(*data, "b", "");
        skeletaltest::addSlot(*data, "slot", "a");
        skeleton = std::make_unique<Skeleton>(data);
        place(0, 3, 4);
        place(1, 10, 0);
        slot = skeleton->slots[0].get();
    }
    // Writes the world values straight into the bone, so the tests do not run a transform update.
    // Just the diagonal is set; the other two matrix entries are expected to be 0 already.
    void place(int index, Float x, Float y) {
        Bone& bone = *skeleton->bones[static_cast<std::size_t>(index)];
        bone.m00 = bone.m11 = 1;
        bone.worldX = x;
        bone.worldY = y;
    }
    std::shared_ptr<SkeletonData> data = std::make_shared<SkeletonData>();
    std::unique_ptr<Skeleton> skeleton;
    // Points into the skeleton above, which owns the slot, so it must not outlive this struct.
    Slot* slot = nullptr;
};

// A template because the two mesh kinds are filled through the same field names. The two UV points
// are opposite corners of the region, (0, 0) and (1, 1); updateUVs must be called afterwards to
// map them.
template <typename Mesh>
void setRegion(Mesh& mesh, bool rotate) {
    mesh.regionU = 0.5;
    mesh.regionV = 0.25;
    mesh.regionU2 = 1.0;
    mesh.regionV2 = 0.75;
    mesh.regionRotate = rotate;
    mesh.regionUVs = FloatArray{0, 0, 1, 1};
}
}  // namespace

TEST(MeshAttachmentTest, UpdateUVsMapsIntoTheRegionForBothKinds) {
    MeshAttachment mesh("cloth");
    SkinnedMeshAttachment skinned("cape");
    setRegion(mesh, false);
    setRegion(skinned, true);
    mesh.updateUVs();
    skinned.updateUVs();
    skeletaltest::expectArray(mesh.uvs, {0.5, 0.25, 1.0, 0.75});
    // With rotation on, (0, 0) lands at v 0.75 and (1, 1) at v 0.25, so v runs the opposite way
    // from the plain case above.
    skeletaltest::expectArray(skinned.uvs, {0.5, 0.75, 1.0, 0.25});
    mesh.regionUVs = FloatArray{0.5, 0.5};
    mesh.updateUVs();
    // The middle of the region: 0.5 + 0.5 * 0.5 = 0.75 and 0.25 + 0.5 * 0.5 = 0.5. The result also
    // shrinks from two points to one along with regionUVs.
    skeletaltest::expectArray(mesh.uvs, {0.75, 0.5});
}

TEST(MeshAttachmentTest, WorldVerticesUseTheDeformationOnlyWhenItsLengthMatches) {
    TwoBones f;
    MeshAttachment mesh("cloth");
    FloatArray world{7, 7};
    // A mesh without vertices leaves the caller's array as it was, so the old 7s remain.
    mesh.computeWorldVertices(0, 0, *f.slot, world);
    skeletaltest::expectArray(world, {7, 7});

    mesh.vertices = FloatArray{1, 2, -1, 0};
    mesh.computeWorldVertices(1, 1, *f.slot, world);
    // Bone position plus draw position plus vertex: 3 + 1 + 1 = 5 and 4 + 1 + 2 = 7. The array
    // grows from two values to four.
    skeletaltest::expectArray(world, {5, 7, 3, 5});
    // Three values against four in the mesh: the lengths differ, so the deformation is ignored and
    // the mesh's own vertices are used.
    f.slot->attachmentVertices = FloatArray{0, 0, 2};
    mesh.computeWorldVertices(0, 0, *f.slot, world);
    skeletaltest::expectArray(world, {4, 6, 2, 4});
    f.slot->attachmentVertices = FloatArray{0, 0, 2, 2};
    mesh.computeWorldVertices(0, 0, *f.slot, world);
    // Now the lengths match and the deformation stands in for the vertices instead of being added:
    // the second point is (3 + 2, 4 + 2), with no trace of its own (-1, 0).
    skeletaltest::expectArray(world, {3, 4, 5, 6});
}

TEST(SkinnedMeshAttachmentTest, PointsBlendTheirInfluences) {
    TwoBones f;
    SkinnedMeshAttachment mesh("cape");
    // Point 0: one influence of weight 1 on bone a at (1, 2).
    // Point 1: one influence of weight 0.5 on bone a at (1, 2).
    // Point 2: two influences of 0.5 on bones a and b, both at (0, 0).
    // Point 3: no influence.
    mesh.bones = IntArray{1, 0, 1, 0, 2, 0, 1, 0};
    // Each influence takes three values here: x and y in the space of its bone, then the weight.
    // The bones list holds, for each point, a count followed by that many bone indices.
    mesh.weights = FloatArray{1, 2, 1, 1, 2, 0.5, 0, 0, 0.5, 0, 0, 0.5};
    FloatArray world;
    mesh.computeWorldVertices(0, 0, *f.slot, world);
    // Weights are applied as given and not normalised: point 1 is (3 + 1) * 0.5 = 2 and (4 + 2) *
    // 0.5 = 3. Point 2 blends both bones: 3 * 0.5 + 10 * 0.5 = 6.5.
    skeletaltest::expectArray(world, {4, 6, 2, 3, 6.5, 2, 0, 0});
    mesh.computeWorldVertices(10, 20, *f.slot, world);
    // The draw position is added once after blending, not weighted: point 1 moves from 2 to 12,
    // and point 3, which has no influence, lands at (10, 20).
    skeletaltest::expectArray(world, {14, 26, 12, 23, 16.5, 22, 10, 20});
    EXPECT_EQ(mesh.pointCount(), 4);
}

TEST(SkinnedMeshAttachmentTest, DeformationOffsetsAreTakenTwoPerInfluence) {
    TwoBones f;
    SkinnedMeshAttachment mesh("cape");
    mesh.bones = IntArray{2, 0, 1, 1, 0};
    mesh.weights = FloatArray{0, 0, 0.5, 0, 0, 0.5, 0, 0, 1};
    // Influences 1 and 2 of point 0 take offsets (2, 2) and (4, 0); point 1
    // takes (10, 10); a shorter array would read as zeros.
    f.slot->attachmentVertices = FloatArray{2, 2, 4, 0, 10, 10};
    FloatArray world;
    mesh.computeWorldVertices(0, 0, *f.slot, world);
    // Each offset is added before the weight is applied, so point 0 has x = 5 * 0.5 + 14 * 0.5 =
    // 9.5. The offsets run on across points: point 1 takes the third pair.
    skeletaltest::expectArray(world, {(3 + 2) * 0.5 + (10 + 4) * 0.5, (4 + 2) * 0.5 + 0, 13, 14});
    f.slot->attachmentVertices = FloatArray{2, 2};
    mesh.computeWorldVertices(0, 0, *f.slot, world);
    // The second influence of point 0 and the one of point 1 now find no offset and move by zero.
    skeletaltest::expectArray(world, {(3 + 2) * 0.5 + 10 * 0.5, (4 + 2) * 0.5, 3, 4});
}

TEST(SkinnedMeshAttachmentTest, UnknownBoneIndicesAreSkippedWhenDrawn) {
    TwoBones f;
    SkinnedMeshAttachment mesh("cape");
    // Point 1 claims more influences than the list holds: it ends the list.
    mesh.bones = IntArray{2, 0, 9, 1000000000};
    // The second triple belongs to bone 9, which the skeleton lacks, so its (5, 5) adds nothing
    // and point 0 stays at (3, 4). Point 1 still yields a pair of zeros.
    mesh.weights = FloatArray{0, 0, 1, 5, 5, 1};
    FloatArray world;
    mesh.computeWorldVertices(0, 0, *f.slot, world);
    skeletaltest::expectArray(world, {3, 4, 0, 0});
}

TEST(MeshAttachmentTest, ValidateRefusesIndicesThatNameNoPoint) {
    // Three points allow the triangle indices 0 to 2, so 3 and -1 are both refused. The UV row has
    // four values where six are needed. A null error marks the list that must pass.
    struct Case {
        FloatArray vertices, regionUVs;
        IntArray triangles;
        const char* error;
    } cases[] = {
        {{0, 0, 1, 0, 0, 1}, {0, 0, 1, 0, 0, 1}, {0, 1, 2}, nullptr},
        {{0, 0, 1, 0, 0, 1}, {0, 0, 1, 0, 0, 1}, {0, 1, 3}, "Triangle index out of range in mesh attachment: cloth"},
        {{0, 0, 1, 0, 0, 1}, {0, 0, 1, 0, 0, 1}, {0, -1, 2}, "Triangle index out of range in mesh attachment: cloth"},
        {{0, 0, 1, 0, 0, 1}, {0, 0, 1, 0}, {0, 1, 2}, "UV count does not match the point count in mesh attachment: cloth"},
        {{0, 0, 1}, {0, 0}, {}, "Odd vertex count in mesh attachment: cloth"},
    };
    for (const auto& c : cases) {
        MeshAttachment mesh("cloth");
        mesh.vertices = c.vertices;
        mesh.regionUVs = c.regionUVs;
        mesh.triangles = c.triangles;
        if (c.error) EXPECT_SKELETAL_ERROR(mesh.validate(), c.error);
        else EXPECT_NO_THROW(mesh.validate());
    }
}

TEST(SkinnedMeshAttachmentTest, ValidateChecksBoneIndicesCountsWeightsUvsAndTriangles) {
    const char* prefix = " in skinned mesh attachment: cape";
    struct Case {
        // Counts and indices are mixed in this list: {1, 2} is one influence on bone 2, while {3,
        // 0} promises three influences but has room for one.
        IntArray bones;
        FloatArray weights, regionUVs;
        IntArray triangles;
        std::string error;
    } cases[] = {
        {{1, 0, 2, 0, 1, 0}, {0, 0, 1, 0, 0, 1, 0, 0, 1}, {0, 0, 1, 0, 0, 1}, {0, 1, 2}, ""},
        {{1, 2}, {0, 0, 1}, {0, 0}, {}, std::string("Bone index out of range") + prefix},
        {{1, -1}, {0, 0, 1}, {0, 0}, {}, std::string("Bone index out of range") + prefix},
        {{3, 0}, {0, 0, 1}, {0, 0}, {}, std::string("Influence count out of range") + prefix},
        // Counts of 0 or less: points without influences.
        {{-1, 0, 1, 1}, {0, 0, 1}, {0, 0, 1, 1, 0, 1}, {0, 1, 2}, ""},
        {{1, 0}, {0, 0}, {0, 0}, {}, std::string("Weight count does not match the influences") + prefix},
        {{1, 0}, {0, 0, 1}, {0, 0, 1, 1}, {}, std::string("UV count does not match the point count") + prefix},
        {{1, 0}, {0, 0, 1}, {0, 0}, {0, 0, 1}, std::string("Triangle index out of range") + prefix},
    };
    for (const auto& c : cases) {
        SkinnedMeshAttachment mesh("cape");
        mesh.bones = c.bones;
        mesh.weights = c.weights;
        mesh.regionUVs = c.regionUVs;
        mesh.triangles = c.triangles;
        // The argument is the number of bones, so 0 and 1 are valid indices and 2 is the first one
        // refused.
        if (c.error.empty()) EXPECT_NO_THROW(mesh.validate(2));
        else EXPECT_SKELETAL_ERROR(mesh.validate(2), c.error);
    }
}

TEST(MeshAttachmentTest, NonFinitePointsOrUvsMakeMeshesUndrawable) {
    MeshAttachment mesh("cloth");
    mesh.vertices = FloatArray{0, 1};
    mesh.uvs = FloatArray{0, 1};
    EXPECT_TRUE(mesh.isDrawable());
    // A single NaN among the texture coordinates is enough, even though the points are still
    // finite.
    mesh.uvs.set(1, NAN);
    EXPECT_FALSE(mesh.isDrawable());
    SkinnedMeshAttachment skinned("cape");
    // The infinity sits in the y of the one influence, so the test of a skinned mesh has to cover
    // its weights list.
    skinned.weights = FloatArray{0, INFINITY, 1};
    EXPECT_FALSE(skinned.isDrawable());
}
