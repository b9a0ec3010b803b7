#include "setpieces/Questselfdestruct.h"

#include <algorithm>
#include <cmath>

#include "app/Game.h"
#include "app/Main.h"
#include "graphics/BitmapFont.h"
#include "player/Player.h"
#include "quests/NPCTalk.h"
#include "quests/Quests.h"
#include "setpieces/QuestItem.h"
#include "ui/Menu.h"
#include "world/Explosion.h"
#include "world/LevelStatics.h"
#include "world/Map.h"
#include "world/Sprites.h"
#include "world/Utils.h"

std::shared_ptr<Questselfdestruct> Questselfdestruct::_instance;
Int Questselfdestruct::countDown = Questselfdestruct::FULL_COUNT;

namespace {
// The instance goes with the level; the count does not.
const bool registeredQuestselfdestruct = LevelStatics::add([] { Questselfdestruct::_instance = nullptr; });
const bool speakerQuestselfdestruct = NPCTalk::addSpeaker(
    "selfdestruct", [] { return std::shared_ptr<GameObject>(Questselfdestruct::getInstance()); });
}  // namespace

Questselfdestruct::Questselfdestruct() {
    fileName = "mainframe0001";
    width = 50;
    height = 160;
    layer = 2;
    alwaysOnScreen = true;
    dontFaceSpeakerInConversation = true;
    vo = 5;
}

Int Questselfdestruct::displayMilliseconds(Int count) {
    return std::max(0, floorToInt((static_cast<Float>(count) - 30) * 16.65));
}

void Questselfdestruct::start() {
    _instance = std::static_pointer_cast<Questselfdestruct>(shared_from_this());
    GameObject::start();
}

void Questselfdestruct::update() {
    if (state == Sprites::STATE_IDLE) {
        if (Quests::QUEST_WASTELAND_ASSASSINATE != 3) {
            countDown = FULL_COUNT;
        } else {
            updateCounting();
        }
    }
    glowBounce += 0.1;
    glow = 0.5 * std::cos(glowBounce) + 0.5;
}

void Questselfdestruct::updateCounting() {
    // Leaving is leaving, through the map's exit flag or edge (on to the
    // set's next map) as through a ruby exit.
    for (const auto& p : Player::players) {
        if (!p || (p->state != Sprites::STATE_LEVEL_EXIT && p->state != Sprites::STATE_LEVEL_COMPLETED)) continue;
        Quests::QUEST_WASTELAND_ASSASSINATE = 4;
        QuestItem::showBanner();
        changeState(Sprites::STATE_OFF);
        return;
    }
    xScale = 1 + 0.1 * std::cos(bounce);
    yScale = 1 - 0.1 * std::cos(bounce);
    bounce += 0.2;
    frame = 1;
    const Int c = countDown;
    if (c >= BLASTS_UNTIL && c <= BLASTS_FROM) {
        explosionTick += 1;
        if (explosionTick % 20 == 0 && Sprites::player) {
            auto blast = std::make_shared<Explosion>(Sprites::player->team, 0, 0, false);
            const Int bx = Utils::randomInt(Main::STAGE_WIDTH);
            const Int by = Utils::randomInt(Main::STAGE_HEIGHT);
            Sprites::add(blast, false, true, Map::cameraLeft + bx, Map::cameraTop + by, 0);
        }
    }
    countDown = c - 1;
    if (c <= RESTART_FRAMES + 1 && Game::resetTimer == 0) Game::resetTimer = RESTART_FRAMES;
    if (c <= RESTART_FRAMES) {
        // Past the end the whiteout stays full instead of growing beyond 1.
        Game::flashScreen(30, 0.1, std::min(1.0, 1 - (c - 1) / static_cast<Float>(RESTART_FRAMES)));
        if (Game::resetTimer == 2) rearm();
    }
}

void Questselfdestruct::rearm() {
    switch (Game::currentLevel) {
        case 5: countDown = 18000; break;
        case 4: countDown = 25200; break;
        default:
            // Level 3 and any other level: the self-destruct must be started
            // again, so the restarted level does not restart at once forever.
            Quests::QUEST_WASTELAND_ASSASSINATE = 1;
            break;
    }
}

void Questselfdestruct::draw(Float r, Float g, Float b) {
    GameObject::draw(r, g, b);
    if (Quests::QUEST_WASTELAND_ASSASSINATE != 3 || state == Sprites::STATE_OFF || !Menu::placenameFont) return;
    // Pairs 80 wide, or as wide as the place-name font's digits need to
    // stay clear of each other and of the colons.
    const Int pair = Menu::placenameFont->timerPairWidth(80);
    Menu::placenameFont->drawTimer(displayMilliseconds(countDown), Main::STAGE_HCENTRE, 230, 48, pair, false, true,
                                   true, true, 1, 1, glow, glow);
}
