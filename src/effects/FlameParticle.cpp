#include "effects/FlameParticle.h"

FlameParticle::FlameParticle(bool spawnOthersArg, Float angleArg, const std::string& image, Int totalFrames)
    : spawnOthers(spawnOthersArg), angle(angleArg) {
    fileName = image;
    frames = totalFrames;
}
