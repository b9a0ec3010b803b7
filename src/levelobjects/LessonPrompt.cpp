/*
 * Turns a line of words into a teaching prompt and decides each frame whether and where it shows.
 * The first update() parses the name with readLesson(); after that an update follows one of three
 * routes: a move lesson over a player, a fight lesson over a linked foe, or a plain prompt at its
 * own cell. The routes end in show() or dismiss(), which keep the live key together with the
 * action and words it was made for. The object's own visibility only governs drawing those words.
 */
#include "levelobjects/LessonPrompt.h"

#include <algorithm>
#include <cmath>
#include <iterator>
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

// Reads word by word, and what came before decides what a word means. "A_UP hold reach 6 say hold
// to glide" gives the action A_UP, the hold tag, a reach of 6 and the caption "hold to glide"; the
// second "hold" is plain text because a caption is being read by then.
LessonPrompt::Lesson LessonPrompt::readLesson(const std::string& words) {
    Lesson lesson;
    std::istringstream in(words);
    std::string word;
    bool first = true;
    bool windupNext = false;
    // The caption being read: none, the action's or the wind-up's.
    std::string* caption = nullptr;
    while (in >> word) {
        // Checked before anything else, so these two words end a running caption and cannot appear
        // inside one. A caption given twice keeps only its last text.
        if (word == "say" || word == "windupsay") {
            caption = word == "say" ? &lesson.say : &lesson.windupSay;
            caption->clear();
            // A name that opens with a caption has no action word, so the action keeps its
            // default.
            first = false;
            continue;
        }
        if (caption) {
            if (!caption->empty()) *caption += ' ';
            *caption += word;
            continue;
        }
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
            // Comparing with the printed number accepts only its plain form: "04" or "4x" is
            // traced and the reach stays as it was.
            if (n && *n >= 0 && *n <= 40 && std::to_string(*n) == count) lesson.reach = *n;
            else TRACE("lesson prompt \"" + words + "\": reach needs a count of columns from 0 to 40");
        } else if (word == "rise") {
            std::string count;
            in >> count;
            const auto n = parseLeadingInt(count);
            if (n && *n >= 0 && *n <= 40 && std::to_string(*n) == count) lesson.rise = *n;
            else TRACE("lesson prompt \"" + words + "\": rise needs a count of rows from 0 to 40");
        } else if (word == "when") {
            std::string move;
            in >> move;
            if (move == "glide") lesson.move = Move::GLIDE;
            else if (move == "walljump") lesson.move = Move::WALL_JUMP;
            else if (move == "vine") lesson.move = Move::VINE;
            else if (move == "zipline") lesson.move = Move::ZIP_LINE;
            else if (move == "grapple") lesson.move = Move::GRAPPLE;
            else if (move == "eaten") lesson.move = Move::EATEN;
            else TRACE("lesson prompt \"" + words + "\": no move \"" + move + "\"");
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
    // Its words follow the key wherever it shows (over a foe, over the
    // player), not its own cell.
    alwaysOnScreen = true;
}

bool LessonPrompt::playerNear(Float atX, Float atY, Int reach) {
    // The half cell added takes in the whole of the outermost column: a reach of 4 is 360 pixels
    // to either side.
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
            // Distance is the sum of both axes, taken to whichever player is closest, so with
            // several players the foe nearest to one of them wins. On a tie the foe linked first
            // is kept.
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
        // Recorded once, so a fight lesson stays one after its foes are gone instead of turning
        // into a plain prompt at its cell.
        for (const auto& linked : linkages) {
            if (std::dynamic_pointer_cast<Enemy>(linked)) teachesAFight = true;
        }
    }
    // The key may have finished by itself. Forgetting it here lets show() make a new one.
    if (controlinstruction && controlinstruction->state == Sprites::STATE_ABOUT_TO_BE_CLEARED) {
        controlinstruction = nullptr;
        shown.clear();
        shownCaption.clear();
        visible = false;
    }
    // Comes before the fight route, so a lesson with a move ignores its linked foes when choosing
    // where to show.
    if (lesson.move != Move::NONE) {
        updateMove();
        return;
    }
    if (teachesAFight) {
        if (auto foe = foeToWatch()) {
            const bool windingUp = foe->state == Sprites::STATE_ANTICIPATION;
            show(windingUp ? lesson.windup : lesson.action, windingUp ? lesson.windupSay : lesson.say, foe->x,
                 foe->y - foe->height - ABOVE_FOE);
        } else {
            dismiss();
        }
        return;
    }
    if (playerNear(x, y, lesson.reach)) show(lesson.action, lesson.say, x, y - ABOVE_CELL);
    else dismiss();
}

bool LessonPrompt::inMoment(const Player& player) const {
    const bool standing = player.state == Sprites::STATE_IDLE && Sprites::onGround(&player);
    switch (lesson.move) {
        case Move::GLIDE:
            return player.state == Sprites::STATE_JUMPING && !Sprites::onGround(&player) && player.grounded < 1 &&
                   !player.disableCopter;
        case Move::WALL_JUMP: return player.state == Sprites::STATE_WALL_SLIDE;
        case Move::VINE: return standing || player.state == Sprites::STATE_VINE;
        case Move::ZIP_LINE: {
            if (player.state != Sprites::STATE_ZIP_LINE) return standing;
            const Int column = Map::xToColumn(player.x), feet = Map::yToRow(player.y);
            // Looks at the feet row and the four below it: feet in row 10 means rows 10 to 14. One
            // solid cell is enough for the let-go to show.
            for (Int row = feet; row <= feet + SAFE_DROP; ++row) {
                if (Map::solid(column, row)) return true;
            }
            return false;
        }
        case Move::GRAPPLE: return standing;
        case Move::EATEN: return player.state == Sprites::STATE_EATEN;
        case Move::NONE: break;
    }
    return false;
}

// Works on the change between two frames, so a state merely held never counts. Glide and grapple
// need only the arrival in the new state, zip line and eaten only the departure from the old one,
// and the two jumps need both.
bool LessonPrompt::madeMove(const Player& player, Int before) const {
    const Int now = player.state;
    if (now == before) return false;
    switch (lesson.move) {
        case Move::GLIDE: return now == Sprites::STATE_GIRAFFECOPTER;
        case Move::WALL_JUMP: return before == Sprites::STATE_WALL_SLIDE && now == Sprites::STATE_WALL_JUMP;
        case Move::VINE: return before == Sprites::STATE_VINE && now == Sprites::STATE_WALL_JUMP;
        case Move::ZIP_LINE: return before == Sprites::STATE_ZIP_LINE;
        case Move::GRAPPLE: return now == Sprites::STATE_SWING;
        case Move::EATEN: return before == Sprites::STATE_EATEN;
        case Move::NONE: break;
    }
    return false;
}

void LessonPrompt::updateMove() {
    std::shared_ptr<Player> over;
    for (const auto& player : Player::players) {
        if (!player) continue;
        // The list holds weak references, so it keeps no player alive, and an expired entry locks
        // to null and cannot match a live player.
        auto last = std::find_if(lastStates.begin(), lastStates.end(),
                                 [&](const auto& entry) { return entry.first.lock() == player; });
        if (last == lastStates.end()) {
            // A player seen for the first time is entered with its present state, so nothing
            // counts as a move on that frame.
            lastStates.emplace_back(player, player->state);
            last = std::prev(lastStates.end());
        }
        // The loop runs on after a player to show over is found, because the stored state of the
        // others must be refreshed too. The move counts at whatever distance it is made; nearness
        // matters only for showing.
        if (madeMove(*player, last->second)) moveMade = true;
        last->second = player->state;
        const bool near = std::abs(player->x - x) <= lesson.reach * 80.0 + 40 &&
                          player->y >= y - lesson.rise * 80.0 && player->y <= y + DROP * 80.0;
        // A swallowed player cannot be hit, and is still the one taught.
        const bool inPlay = player->canBeHit || lesson.move == Move::EATEN;
        if (!over && near && inPlay && inMoment(*player)) over = player;
    }
    // moveMade is never reset, so from then on the lesson only dismisses.
    if (moveMade || !over) {
        dismiss();
        return;
    }
    show(lesson.action, lesson.say, over->x, over->y - over->height - ABOVE_FOE);
}

void LessonPrompt::show(const std::string& action, const std::string& words, Float atX, Float atY) {
    if (controlinstruction && (shown != action || shownCaption != words)) {
        // Another key in the same place (a foe's wind-up lasts half a
        // second): the old one goes at once rather than popping out over
        // the new one, larger than it, while the player reads it.
        controlinstruction->visible = false;
        dismiss();
    }
    if (!controlinstruction) {
        auto prompt = std::make_shared<ControlInstruction>(action);
        // The hold tag is for the keyboard, so it is left off when a controller is connected.
        if (lesson.hold && Controls::NUM_CONTROLLERS == 0) prompt->showHold = true;
        // The lesson's own words take the place of the key's.
        if (!words.empty()) prompt->caption.clear();
        // If the add is refused nothing is recorded, and the next update that wants the prompt
        // tries again.
        if (!Sprites::add(prompt, true, false, atX, atY, z)) return;
        // Words alone: the key keeps its place and its pop in and out, which
        // the words follow, but is not drawn.
        if (action == NO_KEY) prompt->visible = false;
        controlinstruction = prompt;
        shown = action;
        shownCaption = words;
        // The lesson draws its words itself, wherever its key shows.
        visible = !words.empty();
    }
    // Runs for a key already showing as well, which is how it follows a moving foe or player.
    controlinstruction->x = atX;
    controlinstruction->y = atY;
}

void LessonPrompt::dismiss() {
    // With no live key there is nothing to do, so update() can call this on each frame without a
    // player near.
    if (!controlinstruction) return;
    // An old prompt pops out by itself and the table clears it.
    if (controlinstruction->state != Sprites::STATE_ABOUT_TO_BE_CLEARED)
        controlinstruction->changeState(Sprites::STATE_OFF);
    // Let go at once, so the key pops out where it stands and a new one can be made meanwhile.
    controlinstruction = nullptr;
    shown.clear();
    shownCaption.clear();
    visible = false;
}

// The words over the live key, on the key's plate.
void LessonPrompt::draw(Float, Float, Float) {
    if (controlinstruction) ControlInstruction::drawCaption(*controlinstruction, shownCaption);
}

void LessonPrompt::end() {
    // Comes first because clear() only drops the pointer and does not tell the key to pop out.
    dismiss();
    state = Sprites::STATE_ABOUT_TO_BE_CLEARED;
}

void LessonPrompt::clear() {
    controlinstruction = nullptr;
    GameObject::clear();
}
