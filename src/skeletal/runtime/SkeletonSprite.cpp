#include "skeletal/runtime/SkeletonSprite.h"

#include <cstddef>
#include <cstdint>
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
void toFloats(const FloatArray& values, Int count, std::vector<float>& out) {
    out.resize(static_cast<std::size_t>(count > 0 ? count : 0));
    for (Int i = 0; i < count; ++i) out[static_cast<std::size_t>(i)] = static_cast<float>(values[i]);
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
    for (std::size_t i = 0; i < n && i < drawOrder.size(); ++i) {
        const Slot& slot = *drawOrder[i];
        _tempVerticesArray.clear();
        const Attachment* attachment = slot.attachment.get();
        if (!attachment) continue;
        const FloatArray* uvs = nullptr;
        const std::vector<int>* indices = nullptr;
        const AtlasRegion* region = nullptr;
        Int count = 0;
        if (auto* quad = dynamic_cast<const RegionAttachment*>(attachment)) {
            if (!quad->rendererObject || !quad->isDrawable()) continue;
            count = 8;
            quad->computeWorldVertices(x, y, *slot.bone, _tempVerticesArray);
            uvs = &quad->uvs;
            indices = &_quadTriangles;
            region = quad->rendererObject.get();
        } else if (auto* mesh = dynamic_cast<const MeshAttachment*>(attachment)) {
            if (!mesh->rendererObject || !mesh->isDrawable()) continue;
            count = mesh->vertices.length();
            mesh->computeWorldVertices(x, y, slot, _tempVerticesArray);
            uvs = &mesh->uvs;
            indices = &mesh->triangles.values();
            region = mesh->rendererObject.get();
        } else if (auto* skinned = dynamic_cast<const SkinnedMeshAttachment*>(attachment)) {
            if (!skinned->rendererObject || !skinned->isDrawable()) continue;
            count = skinned->uvs.length();
            skinned->computeWorldVertices(x, y, slot, _tempVerticesArray);
            uvs = &skinned->uvs;
            indices = &skinned->triangles.values();
            region = skinned->rendererObject.get();
        } else {
            continue;
        }
        if (!region->page || !region->page->rendererObject) continue;
        if (!ArrayUtils::allFinite(_tempVerticesArray)) continue;
        toFloats(_tempVerticesArray, count < _tempVerticesArray.length() ? count : _tempVerticesArray.length(),
                 vertices_);
        toFloats(*uvs, uvs->length(), uvs_);
        canvas->graphics.drawTriangles(region->page->rendererObject, vertices_, *indices, uvs_, true);
    }
}
