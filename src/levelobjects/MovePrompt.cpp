/*
 * Watches every player's state and keeps at most one button prompt per player, held in a Watch.
 * Each update drops the watches of players who are gone, then makes two passes: the first compares
 * each player's state with the last one seen to find out whether the move was made, the second
 * works out the action each player needs and hands it to show. learnt is shared, so one player's
 * success removes the prompts of all players in the same update.
 */
#include "levelobjects/MovePrompt.h"

#include <algorithm>
#include <cmath>
#include <sstream>

#include "effects/ControlInstruction.h"
#include "player/Player.h"
#include "quests/Conversation.h"
#include "world/Map.h"
#include "world/Sprites.h"

namespace {

// The jump button: every move taught here starts or ends with it.
const char* const JUMP = "A_DOWN";
// Rows under the feet searched for a floor before a zip line's let-go shows.
constexpr Int SAFE_DROP_ROWS = 4;

// Expects a word already in lower case, as readName passes it.
MovePrompt::Move moveNamed(const std::string& word) {
    if (word == "glide") return MovePrompt::Move::Glide;
    if (word == "walljump") return MovePrompt::Move::WallJump;
    if (word == "vine") return MovePrompt::Move::Vine;
    if (word == "zipline") return MovePrompt::Move::ZipLine;
    if (word == "grapple") return MovePrompt::Move::Grapple;
    return MovePrompt::Move::None;
}

}  // namespace

MovePrompt::MovePrompt() {
    fileName = "";
    canBeHit = false;
}

void MovePrompt::readName(const std::string& text) {
    std::istringstream in(text);
    std::string word;
    in >> word;
    std::transform(word.begin(), word.end(), word.begin(),
                   [](unsigned char ch) { return static_cast<char>(std::tolower(ch)); });
    move = moveNamed(word);
    Int w = 0, h = 0;
    // A size out of range only loses itself, but an unreadable one leaves the stream failed and so
    // loses the height too: "vine 99 12" gives 6 and 12, "vine x 12" gives 6 and 8.
    halfWidth = (in >> w) && w > 0 && w <= MAX_ZONE ? w : DEFAULT_HALF_WIDTH;
    zoneHeight = (in >> h) && h > 0 && h <= MAX_ZONE ? h : DEFAULT_HEIGHT;
}

bool MovePrompt::inZone(const GameObject& player) const {
    const Float tile = Map::TILE_SIZE;
    // y grows downwards, so the upper edge is y minus the height. With "walljump 3 12" the zone is
    // 3 tiles to either side, 12 up and 3 down, edges included.
    return std::abs(player.x - x) <= halfWidth * tile && player.y >= y - zoneHeight * tile &&
           player.y <= y + DEPTH_BELOW * tile;
}

bool MovePrompt::floorBelow(const GameObject& player) {
    const Int column = Map::xToColumn(player.x);
    const Int feet = Map::yToRow(player.y);
    // Checks five rows, the one at the feet and four below, and only in the column at the player's
    // x.
    for (Int row = feet; row <= feet + SAFE_DROP_ROWS; ++row) {
        if (Map::solid(column, row)) return true;
    }
    return false;
}

std::string MovePrompt::actionFor(const Player& player, bool& hold) const {
    // Cleared first because only the glide sets it; the other paths leave it false.
    hold = false;
    const bool standing = Sprites::onGround(&player);
    switch (move) {
        case Move::Glide:
            // Off the ground, past the moment a press would still jump, and
            // not yet gliding.
            if (player.state == Sprites::STATE_JUMPING && !standing && player.grounded < 1 && !player.disableCopter) {
                hold = true;
                return JUMP;
            }
            return "";
        case Move::WallJump:
            return player.state == Sprites::STATE_WALL_SLIDE ? JUMP : "";
        case Move::Vine:
            if (player.state == Sprites::STATE_VINE) return JUMP;
            return player.state == Sprites::STATE_IDLE && standing ? JUMP : "";
        case Move::ZipLine:
            // Over a pit the answer is empty, so a prompt already showing goes away until there is
            // a floor again.
            if (player.state == Sprites::STATE_ZIP_LINE) return floorBelow(player) ? JUMP : "";
            return player.state == Sprites::STATE_IDLE && standing ? JUMP : "";
        case Move::Grapple:
            return player.state == Sprites::STATE_IDLE && standing ? JUMP : "";
        case Move::None:
            break;
    }
    return "";
}

bool MovePrompt::madeMove(const Player& player, Int before) const {
    const Int now = player.state;
    // Only a change of state counts: a player who is already in the goal state when first seen has
    // not made the move yet.
    if (now == before) return false;
    switch (move) {
        case Move::Glide: return now == Sprites::STATE_GIRAFFECOPTER;
        case Move::WallJump: return before == Sprites::STATE_WALL_SLIDE && now == Sprites::STATE_WALL_JUMP;
        // Leaving the vine any other way than by a jump does not count, whereas for the zip line
        // below any exit does.
        case Move::Vine: return before == Sprites::STATE_VINE && now == Sprites::STATE_WALL_JUMP;
        case Move::ZipLine: return before == Sprites::STATE_ZIP_LINE;
        case Move::Grapple: return now == Sprites::STATE_SWING;
        case Move::None: break;
    }
    return false;
}

MovePrompt::Watch& MovePrompt::watchOf(const std::shared_ptr<Player>& player) {
    for (auto& watch : watches) {
        if (watch.player.lock() == player) return watch;
    }
    // A new watch starts from the player's present state, so the first comparison finds no change.
    // The reference returned is good only until the next push_back, which may move the elements.
    watches.push_back({player, nullptr, "", player->state});
    return watches.back();
}

void MovePrompt::show(Watch& watch, const Player& player, const std::string& action, bool hold) {
    // The prompt is rebuilt only when the action changes; otherwise the same one just follows the
    // player.
    if (action != watch.action) {
        dismiss(watch);
        // Must follow dismiss, which empties the action. It is stored even if Sprites::add fails,
        // so a failed prompt is not tried again until the action changes.
        watch.action = action;
        if (!action.empty()) {
            auto prompt = std::make_shared<ControlInstruction>(action);
            // The hold tag left of the key, on a keyboard and a pad alike.
            prompt->showHold = hold;
            if (Sprites::add(prompt, true, false, player.x, player.y - player.height - ABOVE_HEAD, z))
                watch.prompt = prompt;
        }
    }
    if (watch.prompt) {
        watch.prompt->x = player.x;
        watch.prompt->y = player.y - player.height - ABOVE_HEAD;
    }
}

void MovePrompt::dismiss(Watch& watch) {
    // A prompt already on its way to being cleared is left in that state instead of being set back
    // to STATE_OFF.
    if (watch.prompt && watch.prompt->state != Sprites::STATE_ABOUT_TO_BE_CLEARED)
        watch.prompt->changeState(Sprites::STATE_OFF);
    watch.prompt = nullptr;
    watch.action.clear();
}

std::shared_ptr<ControlInstruction> MovePrompt::promptOver(const Player& player) const {
    for (const auto& watch : watches) {
        // Null means either that the player has no watch yet or that no prompt is showing.
        if (watch.player.lock().get() == &player) return watch.prompt;
    }
    return nullptr;
}

void MovePrompt::update() {
    // The placeholder that made this lesson hands its Name over after start.
    if (!nameRead) {
        readName(name);
        nameRead = true;
    }
    // Players who have left the level take their prompts with them.
    watches.erase(std::remove_if(watches.begin(), watches.end(),
                                 [](Watch& w) {
                                     if (!w.player.expired()) return false;
                                     dismiss(w);
                                     return true;
                                 }),
                  watches.end());
    for (const auto& player : Player::players) {
        if (!player) continue;
        Watch& watch = watchOf(player);
        // The zone is not asked here, so the move counts wherever the player makes it. lastState
        // must be updated after this test, or no change would ever be seen.
        if (!learnt && madeMove(*player, watch.lastState)) learnt = true;
        watch.lastState = player->state;
    }
    for (auto& watch : watches) {
        // Relies on the erase above: the watches left there had a living player, and the pointer
        // is used below without a check.
        auto player = watch.player.lock();
        bool hold = false;
        std::string action;
        // During a conversation the action stays empty, which makes show dismiss the prompt; it
        // comes back afterwards if the player still needs it.
        if (!learnt && !Conversation::inConversation && inZone(*player)) action = actionFor(*player, hold);
        show(watch, *player, action, hold);
    }
}

void MovePrompt::draw(Float, Float, Float) {
    // Only the prompts it makes are seen.
}

void MovePrompt::clear() {
    // The prompts are sprites in their own right, so dropping the watches alone would not switch
    // them off.
    for (auto& watch : watches) dismiss(watch);
    watches.clear();
    GameObject::clear();
}
