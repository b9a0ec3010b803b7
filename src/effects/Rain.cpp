/*
 * Lets a rain drop fall through the level and turns it into a splash where it hits. The image
 * field doubles as the state: while it is rainImage, update moves the drop. Once a collision
 * handler or a water tile swaps it, update only counts the splash's frames until the object is
 * cleared, and draw hides the counts outside the splash's run.
 */
#include "effects/Rain.h"

#include "app/Main.h"
#include "effects/FlipBook.h"
#include "graphics/TexturePack.h"
#include "graphics/Tilesheets.h"
#include "platform/Random.h"
#include "world/Map.h"
#include "world/Sprites.h"
#include "world/Utils.h"

namespace {
const char* const RAIN = "rain_0001";
const char* const SPLASH = "rain_splash_0001";
const char* const SPLASH_WALL = "rain_wall_splash_0001";
// The splash runs 25 updates: frames -1 to 23 are counted.
constexpr Int LAST_SPLASH_FRAME = 23;
}  // namespace

Rain::Rain() {
    layer = 5;
    fileName = RAIN;
    // Stored for the movement step; the drop itself falls at a constant speed.
    weight = Random::next() + 1;
    const Int a = Utils::randomInt(5);
    frame = a;
    // The pick sets slant and speed together: 0 gives -7 across and 15 down, 4 gives -5 and 11.
    vx = 0.5 * a - 7;
    vy = 15 - a;
    width = height = 5;
    if (const auto& pack = Tilesheets::game) {
        rainImage = pack->getIndex(RAIN);
        splashImage = pack->getIndex(SPLASH);
        splashWallImage = pack->getIndex(SPLASH_WALL);
        splashLength = FlipBook::runLength(*pack, SPLASH, splashImage);
        splashWallLength = FlipBook::runLength(*pack, SPLASH_WALL, splashWallImage);
    }
}

void Rain::update() {
    if (image == rainImage) {
        Sprites::move(this);
        // The image is tested again because a collision during the move may already have begun a
        // splash.
        if (image == rainImage && Map::waterTile(Map::xToColumn(x), Map::yToRow(y))) {
            frame = -1;
            image = splashImage;
        }
    } else {
        const Int before = frame;
        frame += 1;
        if (before >= LAST_SPLASH_FRAME) state = Sprites::STATE_ABOUT_TO_BE_CLEARED;
    }
    // Applies to drops and splashes alike; the view's top and sides are not tested here.
    if (y > Map::cameraTop + Main::STAGE_HEIGHT) state = Sprites::STATE_ABOUT_TO_BE_CLEARED;
}

void Rain::verticalCollision(Int /*direction*/) {
    if (image == splashImage) return;
    frame = -1;
    image = splashImage;
    y -= 12;
}

void Rain::horizontalCollision(Int direction, bool /*keepMoving*/) {
    // Only the wall splash itself is refused, so a floor splash begun in the same move is replaced
    // by this one.
    if (image == splashWallImage) return;
    frame = -1;
    image = splashWallImage;
    if (direction == -1) {
        x += 12;
    } else {
        rotation = Utils::DEGREES_180;
        x -= 12;
    }
}

void Rain::draw(Float r, Float g, Float b) {
    // A splash counts from -1; the frames past either end are not its own.
    if (image == splashImage && !FlipBook::inRun(frame, splashLength)) return;
    if (image == splashWallImage && !FlipBook::inRun(frame, splashWallLength)) return;
    GameObject::draw(r, g, b);
}
