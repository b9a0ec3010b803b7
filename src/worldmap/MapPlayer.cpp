/*
 * Moves a token over the x-z ground plane of the world map as a state machine. The start code
 * places it from the static mapPosition, and the first token also adds the second token and the
 * followers. From then on update counts frames, holds the states back until the token has appeared
 * and runs the current one. Entering a location or whale, boarding and arriving all work through
 * target, which later frames ease toward. On clearing, the ground point goes back to mapPosition,
 * so the statics carry the place from one map visit to the next.
 */
#include "worldmap/MapPlayer.h"

#include <algorithm>
#include <cmath>
#include <exception>

#include "app/Controller.h"
#include "app/Controls.h"
#include "app/Game.h"
#include "app/Main.h"
#include "effects/Anim.h"
#include "graphics/BitmapFont.h"
#include "graphics/TexturePack.h"
#include "graphics/Tilesheets.h"
#include "items/PlayerProfile.h"
#include "platform/Trace.h"
#include "quests/Quests.h"
#include "skeletal/runtime/Rig.h"
#include "ui/HUD.h"
#include "ui/PlaceName.h"
#include "world/LevelStatics.h"
#include "world/Map.h"
#include "world/Sprites.h"
#include "world/Utils.h"
#include "worldmap/MapFollower.h"
#include "worldmap/MapLocation.h"
#include "worldmap/MapRig.h"
#include "worldmap/Mapwhale.h"

// Starting adds a token and clearing takes it out. The list shares ownership, so a token left in
// it stays alive.
std::vector<std::shared_ptr<MapPlayer>> MapPlayer::mapplayers;
FloatPoint MapPlayer::mapPosition{0, 0};
Int MapPlayer::mapPlace = MapPlayer::MAIN_MAP;

namespace {
// The initialiser matters for its side effect: it registers a callback that empties the token
// list. mapPosition and mapPlace are left out of it because they must outlast a map.
const bool registeredMapPlayer = LevelStatics::add([] { MapPlayer::mapplayers.clear(); });

// Tested with greater-than, so boarding ends on the 26th frame of STATE_ANTICIPATION.
constexpr Int BOARD_FRAMES = 25;
constexpr Float WALK_SPEED = 6;
// Applied to each axis by itself, not to the stick's length: a stick at (0.15, 0.15) counts as
// centred.
constexpr Float DEAD_ZONE = 0.2;
// Both whale frames are counted by whaleExitTimer, not by the token's own timer.
constexpr Int WHALE_SURFACE_FRAME = 60;
constexpr Int WHALE_WALK_FRAME = 91;

const char* const ENTER = "worldmap_enterlevel";
const char* const EXIT = "worldmap_exitlevel";
const char* const IDLE = "worldmap_idle";
const char* const IDLE_TO_RUN = "worldmap_idle2run";
const char* const RUN = "worldmap_run";

// GOTO_WHALE's values name these whales.
const char* const WHALE_NAMES[] = {"treevale", "pirate", "wastelands", "crablantis", "moon"};

// Turns degrees into radians through the 15-degree constant: degrees(90) is six times DEGREES_15.
Float degrees(Float d) { return d * Utils::DEGREES_15 / 15; }

// The start point of a new game on each world map.
struct NewGameStart {
    Int place;
    FloatPoint point;
    const char* trace;
};
constexpr NewGameStart NEW_GAME_STARTS[] = {
    {935, {1000, 680}, "MOON!!!!"}, {934, {1960, 1240}, "CRAB!!!!"}, {900, {5160, 2680}, "WORLD!!!!"}};

// A ground point (x, z) brought onto this map's land. A save may hold any
// point (or one from another map): it is brought within the grid, and from
// a cell the token cannot walk (the sea, the map's edge) to the centre of a
// nearest cell it can, looked for in growing squares around it. A map with
// no such cell leaves the point within the grid.
FloatPoint onLand(FloatPoint point) {
    // Without a grid the upper limits below would be negative, and std::clamp needs its lower
    // limit not to exceed the upper one.
    if (Map::columns <= 0 || Map::rows <= 0) return point;
    const Float tile = Map::TILE_SIZE;
    // The minus one keeps a point on the far edge inside the last cell: ten columns of 80 pixels
    // would bring 800 back to 799, in column 9.
    point.x = std::clamp(point.x, 0.0, Map::columns * tile - 1);
    point.y = std::clamp(point.y, 0.0, Map::rows * tile - 1);
    const Int column = Map::xToColumn(point.x);
    const Int row = Map::yToRow(point.y);
    // A walkable point keeps its exact position and is not moved to the centre of its cell.
    if (!Map::solid(column, row)) return point;

    // The farthest cell is at most one less than the longer side away, so this bound covers the
    // whole grid: in a 10 by 6 grid, column 9 is ring 9 from column 0.
    const Int rings = std::max(Map::columns, Map::rows);
    for (Int ring = 1; ring < rings; ++ring) {
        bool found = false;
        FloatPoint best;
        Float bestDistance = 0;
        auto consider = [&](Int c, Int r) {
            if (!Map::tileOnMap(c, r) || Map::solid(c, r)) return;
            const FloatPoint centre{(c + 0.5) * tile, (r + 0.5) * tile};
            const Float distance = std::hypot(centre.x - point.x, centre.y - point.y);
            // On equal distances the cell considered first stays, so the result depends on the
            // visiting order below.
            if (found && distance >= bestDistance) return;
            found = true;
            best = centre;
            bestDistance = distance;
        };
        // The square's top and bottom rows, then its sides between them.
        for (Int c = column - ring; c <= column + ring; ++c) {
            consider(c, row - ring);
            consider(c, row + ring);
        }
        // Starts one row in and stops one row early, because the corners were already considered
        // with the top and bottom rows.
        for (Int r = row - ring + 1; r < row + ring; ++r) {
            consider(column - ring, r);
            consider(column + ring, r);
        }
        // The first ring with land ends the search: cells are ranked by ring first and by distance
        // to the point within that ring.
        if (found) return best;
    }
    return point;
}

}  // namespace

// Each point is open ground from which the token can walk off in every
// direction the land goes on: the token's box must not touch a blocking
// cell there, or that side holds it.
const std::vector<MapPlayer::ReturnPoint>& MapPlayer::returnPoints() {
    constexpr Int CRABLANTIS_MAP = 934;
    constexpr Int MOON_MAP = 935;
    // Built once, on the first call, and constant afterwards, so the pointers that returnPoint
    // hands out stay valid. Entries without a third value lie on MAIN_MAP.
    static const std::vector<ReturnPoint> points = {
        {901, {6120, 820}},
        {903, {5160, 2680}},
        {904, {5400, 520}},
        {905, {3800, 760}},
        {907, {3240, 2260}},
        {908, {3080, 920}},
        {909, {2280, 3400}},
        {911, {4120, 3640}},
        {912, {3080, 4920}},
        {913, {3000, 680}, CRABLANTIS_MAP},
        {915, {810, 1240}, CRABLANTIS_MAP},
        {916, {3320, 1720}, CRABLANTIS_MAP},
        {917, {1000, 680}, MOON_MAP},
        {919, {3240, 680}, MOON_MAP},
        {920, {1400, 1400}, MOON_MAP},
        {922, {6920, 2120}},
        {923, {880, 920}},
        {924, {4200, 4120}},
        {925, {1960, 1240}, CRABLANTIS_MAP},
        {926, {2120, 1000}, MOON_MAP},
    };
    return points;
}

const MapPlayer::ReturnPoint* MapPlayer::returnPoint(Int place) {
    for (const auto& point : returnPoints()) {
        if (point.place == place) return &point;
    }
    return nullptr;
}

MapPlayer::MapPlayer(bool secondPlayer) : secondPlayer(secondPlayer) {
    type = Sprites::PLAYER_MAP;
    fileName = "giraffeHead";
    width = 80;
    height = 40;
    layer = 4;
    hasShadow = true;
}

// ------------------------------------------------------------ start

void MapPlayer::start() {
    const auto& overlay = Tilesheets::overlay;
    IMAGE_RUBY = overlay ? overlay->getIndex("rubyIcon") : -1;
    IMAGE_DIAMOND = overlay ? overlay->getIndex("diamondIcon") : -1;
    IMAGE_COIN = overlay ? overlay->getIndex("hud_coin") : -1;
    if (Game::placeName) Game::placeName->state = Overlay::FINISHED;

    controller = Controls::controllers[secondPlayer ? 1 : 0];
    // shared_from_this needs a token already owned by a shared_ptr, which is why this cannot be
    // done in the constructor.
    mapplayers.push_back(std::static_pointer_cast<MapPlayer>(shared_from_this()));
    GameObject::start();
    xScale = yScale = 1;
    Map::cameraTargets.push_back(shared_from_this());
    // Must come before addFollowers, which puts the second token and the followers at this token's
    // x and z.
    startPosition();

    rig = MapRig::load(*this, secondPlayer ? "player2" : "player", 0.5, ENTER);
    // playerProfile has to be set before the levels are read from it for the hat and weapon below.
    if (!Main::player1) {
        Main::player1 = std::make_shared<PlayerProfile>();
        Main::player2 = std::make_shared<PlayerProfile>();
    }
    playerProfile = secondPlayer ? Main::player2 : Main::player1;
    // Attachment numbers run one above the level: a level_life of 4 asks for hat number 5. The
    // second token gets no hat, but does get a weapon.
    if (!secondPlayer) MapRig::attach(*this, "playerHat", "Hat00" + MapRig::twoDigits(playerProfile->level_life + 1));
    MapRig::attach(*this, "playerWeapon", "Weapon00" + MapRig::twoDigits(playerProfile->level_strength + 1));
    if (rig) {
        rig->setMix({{EXIT, IDLE, 0.1},
                     {"world_enter", IDLE, 0.1},
                     {IDLE, IDLE_TO_RUN, 0.1},
                     {IDLE, ENTER, 0.1},
                     {IDLE_TO_RUN, RUN, 0.1},
                     {IDLE_TO_RUN, IDLE, 0.1},
                     {IDLE_TO_RUN, ENTER, 0.1},
                     {RUN, IDLE, 0.1},
                     {RUN, ENTER, 0.1}});
    }
    // Stays hidden until update reaches APPEAR_FRAME or, when arriving by whale, until
    // updateExitWhale brings the token up.
    visible = false;
    // The guard also ends the recursion: addFollowers creates the second token, which would
    // otherwise go on to create another.
    if (!secondPlayer) addFollowers();
    IMAGE_ICON = Tilesheets::game ? Tilesheets::game->getIndex("playerIcon0001") : -1;
    TRACE("MapPlayer IMAGE_ICON " + std::to_string(IMAGE_ICON));
}

void MapPlayer::startPosition() {
    // (0, 0) serves as the mark of a new game, so it cannot also be a remembered point. In the
    // editor the token's own placed position overrides the table.
    if (mapPosition == FloatPoint{0, 0}) {
        for (const auto& start : NEW_GAME_STARTS) {
            if (Map::place != start.place) continue;
            mapPosition = start.point;
            TRACE(start.trace);
        }
        if (Game::inEditor) mapPosition = FloatPoint{x, z};
    }
    // Applies to new and remembered points alike. The result is stored back, so a second token
    // starts from the corrected point.
    mapPosition = onLand(mapPosition);
    if (isWorldMap(Map::place)) mapPlace = Map::place;
    x = mapPosition.x;
    z = mapPosition.y;
    TRACE("MAP PLAYER (x=" + std::to_string(mapPosition.x) + ", y=" + std::to_string(mapPosition.y) + ")");
}

void MapPlayer::addFollowers() {
    if (Game::TWO_PLAYERS) Sprites::add(std::make_shared<MapPlayer>(true), true, true, x, y, z);
    rock = std::make_shared<MapFollower>(shared_from_this(), "rock", "idle", "run", "", 0.7, -1, 80, 1, 1);
    Sprites::add(rock, true, true, x, y, z);
    // The followers form a chain: the rock follows the token, the first farmer follows the rock,
    // and a second farmer follows the first. A quest value other than exactly 1 adds no farmer.
    std::shared_ptr<GameObject> last = rock;
    for (const char* quest : {"QUEST_TREEVALE_FARMER", "QUEST_PIRATE_LADY"}) {
        if (Quests::get(quest) != 1) continue;
        auto farmer = std::make_shared<MapFollower>(last, "farmerjoe", "farmerfly", "farmerfly", "farmer");
        Sprites::add(farmer, true, true, x, y, z);
        last = farmer;
    }
}

// ------------------------------------------------------------ state

void MapPlayer::changeState(Int newState, bool option) {
    // Resetting these on any change lets a finished crossing bring the skeleton back without a
    // step of its own. The water branch below hides it again afterwards.
    rigVisible = true;
    anticipateTimer = 0;
    whaleExitTimer = 0;
    GameObject::changeState(newState, option);
    if (newState == Sprites::STATE_ANTICIPATION) {
        MapRig::play(*this, ENTER, false);
    } else if (newState == Sprites::STATE_TRAVEL_WATER) {
        iconRotation = 0.001;
        iconScale = iconScaleSpeed = 0.001;
        // On entry target is the harbour being left; from here on it is the first harbour linked
        // to it, the crossing's destination. Further linkages are not considered.
        target = target && !target->linkages.empty() ? target->linkages.front() : nullptr;
        if (!target) {
            // A harbour without a destination cannot be crossed from.
            TRACE("MapPlayer: no crossing destination; the token stays");
            // Uses the base version because the resets above are done and rigVisible is still
            // true, so the token is left standing with its skeleton shown.
            GameObject::changeState(Sprites::STATE_IDLE, option);
            return;
        }
        rigVisible = false;
        const Float a = std::atan2(target->z - z, target->x - x);
        target_vx = std::cos(a) * MapRig::CROSSING_SPEED;
        target_vy = std::sin(a) * MapRig::CROSSING_SPEED;
        facing = target_vx < 0 ? -1 : 1;
        // Rounded up so a last partial step still counts: 100 pixels at a speed of 8 would be 12.5
        // steps, giving 13.
        travelTimer = toInt(std::ceil(MapRig::distance(*this, *target) / MapRig::CROSSING_SPEED));
    }
}

// ------------------------------------------------------------ frame

void MapPlayer::update() {
    timer += 1;
    // The equality makes this happen once. A token arriving by whale is left out because its
    // appearance is timed by the whale instead.
    if (timer == APPEAR_FRAME && state != Sprites::STATE_EXIT_WHALE) {
        MapRig::play(*this, EXIT, false);
        MapRig::queue(*this, IDLE, true);
        visible = true;
    }
    whaleTimer += 1;
    // Runs well before APPEAR_FRAME, so STATE_EXIT_WHALE is set in time to stop the ordinary
    // appearance. With two tokens, the first call resets GOTO_WHALE and the second returns at
    // once.
    if (whaleTimer == 2) moveToWhale();

    if (timer > APPEAR_FRAME) {
        switch (state) {
            case Sprites::STATE_IDLE: {
                const std::string playing = MapRig::current(*this);
                // Input is ignored while the token hops in or out, so it cannot walk away in the
                // middle of the animation.
                if (playing != EXIT && playing != ENTER) {
                    controlMove();
                    Sprites::move(this);
                }
                // Entering a location does not change the state, so the pull toward it happens
                // here. Each frame closes a seventh of the gap: 70 pixels away, the first step is
                // 10. The extra 40 in z stops the token just below the location's centre.
                if (MapRig::current(*this) == ENTER && target) {
                    x += (target->x - x) / 7;
                    z += (target->z + 40 - z) / 7;
                }
                break;
            }
            case Sprites::STATE_ANTICIPATION:
                if (target) {
                    x += (target->x - x) / 7;
                    z += (target->z + 40 - z) / 7;
                }
                anticipateTimer += 1;
                if (anticipateTimer > BOARD_FRAMES) changeState(Sprites::STATE_TRAVEL_WATER);
                break;
            case Sprites::STATE_TRAVEL_WATER: updateTravel(); break;
            case Sprites::STATE_ENTER_WHALE:
                if (target) {
                    x += (target->x - x) / 7;
                    z += (target->z - z) / 7;
                    // The token vanishes once it is within 80 pixels of the whale, before it
                    // reaches the middle.
                    if (visible && MapRig::distance(*this, *target) < 80) visible = false;
                }
                break;
            case Sprites::STATE_EXIT_WHALE: updateExitWhale(); break;
            default: break;
        }
    }
    updateRock();
    GameObject::update();

    drawTimer += 1;
    // The rows slide in one after another, ten frames apart, each closing a seventh of its
    // remaining offset per frame.
    if (drawTimer > 120) coinX += (0 - coinX) / 7;
    if (drawTimer > 130) rubyX += (0 - rubyX) / 7;
    if (drawTimer > 140) diamondX += (0 - diamondX) / 7;
}

void MapPlayer::updateTravel() {
    bounce += 0.2;
    iconRotation = std::cos(bounce) * Utils::DEGREES_15;
    // A damped spring toward a scale of 1, which overshoots a little before settling. From the
    // starting values of 0.001 the first speed is about 0.081 and the scale about 0.082.
    iconScaleSpeed = (iconScaleSpeed + (1 - iconScale) * 0.1) * 0.8;
    iconScale += iconScaleSpeed;
    frameTick += 1;
    // Cycles through 0, 1, 2 and 3, changing every 16 frames. The value is added to IMAGE_ICON
    // when drawing, so the four images must follow one another in the sheet.
    if (frameTick % 16 == 0) iconFrame = iconFrame <= 2 ? iconFrame + 1 : 0;
    animTick += 1;
    // Dropped before the icon moves on, so the dot marks the spot being left.
    if (animTick % 5 == 0) trailDot();
    x += target_vx;
    z += target_vy;
    // The count is tested before it is lowered, so a travelTimer of 3 ends the crossing on the
    // fourth step.
    if (travelTimer-- <= 0) {
        changeState(Sprites::STATE_IDLE);
        MapRig::play(*this, EXIT, false);
        MapRig::queue(*this, IDLE, true);
    }
}

void MapPlayer::trailDot() {
    auto dot = std::make_shared<Anim>(Anim::Params{
        .image = "dot",
        .fade = 0.01,
        .rotation = Utils::angleBetweenPoints(x, z, x + target_vx, z + target_vy),
        .layer = layer,
        .alignment = 48,
        .scaleIn = true,
        .scale = 0.01,
    });
    Sprites::add(dot, true, true, x, y, z);
}

void MapPlayer::updateExitWhale() {
    // The count stands still until the whale is in STATE_ANTICIPATION, so the token cannot come
    // out ahead of it.
    if (!target || target->state != Sprites::STATE_ANTICIPATION) return;
    whaleExitTimer += 1;
    if (whaleExitTimer == WHALE_SURFACE_FRAME) {
        facing = -target->facing;
        MapRig::play(*this, EXIT, false);
        MapRig::queue(*this, IDLE, true);
        visible = true;
        if (rock) rock->visible = true;
    }
    // Eases to a point 240 pixels from the whale on the side it faces away from: a whale at x 1000
    // with facing 1 sends the token to 760. By WHALE_WALK_FRAME less than one percent of the way
    // is left.
    if (visible) x += ((target->x - target->facing * 240) - x) / 7;
    if (whaleExitTimer >= WHALE_WALK_FRAME) changeState(Sprites::STATE_IDLE);
}

void MapPlayer::updateRock() {
    if (!rock) return;
    if (rock->timer == rock->hideLength) {
        MapRig::play(*rock, "entermap", false);
        MapRig::queue(*rock, "idle", true);
    }
    // The rock is drawn into the token while it leaves. Dropping the pointer afterwards makes the
    // other methods skip it.
    if (MapRig::current(*rock) == "exitmap") {
        rock->x += (x - rock->x) / 7;
        rock->z += (z - rock->z) / 7;
        if (rock->rig->animCompleted()) {
            rock->state = Sprites::STATE_ABOUT_TO_BE_CLEARED;
            rock = nullptr;
        }
    }
}

void MapPlayer::settleOnPad() {
    // A token stopped on a pad always gets the pad's prompt: one that came
    // to rest on the rim, just beyond where the location answers, steps in.
    // Only once its slide has died down: a token let go for a moment on its
    // way past a pad keeps its way.
    if (std::abs(vx) > SETTLE_STILL || std::abs(vz) > SETTLE_STILL) return;
    for (const auto& location : MapLocation::maplocations) {
        if (!location || !location->visible) continue;
        const Float d = MapRig::distance(*this, *location);
        // The goal lies inside the answering distance, so the token ends clearly on the pad. One
        // 20 pixels beyond STAND_ON has 32 to go, which takes 16 frames at 2 pixels each.
        const Float inside = MapLocation::STAND_ON - SETTLE_INSIDE;
        if (d <= inside || d >= MapLocation::STAND_ON + SETTLE_REACH) continue;
        const Float step = std::min(SETTLE_SPEED, d - inside);
        x += (location->x - x) / d * step;
        z += (location->z - z) / d * step;
        // One pad at most pulls in a frame, the first match in list order, so neighbouring pads
        // cannot tug against each other.
        return;
    }
}

void MapPlayer::controlMove() {
    // Without a controller the flags stay false and the code falls through to the standing branch.
    const Controller* pad = controller.get();
    bool left = false, right = false, up = false, down = false, stick = false;
    if (pad) {
        left = pad->D_LEFT;
        right = pad->D_RIGHT;
        up = pad->D_UP;
        down = pad->D_DOWN;
        stick = std::abs(pad->LEFT_ANALOG.y) > DEAD_ZONE || std::abs(pad->LEFT_ANALOG.x) > DEAD_ZONE;
    }
    // The stick outranks the d-pad, left outranks right and up outranks down. Angles grow
    // clockwise on the screen because z grows downward: 90 is down, and left with up is 225,
    // making both speeds negative.
    if (stick) {
        aim = std::atan2(pad->LEFT_ANALOG.y, pad->LEFT_ANALOG.x);
    } else if (left) {
        aim = degrees(up ? 225 : down ? 135 : 180);
    } else if (right) {
        aim = degrees(up ? 315 : down ? 45 : 0);
    } else if (up) {
        aim = degrees(270);
    } else if (down) {
        aim = degrees(90);
    }

    if (!(left || right || up || down || stick)) {
        // Loses a quarter of the speed per frame: 6 becomes 4.5, then 3.375. By this decay alone
        // it takes nine frames to fall below SETTLE_STILL.
        vx += (0 - vx) * 0.25;
        vz += (0 - vz) * 0.25;
        moveSpeed = 0;
        MapRig::play(*this, IDLE, true);
        settleOnPad();
        return;
    }
    // Closes a quarter of the gap to full speed each frame, so a start from rest gives 1.5, then
    // 2.625.
    moveSpeed += (WALK_SPEED - moveSpeed) * 0.25;
    // Reads the speed from before this frame's update. The threshold keeps the facing unchanged
    // while walking nearly straight up or down.
    if (vx > 0.2) facing = 1;
    if (vx < -0.2) facing = -1;
    vx = std::cos(aim) * moveSpeed;
    vz = std::sin(aim) * moveSpeed;
    const std::string playing = MapRig::current(*this);
    // The run-up plays once and leads into RUN through the queue. While it is playing neither
    // branch applies, so it is not cut short.
    if (playing == IDLE) {
        MapRig::play(*this, IDLE_TO_RUN, false);
        MapRig::queue(*this, RUN, true);
    } else if (playing != IDLE_TO_RUN) {
        MapRig::play(*this, RUN, true);
    }
    runSmoke += 1;
    if (runSmoke % 5 == 0) {
        auto smoke = std::make_shared<Anim>(Anim::Params{
            .image = "girrafeRunSmoke0001", .facing = facing, .layer = -1, .frames = 7, .scale = 1, .frameRate = 2});
        Sprites::add(smoke, true, false, x, y, z - 2);
    }
}

// ------------------------------------------------------------ journeys

void MapPlayer::moveToWhale() {
    const Int destination = Quests::GOTO_WHALE;
    if (destination == -1) return;
    std::shared_ptr<Mapwhale> whale;
    // The range check guards the index into WHALE_NAMES; other values leave whale null and take
    // the branch below.
    if (destination >= 0 && destination <= 4) whale = Mapwhale::getByName(WHALE_NAMES[destination]);
    if (!whale) {
        // No whale to arrive at (or no such region): the tokens stay put.
        TRACE("MapPlayer: no whale for GOTO_WHALE " + std::to_string(destination));
        Quests::GOTO_WHALE = -1;
        return;
    }
    mapPosition = FloatPoint{whale->x, whale->z};
    if (isWorldMap(Map::place)) mapPlace = Map::place;
    // Loops over a copy, so a change to mapplayers during these calls cannot invalidate the
    // iteration.
    for (const auto& token : std::vector<std::shared_ptr<MapPlayer>>(mapplayers)) {
        token->x = mapPosition.x;
        token->z = mapPosition.y;
        token->target = whale;
        token->changeState(Sprites::STATE_EXIT_WHALE);
        token->visible = false;
        if (token->rock) {
            token->rock->x = mapPosition.x;
            token->rock->z = mapPosition.y;
            token->rock->visible = false;
        }
    }
    Quests::GOTO_WHALE = -1;
}

void MapPlayer::enterWhale(const std::shared_ptr<GameObject>& whale) {
    target = whale;
    if (rock) MapRig::play(*rock, "exitmap", false);
    MapRig::play(*this, ENTER, false);
    changeState(Sprites::STATE_ENTER_WHALE);
}

void MapPlayer::enterLocation(const std::shared_ptr<GameObject>& location) {
    // The state is left as it is: in STATE_IDLE, the playing ENTER animation is what makes update
    // stop reading input and pull the token in.
    target = location;
    if (rock) MapRig::play(*rock, "exitmap", false);
    MapRig::play(*this, ENTER, false);
}

// ------------------------------------------------------------ draw and clear

void MapPlayer::draw(Float r, Float g, Float b) {
    // Height y and depth z both run along the screen's vertical, so they are added before the
    // camera offset is taken away.
    if (state == Sprites::STATE_TRAVEL_WATER && Tilesheets::game && IMAGE_ICON >= 0) {
        Tilesheets::game->draw(IMAGE_ICON + iconFrame, x - Map::cameraLeft, y + z - Map::cameraTop, 48,
                               target_vx > 0, 1, iconRotation, iconScale, iconScale);
    }
    if (rigVisible) GameObject::draw(r, g, b);
    // Limited to one token so that the rows are not drawn twice in a two-player game.
    if (!secondPlayer) drawMoney();
}

void MapPlayer::drawMoney() {
    const auto& overlay = Tilesheets::overlay;
    if (!overlay || !Main::player1) return;
    // The flag prevents another attempt on every frame after a failure, when HUD::font may still
    // be null.
    if (!HUD::font && !fontsFailed) {
        try {
            HUD::initFonts();
        } catch (const std::exception& e) {
            // The rows show their icons without numbers.
            TRACE(std::string("MapPlayer: HUD fonts not loaded: ") + e.what());
            fontsFailed = true;
        }
    }
    struct Row {
        Int icon;
        Int value;
        // Refers to the HUD's own pointer without sharing ownership, which suffices because the
        // rows last no longer than this call.
        const std::shared_ptr<BitmapFont>& font;
        Float offset;
        Float y;
    };
    std::vector<Row> rows = {{IMAGE_COIN, Main::player1->coins, HUD::font, coinX, 30},
                             {IMAGE_RUBY, Quests::CURRENT_RUBIES, HUD::rubyFont, rubyX, 80}};
    if (Quests::DIAMONDS > 0) rows.push_back({IMAGE_DIAMOND, Quests::DIAMONDS, HUD::diamondFont, diamondX, 130});
    for (const Row& row : rows) {
        if (row.icon >= 0) overlay->draw(row.icon, row.offset + 30, row.y, 48, false, 1, 0.01);
        if (row.font) row.font->draw(std::to_string(row.value), row.offset + 50, row.y, 40, 1, 0, 1, 1);
    }
    overlay->drawTileData(Main::HUD_CANVAS);
}

void MapPlayer::clear() {
    rock = nullptr;
    target = nullptr;
    // The ground point the token stands on, which start puts it back on:
    // its height (y, one pixel up once started) is not part of it, or each
    // visit would move it a pixel north.
    mapPosition = FloatPoint{x, z};
    // With two tokens, the one cleared last decides the remembered point. Outside the three world
    // maps mapPlace keeps its earlier value.
    if (isWorldMap(Map::place)) mapPlace = Map::place;
    auto it = std::find_if(mapplayers.begin(), mapplayers.end(), [this](const auto& p) { return p.get() == this; });
    // This gives up the list's share of the token while GameObject::clear has yet to run, so the
    // caller must hold a reference of its own.
    if (it != mapplayers.end()) mapplayers.erase(it);
    GameObject::clear();
}
