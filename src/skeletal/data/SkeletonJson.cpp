/*
 * Builds a SkeletonData from a JSON tree. readParsed goes through the sections in order of
 * dependence: bones, IK constraints, slots, skins with their attachments, events and finally
 * animations, because later sections refer to earlier records by name. readAttachment fills one
 * attachment obtained from the loader, and readAnimation turns one animation into timelines that
 * hold indices instead of names. Positions and lengths of bones and attachments are multiplied by
 * scale as they are read, while angles, scale factors and texture coordinates are not. The
 * animations of one read share a single budget of key values.
 */
#include "skeletal/data/SkeletonJson.h"

#include <nlohmann/json.hpp>
#include <utility>
#include <vector>

#include "platform/Trace.h"
#include "skeletal/data/AttachmentLoader.h"
#include "skeletal/data/BoneData.h"
#include "skeletal/data/BoundingBoxAttachment.h"
#include "skeletal/data/EventData.h"
#include "skeletal/data/Exception.h"
#include "skeletal/data/IkConstraintData.h"
#include "skeletal/data/MeshAttachment.h"
#include "skeletal/data/RegionAttachment.h"
#include "skeletal/data/SkeletalError.h"
#include "skeletal/data/SkeletonData.h"
#include "skeletal/data/SkinnedMeshAttachment.h"
#include "skeletal/data/Skin.h"
#include "skeletal/data/SlotData.h"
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

using Json = JsonUtils::Json;
using J = JsonUtils;

// A list the format requires. owner names the entry the list belongs to;
// empty for the document's own sections.
const Json* requireList(const Json* node, const std::string& key, const std::string& owner) {
    // Only a null list is refused here. The length is not checked, unlike in keyList, which wants
    // at least one entry.
    const Json* list = J::getNodesArray(node, key);
    if (list == nullptr) throw SkeletalError("List expected: " + key + (owner.empty() ? "" : " (" + owner + ")"));
    return list;
}

// Callers pass a scale of 1 for lists that are not purely lengths, such as texture coordinates or
// the mixed list of a skinned mesh.
FloatArray numbers(const Json* list, Float scale) {
    FloatArray values;
    for (Int i = 0, n = J::length(list); i < n; i++) values.push(J::elementNumber(J::element(list, i)) * scale);
    return values;
}

IntArray wholeNumbers(const Json* list) {
    IntArray values;
    for (Int i = 0, n = J::length(list); i < n; i++) values.push(J::elementWholeNumber(J::element(list, i)));
    return values;
}

// The keys of one timeline: a list of at least one key. label names the
// timeline in messages, as "rotate (arm)".
const Json* keyList(const Json* node, const std::string& key, const std::string& label) {
    const Json* keys = J::getNodesArray(node, key);
    // Callers read the last key's time at an index derived from the count, such as count - 1.
    // Refusing an empty list here keeps that index from going negative.
    if (J::length(keys) == 0) throw SkeletalError("Timeline has no keys: " + label);
    return keys;
}

// True when the key's "curve" would set a curve record (stepped or Bezier).
bool setsCurve(const Json* key) {
    // Has to agree with readCurve on what counts as a curve: the string "stepped" or an array. If
    // the two drift apart, the trace for the last key becomes wrong.
    const Json* curve = J::getNode(key, "curve");
    if (curve == nullptr) return false;
    if (curve->is_string()) return curve->get<std::string>() == "stepped";
    return curve->is_array();
}

// Reads key i's curve. The last key has no curve record and its curve is
// never evaluated, so a curve there is ignored, with a trace for the author.
void readKeyCurve(CurveTimeline& timeline, const Json* keys, Int i, const std::string& label) {
    const Json* key = J::element(keys, i);
    // Of three keys, 0 and 1 go on to readCurve and 2 stops here; a timeline with a single key
    // never reads a curve.
    if (i == J::length(keys) - 1) {
        if (setsCurve(key)) TRACE("Curve on the last key ignored: " + label);
        return;
    }
    SkeletonJson::readCurve(timeline, i, key);
}

// Sets r, g, b, a from the entry's "color" when it has one.
template <typename T>
void readColor(T& target, const Json* map) {
    // Without a "color" entry the target keeps the colour it already has. An entry of the wrong
    // length is not ignored: toColor raises for it.
    if (J::getNode(map, "color") == nullptr) return;
    NullableString color = J::getStr(map, "color", std::nullopt);
    target.r = SkeletonJson::toColor(color, 0);
    target.g = SkeletonJson::toColor(color, 1);
    target.b = SkeletonJson::toColor(color, 2);
    target.a = SkeletonJson::toColor(color, 3);
}

// The keys both mesh kinds read after their points: colour, hull, edges and
// size. uvs are already in place, so the page coordinates are computed first.
template <typename T>
void readMeshRest(T& mesh, const Json* map, Float scale) {
    mesh.updateUVs();
    readColor(mesh, map);
    // The file counts points but hullLength counts values, so a hull of 4 is stored as 8. The
    // doubling is done in floating point so that it cannot overflow Int before toInt.
    mesh.hullLength = toInt(2.0 * J::getInt(map, "hull", 0));
    // Edges may be left out, but once the key exists a list has to be found under it.
    if (J::hasOwnProperty(map, "edges")) mesh.edges = wholeNumbers(requireList(map, "edges", mesh.name));
    mesh.width = J::getFloat(map, "width", 0) * scale;
    mesh.height = J::getFloat(map, "height", 0) * scale;
}

void raiseDuration(Float& duration, Float lastKeyTime) {
    // Callers pass only the time of a timeline's last key, so the result is the animation's end
    // only if key times ascend. A time that is not a number compares false and changes nothing.
    if (lastKeyTime > duration) duration = lastKeyTime;
}

// The slots' drawing positions of a draw-order key with "offsets" (s slots):
// each slot named moves by its offset, the others keep their relative order
// in the positions left free.
IntArray readDrawOrder(const Json* offsets, const SkeletonData& skeletonData) {
    // Example with slots 0 to 3 and one entry that moves slot 0 by 2: position 2 takes slot 0,
    // slots 1, 2 and 3 are collected as unchanged, and filling the free positions gives the order
    // 1, 2, 0, 3.
    const Int slotCount = static_cast<Int>(skeletonData.slots.size());
    IntArray order(slotCount);
    // -1 marks a position as still free; the check for positions taken twice and the final fill
    // both depend on it.
    for (Int i = 0; i < slotCount; i++) order.set(i, -1);
    IntArray unchanged;
    Int next = 0;
    for (Int i = 0, n = J::length(offsets); i < n; i++) {
        const Json* offsetMap = J::element(offsets, i);
        NullableString slotName = J::getStr(offsetMap, "slot", std::nullopt);
        // An absent name raises inside findSlotIndex, so the messages below can dereference
        // slotName.
        Int slotIndex = skeletonData.findSlotIndex(slotName);
        if (slotIndex == -1) throw SkeletalError("Slot not found: " + *slotName);
        // next only moves forward, so entries must name their slots in ascending index order. A
        // slot named twice is caught here as well, because next has already passed it.
        if (slotIndex < next) throw SkeletalError("Draw order slot out of order: " + *slotName);
        while (next != slotIndex) unchanged.push(next++);
        // Added in 64 bits, so that an extreme offset cannot wrap round into a valid position.
        long long position = static_cast<long long>(next) + J::getInt(offsetMap, "offset", 0);
        if (position < 0 || position >= slotCount)
            throw SkeletalError("Draw order offset out of range: " + *slotName);
        if (order[static_cast<Int>(position)] != -1)
            throw SkeletalError("Draw order position taken twice: " + *slotName);
        // The offset counts from the slot's own setup index, which next equals at this point.
        // Advancing next marks the slot as placed, so it is not collected as unchanged.
        order.set(static_cast<Int>(position), next++);
    }
    while (next < slotCount) unchanged.push(next++);
    // Each entry used up one slot and one position, so as many slots are left over as positions
    // are free. Filling from the back while also taking the leftovers from the back keeps their
    // relative order.
    Int u = unchanged.length();
    for (Int p = slotCount - 1; p >= 0; p--)
        if (order[p] == -1 && u > 0) order.set(p, unchanged[--u]);
    return order;
}

}  // namespace

SkeletonJson::SkeletonJson(std::shared_ptr<AttachmentLoader> attachmentLoader)
    : attachmentLoader(std::move(attachmentLoader)) {}

std::shared_ptr<SkeletonData> SkeletonJson::readSkeletonData(const NullableString& text, const NullableString& name) {
    // An absent text raises Exception, not the SkeletalError used for faults in the content.
    if (!text) throw Exception("object cannot be null.");
    return readParsed(J::parse(*text), name);
}

// The tree is only read, so the same one can be passed again for another skeleton, as
// SkeletonFileCache does with the trees it keeps.
std::shared_ptr<SkeletonData> SkeletonJson::readParsed(const Json& root, const NullableString& name) {
    const Json* map = &root;
    // Reset on every call, so that a reader used for several files gives each the full allowance.
    // Within one file the animations draw on it together.
    keyValueBudget = MAX_KEY_VALUES;

    auto skeletonData = std::make_shared<SkeletonData>();
    skeletonData->name = name;

    if (J::hasOwnProperty(map, "skeleton")) {
        const Json* skeletonMap = J::getNode(map, "skeleton");
        skeletonData->hash = J::getStr(skeletonMap, "hash", std::nullopt);
        skeletonData->version = J::getStr(skeletonMap, "rig", std::nullopt);
        // Width and height are stored as written, without the scale that bone lengths and
        // positions get below.
        skeletonData->width = J::getFloat(skeletonMap, "width", 0);
        skeletonData->height = J::getFloat(skeletonMap, "height", 0);
    }

    const Json* bones = requireList(map, "bones", "");
    for (Int i = 0, n = J::length(bones); i < n; i++) {
        const Json* boneMap = J::element(bones, i);
        std::shared_ptr<BoneData> parent;
        NullableString parentName = J::getStr(boneMap, "parent", std::nullopt);
        if (parentName) {
            // Only bones added by earlier rounds of this loop can be found, so a parent listed
            // after its child raises. This is what guarantees that a parent stands before its
            // children in the bones list.
            parent = skeletonData->findBone(parentName);
            if (!parent) throw SkeletalError("Parent bone not found: " + *parentName);
        }
        auto boneData = std::make_shared<BoneData>(J::getStr(boneMap, "name", std::nullopt), parent);
        boneData->length = J::getFloat(boneMap, "length", 0) * scale;
        boneData->x = J::getFloat(boneMap, "x", 0) * scale;
        boneData->y = J::getFloat(boneMap, "y", 0) * scale;
        boneData->rotation = J::getFloat(boneMap, "rotation", 0);
        // Scale factors default to 1 and are not multiplied by the reader's scale; doing so would
        // enlarge the skeleton a second time on top of the scaled lengths.
        boneData->scaleX = J::getFloat(boneMap, "scaleX", 1);
        boneData->scaleY = J::getFloat(boneMap, "scaleY", 1);
        boneData->flipX = J::getBool(boneMap, "flipX", false);
        boneData->flipY = J::getBool(boneMap, "flipY", false);
        boneData->inheritScale = J::getBool(boneMap, "inheritScale", true);
        boneData->inheritRotation = J::getBool(boneMap, "inheritRotation", true);
        skeletonData->addBone(boneData);
    }

    if (J::hasOwnProperty(map, "ik")) {
        const Json* constraints = requireList(map, "ik", "");
        for (Int i = 0, n = J::length(constraints); i < n; i++) {
            const Json* ikMap = J::element(constraints, i);
            auto ikConstraintData = std::make_shared<IkConstraintData>(J::getStr(ikMap, "name", std::nullopt));
            const Json* boneNames = requireList(ikMap, "bones", ikConstraintData->name);
            for (Int b = 0, count = J::length(boneNames); b < count; b++) {
                const Json* element = J::element(boneNames, b);
                NullableString boneName;
                // A null element leaves boneName absent, so findBone raises for a missing name
                // instead of searching for the text form of null.
                if (element != nullptr && !element->is_null()) boneName = J::textForm(element);
                std::shared_ptr<BoneData> bone = skeletonData->findBone(boneName);
                if (!bone) throw SkeletalError("IK bone not found: " + *boneName);
                ikConstraintData->bones.push_back(bone);
            }
            NullableString targetName = J::getStr(ikMap, "target", std::nullopt);
            // As with the bones above, an absent target name raises inside findBone, so the
            // message on the next line is built only when there is a name to show.
            ikConstraintData->target = skeletonData->findBone(targetName);
            if (!ikConstraintData->target) throw SkeletalError("Target bone not found: " + *targetName);
            // The flag is stored as a sign, 1 or -1; the IK timeline's keys use the same encoding.
            ikConstraintData->bendDirection = J::getBool(ikMap, "bendPositive", true) ? 1 : -1;
            ikConstraintData->mix = J::getFloat(ikMap, "mix", 1);
            skeletonData->ikConstraints.push_back(ikConstraintData);
        }
    }

    const Json* slots = requireList(map, "slots", "");
    // A slot's place in this list becomes its index, by which skins file their attachments and
    // timelines name their slot. Reordering the list afterwards would break both.
    for (Int i = 0, n = J::length(slots); i < n; i++) {
        const Json* slotMap = J::element(slots, i);
        NullableString boneName = J::getStr(slotMap, "bone", std::nullopt);
        std::shared_ptr<BoneData> boneData = skeletonData->findBone(boneName);
        if (!boneData) throw SkeletalError("Slot bone not found: " + *boneName);
        auto slotData = std::make_shared<SlotData>(J::getStr(slotMap, "name", std::nullopt), boneData);
        readColor(*slotData, slotMap);
        slotData->attachmentName = J::getStr(slotMap, "attachment", std::nullopt);
        slotData->additiveBlending = J::getBool(slotMap, "additive", false);
        skeletonData->slots.push_back(slotData);
    }

    const Json* skins = J::getNode(map, "skins");
    for (const std::string& skinName : J::fields(skins)) {
        const Json* skinMap = J::getNode(skins, skinName);
        auto skin = std::make_shared<Skin>(skinName);
        for (const std::string& slotName : J::fields(skinMap)) {
            // Slot names in a skin are resolved to indices right away, which is why the slots have
            // to be complete before any skin is read.
            Int slotIndex = skeletonData->findSlotIndex(slotName);
            if (slotIndex == -1) throw SkeletalError("Slot not found: " + slotName);
            const Json* slotEntry = J::getNode(skinMap, slotName);
            for (const std::string& attachmentName : J::fields(slotEntry)) {
                std::shared_ptr<Attachment> attachment =
                    readAttachment(*skin, attachmentName, J::getNode(slotEntry, attachmentName));
                // A null from the loader leaves this attachment out without an error. A deform
                // timeline that names it will still raise later, when the animations are read.
                if (!attachment) continue;
                if (auto skinned = std::dynamic_pointer_cast<SkinnedMeshAttachment>(attachment))
                    skinned->validate(static_cast<Int>(skeletonData->bones.size()));
                // Filed under the key used in the skin, not under the attachment's own name, which
                // may differ. Deform timelines look it up by the same key.
                skin->addAttachment(slotIndex, attachmentName, attachment);
            }
        }
        skeletonData->skins.push_back(skin);
        // The default skin also stays in the skins list, so findSkin finds it by name as it does
        // the others.
        if (skin->name == "default") skeletonData->defaultSkin = skin;
    }

    if (J::hasOwnProperty(map, "events")) {
        const Json* events = J::getNode(map, "events");
        for (const std::string& eventName : J::fields(events)) {
            const Json* eventMap = J::getNode(events, eventName);
            // The section's keys are the event names, and an animation may fire only events
            // declared here, since its keys look them up by name.
            auto eventData = std::make_shared<EventData>(eventName);
            eventData->intValue = J::getInt(eventMap, "int", 0);
            eventData->floatValue = J::getFloat(eventMap, "float", 0);
            eventData->stringValue = J::getStr(eventMap, "string", std::nullopt);
            skeletonData->events.push_back(eventData);
        }
    }

    const Json* animations = J::getNode(map, "animations");
    for (const std::string& animationName : J::fields(animations))
        readAnimation(animationName, J::getNode(animations, animationName), *skeletonData);

    return skeletonData;
}

std::shared_ptr<Attachment> SkeletonJson::readAttachment(Skin& skin, const std::string& key, const Json* map) {
    // Each value falls back on the one before: the name on the skin's key, the path on the name. A
    // key "hand" with only the name "hand2" therefore gets the path "hand2".
    const std::string name = *J::getStr(map, "name", key);
    const std::string type = *J::getStr(map, "type", std::string("region"));
    const std::string path = *J::getStr(map, "path", name);

    if (type == "region") {
        std::shared_ptr<RegionAttachment> region = attachmentLoader->newRegionAttachment(&skin, name, path);
        // Null means that the loader declines this attachment; the caller then skips the entry.
        if (!region) return nullptr;
        region->path = path;
        region->x = J::getFloat(map, "x", 0) * scale;
        region->y = J::getFloat(map, "y", 0) * scale;
        region->scaleX = J::getFloat(map, "scaleX", 1);
        region->scaleY = J::getFloat(map, "scaleY", 1);
        region->rotation = J::getFloat(map, "rotation", 0);
        region->width = J::getFloat(map, "width", 0) * scale;
        region->height = J::getFloat(map, "height", 0) * scale;
        readColor(*region, map);
        // The corners are worked out from the fields just read and from the region's pixel sizes,
        // so a field set after this call would not show in them.
        region->updateOffset();
        return region;
    }

    if (type == "mesh") {
        std::shared_ptr<MeshAttachment> mesh = attachmentLoader->newMeshAttachment(&skin, name, path);
        if (!mesh) return nullptr;
        mesh->path = path;
        // Points are scaled because they are positions in bone space. The texture coordinates
        // below are fractions of the region and are read with a factor of 1.
        mesh->vertices = numbers(requireList(map, "vertices", name), scale);
        mesh->triangles = wholeNumbers(requireList(map, "triangles", name));
        mesh->regionUVs = numbers(requireList(map, "uvs", name), 1);
        readMeshRest(*mesh, map, scale);
        // Compares the points, triangles and texture coordinates with one another, so all three
        // have to be in place by now.
        mesh->validate();
        return mesh;
    }

    if (type == "skinnedmesh" || type == "weightedmesh") {
        std::shared_ptr<SkinnedMeshAttachment> mesh = attachmentLoader->newSkinnedMeshAttachment(&skin, name, path);
        if (!mesh) return nullptr;
        mesh->path = path;
        FloatArray uvs = numbers(requireList(map, "uvs", name), 1);
        // Read unscaled because the list mixes influence counts, bone indices and weights with
        // positions; the loop below scales only the positions.
        FloatArray vertices = numbers(requireList(map, "vertices", name), 1);
        // Per point: the influence count, then per influence the bone index,
        // x, y (scaled) and weight. An influence must at least begin inside
        // the list; the values it lacks at the end read as 0.
        IntArray boneIndices;
        FloatArray weights;
        // Example at scale 2: the list 2, 0, 10, 5, 0.5, 1, 20, 5, 0.5 is one point with two
        // influences. It gives boneIndices 2, 0, 1 and weights 20, 10, 0.5, 40, 10, 0.5.
        for (Int i = 0, n = vertices.length(); i < n;) {
            Int count = toInt(vertices[i++]);
            // The count is stored in front of its bone indices, so a reader of the list can tell
            // where each point's influences end. A point without influences still leaves its count
            // there.
            boneIndices.push(count);
            if (count <= 0) continue;
            // i is where the first influence begins, so the sum is where the last one begins. In
            // the example above that is 1 + 4 = 5, inside a list of 9. The 64-bit sum keeps a huge
            // count from wrapping past the test, and so bounds the loop below.
            if (static_cast<long long>(i) + 4LL * (count - 1) >= n)
                throw SkeletalError("Influence count out of range in skinned mesh attachment: " + name);
            for (Int end = i + 4 * count; i < end; i += 4) {
                boneIndices.push(toInt(vertices[i]));
                weights.push(vertices[i + 1] * scale);
                weights.push(vertices[i + 2] * scale);
                weights.push(vertices[i + 3]);
            }
        }
        // The lists are moved into the mesh only after the whole vertex list has been decoded; a
        // bad count raises before either field is touched.
        mesh->bones = std::move(boneIndices);
        mesh->weights = std::move(weights);
        mesh->triangles = wholeNumbers(requireList(map, "triangles", name));
        mesh->regionUVs = std::move(uvs);
        readMeshRest(*mesh, map, scale);
        // Its bone indices are checked against the skeleton's bones by
        // readSkeletonData, which knows them.
        return mesh;
    }

    if (type == "boundingbox") {
        // A bounding box takes no path and no colour: only its points are read, scaled like those
        // of a mesh.
        std::shared_ptr<BoundingBoxAttachment> box = attachmentLoader->newBoundingBoxAttachment(&skin, name);
        if (!box) return nullptr;
        const Json* vertices = requireList(map, "vertices", name);
        for (Int i = 0, n = J::length(vertices); i < n; i++)
            box->vertices.push(J::elementNumber(J::element(vertices, i)) * scale);
        return box;
    }

    // An unknown type ends the whole read with an error, whereas a null from the loader drops just
    // the one attachment.
    throw SkeletalError("Attachment type not implemented: " + type);
}

// Translates each section into timelines, collected in the order slots, bones, IK, deformation,
// draw order and events, while duration grows to the latest last key. The animation joins
// skeletonData only at the end, so an error on the way adds nothing to its list.
void SkeletonJson::readAnimation(const std::string& name, const Json* map, SkeletonData& skeletonData) {
    std::vector<std::shared_ptr<Timeline>> timelines;
    Float duration = 0;

    const Json* slots = J::getNode(map, "slots");
    for (const std::string& slotName : J::fields(slots)) {
        Int slotIndex = skeletonData.findSlotIndex(slotName);
        if (slotIndex == -1) throw SkeletalError("Slot not found: " + slotName);
        const Json* slotMap = J::getNode(slots, slotName);
        for (const std::string& timelineName : J::fields(slotMap)) {
            const std::string label = timelineName + " (" + slotName + ")";
            if (timelineName == "attachment") {
                const Json* keys = keyList(slotMap, timelineName, label);
                Int count = J::length(keys);
                auto timeline = std::make_shared<AttachmentTimeline>(count);
                timeline->slotIndex = slotIndex;
                for (Int i = 0; i < count; i++) {
                    const Json* key = J::element(keys, i);
                    // A key without a name passes on an absent attachment name, which stays
                    // distinct from an empty one.
                    timeline->setFrame(i, J::getFloat(key, "time", 0), J::getStr(key, "name", std::nullopt));
                }
                raiseDuration(duration, timeline->frames[count - 1]);
                timelines.push_back(timeline);
            } else if (timelineName == "color") {
                const Json* keys = keyList(slotMap, timelineName, label);
                Int count = J::length(keys);
                auto timeline = std::make_shared<ColorTimeline>(count);
                timeline->slotIndex = slotIndex;
                for (Int i = 0; i < count; i++) {
                    const Json* key = J::element(keys, i);
                    // A colour key must have a colour: an absent one makes toColor raise, while
                    // readColor would simply keep the target's values.
                    NullableString color = J::getStr(key, "color", std::nullopt);
                    timeline->setFrame(i, J::getFloat(key, "time", 0), toColor(color, 0), toColor(color, 1),
                                       toColor(color, 2), toColor(color, 3));
                    readKeyCurve(*timeline, keys, i, label);
                }
                // Each key takes five entries in frames, the time and four colour channels, so the
                // last key's time is five from the end: index 10 for three keys.
                raiseDuration(duration, timeline->frames[count * 5 - 5]);
                timelines.push_back(timeline);
            } else {
                throw SkeletalError("Invalid timeline type for a slot: " + timelineName + " (" + slotName + ")");
            }
        }
    }

    const Json* bones = J::getNode(map, "bones");
    for (const std::string& boneName : J::fields(bones)) {
        // The timeline stores the bone's index, not its name, so it fits any skeleton whose bones
        // are in the same order.
        Int boneIndex = skeletonData.findBoneIndex(boneName);
        if (boneIndex == -1) throw SkeletalError("Bone not found: " + boneName);
        const Json* boneMap = J::getNode(bones, boneName);
        for (const std::string& timelineName : J::fields(boneMap)) {
            const std::string label = timelineName + " (" + boneName + ")";
            if (timelineName == "rotate") {
                const Json* keys = keyList(boneMap, timelineName, label);
                Int count = J::length(keys);
                auto timeline = std::make_shared<RotateTimeline>(count);
                timeline->boneIndex = boneIndex;
                for (Int i = 0; i < count; i++) {
                    const Json* key = J::element(keys, i);
                    timeline->setFrame(i, J::getFloat(key, "time", 0), J::getFloat(key, "angle", 0));
                    readKeyCurve(*timeline, keys, i, label);
                }
                // Two entries per key, time and angle, put the last time at index 4 for three
                // keys.
                raiseDuration(duration, timeline->frames[count * 2 - 2]);
                timelines.push_back(timeline);
            } else if (timelineName == "translate" || timelineName == "scale") {
                const Json* keys = keyList(boneMap, timelineName, label);
                Int count = J::length(keys);
                std::shared_ptr<TranslateTimeline> timeline;
                // Translation keys are lengths and take the reader's scale; scale keys are plain
                // factors and keep 1.
                Float factor = 1;
                if (timelineName == "scale") {
                    timeline = std::make_shared<ScaleTimeline>(count);
                } else {
                    timeline = std::make_shared<TranslateTimeline>(count);
                    factor = scale;
                }
                timeline->boneIndex = boneIndex;
                for (Int i = 0; i < count; i++) {
                    const Json* key = J::element(keys, i);
                    Float x = J::getFloat(key, "x", 0) * factor, y = J::getFloat(key, "y", 0) * factor;
                    timeline->setFrame(i, J::getFloat(key, "time", 0), x, y);
                    readKeyCurve(*timeline, keys, i, label);
                }
                // Time, x and y make three entries per key for both kinds, so the last time is at
                // index 6 for three keys.
                raiseDuration(duration, timeline->frames[count * 3 - 3]);
                timelines.push_back(timeline);
            } else if (timelineName == "flipX" || timelineName == "flipY") {
                const Json* keys = keyList(boneMap, timelineName, label);
                Int count = J::length(keys);
                // Both directions share this branch and differ in the timeline class and in the
                // key that holds the flag, "x" or "y". Flip keys have no curve, so readKeyCurve is
                // not called.
                bool flipX = timelineName == "flipX";
                std::shared_ptr<FlipXTimeline> timeline;
                if (flipX) timeline = std::make_shared<FlipXTimeline>(count);
                else timeline = std::make_shared<FlipYTimeline>(count);
                timeline->boneIndex = boneIndex;
                for (Int i = 0; i < count; i++) {
                    const Json* key = J::element(keys, i);
                    timeline->setFrame(i, J::getFloat(key, "time", 0), J::getBool(key, flipX ? "x" : "y", false));
                }
                raiseDuration(duration, timeline->frames[count * 2 - 2]);
                timelines.push_back(timeline);
            } else {
                throw SkeletalError("Invalid timeline type for a bone: " + timelineName + " (" + boneName + ")");
            }
        }
    }

    const Json* ik = J::getNode(map, "ik");
    for (const std::string& constraintName : J::fields(ik)) {
        std::shared_ptr<IkConstraintData> constraint = skeletonData.findIkConstraint(constraintName);
        Int constraintIndex = -1;
        // findIkConstraint returns the record, but the timeline needs its place in the list, so
        // the pointer is searched for again. An unknown name leaves the index at -1 and raises
        // below.
        for (std::size_t c = 0; c < skeletonData.ikConstraints.size(); c++)
            if (constraint && skeletonData.ikConstraints[c] == constraint) constraintIndex = static_cast<Int>(c);
        if (constraintIndex == -1) throw SkeletalError("IK constraint not found: " + constraintName);
        const std::string label = "ik (" + constraintName + ")";
        const Json* keys = keyList(ik, constraintName, label);
        Int count = J::length(keys);
        auto timeline = std::make_shared<IkConstraintTimeline>(count);
        timeline->ikConstraintIndex = constraintIndex;
        for (Int i = 0; i < count; i++) {
            const Json* key = J::element(keys, i);
            // A key that gives only a time means full mix and positive bend, the same defaults as
            // in the constraint's own entry.
            Float mix = J::getFloat(key, "mix", 1);
            Int bendDirection = J::getBool(key, "bendPositive", true) ? 1 : -1;
            timeline->setFrame(i, J::getFloat(key, "time", 0), mix, bendDirection);
            readKeyCurve(*timeline, keys, i, label);
        }
        raiseDuration(duration, timeline->frames[count * 3 - 3]);
        timelines.push_back(timeline);
    }

    const Json* ffd = J::getNode(map, "ffd");
    for (const std::string& skinName : J::fields(ffd)) {
        // An unknown skin is not reported here; it leaves skin null and shows up below as an
        // attachment that was not found.
        std::shared_ptr<Skin> skin = skeletonData.findSkin(skinName);
        const Json* skinMap = J::getNode(ffd, skinName);
        for (const std::string& slotName : J::fields(skinMap)) {
            Int slotIndex = skeletonData.findSlotIndex(slotName);
            const Json* slotMap = J::getNode(skinMap, slotName);
            for (const std::string& attachmentName : J::fields(slotMap)) {
                std::shared_ptr<Attachment> attachment = skin ? skin->getAttachment(slotIndex, attachmentName) : nullptr;
                if (!attachment) throw SkeletalError("FFD attachment not found: " + attachmentName);
                // Past the check below, a null mesh means a skinned mesh. Its weights hold x, y
                // and weight per influence, so 18 entries are 6 influences and make 12 offsets per
                // key.
                auto mesh = std::dynamic_pointer_cast<MeshAttachment>(attachment);
                auto skinned = std::dynamic_pointer_cast<SkinnedMeshAttachment>(attachment);
                if (!mesh && !skinned) throw SkeletalError("Invalid Cast");
                // Mesh keys hold absolute positions (setup plus offset); a
                // skinned mesh's keys hold offsets, two per influence.
                Int vertexCount = mesh ? mesh->vertices.length() : toInt(skinned->weights.length() / 3.0 * 2);

                const std::string label = "ffd (" + attachmentName + ")";
                const Json* keys = keyList(slotMap, attachmentName, label);
                Int count = J::length(keys);
                auto timeline = std::make_shared<FfdTimeline>(count);
                timeline->slotIndex = slotIndex;
                timeline->attachment = attachment;
                // Every key stores vertexCount values, even if the file lists few or none, so the
                // full product is charged before the key arrays are made. Ten keys for a mesh of
                // 50 points cost 10 * 100 = 1000.
                chargeKeyValues(static_cast<long long>(count) * vertexCount, name);
                for (Int i = 0; i < count; i++) {
                    const Json* key = J::element(keys, i);
                    FloatArray vertices;
                    if (!J::hasOwnProperty(key, "vertices")) {
                        // No values: the setup points of a mesh, no offsets
                        // (zeros of full length) for a skinned mesh.
                        vertices = mesh ? mesh->vertices : FloatArray(vertexCount);
                    } else {
                        const Json* values = requireList(key, "vertices", label);
                        // A key may list just one run of values. An offset of 4 with two values
                        // fills entries 4 and 5 and leaves the others without a change.
                        Int start = J::getInt(key, "offset", 0);
                        Int valueCount = J::length(values);
                        // Checked in 64 bits before anything is written; a value past the end
                        // would make the array longer than the vertex list it stands for.
                        if (static_cast<long long>(start) + valueCount > vertexCount)
                            throw SkeletalError("FFD vertices out of range: " + attachmentName);
                        vertices = FloatArray(vertexCount);
                        // Values before the first vertex are dropped.
                        for (Int j = 0; j < valueCount; j++)
                            vertices.set(start + j, J::elementNumber(J::element(values, j)) * scale);
                        // Listed values are offsets from the setup points, which were scaled when
                        // the mesh was read. A setup value of 30 and a listed 2 at scale 2 give 30
                        // + 4 = 34.
                        if (mesh) {
                            for (Int j = 0; j < vertexCount; j++) vertices.set(j, vertices[j] + mesh->vertices[j]);
                        }
                    }
                    // The array is moved into the timeline, so vertices must not be used after
                    // this call.
                    timeline->setFrame(i, J::getFloat(key, "time", 0), std::move(vertices));
                    readKeyCurve(*timeline, keys, i, label);
                }
                raiseDuration(duration, timeline->frames[count - 1]);
                timelines.push_back(timeline);
            }
        }
    }

    const Json* drawOrder = J::getNodesArray(map, "drawOrder");
    // Either spelling of the key is accepted; when both are present, "drawOrder" is used.
    if (drawOrder == nullptr) drawOrder = J::getNodesArray(map, "draworder");
    if (J::length(drawOrder) > 0) {
        Int count = J::length(drawOrder);
        // Only keys with "offsets" store an order, one entry per slot, so only they are charged.
        // Three such keys in a skeleton of 40 slots cost 120, whatever the number of other keys.
        Int ordered = 0;
        for (Int i = 0; i < count; i++) ordered += J::hasOwnProperty(J::element(drawOrder, i), "offsets") ? 1 : 0;
        chargeKeyValues(static_cast<long long>(ordered) * static_cast<long long>(skeletonData.slots.size()), name);
        auto timeline = std::make_shared<DrawOrderTimeline>(count);
        for (Int i = 0; i < count; i++) {
            const Json* key = J::element(drawOrder, i);
            // Stays absent for a key without "offsets". An empty "offsets" list is a different
            // case: readDrawOrder then returns the full setup order 0, 1, 2 and so on.
            std::optional<IntArray> order;
            if (J::hasOwnProperty(key, "offsets"))
                order = readDrawOrder(requireList(key, "offsets", "drawOrder"), skeletonData);
            timeline->setFrame(i, J::getFloat(key, "time", 0), std::move(order));
        }
        raiseDuration(duration, timeline->frames[count - 1]);
        timelines.push_back(timeline);
    }

    const Json* events = J::getNodesArray(map, "events");
    // An animation without event keys simply gets no event timeline; keyList, by contrast, would
    // raise for an empty list.
    if (J::length(events) > 0) {
        Int count = J::length(events);
        auto timeline = std::make_shared<EventTimeline>(count);
        for (Int i = 0; i < count; i++) {
            const Json* key = J::element(events, i);
            NullableString eventName = J::getStr(key, "name", std::nullopt);
            // An absent name raises in findEvent, so the message below is reached only with a name
            // to print.
            std::shared_ptr<EventData> eventData = skeletonData.findEvent(eventName);
            if (!eventData) throw SkeletalError("Event not found: " + *eventName);
            // Each key gets an Event of its own, so values given on one key change neither the
            // shared definition nor another key.
            auto event = std::make_shared<Event>(eventData);
            event->intValue = J::getInt(key, "int", eventData->intValue);
            event->floatValue = J::getFloat(key, "float", 0);
            event->stringValue = J::getStr(key, "string", eventData->stringValue);
            timeline->setFrame(i, J::getFloat(key, "time", 0), event);
        }
        raiseDuration(duration, timeline->frames[count - 1]);
        timelines.push_back(timeline);
    }

    skeletonData.animations.push_back(std::make_shared<Animation>(name, std::move(timelines), duration));
}

// Takes count from what is left of the read's allowance. The comparison comes before the
// subtraction, so a refused charge leaves the budget as it was. With 100 left, a charge of 60
// leaves 40 and a following charge of 50 raises. Callers multiply in 64 bits, so the product does
// not wrap before it gets here.
void SkeletonJson::chargeKeyValues(long long count, const std::string& animationName) {
    if (count > keyValueBudget) throw SkeletalError("Animation data too large: " + animationName);
    keyValueBudget -= count;
}

// Each channel is one pair of digits divided by 255: in "ff8000ff", index 0 gives 1, index 1 gives
// 128 / 255, about 0.502, index 2 gives 0 and index 3 gives 1.
Float SkeletonJson::toColor(const NullableString& hexString, Int colorIndex) {
    // The exact length is required first, which keeps the pair read below inside the string for
    // every index from 0 to 3.
    if (!hexString || hexString->size() != 8)
        throw Exception("Color hexidecimal length must be 8, recieved: " + hexString.value_or("null"));
    if (colorIndex < 0 || colorIndex > 3) return 0;
    // The value of the pair's leading hexadecimal digits (0 when none).
    Int value = 0;
    // Stops at the first character that is no digit, without raising: "7g" counts as 7 and "g7" as
    // 0.
    for (Int i = colorIndex * 2; i < colorIndex * 2 + 2; i++) {
        char c = (*hexString)[static_cast<std::size_t>(i)];
        Int digit;
        if (c >= '0' && c <= '9') digit = c - '0';
        else if (c >= 'a' && c <= 'f') digit = c - 'a' + 10;
        else if (c >= 'A' && c <= 'F') digit = c - 'A' + 10;
        else break;
        value = value * 16 + digit;
    }
    return value / 255.0;
}

void SkeletonJson::readCurve(CurveTimeline& timeline, Int frameIndex, const Json* valueMap) {
    const Json* curve = J::getNode(valueMap, "curve");
    // A key without a curve leaves the timeline's record for that key untouched.
    if (curve == nullptr) return;
    if (curve->is_string()) {
        // Any other string is accepted and sets nothing, so a misspelt "stepped" passes without an
        // error.
        if (curve->get<std::string>() == "stepped") timeline.setStepped(frameIndex);
        return;
    }
    if (curve->is_array()) {
        // An entry that is not a number counts as 0 instead of raising: [0.25, "a", 0.75, 1] is
        // passed on as 0.25, 0, 0.75, 1.
        auto at = [curve](Int i) {
            const Json* value = J::element(curve, i);
            return value != nullptr && value->is_number() ? value->get<Float>() : 0.0;
        };
        timeline.setCurve(frameIndex, at(0), at(1), at(2), at(3));
    }
}
