#include "quests/OptionWheel.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "app/Controller.h"
#include "app/Game.h"
#include "app/Main.h"
#include "graphics/BitmapFont.h"
#include "graphics/TexturePack.h"
#include "graphics/Tilesheets.h"
#include "platform/DisplayObject.h"
#include "player/Player.h"
#include "quests/Conversation.h"
#include "quests/Quests.h"
#include "world/Flags.h"
#include "world/Map.h"
#include "world/Sprites.h"

std::shared_ptr<BitmapFont> OptionWheel::font;
bool OptionWheel::inOptionWheel = false;

OptionWheel::OptionWheel(std::string text, std::string option1String, std::string option2String,
                         std::string variable, Int option1Consequence, Int option2Consequence,
                         CallBack option1callBack, CallBack option2callBack)
    : text(std::move(text)),
      option1String(std::move(option1String)),
      option2String(std::move(option2String)),
      variable(std::move(variable)),
      option1Consequence(option1Consequence),
      option2Consequence(option2Consequence),
      option1callBack(std::move(option1callBack)),
      option2callBack(std::move(option2callBack)) {
    const auto& pack = Tilesheets::overlay;
    if (!font && pack) font = std::make_shared<BitmapFont>("conversationfont", pack);
    IMAGE_BACKGROUND = pack ? pack->getIndex("OptionWheelBG") : -1;
    IMAGE_ARROW = pack ? pack->getIndex("OptionWheel") : -1;
    // At least a pixel: a panel without its image must still leave the
    // screen, or the players would stay frozen.
    height = std::max(1, pack ? pack->getData(IMAGE_BACKGROUND, Flags::DATA_HEIGHT) : 0);
    width = pack ? pack->getData(IMAGE_BACKGROUND, Flags::DATA_WIDTH) : 0;
    targetY = restingY();
    y = targetY - Main::STAGE_HEIGHT;
    player = Player::players.empty() ? nullptr : Player::players.front();
    inOptionWheel = true;
}

namespace {

// How far above its feet a standing figure's head reaches, and how far it
// reaches to either side, in world pixels.
constexpr Float WHEEL_FIGURE_HEIGHT = 200;
constexpr Float WHEEL_FIGURE_HALF_WIDTH = 60;

// Whether a figure standing at the object meets the stage rectangle, with
// the world layer's camera and zoom.
bool figureMeets(const GameObject& o, Float left, Float top, Float right, Float bottom) {
    const Float zoom = Main::PARENT ? Main::PARENT->scaleX : 1;
    const Float feet = Map::inTown != 0 ? o.y + o.z : o.y;
    const Float sx = Main::STAGE_HCENTRE + (o.x - Map::cameraLeft - Main::STAGE_HCENTRE) * zoom;
    const Float sy = Main::STAGE_VCENTRE + (feet - Map::cameraTop - Main::STAGE_VCENTRE) * zoom;
    return sx + WHEEL_FIGURE_HALF_WIDTH * zoom > left && sx - WHEEL_FIGURE_HALF_WIDTH * zoom < right &&
           sy > top && sy - WHEEL_FIGURE_HEIGHT * zoom < bottom;
}

}  // namespace

Int OptionWheel::restingY() const {
    const Int middle = static_cast<Int>(std::ceil(static_cast<Float>(Main::STAGE_VCENTRE)));
    const Int half = (height + 1) / 2;
    std::vector<std::shared_ptr<GameObject>> figures(Player::players.begin(), Player::players.end());
    figures.insert(figures.end(), Conversation::whoSay.begin(), Conversation::whoSay.end());
    for (const Int rest : {middle, EDGE_GAP + half, Main::STAGE_HEIGHT - EDGE_GAP - half}) {
        const Float left = Main::STAGE_HCENTRE - width / 2.0, right = Main::STAGE_HCENTRE + width / 2.0;
        const bool hides = std::any_of(figures.begin(), figures.end(), [&](const auto& figure) {
            return figure && figureMeets(*figure, left, rest - half, right, rest + half);
        });
        if (!hides) return rest;
    }
    return middle;
}

void OptionWheel::update() {
    x = Main::STAGE_HCENTRE;
    if (!player) {
        player = Player::players.empty() ? nullptr : Player::players.front();
        return;
    }
    for (const auto& p : Player::players) {
        if (p->state != Sprites::STATE_RECOVER && p->state != Sprites::STATE_ENTER_TOWN) {
            p->changeState(Sprites::STATE_IN_CONVERSATION);
        }
    }
    const bool down = player->controller && player->controller->A_DOWN;
    if (!down) buttonRelease = true;
    if (!complete && timer < TYPING_FRAMES) noteEarlyPresses(down);

    if (complete) {
        y += (targetY - y) / 7;
        if (y < -height) {
            // Flagged first: the callback may open a new wheel in its place.
            clearMe = true;
            end();
        }
        return;
    }
    // Until the question types, the resting place follows the camera as it
    // settles on the players.
    if (timer < SLIDE_FRAMES) targetY = restingY();
    if (timer <= WAIT_FRAMES) {
        timer += 1;
        y = targetY - Main::STAGE_HEIGHT;
        return;
    }
    y += (targetY - y) / 7;
    const Int before = timer++;
    if (before < SLIDE_FRAMES) return;
    if (textPosition < static_cast<Int>(text.size()) - 1) textPosition += 1;
    if (before < TYPING_FRAMES) return;

    steer();
    springs();
    optionAlpha = std::min(1.0, optionAlpha + 0.05);
    if (((down && buttonRelease) || earlyConfirm) && choice != 0) confirm();
    earlyConfirm = false;
    bob += 0.15;
}

// While the panel comes in the wheel takes no answer, but it keeps what the
// player pressed then: the last side steered to, and a new press of A.
void OptionWheel::noteEarlyPresses(bool down) {
    if (const auto& c = player->controller) {
        if (c->D_LEFT || c->LEFT_ANALOG.x < -STICK_THRESHOLD) earlyChoice = -1;
        else if (c->D_RIGHT || c->LEFT_ANALOG.x > STICK_THRESHOLD) earlyChoice = 1;
    }
    if (down && buttonRelease) {
        earlyConfirm = true;
        buttonRelease = false;
    }
}

void OptionWheel::steer() {
    const auto& c = *player->controller;
    if (c.D_LEFT || c.LEFT_ANALOG.x < -STICK_THRESHOLD) {
        choice = -1;
    } else if (c.D_RIGHT || c.LEFT_ANALOG.x > STICK_THRESHOLD) {
        choice = 1;
    } else if (choice == 0) {
        choice = earlyChoice;
    }
    earlyChoice = 0;
    if (choice == -1) {
        leftScaleTarget = 1.2;
        rightScaleTarget = 1;
    } else if (choice == 1) {
        leftScaleTarget = 1;
        rightScaleTarget = 1.2;
    }
}

void OptionWheel::springs() {
    leftSpeed = ((leftScaleTarget - leftScale) * 0.1 + leftSpeed) * 0.8;
    leftScale += leftSpeed;
    rightSpeed = ((rightScaleTarget - rightScale) * 0.1 + rightSpeed) * 0.8;
    rightScale += rightSpeed;
}

void OptionWheel::confirm() {
    buttonRelease = false;
    Game::shakeScreen(5, 0.1);
    targetY = -2 * height;
    complete = true;
    timer = 0;
    player->controller->A_DOWN = false;
    Quests::setByName(variable, choice == -1 ? option1Consequence : option2Consequence);
}

void OptionWheel::end() {
    inOptionWheel = false;
    for (const auto& p : Player::players) p->changeState(Sprites::STATE_IDLE);
    // Copies: the callback may replace this wheel and drop it.
    CallBack run = choice == -1 ? option1callBack : (choice == 1 ? option2callBack : nullptr);
    if (run) run();
}

void OptionWheel::clear() { inOptionWheel = false; }

void OptionWheel::draw(Float, Float, Float) {
    const auto& pack = Tilesheets::overlay;
    if (!pack) return;
    pack->draw(IMAGE_BACKGROUND, x, y, 48, false, 1, 0.001);
    // Until a side is chosen the arrows nod outward, asking the player to
    // steer: the talk button alone takes no answer.
    const Float nod = choice == 0 && optionAlpha > 0 ? ARROW_NOD * (1 + std::cos(bob)) / 2 : 0;
    pack->draw(IMAGE_ARROW, x - 30 * leftScale - nod, y + 50, 48, false, 1, 0.001, -leftScale, leftScale);
    pack->draw(IMAGE_ARROW, x + 30 * rightScale + nod, y + 50, 48, false, 1, 0.001, rightScale, rightScale);
    if (font) {
        if (font->getWidth(text) <= maxWidth) {
            font->draw(text, x, y - 50, 48, 1, 0.001);
        } else {
            const std::string first = font->maxWidth(text, maxWidth);
            const Int length = static_cast<Int>(first.size());
            font->draw(first, x, y - 80, 48, 1, 0.001, 1, 1, 1, 1, 1, maxWidth, textPosition);
            if (textPosition >= length) {
                font->draw(text.substr(first.size()), x, y - 40, 48, 1, 0.001, 1, 1, 1, 1, 1, maxWidth,
                           textPosition - length);
            }
        }
        // The chosen answer stands out: the other one is drawn faint.
        const Float leftAlpha = optionAlpha * (choice == 1 ? UNCHOSEN_ALPHA : 1);
        const Float rightAlpha = optionAlpha * (choice == -1 ? UNCHOSEN_ALPHA : 1);
        font->draw(option1String, x - 80, y + 50 - (leftScale - 1) * 20, 34, leftAlpha, 0.001);
        font->draw(option2String, x + 80, y + 50 - (rightScale - 1) * 20, 40, rightAlpha, 0.001);
    }
    pack->drawTileData(Main::HUD_CANVAS);
}
