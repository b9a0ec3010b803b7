#include "app/Game.h"

Int Game::currentArea = 1;
Int Game::sleep = 0;
Int Game::gameKills = 0;
Float Game::screenShake = 0;
Float Game::screenShakeDecay = 0;
Float Game::shakeX = 0;
Float Game::shakeY = 0;
Float Game::screenFlashAlpha = 0;
Int Game::screenFlashHold = 0;
Float Game::screenFlashDecay = 0;

void Game::shakeScreen(Float amount, Float decay) {
    if (amount > screenShake) screenShake = amount;
    screenShakeDecay = decay;
}

void Game::flashScreen(Int hold, Float decay, Float alpha) {
    screenFlashAlpha = alpha;
    screenFlashHold = hold;
    screenFlashDecay = decay;
}
