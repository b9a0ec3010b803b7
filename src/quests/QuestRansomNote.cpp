/*
 * Moves the note through entering, waiting and leaving as an offset from the stage centre. The
 * constructor pauses the game, and update lifts the pause during the exit. The location is granted
 * in clear, not on the button press.
 */
#include "quests/QuestRansomNote.h"

#include "app/Controller.h"
#include "app/Game.h"
#include "app/Main.h"
#include "player/Player.h"
#include "quests/Quests.h"
#include "skeletal/runtime/Rig.h"
#include "world/GameObject.h"
#include "world/Sprites.h"

QuestRansomNote::QuestRansomNote() {
    if (!Sprites::nullSprite) Sprites::nullSprite = std::make_shared<GameObject>();
    rig = std::make_shared<Rig>("ransomnote", Sprites::nullSprite, 1.0, "animation", Main::HUD_CANVAS);
    state = STATE_ENTERING;
    x = 0;
    y = Main::STAGE_HEIGHT;
    Game::paused = true;
}

void QuestRansomNote::update() {
    switch (state) {
        case STATE_ENTERING:
            // Covers a fifth of the remaining distance: 100 becomes 80, then 64. Presses are not
            // looked at until y is below 10.
            y += (0 - y) / 5;
            if (y < 10) state = STATE_WAITING;
            break;
        case STATE_WAITING:
            y += (0 - y) / 3;
            // Every pressing player's button is taken, not only the first.
            for (const auto& player : Player::players) {
                if (player->controller && player->controller->A_DOWN) {
                    vx = -90;
                    state = STATE_LEAVING;
                    player->controller->A_DOWN = false;
                }
            }
            break;
        case STATE_LEAVING:
            x += vx;
            // The note first swings left to -450, is back at 0 after 19 updates, and then speeds
            // off to the right.
            vx += 10;
            if (Game::paused && x > Main::STAGE_WIDTH / 2) Game::paused = false;
            if (x > Main::STAGE_WIDTH) state = FINISHED;
            break;
        default: break;
    }
    if (rig) {
        rig->setPosition(Main::STAGE_HCENTRE + x, Main::STAGE_VCENTRE + y);
        rig->step();
    }
}

void QuestRansomNote::draw(Float, Float, Float) {
    if (rig) rig->draw();
}

void QuestRansomNote::clear() {
    // giveLocation appends without looking for duplicates, so this value keeps a second clear from
    // queuing the place again.
    if (Quests::QUEST_TREEVALE_GIVE_BOSS == 0) {
        Quests::QUEST_TREEVALE_GIVE_BOSS = 1;
        Quests::giveLocation("TREEVALE_BOSS");
    }
    if (rig) rig->clear(true);
    rig = nullptr;
}
