/*
 * Runs the results panel as a timeline: each update adds one to the timer, and the parts start as
 * it reaches their frames. The three counters each report once into countedStats when they reach
 * their total, and the third report starts the wait before the mark. Drawing mostly reads what
 * update has set, but the rise of the cupcake counter and the figure's change to its "goodScore"
 * animation happen there. Leaving goes through Game: the accepted press stores the next level and
 * an exit timer, and while that timer runs no further press is taken.
 */
#include "ui/EndOfLevel.h"

#include <algorithm>
#include <cmath>

#include "app/Controller.h"
#include "app/Controls.h"
#include "app/Game.h"
#include "app/Main.h"
#include "effects/FireWorkBurst.h"
#include "graphics/BitmapFont.h"
#include "graphics/TexturePack.h"
#include "graphics/Tilesheets.h"
#include "items/PlayerProfile.h"
#include "platform/Bitmap.h"
#include "platform/DisplayObject.h"
#include "player/Player.h"
#include "player/PlayerAnimations.h"
#include "skeletal/runtime/Rig.h"
#include "world/GameObject.h"
#include "world/Map.h"
#include "world/Sprites.h"
#include "world/Utils.h"

std::shared_ptr<BitmapFont> EndOfLevel::font;

namespace {

// The hats and swords of the "endOfLevel" skeleton ("hat0001" .. "hat0015").
constexpr Int EQUIPMENT_ATTACHMENTS = 15;

// The whole number a shown count reads as; 0 while it is empty.
Int readCount(const std::string& text) { return text.empty() ? 0 : parseLeadingInt(text).value_or(0); }

// One step of a falling column: it accelerates down to its place and
// bounces back at 0.6 of its speed.
void fall(Float& oy, Float& vy) {
    // The offset is negative above the resting place and is held at 0 below it, so a column never
    // sinks past its place. From -150 at rest the 17th step would reach 3; it is set to 0 and the
    // speed of 17 becomes -10.2, the first bounce.
    vy += 1;
    oy += vy;
    if (oy > 0) {
        oy = 0;
        vy *= -0.6;
    }
}

}  // namespace

EndOfLevel::EndOfLevel() {
    // Without the pack the indices stay -1, no font is made and the backdrop colour stays 0. The
    // draw method returns early in that case, so those values are not used for drawing.
    if (const auto& pack = Tilesheets::endoflevel) {
        IMAGE_TITLE = pack->getIndex("lanternTxt");
        IMAGE_SUBTITLE = pack->getIndex("completeTxt");
        IMAGE_ITEM = pack->getIndex("itemScore0001");
        IMAGE_ICON_DEATHS = pack->getIndex("itemDeaths");
        IMAGE_ICON_KILLS = pack->getIndex("itemKills");
        IMAGE_ICON_TIME = pack->getIndex("itemTime");
        IMAGE_DIVIDER = pack->getIndex("linedivider");
        IMAGE_SHINE = pack->getIndex("Shine");
        IMAGE_BG = pack->getIndex("behindOverlay");
        IMAGE_MARK = pack->getIndex("mark0001");
        IMAGE_CUPCAKE = pack->getIndex("cupcakeCounter");
        // The font is static, so a later panel takes over the one already made instead of building
        // it again.
        if (!font) font = std::make_shared<BitmapFont>("endoflevelNeutral", pack);
        if (IMAGE_BG >= 0) {
            // Its middle: the picture is one colour inside its transparent ring.
            if (const auto frame = pack->grabFrame("behindOverlay", 0))
                backdropColour = frame->getPixel(frame->width() / 2, frame->height() / 2);
        }
    }
    // The anchor for the skeleton lives in world coordinates, hence the camera offset added to the
    // stage centre. It has to exist before createSkeleton, which hands it to the rig.
    go = std::make_shared<GameObject>();
    go->x = Main::STAGE_HCENTRE + Map::cameraLeft;
    go->y = Main::STAGE_VCENTRE + Map::cameraTop;
}

EndOfLevel::~EndOfLevel() = default;

void EndOfLevel::clear() {
    // The rig is cleared and dropped before the object it was built on.
    if (rig) rig->clear(true);
    rig = nullptr;
    if (go) go->clear();
    go = nullptr;
    fireworks.clear();
    // The spark list is static and shared by all fireworks, so dropping the panel's own fireworks
    // would leave sparks behind for the next panel; it is emptied separately.
    FireWorkParticle::fireworkparticles = {};
}

// ------------------------------------------------------------ update

void EndOfLevel::update() {
    // The timer rises by exactly one per update. The tests with == further down rely on that: a
    // skipped value would mean no skeleton or no firework, a repeated one would create a second.
    timer += 1;
    x = Main::STAGE_HCENTRE + Map::cameraLeft;
    y = Main::STAGE_VCENTRE + Map::cameraTop;
    // The camera may have moved since the last frame, so the anchor is placed again each time, 50
    // above the stage centre. This comes before the rig's update so that the rig works from the
    // current position.
    if (go) {
        go->x = x;
        go->y = y - 50;
    }
    // The rig is created further down in this method, so its first update comes one frame later.
    // Drawing waits for rigVisible and therefore does not show a skeleton that has not been
    // updated yet.
    if (rig) {
        rig->update();
        rigVisible = true;
    }
    // The backdrop and the shine fade in together over about 100 updates.
    if (bgAlpha < 1) bgAlpha = std::min(1.0, bgAlpha + 0.01);

    for (const auto& firework : fireworks) firework->update();
    // A copy: a spark's update may not change the list, but the removal
    // below must see the list as it stands after every update.
    for (const auto& spark : std::vector(FireWorkParticle::fireworkparticles)) spark->update();
    auto& sparks = FireWorkParticle::fireworkparticles;
    const Float cx = Main::STAGE_HCENTRE;
    const Float cy = Main::STAGE_VCENTRE;
    // At most one spark that left the stage goes per frame.
    auto gone = std::find_if(sparks.begin(), sparks.end(), [cx, cy](const auto& spark) {
        // The limits are half the stage to either side of zero, so spark positions count from the
        // stage centre, not from the top left corner.
        return !spark || spark->x < -cx || spark->x > cx || spark->y < -cy || spark->y > cy;
    });
    if (gone != sparks.end()) sparks.erase(gone);

    updateTitles();
    if (timer == SKELETON_FRAME) createSkeleton();
    // Each update covers a seventh of what is left to full width: 0.1 becomes about 0.229, and the
    // growth slows as it nears 1.
    if (timer >= DIVIDER_FRAME) dividerScale += (1 - dividerScale) / 7;
    updateColumns();
    if (timer == FIREWORK_FRAME) fireworks.push_back(std::make_shared<FireWork>());
    updateInput();
}

void EndOfLevel::updateTitles() {
    if (timer >= TITLE_FRAME) {
        titleRotationCos += 0.05;
        // The cosine keeps the tilt within a quarter of DEGREES_15 to either side. The subtitle
        // uses the same angle and the column icons five times it, so they all swing in step.
        titleRotation = std::cos(titleRotationCos) * Utils::DEGREES_15 * 0.25;
        // A damped spring toward 1. The title starts at scale 4, so the first step gives speed
        // -0.24 and scale 3.76; it shrinks, overshoots a little and settles.
        titleSpeed = ((1 - titleScale) * 0.1 + titleSpeed) * 0.8;
        titleScale += titleSpeed;
    }
    if (timer >= SUBTITLE_FRAME) {
        // The same spring with a stronger pull, but starting from 0.1, so the subtitle grows where
        // the title shrinks. Its first step leads to 0.244.
        subtitleSpeed = ((1 - subtitleScale) * 0.2 + subtitleSpeed) * 0.8;
        subtitleScale += subtitleSpeed;
    }
}

void EndOfLevel::createSkeleton() {
    rig = std::make_shared<Rig>("endOfLevel", go, 0.8, "animation", Main::HUD_CANVAS);
    rig->mixAllAnimations(0.2);
    rig->anim("endOfLevelIntro", false, true);
    rig->addAnim("animation", true);
    // Without a player (never on the ruby exit's road) the levels are 0.
    Int life = 0;
    Int strength = 0;
    if (auto player = std::dynamic_pointer_cast<Player>(Sprites::player); player && player->playerProfile) {
        life = player->playerProfile->level_life;
        strength = player->playerProfile->level_strength;
    }
    // The attachments run from 1 to 15; a level beyond the art shows the last.
    rig->setSlotAttachment("hat", PlayerAnimations::attachmentName("hat", std::clamp(life + 1, 1, EQUIPMENT_ATTACHMENTS)));
    // Strength picks the weapon the way life picks the hat: strength 3 gives attachment 4, and
    // strength 20 is held at 15.
    rig->setSlotAttachment("weapon",
                           PlayerAnimations::attachmentName("weapon", std::clamp(strength + 1, 1, EQUIPMENT_ATTACHMENTS)));
}

void EndOfLevel::updateColumns() {
    if (timer >= TIME_COLUMN_FRAME) fall(item1oy, item1vy);
    if (timer >= KILLS_COLUMN_FRAME) fall(item2oy, item2vy);
    if (timer >= DEATHS_COLUMN_FRAME) fall(item3oy, item3vy);

    if (timer >= TIME_COUNT_FRAME) countTime();
    // The wait counter only runs once the column is on show, because the frame test comes first.
    // Kills appear at frame 91 and take their first step at frame 141; deaths follow at 106 and
    // 156. The last argument is the plate frame shown when the count is done.
    if (timer >= KILLS_COLUMN_FRAME && gameKillsWait++ >= COUNT_WAIT) countUp(gameKills, Game::gameKills, killsRank, 2);
    if (timer >= DEATHS_COLUMN_FRAME && gameDeathsWait++ >= COUNT_WAIT)
        countUp(gameDeaths, Game::gameDeaths, deathsRank, 3);

    // The old value is tested, not the lowered one. After 120 updates the timer stands at 0; the
    // next one takes the first spring step and leaves -1, which is what drawing waits for, so the
    // mark is first drawn already moving.
    if (countedStats >= 3) {
        const Int before = rankTimer;
        rankTimer = before - 1;
        if (before <= 0) {
            rankSpeed = ((1 - rankScale) * 0.1 + rankSpeed) * 0.8;
            rankScale += rankSpeed;
        }
    }
}

void EndOfLevel::countTime() {
    // Whole seconds; the shown time rises by a thirtieth of the rest, rounded up.
    const Float seconds = std::floor(Game::gameTimer / 1000.0);
    // For 95 seconds the first step is 95 / 30 rounded up, so 4 seconds, and the next is 4 again.
    // Rounding up keeps the step at one second or more until the total is reached, and it cannot
    // pass a total of whole seconds.
    const Float shown = std::floor(gameTime / 1000.0);
    const Float step = std::ceil((seconds - shown) / 30);
    gameTime = toInt(gameTime + step * 1000);
    if (std::floor(gameTime / 1000.0) >= seconds) {
        // This method keeps being called after the count is done, so the rank still being 0 is
        // what makes the time count only once in countedStats.
        if (timeRank == 0) countedStats += 1;
        timeRank = 1;
    }
}

void EndOfLevel::countUp(std::string& shown, Int total, Int& rank, Int finishedRank) {
    // The text itself holds the progress. With a total of 120 the steps are 3 at first and 1 near
    // the end; with a total of 0 the empty text becomes "0" and the count is finished in a single
    // call.
    const Int k = readCount(shown);
    shown = std::to_string(toInt(k + std::ceil((static_cast<Float>(total) - k) / 50)));
    if (readCount(shown) >= total) {
        // A rank other than 0 means this count was already reported, so later calls leave
        // countedStats alone.
        if (rank == 0) countedStats += 1;
        rank = finishedRank;
    }
}

void EndOfLevel::updateInput() {
    // A running exit timer means the panel is already being left, so presses are ignored and the
    // next level cannot be changed.
    if (Game::exitTimer != 0) {
        const bool none = std::none_of(Controls::controllers.begin(), Controls::controllers.end(),
                                       [](const auto& c) { return static_cast<bool>(c); });
        if (none) controllerUp = true;
        return;
    }
    bool anyDown = false;
    for (const auto& controller : Controls::controllers) {
        if (!controller || !controller->A_DOWN) continue;
        anyDown = true;
        // A button held since before the panel opened does not count, because controllerUp starts
        // false and is set only by an update that finds no A button down.
        if (!controllerUp) continue;
        controllerUp = false;
        // The counter starts at 1, so the first accepted press brings it to 2 and leaves the
        // panel.
        completed += 1;
        if (completed == 2) {
            Game::currentLevel = Game::currentArea == 5   ? WORLD_MAP_AREA_5
                                 : Game::currentArea == 4 ? WORLD_MAP_AREA_4
                                                          : WORLD_MAP;
            Game::exitTimer = 60;
            return;
        }
    }
    // This needs the result for all controllers: while one player still holds A, a press by
    // another is not accepted either.
    if (!anyDown) controllerUp = true;
}

// ------------------------------------------------------------ drawing

void EndOfLevel::draw(Float, Float, Float) {
    const auto& pack = Tilesheets::endoflevel;
    if (!pack) return;
    const Float cx = Main::STAGE_HCENTRE;
    const Float cy = Main::STAGE_VCENTRE;
    // The backdrop, under everything the panel draws: the picture's one
    // colour filled over the stage. The picture itself (an eighth of the
    // stage) scaled over it and turned would be a quad that the software
    // renderer draws only in part, reading past the page as it goes. Tiles
    // queued before the panel are flushed first, so they stay beneath it.
    pack->drawTileData(Main::HUD_CANVAS);
    // The top byte is the picture's own opacity, and 0 means there is nothing to fill. It is
    // multiplied by the fade: a byte of 128 at half fade fills with an opacity of about 0.25.
    if (Main::HUD_CANVAS && (backdropColour >> 24) != 0) {
        Main::HUD_CANVAS->graphics.fillRect(0, 0, Main::STAGE_WIDTH, Main::STAGE_HEIGHT,
                                            backdropColour & 0xFFFFFFu,
                                            bgAlpha * static_cast<Float>(backdropColour >> 24) / 255);
    }
    for (const auto& firework : fireworks) firework->draw();
    for (const auto& spark : FireWorkParticle::fireworkparticles) spark->draw();
    pack->draw(IMAGE_SHINE, cx, cy, 48, false, bgAlpha, 0.001);
    // The shine is flushed here so that it lies beneath the figure. The titles, columns and mark
    // are queued after the figure and flushed at the end, which puts them above it.
    pack->drawTileData(Main::HUD_CANVAS);

    if (rig && rigVisible) rig->draw();
    if (timer >= TITLE_FRAME) pack->draw(IMAGE_TITLE, cx, cy - 375, 48, false, 1, titleRotation, titleScale, titleScale);
    if (timer >= SUBTITLE_FRAME) {
        pack->draw(IMAGE_SUBTITLE, cx, cy - 300, 48, false, 1, titleRotation, subtitleScale, subtitleScale);
    }
    drawColumns();
    if (timer >= DIVIDER_FRAME) pack->draw(IMAGE_DIVIDER, cx, cy + 250, 48, false, 1, 0.01, dividerScale, 1);
    if (countedStats >= 3 && rankTimer < 0) {
        pack->draw(IMAGE_MARK + levelRank, cx, cy + 150, 48, false, 1, 0.01, rankScale, rankScale);
        if (rig) rig->anim("goodScore", true);
    }
    if (timer >= DIVIDER_FRAME) {
        // The counter's rise runs in the drawing.
        cupcakeY += (0 - cupcakeY) / 7;
        // The offset starts at 300 and loses a seventh with each draw, about 257 after the first,
        // so icon and number rise together from below the stage.
        pack->draw(IMAGE_CUPCAKE, cx - 20, Main::STAGE_HEIGHT - 57 + cupcakeY, 48, false, 1, 0.001);
        if (font) font->draw(std::to_string(Game::gameCupCakes), cx, Main::STAGE_HEIGHT - 50 + cupcakeY, 48, 1, 0.001);
    }
    pack->drawTileData(Main::HUD_CANVAS);
}

void EndOfLevel::drawColumns() {
    const auto& pack = Tilesheets::endoflevel;
    const Float cx = Main::STAGE_HCENTRE;
    const Float cy = Main::STAGE_VCENTRE;
    if (timer >= TIME_COLUMN_FRAME) {
        // The opacity follows the fall: 0 at an offset of -150, 0.5 at -75 and 1 in place. It
        // cannot exceed 1 because fall never leaves a positive offset.
        const Float a1 = (item1oy + 150) / 150;
        // The rank is an offset from the first plate picture, so the plate changes at the moment
        // its count is finished.
        pack->draw(IMAGE_ITEM + timeRank, cx - 400, cy + 350 + item1oy, 48, false, a1, 0.01);
        pack->draw(IMAGE_ICON_TIME, cx - 400 - iconDistX, cy + 350 + iconDistY + item1oy, 48, false, a1,
                   titleRotation * 5);
        if (font) {
            font->drawTimer(gameTime, cx - 400 - 15 - iconTextDistX, cy + 352 + item1oy, 40, 75, true, true, true,
                            false, a1);
        }
    }
    if (timer >= KILLS_COLUMN_FRAME) {
        const Float a2 = (item2oy + 150) / 150;
        pack->draw(IMAGE_ITEM + killsRank, cx, cy + 350 + item2oy, 48, false, a2, 0.01);
        pack->draw(IMAGE_ICON_KILLS, cx - iconDistX, cy + 350 + iconDistY + item2oy, 48, false, a2, titleRotation * 5);
        // The text is empty until the wait is over, so the plate and icon stand without a number
        // at first.
        if (font) font->draw(gameKills, cx - iconTextDistX, cy + 352 + item2oy, 40, a2);
    }
    if (timer >= DEATHS_COLUMN_FRAME) {
        const Float a3 = (item3oy + 150) / 150;
        pack->draw(IMAGE_ITEM + deathsRank, cx + 400, cy + 350 + item3oy, 48, false, a3, 0.01);
        pack->draw(IMAGE_ICON_DEATHS, cx + 400 - iconDistX, cy + 350 + iconDistY + item3oy, 48, false, a3,
                   titleRotation * 5);
        if (font) font->draw(gameDeaths, cx + 400 - iconTextDistX, cy + 352 + item3oy, 40, a3);
    }
}
