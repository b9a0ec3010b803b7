#include "skeletal/runtime/SkeletonSprite.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <type_traits>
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
// finite (its exponent bits all set), which is tested on the bits so that
// the values are tested side by side, without a branch each.
bool toFiniteFloats(const Float* values, std::size_t count, float* out) {
    constexpr std::uint64_t EXPONENT = 0x7ff0000000000000u;
    std::uint64_t infinite = 0;
    for (std::size_t i = 0; i < count; ++i) {
        infinite |= (std::bit_cast<std::uint64_t>(values[i]) & EXPONENT) == EXPONENT;
        out[i] = static_cast<float>(values[i]);
    }
    return infinite == 0;
}

// The same for the eight values of a region's corners or texture
// coordinates, thousands a frame. x - x is 0 for a finite x and not a number
// otherwise, so the sum of those is 0 exactly when every value is finite;
// summed in pairs, which the compiler takes two at a time.
bool toFiniteFloats8(const Float* values, float* out) {
    Float zeros[8];
    for (std::size_t i = 0; i < 8; ++i) {
        zeros[i] = values[i] - values[i];
        out[i] = static_cast<float>(values[i]);
    }
    return ((zeros[0] + zeros[2]) + (zeros[4] + zeros[6])) + ((zeros[1] + zeros[3]) + (zeros[5] + zeros[7])) == 0;
}

// The eight values of a region's world corners as floats into out; true
// when every float is finite, which is tested on the floats: a value too
// large for a float reads as not finite too.
bool toFloats8(const Float* values, float* out) {
    float zeros[8];
    for (std::size_t i = 0; i < 8; ++i) {
        out[i] = static_cast<float>(values[i]);
        zeros[i] = out[i] - out[i];
    }
    return ((zeros[0] + zeros[2]) + (zeros[4] + zeros[6])) + ((zeros[1] + zeros[3]) + (zeros[5] + zeros[7])) == 0;
}

// The same into a list of count floats.
bool toFiniteFloats(const Float* values, std::size_t count, std::vector<float>& out) {
    out.resize(count);
    return toFiniteFloats(values, count, out.data());
}

// The attachment as kind T, or null, told by its kind: one read from the
// object's first line instead of a walk through its type.
template <typename T>
const T* as(const Attachment& attachment) {
    if constexpr (std::is_same_v<T, RegionAttachment>) {
        return attachment.kind == Attachment::Kind::Region ? static_cast<const T*>(&attachment) : nullptr;
    } else if constexpr (std::is_same_v<T, MeshAttachment>) {
        return attachment.kind == Attachment::Kind::Mesh ? static_cast<const T*>(&attachment) : nullptr;
    } else {
        static_assert(std::is_same_v<T, SkinnedMeshAttachment>);
        return attachment.kind == Attachment::Kind::SkinnedMesh ? static_cast<const T*>(&attachment) : nullptr;
    }
}

// The region attachment on the slot, or null.
const RegionAttachment* regionOn(const Slot& slot) {
    const Attachment* attachment = slot.attachment.get();
    return attachment ? as<RegionAttachment>(*attachment) : nullptr;
}

// With many skeletons the slots to draw are rarely in cache, and each is
// reached through a chain of pointers. While slot i is drawn, the chains of
// the slots after it are fetched one link every two slots: slot i + 6
// itself, the attachment (its first two lines: type, kind, corner lists'
// headers, region) and bone of slot i + 4, and the corner lists of a region
// on slot i + 2, so that every address is read from a line fetched two
// slots earlier (the first six slots are fetched before the first is
// drawn). Always inlined: the compiler takes a separate function whose only
// effect is prefetching for one without effect, and drops its calls.
[[gnu::always_inline]] inline void prefetchAhead(const std::vector<std::shared_ptr<Slot>>& order, std::size_t i) {
    const std::size_t n = order.size();
    if (i + 6 < n) __builtin_prefetch(order[i + 6].get());
    if (i + 4 < n) {
        const Slot& slot = *order[i + 4];
        if (const Attachment* attachment = slot.attachment.get()) {
            __builtin_prefetch(attachment);
            __builtin_prefetch(reinterpret_cast<const char*>(attachment) + 64);
        }
        if (const Bone* bone = slot.bone.get()) {
            __builtin_prefetch(&bone->m00);
            __builtin_prefetch(&bone->worldY);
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
    for (std::size_t i = 0; i < n && i < 6; ++i) __builtin_prefetch(drawOrder[i].get());
    for (std::size_t i = 0; i < n && i < drawOrder.size(); ++i) {
        const Slot& slot = *drawOrder[i];
        prefetchAhead(drawOrder, i);
        _tempVerticesArray.clear();
        const Attachment* attachment = slot.attachment.get();
        if (!attachment) continue;
        if (auto* quad = as<RegionAttachment>(*attachment)) {
            const bool drawable = quad->offset.length() <= 8 || quad->isDrawable();
            if (quad->rendererObject && drawable) addRegion(*quad, *slot.bone);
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
        // The regions before the mesh are drawn before it.
        endRun();
        canvas->graphics.drawTriangles(region->page->rendererObject, vertices_, *indices, uvs_, true);
    }
    endRun();
}

void SkeletonSprite::addRegion(const RegionAttachment& quad, const Bone& bone) {
    const AtlasRegion* region = quad.rendererObject.get();
    if (!region->page || !region->page->rendererObject) return;
    const std::shared_ptr<Bitmap>& image = region->page->rendererObject;
    if (runImage_ && runImage_->get() != image.get()) endRun();
    // A corner that is not finite gives a world vertex that is not, and the
    // texture coordinates are checked as they are copied: together that is
    // isDrawable, with one pass over each list.
    Float world[8];
    quad.computeWorldVertices(x, y, bone, world);
    float points[8];
    const bool pointsFinite = toFloats8(world, points);
    // A corner finite only as a double is drawn all the same, and the
    // canvas leaves out its triangles.
    bool drawable = pointsFinite || std::all_of(world, world + 8, [](Float v) { return std::isfinite(v); });
    // A texture coordinate list of another length (never written so by the
    // loader) must be finite throughout; a corner it has no pair for samples
    // the texture's corner (0, 0), as a triangle list would give it.
    const std::vector<Float>& uvValues = quad.uvs.values();
    float coords[8] = {0, 0, 0, 0, 0, 0, 0, 0};
    if (uvValues.size() == 8) {
        drawable &= toFiniteFloats8(uvValues.data(), coords);
    } else {
        drawable &= toFiniteFloats(quad.uvs, quad.uvs.length(), uvs_);
        std::copy_n(uvs_.begin(), std::min<std::size_t>(uvs_.size() / 2 * 2, 8), coords);
    }
    if (!drawable) return;
    Vertex corners[4];
    for (std::size_t c = 0; c < 4; ++c)
        corners[c] = Vertex{points[2 * c], points[2 * c + 1], 1, 1, 1, 1, coords[2 * c], coords[2 * c + 1]};
    if (!runImage_) {
        canvas->graphics.beginQuads(image, true);
        runImage_ = &image;
    }
    if (pointsFinite) canvas->graphics.addFiniteQuad(corners);
    else canvas->graphics.addQuad(corners);
}

void SkeletonSprite::endRun() {
    if (runImage_) canvas->graphics.endQuads();
    runImage_ = nullptr;
}

bool SkeletonSprite::worldVerticesToFloats(Int count) {
    // Every world vertex written must be finite, also those past the count.
    if (count < _tempVerticesArray.length() && !ArrayUtils::allFinite(_tempVerticesArray)) return false;
    return toFiniteFloats(_tempVerticesArray, count, vertices_);
}
