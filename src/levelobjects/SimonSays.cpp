/*
 * Plays a pattern of colours to a nearby player and checks the pads pressed in answer. update runs
 * a state machine: idle waits for a player, active shows the pattern, on judges the presses, off
 * waits out a failure before showing again, and the completed state shrinks the board and triggers
 * its other linkages. The states share timer, patternPosition and frame, so a change must go
 * through changeState, which prepares them and the pads. Until the pattern is solved, walking too
 * far away sends the board back to idle.
 */
#include "levelobjects/SimonSays.h"

#include <algorithm>
#include <cctype>

#include "graphics/TexturePack.h"
#include "graphics/Tilesheets.h"
#include "levelobjects/ColourLink.h"
#include "levelobjects/Linkage.h"
#include "player/Player.h"
#include "world/Map.h"
#include "world/Sprites.h"
#include "world/Utils.h"

namespace {
// Frames a shown colour stays up, and the whole step of showing one.
constexpr Int SHOW_FRAMES = 50;
constexpr Int STEP_FRAMES = 60;
constexpr Int FAILURE_FRAMES = 120;
constexpr Int SOLVED_FRAMES = 60;
}  // namespace

SimonSays::SimonSays() {
    type = Sprites::SIMON_SAYS;
    fileName = "SimonSays0001";
    alignment = 48;
    rotation = 0.001;
    (*properties)["Pattern"] = DEFAULT_PATTERN;
}

void SimonSays::start() {
    GameObject::start();
    Linkage::writeTile(*this, Map::TILE_INVISIBLE);
    y -= 40;
    IMAGE = image;
    if (Tilesheets::game) {
        IMAGE_BLUE = Tilesheets::game->getIndex("SimonSaysBlue");
        IMAGE_RED = Tilesheets::game->getIndex("SimonSaysRed");
        IMAGE_GREEN = Tilesheets::game->getIndex("SimonSaysGreen");
    }
    const std::string* stored = Linkage::property(*this, "Pattern");
    std::string text = stored ? *stored : DEFAULT_PATTERN;
    pattern.clear();
    // Each letter becomes its own upper-case string, so "rgb" is stored as R, G and B; the
    // unsigned cast keeps toupper defined for negative chars.
    for (char ch : text) pattern.emplace_back(1, static_cast<char>(std::toupper(static_cast<unsigned char>(ch))));
}

void SimonSays::getColourLinks() {
    // Set before the scan, so a board without pads isn't scanned again in every update.
    getLinks = true;
    colourLinks.clear();
    for (const auto& link : linkages)
        if (auto pad = std::dynamic_pointer_cast<ColourLink>(link)) colourLinks.push_back(pad);
}

void SimonSays::setPads(Int padState) {
    for (const auto& pad : colourLinks) pad->changeState(padState);
}

void SimonSays::changeState(Int newState, bool option) {
    GameObject::changeState(newState, option);
    switch (newState) {
        case Sprites::STATE_IDLE:
            image = IMAGE;
            frame = 0;
            setPads(Sprites::STATE_IDLE);
            break;
        case Sprites::STATE_ACTIVE:
            patternPosition = 0;
            timer = 0;
            frame = 0;
            setPads(Sprites::STATE_IDLE);
            break;
        case Sprites::STATE_ON:
            image = IMAGE;
            frame = 0;
            patternPosition = 0;
            target = nullptr;
            setPads(Sprites::STATE_ACTIVE);
            break;
        case Sprites::STATE_OFF:
            timer = 0;
            image = IMAGE;
            frame = 2;
            break;
        case Sprites::STATE_LEVEL_COMPLETED:
            timer = SOLVED_FRAMES;
            scaleSpeed = 0.07;
            setPads(Sprites::STATE_IDLE);
            break;
        default: break;
    }
}

Float SimonSays::distanceTo(const Player& p) const {
    return Utils::distanceBetweenPoints(p.x, p.y - p.height / 2.0, x, y);
}

void SimonSays::wake() {
    const auto players = Player::players;
    for (const auto& p : players) {
        if (!p || distanceTo(*p) >= WAKE_RANGE) continue;
        player = p;
        // Removing first keeps a single camera entry when several players are in range; the last
        // of them becomes the player whose distance can put the board to sleep.
        Map::removeFromCameraTargets(this);
        Map::cameraTargets.push_back(shared_from_this());
        changeState(Sprites::STATE_ACTIVE);
    }
}

void SimonSays::showPattern() {
    // A timer of 0 to 50 leaves the colour up, 51 to 59 shows the plain board and 60 takes the
    // next step. The gap makes two equal colours in a row look like two.
    if (timer <= SHOW_FRAMES) {
        timer += 1;
        return;
    }
    image = IMAGE;
    if (timer++ < STEP_FRAMES) return;
    timer = 0;
    shake = 5;
    if (patternPosition >= static_cast<Int>(pattern.size())) {
        changeState(Sprites::STATE_ON);
        return;
    }
    const std::string& step = pattern[static_cast<std::size_t>(patternPosition)];
    if (step == "R") image = IMAGE_RED;
    else if (step == "G") image = IMAGE_GREEN;
    else if (step == "B") image = IMAGE_BLUE;
    patternPosition += 1;
}

void SimonSays::judge() {
    if (frame == 1 && timer++ >= STEP_FRAMES) {
        frame = 0;
        timer = 0;
    }
    // A pressed pad is held as target until it is released, so standing on it counts once and a
    // pattern such as RR needs two presses.
    if (target) {
        if (auto held = std::dynamic_pointer_cast<ColourLink>(target); !held || !held->pressed()) target = nullptr;
        return;
    }
    for (const auto& pad : colourLinks) {
        if (!pad->pressed()) continue;
        // Without a step left, as with an empty pattern, a press fails instead of reading past the
        // end.
        const bool stepLeft = patternPosition < static_cast<Int>(pattern.size());
        if (!stepLeft || pad->colour != pattern[static_cast<std::size_t>(patternPosition)]) {
            shake = 5;
            changeState(Sprites::STATE_OFF);
            return;
        }
        target = pad;
        patternPosition += 1;
        frame = 1;
        xScale = yScale = 0.8;
        if (patternPosition == static_cast<Int>(pattern.size())) {
            patternPosition = 0;
            changeState(Sprites::STATE_LEVEL_COMPLETED);
            completed = true;
        }
        return;
    }
}

void SimonSays::vanish() {
    // The countdown from 60 keeps the spring running, so the scale has settled near 1 before the
    // shrink begins. It then loses 0.01, 0.02, 0.03 and so on, and falls below 0.1 on the 13th
    // step.
    if (timer-- > 1) {
        spring();
        return;
    }
    scaleSpeed -= 0.01;
    yScale += scaleSpeed;
    xScale = yScale;
    if (yScale >= 0.1) return;
    leaveCamera();
    const auto receivers = linkages;
    for (const auto& link : receivers)
        if (link && !std::dynamic_pointer_cast<ColourLink>(link)) link->linkageTrigger(nullptr);
    state = Sprites::STATE_ABOUT_TO_BE_CLEARED;
}

void SimonSays::spring() {
    scaleSpeed = ((1 - xScale) * 0.3 + scaleSpeed) * 0.8;
    xScale += scaleSpeed;
    yScale = xScale;
}

void SimonSays::leaveCamera() { Map::removeFromCameraTargets(this); }

void SimonSays::update() {
    auto self = shared_from_this();
    GameObject::update();
    // The pads must be known before the switch, because waking already sends them a state.
    if (!getLinks) getColourLinks();
    switch (state) {
        case Sprites::STATE_IDLE: wake(); break;
        case Sprites::STATE_ACTIVE: showPattern(); break;
        case Sprites::STATE_ON: judge(); break;
        case Sprites::STATE_OFF:
            if (timer++ >= FAILURE_FRAMES) changeState(Sprites::STATE_ACTIVE);
            break;
        case Sprites::STATE_LEVEL_COMPLETED: vanish(); break;
        default: break;
    }
    Linkage::shakeStep(*this, shake);
    // A solved board skips the spring, which would pull against the shrinking, and can no longer
    // fall asleep.
    if (completed) return;
    spring();
    // The 100 px between the two ranges keep a player at the border from waking and stopping the
    // board over and over.
    if (state != Sprites::STATE_IDLE && player && distanceTo(*player) > SLEEP_RANGE) {
        leaveCamera();
        changeState(Sprites::STATE_IDLE);
        player = nullptr;
    }
}

void SimonSays::clear() {
    leaveCamera();
    GameObject::clear();
    Linkage::writeTile(*this, 0);
    colourLinks.clear();
    player = nullptr;
}
