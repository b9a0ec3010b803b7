#pragma once

#include <cstddef>
#include <memory>
#include <vector>

#include "platform/Graphics.h"
#include "platform/Numbers.h"
#include "skeletal/data/GrowableArray.h"

class Bone;
class DisplayObject;
class RegionAttachment;
class Skeleton;
class SkeletonData;

// Draws a posed skeleton as textured triangles on a display object's canvas:
// every visible attachment in draw order, textured with its atlas page's
// image, so later attachments cover earlier ones. Regions of consecutive
// slots on one page image share a command; each mesh is a command of its
// own. Colours and blending of skeleton, slots and attachments are not
// applied.
//
// Made once per skeleton; x and y are written every frame and draw runs once
// per frame in the draw pass, after the canvas was cleared.
class SkeletonSprite {
public:
    // Sets Bone::yDown (world y grows downward), makes the skeleton in its
    // setup pose and computes its world transform. renderMeshes becomes true
    // when the setup pose shows a mesh.
    SkeletonSprite(std::shared_ptr<SkeletonData> skeletonData, bool renderMeshes,
                   std::shared_ptr<DisplayObject> canvas);
    virtual ~SkeletonSprite() = default;

    SkeletonSprite(const SkeletonSprite&) = delete;
    SkeletonSprite& operator=(const SkeletonSprite&) = delete;

    // Canvas position of the skeleton's origin, added to every vertex drawn.
    Float x = 0;
    Float y = 0;
    std::shared_ptr<Skeleton> skeleton;
    // Multiplies the time given to advanceTime.
    Float timeScale = 1;
    // Milliseconds of the platform clock at the last update.
    Int lastTime = 0;
    // Receives the triangles; nothing is drawn without one.
    std::shared_ptr<DisplayObject> canvas;
    // Whether the skeleton shows meshes; drawing does not depend on it.
    bool renderMeshes = false;

    // Advances by the platform clock's time since the last update (the
    // whole clock on the first call).
    virtual void update();
    // Seconds; advances the skeleton's own clock.
    virtual void advanceTime(Float delta);
    virtual void draw();
    // Adds the triangles of every visible attachment to the canvas, in draw
    // order: a command per mesh, and one per run of consecutive regions on
    // the same page image. Skipped: empty slots, bounding boxes, attachments
    // without an atlas region or page image, and attachments whose points or
    // texture coordinates are not finite.
    virtual void renderTriangles();
    bool set_renderMeshes(bool value);

private:
    // Adds the region's two triangles to the run of regions drawn as one
    // command, ending the run first when the region's page image differs
    // from the run's; nothing when a corner or texture coordinate is not
    // finite or its atlas page has no image.
    void addRegion(const RegionAttachment& quad, const Bone& bone);
    // Draws the run gathered so far, if any, as one command and starts a new
    // one.
    void endRun();
    // The first count entries of _tempVerticesArray into vertices_; false
    // when a vertex written is not finite.
    bool worldVerticesToFloats(Int count);

    // World vertex positions of the attachment being drawn (x, y pairs).
    FloatArray _tempVerticesArray;
    // Scratch lists handed to the canvas.
    std::vector<float> vertices_;
    std::vector<float> uvs_;
    // The run: regions of consecutive slots whose page image is the same,
    // drawn as one command of quads on the canvas (a region's two triangles
    // keep their place among the others, so the picture is the same as with
    // one command each), which each region is added to as it is found;
    // runImage_ is the page image, null while no run is open.
    const std::shared_ptr<Bitmap>* runImage_ = nullptr;
};
