#pragma once

#include <memory>
#include <string>
#include <vector>

#include "app/App.h"
#include "platform/Numbers.h"

class BossHUD;
class Conversation;
class EndOfLevel;
class GameObject;
class HUD;
class LevelUp;
class NewLocation;
class OptionWheel;
class PauseMenu;
class PlaceName;
class ProgressBar;
class QuestComplete;
class QuestRansomNote;

// The level screen: current while the players are in a side-view level, a
// top-down town or a world map; a new one is built for every level or place
// entered. Its statics are the process-wide level state that world objects
// read and write by name: which level is loaded, the global effects
// (hit-stop, slow motion, shake, flash, letterbox bars, red tint, camera zoom
// request), the overlays over the level, the countdowns and the statistics of
// the current game.
class Game : public App, public std::enable_shared_from_this<Game> {
public:
    // The region: 1 Treevale, 2 pirate, 3 wasteland, 4 Crablantis, 5 moon.
    static Int currentArea;
    static Int currentLevelSet;
    // A level number of the current set (1 is the first) or a place id of 900
    // and above.
    static Int currentLevel;
    // The world map (900, 934 or 935) last built in this run: where a player
    // goes back to when a place cannot be read.
    static Int lastWorldMap;
    // Set while the level editor is in use: a level screen then plays the
    // editor's grid instead of loading a file.
    static bool inEditor;
    static bool paused;

    // Hit-stop: assigning n freezes the next n - 1 level updates.
    static Int sleep;
    // Slow motion: n gives n - 2 updates at half rate.
    static Int slowMo;
    // The world advances on every frameRate-th update (1 normal, 2 slow).
    static Int frameRate;
    static Int frameTick;

    static Float screenShake;
    static Float screenShakeDecay;
    // The current shake offset of the world layer.
    static Float shakeX;
    static Float shakeY;
    static Float screenFlashAlpha;
    static Int screenFlashHold;
    static Float screenFlashDecay;

    // Offset of the letterbox bars from their shown position: 0 shown, 400 hidden.
    static Float letterBoxY;
    static Int letterBoxTargetY;
    // 0 no bars, 1 bars in for letterBoxTimer frames, -1 bars leaving.
    static Int letterBoxDir;
    static Int letterBoxTimer;

    static bool tintingRed;
    static Int tintRedDuration;
    // Colour multipliers of everything drawn in the world.
    static Float _globalRed;
    static Float _globalGreen;
    static Float _globalBlue;

    // The camera zoom request: target scale (-1 is the camera's default),
    // easing divisor and vertical offset.
    static Float gameCamScale;
    static Int gameCamScaleSpeed;
    static Int gameCamYOffSet;

    // Frames to a restart in place; reset() runs when it reaches 0.
    static Int resetTimer;
    // Frames to leaving the level for currentLevel.
    static Int exitTimer;
    // A player has left the level through its end; stops the play clock.
    static bool completed;
    // Play time in milliseconds since the game was started from the title.
    static Int gameTimer;
    // The platform's millisecond clock at the previous clock step.
    static Int prevTimer;
    static Int gameKills;
    static Int gameDeaths;
    static Int gameCupCakes;

    // The collectible of the current map was found, and its pop-up.
    static bool cupCake;
    static Int cupCakeTimer;
    static Float cupCakeScale;
    static Float cupCakeScaleSpeed;
    static Float cupCakeRotation;
    static Int IMAGE_CUPCAKE;

    // Shown by the place-name banner when the first level of a place starts.
    static std::string PLACE_NAME;
    // Players created for this level by the entrances.
    static Int NUM_PLAYERS;
    static bool TWO_PLAYERS;
    // Which entrance of a town the players arrive at.
    static Int townEnterLocation;
    static bool pauseReleased;
    static bool pauseTutorial;

    // The overlays over the level; each static owns its overlay.
    static std::shared_ptr<Conversation> conversation;
    static std::shared_ptr<HUD> player1HUD;
    static std::shared_ptr<HUD> player2HUD;
    static std::shared_ptr<PlaceName> placeName;
    static std::shared_ptr<ProgressBar> progressBar;
    static std::shared_ptr<NewLocation> newLocation;
    static std::shared_ptr<EndOfLevel> endoflevel;
    static std::shared_ptr<BossHUD> bossHUD;
    static std::shared_ptr<QuestRansomNote> ransomNote;
    static std::shared_ptr<PauseMenu> pauseMenu;
    static std::shared_ptr<QuestComplete> questComplete;
    static std::shared_ptr<OptionWheel> optionwheel;
    static std::shared_ptr<LevelUp> levelup;
    // The depth-sorted band of top-down places, rebuilt every frame.
    static std::vector<std::shared_ptr<GameObject>> depthSort;

    // Tile indices of the screen's own images.
    Int IMAGE_FLASH_STRIP = 0;
    Int IMAGE_LETTERBOX = 0;
    // The quest-item counter's drop from above and its speed.
    Float questCollectOY = -200;
    Float questCollectVY = 0;
    // Frames the quest-item counter still shows after a quest item was
    // picked up, wherever the player is (it otherwise shows only in its
    // area's own level set): each pickup shows how far the quest has come.
    static constexpr Int QUEST_COUNT_FRAMES = 180;
    static Int questCountTimer;
    // A quest item has been counted: the counter shows for a while.
    static void showQuestCount() { questCountTimer = QUEST_COUNT_FRAMES; }
    // Frames both triggers of controller slots 0 and 1 have been held.
    Int quitCount = 0;
    Int quitCount2 = 0;

    // Loads (or, in the editor, restores) the level; prerenderComplete runs
    // once the level's packs are ready.
    void start() override;
    // Builds the level around the loaded grid.
    virtual void prerenderComplete();
    // The transition replaces the screen: drops the level and saves.
    void clear() override;
    // One frame of the level.
    void update() override;
    // One frame of drawing (app/GameDraw.cpp).
    void draw() override;
    // The depth order of the band of top-down places: 1 when a is deeper
    // (greater z) than b, -1 when shallower, 0 when equal; -1 when either is
    // missing.
    static Int sortByZ(const std::shared_ptr<GameObject>& a, const std::shared_ptr<GameObject>& b);
    void controlDown(Int control) override;
    bool keyUp(Int keyCode) override;

    // Drops the overlays and the level's objects.
    static void clearAll();
    // Restarts the current level in place from the grid backup.
    static void reset();
    // Begins a new run of play outside the editor: the run's timer and
    // counts at zero, the tutorial's pause off, the music stopped. The caller
    // then chooses the place.
    static void beginRun();

    // The global effects.
    static void shakeScreen(Float amount, Float decay);
    static void flashScreen(Int hold, Float decay, Float alpha = 1.0);
    static void letterBox(Int duration);
    static void tintRed(Int duration);
    static void setCamScale(Float scale, Int speed = 10, Int yOffset = 0);
    static void resetCamScale();
    static void showCupCake();

    // The per-update steps of the effects (from update and draw).
    static void updateScreenShake();
    static void updateScreenFlash();
    static void updateLetterBox();
    static void updateTintRed();
    static void updateCupCake();

    // The depth band of top-down places: visible objects of layers 2 to 4
    // that meet the screen, then the players, stably sorted by z.
    static void buildDepthSort();

    // The platform's millisecond clock (replaceable by tests).
    static Int (*clock)();

private:
    // The level file could not be read; the next update leaves the place.
    bool loadFailed = false;

    // Leaves a place whose file could not be read, with a line on screen:
    // to the world map once the game has reached it (the save holds a map
    // position) and the place is not that map, otherwise to the title.
    void leaveUnreadablePlace();

    void updateCamera();
    void updateOverlays();

    void drawTopDown(Float r, Float g, Float b);
    void drawSideView(Float r, Float g, Float b);
    void drawQuestCounter();
};
