/*
 * Keeps a short history of what could be seen of the fight and hands back a view from some frames
 * earlier. look() copies the player's and foes' figures into a new view at the back of the deque,
 * and seen() counts from that end, so a delay is really a number of look() calls. Foes and shields
 * are held by weak pointers, so an old view can outlast its objects.
 */
#include "playthrough/FoeSight.h"

#include <algorithm>
#include <map>

#include "enemies/Enemy.h"
#include "enemies/PurpleBlob.h"
#include "enemies/ShieldGenerator.h"
#include "enemies/ranged/Critter_Rabbit.h"
#include "levelobjects/TestDummy.h"
#include "player/Player.h"
#include "world/Sprites.h"

void FoeSight::look(Int frame, const std::shared_ptr<Player>& player) {
    View view;
    view.frame = frame;
    if (player && player->state != Sprites::STATE_ABOUT_TO_BE_CLEARED) {
        view.present = true;
        view.playerX = player->x;
        view.playerY = player->y;
        view.playerHeight = player->height;
        view.playerHp = player->hp;
        // Which foes a running generator keeps whole: its beams show it.
        std::map<const GameObject*, std::shared_ptr<GameObject>> shieldOf;
        for (const auto& object : Sprites::sprite) {
            auto generator = std::dynamic_pointer_cast<ShieldGenerator>(object);
            if (!generator || !generator->visible || generator->state != Sprites::STATE_IDLE) continue;
            for (const auto& kept : generator->protectedObjects()) {
                // A foe kept by several generators stays with the first one found, since emplace
                // does not overwrite.
                if (kept) shieldOf.emplace(kept.get(), generator);
            }
        }
        for (const auto& e : Sprites::getEnemies(player.get())) {
            if (!e || !e->visible || e->hp <= 0 || !e->canBeHit || e->state == Sprites::STATE_ABOUT_TO_BE_CLEARED)
                continue;
            // Critters and the training dummy are no foes.
            if (std::dynamic_pointer_cast<Critter_Rabbit>(e) || std::dynamic_pointer_cast<TestDummy>(e)) continue;
            if (Sprites::onScreen(e.get()) != Sprites::ON_SCREEN) continue;
            Foe foe;
            foe.object = e;
            foe.x = e->x;
            // Outside alignment 48, y is taken as the bottom edge: y 600 and height 100 give a
            // middle of 550.
            foe.middleY = e->alignment == 48 ? e->y : e->y - e->height / 2.0;
            foe.width = e->width;
            foe.height = e->height;
            foe.facing = e->facing;
            if (auto melee = std::dynamic_pointer_cast<Enemy>(e)) {
                foe.melee = true;
                foe.reach = melee->range;
                foe.heavy = !melee->breakAnticipation;
                foe.windingUp = melee->state == Sprites::STATE_ANTICIPATION;
                foe.striking = melee->state == Sprites::STATE_ATTACKING;
            } else if (auto blob = std::dynamic_pointer_cast<PurpleBlob>(e)) {
                foe.stuck = blob->state == Sprites::STATE_ACTIVE && blob->victim == player;
            }
            if (auto shield = shieldOf.find(e.get()); shield != shieldOf.end()) foe.shield = shield->second;
            view.foes.push_back(foe);
        }
    }
    // Stored even without a player, so that delays stay in step; 41 views are kept, the newest and
    // 40 before it.
    views.push_back(std::move(view));
    while (static_cast<Int>(views.size()) > MEMORY + 1) views.pop_front();
}

const FoeSight::View& FoeSight::seen(Int delay) const {
    static const View nothing;
    // Must come before the clamp, whose upper bound would be -1 here. With 5 views, a delay of 10
    // becomes 4 and gives index 0.
    if (views.empty()) return nothing;
    const auto back = static_cast<std::size_t>(std::clamp<Int>(delay, 0, static_cast<Int>(views.size()) - 1));
    return views[views.size() - 1 - back];
}
