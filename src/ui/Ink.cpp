/*
 * Keeps a shared list of splats, each running down its own delay, then its timer, then its alpha,
 * while update steps them all.
 */
#include "ui/Ink.h"

#include "app/Main.h"
#include "world/Utils.h"

std::vector<std::shared_ptr<Ink>> Ink::inks;

Ink::Ink(Key) {
    x = Utils::randomInt(Main::STAGE_WIDTH);
    y = Utils::randomInt(Main::STAGE_HEIGHT);
    rotation = Utils::randomFloat(0.001, Utils::DEGREES_360);
    timer = Utils::randomInt(60) + 290;
    delay = Utils::randomInt(10);
}

std::shared_ptr<Ink> Ink::add() {
    auto splat = std::make_shared<Ink>(Key{});
    inks.push_back(splat);
    return splat;
}

void Ink::updateInk() {
    const Int waited = delay;
    delay = waited - 1;
    if (waited > 1) return;
    scaleSpeed = ((1 - scale) * 0.2 + scaleSpeed) * 0.7;
    scale += scaleSpeed;
    // The timer counts only once the delay has run out: 290 gives 289 steps at full opacity, and
    // the 290th starts the fade.
    const Int shown = timer;
    timer = shown - 1;
    if (shown > 1) return;
    alpha -= 0.01;
    if (alpha <= 0) active = false;
}

void Ink::update() {
    // Backwards, so that removing a splat leaves the rest of the walk intact.
    for (std::size_t i = inks.size(); i-- > 0;) {
        // An empty slot is dropped as well as a faded splat.
        if (inks[i] && inks[i]->active) inks[i]->updateInk();
        else inks.erase(inks.begin() + static_cast<std::ptrdiff_t>(i));
    }
}

void Ink::clear() { inks.clear(); }
