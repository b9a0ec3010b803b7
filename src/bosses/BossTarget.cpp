/*
 * Picks a part's target from the players and stores it in the part, so the field and the returned
 * pointer agree.
 */
#include "bosses/BossTarget.h"

#include <cmath>

#include "app/Game.h"
#include "player/Player.h"
#include "world/GameObject.h"
#include "world/Sprites.h"

std::shared_ptr<GameObject> BossTarget::choose(GameObject& part) {
    if (Game::TWO_PLAYERS) {
        const auto& players = Player::players;
        if (players.size() >= 2 && players[0] && players[1]) {
            const Float d0 = std::abs(players[0]->x - part.x);
            const Float d1 = std::abs(players[1]->x - part.x);
            // With the part at x 100 and players at 60 and 150, distances 40 and 50 pick the
            // first.
            part.target = d0 < d1 ? players[0] : players[1];
        } else if (!players.empty() && players[0]) {
            part.target = players[0];
        } else if (players.size() >= 2 && players[1]) {
            part.target = players[1];
        } else {
            part.target = nullptr;
        }
    } else if (!part.target) {
        part.target = Sprites::player;
    }
    return part.target;
}
