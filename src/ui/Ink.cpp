#include "ui/Ink.h"

#include "app/Main.h"
#include "world/Utils.h"

std::vector<std::shared_ptr<Ink>> Ink::inks;

void Ink::splat() {
    auto ink = std::make_shared<Ink>();
    ink->x = Utils::randomFloat(0, Main::STAGE_WIDTH);
    ink->y = Utils::randomFloat(0, Main::STAGE_HEIGHT);
    ink->rotation = Utils::randomFloat(0.001, Utils::DEGREES_360);
    ink->timer = 290 + Utils::randomInt(60);
    ink->delay = Utils::randomInt(10);
    inks.push_back(ink);
}

void Ink::updateInk() {
    const Int waited = delay;
    delay = waited - 1;
    if (waited > 1) return;
    scaleSpeed = ((1 - scale) * 0.2 + scaleSpeed) * 0.7;
    scale += scaleSpeed;
    const Int shown = timer;
    timer = shown - 1;
    if (shown > 1) return;
    alpha -= 0.01;
    if (alpha <= 0) active = false;
}

void Ink::update() {
    // Backwards, so that removing a splat leaves the rest of the walk intact.
    for (std::size_t i = inks.size(); i-- > 0;) {
        if (inks[i] && inks[i]->active) inks[i]->updateInk();
        else inks.erase(inks.begin() + static_cast<std::ptrdiff_t>(i));
    }
}

void Ink::clear() { inks.clear(); }
