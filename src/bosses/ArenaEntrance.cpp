#include "bosses/ArenaEntrance.h"

#include <cmath>

#include "app/Audio.h"
#include "app/Controller.h"
#include "app/Game.h"
#include "app/Sounds.h"
#include "effects/ControlInstruction.h"
#include "player/Player.h"
#include "setpieces/QuestCondition.h"
#include "world/LevelEdge.h"
#include "world/Sprites.h"

ArenaEntrance::ArenaEntrance() {
    type = Sprites::ARENA_ENTRANCE;
    fileName = "whiteCircle";
    layer = -1;
    alignment = 48;
    rotation = 0.001;
    vo = -80;
    (*properties)["Map"] = "1";
    (*properties)["X offset"] = "0";
    (*properties)["Z offset"] = "0";
    (*properties)[QuestCondition::CONDITION_VARIABLE] = "";
    (*properties)[QuestCondition::CONDITION_VALUE] = "";
}

void ArenaEntrance::start() {
    GameObject::start();
    // Absent, or present but not a whole number, moves nothing.
    x += LevelEdge::wholeNumber(*this, "X offset", 0);
    z += LevelEdge::wholeNumber(*this, "Z offset", 0);
    visible = open();
}

// A player who stands on the circle as a player sees it is on it: the drawn
// ellipse, grown by the feet, not a box about it.
bool ArenaEntrance::onCircle(const GameObject& player) const {
    const Float halfDepth = DRAWN_HALF_DEPTH * yScale;
    const Float dx = (player.x - x) / (DRAWN_HALF_WIDTH * xScale + FEET);
    const Float dz = (player.z - (z + DRAWN_FRONT - halfDepth)) / (halfDepth + FEET / 2);
    return dx * dx + dz * dz < 1;
}

bool ArenaEntrance::open() const { return QuestCondition::holds(*this); }

void ArenaEntrance::update() {
    GameObject::update();
    pulse();
    visible = open();
    if (!visible) showInstruction = false;
    else if (state == Sprites::STATE_IDLE) watchPlayers();
    updatePrompt();
}

void ArenaEntrance::pulse() {
    xScale = 1 + 0.05 * std::cos(cos);
    yScale = 1 - 0.025 * std::cos(cos);
    cos += 0.1;
    // Half the frame height by an arithmetic shift: rounded down.
    const Int h = frameHeight >> 1;
    vo = h - yScale * h - 80;
}

void ArenaEntrance::watchPlayers() {
    showInstruction = false;
    if (Game::exitTimer != 0) return;
    // A copy: nothing here should change the list, but a press starts the
    // exit, and the remaining players are still examined in this frame.
    for (const auto& p : std::vector<std::shared_ptr<Player>>(Player::players)) {
        if (!p || !onCircle(*p)) continue;
        showInstruction = true;
        if (!controlinstruction) {
            // Added without its start; kept only when the table took it, or
            // it would never leave and no prompt would show again.
            auto prompt = std::make_shared<ControlInstruction>("A_LEFT", false);
            prompt->caption = PROMPT_WORDS;
            if (Sprites::add(prompt, true, false, x, y - 160, z + 5)) controlinstruction = prompt;
        }
        if (p->controller && p->controller->A_LEFT) {
            showInstruction = false;
            // "Map" is read only now, so the place is the one set at the press.
            Game::currentLevel = LevelEdge::wholeNumber(*this, "Map", 0);
            Game::exitTimer = EXIT_FRAMES;
            Audio::playSound(Sounds::levelexit);
            changeState(Sprites::STATE_ACTIVE);
        }
    }
}

void ArenaEntrance::updatePrompt() {
    if (!controlinstruction) return;
    if (!showInstruction && controlinstruction->state != Sprites::STATE_ABOUT_TO_BE_CLEARED)
        controlinstruction->changeState(Sprites::STATE_OFF);
    if (controlinstruction->state == Sprites::STATE_ABOUT_TO_BE_CLEARED) controlinstruction = nullptr;
}

void ArenaEntrance::clear() {
    controlinstruction = nullptr;
    GameObject::clear();
}
