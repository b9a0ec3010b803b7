#include "effects/ControlInstruction.h"

#include "app/Main.h"
#include "platform/DisplayObject.h"
#include "world/Map.h"
#include "world/Sprites.h"

ControlInstruction::ControlInstruction(std::string action, bool animate) : action(std::move(action)), animate(animate) {
    layer = 5;
    alignment = 48;
    state = Sprites::STATE_ON;
    xScale = yScale = 0.1;
}

void ControlInstruction::update() {
    const Float goal = state == Sprites::STATE_OFF ? 0 : 1;
    xScale += (goal - xScale) / 4;
    yScale = xScale;
    if (state == Sprites::STATE_OFF && xScale < 0.2) state = Sprites::STATE_ABOUT_TO_BE_CLEARED;
}

void ControlInstruction::draw(Float, Float, Float) {
    if (!visible || !Main::CANVAS) return;
    const Float size = 50 * xScale;
    Main::CANVAS->graphics.fillRect(x - size / 2 - Map::cameraLeft, y - size / 2 - Map::cameraTop, size, size,
                                    action.empty() ? 0xF0F0F0 : 0xF0C040);
}
