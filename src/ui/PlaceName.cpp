/*
 * Runs a banner through a fixed chain of states, timed in updates by one counter that restarts at
 * each change. The states switch the skeleton's animation and the visible flag of the object it
 * follows, and fade the text, which draw places at the skeleton's "text" bone. update uses that
 * object and the skeleton unchecked, so it must not run after clear.
 */
#include "ui/PlaceName.h"

#include <algorithm>
#include <cctype>

#include "app/Main.h"
#include "graphics/BitmapFont.h"
#include "skeletal/runtime/Rig.h"
#include "ui/Menu.h"
#include "world/GameObject.h"
#include "world/Map.h"

PlaceName::PlaceName(const std::string& name) {
    string = name;
    // The unsigned parameter keeps bytes above 127 from reaching toupper as negative numbers, for
    // which it is undefined.
    std::transform(string.begin(), string.end(), string.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    go = std::make_shared<GameObject>();
    rig = std::make_shared<Rig>("placeName", go, 1.0, "animation", Main::HUD_CANVAS);
    rig->changeSkin("Grasslands");
    go->visible = false;
    state = WAITING;
}

PlaceName::~PlaceName() = default;

bool PlaceName::after(Int frames) {
    // The old value is compared, so after(30) is false for 30 calls and true on the 31st.
    if (timer++ < frames) return false;
    timer = 0;
    return true;
}

void PlaceName::update() {
    switch (state) {
        case WAITING:
            if (after(30)) {
                go->visible = true;
                rig->anim("in", false);
                state = COMING_IN;
            }
            break;
        case COMING_IN:
            if (after(40)) {
                rig->anim("animation", true);
                state = SHOWING;
            }
            break;
        case SHOWING:
            if (textAlpha < 1) textAlpha = std::min(1.0, textAlpha + 0.05);
            if (after(120)) {
                rig->anim("out", true);
                state = GOING;
            }
            break;
        case GOING:
            // Over the 41 updates of this state the alpha falls from 1 to about 0.18; hiding the
            // object ends the rest.
            if (textAlpha > 0) textAlpha = std::max(0.0, textAlpha - 0.02);
            if (after(40)) {
                state = FINISHED;
                go->visible = false;
            }
            break;
        default: break;
    }
    go->x = Main::STAGE_HCENTRE + Map::cameraLeft;
    go->y = Map::cameraTop + 350;
    rig->update();
}

void PlaceName::draw(Float, Float, Float) {
    if (!go || !go->visible || !rig) return;
    rig->draw();
    const auto text = rig->getBonePosition("text");
    if (!text || !Menu::placenameFont) return;
    // Raised by the normal menu font's height, not the place-name font's.
    const Float raise = Menu::normalFont ? Menu::normalFont->height : 0;
    Menu::placenameFont->draw(string, text->x, text->y - raise, 48, textAlpha, 0.0001);
}

void PlaceName::clear() {
    if (go) go->clear();
    go = nullptr;
    if (rig) rig->clear(true);
    rig = nullptr;
}
