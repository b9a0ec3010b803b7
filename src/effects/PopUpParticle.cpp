#include "effects/PopUpParticle.h"

PopUpParticle::PopUpParticle(const Params& p) {
    fileName = p.image;
    target = p.target;
    yDist = p.yDist;
    layer = p.layer;
    frames = p.frames - 1;
    xScale = p.scale;
    yScale = p.scale;
    delay = p.delay;
    timer = p.timer;
    alignment = 48;
    rotation = 0.01;
}
