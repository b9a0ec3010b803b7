#include "levelobjects/LessonPrompt.h"

#include <cmath>
#include <limits>
#include <sstream>

#include "app/Controls.h"
#include "effects/ControlInstruction.h"
#include "enemies/Enemy.h"
#include "platform/Numbers.h"
#include "platform/Trace.h"
#include "player/Player.h"
#include "world/Map.h"
#include "world/Sprites.h"

LessonPrompt::Lesson LessonPrompt::readLesson(const std::string& words) {
    Lesson lesson;
    std::istringstream in(words);
    std::string word;
    bool first = true;
    bool windupNext = false;
    while (in >> word) {
        if (windupNext) {
            lesson.windup = word == "activate" ? "" : word;
            windupNext = false;
        } else if (first) {
            lesson.action = word == "activate" ? "" : word;
        } else if (word == "hold") {
            lesson.hold = true;
        } else if (word == "reach") {
            std::string count;
            in >> count;
            const auto n = parseLeadingInt(count);
            if (n && *n >= 0 && *n <= 40 && std::to_string(*n) == count) lesson.reach = *n;
            else TRACE("lesson prompt \"" + words + "\": reach needs a count of columns from 0 to 40");
        } else if (word == "windup") {
            windupNext = true;
        } else {
            TRACE("lesson prompt \"" + words + "\": no word \"" + word + "\"");
        }
        first = false;
    }
    return lesson;
}

LessonPrompt::LessonPrompt() {
    fileName = "GameObjectIcon";
    visible = false;
    layer = 5;
}

bool LessonPrompt::playerNear(Float atX, Float atY, Int reach) {
    const Float across = reach * 80.0 + 40;
    for (const auto& player : Player::players) {
        if (!player || player->state == Sprites::STATE_ABOUT_TO_BE_CLEARED || !player->canBeHit) continue;
        if (std::abs(player->x - atX) <= across && player->y >= atY - RISE * 80.0 && player->y <= atY + DROP * 80.0)
            return true;
    }
    return false;
}

std::shared_ptr<GameObject> LessonPrompt::foeToWatch() const {
    std::shared_ptr<GameObject> nearest;
    Float best = std::numeric_limits<Float>::max();
    for (const auto& linked : linkages) {
        auto foe = std::dynamic_pointer_cast<Enemy>(linked);
        if (!foe || foe->state == Sprites::STATE_ABOUT_TO_BE_CLEARED || !foe->visible || foe->hp <= 0) continue;
        if (!playerNear(foe->x, foe->y, lesson.reach)) continue;
        for (const auto& player : Player::players) {
            if (!player) continue;
            const Float d = std::abs(player->x - foe->x) + std::abs(player->y - foe->y);
            if (d < best) {
                best = d;
                nearest = foe;
            }
        }
    }
    return nearest;
}

void LessonPrompt::update() {
    // The name is handed over after the placing start ran: it is read here.
    if (!read) {
        read = true;
        lesson = readLesson(name);
        for (const auto& linked : linkages) {
            if (std::dynamic_pointer_cast<Enemy>(linked)) teachesAFight = true;
        }
    }
    if (controlinstruction && controlinstruction->state == Sprites::STATE_ABOUT_TO_BE_CLEARED) {
        controlinstruction = nullptr;
        shown.clear();
    }
    if (teachesAFight) {
        if (auto foe = foeToWatch()) {
            const std::string action = foe->state == Sprites::STATE_ANTICIPATION ? lesson.windup : lesson.action;
            show(action, foe->x, foe->y - foe->height - ABOVE_FOE);
        } else {
            dismiss();
        }
        return;
    }
    if (playerNear(x, y, lesson.reach)) show(lesson.action, x, y - ABOVE_CELL);
    else dismiss();
}

void LessonPrompt::show(const std::string& action, Float atX, Float atY) {
    if (controlinstruction && shown != action) dismiss();
    if (!controlinstruction) {
        auto prompt = std::make_shared<ControlInstruction>(action);
        if (lesson.hold && Controls::NUM_CONTROLLERS == 0) prompt->showHold = true;
        if (!Sprites::add(prompt, true, false, atX, atY, z)) return;
        controlinstruction = prompt;
        shown = action;
    }
    controlinstruction->x = atX;
    controlinstruction->y = atY;
}

void LessonPrompt::dismiss() {
    if (!controlinstruction) return;
    // An old prompt pops out by itself and the table clears it.
    if (controlinstruction->state != Sprites::STATE_ABOUT_TO_BE_CLEARED)
        controlinstruction->changeState(Sprites::STATE_OFF);
    controlinstruction = nullptr;
    shown.clear();
}

void LessonPrompt::clear() {
    controlinstruction = nullptr;
    GameObject::clear();
}
