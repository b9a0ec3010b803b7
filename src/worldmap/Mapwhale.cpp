/*
 * Runs the whale as a state machine: idle under water, surfaced (anticipation), open menu
 * (active), then a dive that either teleports on the same map or leaves for another one. update
 * runs one step for the current state, and changeState restarts the timer those steps count with
 * and starts the matching animations. The token that made the whale surface is kept in `player`,
 * and its controller alone drives the prompt and the menu. The slot arrays are shared: updateMenu
 * moves them, fadeIcons fades them and draw shows them in whatever state the whale is.
 */
#include "worldmap/Mapwhale.h"

#include <algorithm>
#include <cmath>

#include "app/Controller.h"
#include "app/Game.h"
#include "app/Main.h"
#include "effects/ControlInstruction.h"
#include "graphics/TexturePack.h"
#include "graphics/Tilesheets.h"
#include "quests/Quests.h"
#include "skeletal/runtime/Rig.h"
#include "world/LevelStatics.h"
#include "world/Map.h"
#include "world/Sprites.h"
#include "worldmap/MapPlayer.h"
#include "worldmap/MapPointer.h"
#include "worldmap/MapRig.h"
#include "worldmap/StoryCompass.h"

std::vector<std::shared_ptr<Mapwhale>> Mapwhale::mapwhales;

namespace {
// The whale this visit of the map marks, once chosen.
std::weak_ptr<Mapwhale> markedWhaleOfMap;
// Kept apart from the pointer because an empty choice is final too: on a map without whales the
// search is not repeated, and a marked whale that has gone is not replaced.
bool whaleMarkChosen = false;

const bool registeredMapwhale = LevelStatics::add([] {
    Mapwhale::mapwhales.clear();
    markedWhaleOfMap.reset();
    whaleMarkChosen = false;
});

constexpr Float NEAR_ENOUGH = 999;
// The limits come in pairs with a gap, so a token on a border does not make the whale flicker.
// Hidden beyond 560, it shows again only below 480, so at 500 it stays as it was; likewise it
// surfaces below 320 but goes down only beyond 400.
constexpr Float HIDE_BEYOND = 560;
constexpr Float SHOW_WITHIN = 480;
constexpr Float SURFACE_WITHIN = 320;
constexpr Float LEAVE_BEYOND = 400;
constexpr Int PROMPT_FRAME = 60;
constexpr Int DIVE_HIDE_FRAME = 90;
constexpr Int DIVE_END_FRAME = 120;
constexpr Int OTHER_MAP_COUNTDOWN = 100;
constexpr Float ICON_DISTANCE = 200;
// Room kept between a choice's centre and the stage's edge: half a choice
// at its grown size (200 by 150 at 1.3), beside the left one its prompt (on
// the picture's left edge), and above the top one room to spare.
constexpr Float MENU_SIDE_ROOM = 180;
constexpr Float MENU_TOP_ROOM = 230;
constexpr Float MENU_BOTTOM_ROOM = 130;

// GOTO_WHALE values of the regions.
enum Region : Int { TREEVALE, PIRATE, WASTELANDS, CRABLANTIS, MOON };
}  // namespace

Mapwhale::Mapwhale() {
    width = 80;
    height = 80;
    alignment = 48;
    rotation = 0.001;
}

std::shared_ptr<Mapwhale> Mapwhale::getByName(const std::string& wanted) {
    for (const auto& whale : mapwhales) {
        if (whale && whale->name == wanted) return whale;
    }
    return mapwhales.empty() ? nullptr : mapwhales.front();
}

std::shared_ptr<Mapwhale> Mapwhale::markedWhale() {
    if (!whaleMarkChosen) {
        const auto token = MapPlayer::mapplayers.empty() ? nullptr : MapPlayer::mapplayers.front();
        // Chosen where the token first walks (after a ride, at the whale
        // it came out of).
        if (!token || !token->takesInput() || token->state != Sprites::STATE_IDLE) return nullptr;
        std::shared_ptr<Mapwhale> nearest;
        for (const auto& whale : mapwhales) {
            // The strict comparison keeps the whale that started first when two are equally far.
            if (whale && (!nearest || MapRig::distance(*whale, *token) < MapRig::distance(*nearest, *token)))
                nearest = whale;
        }
        markedWhaleOfMap = nearest;
        whaleMarkChosen = true;
    }
    return markedWhaleOfMap.lock();
}

// ------------------------------------------------------------ start

void Mapwhale::start() {
    GameObject::start();
    // Leaves before the whale is listed, so getByName and markedWhale do not find one that is
    // about to go.
    if (Quests::get("LEVEL_UBER_BOSS") <= 0) {
        state = Sprites::STATE_ABOUT_TO_BE_CLEARED;
        return;
    }
    rig = MapRig::load(*this, "whalemap", 1.0, "underwater");
    if (rig) rig->mixAllAnimations(0.2);
    const auto& pack = Tilesheets::game;
    // Without a pack every image is -1, which draw skips.
    auto index = [&pack](const char* image) { return pack ? pack->getIndex(image) : -1; };
    IMAGE_TREEVALE = index("MapTreevale");
    IMAGE_PIRATE = index("MapPirate");
    IMAGE_WASTELANDS = index("MapWastelands");
    IMAGE_CRABLANTIS = index("MapCrablantis");
    IMAGE_MOON = index("MapMoon");
    IMAGE_EXCLAMATION_MARK = index("exclamation_mark");
    mapwhales.push_back(std::static_pointer_cast<Mapwhale>(shared_from_this()));
    faceAwayFromCoast();
}

// Turns its back to the nearest land within three columns; left wins a tie.
void Mapwhale::faceAwayFromCoast() {
    const Int row = Map::yToRow(z);
    const Int column = Map::xToColumn(x);
    for (Int step = 1; step <= 3; ++step) {
        for (Int side : {-1, 1}) {
            const Int cell = Map::getCell(column + side * step, row);
            // Cells outside the map count as neither land nor water and are passed over.
            if (cell < 0 || cell >= static_cast<Int>(Map::map.size())) continue;
            if (Map::getTile(Map::map[static_cast<std::size_t>(cell)]) == 0) continue;
            // Land on the left, or none at all, leaves `facing` as it was. updateUnderWater reads
            // it: at 1 a token must stand at the whale's x or left of it, otherwise at its x or
            // right of it.
            if (side == 1) facing = -1;
            return;
        }
    }
}

// The order is the slot order up, right, down, left, with the whale's own region left out:
// "treevale" has pirate up, wastelands right, moon down and crablantis left. It is built once, so
// a later change of name does not alter the menu.
void Mapwhale::buildMenu() {
    const Int t = IMAGE_TREEVALE, p = IMAGE_PIRATE, w = IMAGE_WASTELANDS, c = IMAGE_CRABLANTIS, m = IMAGE_MOON;
    if (name == "treevale") locations = {p, w, m, c};
    else if (name == "pirate") locations = {t, w, m, c};
    else if (name == "wastelands") locations = {t, p, m, c};
    else if (name == "crablantis") locations = {t, p, m, w};
    else if (name == "moon") locations = {t, p, c, w};
    else locations = {0, 0, 0, 0};
    initLocations = true;
}

// The main map's three regions by the places the story names there.
Int Mapwhale::storySlot() const {
    if (locations.size() != 4) return -1;
    const StoryCompass::Step step = StoryCompass::next();
    Int image = -1;
    if (step.map == StoryCompass::CRABLANTIS_MAP) image = IMAGE_CRABLANTIS;
    else if (step.map == StoryCompass::MOON_MAP) image = IMAGE_MOON;
    else if (step.map == StoryCompass::MAIN_MAP && !step.places.empty()) {
        const std::string& place = step.places.front();
        // rfind with position 0 matches only at the start of the text, so a place beginning with
        // "port" is pirate and one beginning with "uber" is wastelands. Whatever matches neither
        // test falls to treevale.
        const bool pirate = place == "sandcastle" || place.rfind("port", 0) == 0 || place.rfind("2", 0) == 0;
        const bool wastes = place == "robothead" || place.rfind("uber", 0) == 0 || place.rfind("3", 0) == 0;
        image = pirate ? IMAGE_PIRATE : wastes ? IMAGE_WASTELANDS : IMAGE_TREEVALE;
    }
    // A picture the pack lacks is -1 here and in its slot alike; without this check the loop would
    // take that slot for a match.
    if (image < 0) return -1;
    for (std::size_t k = 0; k < 4; ++k) {
        if (locations[k] == image) return static_cast<Int>(k);
    }
    // This whale's own region: no ride needed.
    return -1;
}

// The mark stays on the corner as the choice grows: at scale 1.3 the offset is (59.8, -59.8).
FloatPoint Mapwhale::storyMarkOffset(Float scale) {
    return FloatPoint{STORY_MARK_X * scale, STORY_MARK_Y * scale};
}

// Clamps the menu's middle so that the choices, 200 out from it, keep their room. The middle may
// not lie left of 180 + 200 = 380, so a whale at screen x 300 gives a shift of 80, and one already
// well inside gives 0.
FloatPoint Mapwhale::menuShift() const {
    const Float sx = x - Map::cameraLeft;
    const Float sy = y + z - Map::cameraTop - 80;
    // std::clamp requires low <= high; on a stage too small for the menu the middle of the two
    // limits is used instead.
    auto into = [](Float v, Float low, Float high) { return low > high ? (low + high) / 2 : std::clamp(v, low, high); };
    const Float cx = into(sx, MENU_SIDE_ROOM + ICON_DISTANCE, Main::STAGE_WIDTH - MENU_SIDE_ROOM - ICON_DISTANCE);
    const Float cy = into(sy, MENU_TOP_ROOM + ICON_DISTANCE, Main::STAGE_HEIGHT - MENU_BOTTOM_ROOM - ICON_DISTANCE);
    return FloatPoint{cx - sx, cy - sy};
}

// ------------------------------------------------------------ state

void Mapwhale::changeState(Int newState, bool option) {
    // Each state's step counts its frames from 0 on entry, so the reset belongs to every change.
    timer = 0;
    GameObject::changeState(newState, option);
    switch (newState) {
        case Sprites::STATE_IDLE:
            MapRig::play(*this, "submerge", true);
            MapRig::queue(*this, "underwater", true);
            break;
        case Sprites::STATE_ACTIVE:
            MapRig::play(*this, "closemouth", false);
            MapRig::queue(*this, "eatroversfloating", true);
            // The story's place is chosen at once, so the button takes it;
            // without one, the first choice.
            storySelection = storySlot();
            selection = storySelection >= 0 ? storySelection : 0;
            break;
        case Sprites::STATE_MOVING:
        case Sprites::STATE_TELEPORTING: MapRig::play(*this, "eatroversubmerge", false, true); break;
        case Sprites::STATE_ANTICIPATION:
            MapRig::play(*this, "emerge", false);
            MapRig::queue(*this, "openmouth", false);
            MapRig::queue(*this, "openmouthidle", true);
            // The choices start in the menu's middle at size 0, and updateMenu springs them
            // outwards from there.
            iconDist = iconDistSpeed = iconScale = iconScaleSpeed = {};
            break;
        default: break;
    }
}

// ------------------------------------------------------------ frame

void Mapwhale::update() {
    // Has to come before the state steps, since storySlot answers -1 until there are four slots.
    if (!initLocations) buildMenu();
    updateMark();
    switch (state) {
        case Sprites::STATE_IDLE:
            if (!updateUnderWater()) return;
            break;
        case Sprites::STATE_ANTICIPATION: updateSurfaced(); break;
        case Sprites::STATE_ACTIVE: updateMenu(); break;
        case Sprites::STATE_MOVING:
            fadeIcons();
            // The timer counts only while the whale is visible, so it stops once the dive has
            // hidden it. No step here leaves STATE_MOVING.
            if (visible && timer++ >= DIVE_HIDE_FRAME) visible = false;
            break;
        case Sprites::STATE_TELEPORTING: updateTeleport(); break;
        default: break;
    }
    // A prompt no longer wanted is switched off but kept until it reports that it is about to be
    // cleared. Only then is it let go, after which showPrompt can make a new one.
    if (controlinstruction) {
        if (!showInstruction && controlinstruction->state != Sprites::STATE_ABOUT_TO_BE_CLEARED) {
            controlinstruction->changeState(Sprites::STATE_OFF);
        }
        if (controlinstruction->state == Sprites::STATE_ABOUT_TO_BE_CLEARED) controlinstruction = nullptr;
    }
    GameObject::update();
}

// The story's next step lies on another world map: the whale that goes
// there calls the player, as the next place would. Once the player is aboard
// the call is answered: the pointer goes, so it never lies across the menu
// (whose own mark names the choice).
void Mapwhale::updateMark() {
    const bool aboard =
        state == Sprites::STATE_ACTIVE || state == Sprites::STATE_MOVING || state == Sprites::STATE_TELEPORTING;
    // The order matters: markedWhale, which makes the lasting choice, is not called here until the
    // story really points to another map.
    const bool wanted = !aboard && StoryCompass::marksWhale(Map::place) && markedWhale().get() == this;
    if (wanted && !pointer) {
        pointer = std::make_shared<MapPointer>(shared_from_this());
        Sprites::add(pointer, true, true, x, y, z);
    } else if (!wanted && pointer) {
        // Sprites was given the pointer too, so it is marked for clearing before this reference is
        // dropped.
        pointer->state = Sprites::STATE_ABOUT_TO_BE_CLEARED;
        pointer = nullptr;
    }
}

void Mapwhale::fadeIcons() {
    // Each call keeps four fifths: 1, 0.8, 0.64, 0.512. The value nears 0 without a last step,
    // which is why draw compares with 0.01.
    for (Float& a : iconAlpha) a += (0 - a) / 5;
}

bool Mapwhale::updateUnderWater() {
    if (Sprites::onScreen(this) != Sprites::ON_SCREEN) {
        // Time off screen does not count towards surfacing; the wait starts over when the whale
        // comes into view.
        timer = 0;
        fadeIcons();
        return true;
    }
    std::shared_ptr<MapPlayer> nearest;
    Float best = NEAR_ENOUGH;
    for (const auto& token : MapPlayer::mapplayers) {
        if (!token) continue;
        const Float d = MapRig::distance(*this, *token);
        if (d < best) {
            best = d;
            nearest = token;
        }
    }
    // Nobody near: the frame ends here, the skeleton included.
    if (!nearest) return false;
    // Read once, before either line below acts, so that a single frame cannot both hide and show
    // the whale.
    const std::string playing = MapRig::current(*this);
    if (playing == "underwater" && best > HIDE_BEYOND) MapRig::play(*this, "underwaterhidden", false);
    if (playing == "underwaterhidden" && best < SHOW_WITHIN) MapRig::play(*this, "underwater", true);
    const bool backSide = facing == 1 ? nearest->x <= x : nearest->x >= x;
    // timer++ stands first so that it counts on every frame that gets here, whatever the distance.
    // A token that comes close after the wait is over is met at once; placed behind the distance
    // test, the count would run only while it is close.
    if (timer++ >= 30 && best < SURFACE_WITHIN && backSide) {
        player = nearest;
        changeState(Sprites::STATE_ANTICIPATION);
    }
    fadeIcons();
    return true;
}

void Mapwhale::showPrompt(Float px, Float py, Float pz) {
    showInstruction = true;
    if (!controlinstruction) {
        controlinstruction = std::make_shared<ControlInstruction>("A_DOWN", false);
        Sprites::add(controlinstruction, true, false, px, py, pz);
    } else {
        controlinstruction->x = px;
        controlinstruction->y = py;
        controlinstruction->z = pz;
    }
}

void Mapwhale::updateSurfaced() {
    // The first 60 frames belong to the emerging whale: no prompt, no boarding and no going down.
    if (timer++ < PROMPT_FRAME) return;
    if (!controlinstruction) showPrompt(x, y - 160, z + 5);
    showInstruction = true;
    if (player && player->state == Sprites::STATE_IDLE && player->controller && player->controller->A_DOWN) {
        // The press that boards is still held when the menu opens; this keeps it from choosing a
        // destination too.
        buttonReleased = false;
        player->enterWhale(shared_from_this());
        showInstruction = false;
        changeState(Sprites::STATE_ACTIVE);
    }
    if (player && MapRig::distance(*this, *player) > LEAVE_BEYOND) {
        showInstruction = false;
        changeState(Sprites::STATE_IDLE);
    }
}

void Mapwhale::updateMenu() {
    const Int n = timer;
    timer += 1;
    for (std::size_t k = 0; k < 4; ++k) {
        // The slots open five frames apart: slot 0 at once, slot 3 on frame 15.
        if (n >= 5 * static_cast<Int>(k)) {
            iconAlpha[k] += (1 - iconAlpha[k]) / 7;
            // A damped spring: from rest the speed is (200 * 0.1) * 0.8 = 16, then (184 * 0.1 +
            // 16) * 0.8 = 27.52, so the distance goes 0, 16, 43.52. It can overshoot 200 before it
            // settles.
            iconDistSpeed[k] = ((ICON_DISTANCE - iconDist[k]) * 0.1 + iconDistSpeed[k]) * 0.8;
            iconDist[k] += iconDistSpeed[k];
            const Float goal = selection == static_cast<Int>(k) ? 1.3 : 1.0;
            iconScaleSpeed[k] = ((goal - iconScale[k]) * 0.2 + iconScaleSpeed[k]) * 0.7;
            iconScale[k] += iconScaleSpeed[k];
        }
        iconPhase[k] += 0.1;
        // The wobble is added to the scale itself, and the spring above keeps pulling it back, so
        // it does not pile up.
        iconScale[k] += std::cos(iconPhase[k]) * 0.01;
    }
    const Controller* pad = player ? player->controller.get() : nullptr;
    if (!pad) return;
    // The first match wins, so a stick held up and to the right picks up. With the stick inside
    // 0.2 and no direction pressed, the last selection stays.
    if (pad->D_UP || pad->LEFT_ANALOG.y < -0.2) selection = 0;
    else if (pad->D_RIGHT || pad->LEFT_ANALOG.x > 0.2) selection = 1;
    else if (pad->D_DOWN || pad->LEFT_ANALOG.y > 0.2) selection = 2;
    else if (pad->D_LEFT || pad->LEFT_ANALOG.x < -0.2) selection = 3;

    if (selection != -1) {
        // The prompt sits on the left of the selected choice's picture,
        // clear of the name under it: (x, y + z - 80) is the menu's middle
        // on the ground, as draw places it.
        const Float py = y - 20;
        const Float offsets[4][2] = {{0, -iconDist[0]}, {iconDist[1], 0}, {0, iconDist[2]}, {-iconDist[3], 0}};
        const auto& o = offsets[selection];
        const FloatPoint shift = menuShift();
        // Screen height is y + z, so the 20 taken off y is given back in z. With no shift and the
        // top choice 200 out, the prompt lies at y + z - 310, which is 30 above that choice's
        // centre at y + z - 280.
        showPrompt(x + shift.x + o[0] + CHOICE_PROMPT_X, py,
                   z + shift.y + o[1] - 80 + CHOICE_PROMPT_Y - (py - y));
    }
    if (buttonReleased && pad->A_DOWN && selection != -1) {
        showInstruction = false;
        buttonReleased = false;
        choose();
    } else if (!buttonReleased && !pad->A_DOWN) {
        // Armed by a frame with the button up, so choosing takes a fresh press.
        buttonReleased = true;
    }
}

// The chosen slot's image says where to go.
void Mapwhale::choose() {
    const Int picked = locations[static_cast<std::size_t>(selection)];
    auto otherMap = [this](Int region, Int place) {
        Quests::GOTO_WHALE = region;
        Game::currentLevel = place;
        Game::exitTimer = OTHER_MAP_COUNTDOWN;
        changeState(Sprites::STATE_MOVING);
    };
    const Int mainRegions[] = {IMAGE_TREEVALE, IMAGE_PIRATE, IMAGE_WASTELANDS};
    // The region is also the index into mainRegions, which must therefore keep the order of the
    // enum's first three values.
    for (Int region : {TREEVALE, PIRATE, WASTELANDS}) {
        if (picked != mainRegions[region]) continue;
        // The three main regions share place 900. From there the whale only dives and comes up
        // elsewhere; from another place the level has to change first.
        if (Map::place == 900) {
            Quests::GOTO_WHALE = region;
            changeState(Sprites::STATE_TELEPORTING);
        } else {
            otherMap(region, 900);
        }
        return;
    }
    if (picked == IMAGE_CRABLANTIS) otherMap(CRABLANTIS, 934);
    else if (picked == IMAGE_MOON) otherMap(MOON, 935);
}

void Mapwhale::updateTeleport() {
    fadeIcons();
    timer += 1;
    // The token is moved on frame 90, and the whale is hidden from frame 91 until it shows again
    // on frame 120.
    if (timer == DIVE_HIDE_FRAME && !MapPlayer::mapplayers.empty() && MapPlayer::mapplayers.front()) {
        MapPlayer::mapplayers.front()->moveToWhale();
    }
    if (timer == DIVE_END_FRAME) {
        visible = true;
        // changeState sets the timer back to 0, and the line below relies on it: with 120 still in
        // the timer it would hide the whale again.
        changeState(Sprites::STATE_IDLE);
    }
    if (visible && timer >= DIVE_HIDE_FRAME + 1) visible = false;
}

// ------------------------------------------------------------ draw and clear

void Mapwhale::draw(Float r, Float g, Float b) {
    // The whale goes first, so that the choices lie over it.
    GameObject::draw(r, g, b);
    if (locations.size() != 4 || !Tilesheets::game) return;
    // Only the open menu is kept on the stage; closing, it fades where it was.
    if (state == Sprites::STATE_ACTIVE) drawnShift = menuShift();
    const Float sx = x - Map::cameraLeft + drawnShift.x;
    const Float sy = y + z - Map::cameraTop - 80 + drawnShift.y;
    const Float positions[4][2] = {{sx, sy - iconDist[0]}, {sx + iconDist[1], sy}, {sx, sy + iconDist[2]},
                                   {sx - iconDist[3], sy}};
    for (std::size_t k = 0; k < 4; ++k) {
        if (locations[k] < 0) continue;
        Tilesheets::game->draw(locations[k], positions[k][0], positions[k][1], 48, false, iconAlpha[k], 0.001,
                               iconScale[k], iconScale[k]);
        // The story's place carries the exclamation mark on its picture's
        // corner, drawn over the picture, so it reads as that choice's and
        // never as one of the gaps between the choices.
        if (static_cast<Int>(k) == storySelection && IMAGE_EXCLAMATION_MARK >= 0 && iconAlpha[k] > 0.01) {
            // Unturned, so that the alignment centres it on its spot.
            const FloatPoint mark = storyMarkOffset(iconScale[k]);
            // Only the mark's offset follows the choice's scale; its own size stays at 1.2.
            Tilesheets::game->draw(IMAGE_EXCLAMATION_MARK, positions[k][0] + mark.x, positions[k][1] + mark.y, 48,
                                   false, iconAlpha[k], 0, 1.2, 1.2);
        }
    }
}

void Mapwhale::clear() {
    player = nullptr;
    controlinstruction = nullptr;
    // The pointer was built with a shared pointer to this whale, so holding on to each other could
    // keep both alive.
    pointer = nullptr;
    auto it = std::find_if(mapwhales.begin(), mapwhales.end(), [this](const auto& w) { return w.get() == this; });
    // A whale turned away in start was never listed, so finding nothing is normal.
    if (it != mapwhales.end()) mapwhales.erase(it);
    GameObject::clear();
}
