#include "app/Game.h"

void Game::draw() {}
