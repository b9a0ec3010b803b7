#include "effects/Anim.h"

Anim::Anim(const Params& p) {
    fileName = p.image;
    fade = p.fade;
    facing = p.facing;
    alpha = p.alpha;
    layer = p.layer;
    weight = p.weight;
    frames = p.frames - 1;
    vx = p.vx;
    vy = p.vy;
    if (p.alignment != -1) alignment = p.alignment;
    rotation = (p.rotation == 0 && alignment == 48) ? 0.01 : p.rotation;
    if (p.scaleIn) {
        xScale = p.scale;
        yScale = p.scale;
    }
}
