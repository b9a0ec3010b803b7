#include "skeletal/runtime/SkeletonSprite.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <span>
#include <typeinfo>
#include <utility>

#include "platform/Bitmap.h"
#include "platform/DisplayObject.h"
#include "platform/Platform.h"
#include "skeletal/data/ArrayUtils.h"
#include "skeletal/data/AtlasPage.h"
#include "skeletal/data/AtlasRegion.h"
#include "skeletal/data/MeshAttachment.h"
#include "skeletal/data/RegionAttachment.h"
#include "skeletal/data/SkinnedMeshAttachment.h"
#include "skeletal/runtime/Bone.h"
#include "skeletal/runtime/Skeleton.h"
#include "skeletal/runtime/Slot.h"

namespace {
// The first count values as floats into out; false when one of them is not
// finite.
bool toFiniteFloats(const Float* values, std::size_t count, float* out) {
    bool finite = true;
    for (std::size_t i = 0; i < count; ++i) {
        finite &= std::isfinite(values[i]);
        out[i] = static_cast<float>(values[i]);
    }
    return finite;
}

// The same into a list of count floats.
bool toFiniteFloats(const Float* values, std::size_t count, std::vector<float>& out) {
    out.resize(count);
    return toFiniteFloats(values, count, out.data());
}

// The attachment as kind T, or null. An attachment is nearly always of
// exactly one of the kinds, which comparing types finds without a full cast.
template <typename T>
const T* as(const Attachment& attachment) {
    if (typeid(attachment) == typeid(T)) return static_cast<const T*>(&attachment);
    return dynamic_cast<const T*>(&attachment);
}

// The region attachment on the slot, or null, read without a full cast.
const RegionAttachment* regionOn(const Slot& slot) {
    const Attachment* attachment = slot.attachment.get();
    if (!attachment || typeid(*attachment) != typeid(RegionAttachment)) return nullptr;
    return static_cast<const RegionAttachment*>(attachment);
}

// With many skeletons the slots to draw are rarely in cache, and each is
// reached through a chain of pointers. While slot i is drawn, the chains of
// the slots after it are fetched one link every two slots: slot i + 8
// itself, the attachment and bone of slot i + 6, the corner lists' headers
// of a region on slot i + 4 and the corner lists of a region on slot i + 2,
// so that every address is read from a line fetched two slots earlier (the
// first eight slots are fetched before the first is drawn). Always inlined:
// the compiler takes a separate function whose only effect is prefetching
// for one without effect, and drops its calls.
[[gnu::always_inline]] inline void prefetchAhead(const std::vector<std::shared_ptr<Slot>>& order, std::size_t i) {
    const std::size_t n = order.size();
    if (i + 8 < n) __builtin_prefetch(order[i + 8].get());
    if (i + 6 < n) {
        const Slot& slot = *order[i + 6];
        __builtin_prefetch(slot.attachment.get());
        if (const Bone* bone = slot.bone.get()) {
            __builtin_prefetch(&bone->m00);
            __builtin_prefetch(&bone->worldY);
        }
    }
    if (i + 4 < n) {
        if (const RegionAttachment* quad = regionOn(*order[i + 4])) {
            __builtin_prefetch(&quad->offset);
            __builtin_prefetch(&quad->uvs);
        }
    }
    if (i + 2 < n) {
        if (const RegionAttachment* quad = regionOn(*order[i + 2])) {
            __builtin_prefetch(quad->offset.values().data());
            __builtin_prefetch(quad->uvs.values().data());
        }
    }
}

bool toFiniteFloats(const FloatArray& values, Int count, std::vector<float>& out) {
    const std::vector<Float>& source = values.values();
    std::size_t n = count > 0 ? static_cast<std::size_t>(count) : 0;
    return toFiniteFloats(source.data(), n < source.size() ? n : source.size(), out);
}
}  // namespace

SkeletonSprite::SkeletonSprite(std::shared_ptr<SkeletonData> skeletonData, bool renderMeshes,
                               std::shared_ptr<DisplayObject> canvas)
    : canvas(std::move(canvas)) {
    Bone::yDown = true;
    skeleton = std::make_shared<Skeleton>(std::move(skeletonData));
    skeleton->updateWorldTransform();
    bool showsMesh = renderMeshes;
    for (const auto& slot : skeleton->drawOrder) {
        const Attachment* attachment = slot->attachment.get();
        if (dynamic_cast<const MeshAttachment*>(attachment) || dynamic_cast<const SkinnedMeshAttachment*>(attachment)) {
            showsMesh = true;
            break;
        }
    }
    set_renderMeshes(showsMesh);
}

void SkeletonSprite::update() {
    Int now = static_cast<Int>(Platform::millis());
    // The stamps wrap around; their difference is taken in 32 bits unsigned,
    // which stays right across the wrap and cannot overflow.
    auto elapsed = static_cast<Int>(static_cast<std::uint32_t>(now) - static_cast<std::uint32_t>(lastTime));
    advanceTime(elapsed / 1000.0);
    lastTime = now;
}

void SkeletonSprite::advanceTime(Float delta) { skeleton->update(delta * timeScale); }

void SkeletonSprite::draw() { renderTriangles(); }

bool SkeletonSprite::set_renderMeshes(bool value) { return renderMeshes = value; }

void SkeletonSprite::renderTriangles() {
    if (!canvas || !skeleton) return;
    const auto& drawOrder = skeleton->drawOrder;
    const std::size_t n = drawOrder.size();
    for (std::size_t i = 0; i < n && i < 8; ++i) __builtin_prefetch(drawOrder[i].get());
    for (std::size_t i = 0; i < n && i < drawOrder.size(); ++i) {
        const Slot& slot = *drawOrder[i];
        prefetchAhead(drawOrder, i);
        _tempVerticesArray.clear();
        const Attachment* attachment = slot.attachment.get();
        if (!attachment) continue;
        if (auto* quad = as<RegionAttachment>(*attachment)) {
            const bool drawable = quad->offset.length() <= 8 || quad->isDrawable();
            if (quad->rendererObject && drawable) drawRegion(*quad, *slot.bone);
            continue;
        }
        // Each kind of mesh leaves its world vertices in vertices_ (false
        // when one is not finite) and names its texture coordinates,
        // triangles and atlas region.
        const FloatArray* uvs = nullptr;
        const std::vector<int>* indices = nullptr;
        const AtlasRegion* region = nullptr;
        bool finite = false;
        if (auto* mesh = as<MeshAttachment>(*attachment)) {
            if (!mesh->rendererObject || !mesh->isDrawable()) continue;
            mesh->computeWorldVertices(x, y, slot, _tempVerticesArray);
            finite = worldVerticesToFloats(mesh->vertices.length());
            uvs = &mesh->uvs;
            indices = &mesh->triangles.values();
            region = mesh->rendererObject.get();
        } else if (auto* skinned = as<SkinnedMeshAttachment>(*attachment)) {
            if (!skinned->rendererObject || !skinned->isDrawable()) continue;
            skinned->computeWorldVertices(x, y, slot, _tempVerticesArray);
            finite = worldVerticesToFloats(skinned->uvs.length());
            uvs = &skinned->uvs;
            indices = &skinned->triangles.values();
            region = skinned->rendererObject.get();
        } else {
            continue;
        }
        if (!finite || !region->page || !region->page->rendererObject) continue;
        if (!toFiniteFloats(*uvs, uvs->length(), uvs_)) continue;
        canvas->graphics.drawTriangles(region->page->rendererObject, vertices_, *indices, uvs_, true);
    }
}

void SkeletonSprite::drawRegion(const RegionAttachment& quad, const Bone& bone) {
    // A corner that is not finite gives a world vertex that is not, and the
    // texture coordinates are checked as they are copied: together that is
    // isDrawable, with one pass over each list.
    Float corners[8];
    quad.computeWorldVertices(x, y, bone, corners);
    float points[8];
    const AtlasRegion* region = quad.rendererObject.get();
    if (!toFiniteFloats(corners, 8, points) || !region->page || !region->page->rendererObject) return;
    // The four corners' texture coordinates go to the canvas from an array
    // of their own, as one quad; a list of another length (never written so
    // by the loader) through the scratch list, as triangles.
    const std::vector<Float>& uvValues = quad.uvs.values();
    if (uvValues.size() == 8) {
        float coords[8];
        if (!toFiniteFloats(uvValues.data(), 8, coords)) return;
        canvas->graphics.drawQuad(region->page->rendererObject, points, coords, true);
        return;
    }
    if (!toFiniteFloats(quad.uvs, quad.uvs.length(), uvs_)) return;
    canvas->graphics.drawTriangles(region->page->rendererObject, std::span<const float>(points),
                                   std::span<const int>(_quadTriangles), std::span<const float>(uvs_), true);
}

bool SkeletonSprite::worldVerticesToFloats(Int count) {
    // Every world vertex written must be finite, also those past the count.
    if (count < _tempVerticesArray.length() && !ArrayUtils::allFinite(_tempVerticesArray)) return false;
    return toFiniteFloats(_tempVerticesArray, count, vertices_);
}
