/*
 * Slides a skeleton bar in from above, walks its marker and takes it away again, all timed by
 * update. Construction picks the art and queues the waiting loop; update then counts through
 * SHOWING and LEAVING to FINISHED, and hands the offset y to the skeleton before stepping it.
 * After clear the skeleton is gone and update only keeps counting.
 */
#include "ui/ProgressBar.h"

#include <exception>
#include <string>
#include <variant>

#include "app/Game.h"
#include "app/Main.h"
#include "platform/Trace.h"
#include "quests/Quests.h"
#include "skeletal/runtime/Rig.h"
#include "world/Levels.h"
#include "world/Sprites.h"

ProgressBar::ProgressBar(Int level) {
    vy = 0;
    y = 0;
    int_ = level;
    // Area 1 and set 3 ask for LEVEL_103; a missing, non-integer or non-positive value gives the
    // plain bar.
    const auto done = Quests::getByName("LEVEL_" + std::to_string(Game::currentArea) + "0" +
                                        std::to_string(Game::currentLevelSet));
    const bool diamond = done && std::holds_alternative<Int>(*done) && std::get<Int>(*done) > 0;
    rig = std::make_shared<Rig>(diamond ? "distanceBarDiamond" : "distanceBar", Sprites::nullSprite, 1.0, "intro",
                                Main::HUD_CANVAS);
    // Level 2 waits in "1loop" until update plays "2" and queues "2loop".
    play(std::to_string(int_ - 1) + "loop", true);
    showStops(Levels::levelsInSet());
    timer = 0;
    y = -300;
}

ProgressBar::~ProgressBar() = default;

void ProgressBar::play(const std::string& name, bool queue) {
    if (!rig) return;
    if (!rig->hasAnimation(name)) {
        TRACE("ProgressBar: no animation " + name + " in the progress bar; skipped");
        return;
    }
    if (queue) rig->addAnim(name, true);
    else rig->anim(name, false);
}

void ProgressBar::showStops(Int count) {
    // The art's setup pose shows the stops of a full set; a shorter set, or
    // one whose maps do not reach this level, keeps them.
    if (!rig || count < int_ || count >= Levels::NUM_LEVELS) return;
    try {
        rig->setSlotAttachment("bar", "bar" + std::to_string(count));
    } catch (const std::exception& e) {
        TRACE(std::string("ProgressBar: ") + e.what() + "; the bar keeps its five stops");
    }
}

void ProgressBar::update() {
    if (state == SHOWING) {
        const Int before = timer;
        timer = before + 1;
        // Each step covers a seventh of what is left: -300, about -257, about -220.
        if (before >= SLIDE_IN_AT) y += (0 - y) / 7;
        if (timer == WALK_AT) {
            play(std::to_string(int_), false);
            play(std::to_string(int_) + "loop", true);
        }
        if (timer == 290) {
            state = LEAVING;
            vy = 5;
            timer = 0;
        }
    } else if (state == LEAVING) {
        // The speed drops before it is used, so a start of 5 moves the bar down by 4, 3, 2 and 1,
        // then ever faster upwards.
        vy -= 1;
        y += vy;
        if (timer++ >= 120) state = FINISHED;
    }
    if (rig) {
        rig->setPosition(Main::STAGE_HCENTRE, y + 180);
        rig->step();
    }
}

void ProgressBar::draw(Float, Float, Float) {
    if (rig) rig->draw();
}

void ProgressBar::clear() {
    if (rig) rig->clear(true);
    rig = nullptr;
}
