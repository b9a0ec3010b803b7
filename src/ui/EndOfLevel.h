#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "ui/Overlay.h"

class BitmapFont;
class FireWork;
class GameObject;
class Rig;

// The results panel over a level whose ruby exit has been reached: a
// darkened screen, a springing title and subtitle, the "endOfLevel" figure
// wearing the first player's hat and sword, three score plates (time, kills,
// deaths) that count up to the level's totals, the cupcakes found, a mark
// once all three counts are done, and fireworks. The first A press after
// every A button has been released leaves for the area's world map. Its
// course is set by `timer`, the updates since creation (frame 1 is the
// frame the ruby exit creates it in).
class EndOfLevel : public Overlay {
public:
    // Frames at which the parts of the panel start.
    static constexpr Int TITLE_FRAME = 21;
    static constexpr Int SUBTITLE_FRAME = 41;
    static constexpr Int SKELETON_FRAME = 55;
    static constexpr Int DIVIDER_FRAME = 66;
    static constexpr Int TIME_COLUMN_FRAME = 76;
    static constexpr Int KILLS_COLUMN_FRAME = 91;
    static constexpr Int DEATHS_COLUMN_FRAME = 106;
    static constexpr Int TIME_COUNT_FRAME = 126;
    static constexpr Int FIREWORK_FRAME = 150;
    // Frames a column is shown before it counts.
    static constexpr Int COUNT_WAIT = 50;
    // The world maps the panel leads to.
    static constexpr Int WORLD_MAP = 900;
    static constexpr Int WORLD_MAP_AREA_4 = 934;
    static constexpr Int WORLD_MAP_AREA_5 = 935;

    // The font of the panel's numbers; kept until the end-of-level pack that
    // holds its glyphs is rebuilt.
    static std::shared_ptr<BitmapFont> font;

    EndOfLevel();
    ~EndOfLevel() override;

    Int IMAGE_TITLE = -1;
    Int IMAGE_SUBTITLE = -1;
    Int IMAGE_ITEM = -1;
    Int IMAGE_ICON_DEATHS = -1;
    Int IMAGE_ICON_KILLS = -1;
    Int IMAGE_ICON_TIME = -1;
    Int IMAGE_DIVIDER = -1;
    Int IMAGE_SHINE = -1;
    Int IMAGE_BG = -1;
    Int IMAGE_MARK = -1;
    Int IMAGE_CUPCAKE = -1;
    // World position of the stage centre.
    Float x = 0;
    Float y = 0;
    std::shared_ptr<Rig> rig;
    // What the skeleton follows.
    std::shared_ptr<GameObject> go;
    std::vector<std::shared_ptr<FireWork>> fireworks;
    bool rigVisible = false;
    Int iconDistX = 130;
    Int iconDistY = 7;
    Int iconTextDistX = 30;
    Float bgAlpha = 0;
    Float titleRotation = 0.01;
    Float titleRotationCos = 0.01;
    Int timer = 0;
    Float titleScale = 4;
    Float titleSpeed = 0;
    Float rankScale = 4;
    Float rankSpeed = 0;
    Float subtitleScale = 0.1;
    Float subtitleSpeed = 0;
    Float dividerScale = 0.1;
    Float item1oy = -150;
    Float item1vy = 0;
    Float item2oy = -150;
    Float item2vy = 0;
    Float item3oy = -150;
    Float item3vy = 0;
    // Shown values: the time in whole seconds (as milliseconds), the counts
    // as text (empty until their columns count).
    Int gameTime = 0;
    std::string gameKills;
    std::string gameDeaths;
    Int countedStats = 0;
    Int gameDeathsWait = 0;
    Int gameKillsWait = 0;
    Int timeRank = 0;
    Int killsRank = 0;
    Int deathsRank = 0;
    Int levelRank = 0;
    Int rankTimer = 120;
    bool controllerUp = false;
    Int completed = 1;
    Float cupcakeY = 300;
    // The backdrop picture's one colour, 0xAARRGGBB (0 when the pack lacks
    // the picture): the backdrop is that colour filled over the stage.
    std::uint32_t backdropColour = 0;

    void clear() override;
    void update() override;
    void draw(Float r = 1, Float g = 1, Float b = 1) override;

private:
    void createSkeleton();
    void updateTitles();
    void updateColumns();
    void countTime();
    // One step of the kills or deaths count toward `total`.
    void countUp(std::string& shown, Int total, Int& rank, Int finishedRank);
    void updateInput();
    void drawColumns();
};
