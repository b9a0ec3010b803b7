/*
 * Shows a button or key prompt that pops in, pulses or alternates frames, and pops out, with an
 * optional caption above it. The constructor asks faceOf for the picture that suits the pad or
 * keyboard, and changeState starts the scale motion that update carries on. Each update also works
 * out a lift that keeps the key off the players, and draw subtracts it before passing the stored
 * face to drawFace and the words to drawCaption. Positions are in world coordinates until the
 * drawing step takes off the camera.
 */
#include "effects/ControlInstruction.h"

#include <algorithm>
#include <cctype>
#include <cstdint>

#include "app/Controller_Keyboard.h"
#include "app/Controls.h"
#include "app/Main.h"
#include "graphics/BitmapFont.h"
#include "graphics/Gfx.h"
#include "graphics/TexturePack.h"
#include "graphics/Tilesheets.h"
#include "platform/DisplayObject.h"
#include "player/Player.h"
#include "ui/Menu.h"
#include "world/Flags.h"
#include "world/Map.h"
#include "world/Sprites.h"

namespace {

constexpr Int KEY_SPACE = 32;
constexpr Int KEY_SHIFT = 16;
// The plate behind a caption's words.
constexpr std::uint32_t CAPTION_PLATE = 0x1A1A22;
constexpr Float CAPTION_PLATE_ALPHA = 0.75;
// The keyboard's hold tag and its key, drawn either side of the prompt's point.
constexpr Float HOLD_TAG_X = -15;
constexpr Float HOLD_KEY_X = 35;
constexpr Float HOLD_TAG_HALF_WIDTH = 25;

// Holds a pointer to the key's static, not its value, so a lookup reads the binding as it is at
// that moment. A prompt already built keeps the glyph it found in its constructor.
struct KeyStatic {
    const char* name;
    const Int* code;
};

// The keyboard statics by name, the way prompts ask for them.
const KeyStatic KEY_STATICS[] = {
    {"a_down", &Controller_Keyboard::a_down},
    {"a_left", &Controller_Keyboard::a_left},
    {"a_up", &Controller_Keyboard::a_up},
    {"a_right", &Controller_Keyboard::a_right},
    {"d_up", &Controller_Keyboard::d_up},
    {"d_down", &Controller_Keyboard::d_down},
    {"d_left", &Controller_Keyboard::d_left},
    {"d_right", &Controller_Keyboard::d_right},
    {"left_shoulder", &Controller_Keyboard::left_shoulder},
    {"right_shoulder", &Controller_Keyboard::right_shoulder},
    {"start", &Controller_Keyboard::start},
};

}  // namespace

// Ignores case, so "A_UP" finds "a_up"; an unknown name gives 0. The lambda takes an unsigned char
// because tolower is undefined for negative values.
Int ControlInstruction::keyCodeOf(const std::string& action) {
    std::string lower = action;
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char ch) { return static_cast<char>(std::tolower(ch)); });
    for (const auto& entry : KEY_STATICS) {
        if (lower == entry.name) return *entry.code;
    }
    return 0;
}

std::string ControlInstruction::captionOf(const std::string& action) {
    return action == "LEFT_SHOULDER" ? "dodge" : "";
}

// With a pad the action's name is itself the image name, with "0001" added for an animated prompt:
// "A_UP" becomes "A_UP0001". On the keyboard the action is turned into a key code, and "A_UP_HOLD"
// becomes the "A_UP" key with a separate hold tag. Space and shift have their own pictures; other
// keys are a blank cap plus a glyph.
ControlInstruction::Face ControlInstruction::faceOf(const std::string& action, bool animateFrames) {
    Face face;
    const bool pad = Controls::NUM_CONTROLLERS > 0;
    std::string keyAction;
    if (action.empty()) {
        face.image = pad ? "RIGHT_SHOULDER0001" : "UpArrow0001";
    } else if (pad) {
        if (action == "A_UP_HOLD") face.hold = true;
        face.image = action + (animateFrames ? "0001" : "");
    } else if (action == "A_UP_HOLD") {
        face.showHold = true;
        face.hold = true;
        keyAction = "A_UP";
    } else if (action == "arrows") {
        face.image = "arrows";
    } else {
        keyAction = action;
    }
    if (!keyAction.empty()) {
        face.image = "control0001";
        const Int code = keyCodeOf(keyAction);
        if (code == KEY_SPACE) {
            face.image = "space0001";
        } else if (code == KEY_SHIFT) {
            face.image = "SHIFT0001";
        } else {
            // Any value but -1 makes drawFace put a glyph on the cap, so a code the font lacks, or
            // a font not loaded, shows menu tile 0.
            face.glyph = 0;
            if (Menu::controlFont) {
                auto it = Menu::controlFont->imageDictionary.find(code);
                if (it != Menu::controlFont->imageDictionary.end()) face.glyph = it->second;
            }
        }
    }
    return face;
}

ControlInstruction::ControlInstruction(const std::string& action, bool animateFrames) : action(action) {
    layer = 5;
    const Face face = faceOf(action, animateFrames);
    fileName = face.image;
    IMAGE_CHARACTER = face.glyph;
    showHold = face.showHold;
    hold = face.hold;
    animate = animateFrames;
    caption = captionOf(action);
    alignment = 48;
    rotation = 0.01;
    // Comes last to start the pop-in, setting the scale to 0.1 with a target of 1.
    changeState(Sprites::STATE_ON);
}

void ControlInstruction::changeState(Int newState, bool option) {
    // A second STATE_OFF must not restart the pop-out.
    if (newState == state) return;
    GameObject::changeState(newState, option);
    if (newState == Sprites::STATE_ON) {
        targetScale = 1.0;
        xScale = yScale = 0.1;
        frame = 0;
    } else if (newState == Sprites::STATE_OFF) {
        targetScale = 0.1;
        // A positive start speed makes the key swell before it shrinks: update takes 0.02 off the
        // speed each time, so the scale runs 1.07, 1.12, 1.15, 1.16, then falls and passes below
        // 0.2 on the 14th update.
        xScaleSpeed = 0.07;
        xScale = yScale = 1.0;
    }
}

void ControlInstruction::lightUp() {
    if (!waiting) return;
    waiting = false;
    xScale = yScale = 1.5;
    // Restarting the count puts the next pulse or frame change a full period away, so it does not
    // cut into this pop.
    animTick = 0;
    frame = 0;
}

void ControlInstruction::springScales() {
    // Part of the speed carries over, so the scale can overshoot its target and settle. From 0.1
    // towards 1 the first step is 0.9 * 0.1 * 0.8 = 0.072, giving 0.172.
    xScaleSpeed = (xScaleSpeed + (targetScale - xScale) * 0.1) * 0.8;
    xScale += xScaleSpeed;
    yScaleSpeed = (yScaleSpeed + (targetScale - yScale) * 0.1) * 0.8;
    yScale += yScaleSpeed;
}

// Returns how far a box centred on x, y must rise to clear every visible player it overlaps
// sideways, or 0 if none is in the way. The largest need wins. With a clear top at 100, a box at y
// 120 with half height 20 needs 120 + 20 - 100 = 40, which puts its lower edge exactly on 100.
Float ControlInstruction::liftOverPlayers(Float x, Float y, Float halfWidth, Float halfHeight) {
    Float lift = 0;
    for (const auto& player : Player::players) {
        if (!player || player->state == Sprites::STATE_ABOUT_TO_BE_CLEARED || !player->visible) continue;
        const Float half = std::max<Float>(player->width / 2.0, BODY_HALF_WIDTH);
        if (x + halfWidth <= player->x - half || x - halfWidth >= player->x + half) continue;
        const Float top = player->y + player->z + Gfx::alignY(player->alignment, player->height);
        const Float bottom = top + player->height;
        // The clearance starts above the collision box, since the figure counts as reaching higher
        // than its box, plus a gap.
        const Float clearTop = top - BODY_OVER_BOX - BODY_GAP;
        // Wholly under the figure's feet, the key covers nothing of it.
        if (y - halfHeight >= bottom) continue;
        lift = std::max(lift, y + halfHeight - clearTop);
    }
    return lift;
}

void ControlInstruction::updateLift() {
    Float halfWidth = KEY_HALF_WIDTH, halfHeight = KEY_HALF_HEIGHT;
    const auto& pack = Tilesheets::game;
    if (pack && image >= 0) {
        halfWidth = pack->getData(image, Flags::DATA_WIDTH) / 2.0;
        halfHeight = pack->getData(image, Flags::DATA_HEIGHT) / 2.0;
    }
    // The key's breadth as drawFace lays it out: with the hold tag, the tag
    // left of the point and the key moved right.
    const Float at = x + facing * ho;
    Float left = at - halfWidth, right = at + halfWidth;
    if (showHold) {
        const Int tag = pack ? pack->getIndex("KEYBOARD_HOLD") : -1;
        const Float tagHalf = tag >= 0 ? pack->getData(tag, Flags::DATA_WIDTH) / 2.0 : HOLD_TAG_HALF_WIDTH;
        // With a key half width of 20 and the fallback tag, the span runs from at - 40 to at + 55,
        // so the box tested below is centred 7.5 right of the point.
        left = at + HOLD_TAG_X - tagHalf;
        right = at + HOLD_KEY_X + halfWidth;
    }
    // The height passed in leaves out the current lift; measured from the raised key, the need
    // would vanish as soon as it was met and the key would sink back.
    const Float needed = liftOverPlayers((left + right) / 2, y + vo + z, (right - left) / 2, halfHeight);
    // Rises at once, so a player is not covered, but comes down by at most LIFT_SETTLE per update,
    // so the key does not snap back when the player steps away.
    lift = needed >= lift ? needed : std::max(needed, lift - LIFT_SETTLE);
}

void ControlInstruction::update() {
    updateLift();
    switch (state) {
        case Sprites::STATE_ON:
        case Sprites::STATE_IDLE: {
            springScales();
            animTick += 1;
            bool pulsed = false;
            if (waiting) {
                frame = 0;
            } else if (animate) {
                if (animTick % 30 == 0) frame = frame == 0 ? 1 : 0;
            } else if (animTick % 60 == 0) {
                xScale = yScale = 1.5;
                pulsed = true;
            }
            if (state == Sprites::STATE_ON && !pulsed && xScale > 0.99 && xScale < 1.01 && yScale > 0.99 &&
                yScale < 1.01) {
                // STATE_IDLE shares this case, so the spring and the pulses go on unchanged after
                // the switch.
                changeState(Sprites::STATE_IDLE);
            }
            break;
        }
        case Sprites::STATE_OFF: {
            // Pop-out moves by plain speed instead of the spring, and yScale follows xScaleSpeed
            // so both axes stay equal.
            const Float s = yScale + xScaleSpeed;
            xScale = yScale = s;
            xScaleSpeed -= 0.02;
            if (s < 0.2) state = Sprites::STATE_ABOUT_TO_BE_CLEARED;
            break;
        }
        default:
            break;
    }
}

void ControlInstruction::drawFace(const Face& face, Int imageIndex, Float sx, Float sy, Float xScale, Float yScale,
                                  Float alpha, Float rotation, bool flip,
                                  const std::shared_ptr<DisplayObject>& canvas) {
    const auto& game = Tilesheets::game;
    if (!game) return;
    Float promptX = sx;
    if (face.showHold) {
        const Int tag = game->getIndex("KEYBOARD_HOLD");
        if (tag >= 0) game->draw(tag, sx + HOLD_TAG_X, sy, 48, flip, alpha, rotation, xScale, yScale);
        promptX = sx + HOLD_KEY_X;
    }
    if (imageIndex >= 0) game->draw(imageIndex, promptX, sy, 48, flip, alpha, rotation, xScale, yScale);
    // A face without a glyph needs no layering, so with a null canvas its tile data is not drawn
    // here. With a glyph the cap must be drawn before the menu pack's tiles.
    if (face.glyph == -1 || !Tilesheets::menu) {
        if (canvas) game->drawTileData(canvas);
        return;
    }
    // The key cap goes down first, the glyph over it.
    game->drawTileData(canvas);
    // The glyph's scale stops at 1, so a pulse to 1.5 enlarges the cap but not the letter, and the
    // letter is neither flipped nor rotated with it.
    Tilesheets::menu->draw(face.glyph, promptX, sy + 2, 48, false, alpha, 0, std::min(xScale, 1.0), std::min(yScale, 1.0));
    Tilesheets::menu->drawTileData(canvas);
}

void ControlInstruction::drawCaption(const ControlInstruction& key, const std::string& words) {
    const auto& font = Menu::normalFont;
    if (words.empty() || !font || !Main::CANVAS) return;
    // The words fade with the key's scale: at 0.1 they are a tenth visible, and a pulse to 1.5
    // still counts as 1.
    const Float fade = std::clamp<Float>(std::min(key.xScale, key.yScale), 0, 1);
    if (fade <= 0.05) return;
    const Float width = font->getWidth(words) + 2 * CAPTION_PAD_X;
    // Over the key, but kept on the screen: a foe near the screen's edge, or
    // a camera zoomed in on a boss, must not take the words off it.
    const Float zoom = Main::PARENT ? Main::PARENT->scaleX : 1;
    // The plate is broader than its key: it goes up further rather than
    // cover a player standing under it beside the key.
    const Float overKey = key.y + key.z - key.lift - CAPTION_ABOVE;
    // overKey already contains the key's own lift, so this adds only what the broader plate needs
    // beyond it.
    const Float atY = overKey - liftOverPlayers(key.x, overKey, width / 2, CAPTION_HEIGHT / 2);
    const Float cx = keptOnScreen(key.x - Map::cameraLeft, width, Main::STAGE_HCENTRE, Main::STAGE_WIDTH, zoom);
    const Float cy =
        keptOnScreen(atY - Map::cameraTop, CAPTION_HEIGHT, Main::STAGE_VCENTRE, Main::STAGE_HEIGHT, zoom);
    Main::CANVAS->graphics.fillRect(cx - width / 2, cy - CAPTION_HEIGHT / 2, width, CAPTION_HEIGHT, CAPTION_PLATE,
                                    CAPTION_PLATE_ALPHA * fade);
    font->draw(words, cx, cy, Gfx::CENTRED, fade, 0.0001, 1, 1, 1, 1, 1, -1, -1, Main::CANVAS);
}

// Converts a layer coordinate to its zoomed screen place, clamps it there and converts back.
// Leaving the margin aside, centre 400, extent 800, zoom 2 and size 100 give half 100; a point at
// 700 would show at 1000, is held at 700 and returns as 550. A box too big for the screen is
// centred, and a zoom that is not above 0 counts as 1, which also avoids dividing by zero.
Float ControlInstruction::keptOnScreen(Float at, Float size, Float centre, Float extent, Float zoom) {
    if (!(zoom > 0)) zoom = 1;
    const Float half = size * zoom / 2 + CAPTION_MARGIN;
    if (half * 2 >= extent) return centre;
    // On the screen, then back into the layer.
    const Float shown = std::clamp<Float>(centre + (at - centre) * zoom, half, extent - half);
    return centre + (shown - centre) / zoom;
}

void ControlInstruction::draw(Float, Float, Float) {
    // An owner hides its prompt for a while (the guide's, during a talk).
    if (!visible) return;
    const Float sx = x - Map::cameraLeft + facing * ho;
    const Float sy = y - Map::cameraTop + vo + z - lift;
    const Face face{fileName, IMAGE_CHARACTER, showHold, hold};
    // The frame, 0 or 1, picks the picture next to the base image; a missing image stays -1 so
    // that no neighbour is drawn in its place.
    drawFace(face, image >= 0 ? image + frame : -1, sx, sy, xScale, yScale, waiting ? alpha * WAITING_ALPHA : alpha,
             rotation, facing <= 0);
    // Takes the prompt itself, not sx and sy, because the caption is tested against the players in
    // world coordinates.
    drawCaption(*this, waiting ? waitCaption : caption);
}
