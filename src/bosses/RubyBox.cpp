/*
 * Takes rubies from the players one at a time and ends by bringing in the villain. Button presses
 * near the box are stored per player in givers and spent by the waiting state, so presses made
 * during an earlier ruby's animation still count. Entering STATE_ACTIVE is the gift itself:
 * changeState raises the quest count and plays the matching animation, then the box returns to
 * waiting, or goes to STATE_OFF after the last ruby. Walking away before that sends the main
 * player out of the level.
 */
#include "bosses/RubyBox.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <exception>
#include <string>

#include "app/Controller.h"
#include "app/Game.h"
#include "app/Main.h"
#include "bosses/Boss_treevale_MrB.h"
#include "effects/ControlInstruction.h"
#include "enemies/PathNode.h"
#include "graphics/BitmapFont.h"
#include "graphics/TexturePack.h"
#include "graphics/Tilesheets.h"
#include "platform/DisplayObject.h"
#include "platform/Trace.h"
#include "player/Player.h"
#include "quests/Quests.h"
#include "skeletal/runtime/Rig.h"
#include "ui/Menu.h"
#include "world/LevelStatics.h"
#include "world/Map.h"
#include "world/Sprites.h"

std::shared_ptr<RubyBox> RubyBox::_instance;

namespace {
const bool registeredRubyBox = LevelStatics::add([] { RubyBox::_instance = nullptr; });

constexpr Int WORLD_MAP = 900;
constexpr Int EXIT_COUNTDOWN = 30;
constexpr std::uint32_t PLATE_COLOUR = 0x1A1A22;
constexpr Float PLATE_ALPHA = 0.75;
}  // namespace

RubyBox::RubyBox() = default;

std::shared_ptr<RubyBox> RubyBox::getInstance() { return _instance; }

// An animation that throws is traced and skipped, so the ruby count goes on without it; `then` is
// queued to loop after the first.
void RubyBox::play(const char* animation, bool loop, const char* then) {
    if (!rig) return;
    try {
        rig->anim(animation, loop);
        if (then) rig->addAnim(then, true);
    } catch (const std::exception& e) {
        TRACE(std::string("RubyBox: ") + e.what());
    }
}

void RubyBox::start() {
    _instance = std::static_pointer_cast<RubyBox>(shared_from_this());
    GameObject::start();
    rig = std::make_shared<Rig>("rubybox", shared_from_this(), 1, "animation");
    IMAGE_RUBY = Tilesheets::game ? Tilesheets::game->getIndex("ruby") : -1;
}

void RubyBox::update() {
    updateWalkingAway();
    GameObject::update();
    // Raised again only by updateWaiting, so in the other states updatePrompt finds it false and
    // closes the prompt.
    showInstruction = false;
    switch (state) {
        case Sprites::STATE_IDLE:
            countPresses();
            updateWaiting();
            break;
        case Sprites::STATE_ACTIVE:
            countPresses();
            updateTakingRuby();
            break;
        case Sprites::STATE_OFF: updateLastRuby(); break;
        default: break;
    }
    updatePrompt();
}

// Works in two steps: distance puts the main player into STATE_LEVEL_EXIT, and once levelCompleted
// is set the world map is chosen. In STATE_OFF, after the last ruby, distance no longer matters.
void RubyBox::updateWalkingAway() {
    auto main = std::dynamic_pointer_cast<Player>(Sprites::player);
    if (!main || state == Sprites::STATE_ABOUT_TO_BE_CLEARED || state == Sprites::STATE_OFF) return;
    if (std::abs(x - main->x) > LEAVE_DISTANCE && main->state != Sprites::STATE_LEVEL_EXIT) {
        main->changeState(Sprites::STATE_LEVEL_EXIT);
        if (main->rig) {
            try {
                main->rig->anim("takeoff", false);
            } catch (const std::exception& e) {
                TRACE(std::string("RubyBox: ") + e.what());
            }
        }
    }
    // The zero test starts the countdown once; without it a later frame could set it back to 30.
    if (main->state == Sprites::STATE_LEVEL_EXIT && main->levelCompleted && Game::exitTimer == 0) {
        Game::currentLevel = WORLD_MAP;
        Game::exitTimer = EXIT_COUNTDOWN;
    }
}

// Summed over all givers because the players give from one shared stock of rubies.
Int RubyBox::pressesKept() const {
    Int kept = 0;
    for (const auto& giver : givers) kept += giver.presses;
    return kept;
}

// A press is the button going down by the box while the player has a ruby
// to give that no earlier press has claimed and the box still lacks one.
void RubyBox::countPresses() {
    for (const auto& p : Player::players) {
        if (!p) continue;
        auto giver = std::find_if(givers.begin(), givers.end(), [&](const Giver& g) { return g.player == p; });
        if (giver == givers.end()) giver = givers.insert(givers.end(), Giver{p});
        const bool down = p->controller && p->controller->A_LEFT;
        const bool pressed = down && !giver->held;
        // Kept up to date at any distance, so a button held while walking up to the box doesn't
        // count as a press on arrival.
        giver->held = down;
        if (!pressed || std::abs(x - p->x) >= GIVE_DISTANCE) continue;
        const Int kept = pressesKept();
        // With 2 rubies and 1 press kept, one more press is taken; with 2 kept, no ruby is free. A
        // box holding 3 of 5 also refuses once 2 are kept.
        if (Quests::CURRENT_RUBIES - kept <= 0 || Quests::QUEST_TREEVALE_RUBY_BOX + kept >= RUBIES_WANTED) continue;
        giver->presses += 1;
        p->controller->A_DOWN = false;
    }
}

void RubyBox::updateWaiting() {
    const Int before = timer;
    timer += 1;
    if (before < READY_FRAMES) return;
    const auto players = Player::players;
    // A gift puts the box in STATE_ACTIVE but doesn't end this loop, so two players can each give
    // a ruby in one frame.
    for (const auto& p : players) {
        // The last ruby closes the box: nobody gives another in that frame.
        if (!p || Quests::CURRENT_RUBIES <= 0 || state == Sprites::STATE_OFF) continue;
        if (std::abs(x - p->x) >= GIVE_DISTANCE) {
            p->disableAttack = false;
            continue;
        }
        p->disableAttack = true;
        showInstruction = true;
        if (!controlinstruction) {
            auto prompt = std::make_shared<ControlInstruction>("A_LEFT", false);
            // Remembered only if it was added, so a refused prompt is tried again on a later
            // frame.
            if (Sprites::add(prompt, true, false, x, y - 120, z)) controlinstruction = prompt;
        }
        auto giver = std::find_if(givers.begin(), givers.end(), [&](const Giver& g) { return g.player == p; });
        if (giver != givers.end() && giver->presses > 0) {
            // Spending a press leaves the sums in countPresses unchanged: 3 rubies, 2 kept and 1
            // in the box become 2, 1 and 2, so one ruby is still free and the box still counts on
            // three.
            giver->presses -= 1;
            player = p;
            Game::flashScreen(1, 0.1, 0.5);
            Game::shakeScreen(3, 0.1);
            changeState(Sprites::STATE_ACTIVE);
            Quests::CURRENT_RUBIES -= 1;
        }
    }
}

void RubyBox::updateTakingRuby() {
    for (const auto& p : Player::players) {
        // updateWaiting doesn't run in this state, so a player who steps away gets the attack back
        // here.
        if (p && std::abs(x - p->x) > GIVE_DISTANCE) p->disableAttack = false;
    }
    const Int before = timer;
    timer += 1;
    if (before >= RUBY_FRAMES) changeState(Sprites::STATE_IDLE);
}

void RubyBox::updateLastRuby() {
    if (!rig || !rig->animCompleted()) return;
    for (const auto& p : Player::players) {
        if (p) p->disableAttack = false;
    }
    Float nx = x, ny = y, nz = z;
    if (auto node = PathNode::getNodeByName("mrbspawn")) {
        nx = node->x;
        ny = node->y;
        nz = node->z;
    } else {
        TRACE("RubyBox: the level has no path node \"mrbspawn\"; the villain comes from the box");
    }
    Sprites::add(std::make_shared<Boss_treevale_MrB>(), true, true, nx, ny, nz);
    die();
}

void RubyBox::updatePrompt() {
    // The reference is held until the prompt is cleared, so updateWaiting doesn't add a second one
    // beside it while it closes.
    if (!showInstruction && controlinstruction && controlinstruction->state != Sprites::STATE_ABOUT_TO_BE_CLEARED) {
        controlinstruction->changeState(Sprites::STATE_OFF);
    }
    if (controlinstruction && controlinstruction->state == Sprites::STATE_ABOUT_TO_BE_CLEARED) {
        controlinstruction = nullptr;
    }
}

void RubyBox::changeState(Int newState, bool option) {
    timer = 0;
    GameObject::changeState(newState, option);
    if (newState != Sprites::STATE_ACTIVE) return;
    const Int given = Quests::QUEST_TREEVALE_RUBY_BOX;
    Quests::QUEST_TREEVALE_RUBY_BOX = given + 1;
    switch (given) {
        case 0: play("rubyadd", false, "animation"); break;
        case 1: play("rubyadd2", false, "animation"); break;
        case 2: play("rubyadd3", false, "animation"); break;
        case 3: play("rubyadd4", false, "animation"); break;
        case LAST_RUBY:
            play("last", false, "animation");
            // Comes after the base call for STATE_ACTIVE, so STATE_OFF is what stands when the
            // outer call returns; the loop in updateWaiting relies on this to stop.
            changeState(Sprites::STATE_OFF);
            break;
        default: break;
    }
}

// The count over the box on the world canvas: the rubies it holds of the
// five it wants, so a player can tell at a glance what is left to give.
void RubyBox::draw(Float r, Float g, Float b) {
    GameObject::draw(r, g, b);
    if (!visible) return;
    const Int held = std::clamp<Int>(Quests::QUEST_TREEVALE_RUBY_BOX, 0, RUBIES_WANTED);
    const Float cx = x - Map::cameraLeft;
    const Float cy = y - COUNT_ABOVE - Map::cameraTop;
    if (Main::CANVAS) {
        Main::CANVAS->graphics.fillRect(cx - PLATE_WIDTH / 2, cy - PLATE_HEIGHT / 2, PLATE_WIDTH, PLATE_HEIGHT,
                                        PLATE_COLOUR, PLATE_ALPHA);
    }
    const Float firstGem = cx - PLATE_WIDTH / 2 + GEM_STEP / 2 + 10;
    if (const auto& pack = Tilesheets::game; pack && IMAGE_RUBY >= 0) {
        for (Int i = 0; i < RUBIES_WANTED; ++i) {
            pack->draw(IMAGE_RUBY, firstGem + GEM_STEP * i, cy, 48, false, i < held ? 1 : MISSING_GEM_ALPHA, 0.0001,
                       GEM_SCALE, GEM_SCALE);
        }
    }
    if (const auto& font = Menu::normalFont) {
        // Centres the text between the end of the gem row and the plate's right edge: with five
        // gems the row ends 4.5 steps after the first gem's centre.
        const Float textX = (firstGem + GEM_STEP * (RUBIES_WANTED - 0.5) + cx + PLATE_WIDTH / 2) / 2;
        font->draw(std::to_string(held) + "/" + std::to_string(RUBIES_WANTED), textX, cy, -1, 1, 0.0001, 1, 1, 1,
                   1, 1, -1, -1, Main::CANVAS);
    }
}

void RubyBox::clear() {
    _instance = nullptr;
    // Players still standing by the box get their attack back, since no later update of the box
    // will do it.
    for (const auto& p : Player::players) {
        if (p) p->disableAttack = false;
    }
    controlinstruction = nullptr;
    player = nullptr;
    givers.clear();
    GameObject::clear();
}
